#include "commission/adjustment.h"

#include <QSet>
#include <functional>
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

// Rows that held the same figures when they were read: they get the same new figure,
// so they are written by one statement, each row only while it still holds them.
// `ids` is the rows' id list as the dialect binds it; `contracts` names the rows'
// contracts in the same order (read only when a row changed meanwhile).
struct HeldGroup {
    QVariant rate, fee, year; // as read: NULL, or the stored value
    int rows = 0;
    QVariant ids;
    std::function<QList<std::pair<qint64, QString>>()> contracts;
};

// The groups of the contracts' standards for the fee item (mode still there), as the
// batch reads them: one statement, one row for each mode and set of figures, whatever
// the number of contracts and rows. The mode is a key of the group, so that its
// existence is looked up once for each group, not for each row.
QList<HeldGroup> heldGroups(Db& db, const QStringList& contractNos, const QString& itemCode)
{
    QList<HeldGroup> out;
    if (contractNos.isEmpty()) return out;
    const Dialect& d = db.dialect();
    QSqlQuery q = db.exec(S("SELECT g.提成比例, g.提成固定额, g.标准年度, g.n, g.ids, g.contracts FROM (SELECT s.提成模式代号, s.提成比例, "
                            "s.提成固定额, s.标准年度, COUNT(*) AS n, %1 AS ids, %2 AS contracts FROM 合同收费提成标准设置 s "
                            "WHERE s.收费项目代号 = ? AND %3 GROUP BY s.提成模式代号, s.提成比例, s.提成固定额, s.标准年度) g "
                            "WHERE EXISTS (SELECT 1 FROM 提成模式设置 m WHERE m.编号 = g.提成模式代号)")
                              .arg(d.idListAggregate(S("s.ID")), d.textListAggregate(S("s.合同编号")), d.inTextList(S("s.合同编号"))),
                          {itemCode, d.textListParam(contractNos)});
    while (q.next()) {
        HeldGroup g{q.value(0), q.value(1), q.value(2), q.value(3).toInt(), q.value(4), {}};
        g.contracts = [ids = q.value(4), names = q.value(5)] {
            const QList<qint64> idList = Dialect::idsOfList(ids);
            const QStringList nameList = Dialect::textsOfList(names);
            QList<std::pair<qint64, QString>> pairs;
            for (qsizetype i = 0; i < idList.size(); ++i) pairs.append({idList[i], nameList.value(i)});
            return pairs;
        };
        out << g;
    }
    return out;
}

