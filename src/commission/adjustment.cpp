#include "commission/adjustment.h"

#include <QSet>
#include <QSqlQuery>
#include <map>
#include <tuple>

#include "common/db.h"
#include "common/text.h"
#include "property/buildings.h"

namespace commission {

namespace {

// floor(a / b) for b > 0.
__int128 floorDivide(__int128 a, __int128 b)
{
    __int128 q = a / b;
    if ((a % b != 0) && (a < 0)) --q;
    return q;
}

} // namespace

Decimal leadingNumber(const QString& typed)
{
    int i = 0;
    const int n = int(typed.size());
    while (i < n && (typed[i] == QLatin1Char(' ') || typed[i] == QLatin1Char('\t'))) ++i;
    QString digits;
    if (i < n && (typed[i] == QLatin1Char('-') || typed[i] == QLatin1Char('+'))) digits += typed[i++];
    int whole = 0, decimals = 0;
    while (i < n && typed[i] >= QLatin1Char('0') && typed[i] <= QLatin1Char('9')) {
        if (whole < 15) digits += typed[i];
        ++whole;
        ++i;
    }
    if (i < n && typed[i] == QLatin1Char('.')) {
        digits += QLatin1Char('.');
        ++i;
        while (i < n && typed[i] >= QLatin1Char('0') && typed[i] <= QLatin1Char('9')) {
            if (decimals < Decimal::kScale) digits += typed[i];
            ++decimals;
            ++i;
        }
    }
    if (whole == 0 && decimals == 0) return Decimal();
    if (whole > 15) return Decimal::max(); // beyond any standard: refused by the caller
    if (digits.endsWith(QLatin1Char('.'))) digits.chop(1);
    if (whole == 0) digits.insert(digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+')) ? 1 : 0, QLatin1Char('0'));
    return Decimal::fromText(digits);
}

AdjustValue readAdjustValue(const QString& typed)
{
    AdjustValue a;
    a.value = leadingNumber(typed);
    if (a.value.isZero()) a.refusal = S("请输入提成标准调整值！");
    else if (const QString r = numberColumnRefusal(S("调整值"), a.value, NumberColumn::Money); !r.isEmpty()) a.refusal = r;
    return a;
}

namespace {

// The rule on the figures as shown (two decimals): a percentage gets the value
// added; a fixed amount × (1 + value/100) is rounded down, worked in whole millionths
// so that no binary fraction moves a result across a whole number (100.00 raised by
// 15 is 115).
AdjustedFigures adjustShown(bool ratio, const Decimal& shown, const Decimal& value)
{
    AdjustedFigures f;
    f.ratio = ratio;
    if (ratio) {
        f.rate = shown + value;
        return f;
    }
    const __int128 fee = shown.raw();
    const __int128 factor = __int128(100) * Decimal::kOne + value.raw();
    const __int128 whole = floorDivide(fee * factor, __int128(100) * Decimal::kOne * Decimal::kOne);
    f.fixedFee = Decimal(static_cast<long long>(whole));
    return f;
}

} // namespace

AdjustedFigures adjustFigures(const QString& shownRate, const QString& shownFixedFee, const Decimal& value)
{
    const bool ratio = !shownRate.isEmpty();
    return adjustShown(ratio, Decimal::fromText(ratio ? shownRate : shownFixedFee), value);
}

QStringList StandardRow::cells() const
{
    return {modeName, cap, method, lower, upper, rate, fixedFee, takeHigherNames, QString::number(id)};
}

QList<StandardRow> contractStandards(Db& db, const QString& contractNo, const QString& itemCode)
{
    QList<StandardRow> out;
    QSqlQuery q = db.exec(S("SELECT s.ID, s.合同编号, m.名称, m.提成上限金额, s.提成额方式, s.营业额下限, s.营业额上限, s.提成比例, "
                            "s.提成固定额, s.取高对应项目名称, s.标准年度 FROM 合同收费提成标准设置 s "
                            "JOIN 提成模式设置 m ON m.编号 = s.提成模式代号 "
                            "WHERE s.收费项目代号 = ? AND s.合同编号 = ? ORDER BY s.营业额下限, s.ID"),
                          {itemCode, contractNo});
    while (q.next()) {
        StandardRow r;
        r.id = q.value(0).toLongLong();
        r.contractNo = q.value(1).toString();
        r.modeName = nullableText(q.value(2));
        r.cap = nullableMoneyText(q.value(3));
        r.method = nullableText(q.value(4));
        r.lower = nullableMoneyText(q.value(5));
        r.upper = nullableMoneyText(q.value(6));
        r.rate = nullableMoneyText(q.value(7));
        r.fixedFee = nullableMoneyText(q.value(8));
        r.takeHigherNames = nullableText(q.value(9));
        r.year = nullableText(q.value(10));
        r.storedRate = q.value(7);
        r.storedFixedFee = q.value(8);
        r.storedYear = q.value(10);
        out << r;
    }
    return out;
}

QList<BuildingContract> buildingContracts(Db& db, const QString& officeCode, qint64 buildingId)
{
    QList<BuildingContract> out;
    QSqlQuery q = db.exec(S("SELECT c.合同编号, c.合同名称, c.客户编号, c.对方单位, c.座落 FROM 合同信息 c "
                            "WHERE c.区域代号 = ? AND c.合同状态 = '履行中' AND c.合同中止日期 IS NULL AND EXISTS ("
                            "SELECT 1 FROM 合同单元信息 u JOIN 室表 s ON s.S_ID = u.单元ID WHERE u.合同ID = c.ID AND s.L_ID = ?) "
                            "ORDER BY c.合同编号"),
                          {officeCode, buildingId});
    while (q.next())
        out.append({q.value(0).toString(), nullableText(q.value(1)), nullableText(q.value(2)), nullableText(q.value(3)),
                    nullableText(q.value(4))});
    return out;
}

QList<BuildingChoice> officeBuildings(Db& db, const QString& officeCode, const QList<qint64>& range)
{
    QList<BuildingChoice> out;
    if (range.isEmpty()) return out;
    QVariantList binds{officeCode};
    for (qint64 id : range) binds << id;
    const QString address = buildingAddressSql();
    QSqlQuery q = db.exec(S("SELECT L_ID, %1 AS DZ FROM 楼表 WHERE 管理处 = ? AND L_ID IN (%2) ORDER BY LENGTH(%1), DZ, L_ID")
                              .arg(address, bindMarks(range.size())),
                          binds);
    while (q.next()) out.append({q.value(0).toLongLong(), q.value(1).toString()});
    return out;
}

QList<FeeItemNode> periodFeeItems(Db& db)
{
    QList<FeeItemNode> out;
    QSqlQuery q = db.exec(S("SELECT DISTINCT p.收费项目代号, x.XM FROM 合同收费标准设置 p JOIN SetupSFXM x ON x.DH = p.收费项目代号 "
                            "WHERE x.终止日期 IS NULL ORDER BY p.收费项目代号"));
    while (q.next()) out.append({q.value(0).toString(), nullableText(q.value(1))});
    return out;
}

namespace {

// What the writer needs of a listed row: its key, its contract and its stored figures.
struct HeldRow {
    qint64 id = 0;
    QString contractNo;
    QVariant rate, fee, year; // as read: NULL, or the stored value
};

// The rows of the contracts' standards for the fee item (mode still there), as the
// batch reads them: keys and figures only, in no particular order.
QList<HeldRow> heldRows(Db& db, const QStringList& contractNos, const QString& itemCode)
{
    QList<HeldRow> out;
    out.reserve(contractNos.size() * 3);
    // A hundred contracts to a statement: the embedded database's driver looks each
    // bind mark up by its position, which grows with the square of a long list.
    constexpr int kContractsPerRead = 100;
    for (qsizetype from = 0; from < contractNos.size(); from += kContractsPerRead) {
        const QStringList part = contractNos.mid(from, kContractsPerRead);
        QVariantList binds{itemCode};
        for (const QString& c : part) binds << c;
        QSqlQuery q = db.exec(S("SELECT s.ID, s.合同编号, s.提成比例, s.提成固定额, s.标准年度 FROM 合同收费提成标准设置 s "
                                "WHERE s.收费项目代号 = ? AND s.合同编号 IN (%1) AND EXISTS (SELECT 1 FROM 提成模式设置 m WHERE m.编号 = s.提成模式代号)")
                                  .arg(bindMarks(part.size())),
                              binds);
        while (q.next()) out.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2), q.value(3), q.value(4)});
    }
    return out;
}

