/*
 * Reads, checks and saves commission bands by contract, fee item and mode, in the same table that
 * holds the bands of the fee periods. Bands come either from storage with their ID or from the
 * mode's template without one, and the save uses that ID to choose between update and insert.
 * Refusals during a save are thrown as DbError, which leaves the transaction without a commit.
 */
#include "commission/standards.h"

#include <QDateTime>
#include <QSqlQuery>

#include "commission/modes.h"
#include "common/db.h"
#include "common/text.h"
#include "commission/periodstandard.h"

namespace commission {

namespace {

// A negative `places` keeps the number as typed: the rate is passed with 2, the fixed amount with
// -1.
QVariant standardNumberOrNull(const QString& text, int places)
{
    if (text.trimmed().isEmpty()) return {};
    const Decimal d = Decimal::fromText(text);
    return QVariant::fromValue(places >= 0 ? d.round(places) : d);
}

} // namespace

// The period is not part of the key, so bands that saveCommission stored for this contract, item
// and mode are listed here as well.
QList<StandardBand> readContractStandard(Db& db, const QString& contractNo, const QString& itemCode, const QString& modeCode)
{
    QList<StandardBand> out;
    QSqlQuery q = db.exec(S("SELECT ID, 收费项目名称, 提成额方式, 营业额下限, 营业额上限, 提成比例, 提成固定额 FROM 合同收费提成标准设置 "
                            "WHERE 合同编号 = ? AND 收费项目代号 = ? AND 提成模式代号 = ? ORDER BY 营业额下限, ID"),
                          {contractNo, itemCode, modeCode});
    while (q.next()) {
        StandardBand b;
        b.id = q.value(0).toLongLong();
        // Numbered from 1 in the order read; the band is not yet in the list, hence the + 1.
        b.seq = QString::number(out.size() + 1);
        b.itemName = nullableText(q.value(1));
        b.method = nullableText(q.value(2));
        b.lower = nullableMoneyText(q.value(3));
        b.upper = nullableMoneyText(q.value(4));
        b.rate = nullableMoneyText(q.value(5));
        b.fixedFee = nullableMoneyText(q.value(6));
        out << b;
    }
    return out;
}

QList<StandardBand> standardTemplate(Db& db, const QString& modeCode)
{
    QList<StandardBand> out;
    for (const commission::ShownBand& s : commission::modeTemplate(db, modeCode)) {
        StandardBand b;
        b.seq = QString::number(out.size() + 1);
        b.method = s.band.method;
        b.lower = s.band.lower;
        b.upper = s.band.upper;
        b.rate = s.band.rate;
        b.fixedFee = s.band.fixedFee;
        out << b;
    }
    return out;
}

// Hands each band to checkBand, the check of the mode's own bands, and stops at the first refusal.
StandardRefusal checkStandardBands(const QList<StandardBand>& rows)
{
    for (int i = 0; i < rows.size(); ++i) {
        const StandardBand& s = rows[i];
        const bool rate = s.method == S("按比例");
        // Cells that are no number count as zero, as the grid's own cells read.
        const auto asNumber = [](const QString& t) { return Decimal::parse(t) ? t : QString(); };
        // A BandRow has one value cell, so only the amount the method uses is checked: the rate
        // for 按比例, otherwise the fixed amount.
        const BandRow b{s.id, s.seq, s.method, asNumber(s.lower), asNumber(s.upper), asNumber(rate ? s.rate : s.fixedFee), QString()};
        const BandRefusal r = checkBand(b, i);
        if (!r.refused()) continue;
        // Turns the refused cell back into a column of this grid; the single value cell becomes
        // the rate or the fixed amount, by the same choice as above.
        const StandardField field = r.cell == BandRefusal::Method  ? StandardField::Method
                                    : r.cell == BandRefusal::Lower ? StandardField::Lower
                                    : r.cell == BandRefusal::Upper ? StandardField::Upper
                                    : r.cell == BandRefusal::Value ? (rate ? StandardField::Rate : StandardField::FixedAmount)
                                                                   : StandardField::None;
        return {r.message, i, field};
    }
    return {};
}

void saveContractStandard(Db& db, const StandardKeys& keys, const QList<StandardBand>& rows, const QString& operatorNo)
{
    if (const StandardRefusal r = checkStandardBands(rows); r.refused()) throw DbError::refusal(r.message);
    Transaction tx(db);
    bool anyStored = false;
    for (const StandardBand& b : rows) anyStored = anyStored || b.id != 0;
    // Rows that all lack an ID came from no stored standard. If bands exist by now, another user
    // has saved some, and inserting would leave two sets side by side. With at least one stored
    // row the test is skipped, as new bands may then join the existing ones.
    if (!rows.isEmpty() && !anyStored &&
        db.exists(S("SELECT 1 FROM 合同收费提成标准设置 WHERE 合同编号 = ? AND 收费项目代号 = ? AND 提成模式代号 = ?"),
                  {keys.contractNo, keys.itemCode, keys.modeCode}))
        throw DbError::refusal(S("该收费项目的提成标准已由其他用户保存，请重新选择收费项目后再修改！"));
    const QDateTime now = QDateTime::currentDateTime();
    for (const StandardBand& b : rows) {
        // Shared by both statements, so the order must match the SET list and the end of the
        // INSERT column list, upper bound before lower.
        const QVariantList values{b.method,
                                  QVariant::fromValue(Decimal::fromText(b.upper)),
                                  QVariant::fromValue(Decimal::fromText(b.lower)),
                                  standardNumberOrNull(b.rate, 2),
                                  standardNumberOrNull(b.fixedFee, -1),
                                  textOrNull(operatorNo),
                                  now};
        if (b.id) {
            QVariantList binds = values;
            binds << b.id;
            // A count other than 1 means that the band is gone. The throw comes before the commit,
            // so the bands already written in this loop are not kept either.
            if (db.execute(S("UPDATE 合同收费提成标准设置 SET 提成额方式 = ?, 营业额上限 = ?, 营业额下限 = ?, 提成比例 = ?, 提成固定额 = ?, "
                             "czydh = ?, updatedate = ? WHERE ID = ?"),
                           binds) != 1)
                throw DbError::refusal(S("序号为") + b.seq + S("的提成标准已被其他用户删除，请重新选择收费项目后再修改！"));
        } else {
            // The keys go in front of the shared values. An update leaves these columns alone, so
            // a stored band stays with its contract, item and mode.
            QVariantList binds{textOrNull(keys.tenantCode), keys.contractNo, keys.itemCode, textOrNull(keys.itemName), keys.modeCode};
            binds += values;
            db.execute(S("INSERT INTO 合同收费提成标准设置 (商户编号, 合同编号, 收费项目代号, 收费项目名称, 提成模式代号, 提成额方式, 营业额上限, "
                         "营业额下限, 提成比例, 提成固定额, czydh, updatedate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       binds);
        }
    }
    tx.commit();
}

// Saving never removes a band that is absent from the list; this is the way to delete one. An ID
// that no longer exists deletes nothing, and the row count is not looked at.
void deleteStandardBand(Db& db, qint64 id)
{
    db.execute(S("DELETE FROM 合同收费提成标准设置 WHERE ID = ?"), {id});
}

} // namespace commission
