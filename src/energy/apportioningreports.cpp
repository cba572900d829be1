/*
 * Runs the selects behind the two reports and copies their rows into plain structs. The meters at
 * the top come from one pair of queries, and the charges below them from three others built on the
 * shared text of subMeterJoins. Those three swap its join of 室表 for joins of their own and append
 * conditions to its WHERE. Placeholders are filled by position, so the binds must run month, kind,
 * link validity, then the query's own values.
 */
#include "energy/apportioningreports.h"

#include <QHash>
#include <QSqlQuery>

#include "common/db.h"
#include "common/text.h"
#include "energy/meterrules.h"
#include "energy/readingrules.h"
#include "property/buildings.h"

namespace energy {

namespace {

// A database null stays apart from 0: a sum over nothing but nulls comes back as no value, not as
// a charge of zero.
std::optional<Decimal> reportNumber(const QVariant& v)
{
    if (v.isNull()) return std::nullopt;
    return Decimal::fromVariant(v);
}

// The sub-meter links of a master valid in the month with their receivables of the month.
QString subMeterJoins(const Dialect& d)
{
    // A receivable is matched on meter and contract, so a link whose contract is null finds none.
    // The callers search for the 室表 join by its exact text, spaces included: reworded here alone,
    // their replace would change nothing and the aliases they select from would be undefined. The
    // text ends inside the WHERE, ready for another AND.
    return S("FROM 电表设置 m JOIN 单元表具设置 k ON k.表具编号 = m.电表编号 "
             "JOIN WYZJ w ON w.表具编号 = k.表具编号 AND w.合同编号 = k.合同编号 ") +
           S("LEFT JOIN 室表 s ON s.S_ID = k.单元ID ") + S("WHERE w.ZJ_CNY = ? AND k.表具种类 = ? AND %1 ").arg(linkCountsInSql(d, S("k")));
}

// Null and empty text both count as having no master.
QString topMeterCondition()
{
    return S("(m.对应总表 IS NULL OR m.对应总表 = '')");
}

} // namespace

QList<TopMeterReading> usageTopMeters(Db& db, const ReportScope& scope)
{
    // The inner join leaves out a meter without a reading in the month, and a meter with two
    // readings gives two rows.
    QSqlQuery q = db.exec(S("SELECT r.表具编号, r.应收, r.帐单金额 FROM 电表设置 m JOIN 单元抄表信息 r ON r.表具编号 = m.电表编号 AND r.管理处 = m.管理处 "
                            "WHERE %1 AND r.管理处 = ? AND r.年月 = ? AND r.表具种类 = ? ORDER BY m.电表编号, r.ID")
                              .arg(topMeterCondition()),
                          {scope.office, scope.month, scope.kind});
    QList<TopMeterReading> rows;
    while (q.next()) rows << TopMeterReading{nullableText(q.value(0)), reportNumber(q.value(1)), reportNumber(q.value(2))};
    return rows;
}

QList<UsageRow> usageRows(Db& db, const QString& master, const QString& kind, const QString& month)
{
    QVariantList binds{month, kind};
    binds << linkMonthBinds(month) << master;
    // Both added tables are left joins, so a receivable whose unit or contract row is missing is
    // still listed, with the place, customer or contract empty. Columns are read by position
    // below: a change to the select list must be made there too.
    QSqlQuery q = db.exec(S("SELECT w.表具编号, c.合同编号, c.对方单位, c.座落, w.实耗数, k.倍率, w.单价, w.ZJ_JE, w.固定补贴金额, w.分摊金额, w.附加费, "
                            "w.附加费率 ") +
                              subMeterJoins(db.dialect()).replace(S("LEFT JOIN 室表 s ON s.S_ID = k.单元ID "),
                                                                  S("LEFT JOIN 室表 s ON s.S_ID = k.单元ID LEFT JOIN 合同信息 c ON c.合同编号 = k.合同编号 ")) +
                              S("AND m.对应总表 = ? ORDER BY s.层次, w.表具编号, w.ZJ_ID"),
                          binds);
    QList<UsageRow> rows;
    while (q.next()) {
        UsageRow r;
        r.meter = nullableText(q.value(0));
        r.contract = nullableText(q.value(1));
        r.customer = nullableText(q.value(2));
        r.place = nullableText(q.value(3));
        r.consumption = reportNumber(q.value(4));
        r.multiplier = reportNumber(q.value(5));
        r.price = reportNumber(q.value(6));
        r.amount = reportNumber(q.value(7));
        r.subsidy = reportNumber(q.value(8));
        r.share = reportNumber(q.value(9));
        r.surcharge = reportNumber(q.value(10));
        r.rate = reportNumber(q.value(11));
        rows << r;
    }
    return rows;
}


QList<SummaryMeter> summaryMeters(Db& db, const ReportScope& scope)
{
    // Length before text puts numbers of different lengths in counting order: 9 comes before 10,
    // where text order alone would put 10 first.
    QSqlQuery q = db.exec(S("SELECT m.电表编号, r.帐单金额 FROM 电表设置 m JOIN 单元抄表信息 r ON r.表具编号 = m.电表编号 "
                            "WHERE m.种类 = ? AND %1 AND r.年月 = ? AND m.管理处 = ? ORDER BY LENGTH(m.电表编号), m.电表编号, r.ID")
                              .arg(topMeterCondition()),
                          {scope.kind, scope.month, scope.office});
    QList<SummaryMeter> out;
    while (q.next()) out << SummaryMeter{nullableText(q.value(0)), reportNumber(q.value(1))};
    return out;
}

QList<SummaryArea> summaryAreas(Db& db, const ReportScope& scope, const QStringList& masters)
{
    if (masters.isEmpty()) return {};
    const Dialect& d = db.dialect();
    QVariantList binds{scope.month, scope.kind};
    binds << linkMonthBinds(scope.month) << d.textListParam(masters);
    const QString address = buildingAddressSql(S("l"));
    // Unit and building are inner joins here, so a charge whose link leads to no building is left
    // out, though usageRows still lists it. The address is grouped along with the building because
    // it is selected without an aggregate.
    QSqlQuery q = db.exec(S("SELECT m.对应总表, s.L_ID, %1, SUM(w.ZJ_JE) ").arg(address) +
                              subMeterJoins(d).replace(S("LEFT JOIN 室表 s ON s.S_ID = k.单元ID "),
                                                       S("JOIN 室表 s ON s.S_ID = k.单元ID JOIN 楼表 l ON l.L_ID = s.L_ID ")) +
                              S("AND ") + d.inTextList(S("m.对应总表")) + S(" GROUP BY m.对应总表, s.L_ID, %1 ORDER BY m.对应总表, s.L_ID, %1").arg(address),
                          binds);
    QList<SummaryArea> out;
    while (q.next()) out << SummaryArea{nullableText(q.value(0)), q.value(1).toLongLong(), nullableText(q.value(2)), reportNumber(q.value(3))};
    return out;
}


QList<TenantCharge> areaTenants(Db& db, const ReportScope& scope, const QString& master, qint64 building)
{
    QVariantList binds{scope.month, scope.kind};
    binds << linkMonthBinds(scope.month) << master << building;
    const QString address = buildingAddressSql(S("l"));
    // Grouping is by customer name, not by contract: two contracts of one name at the same
    // address, charged 120 and 80, give one row of 200. Charges without a contract row fall
    // together under an empty tenant.
    QSqlQuery q = db.exec(S("SELECT %1, c.对方单位, SUM(w.ZJ_JE) ").arg(address) +
                              subMeterJoins(db.dialect())
                                  .replace(S("LEFT JOIN 室表 s ON s.S_ID = k.单元ID "),
                                           S("JOIN 室表 s ON s.S_ID = k.单元ID JOIN 楼表 l ON l.L_ID = s.L_ID LEFT JOIN 合同信息 c ON c.合同编号 = k.合同编号 ")) +
                              S("AND m.对应总表 = ? AND l.L_ID = ? GROUP BY %1, c.对方单位 ORDER BY %1, c.对方单位").arg(address),
                          binds);
    QList<TenantCharge> out;
    while (q.next()) out << TenantCharge{nullableText(q.value(0)), nullableText(q.value(1)), reportNumber(q.value(2))};
    return out;
}


} // namespace energy
