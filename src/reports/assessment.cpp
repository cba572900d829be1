/*
 * Reads one department's collected receivables as grouped sums and places them into the text grids
 * of two tables, collections by period and prepayments by month received. The statements and the
 * placing are kept apart: collectionsOfYear feeds collectionRows and prepaymentsOfYear feeds
 * prepaymentRows, with CollectedSum as the carrier between them. The two pairs must not be
 * crossed, because the first statement leaves the month received empty and the second leaves the
 * item empty. The conditions are used unchecked, so the month has to lie within 1..12, which is
 * what assessmentRefusal tests.
 */
#include "reports/assessment.h"

#include <QDate>
#include <array>
#include <optional>
#include <algorithm>
#include <QHash>
#include <QSqlQuery>

#include "common/db.h"
#include "common/reportframe.h"
#include "common/settings.h"
#include "receivables/receivablestate.h"

namespace reports {

namespace {

const QString kTotal = QStringLiteral("合计");

// Zero-padded to yyyyMM, so that comparing two of these as text compares them in time: 2024 and 3
// give "202403", which sorts before "202412". The period and column tests below rest on this.
QString monthText(int year, int month)
{
    return QStringLiteral("%1%2").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
}

QString pointTwo(const Decimal& d)
{
    return report::formatNumber(d, QStringLiteral("#.00"));
}

// The first day after month M of year Y: the end of the collection window.
QDate windowEnd(const AssessmentConditions& c)
{
    // The bound is the day after the window, so a collection at any hour of the month's last day
    // still counts. For month 12 the step runs into the next year: 2024 and 12 give 2025-01-01.
    return QDate(c.year, c.month, 1).addMonths(1);
}

// The receivables of contracts whose first unit lies in an office of the department,
// of the ticked fee items, collected before the window's end (binds: department, item
// list, end). The caller adds its own conditions and grouping.
QString countedReceivables(const Dialect& d)
{
    // The subquery picks one unit per contract, so several units do not multiply a receivable; a
    // plain join to 合同单元信息 would add its amount once for each unit. A contract without units drops
    // out, since MIN then gives NULL and no S_ID equals it.
    return QStringLiteral("FROM WYZJ z JOIN 合同信息 c ON c.合同编号 = z.合同编号 "
                          "JOIN 室表 s ON s.S_ID = (SELECT MIN(u.单元ID) FROM 合同单元信息 u WHERE u.合同ID = c.ID) "
                          "JOIN 楼表 b ON b.L_ID = s.L_ID JOIN 设置管理处 g ON g.GYD_DH = b.管理处 "
                          "WHERE g.对应部门代号 = ? AND %1 AND %2")
        .arg(d.inTextList(QStringLiteral("z.ZJ_LX")), receivables::hadBefore(receivables::Mark::Collected, QStringLiteral("z")));
}

QStringList itemCodes(const AssessmentConditions& c)
{
    QStringList codes;
    for (const AssessmentItem& i : c.items) codes << i.code;
    return codes;
}

// Relies on the column order that both statements keep: item, month received, charge month, sum.
QList<CollectedSum> readSums(QSqlQuery& q)
{
    QList<CollectedSum> out;
    while (q.next()) {
        if (q.value(2).isNull()) continue; // no charge month: counted in no column
        CollectedSum s;
        s.item = q.value(0).toString();
        s.receivedMonth = q.value(1).toString();
        s.chargeMonth = q.value(2).toString();
        s.amount = Decimal::fromVariant(q.value(3));
        // Keeps a NULL sum apart from a sum of zero.
        s.hasAmount = !q.value(3).isNull();
        out << s;
    }
    return out;
}

} // namespace

QString assessmentRefusal(const QString& departmentCode, const QString& monthText)
{
    if (departmentCode.trimmed().isEmpty()) return QStringLiteral("请选择考核统计部门！");
    // Six characters are not enough: "2024-5" has six and fails on the hyphen, "202413" passes
    // here and fails on its month. Comparing with 0..9 directly also refuses full-width digits.
    bool digits = monthText.size() == 6;
    for (QChar ch : monthText) digits = digits && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    const int month = digits ? monthText.right(2).toInt() : 0;
    if (!digits || month < 1 || month > 12) return QStringLiteral("年月非法");
    return QString();
}

// The order is the cell order of collectionRows: index 1 is the row total, indexes 2 to 5 are the
// four periods. Heads and cells have to change together.
QStringList collectionHeads()
{
    return {QStringLiteral("收费类别"), kTotal, QStringLiteral("以前年度"), QStringLiteral("年初至当前月"), QStringLiteral("当前次月至年末"),
            QStringLiteral("以后年度")};
}

QStringList prepaymentColumnHeads(int year)
{
    QStringList heads;
    for (int m = 1; m <= 12; ++m) heads << monthText(year, m);
    heads << QStringLiteral("以后年度") << kTotal;
    return heads;
}

QStringList prepaymentRowHeads(int year)
{
    QStringList heads{QStringLiteral("以前年度")};
    for (int m = 1; m <= 12; ++m) heads << monthText(year, m);
    heads << kTotal;
    return heads;
}

QList<QStringList> collectionRows(const AssessmentConditions& c, const QList<CollectedSum>& sums)
{
    const QString first = monthText(c.year, 1), current = monthText(c.year, c.month), last = monthText(c.year, 12);
    // Compares text, from the earliest bound on. For 2024 and month 5, "202312" gives 0, "202405"
    // gives 1, "202406" gives 2 and "202501" gives 3. An empty charge month sorts below the first
    // bound and gives 0.
    const auto period = [&](const QString& charge) {
        if (charge < first) return 0;
        if (charge <= current) return 1;
        if (charge <= last) return 2;
        return 3;
    };
    QHash<QString, int> rowOf;
    // The first row with a code takes its sums. A second item of the same code stays blank, which
    // keeps the amounts from entering the totals twice.
    for (qsizetype i = 0; i < c.items.size(); ++i)
        if (!rowOf.contains(c.items.at(i).code)) rowOf.insert(c.items.at(i).code, int(i));
    // Per row and period: whether any collection counted, whether any had an amount, the sum.
    struct Cell {
        bool counted = false;
        bool valued = false;
        Decimal sum;
    };
    QList<std::array<Cell, 4>> cells(c.items.size());
    for (const CollectedSum& s : sums) {
        const auto row = rowOf.constFind(s.item);
        if (row == rowOf.cend()) continue;
        Cell& cell = cells[*row][size_t(period(s.chargeMonth))];
        cell.counted = true;
        if (s.hasAmount) {
            cell.valued = true;
            cell.sum += s.amount;
        }
    }
    QList<QStringList> out;
    std::array<Decimal, 5> totals{};
    for (qsizetype i = 0; i < c.items.size(); ++i) {
        QStringList row{c.items.at(i).name, QString(), QString(), QString(), QString(), QString()};
        Decimal rowSum;
        bool any = false;
        for (int p = 0; p < 4; ++p) {
            const Cell& cell = cells.at(i)[size_t(p)];
            if (!cell.counted) continue;
            any = true;
            // The sum is formatted first and read back by shownNumber, so the totals add the
            // figures as printed and agree with the grid. A cell with collections but no amounts
            // prints 0.00, one without collections stays blank.
            row[p + 2] = cell.valued ? report::formatNumber(cell.sum, QString()) : QStringLiteral("0.00");
            rowSum += report::shownNumber(row[p + 2]);
            // Slot 0 of the totals is the 合计 column, so period p goes to slot p + 1, while in the
            // row it sits at p + 2, behind the name and the total.
            totals[size_t(p + 1)] += report::shownNumber(row[p + 2]);
        }
        if (any) row[1] = pointTwo(rowSum);
        totals[0] += report::shownNumber(row[1]);
        out << row;
    }
    QStringList totalRow{kTotal};
    for (const Decimal& t : totals) totalRow << pointTwo(t);
    out << totalRow;
    return out;
}

QList<QStringList> prepaymentRows(const AssessmentConditions& c, const QList<CollectedSum>& sums)
{
    const QString last = monthText(c.year, 12);
    // Rows: 0 "以前年度", 1..12 the months received, 13 the totals; columns: 0..11 the
    // charge months, 12 "以后年度", 13 the row total.
    QList<QStringList> out(14, QStringList(14));
    // A cell that came back, and whether any of its amounts was not NULL: a sum of
    // nothing but NULLs is written "0.00".
    struct Cell {
        bool valued = false;
        Decimal sum;
    };
    QList<std::array<std::optional<Cell>, 13>> cells(13);
    // For 2024 and month 5, an empty month gives row 0 and "202403" row 3, while "202406" and
    // "202312" give -1 and are skipped.
    const auto rowOfReceived = [&](const QString& received) {
        if (received.isEmpty()) return 0;
        const int m = received.right(2).toInt();
        return received.left(4).toInt() == c.year && m >= 1 && m <= c.month ? m : -1;
    };
    for (const CollectedSum& s : sums) {
        const int row = rowOfReceived(s.receivedMonth);
        if (row < 0) continue;
        // A month received counts only what it paid ahead of itself.
        if (row > 0 && s.chargeMonth <= s.receivedMonth) continue;
        // For 2024, "202406" gives column 5 and "202501" column 12. The year test on the next line
        // is needed because "202306" would also give column 5.
        const int col = s.chargeMonth > last ? 12 : s.chargeMonth.right(2).toInt() - 1;
        if (col < 0 || col > 12 || (col < 12 && s.chargeMonth.left(4).toInt() != c.year)) continue;
        std::optional<Cell>& cell = cells[row][size_t(col)];
        if (!cell) cell = Cell();
        if (s.hasAmount) {
            cell->valued = true;
            cell->sum += s.amount;
        }
    }
    for (int row = 0; row <= 12; ++row) {
        if (row > c.month) continue; // a month received after M is not computed
        // The "以后年度" cell always comes back, "0.00" with nothing in it.
        if (!cells[row][12]) out[row][12] = QStringLiteral("0.00");
        // With month 5, a June amount received before the year shows in its column but is left out
        // of that row's 合计, while an 以后年度 amount is included.
        Decimal total;
        for (int col = 0; col <= 12; ++col) {
            const std::optional<Cell>& cell = cells[row][size_t(col)];
            if (!cell) continue;
            out[row][col] = cell->valued ? pointTwo(cell->sum) : QStringLiteral("0.00");
            // Before the year: a month of the year counts into the total once M has reached it.
            if (row > 0 || col == 12 || c.month >= col + 1) total += report::shownNumber(out[row][col]);
        }
        out[row][13] = pointTwo(total);
    }
    for (int col = 0; col <= 13; ++col) {
        Decimal total;
        // Starts at row 1, so the 以前年度 row stays out of the bottom totals. Rows after the chosen
        // month pass empty text to shownNumber, which has to accept it.
        for (int row = 1; row <= 12; ++row) total += report::shownNumber(out[row][col]);
        out[13][col] = pointTwo(total);
    }
    return out;
}

QList<AssessmentDepartment> assessmentDepartments(Db& db)
{
    const Dialect& d = db.dialect();
    QSqlQuery q = db.exec(QStringLiteral("SELECT p.职能部门编号, p.职能部门名称 FROM 职能部门new p WHERE p.终止日期 IS NULL AND EXISTS "
                                         "(SELECT 1 FROM 设置管理处 g WHERE g.对应部门代号 = p.职能部门编号 AND %1) ORDER BY p.职能部门编号")
                              .arg(d.inTextList(QStringLiteral("g.GYD_DH"))),
                          {d.textListParam(AppSettings::commercialOffices())});
    QList<AssessmentDepartment> out;
    while (q.next()) out << AssessmentDepartment{q.value(0).toString().trimmed(), q.value(1).toString().trimmed()};
    return out;
}

QList<AssessmentItem> assessmentItems(Db& db)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT DH, XM FROM SetupSFXM ORDER BY DH"));
    QList<AssessmentItem> out;
    while (q.next()) out << AssessmentItem{q.value(0).toString().trimmed(), q.value(1).toString().trimmed()};
    // Codes as text: 1, 10, 2, whatever the server's collation.
    std::stable_sort(out.begin(), out.end(), [](const AssessmentItem& a, const AssessmentItem& b) {
        return QString::compare(a.code, b.code, Qt::CaseSensitive) < 0;
    });
    return out;
}

