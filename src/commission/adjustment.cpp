#include "commission/adjustment.h"

#include <QSet>
#include <QSqlQuery>
#include <functional>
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
    f.fixedFee = Decimal::fromWideRaw(whole * Decimal::kOne);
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

// A standard row as an adjustment read it: the stored figures it must still hold.
struct HeldRow {
    qint64 id = 0;
    QString contractNo;
    QVariant rate, fee, year; // as read: NULL, or the stored value
};

// Rows that held the same figures when they were read: they get the same new figure.
struct HeldGroup {
    QVariant rate, fee, year;
    QList<qint64> ids;
    QStringList contracts; // the contract of each row of `ids`
};

// The rows in groups of equal stored figures, by figures.
QList<HeldGroup> groupsOf(const QList<HeldRow>& rows)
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
    std::map<Key, int> index;
    QList<HeldGroup> out;
    for (const HeldRow& r : rows) {
        const Key k{r.rate.isNull(),
                    r.fee.isNull(),
                    r.year.isNull(),
                    r.rate.isNull() ? 0 : Decimal::fromVariant(r.rate).raw(),
                    r.fee.isNull() ? 0 : Decimal::fromVariant(r.fee).raw(),
                    r.year.toString()};
        auto [at, added] = index.try_emplace(k, int(out.size()));
        if (added) out.append({r.rate, r.fee, r.year, {}, {}});
        out[at->second].ids << r.id;
        out[at->second].contracts << r.contractNo;
    }
    QList<HeldGroup> sorted;
    sorted.reserve(out.size());
    for (const auto& [key, i] : index) sorted << std::move(out[i]);
    return sorted;
}

// The figures the contracts' standards for the fee item hold (mode still there), as
// the batch reads them: one statement giving each set of figures once, whatever the
// number of contracts and rows, with the modes they stand under and the number of rows.
struct HeldFigures {
    QList<HeldRow> figures; // id 0, no contract: one for each set of figures and mode
    QStringList modes;      // the modes still there
    bool modeGone = false;  // some rows stand under a mode no longer there
    int rows = 0;           // the rows of the contracts for the fee item, whatever their mode
};
HeldFigures heldFigures(Db& db, const QStringList& contractNos, const QString& itemCode)
{
    HeldFigures out;
    if (contractNos.isEmpty()) return out;
    const Dialect& d = db.dialect();
    const QVariant contracts = d.textListParam(contractNos);
    // Kept prepared on the connection: one text whatever the list, run at every batch.
    db.runKept(S("SELECT f.提成模式代号, f.提成比例, f.提成固定额, f.标准年度, "
                 "CASE WHEN EXISTS (SELECT 1 FROM 提成模式设置 m WHERE m.编号 = f.提成模式代号) THEN 1 ELSE 0 END, "
                 "(SELECT COUNT(*) FROM 合同收费提成标准设置 c WHERE c.收费项目代号 = ? AND %1) "
                 "FROM (SELECT DISTINCT s.提成模式代号, s.提成比例, s.提成固定额, s.标准年度 FROM 合同收费提成标准设置 s "
                 "WHERE s.收费项目代号 = ? AND %2) f")
                   .arg(d.inTextList(S("c.合同编号")), d.inTextList(S("s.合同编号"))),
               {itemCode, contracts, itemCode, contracts}, [&](QSqlQuery& q) {
                   while (q.next()) {
                       out.rows = q.value(5).toInt();
                       if (q.value(4).toInt() != 1) {
                           out.modeGone = true;
                           continue;
                       }
                       const QString mode = q.value(0).toString();
                       if (!out.modes.contains(mode)) out.modes << mode;
                       out.figures.append({0, QString(), q.value(1), q.value(2), q.value(3)});
                   }
               });
    return out;
}

// Groups written by one statement: a figure for each group, given by the figures the
// rows held (CASE), each row only while it still holds them.
constexpr int kGroupsPerStatement = 32;