// Writes the rows inside the caller's transaction; false with the outcome's message
// when a row no longer holds what was read or a figure cannot be stored. The old
// figures are the stored ones as shown, to the cent. Rows that held the same figures
// get the same new figure, so they go in one statement (a few hundred IDs at a time),
// each row only while it still holds those figures.
bool writeAdjusted(Db& db, const QList<HeldRow>& rows, const Decimal& value, const QString& year, AdjustOutcome& o)
{
    struct GroupKey {
        bool ratio;
        std::int64_t rate, fee; // raw stored figures; INT64_MIN for NULL
        QString year;
        bool yearNull;
        bool operator<(const GroupKey& k) const
        {
            return std::tie(ratio, rate, fee, yearNull, year) < std::tie(k.ratio, k.rate, k.fee, k.yearNull, k.year);
        }
    };
    struct Group {
        Decimal result;
        QVariant rate, fee, year;
        QList<int> rows;
    };
    std::map<GroupKey, Group> groups;
    for (int i = 0; i < rows.size(); ++i) {
        const HeldRow& r = rows[i];
        const bool ratio = !r.rate.isNull();
        const Decimal rate = ratio ? Decimal::fromVariant(r.rate) : Decimal();
        const Decimal fee = r.fee.isNull() ? Decimal() : Decimal::fromVariant(r.fee);
        const GroupKey key{ratio, ratio ? rate.raw() : INT64_MIN, r.fee.isNull() ? INT64_MIN : fee.raw(), r.year.toString(), r.year.isNull()};
        auto it = groups.find(key);
        if (it == groups.end()) {
            const AdjustedFigures f = adjustShown(ratio, (ratio ? rate : fee).round(2), value);
            const Decimal result = ratio ? f.rate : f.fixedFee;
            if (const QString m = numberColumnRefusal(ratio ? S("提成比例") : S("提成固定额"), result, NumberColumn::Money); !m.isEmpty()) {
                o.message = S("合同【") + r.contractNo + S("】") + m;
                return false;
            }
            Group g;
            g.result = result;
            g.rate = ratio ? QVariant::fromValue(rate) : QVariant();
            g.fee = r.fee.isNull() ? QVariant() : QVariant::fromValue(fee);
            g.year = r.year.isNull() ? QVariant() : QVariant(r.year.toString());
            it = groups.emplace(key, g).first;
        }
        it->second.rows << i;
    }
    constexpr int kIdsPerStatement = 2000;
    for (const auto& [key, g] : groups) {
        for (int from = 0; from < g.rows.size(); from += kIdsPerStatement) {
            const int to = std::min<int>(int(g.rows.size()), from + kIdsPerStatement);
            QList<qint64> ids;
            ids.reserve(to - from);
            for (int i = from; i < to; ++i) ids << rows[g.rows[i]].id;
            QVariantList binds{QVariant::fromValue(g.result), year, db.dialect().idListParam(ids)};
            QStringList conditions{db.dialect().inIdList(QStringLiteral("ID"))};
            const auto still = [&](const QString& column, const QVariant& v) {
                if (v.isNull()) {
                    conditions << column + QStringLiteral(" IS NULL");
                } else {
                    conditions << column + QStringLiteral(" = ?");
                    binds << v;
                }
            };
            still(S("提成比例"), g.rate);
            still(S("提成固定额"), g.fee);
            still(S("标准年度"), g.year);
            const int n = db.execute(S("UPDATE 合同收费提成标准设置 SET %1 = ?, 标准年度 = ? WHERE %2")
                                         .arg(key.ratio ? S("提成比例") : S("提成固定额"), conditions.join(S(" AND "))),
                                     binds);
            if (n != to - from) {
                // Name the first contract of the statement whose row no longer held what
                // was read: the statement's rows that did not take the year.
                QSet<qint64> written;
                QSqlQuery q = db.exec(S("SELECT ID FROM 合同收费提成标准设置 WHERE %1 AND 标准年度 = ?")
                                          .arg(db.dialect().inIdList(QStringLiteral("ID"))),
                                      {db.dialect().idListParam(ids), year});
                while (q.next()) written.insert(q.value(0).toLongLong());
                QString changed = rows[g.rows[from]].contractNo;
                for (int i = from; i < to; ++i) {
                    const HeldRow& r = rows[g.rows[i]];
                    if (!written.contains(r.id)) {
                        changed = r.contractNo;
                        break;
                    }
                }
                o.message = S("合同【") + changed + S("】的提成标准已被其他用户修改或删除，本次调整没有保存，请重新打开后再调整！");
                return false;
            }
            o.rowsChanged += n;
        }
    }
    return true;
}

} // namespace

AdjustOutcome adjustStandards(Db& db, const QList<StandardRow>& rows, const Decimal& value, const QString& year)
{
    QList<HeldRow> held;
    held.reserve(rows.size());
    for (const StandardRow& r : rows) held.append({r.id, r.contractNo, r.storedRate, r.storedFixedFee, r.storedYear});
    AdjustOutcome o;
    Transaction tx(db);
    if (!writeAdjusted(db, held, value, year, o)) return o;
    tx.commit();
    o.ok = true;
    o.contracts = rows.isEmpty() ? 0 : 1;
    return o;
}

AdjustOutcome adjustBatch(Db& db, const QStringList& contractNos, const QString& itemCode, const Decimal& value, const QString& year)
{
    AdjustOutcome o;
    Transaction tx(db);
    const QList<HeldRow> rows = heldRows(db, contractNos, itemCode);
    if (!writeAdjusted(db, rows, value, year, o)) return o;
    tx.commit();
    QSet<QString> seen;
    for (const HeldRow& r : rows) seen.insert(r.contractNo);
    o.ok = true;
    o.contracts = int(seen.size());
    return o;
}

} // namespace commission