QList<CollectedSum> collectionsOfYear(Db& db, const AssessmentConditions& c)
{
    if (c.items.isEmpty()) return {};
    const Dialect& d = db.dialect();
    // The marks are bound in the order of the text: the three of countedReceivables, then 1
    // January for setSince.
    QSqlQuery q = db.exec(QStringLiteral("SELECT z.ZJ_LX, '', z.ZJ_CNY, %1 %2 AND %3 GROUP BY z.ZJ_LX, z.ZJ_CNY")
                              .arg(report::exactSum(d, QStringLiteral("z.ZJ_JE")), countedReceivables(d),
                                   receivables::setSince(receivables::Mark::Collected, QStringLiteral("z"))),
                          {c.department, d.textListParam(itemCodes(c)), dateParam(windowEnd(c)), dateParam(QDate(c.year, 1, 1))});
    return readSums(q);
}

QList<CollectedSum> prepaymentsOfYear(Db& db, const AssessmentConditions& c)
{
    if (c.items.isEmpty()) return {};
    const Dialect& d = db.dialect();
    const QString received = QStringLiteral("CASE WHEN %1 THEN '' ELSE %2 END")
                                 .arg(receivables::setBefore(receivables::Mark::Collected, QStringLiteral("z")),
                                      d.monthKey(QStringLiteral("z.ZJ_SKRQ")));
    // Bound first, because its mark stands in the select list, ahead of those in
    // countedReceivables. The charge-month bound comes last and keeps months before January of the
    // year from reaching prepaymentRows.
    const QVariant yearStart = dateParam(QDate(c.year, 1, 1));
    // Grouped by position: the month received carries a bound value.
    QSqlQuery q = db.exec(QStringLiteral("SELECT '', %1, z.ZJ_CNY, %2 %3 AND z.ZJ_CNY >= ? GROUP BY 2, 3")
                              .arg(received, report::exactSum(d, QStringLiteral("z.ZJ_JE")), countedReceivables(d)),
                          {yearStart, c.department, d.textListParam(itemCodes(c)), dateParam(windowEnd(c)), monthText(c.year, 1)});
    return readSums(q);
}

} // namespace reports