// A group with its new figure.
struct Planned {
    const HeldGroup* group;
    bool ratio;
    Decimal rate, fee, result;
};

// The new figure of each group by the rule, from the stored figures as shown, to the
// cent; false with the outcome's message (naming the contract `contractOf` gives) when a
// figure cannot be stored.
bool planGroups(const QList<HeldGroup>& groups, const Decimal& value, const std::function<QString(const HeldGroup&)>& contractOf,
                QList<Planned>& planned, AdjustOutcome& o)
{
    planned.reserve(groups.size());
    for (const HeldGroup& g : groups) {
        const bool ratio = !g.rate.isNull();
        const Decimal rate = ratio ? Decimal::fromVariant(g.rate) : Decimal();
        const Decimal fee = g.fee.isNull() ? Decimal() : Decimal::fromVariant(g.fee);
        const AdjustedFigures f = adjustShown(ratio, (ratio ? rate : fee).round(2), value);
        const Decimal result = ratio ? f.rate : f.fixedFee;
        if (const QString m = numberColumnRefusal(ratio ? S("提成比例") : S("提成固定额"), result, NumberColumn::Money); !m.isEmpty()) {
            o.message = S("合同【") + contractOf(g) + S("】") + m;
            return false;
        }
        planned.append({&g, ratio, rate, fee, result});
    }
    return true;
}

// One statement's part of an adjustment: the SET clauses giving each group its figure,
// the condition that a row holds one group's figures, and the condition that it holds
// one group's new figures, each with its values.
struct CaseUpdate {
    QStringList sets;
    QVariantList setBinds;
    QString anyHeld;
    QVariantList heldBinds;
    QString anyNew;
    QVariantList newBinds;
};
// `asRead`: the held figures are tested against the values as they were read (SQLite
// compares a stored number with a bound number directly, where a decimal text would be
// turned into a number again for every row); otherwise as exact decimals.
CaseUpdate caseUpdate(const QList<Planned>& planned, qsizetype from, qsizetype to, const QString& year, bool asRead)
{
    // Figures as a condition with its values: a NULL figure is tested by IS NULL.
    const auto holds = [](const QVariant& rate, const QVariant& fee, const QVariant& yearValue, QVariantList& binds) {
        QStringList conditions;
        const auto still = [&](const QString& column, const QVariant& v) {
            if (v.isNull()) {
                conditions << column + QStringLiteral(" IS NULL");
            } else {
                conditions << column + QStringLiteral(" = ?");
                binds << v;
            }
        };
        still(S("提成比例"), rate);
        still(S("提成固定额"), fee);
        still(S("标准年度"), yearValue);
        return QLatin1Char('(') + conditions.join(S(" AND ")) + QLatin1Char(')');
    };
    CaseUpdate u;
    QString rateCase, feeCase;
    QVariantList rateBinds, feeBinds;
    for (qsizetype i = from; i < to; ++i) {
        const Planned& p = planned.at(i);
        const QVariant oldRate = !p.ratio ? QVariant() : asRead ? p.group->rate : QVariant::fromValue(p.rate);
        const QVariant oldFee = p.group->fee.isNull() ? QVariant() : asRead ? p.group->fee : QVariant::fromValue(p.fee);
        const QVariant oldYear = p.group->year.isNull() ? QVariant() : QVariant(p.group->year.toString());
        QVariantList binds;
        const QString condition = holds(oldRate, oldFee, oldYear, binds);
        (p.ratio ? rateCase : feeCase) += S(" WHEN ") + condition + S(" THEN ?");
        (p.ratio ? rateBinds : feeBinds) << binds << QVariant::fromValue(p.result);
        u.anyHeld += (u.anyHeld.isEmpty() ? QString() : S(" OR ")) + condition;
        u.heldBinds << binds;
        u.anyNew += S(" WHEN ") +
                    holds(p.ratio ? QVariant::fromValue(p.result) : QVariant(), p.ratio ? oldFee : QVariant::fromValue(p.result), year, u.newBinds) +
                    S(" THEN 1");
    }
    if (!rateCase.isEmpty()) {
        u.sets << S("提成比例 = CASE") + rateCase + S(" ELSE 提成比例 END");
        u.setBinds << rateBinds;
    }
    if (!feeCase.isEmpty()) {
        u.sets << S("提成固定额 = CASE") + feeCase + S(" ELSE 提成固定额 END");
        u.setBinds << feeBinds;
    }
    u.sets << S("标准年度 = ?");
    u.setBinds << year;
    return u;
}

