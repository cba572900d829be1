/*
 * Builds the table of receivable counts and amounts per office and charge month.
 * officeMonthRefusal checks the conditions first, receivablesByOfficeMonth then runs one grouped
 * statement, and officeMonthColumns describes the four columns in the order its rows are filled.
 */
#include "reports/officemonth.h"

#include <QSqlQuery>

#include "common/db.h"
#include "common/decimal.h"

namespace reports {

QString officeMonthRefusal(const OfficeMonthConditions& c)
{
    if (c.offices.isEmpty()) return QStringLiteral("请选择管理处！");
    if (!c.fromMonth.isValid() || !c.toMonth.isValid()) return QStringLiteral("年月非法");
    // Both are first days of months, so comparing the dates compares the months; equal months
    // pass.
    if (c.fromMonth > c.toMonth) return QStringLiteral("起始年月不能大于终止年月！");
    return QString();
}

QList<ReportColumn> officeMonthColumns()
{
    return {{QStringLiteral("管理处"), 2400, Grid::AlignLeft, -1, report::Total::Label},
            {QStringLiteral("年月"), 1000, Grid::AlignCenter},
            {QStringLiteral("笔数"), 900, Grid::AlignRight, 0, report::Total::Sum},
            {QStringLiteral("应收金额"), 1800, Grid::AlignRight, 2, report::Total::Sum}};
}

// A receivable goes to its contract's office and falls back to its own GYD only when the contract
// gives none. The office filter works on that result, so a row can be selected through its
// contract although its own GYD differs. Offices without receivables in the range yield no row.
report::Rows receivablesByOfficeMonth(Db& db, const OfficeMonthConditions& c, report::RunControl& run)
{
    run.step(QStringLiteral("正在统计各管理处各月应收…"));
    const Dialect& d = db.dialect();
    // Counted and summed by office and month first; only the sums meet the office's
    // name (the office code is a key), grouped on the two keys alone.
    const QString sql =
        QStringLiteral("SELECT o.GYD_DH, o.GYD_Name, g.month, g.n, g.amount FROM "
                       "(SELECT COALESCE(h.区域代号, z.GYD) AS office, z.ZJ_CNY AS month, COUNT(*) AS n, %1 AS amount "
                       "FROM WYZJ z LEFT JOIN 合同信息 h ON h.合同编号 = z.合同编号 "
                       "WHERE z.ZJ_CNY BETWEEN ? AND ? GROUP BY COALESCE(h.区域代号, z.GYD), z.ZJ_CNY) g "
                       "JOIN 设置管理处 o ON o.GYD_DH = g.office "
                       "WHERE g.office IN (%2) "
                       "ORDER BY o.GYD_DH, g.month")
            .arg(report::exactSum(d, QStringLiteral("z.ZJ_JE")), bindMarks(c.offices.size()));
    // The order must follow the marks in the text: the two months of the BETWEEN, then one code
    // for each mark of the IN list.
    QVariantList binds{monthKeyOf(c.fromMonth), monthKeyOf(c.toMonth)};
    for (const QString& o : c.offices) binds << o;
    QSqlQuery q = db.exec(sql, binds);
    report::Rows rows;
    while (q.next())
        rows << QVariantList{q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString(), q.value(2).toString(),
                             q.value(3).toLongLong(), QVariant::fromValue(Decimal::fromVariant(q.value(4)))};
    return rows;
}

} // namespace reports
