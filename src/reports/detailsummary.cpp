/*
 * Works out a summary of receivables by office for a report month, lists the receivables behind
 * one of its figures and lays the summary out as a worksheet. The table built by measures() holds
 * the rules of the figure columns. summaryRows applies it in memory to sums that summaryGroups has
 * read, and listWindows turns the same rules into the conditions of detailList's query, so a
 * change in the table reaches both the figures and their lists. Months are compared as texts of
 * four year digits and two month digits throughout.
 */
#include "reports/detailsummary.h"

#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlQuery>

#include "common/dateparse.h"
#include "common/db.h"
#include "common/spreadsheet.h"
#include "receivables/receivablestate.h"
#include "reports/monthlysheet.h"

namespace reports::detailsummary {

namespace {

// The zero padding makes the order of the texts the order of the months: March 2024 gives
// "202403", which sorts before "202410". Without it "20243" would sort after "202410", and the
// window comparisons would go wrong.
QString dsMonthText(int year, int month)
{
    return QStringLiteral("%1%2").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
}

MonthWindow dsUpTo(const QString& to)
{
    // An empty bound leaves that side of the window open, so this reaches from the earliest month
    // up to and including `to`.
    return {QString(), to};
}

DateRule dsWithin(const MonthWindow& w)
{
    return {DateRule::Within, w};
}

DateRule dsNotWithin(const MonthWindow& w)
{
    return {DateRule::NotWithin, w};
}

// The settlement test of a line.
bool dsSettlementHolds(Settlement s, const Line& l, const QString& reportMonth)
{
    switch (s) {
    case Settlement::Any: return true;
    case Settlement::NeitherDate: return l.settled.isEmpty() && l.adjusted.isEmpty();
    // A line with neither date passes, and one with just one of the two dates fails. With both, it
    // passes if it was adjusted after the report month or charged before the month it was settled.
    // For report month 202405, a line settled in 202403 and adjusted in 202404 passes when charged
    // in 202402 and fails when charged in 202406; adjusted in 202406 it passes either way.
    case Settlement::NotVoided:
        if (l.settled.isEmpty() && l.adjusted.isEmpty()) return true;
        if (l.settled.isEmpty() || l.adjusted.isEmpty()) return false;
        if (l.adjusted > reportMonth) return true;
        return l.charge < l.settled;
    }
    return false;
}

QString dsFigure(const Decimal& v)
{
    return report::formatNumber(v, QStringLiteral("#0.00"));
}

// SQL of a month window on a month expression; binds appended.
QString dsWindowSql(const QString& monthExpr, const MonthWindow& w, QVariantList& binds)
{
    // The bounds are bound in the order of their marks, so the caller has to place the text in its
    // statement in the same order. A window from 202401 to 202405 gives "x >= ? AND x <= ?" with
    // those two binds; a window open on both sides gives an empty text and adds no bind.
    QStringList parts;
    if (!w.from.isEmpty()) {
        parts << monthExpr + (w.afterFrom ? QStringLiteral(" > ?") : QStringLiteral(" >= ?"));
        binds << w.from;
    }
    if (!w.to.isEmpty()) {
        parts << monthExpr + (w.beforeTo ? QStringLiteral(" < ?") : QStringLiteral(" <= ?"));
        binds << w.to;
    }
    return parts.isEmpty() ? QString() : parts.join(QStringLiteral(" AND "));
}

// SQL of a date rule on a dated mark of the receivable at `alias` (`column` its date
// column, whose month the window compares).
QString dsRuleSql(const Dialect& d, receivables::Mark mark, const QString& alias, const QString& column, const DateRule& rule,
                  QVariantList& binds)
{
    // No condition at all and nothing bound, so the caller must leave an empty text out of its
    // WHERE clause.
    if (rule.test == DateRule::Any) return QString();
    const QString inside = dsWindowSql(d.monthKey(column), rule.window, binds);
    const QString set = receivables::has(mark, alias), unset = receivables::lacks(mark, alias);
    // With an open window the rule asks just that the date is set, which is what DateRule::holds
    // gives for the same case.
    if (rule.test == DateRule::Within) return inside.isEmpty() ? set : QStringLiteral("(%1 AND %2)").arg(set, inside);
    // A date that is not set counts as outside the window, as it does in DateRule::holds. It needs
    // its own test because comparing NULL gives NULL in SQL, and NOT of that is still not true, so
    // the row would be dropped.
    return inside.isEmpty() ? unset : QStringLiteral("(%1 OR NOT (%2))").arg(unset, inside);
}

// The contract's first unit: the smallest unit id over all of its links.
const char* const kDsFirstUnit = "(SELECT 合同ID, MIN(单元ID) AS 单元ID FROM 合同单元信息 GROUP BY 合同ID)";

} // namespace

// The day of the month plays no part. For 15 March 2024 the texts are m 202403, y01 202401, y12
// 202412, prev12 202312, next01 202501 and next12 202512.
ReportMonths reportMonths(const QDate& anyDay)
{
    ReportMonths r;
    r.year = anyDay.year();
    r.month = anyDay.month();
    r.m = dsMonthText(r.year, r.month);
    r.y01 = dsMonthText(r.year, 1);
    r.y12 = dsMonthText(r.year, 12);
    r.prev12 = dsMonthText(r.year - 1, 12);
    r.next01 = dsMonthText(r.year + 1, 1);
    r.next12 = dsMonthText(r.year + 1, 12);
    return r;
}

// An empty month lies in no window, not even an open one. That is why "within an open window" can
// mean "has a date". The bounds are included unless afterFrom or beforeTo is set: from 202403 with
// afterFrom, 202403 is out and 202404 is in.
bool MonthWindow::holds(const QString& month) const
{
    if (month.isEmpty()) return false;
    if (!from.isEmpty() && (month < from || (afterFrom && month == from))) return false;
    if (!to.isEmpty() && (month > to || (beforeTo && month == to))) return false;
    return true;
}

bool DateRule::holds(const QString& month) const
{
    switch (test) {
    case Any: return true;
    case Within: return window.holds(month);
    // True for an empty month as well, so a receivable that was never collected counts as not
    // collected within the window.
    case NotWithin: return !window.holds(month);
    }
    return false;
}

// Each entry gives a column, a sign and the tests a line must pass: its charge window, its
// collection and refund rules and its settlement test. One line may count in several columns, and
// entries with the same column number are added up, which is how a column is reduced by refunds.
// The column numbers must stay within 2 and lastFigureColumn().
QList<Measure> measures(Kind kind, const QDate& month)
{
    const ReportMonths r = reportMonths(month);
    // Open on both sides. As a charge window it takes any line, even one without a charge month;
    // inside dsWithin it asks that the date be set.
    const MonthWindow open;
    const MonthWindow byM = dsUpTo(r.m);
    const MonthWindow year{r.y01, r.y12};
    const MonthWindow nextYear{r.next01, r.next12};
    QList<Measure> t;
    if (kind == Kind::Detail) {
        const MonthWindow earlier = dsUpTo(r.prev12);
        const MonthWindow toM{r.y01, r.m};
        // Charge windows by comparison with January, the report month and next December,
        // so that a month text 00 or 13 falls where its text falls.
        const MonthWindow beforeYear{QString(), r.y01, false, true};
        const MonthWindow afterMToDecember{r.m, r.y12, true, false};
        const MonthWindow afterNextYear{r.next12, QString(), true, false};
        // An empty rule {} asks nothing of that date. Take report month 202405 and an unrefunded
        // line of 100 charged in 202402 and collected in 202403: it adds 100 to column 6
        // (collected this year), 8 (due so far), 9 (due so far and collected) and 13 (due in the
        // whole year), and to no other. If it is refunded in 202404, the entry with sign -1 brings
        // column 6 back to 0 and column 10 shows the 100.
        t << Measure{QStringLiteral("截止上年度应收"), 2, 1, earlier, {}, {}, Settlement::Any}
          << Measure{QStringLiteral("截止上年度实收"), 3, 1, earlier, dsWithin(byM), {}, Settlement::Any}
          << Measure{QStringLiteral("截止上年度欠收"), 4, 1, earlier, dsNotWithin(byM), {}, Settlement::Any}
          << Measure{QStringLiteral("以前年度预收下年度"), 5, 1, year, dsWithin(earlier), dsNotWithin(earlier), Settlement::Any}
          << Measure{QStringLiteral("累计实收数"), 6, 1, open, dsWithin(toM), {}, Settlement::Any}
          << Measure{QStringLiteral("累计退款数"), 6, -1, open, {}, dsWithin(toM), Settlement::Any}
          << Measure{QStringLiteral("截止日收以前年度"), 7, 1, beforeYear, dsWithin(toM), dsNotWithin(byM), Settlement::Any}
          << Measure{QStringLiteral("截止日合同应收"), 8, 1, toM, {}, {}, Settlement::Any}
          << Measure{QStringLiteral("截止日实收"), 9, 1, toM, dsWithin(byM), {}, Settlement::Any}
          << Measure{QStringLiteral("截止日退款"), 10, 1, open, dsWithin(open), dsWithin(toM), Settlement::Any}
          << Measure{QStringLiteral("截止日欠收"), 11, 1, toM, dsNotWithin(byM), {}, Settlement::Any}
          << Measure{QStringLiteral("截止日后预收"), 12, 1, afterMToDecember, dsWithin(byM), dsNotWithin(byM), Settlement::Any}
          << Measure{QStringLiteral("当年合同可收"), 13, 1, year, {}, {}, Settlement::Any}
          << Measure{QStringLiteral("当年尚可收"), 14, 1, year, dsNotWithin(byM), {}, Settlement::NeitherDate}
          << Measure{QStringLiteral("下年度预收"), 15, 1, nextYear, dsWithin(byM), dsNotWithin(byM), Settlement::Any}
          << Measure{QStringLiteral("以后年度预收"), 16, 1, afterNextYear, dsWithin(byM), dsNotWithin(byM), Settlement::Any}
          << Measure{QStringLiteral("下年度预计可收"), 17, 1, nextYear, {}, {}, Settlement::Any};
        return t;
    }
    const MonthWindow earlier = dsUpTo(r.prev12);
    const DateRule collected = dsWithin(byM);
    const DateRule kept = dsNotWithin(byM); // not refunded by the report month
    // Charge windows by comparison with the report month and the year's ends: after the
    // report month, before January, after December.
    const MonthWindow afterM{r.m, QString(), true, false};
    const MonthWindow beforeYear{QString(), r.y01, false, true};
    const MonthWindow restOfYear{r.m, r.y12, true, false};
    const MonthWindow afterYear{r.y12, QString(), true, false};
    // Column 2 has two entries: what was collected by last December, less what was refunded by
    // then. For report month 202405, an unrefunded line charged in 202402 and collected in 202403
    // counts in column 6 (February), 17 (the year so far) and 21 (the total). It stays out of
    // column 22, which asks for a collection in 202405 itself.
    t << Measure{QStringLiteral("截止上年度实收"), 2, 1, earlier, dsWithin(earlier), {}, Settlement::Any}
      << Measure{QStringLiteral("截止上年度实收"), 2, -1, earlier, {}, dsWithin(earlier), Settlement::Any}
      << Measure{QStringLiteral("截止上年度预收余额"), 3, 1, afterM, dsWithin(earlier), {}, Settlement::Any}
      << Measure{QStringLiteral("截止上年度欠收余额"), 4, 1, beforeYear, dsNotWithin(byM), {}, Settlement::Any};
    // January goes to column 5 and December to column 16. The window begins and ends with the same
    // month, so a line falls into the column of its charge month, whenever it was collected up to
    // the report month.
    for (int k = 1; k <= 12; ++k) {
        const QString mk = dsMonthText(r.year, k);
        t << Measure{QStringLiteral("月收入"), 4 + k, 1, {mk, mk}, collected, kept, Settlement::Any};
    }
    t << Measure{QStringLiteral("当年累计数"), 17, 1, {r.y01, r.m}, collected, kept, Settlement::Any}
      << Measure{QStringLiteral("本年度预收余额"), 18, 1, restOfYear, collected, kept, Settlement::NotVoided}
      << Measure{QStringLiteral("下年度及以后预收余额"), 19, 1, afterYear, collected, kept, Settlement::NotVoided}
      << Measure{QStringLiteral("本年度欠收合计"), 20, 1, year, dsNotWithin(byM), {}, Settlement::Any}
      << Measure{QStringLiteral("收入总计"), 21, 1, open, collected, kept, Settlement::Any}
      << Measure{QStringLiteral("本月实收合计"), 22, 1, open, dsWithin({r.m, r.m}), kept, Settlement::Any};
    return t;
}

// Gives the line's share in one measure: its amount, the negated amount for a measure that takes
// off, or zero as soon as one test fails. The caller can therefore add the result without checking
// anything first.
Decimal measureAmount(const Measure& m, const Line& line, const QString& reportMonth)
{
    // A line without a charge month counts only where any month would.
    if (line.charge.isEmpty() ? !m.charge.isOpen() : !(m.charge.isOpen() || m.charge.holds(line.charge))) return Decimal();
    if (!m.collection.holds(line.collected) || !m.refund.holds(line.refunded)) return Decimal();
    if (!dsSettlementHolds(m.settlement, line, reportMonth)) return Decimal();
    return m.sign < 0 ? -line.amount : line.amount;
}

// The row building, the headings and the worksheet all take their size from this number. It must
// equal the highest column in measures(), because summaryRows uses the measure's column directly
// as an index into a list of this length plus one.
int lastFigureColumn(Kind kind)
{
    return kind == Kind::Detail ? 17 : 22;
}

// The column right after the figures carries the office code of each row. summaryColumns gives it
// the width 0, and the total row leaves it empty.
int keyColumn(Kind kind)
{
    return lastFigureColumn(kind) + 1;
}

// Each heading holds its three rows in one text, parted by "|": group, caption and legend.
// textTwips measures a text and may be empty; the columns then get the width -1 instead of a
// measured one. The order of the calls below is the column order and must follow the numbers in
// measures().
QList<ReportColumn> summaryColumns(Kind kind, const QDate& month, const TextTwips& textTwips)
{
    const ReportMonths r = reportMonths(month);
    const QString y = QString::number(r.year);
    const QString y1 = QString::number(r.year + 1);
    const QString blanks(11, QLatin1Char(' '));
    // The number column has no mark of its own: the grid's general alignment.
    QList<ReportColumn> cols{{QStringLiteral("序号|序号|[0]"), -1, Grid::AlignGeneral},
                             {QStringLiteral("管理处（项目）") + blanks + QStringLiteral("|管理处（项目）|[1]"), -1, Grid::AlignLeft}};
    const auto figure = [&cols](const QString& heading, int width) { cols << ReportColumn{heading, width, Grid::AlignRight}; };
    if (kind == Kind::Detail) {
        const QString before = QStringLiteral("以前年度|");
        const QString thisYear = y + QStringLiteral("年|");
        const QString after = QStringLiteral("以后年度|");
        const int w = textTwips ? textTwips(QStringLiteral("当年合同可收租金")) + 120 : -1;
        // Each column at least as wide as its caption and its legend ("[14]=[13]-[9]-[12]",
        // "[6]=…" are wider than a figure); the group heads above span several columns.
        const auto detail = [&](const QString& heading) {
            if (!textTwips || w < 0) return figure(heading, w);
            int width = w;
            // Parts 1 and 2 of the heading are the caption and the legend. For
            // "以前年度|合同欠收|[4]=[2]-[3]" the texts "合同欠收" and "[4]=[2]-[3]" are measured, and the
            // column takes the widest of the two and the common width, margin included.
            for (int part = 1; part <= 2; ++part) width = std::max(width, textTwips(heading.section(QLatin1Char('|'), part, part)) + 120);
            figure(heading, width);
        };
        detail(before + QStringLiteral("合同应收|[2]"));
        detail(before + QStringLiteral("合同实收|[3]"));
        detail(before + QStringLiteral("合同欠收|[4]=[2]-[3]"));
        detail(before + QStringLiteral("预收") + y + QStringLiteral("年度|[5]"));
        detail(QLatin1Char(' ') + thisYear + QStringLiteral("累计实收(现金)|[6]=[7]+[9]+[12]+[15]-[5]-[10]"));
        detail(thisYear + QStringLiteral("截止日收以前年度|[7]"));
        detail(thisYear + QStringLiteral("截止日合同应收|[8]"));
        detail(thisYear + QStringLiteral("截止日实收|[9]"));
        detail(thisYear + QStringLiteral("截止日退款|[10]"));
        detail(thisYear + QStringLiteral("截止日欠收|[11]=[8]-[9]"));
        detail(thisYear + QStringLiteral("截止日后预收|[12]"));
        detail(thisYear + QStringLiteral("当年合同可收|[13]"));
        detail(thisYear + QStringLiteral("当年尚可收|[14]=[13]-[9]-[12]"));
        detail(after + QStringLiteral("预收") + y1 + QStringLiteral("年度|[15]"));
        detail(after + QStringLiteral("以后年度预收|[16]"));
        detail(after + y1 + QStringLiteral("合同预计可收|[17]"));
    } else {
        const QString prev = QString::number(r.year - 1) + QStringLiteral("年|");
        const int w = textTwips ? textTwips(QStringLiteral("累计回收率率")) + 90 : -1;
        figure(prev + QStringLiteral("实收|[2]"), w);
        figure(prev + QStringLiteral("预收|[3]"), w);
        figure(prev + QStringLiteral("欠收|[4]"), w);
        for (int k = 1; k <= 12; ++k)
            figure((k == 1 ? QStringLiteral(" ") : QString()) + y + QStringLiteral("年月收入|%1月|[%2]").arg(k).arg(k + 4), w);
        // Repeats the text in the first two heading rows, so that equal neighbours can join into
        // one tall cell: the text X for column 17 becomes "X|X|[17]". summaryMergedColumns names
        // these columns for that purpose.
        const auto both = [](const QString& text, int col) { return text + QLatin1Char('|') + text + QStringLiteral("|[%1]").arg(col); };
        // The totals' headings stand alone over two rows: each of these columns is at
        // least as wide as its heading, so that the heading is read whole.
        const auto readable = [&](const QString& heading) { return textTwips && w >= 0 ? std::max(w, textTwips(heading) + 90) : w; };
        const QString h17 = y + QStringLiteral("年1-%1月实收合计").arg(r.month);
        // In March this reads "4-12月"; in December no month is left, and the range would start at
        // 13, so the heading names the year alone.
        const QString h18 = r.month < 12 ? y + QStringLiteral("年%1-12月实收合计").arg(r.month + 1) : y + QStringLiteral("年实收合计");
        const QString h19 = y1 + QStringLiteral("年及以后年度已预收合计");
        const QString h20 = y + QStringLiteral("年欠收合计");
        const QString h21 = QStringLiteral("至") + y + QStringLiteral("年收入总计");
        figure(both(h17, 17), readable(h17));
        figure(both(h18, 18), readable(h18));
        figure(both(h19, 19), readable(h19));
        figure(both(h20, 20), readable(h20));
        figure(both(h21, 21), readable(h21));
        const QString monthText = month.toString(QStringLiteral("yyyy年MM月")) + QStringLiteral("实收");
        figure(QLatin1Char(' ') + monthText + QLatin1Char('|') + monthText + QStringLiteral("|[22]"),
               readable(QLatin1Char(' ') + monthText));
    }
    // The key column: its heading is empty in all three rows and its width is 0, so the office
    // code is in the grid without being seen. It must come last to match keyColumn().
    cols << ReportColumn{QStringLiteral("||"), 0, Grid::AlignLeft};
    return cols;
}

// The loop stops before the last row, which is the total and has figures even when no office had a
// receivable. An empty column 2 marks an office without data, as summaryRows writes it, so the
// text with the exclamation mark appears only if at least one office has figures.
QString completionText(const report::Rows& rows)
{
    // Every receivable read writes each figure of its office's row.
    for (int r = 0; r + 1 < rows.size(); ++r)
        if (rows.at(r).size() > 2 && !rows.at(r).at(2).toString().isEmpty()) return QStringLiteral("统计完成！");
    return QStringLiteral("统计完成");
}

QList<int> summaryMergedColumns(Kind kind)
{
    // The numbers of column 0 differ row by row, so under restricted merging the body
    // never merges; column 1's two heading texts differ and need no flag.
    if (kind == Kind::Detail) return {0};
    return {0, 17, 18, 19, 20, 21, 22};
}

// Works on values already read and does not touch the database. The groups are first added up per
// office and column, then written out in the order of `offices`, so a group whose office is not in
// that list is not shown. Each row is a number, the label, the figures and the office code; the
// total row closes the result.
report::Rows summaryRows(Kind kind, const QDate& month, const QList<Office>& offices, const QList<Group>& groups)
{
    const QList<Measure> table = measures(kind, month);
    const QString reportMonth = reportMonths(month).m;
    const int last = lastFigureColumn(kind);
    QHash<QString, QList<Decimal>> figures; // office -> columns 0..last
    for (const Group& g : groups) {
        auto it = figures.find(g.office);
        if (it == figures.end()) it = figures.insert(g.office, QList<Decimal>(last + 1));
        // Every measure is tried on every group, and one that does not apply adds zero. Entries 0
        // and 1 of the list stay unused, so that a column number can serve as the index.
        for (const Measure& m : table) (*it)[m.column] += measureAmount(m, g.line, reportMonth);
    }
    report::Rows rows;
    QList<Decimal> totals(last + 1);
    for (int i = 0; i < offices.size(); ++i) {
        const Office& o = offices.at(i);
        QVariantList row{QString::number(i + 1), o.label + QLatin1Char(' ')};
        const auto it = figures.constFind(o.code);
        for (int c = 2; c <= last; ++c) {
            // An office without any group gets empty cells and not 0.00. completionText relies on
            // this difference to tell whether something was read.
            if (it == figures.constEnd()) {
                row << QString();
                continue;
            }
            const QString shown = dsFigure(it->at(c));
            // The total adds the figure as it is shown, read back from its text, so the total row
            // agrees with the sum of the figures printed above it.
            totals[c] += report::shownNumber(shown);
            row << shown;
        }
        row << o.code;
        rows << row;
    }
    QVariantList total{QString::number(offices.size() + 1), QStringLiteral("合计")};
    // Without offices the total row remains, numbered 1 and with empty figures. With three offices
    // it is numbered 4.
    for (int c = 2; c <= last; ++c) total << (offices.isEmpty() ? QString() : report::formatNumber(totals.at(c), QStringLiteral("0.00")));
    total << QString();
    rows << total;
    return rows;
}

// An empty text in the answer means that the run may go ahead. The offices are tested before the
// fee items, so with both missing the user is told about the offices first. summaryGroups asks the
// same question before it builds its statement.
MessageRequest refusal(const Conditions& c)
{
    if (c.offices.isEmpty()) return {QStringLiteral("请确定小区（项目）"), Messages::appTitle(), MsgIcon::Information};
    if (c.itemCodes.isEmpty()) return {QStringLiteral("请选择收费项目!"), QStringLiteral("提示"), MsgIcon::Information};
    return {};
}

// The result is ordered by office code, not in the order the codes were given, and a code that is
// not in the table is left out. Code 01 with the name 东区 gets the label "[01] 东区".
QList<Office> chosenOffices(Db& db, const QStringList& codes)
{
    QList<Office> out;
    // Stops here because a list of no marks would give "IN ()", which is not valid SQL on the
    // common databases.
    if (codes.isEmpty()) return out;
    QVariantList binds;
    for (const QString& c : codes) binds << c;
    QSqlQuery q = db.exec(QStringLiteral("SELECT GYD_DH, GYD_Name FROM 设置管理处 WHERE GYD_DH IN (%1) ORDER BY GYD_DH").arg(bindMarks(codes.size())),
                          binds);
    QStringList seen;
    while (q.next()) {
        const QString code = q.value(0).toString();
        if (seen.contains(code)) continue; // an office code stands once
        seen << code;
        out << Office{code, QStringLiteral("[") + code + QStringLiteral("] ") + nullableText(q.value(1))};
    }
    return out;
}

// Gives one sum for each combination of office, charge month and the months of collection, refund,
// settlement and adjustment. The measures look at nothing finer than these months, so applying
// them to the sums gives the same figures as applying them to the single receivables, with fewer
// rows to carry over.
QList<Group> summaryGroups(Db& db, const Conditions& c, report::RunControl& run)
{
    QList<Group> out;
    if (!refusal(c).text.isEmpty()) return out;
    const Dialect& d = db.dialect();
    // A contract with several units is joined through its first unit only; joining all of them
    // would count its receivables once per unit. The joins are inner ones, so a contract without a
    // unit takes no part. %1 to %4 stand both in the selection and in the grouping and must stay
    // the same in both.
    const QString sql =
        QStringLiteral("SELECT b.管理处, z.ZJ_CNY, %1, %2, %3, %4, %5 FROM WYZJ z "
                       "JOIN 合同信息 h ON h.合同编号 = z.合同编号 JOIN %6 u ON u.合同ID = h.ID "
                       "JOIN 室表 s ON s.S_ID = u.单元ID JOIN 楼表 b ON b.L_ID = s.L_ID "
                       "WHERE b.管理处 IN (%7) AND z.ZJ_LX IN (%8) "
                       "GROUP BY b.管理处, z.ZJ_CNY, %1, %2, %3, %4")
            .arg(d.monthKey(QStringLiteral("z.ZJ_SKRQ")), d.monthKey(QStringLiteral("z.ZJ_TKRQ")), d.monthKey(QStringLiteral("z.ZJ_Jzrq")),
                 d.monthKey(QStringLiteral("z.ZJ_TZRQ")), report::exactSum(d, QStringLiteral("z.ZJ_JE"), 2), QString::fromUtf8(kDsFirstUnit),
                 bindMarks(c.offices.size()), bindMarks(c.itemCodes.size()));
    // Offices first, then fee items: the binds follow the order of the two IN lists in the
    // statement.
    QVariantList binds;
    for (const QString& o : c.offices) binds << o;
    for (const QString& i : c.itemCodes) binds << i;
    run.step(QStringLiteral("正在从数据库获得数据,稍等..."));
    // The months are worked out of each row's dates: PostgreSQL guesses their groups as a
    // share of the rows and would sort every row on disk on a larger mall.
    db.runKeptWithRoom(sql, binds, [&](QSqlQuery& q) {
        run.step(QStringLiteral("正在统计,稍等..."));
        while (q.next()) {
            Group g;
            g.office = q.value(0).toString();
            // The charge month is a stored text and not worked out of a date, so blanks around it
            // are cut off. "202403 " with a trailing blank would otherwise compare as later than
            // "202403" and miss the window of its own month.
            g.line.charge = nullableText(q.value(1)).trimmed();
            g.line.collected = nullableText(q.value(2));
            g.line.refunded = nullableText(q.value(3));
            g.line.settled = nullableText(q.value(4));
            g.line.adjusted = nullableText(q.value(5));
            g.line.amount = Decimal::fromVariant(q.value(6));
            out << g;
        }
    });
    return out;
}

report::Rows summaryReport(Db& db, Kind kind, const Conditions& c, report::RunControl& run)
{
    run.step(QStringLiteral("正在从数据库获得数据,稍等..."));
    const QList<Office> offices = chosenOffices(db, c.offices);
    // If none of the codes is found in the office table, the large query is skipped and
    // summaryRows returns just the total row.
    const QList<Group> groups = offices.isEmpty() ? QList<Group>() : summaryGroups(db, c, run);
    return summaryRows(kind, c.month, offices, groups);
}

// ----- drill-down

QList<ListWindow> listWindows(Kind kind, const QDate& month, int column)
{
    // Collects the entries of measures() that belong to the column. Most columns give one window,
    // column 6 of 明细汇总表 gives two (collections and refunds), and a column without a figure, such
    // as the label in column 1, gives none; detailList handles the empty case.
    QList<ListWindow> out;
    for (const Measure& m : measures(kind, month)) {
        if (m.column != column) continue;
        // 综合月明细汇总表 lists what its figures add; 明细汇总表 also what they take off.
        if (m.sign < 0 && kind == Kind::Monthly) continue;
        ListWindow w;
        w.charge = m.charge;
        // 综合月明细汇总表 lists [19] from the next January on.
        if (kind == Kind::Monthly && column == 19) w.charge = MonthWindow{reportMonths(month).next01, QString()};
        // The lists show refunds, settlements and adjustments in their dated columns
        // instead of leaving the rows out; a list of refunds takes any collection.
        const bool byRefund = m.refund.test == DateRule::Within;
        w.refund = byRefund ? m.refund : DateRule{};
        w.collection = byRefund ? DateRule{} : m.collection;
        out << w;
    }
    if (kind == Kind::Detail && column == 6 && out.size() == 2) {
        // The first list leaves the refund date blank and the second the collection date, so that
        // detailList counts each refund just once. With 100 and 50 collected and the 50 refunded,
        // the first list totals 150 with no refund, the second shows a refund of 50, and the
        // balance is 150 - 50 = 100, the same as the figure in column 6.
        out[0].blankColumn = 10;
        out[1].blankColumn = 6;
    }
    return out;
}

QStringList detailHeadings()
{
    // The eleven headings match the cells that detailList writes: six describing the receivable
    // and five dates. The blanks behind the texts make the headings longer, and with them the
    // columns that are sized by heading.
    return {QStringLiteral("序 "),         QStringLiteral("地址/车位               "), QStringLiteral("建筑面积"),
            QStringLiteral("年月   "),     QStringLiteral("项目              "),       QStringLiteral("金额     "),
            QStringLiteral("收款日期    "), QStringLiteral("结账日期    "),             QStringLiteral("调整日期    "),
            QStringLiteral("补打日期    "), QStringLiteral("退款日期    ")};
}

DetailList detailList(Db& db, Kind kind, const Conditions& run, const QString& office, int column, ListOrder order)
{
    DetailList out;
    const QList<ListWindow> windows = listWindows(kind, run.month, column);
    const Dialect& d = db.dialect();
    Decimal listTotal, refundTotal;
    int number = 0;
    QList<QList<ListWindow>> passes;
    // Even a column without a window gets one pass, so the list still ends in a total line of 0.00
    // and the panel has something to show.
    if (windows.isEmpty()) passes << QList<ListWindow>{ListWindow{}}; // no window: a list of nothing
    for (const ListWindow& w : windows) passes << QList<ListWindow>{w};
    for (int p = 0; p < passes.size(); ++p) {
        const ListWindow& w = passes.at(p).first();
        Decimal sums[6];
        // The query needs at least one fee item and an office; if something is missing, the pass
        // goes straight to its total line. The test also keeps an empty IN list out of the
        // statement.
        if (!windows.isEmpty() && !office.isEmpty() && !run.itemCodes.isEmpty()) {
            // Binds and conditions grow side by side: fee items, office, charge window, collection
            // rule, refund rule. A condition added in another place must have its bind moved
            // along, or the values land on the wrong marks.
            QVariantList binds;
            for (const QString& i : run.itemCodes) binds << i;
            binds << office;
            QStringList where{QStringLiteral("z.ZJ_LX IN (%1)").arg(bindMarks(run.itemCodes.size())), QStringLiteral("b.管理处 = ?")};
            if (const QString s = dsWindowSql(QStringLiteral("z.ZJ_CNY"), w.charge, binds); !s.isEmpty()) where << s;
            if (const QString s =
                    dsRuleSql(d, receivables::Mark::Collected, QStringLiteral("z"), QStringLiteral("z.ZJ_SKRQ"), w.collection, binds);
                !s.isEmpty())
                where << s;
            if (const QString s =
                    dsRuleSql(d, receivables::Mark::Refunded, QStringLiteral("z"), QStringLiteral("z.ZJ_TKRQ"), w.refund, binds);
                !s.isEmpty())
                where << s;
            const QString tail = order == ListOrder::ByMonth ? QStringLiteral("z.ZJ_CNY, z.ZJ_LX") : QStringLiteral("z.ZJ_LX, z.ZJ_CNY");
            // The area is summed over all units of the contract, while the office and the address
            // order come from its first unit. Sorting by length before text puts house number 9
            // ahead of 10, which a plain text order would not. The receivable's own id comes last,
            // so that rows alike in everything else keep a fixed order.
            const QString sql =
                QStringLiteral("SELECT h.座落, h.对方单位, a.面积, z.ZJ_CNY, f.XM, z.ZJ_JE, z.ZJ_SKRQ, z.ZJ_Jzrq, z.ZJ_TZRQ, z.ZJ_Bdrq, z.ZJ_TKRQ "
                               "FROM WYZJ z JOIN 合同信息 h ON h.合同编号 = z.合同编号 "
                               "JOIN (SELECT l.合同ID, SUM(s0.建筑面积) AS 面积 FROM 合同单元信息 l JOIN 室表 s0 ON s0.S_ID = l.单元ID "
                               "GROUP BY l.合同ID) a ON a.合同ID = h.ID "
                               "JOIN %1 u ON u.合同ID = h.ID JOIN 室表 s ON s.S_ID = u.单元ID JOIN 楼表 b ON b.L_ID = s.L_ID "
                               "JOIN SetupSFXM f ON f.DH = z.ZJ_LX WHERE %2 "
                               "ORDER BY b.管理处, COALESCE(b.路, ''), length(COALESCE(b.弄, '')), COALESCE(b.弄, ''), "
                               "length(COALESCE(b.支弄, '')), COALESCE(b.支弄, ''), length(COALESCE(b.号, '')), COALESCE(b.号, ''), "
                               "length(COALESCE(s.室, '')), COALESCE(s.室, ''), s.S_ID, %3, z.ZJ_ID")
                    .arg(QString::fromUtf8(kDsFirstUnit), where.join(QStringLiteral(" AND ")), tail);
            QSqlQuery q = db.exec(sql, binds);
            while (q.next()) {
                const Decimal amount = Decimal::fromVariant(q.value(5));
                // The number runs on through both lists and the summary lines, so it does not
                // start again in a second pass.
                QVariantList row{QString::number(++number),
                                 nullableText(q.value(0)) + QLatin1Char(' ') + nullableText(q.value(1)),
                                 q.value(2).isNull() ? QString() : report::formatNumber(Decimal::fromVariant(q.value(2)), QStringLiteral("#0.00")),
                                 nullableText(q.value(3)),
                                 nullableText(q.value(4)),
                                 report::formatNumber(amount, QStringLiteral("0.00"))};
                sums[0] += amount;
                // Fields 6 to 10 of the query are also grid columns 6 to 10. An amount is added
                // under each date that is shown: 80.00 with a collection and a settlement date
                // adds 80 to sums[0], sums[1] and sums[2]. A blanked column shows nothing and
                // therefore adds nothing.
                for (int k = 0; k < 5; ++k) {
                    const int col = 6 + k;
                    const QVariant v = q.value(6 + k);
                    const QString text = (v.isNull() || col == w.blankColumn) ? QString() : userDateText(toDate(v));
                    if (!text.isEmpty()) sums[1 + k] += amount;
                    row << text;
                }
                out.rows << row;
            }
        }
        QVariantList total{QString::number(++number)};
        // The label is written into columns 1 to 4, so that the panel can draw it as one cell once
        // the row is marked as a summary line.
        for (int k = 0; k < 4; ++k) total << QStringLiteral("合计");
        for (const Decimal& s : sums) total << report::formatNumber(s, QStringLiteral("0.00"));
        // Taken before the row is appended, so it is the index this row is about to get. It counts
        // list rows from 0, without the grid's heading.
        out.summaryLines << int(out.rows.size());
        out.rows << total;
        // The balance starts from the first list alone, because the second one, where there is
        // one, holds the refunds to be taken off. refundTotal gathers the refund column of all
        // passes.
        if (p == 0) listTotal = sums[0];
        refundTotal += sums[5];
    }
    // The balance line appears only in 明细汇总表 and only when a refund was shown. A list of 300.00
    // with refunds of 120.00 ends in a balance of 180.00, written under both the amount and the
    // collection date.
    if (kind == Kind::Detail && !refundTotal.isZero()) {
        const QString balance = report::formatNumber(listTotal - refundTotal, QStringLiteral("0.00"));
        QVariantList row{QString::number(++number)};
        for (int k = 0; k < 4; ++k) row << QStringLiteral("余额");
        row << balance << balance << QString() << QString() << QString() << QString();
        out.summaryLines << int(out.rows.size());
        out.rows << row;
    }
    return out;
}

// ----- workbook

QString sheetName(Kind kind, const QDate& month)
{
    // March 2024 gives "2024年03月明细汇总表" for one kind and "2024年03月汇总表" for the other.
    return month.toString(QStringLiteral("yyyy年MM月")) + (kind == Kind::Detail ? QStringLiteral("明细汇总表") : QStringLiteral("汇总表"));
}

// Rows 0 to 4 take the title lines, rows 5 to 7 the headings, and the body starts at row 8,
// followed by a line for remarks and one for signatures. `body` holds the grid's rows without
// their headings. Cells beyond the last figure column are not written, which keeps the office code
// out of the sheet.
Worksheet summaryWorksheet(Kind kind, const QDate& month, const QString& itemNames, const QList<QStringList>& body)
{
    const ReportMonths r = reportMonths(month);
    const QString y = QString::number(r.year);
    const QString y1 = QString::number(r.year + 1);
    const QString p = month.toString(QStringLiteral("yyyy年MM月"));
    const int lastCol = lastFigureColumn(kind); // sheet columns A.. carry grid columns 0..last
    Worksheet ws;
    ws.name = sheetName(kind, month);
    ws.makeVisible = true;
    // Rows and columns from 0 here: sheet row 1 is row 0.
    ws.merge(0, 0, 0, lastCol);
    ws.setText(1, 0, QStringLiteral("明细汇总表"));
    ws.merge(1, 0, 1, lastCol);
    ws.setText(2, 0, QStringLiteral("(收费类别：") + itemNames + QStringLiteral(")"));
    ws.merge(2, 0, 2, lastCol);
    ws.setText(3, 0, p);
    ws.merge(3, 0, 3, lastCol);
    ws.setText(4, 0, QStringLiteral("编制单位（盖章）："));
    ws.merge(4, 0, 4, 1);
    // 明细汇总表 puts the currency note into the last column alone. The monthly sheet, whose columns
    // are narrower, starts it two columns earlier and merges the three cells.
    ws.setText(4, kind == Kind::Detail ? lastCol : lastCol - 2, QStringLiteral("单位金额: 元"));
    if (kind == Kind::Monthly) ws.merge(4, lastCol - 2, 4, lastCol);

    ws.setText(5, 0, QStringLiteral("序号"));
    ws.merge(5, 0, 6, 0);
    ws.setText(5, 1, QStringLiteral("管理处（项目）"));
    ws.merge(5, 1, 6, 1);
    ws.setText(7, 1, QStringLiteral("[1]"));
    QStringList captions;
    if (kind == Kind::Detail) {
        ws.setText(5, 2, QStringLiteral("以前年度"));
        ws.merge(5, 2, 5, 5);
        ws.setText(5, 6, y + QStringLiteral("年"));
        ws.merge(5, 6, 5, 14);
        ws.setText(5, 15, QStringLiteral("以后年度"));
        ws.merge(5, 15, 5, 17);
        // Sixteen captions for columns 2 to 17, in the order of the grid. The loop below reads the
        // legends with the same index, so both lists must keep the same length.
        captions = {QStringLiteral("合同应收"),       QStringLiteral("合同实收"),       QStringLiteral("合同欠收"),
                    QStringLiteral("预收") + y + QStringLiteral("年"),
                    QStringLiteral("累计实收(现金)"), QStringLiteral("截止日收以前年度"), QStringLiteral("截止日合同应收"),
                    QStringLiteral("截止日实收"),     QStringLiteral("截止日退款"),     QStringLiteral("截止日欠收"),
                    QStringLiteral("截止日后预收"),   QStringLiteral("当年合同可收"),   QStringLiteral("当年尚可收"),
                    QStringLiteral("预收") + y1 + QStringLiteral("年度"),
                    QStringLiteral("以后年度预收"),   y1 + QStringLiteral("合同预计可收")};
        const QStringList legends{QStringLiteral("[2]"),  QStringLiteral("[3]"),  QStringLiteral("[4]=[2]-[3]"),
                                  QStringLiteral("[5]"),  QStringLiteral("[6]=[7]+[9]+[12]+[15]-[5]-[10]"),
                                  QStringLiteral("[7]"),  QStringLiteral("[8]"),  QStringLiteral("[9]"),
                                  QStringLiteral("[10]"), QStringLiteral("[11]=[8]-[9]"),
                                  QStringLiteral("[12]"), QStringLiteral("[13]"), QStringLiteral("[14]=[13]-[9]-[12]"),
                                  QStringLiteral("[15]"), QStringLiteral("[16]"), QStringLiteral("[17]")};
        for (int i = 0; i < captions.size(); ++i) {
            ws.setText(6, 2 + i, captions.at(i));
            ws.setText(7, 2 + i, legends.at(i));
        }
    } else {
        ws.setText(5, 2, QString::number(r.year - 1) + QStringLiteral("年"));
        ws.merge(5, 2, 5, 4);
        ws.setText(6, 2, QStringLiteral("实收"));
        ws.setText(6, 3, QStringLiteral("预收"));
        ws.setText(6, 4, QStringLiteral("欠收"));
        ws.setText(5, 5, y + QStringLiteral("年"));
        ws.merge(5, 5, 5, 16);
        for (int k = 1; k <= 12; ++k) ws.setText(6, 4 + k, QStringLiteral("%1月").arg(k));
        // December has no months after it: the grid's own caption stands there.
        const QStringList tall{y + QStringLiteral("年1月-%1月实收合计").arg(r.month),
                               r.month < 12 ? y + QStringLiteral("年%1月-12月已预收合计").arg(r.month + 1) : y + QStringLiteral("年实收合计"),
                               y1 + QStringLiteral("年及以后年度已预收合计"),
                               y + QStringLiteral(" 年欠收合计"),
                               QStringLiteral("至") + y + QStringLiteral("收入总计"),
                               p + QStringLiteral("实收合计")};
        // Six headings for columns 17 to 22, each merged over rows 5 and 6 because these columns
        // belong to no group. Their legends stand in row 7 like the others.
        for (int i = 0; i < tall.size(); ++i) {
            ws.setText(5, 17 + i, tall.at(i));
            ws.merge(5, 17 + i, 6, 17 + i);
        }
        for (int c = 2; c <= lastCol; ++c) ws.setText(7, c, QStringLiteral("[%1]").arg(c));
    }

    // The header's formats.
    ws.format(0, 0, 7, lastCol, [](SheetFormat& f) {
        f.hAlign = SheetFormat::HCenter;
        f.vAlign = SheetFormat::VCenter;
        f.fontSize = 9;
    });
    // The formats go from the whole header to its parts. Each call changes only the properties it
    // sets, so this row and the title row below must come after the general format, or centring
    // and size 9 would overwrite them.
    ws.format(4, 0, 4, lastCol, [](SheetFormat& f) { f.hAlign = SheetFormat::HGeneral; });
    ws.format(5, 0, 7, lastCol, [](SheetFormat& f) { f.border = true; });
    ws.format(1, 0, 1, lastCol, [](SheetFormat& f) { f.fontSize = 18; });
    ws.setColumnWidth(0, 4);
    ws.setColumnWidth(1, 16);
    for (int c = 2; c <= lastCol; ++c) ws.setColumnWidth(c, kind == Kind::Detail ? 13 : (c <= 16 ? 7.5 : 10));

    // The body: every grid row as it shows, numbers as numbers.
    int row = 8;
    for (const QStringList& cells : body) {
        for (int c = 0; c <= lastCol && c < cells.size(); ++c) {
            const QString text = cells.at(c);
            bool isNumber = false;
            const double v = text.toDouble(&isNumber);
            if (!isNumber || text.trimmed().isEmpty()) {
                ws.setText(row, c, text);
                continue;
            }
            ws.setNumber(row, c, v);
            // 明细汇总表 writes every number with two decimals; the monthly sheet as the grid shows it.
            const bool twoPlaces = kind == Kind::Detail || text.contains(QLatin1Char('.'));
            if (twoPlaces) ws.format(row, c, row, c, [](SheetFormat& f) { f.numFmt = 2; });
        }
        ++row;
    }
    // With an empty body, row is still 8 and the range would run from row 8 back to row 7.
    if (row > 8)
        ws.format(8, 0, row - 1, lastCol, [](SheetFormat& f) {
            f.border = true;
            f.fontSize = 9;
        });
    // After the loop, row is the first free row. With three body rows in 8 to 10, the remarks go
    // into row 11 and the signatures into row 12.
    ws.setText(row, 0, QStringLiteral("说明： "));
    ws.merge(row, 0, row, lastCol);
    ws.format(row, 0, row, lastCol, [](SheetFormat& f) {
        f.border = true;
        f.fontSize = 7.5;
    });
    const int signatures = row + 1;
    // The signature columns are set per kind because the two sheets differ in the number and width
    // of their columns.
    if (kind == Kind::Detail) {
        ws.setText(signatures, 2, QStringLiteral("经理："));
        ws.setText(signatures, 7, QStringLiteral("审核："));
        ws.setText(signatures, 13, QStringLiteral("制表："));
    } else {
        ws.setText(signatures, 1, QStringLiteral("经理："));
        ws.setText(signatures, 11, QStringLiteral("审核："));
        ws.setText(signatures, 18, QStringLiteral("制表："));
    }
    ws.format(signatures, 0, signatures, lastCol, [](SheetFormat& f) { f.fontSize = 10.5; });
    return ws;
}

bool writeSummaryWorkbook(const QString& path, const Worksheet& sheet, QString* error)
{
    return monthlyform::writeIntoWorkbook(path, sheet, error);
}

} // namespace reports::detailsummary