QString changedMessage(const QString& contractNo)
{
    return S("合同【") + contractNo + S("】的提成标准已被其他用户修改或删除，本次调整没有保存，请重新打开后再调整！");
}

// Writes the groups of listed rows inside the caller's transaction; false with the
// outcome's message when a row no longer holds what was read or a figure cannot be
// stored.
bool writeAdjusted(Db& db, const QList<HeldGroup>& groups, const Decimal& value, const QString& year, AdjustOutcome& o)
{
    QList<Planned> planned;
    if (!planGroups(groups, value, [](const HeldGroup& g) { return g.contracts.value(0); }, planned, o)) return false;
    for (qsizetype from = 0; from < planned.size(); from += kGroupsPerStatement) {
        const qsizetype to = std::min(planned.size(), from + kGroupsPerStatement);
        const CaseUpdate u = caseUpdate(planned, from, to, year, db.dialect().bindsHeldNumbersAsRead());
        QList<qint64> ids;
        QStringList contracts;
        for (qsizetype i = from; i < to; ++i) {
            ids << planned.at(i).group->ids;
            contracts << planned.at(i).group->contracts;
        }
        const QVariant idList = db.dialect().idListParam(ids);
        const int n = db.execute(S("UPDATE 合同收费提成标准设置 SET %1 WHERE %2 AND (%3)")
                                     .arg(u.sets.join(S(", ")), db.dialect().inIdList(QStringLiteral("ID")), u.anyHeld),
                                 QVariantList{} << u.setBinds << idList << u.heldBinds);
        if (n != ids.size()) {
            // Name the first contract whose row no longer held what was read: the
            // rows of the statement that did not take the year.
            QSet<qint64> written;
            QSqlQuery q = db.exec(S("SELECT ID FROM 合同收费提成标准设置 WHERE %1 AND 标准年度 = ?").arg(db.dialect().inIdList(QStringLiteral("ID"))),
                                  {idList, year});
            while (q.next()) written.insert(q.value(0).toLongLong());
            QString changed = contracts.value(0);
            for (qsizetype i = 0; i < ids.size(); ++i) {
                if (!written.contains(ids.at(i))) {
                    changed = contracts.at(i);
                    break;
                }
            }
            o.message = changedMessage(changed);
            return false;
        }
        o.rowsChanged += n;
    }
    return true;
}

