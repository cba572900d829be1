#include "commission/adjustment.h"

#include <QSqlQuery>

#include "common/db.h"
#include "common/text.h"
#include "property/buildings.h"

namespace commission {

namespace {

QString adjustMoneyText(const QVariant& v)
{
    return v.isNull() ? QString() : Decimal::fromVariant(v).toString(2);
}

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

AdjustedFigures adjustFigures(const QString& shownRate, const QString& shownFixedFee, const Decimal& value)
{
    AdjustedFigures f;
    if (!shownRate.isEmpty()) {
        f.ratio = true;
        f.rate = Decimal::fromText(shownRate) + value;
        return f;
    }
    // fee × (1 + value/100), rounded down, worked in whole millionths so that no
    // binary fraction moves a result across a whole number (100.00 raised by 15 is 115).
    const __int128 fee = Decimal::fromText(shownFixedFee).raw();
    const __int128 factor = __int128(100) * Decimal::kOne + value.raw();
    const __int128 whole = floorDivide(fee * factor, __int128(100) * Decimal::kOne * Decimal::kOne);
    f.fixedFee = Decimal(static_cast<long long>(whole));
    return f;
}

QStringList StandardRow::cells() const
{
    return {modeName, cap, method, lower, upper, rate, fixedFee, takeHigherNames, QString::number(id)};
}

QList<StandardRow> contractStandards(Db& db, const QStringList& contractNos, const QString& itemCode)
{
    QList<StandardRow> out;
    if (contractNos.isEmpty()) return out;
    QVariantList binds{itemCode};
    for (const QString& c : contractNos) binds << c;
    QSqlQuery q = db.exec(S("SELECT s.ID, s.合同编号, m.名称, m.提成上限金额, s.提成额方式, s.营业额下限, s.营业额上限, s.提成比例, "
                            "s.提成固定额, s.取高对应项目名称, s.标准年度 FROM 合同收费提成标准设置 s "
                            "JOIN 提成模式设置 m ON m.编号 = s.提成模式代号 "
                            "WHERE s.收费项目代号 = ? AND s.合同编号 IN (%1) ORDER BY s.合同编号, s.营业额下限, s.ID")
                              .arg(bindMarks(contractNos.size())),
                          binds);
    while (q.next()) {
        StandardRow r;
        r.id = q.value(0).toLongLong();
        r.contractNo = q.value(1).toString();
        r.modeName = nullableText(q.value(2));
        r.cap = adjustMoneyText(q.value(3));
        r.method = nullableText(q.value(4));
        r.lower = adjustMoneyText(q.value(5));
        r.upper = adjustMoneyText(q.value(6));
        r.rate = adjustMoneyText(q.value(7));
        r.fixedFee = adjustMoneyText(q.value(8));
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

// Writes the rows inside the caller's transaction, a few hundred rows to a statement;
// false with the outcome's message when a row no longer holds what was read or a
// figure cannot be stored.
bool writeAdjusted(Db& db, const QList<StandardRow>& rows, const Decimal& value, const QString& year, AdjustOutcome& o)
{
    const bool pg = db.dialect().isPostgres();
    const auto same = [pg](const QString& a, const QString& b) {
        return a + (pg ? QStringLiteral(" IS NOT DISTINCT FROM ") : QStringLiteral(" IS ")) + b;
    };
    const QString tuple = QStringLiteral("SELECT CAST(? AS BIGINT) AS id, CAST(? AS INTEGER) AS k, CAST(? AS NUMERIC(18,4)) AS nv, "
                                         "CAST(? AS NUMERIC(18,4)) AS orate, CAST(? AS NUMERIC(18,4)) AS ofee, CAST(? AS VARCHAR(20)) AS oyear");
    const auto numberOrNull = [](const QVariant& v) { return v.isNull() ? QVariant() : QVariant::fromValue(Decimal::fromVariant(v)); };
    constexpr int kChunk = 400;
    for (int from = 0; from < rows.size(); from += kChunk) {
        const int to = std::min<int>(int(rows.size()), from + kChunk);
        QVariantList binds{year};
        QStringList tuples;
        for (int i = from; i < to; ++i) {
            const StandardRow& r = rows[i];
            const AdjustedFigures f = adjustFigures(r.rate, r.fixedFee, value);
            const Decimal result = f.ratio ? f.rate : f.fixedFee;
            if (const QString m = numberColumnRefusal(f.ratio ? S("提成比例") : S("提成固定额"), result, NumberColumn::Money); !m.isEmpty()) {
                o.message = S("合同【") + r.contractNo + S("】") + m;
                return false;
            }
            binds << r.id << (f.ratio ? 1 : 0) << QVariant::fromValue(result) << numberOrNull(r.storedRate) << numberOrNull(r.storedFixedFee)
                  << (r.storedYear.isNull() ? QVariant() : QVariant(r.storedYear.toString()));
            tuples << tuple;
        }
        const QString sql = S("UPDATE 合同收费提成标准设置 SET 提成比例 = CASE WHEN v.k = 1 THEN v.nv ELSE 合同收费提成标准设置.提成比例 END, "
                              "提成固定额 = CASE WHEN v.k = 0 THEN v.nv ELSE 合同收费提成标准设置.提成固定额 END, 标准年度 = ? "
                              "FROM (%1) v WHERE 合同收费提成标准设置.ID = v.id AND %2 AND %3 AND %4")
                                .arg(tuples.join(QStringLiteral(" UNION ALL ")), same(S("合同收费提成标准设置.提成比例"), S("v.orate")),
                                     same(S("合同收费提成标准设置.提成固定额"), S("v.ofee")), same(S("合同收费提成标准设置.标准年度"), S("v.oyear")));
        const int n = db.execute(sql, binds);
        if (n != to - from) {
            // Name the first contract whose row changed or went since the list was read.
            QString changed = rows[from].contractNo;
            for (int i = from; i < to; ++i) {
                const StandardRow& r = rows[i];
                if (db.scalar(S("SELECT 标准年度 FROM 合同收费提成标准设置 WHERE ID = ?"), {r.id}).toString() != year) {
                    changed = r.contractNo;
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

} // namespace

AdjustOutcome adjustStandards(Db& db, const QList<StandardRow>& rows, const Decimal& value, const QString& year)
{
    AdjustOutcome o;
    Transaction tx(db);
    if (!writeAdjusted(db, rows, value, year, o)) return o;
    tx.commit();
    o.ok = true;
    o.contracts = rows.isEmpty() ? 0 : 1;
    return o;
}

AdjustOutcome adjustBatch(Db& db, const QStringList& contractNos, const QString& itemCode, const Decimal& value, const QString& year)
{
    AdjustOutcome o;
    Transaction tx(db);
    const QList<StandardRow> rows = contractStandards(db, contractNos, itemCode);
    if (!writeAdjusted(db, rows, value, year, o)) return o;
    tx.commit();
    QSet<QString> seen;
    for (const StandardRow& r : rows) seen.insert(r.contractNo);
    o.ok = true;
    o.contracts = int(seen.size());
    return o;
}

} // namespace commission
