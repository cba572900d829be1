/*
 * Sums collected receivables by office and charge year in one grouped statement, turns the sums
 * into a table with a column per year, and lists the units behind one office's figure. The summary
 * groups by contract before it joins the office, while the detail list joins row by row; both
 * filter on the same items, window, offices and refund mark. Placeholders are positional, so each
 * SQL builder is paired with a function that returns its values in the order the text asks for
 * them. The year range found by the summary sets the width of the rows, and the columns have to be
 * built from that same range.
 */
#include "reports/yearlycollections.h"

#include <QHash>
#include <QSqlQuery>

#include "common/db.h"
#include "property/buildings.h"
#include "reports/collectionsources.h"
#include "reports/collectiontrees.h"
#include "receivables/receivablestate.h"

namespace reports {

namespace {

// FROM and WHERE of the collected rows with their office code (b.管理处; with the
// office's row as o), binding the offices, the items and the window.
QString collectedRowsSql(const Dialect& d, bool withOffice = false)
{
    // The text order, not the argument order, decides the binds: offices (%2), items (%3), then
    // the two ends of the window (%6). All arguments go into a single arg call, so a percent sign
    // inside an inserted fragment is not taken for a marker.
    return QStringLiteral("FROM WYZJ z JOIN 合同信息 h ON h.合同编号 = z.合同编号 "
                          "JOIN %1 f ON f.合同ID = h.ID JOIN 室表 u ON u.S_ID = f.单元ID JOIN 楼表 b ON b.L_ID = u.L_ID %4"
                          "WHERE %2 AND %3 AND %6 AND %5 ")
        .arg(collected::firstUnitTable(), d.inTextList(QStringLiteral("b.管理处")), d.inTextList(QStringLiteral("z.ZJ_LX")),
             withOffice ? QStringLiteral("JOIN 设置管理处 o ON o.GYD_DH = b.管理处 ") : QString(),
             receivables::lacks(receivables::Mark::Refunded, QStringLiteral("z")),
             receivables::setWithin(receivables::Mark::Collected, QStringLiteral("z")));
}

QVariantList collectedRowsBinds(const Dialect& d, const YearlyConditions& c)
{
    // The upper bound is midnight after the last day: with `to` at 2023-04-26 it is 2023-04-27
    // 00:00, so a collection at 15:30 on the 26th lies before it.
    return {d.textListParam(c.offices), d.textListParam(c.items), dateTimeParam(QDateTime(c.from, QTime(0, 0))),
            dateTimeParam(QDateTime(c.to.addDays(1), QTime(0, 0)))};
}

// The collected rows summed by contract first (`columns` over WYZJ z, grouped by the
// contract and `groupBy`), as l, then placed in their office (b.管理处, with the office's
// row as o, joined LEFT): each contract's chain to its first unit's building is joined
// once, not once a receivable. Binds: collectedByContractBinds.
QString collectedByContractSql(const Dialect& d, const QString& columns, const QString& groupBy)
{
    // Items and window filter inside the subquery, the offices outside it, so the office list is
    // bound last here and first in collectedRowsSql. The inner query names its contract column
    // plus whatever `columns` aliases, and the outer statement can reach just those through l.
    return QStringLiteral("FROM (SELECT z.合同编号, %1 FROM WYZJ z WHERE %2 AND %7 AND %6 "
                          "GROUP BY z.合同编号%3) l JOIN 合同信息 h ON h.合同编号 = l.合同编号 JOIN %4 f ON f.合同ID = h.ID "
                          "JOIN 室表 u ON u.S_ID = f.单元ID JOIN 楼表 b ON b.L_ID = u.L_ID LEFT JOIN 设置管理处 o ON o.GYD_DH = b.管理处 "
                          "WHERE %5 ")
        .arg(columns, d.inTextList(QStringLiteral("z.ZJ_LX")), groupBy.isEmpty() ? QString() : QStringLiteral(", ") + groupBy,
             collected::firstUnitTable(), d.inTextList(QStringLiteral("b.管理处")),
             receivables::lacks(receivables::Mark::Refunded, QStringLiteral("z")),
             receivables::setWithin(receivables::Mark::Collected, QStringLiteral("z")));
}

QVariantList collectedByContractBinds(const Dialect& d, const YearlyConditions& c)
{
    return {d.textListParam(c.items), dateTimeParam(QDateTime(c.from, QTime(0, 0))), dateTimeParam(QDateTime(c.to.addDays(1), QTime(0, 0))),
            d.textListParam(c.offices)};
}

} // namespace

// The offices are tested first, so with neither offices nor items chosen the office message is the
// one returned.
ReportRefusal yearlyRefusal(const YearlyConditions& c)
{
    if (c.offices.isEmpty()) return {QStringLiteral("您没有选择管理项目，无法进行统计！"), QString()};
    if (c.items.isEmpty()) return {QStringLiteral("您没有选择收费项目，无法进行统计！"), QString()};
    return {};
}

QString yearlyNothingFound()
{
    return QStringLiteral("未找到相应记录，无法统计！");
}

// Reads one row per office and charge year and folds them into one entry per office. The result is
// empty when no row carries a charge year, even if rows without one were read.
std::optional<YearlyCollections> yearlyCollections(Db& db, const YearlyConditions& c, report::RunControl& run)
{
    run.step(QStringLiteral("请稍候，正在进行统计！"));
    const Dialect& d = db.dialect();
    // Each contract's collections by charge year (the first four characters of the
    // charge month), exact: whole ten-thousandths on SQLite, NUMERIC on the server; then
    // summed by office and year. The office's row is joined LEFT: the collections of a
    // building whose office has no row still widen the year range, though they show in
    // no row.
    const QString byYear = QStringLiteral("SUM(%1)").arg(d.exactAmount(QStringLiteral("z.ZJ_JE")));
    const QString sum = d.exactTotal(QStringLiteral("SUM(l.a)"));
    // The grouping expression has to repeat the one behind y, or the inner sums would not be per
    // year. The aliases y and a are what the outer select refers to as l.y and l.a.
    const QString from = collectedByContractSql(d, QStringLiteral("SUBSTR(z.ZJ_CNY, 1, 4) AS y, %1 AS a").arg(byYear),
                                                QStringLiteral("SUBSTR(z.ZJ_CNY, 1, 4)"));
    // Ordering by length first puts code "9" before "10". The years come in no set order within an
    // office, which is why the loop tracks the lowest and highest itself.
    QSqlQuery q = db.exec(QStringLiteral("SELECT o.GYD_DH, o.GYD_Name, l.y, %1 %2GROUP BY o.GYD_DH, o.GYD_Name, l.y "
                                         "ORDER BY LENGTH(o.GYD_DH), o.GYD_DH")
                              .arg(sum, from),
                          collectedByContractBinds(d, c));
    YearlyCollections out;
    QString lo, hi;
    bool any = false;
    QHash<QPair<QString, QString>, qsizetype> officeAt;
    while (q.next()) {
        const QVariant y = q.value(2);
        if (!y.isNull()) {
            const QString year = y.toString();
            // Years are compared as text, which agrees with number order for four-digit years:
            // "2019" < "2021". Testing `any` first lets the first year replace the empty start
            // value.
            if (!any || year < lo) lo = year;
            if (!any || year > hi) hi = year;
            any = true;
        }
        // This skip must stay below the range update: a building whose office has no row gives a
        // NULL code here, yet its year still counts for the range.
        if (q.value(0).isNull()) continue;
        const QPair<QString, QString> key(q.value(0).toString(), q.value(1).toString());
        auto at = officeAt.constFind(key);
        if (at == officeAt.constEnd()) {
            // The index is taken before the append, so it equals the position the new office is
            // about to get.
            at = officeAt.insert(key, out.offices.size());
            out.offices.append({key.first, key.second, {}});
        }
        // A row without a charge year has already created its office above but adds no amount, so
        // such an office can show zeros throughout.
        if (!y.isNull()) out.offices[*at].byYear[y.toString()] += d.exactValue(q.value(3));
    }
    if (!any) return std::nullopt;
    out.firstYear = lo.left(4).toInt();
    out.lastYear = hi.left(4).toInt();
    return out;
}

QList<ReportColumn> yearlyColumns(int firstYear, int lastYear)
{
    QList<ReportColumn> cols{{QStringLiteral("序"), 500, Grid::AlignLeft}, {QStringLiteral("管理处"), 2400, Grid::AlignLeft}};
    // Years without collections inside the range get a column too: 2019 to 2021 gives 2 + 3 + 1 =
    // 6 columns.
    for (int y = firstYear; y <= lastYear; ++y) cols.append({QStringLiteral("%1年度").arg(y), 1300, Grid::AlignRight});
    cols.append({QStringLiteral("实收合计"), 1400, Grid::AlignRight});
    return cols;
}

report::Rows yearlyRows(const YearlyCollections& sums)
{
    const int years = sums.lastYear - sums.firstYear + 1;
    // Number, office and total make the extra three: for 2019 to 2021 the width is 6 and the
    // amounts fill indexes 2 to 5, matching yearlyColumns.
    const int width = years + 3;
    QStringList yearTexts;
    for (int y = sums.firstYear; y <= sums.lastYear; ++y) yearTexts << QString::number(y);
    report::Rows rows;
    for (const YearlyOffice& o : sums.offices) {
        QVariantList row;
        row.reserve(width);
        row << QString::number(rows.size() + 1) << o.code + QLatin1Char(' ') + o.name;
        Decimal total;
        for (const QString& y : yearTexts) {
            const Decimal v = o.byYear.value(y);
            // The total takes the exact value, not the two-decimal text put in the cell, so it is
            // cut to two decimals once, at the end.
            total += v;
            row << v.toString(2);
        }
        row << total.toString(2);
        rows << row;
    }
    // Offices can be missing although a year range exists, when the collections all belong to
    // buildings without an office row; no subtotal is added then.
    if (rows.isEmpty()) return rows;
    QVariantList subtotal{QString(), QStringLiteral("实收小计")};
    for (int col = 2; col < width; ++col) {
        Decimal sum;
        // Reads the cell texts back, so the subtotal agrees with the figures on display. It is
        // appended after the loop and therefore never counts itself.
        for (const QVariantList& r : rows) sum += Decimal::fromText(r.at(col).toString());
        subtotal << sum.toString(2);
    }
    rows << subtotal;
    return rows;
}

QList<ReportColumn> yearlyDetailColumns()
{
    return {{QStringLiteral("序"), 500, Grid::AlignLeft},
            {QStringLiteral("地址"), 3000, Grid::AlignLeft},
            {QStringLiteral("对方单位"), 2500, Grid::AlignLeft},
            {QStringLiteral("建筑面积"), 1100, Grid::AlignRight},
            {QStringLiteral("实收金额"), 1400, Grid::AlignRight}};
}

report::Rows yearlyDetailRows(Db& db, const YearlyConditions& c, const QString& office, std::optional<int> year)
{
    const Dialect& d = db.dialect();
    YearlyConditions one = c;
    // Narrowing a copy to one office lets the shared binds serve unchanged.
    one.offices = QStringList{office};
    QVariantList binds = collectedRowsBinds(d, one);
    QString yearCondition;
    if (year) {
        // A text range instead of SUBSTR: for 2023, a charge month beginning with "2023" sorts at
        // or after "2023" and before "2024". The two values go to the end of the binds because
        // this condition follows the whole WHERE text.
        yearCondition = QStringLiteral("AND z.ZJ_CNY >= ? AND z.ZJ_CNY < ? ");
        binds << QString::number(*year) << QString::number(*year + 1);
    }
    QString parts;
    QString order;
    // Four pairs give eight leading columns, 0 to 7, so the room is column 8, the counterparty 9,
    // the area 10 and the sum 11. Changing the number of pairs shifts the indexes read below.
    for (int i = 1; i <= 4; ++i) {
        parts += QStringLiteral("b.地址%1, b.字%1, ").arg(i);
        order += QStringLiteral("LENGTH(COALESCE(b.地址%1, '')), b.地址%1, ").arg(i);
    }
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1u.室, h.对方单位, u.建筑面积, %2 %3%4GROUP BY %1u.室, h.对方单位, u.建筑面积 "
                                         "ORDER BY %5LENGTH(COALESCE(u.室, '')), u.室")
                              .arg(parts, report::exactSum(d, QStringLiteral("z.ZJ_JE")), collectedRowsSql(d), yearCondition, order),
                          binds);
    report::Rows rows;
    Decimal total;
    while (q.next()) {
        QStringList address;
        for (int i = 0; i < 8; ++i) address << q.value(i).toString();
        const QString unit = q.value(8).toString();
        const QVariant amount = q.value(11);
        const QString amountText = amount.isNull() ? QStringLiteral("0.00") : Decimal::fromVariant(amount).toPlainString();
        // The total is built from the text shown, so it matches the listed amounts.
        total += Decimal::fromText(amountText);
        rows << QVariantList{QString::number(rows.size() + 1), composeBuildingAddress(address) + unit + QStringLiteral("室"),
                             q.value(9).toString(), q.value(10).isNull() ? QString() : Decimal::fromVariant(q.value(10)).toPlainString(),
                             amountText};
    }
    if (!rows.isEmpty()) rows << QVariantList{QString(), QStringLiteral("合计"), QString(), QString(), total.toString(2)};
    return rows;
}

// Shows the chosen last day itself, without the extra day the binds add.
QString yearlyTag(const QDate& from, const QDate& to)
{
    const QString f = QStringLiteral("yyyy年MM月dd日");
    return QStringLiteral("收款日期范围：") + from.toString(f) + QStringLiteral("至") + to.toString(f);
}

} // namespace reports