// The batch inside the caller's transaction: the contracts' rows of the fee item under
// the modes read, each set of figures given its new figure, in one statement for every
// 32 sets. Every row must take its figure: a row another user changed between the read
// and the write refuses the batch, naming its contract.
bool writeBatch(Db& db, const QStringList& contractNos, const QString& itemCode, const HeldFigures& held, const Decimal& value,
                const QString& year, AdjustOutcome& o)
{
    if (held.figures.isEmpty()) return true;
    const Dialect& d = db.dialect();
    QString scope = S("收费项目代号 = ? AND %1").arg(d.inTextList(S("合同编号")));
    QVariantList scopeBinds{itemCode, d.textListParam(contractNos)};
    int expected = held.rows;
    if (held.modeGone) {
        // Rows under a mode no longer there are left as they are.
        scope += S(" AND 提成模式代号 IN (%1)").arg(bindMarks(held.modes.size()));
        for (const QString& m : held.modes) scopeBinds << m;
        expected = db.scalar(S("SELECT COUNT(*) FROM 合同收费提成标准设置 WHERE ") + scope, scopeBinds).toInt();
    }
    const QList<HeldGroup> groups = groupsOf(held.figures);
    const auto firstHolding = [&](const HeldGroup& g) {
        QVariantList binds = scopeBinds;
        QStringList conditions;
        for (const auto& [column, v] : {std::pair{S("提成比例"), g.rate}, std::pair{S("提成固定额"), g.fee}, std::pair{S("标准年度"), g.year}}) {
            conditions << (v.isNull() ? column + S(" IS NULL") : column + S(" = ?"));
            if (!v.isNull()) binds << v;
        }
        return db.scalar(S("SELECT MIN(合同编号) FROM 合同收费提成标准设置 WHERE %1 AND %2").arg(scope, conditions.join(S(" AND "))), binds).toString();
    };
    QList<Planned> planned;
    if (!planGroups(groups, value, firstHolding, planned, o)) return false;
    QString anyNew;
    QVariantList newBinds;
    for (qsizetype from = 0; from < planned.size(); from += kGroupsPerStatement) {
        const qsizetype to = std::min(planned.size(), from + kGroupsPerStatement);
        const CaseUpdate u = caseUpdate(planned, from, to, year, db.dialect().bindsHeldNumbersAsRead());
        // Kept prepared: the text depends only on the shape of the groups' figures.
        o.rowsChanged += db.runKept(S("UPDATE 合同收费提成标准设置 SET %1 WHERE %2 AND (%3)").arg(u.sets.join(S(", ")), scope, u.anyHeld),
                                    QVariantList{} << u.setBinds << scopeBinds << u.heldBinds);
        anyNew += u.anyNew;
        newBinds << u.newBinds;
    }
    if (o.rowsChanged == expected) return true;
    // A row that holds none of the new figures was changed (or added) meanwhile; else
    // one was deleted, and the first contract is named.
    const QVariant changed = db.scalar(S("SELECT MIN(合同编号) FROM 合同收费提成标准设置 WHERE %1 AND (CASE%2 ELSE 0 END) = 0").arg(scope, anyNew),
                                       QVariantList{} << scopeBinds << newBinds);
    o.message = changedMessage(changed.isNull() ? contractNos.value(0) : changed.toString());
    o.rowsChanged = 0;
    return false;
}

// The listed rows of one contract's panel with the stored figures they were read with.
QList<HeldRow> listedRows(const QList<StandardRow>& rows)
{
    QList<HeldRow> out;
    out.reserve(rows.size());
    for (const StandardRow& r : rows) out.append({r.id, r.contractNo, r.storedRate, r.storedFixedFee, r.storedYear});
    return out;
}

} // namespace

AdjustOutcome adjustStandards(Db& db, const QList<StandardRow>& rows, const Decimal& value, const QString& year)
{
    AdjustOutcome o;
    Transaction tx(db);
    if (!writeAdjusted(db, groupsOf(listedRows(rows)), value, year, o)) return o;
    tx.commit();
    o.ok = true;
    return o;
}

namespace {
std::function<void()>& batchReadHook()
{
    static std::function<void()> hook;
    return hook;
}
} // namespace

void setBatchReadHook(std::function<void()> hook)
{
    batchReadHook() = std::move(hook);
}

AdjustOutcome adjustBatch(Db& db, const QStringList& contractNos, const QString& itemCode, const Decimal& value, const QString& year)
{
    AdjustOutcome o;
    Transaction tx(db);
    const HeldFigures held = heldFigures(db, contractNos, itemCode);
    if (batchReadHook()) batchReadHook()();
    if (!writeBatch(db, contractNos, itemCode, held, value, year, o)) return o;
    tx.commit();
    o.ok = true;
    return o;
}

} // namespace commission