// Writes the groups inside the caller's transaction; false with the outcome's message
// when a row no longer holds what was read or a figure cannot be stored. The old
// figures are the stored ones as shown, to the cent.
bool writeAdjusted(Db& db, const QList<HeldGroup>& groups, const Decimal& value, const QString& year, AdjustOutcome& o)
{
    for (const HeldGroup& g : groups) {
        const bool ratio = !g.rate.isNull();
        const Decimal rate = ratio ? Decimal::fromVariant(g.rate) : Decimal();
        const Decimal fee = g.fee.isNull() ? Decimal() : Decimal::fromVariant(g.fee);
        const AdjustedFigures f = adjustShown(ratio, (ratio ? rate : fee).round(2), value);
        const Decimal result = ratio ? f.rate : f.fixedFee;
        if (const QString m = numberColumnRefusal(ratio ? S("提成比例") : S("提成固定额"), result, NumberColumn::Money); !m.isEmpty()) {
            const auto named = g.contracts();
            o.message = S("合同【") + (named.isEmpty() ? QString() : named.first().second) + S("】") + m;
            return false;
        }
        QVariantList binds{QVariant::fromValue(result), year, g.ids};
        QStringList conditions{db.dialect().inIdList(QStringLiteral("ID"))};
        const auto still = [&](const QString& column, const QVariant& v) {
            if (v.isNull()) {
                conditions << column + QStringLiteral(" IS NULL");
            } else {
                conditions << column + QStringLiteral(" = ?");
                binds << v;
            }
        };
        still(S("提成比例"), ratio ? QVariant::fromValue(rate) : QVariant());
        still(S("提成固定额"), g.fee.isNull() ? QVariant() : QVariant::fromValue(fee));
        still(S("标准年度"), g.year.isNull() ? QVariant() : QVariant(g.year.toString()));
        const int n = db.execute(S("UPDATE 合同收费提成标准设置 SET %1 = ?, 标准年度 = ? WHERE %2")
                                     .arg(ratio ? S("提成比例") : S("提成固定额"), conditions.join(S(" AND "))),
                                 binds);
        if (n != g.rows) {
            // Name the first contract of the group whose row no longer held what was
            // read: the group's rows that did not take the year.
            QSet<qint64> written;
            QSqlQuery q = db.exec(S("SELECT ID FROM 合同收费提成标准设置 WHERE %1 AND 标准年度 = ?").arg(db.dialect().inIdList(QStringLiteral("ID"))),
                                  {g.ids, year});
            while (q.next()) written.insert(q.value(0).toLongLong());
            const auto named = g.contracts();
            QString changed = named.isEmpty() ? QString() : named.first().second;
            for (const auto& [id, contractNo] : named) {
                if (!written.contains(id)) {
                    changed = contractNo;
                    break;
                }
            }
            o.message = S("合同【") + changed + S("】的提成标准已被其他用户修改或删除，本次调整没有保存，请重新打开后再调整！");
            return false;
        }
        o.rowsChanged += n;
    }
    return true;
}

// The listed rows of one contract's panel in groups of equal stored figures.
QList<HeldGroup> listedGroups(Db& db, const QList<StandardRow>& rows)
{
    struct Key {
        bool rateNull, feeNull, yearNull;
        std::int64_t rate, fee;
        QString year;
        bool operator<(const Key& k) const
        {
            return std::tie(rateNull, rate, feeNull, fee, yearNull, year) < std::tie(k.rateNull, k.rate, k.feeNull, k.fee, k.yearNull, k.year);
        }
    };
    std::map<Key, QList<int>> byFigures;
    for (int i = 0; i < rows.size(); ++i) {
        const StandardRow& r = rows[i];
        const Key k{r.storedRate.isNull(),
                    r.storedFixedFee.isNull(),
                    r.storedYear.isNull(),
                    r.storedRate.isNull() ? 0 : Decimal::fromVariant(r.storedRate).raw(),
                    r.storedFixedFee.isNull() ? 0 : Decimal::fromVariant(r.storedFixedFee).raw(),
                    r.storedYear.toString()};
        byFigures[k] << i;
    }
    QList<HeldGroup> out;
    for (const auto& [key, members] : byFigures) {
        const StandardRow& first = rows[members.first()];
        QList<std::pair<qint64, QString>> named;
        QList<qint64> ids;
        for (int i : members) {
            ids << rows[i].id;
            named.append({rows[i].id, rows[i].contractNo});
        }
        out.append({first.storedRate, first.storedFixedFee, first.storedYear, int(members.size()), db.dialect().idListParam(ids),
                    [named] { return named; }});
    }
    return out;
}

} // namespace

AdjustOutcome adjustStandards(Db& db, const QList<StandardRow>& rows, const Decimal& value, const QString& year)
{
    AdjustOutcome o;
    Transaction tx(db);
    if (!writeAdjusted(db, listedGroups(db, rows), value, year, o)) return o;
    tx.commit();
    o.ok = true;
    return o;
}

AdjustOutcome adjustBatch(Db& db, const QStringList& contractNos, const QString& itemCode, const Decimal& value, const QString& year)
{
    AdjustOutcome o;
    Transaction tx(db);
    const QList<HeldGroup> groups = heldGroups(db, contractNos, itemCode);
    if (!writeAdjusted(db, groups, value, year, o)) return o;
    tx.commit();
    o.ok = true;
    return o;
}

} // namespace commission
