/*
 * Produces a per-contract statement of amounts due and collected for each month of a range, closed
 * by a totals row and a collection rate row. writeOffRefusal has to accept the conditions first,
 * because writeOffMonths and writeOffRows convert the typed year and months without checking them.
 * The database groups and sums the charges, and the code then formats the cells and adds up the
 * columns. Headings and rows share one layout by position: four fixed columns, a pair per month,
 * three overall amounts.
 */
#include "reports/writeoff.h"

#include <QSqlQuery>

#include "common/db.h"
#include "receivables/receivablestate.h"
#include "reports/collectiontrees.h"

namespace reports {

namespace {

// Accepts ASCII digits only, unlike QChar::isDigit, which also takes digits of other scripts.
// Empty text fails, so a blank month or year is refused.
bool allDigits(const QString& text)
{
    if (text.isEmpty()) return false;
    for (const QChar ch : text)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return false;
    return true;
}

// "YYYYMM" of a year and a month number, from whole numbers only.
QString chargeMonth(int year, int month)
{
    // Zero padding gives a fixed width, 2024 and 3 becoming "202403", so comparing these texts in
    // the query orders them by time.
    return QStringLiteral("%1%2").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
}

QString shownAmount(const QVariant& v)
{
    return Decimal::fromVariant(v).toString(2);
}

} // namespace

const QList<WriteOffPeriod>& writeOffPeriods()
{
    static const QList<WriteOffPeriod> list{
        {QStringLiteral("上半年"), QStringLiteral("01"), QStringLiteral("06")},
        {QStringLiteral("下半年"), QStringLiteral("07"), QStringLiteral("12")},
        {QStringLiteral("全年"), QStringLiteral("01"), QStringLiteral("12")},
        {QStringLiteral("第一季度"), QStringLiteral("01"), QStringLiteral("03")},
        {QStringLiteral("第二季度"), QStringLiteral("04"), QStringLiteral("06")},
        {QStringLiteral("第三季度"), QStringLiteral("07"), QStringLiteral("09")},
        {QStringLiteral("第四季度"), QStringLiteral("10"), QStringLiteral("12")},
        {QStringLiteral("按照时段"), QStringLiteral("01"), QStringLiteral("01")},
    };
    return list;
}

// Returns the first failed check, or an empty refusal when the conditions pass. The digit checks
// come before the range check, which relies on toInt succeeding.
ReportRefusal writeOffRefusal(const WriteOffConditions& c)
{
    const QString tip = QStringLiteral("提示");
    const QString remind = QStringLiteral("提醒");
    if (c.buildings.isEmpty()) return {QStringLiteral("请选择统计区域！"), tip};
    const QString from = c.fromMonth.trimmed();
    const QString to = c.toMonth.trimmed();
    if (from.size() > 2 || to.size() > 2 || !allDigits(from) || !allDigits(to))
        return {QStringLiteral("月份格式不正确，请重新输入(例：01)"), remind};
    const QString year = c.year.trimmed();
    if (year.size() != 4 || !allDigits(year)) return {QStringLiteral("年份格式不正确，请输入四位数字年份(例：2024)"), remind};
    // Compared as numbers, so "9" to "10" is accepted; as text, "10" would sort before "9".
    if (to.toInt() < from.toInt()) return {QStringLiteral("起始年月不能大于结束年月"), remind};
    if (c.items.isEmpty()) return {QStringLiteral("请选择收费项目!"), tip};
    return {};
}

QList<int> writeOffMonths(const WriteOffConditions& c)
{
    QList<int> months;
    // Both ends are included: "01" to "03" gives 1, 2, 3. A start after the end gives an empty
    // list.
    for (int m = c.fromMonth.trimmed().toInt(); m <= c.toMonth.trimmed().toInt(); ++m) months << m;
    return months;
}

QList<ReportColumn> writeOffColumns(const QList<int>& months)
{
    QList<ReportColumn> cols{{QStringLiteral("序"), 500, Grid::AlignLeft},
                             {QStringLiteral("合同编号/座落"), 3000, Grid::AlignLeft},
                             {QStringLiteral("客户名称"), 1500, Grid::AlignLeft},
                             {QStringLiteral("面积"), 900, Grid::AlignRight}};
    // Month k, counted from 0, takes column 4 + 2k for the amount due and 5 + 2k for the collected
    // one; writeOffRows fills its cells by the same positions.
    for (int m : months) {
        cols.append({QStringLiteral("%1月").arg(m), 1000, Grid::AlignRight});
        cols.append({QStringLiteral("收款"), 900, Grid::AlignCenter});
    }
    for (const char* head : {"合计应收", "合计已收", "合计欠收"}) cols.append({QString::fromUtf8(head), 1200, Grid::AlignRight});
    return cols;
}

QStringList writeOffPaddedHeads(const QList<int>& months)
{
    // The heads repeat those of writeOffColumns in the same order, with trailing blanks added, so
    // a column changed there must be changed here too.
    const auto padded = [](const QString& head, int blanks) { return head + QString(blanks, QLatin1Char(' ')); };
    QStringList heads{padded(QStringLiteral("序"), 3), padded(QStringLiteral("合同编号/座落"), 22), padded(QStringLiteral("客户名称"), 2),
                      padded(QStringLiteral("面积"), 4)};
    for (int m : months) heads << padded(QStringLiteral("%1月").arg(m), 2) << padded(QStringLiteral("收款"), 1);
    for (const char* head : {"合计应收", "合计已收", "合计欠收"}) heads << padded(QString::fromUtf8(head), 2);
    return heads;
}

QList<ReportColumn> writeOffDesignColumns()
{
    return {{QStringLiteral("序"), 500}, {QStringLiteral("合同编号/座落"), 3000}, {QStringLiteral("客户名称"), 1500}, {QString(), 0}};
}

QStringList writeOffDesignPaddedHeads()
{
    return {QStringLiteral("序   "), QStringLiteral("合同编号/座落") + QString(16, QLatin1Char(' ')), QStringLiteral("客户名称") + QString(12, QLatin1Char(' '))};
}

report::Rows writeOffRows(Db& db, const WriteOffConditions& c, report::RunControl& run)
{
    run.step(QStringLiteral("正在统计，稍等......"));
    const Dialect& d = db.dialect();
    const int year = c.year.trimmed().toInt();
    const QList<int> months = writeOffMonths(c);
    // One conditional sum per month and column, the charge months written from numbers.
    const QString collected = receivables::has(receivables::Mark::Collected, QStringLiteral("z"));
    QStringList sums;
    for (int m : months) {
        const QString month = chargeMonth(year, m);
        // A CASE without ELSE yields null for charges of other months, and the sum skips nulls.
        // The second sum of the pair counts only charges that meet the collected condition.
        sums << d.exactSum(QStringLiteral("CASE WHEN z.ZJ_CNY = '%1' THEN z.ZJ_JE END").arg(month))
             << d.exactSum(QStringLiteral("CASE WHEN z.ZJ_CNY = '%1' AND %2 THEN z.ZJ_JE END").arg(month, collected));
    }
    // The overall sums need no month test, since the WHERE clause already limits the charges to
    // the range. They come after the month pairs, at result fields 5 + 2n and 6 + 2n.
    sums << d.exactSum(QStringLiteral("z.ZJ_JE"))
         << d.exactSum(QStringLiteral("CASE WHEN %1 THEN z.ZJ_JE END").arg(collected));
    // The building test is an EXISTS, not a join: a contract with several units in the chosen
    // buildings would otherwise have its charges counted once per unit.
    const QString sql =
        QStringLiteral("SELECT h.合同编号, h.座落, h.对方单位, h.合同中止日期, h.面积, %1 "
                       "FROM 合同信息 h JOIN WYZJ z ON z.合同编号 = h.合同编号 JOIN SetupSFXM s ON s.DH = z.ZJ_LX "
                       "WHERE EXISTS (SELECT 1 FROM 合同单元信息 l JOIN 室表 u ON u.S_ID = l.单元ID WHERE l.合同ID = h.ID AND %2) "
                       "AND %3 AND z.ZJ_CNY >= ? AND z.ZJ_CNY <= ? "
                       "GROUP BY h.合同编号, h.座落, h.对方单位, h.合同中止日期, h.面积 ORDER BY h.合同编号")
            .arg(sums.join(QStringLiteral(", ")), d.inIdList(QStringLiteral("u.L_ID")), d.inTextList(QStringLiteral("z.ZJ_LX")));
    const QString first = chargeMonth(year, c.fromMonth.trimmed().toInt());
    const QString last = chargeMonth(year, c.toMonth.trimmed().toInt());
    // The values are bound by position, in the order the statement uses them: buildings inside the
    // EXISTS, then items, then the first and last month.
    QSqlQuery q = db.exec(sql, {d.idListParam(c.buildings), d.textListParam(c.items), first, last});

    const int n = int(months.size());
    // Four fixed columns, 2n for the months and three overall: three months give 13 columns,
    // numbered 0 to 12.
    const int width = 2 * n + 7;
    QList<Decimal> sumsOfColumns(width);
    report::Rows rows;
    while (q.next()) {
        QStringList row(width);
        row[0] = QString::number(rows.size() + 1);
        // A contract lacking either its number or its location leaves the whole cell empty.
        if (!q.value(0).isNull() && !q.value(1).isNull()) row[1] = q.value(0).toString() + QLatin1Char('/') + q.value(1).toString();
        row[2] = q.value(2).toString() + (q.value(3).isNull() ? QString() : QStringLiteral("[已中止]"));
        if (!q.value(4).isNull()) row[3] = shownAmount(q.value(4));
        sumsOfColumns[3] += Decimal::fromVariant(q.value(4));
        for (int k = 0; k < n; ++k) {
            const Decimal due = d.exactValue(q.value(5 + 2 * k));
            const Decimal got = d.exactValue(q.value(6 + 2 * k));
            // The column sums take the exact amounts, before the rounding or the marks used for
            // display.
            sumsOfColumns[4 + 2 * k] += due;
            sumsOfColumns[5 + 2 * k] += got;
            const QString dueText = due.toString(2);
            const QString gotText = got.toString(2);
            // Zero is judged on the two-decimal text, so 0.004 due counts as nothing due and both
            // cells show "-". With 120.00 due, 120.00 collected shows "√" and 50.00 collected
            // shows "50.00".
            const bool nothingDue = Decimal::fromText(dueText).isZero();
            row[4 + 2 * k] = nothingDue ? QStringLiteral("-") : dueText;
            row[5 + 2 * k] = !nothingDue && gotText == dueText ? QStringLiteral("√") : nothingDue ? QStringLiteral("-") : gotText;
        }
        const Decimal due = d.exactValue(q.value(5 + 2 * n));
        const Decimal got = d.exactValue(q.value(6 + 2 * n));
        row[2 * n + 4] = due.toString(2);
        row[2 * n + 5] = got.toString(2);
        // The outstanding amount is subtracted exactly and formatted afterwards, not taken from
        // the two rounded texts.
        row[2 * n + 6] = (due - got).toString(2);
        sumsOfColumns[2 * n + 4] += due;
        sumsOfColumns[2 * n + 5] += got;
        sumsOfColumns[2 * n + 6] += due - got;
        QVariantList cells;
        cells.reserve(width);
        for (const QString& t : row) cells << t;
        rows << cells;
        if (rows.size() % 500 == 0) run.step(QStringLiteral("正在统计，稍等......已读取%1条记录").arg(rows.size()));
    }
    // Without contracts the result stays empty; no totals or rate row is added.
    if (rows.isEmpty()) return rows;
    QStringList totals(width);
    totals[1] = QStringLiteral("按金额统计：");
    // Starts at the area column; the number, contract and customer columns hold text and have no
    // sum.
    for (int col = 3; col < width; ++col) totals[col] = sumsOfColumns.at(col).toString(2);
    QStringList rates(width);
    rates[1] = QStringLiteral("按金额统计收缴率：");
    // Visits the collected columns, each with its receivable on the left: for three months 5, 7, 9
    // and then 11, the overall pair. 900.00 collected of 1200.00 due is a ratio of 0.75. A zero
    // receivable leaves the cell blank, which also avoids dividing by zero.
    for (int col = 5; col <= 2 * n + 5; col += 2) {
        const Decimal receivable = Decimal::fromText(totals.at(col - 1));
        if (receivable.isZero()) continue;
        rates[col] = report::formatNumber(Decimal::fromText(totals.at(col)) / receivable, QStringLiteral("#0.00%"));
    }
    for (const QStringList* r : {&totals, &rates}) {
        QVariantList cells;
        for (const QString& t : *r) cells << t;
        rows << cells;
    }
    return rows;
}

QString writeOffTag(const QString& year, const QString& periodName)
{
    return QStringLiteral("统计时段：") + year.trimmed() + QStringLiteral("年") + periodName;
}

} // namespace reports
