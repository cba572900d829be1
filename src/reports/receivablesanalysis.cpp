#include "reports/receivablesanalysis.h"

#include <QHash>
#include <QSqlQuery>

#include "common/dateparse.h"
#include "common/db.h"
#include "common/namedquery.h"
#include "common/decimal.h"
#include "receivables/receivablestate.h"

namespace reports {

namespace {

// M and the months before it the classes are bounded by: [0] M, [k] M-k.
QStringList analysisMonths(const QDate& month)
{
    QStringList out;
    for (int k = 0; k <= 7; ++k) out << monthKeyOf(month.addMonths(-k));
    return out;
}

// The grid row of an overdue class (1..5) and of the class of M (0).
int analysisRowOfClass(int k)
{
    switch (k) {
    case 0: return CurrentSubtotal;
    case 1: return Days1To30;
    case 2: return Days31To60;
    case 3: return Days61To90;
    case 4: return Days90To180;
    default: return Over180;
    }
}

// "empty if zero"
QString analysisText(const Decimal& v, const QString& pattern)
{
    return v.isZero() ? QString() : report::formatNumber(v, pattern);
}

// A condition on a month expression for a figure row: the due month of the row's
// class, or (上月预收) the collection month of the row's prepayment class. The row of
// M itself gives `current` (the month M, or no condition).
QString analysisMonthTest(const QString& expr, int row, const QStringList& months, QVariantList& binds, bool currentIsM)
{
    switch (row) {
    case Over180: binds << months.at(7); return expr + QStringLiteral(" <= ?");
    case Days90To180: binds << months.at(6) << months.at(4); return expr + QStringLiteral(" BETWEEN ? AND ?");
    case Days61To90: binds << months.at(3); return expr + QStringLiteral(" = ?");
    case Days31To60: binds << months.at(2); return expr + QStringLiteral(" = ?");
    case Days1To30: binds << months.at(1); return expr + QStringLiteral(" = ?");
    case CurrentSubtotal:
        if (!currentIsM) return QStringLiteral("1 = 1");
        binds << months.at(0);
        return expr + QStringLiteral(" = ?");
    default: return QStringLiteral("1 = 0");
    }
}

} // namespace

MessageRequest analysisRefusal(const AnalysisConditions& c)
{
    if (c.office.isEmpty()) return {QStringLiteral("请选择管理项目！"), Messages::appTitle(), MsgIcon::None};
    if (c.items.isEmpty()) return {QStringLiteral("请选择收费项目!"), QStringLiteral("提示"), MsgIcon::Information};
    return {};
}

QStringList analysisRowLabels()
{
    return {QStringLiteral("逾期181天以上(6个月以上)"), QStringLiteral("逾期90-180天(3-6个月)"), QStringLiteral("逾期61-90天(2-3个月)"),
            QStringLiteral("逾期31-60天(1-2个月)"),    QStringLiteral("逾期1-30天(逾期1个月及以下)"), QStringLiteral("逾期小计"),
            QStringLiteral("正常小计"),                QStringLiteral("应收账款总计")};
}

QList<ReportColumn> analysisColumns(const QList<AnalysisItem>& items)
{
    QList<ReportColumn> cols{{QStringLiteral("序"), 450, Grid::AlignGeneral},
                             {QStringLiteral("内容"), 3000, Grid::AlignLeft},
                             {QStringLiteral("应收"), 1100, Grid::AlignRight}};
    for (const AnalysisItem& i : items) cols << ReportColumn{QStringLiteral("实收|") + i.name, 1100, Grid::AlignCenter};
    cols << ReportColumn{QStringLiteral("实收|合计"), 1100, Grid::AlignCenter} << ReportColumn{QStringLiteral("上月预收"), 1100, Grid::AlignRight}
         << ReportColumn{QStringLiteral("未收账款"), 1100, Grid::AlignRight} << ReportColumn{QStringLiteral("回款率"), 900, Grid::AlignRight};
    return cols;
}

QStringList analysisPaddedHeads(int itemCount)
{
    const auto padded = [](const char* heading, int blanks) { return QString::fromUtf8(heading) + QString(blanks, QLatin1Char(' ')); };
    QStringList heads{QStringLiteral("序"), padded("内容", 37), padded("应收", 11)};
    for (int i = 0; i <= itemCount; ++i) heads << padded("实收", 11); // the items and 合计
    heads << padded("上月预收", 11) << padded("未收账款", 11) << padded("回款率", 4);
    return heads;
}

QList<int> analysisMergedColumns(int itemCount)
{
    const int last = itemCount + 6;
    return {0, 1, 2, last - 2, last - 1, last};
}

// k: the age class by the due month; p: when it was collected (-1 not, 0 in M,
// 9 after M, 1..5 the prepayment classes before M). A due month in none of the
// classes (k NULL) comes as a group of its own and is left out here: tested in
// the statement, the class would be worked out for every receivable before the
// office's contracts are met, and again for those left. The six-character test
// is a pattern on PostgreSQL, which it estimates from the column (it takes a
// length test for a rare one and would sort every row to group them). The
// amounts are NUMERIC(18,4) there: added as stored, nothing to round.
AnalysisRead analysisRead(const AnalysisConditions& c)
{
    const QStringList m = analysisMonths(c.month);
    AnalysisRead read;
    QStringList items;
    for (int i = 0; i < c.items.size(); ++i) {
        items << QStringLiteral(":item%1").arg(i);
        read.values.insert(QStringLiteral("item%1").arg(i), c.items.at(i).code);
    }
    // The due months of the classes, and the collection classes by the first days of
    // the months (a date as it is stored, with or without a time of day, is at or
    // after the first day of its month).
    const char* monthNames[] = {"m0", "m1", "m2", "m3", "m4", "m5", "m6", "m7"};
    for (int k = 0; k < 8; ++k) read.values.insert(QString::fromLatin1(monthNames[k]), m.at(k));
    const QDate first(c.month.year(), c.month.month(), 1);
    QStringList since;
    for (int k : {-1, 0, 1, 2, 3, 6}) {
        const QString name = QStringLiteral("since%1").arg(k + 1);
        read.values.insert(name, dateParam(first.addMonths(-k)));
        since << named(receivables::setSince(receivables::Mark::Collected, QStringLiteral("z")), name);
    }
    read.values.insert(QStringLiteral("office"), c.office);
    const auto textFor = [&](const Dialect& d) {
        const QString sixCharacters = d.isPostgres() ? QStringLiteral("z.ZJ_NY LIKE '______'") : QStringLiteral("length(z.ZJ_NY) = 6");
        return (QStringLiteral("SELECT r.i, r.k, r.p, %1 FROM "
                              "(SELECT z.ZJ_LX AS i, z.ZJ_JE AS a, "
                              "CASE WHEN z.ZJ_NY = :m0 THEN 0 WHEN z.ZJ_NY = :m1 THEN 1 WHEN z.ZJ_NY = :m2 THEN 2 WHEN z.ZJ_NY = :m3 THEN 3 "
                              "WHEN z.ZJ_NY BETWEEN :m6 AND :m4 THEN 4 WHEN z.ZJ_NY <= :m7 THEN 5 END AS k, "
                              "CASE WHEN %3 THEN -1 WHEN %4 THEN 9 WHEN %5 THEN 0 "
                              "WHEN %6 THEN 1 WHEN %7 THEN 2 WHEN %8 THEN 3 "
                              "WHEN %9 THEN 4 ELSE 5 END AS p "
                              "FROM WYZJ z JOIN 合同信息 h ON h.合同编号 = z.合同编号 "
                              "WHERE h.区域代号 = :office AND z.ZJ_LX IN (%2) AND z.ZJ_NY <= :m0 AND ") +
                sixCharacters + QStringLiteral(") r GROUP BY r.i, r.k, r.p"))
            .arg(report::storedMoneySum(d, QStringLiteral("r.a")), items.join(QStringLiteral(", ")),
                 receivables::lacks(receivables::Mark::Collected, QStringLiteral("z")), since.at(0), since.at(1), since.at(2), since.at(3),
                 since.at(4), since.at(5));
    };
    read.query = NamedQuery{QStringLiteral("应收帐款分析"), textFor(Dialect(DbBackend::SQLite)), textFor(Dialect(DbBackend::PostgreSQL))};
    return read;
}

AnalysisFigures analysisFigures(Db& db, const AnalysisConditions& c, report::RunControl& run)
{
    const AnalysisRead read = analysisRead(c);
    const BoundStatement statement = read.query.boundFor(db, read.values);
    AnalysisFigures figures(c.items.size(), QList<AnalysisFigure>(6));
    run.step(QStringLiteral("正在统计，请稍候..."));
    QSqlQuery q = db.exec(statement.sql, statement.binds);
    // The sums of an item code go to every ticked entry of that code.
    while (q.next()) {
        if (q.value(1).isNull()) continue;
        const QString code = q.value(0).toString();
        const int k = q.value(1).toInt();
        const int p = q.value(2).toInt();
        const Decimal amount = Decimal::fromVariant(q.value(3));
        for (int i = 0; i < c.items.size(); ++i) {
            if (c.items.at(i).code != code) continue;
            AnalysisFigure& f = figures[i][k];
            if (k == 0) {
                f.due += amount;
                if (p == 0) f.collected += amount;
                if (p >= 1 && p <= 5) f.prepaid[p - 1] += amount;
            } else if (p == -1 || p == 0 || p == 9) { // open at the start of M
                f.due += amount;
                if (p == 0) f.collected += amount;
            }
        }
    }
    return figures;
}

report::Rows analysisGrid(const AnalysisConditions& c, const AnalysisFigures& figures)
{
    const int n = int(c.items.size());
    const int cols = n + 7;
    const int totalCol = n + 3, prepaidCol = n + 4, unpaidCol = n + 5, rateCol = n + 6;
    QList<QStringList> cell(8, QStringList(cols));
    const QStringList labels = analysisRowLabels();
    for (int r = 0; r < 8; ++r) {
        cell[r][0] = QString::number(r + 1);
        cell[r][1] = labels.at(r);
    }
    const auto num = [&cell](int r, int col) { return report::shownNumber(cell.at(r).at(col)); };

    for (int k = 0; k <= 5; ++k) {
        const int r = analysisRowOfClass(k);
        Decimal due, collected;
        Decimal prepaid[5];
        for (int i = 0; i < n; ++i) {
            const AnalysisFigure& f = figures.at(i).at(k);
            due += f.due;
            collected += f.collected;
            for (int b = 0; b < 5; ++b) prepaid[b] += f.prepaid[b];
        }
        cell[r][2] = analysisText(due, QStringLiteral("#0.00"));
        cell[r][totalCol] = analysisText(collected, QStringLiteral("#0.00"));
        cell[r][unpaidCol] = analysisText(due - collected, QStringLiteral("#.00"));
        // An item column adds the collections of every ticked item of its name.
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                if (c.items.at(i).name == c.items.at(j).name)
                    cell[r][3 + j] = analysisText(num(r, 3 + j) + figures.at(i).at(k).collected, QStringLiteral("#0.00"));
        if (k == 0)
            for (int b = 0; b < 5; ++b) cell[analysisRowOfClass(b + 1)][prepaidCol] = analysisText(prepaid[b], QStringLiteral("#.00"));
    }
    // The overdue subtotal adds the texts shown above it.
    for (int col = 2; col <= unpaidCol; ++col) {
        for (int r = Over180; r <= Days1To30; ++r)
            cell[OverdueSubtotal][col] = analysisText(num(OverdueSubtotal, col) + num(r, col), QStringLiteral(" #0.00"));
    }
    // The rate of M: what was collected in M and before it, over what fell due in M,
    // rounded once (to the hundredth of a per cent the cell shows).
    if (!num(CurrentSubtotal, 2).isZero())
        cell[CurrentSubtotal][rateCol] = report::formatNumber(
            (num(OverdueSubtotal, prepaidCol) + num(CurrentSubtotal, totalCol)).dividedTo(num(CurrentSubtotal, 2), 4), QStringLiteral("#0.00%"));
    if (!cell.at(CurrentSubtotal).at(unpaidCol).isEmpty())
        cell[CurrentSubtotal][unpaidCol] =
            report::formatNumber(num(CurrentSubtotal, unpaidCol) - num(OverdueSubtotal, prepaidCol), QStringLiteral("#0.00"));
    for (int col = 2; col <= unpaidCol; ++col)
        cell[GrandTotal][col] = report::formatNumber(num(OverdueSubtotal, col) + num(CurrentSubtotal, col), QStringLiteral(" #0.00"));

    report::Rows rows;
    for (const QStringList& r : cell) {
        QVariantList v;
        for (const QString& t : r) v << t;
        rows << v;
    }
    return rows;
}

report::Rows analysisRows(Db& db, const AnalysisConditions& c, report::RunControl& run)
{
    return analysisGrid(c, analysisFigures(db, c, run));
}

bool analysisCellHasList(int itemCount, int row, int column)
{
    if (row < Over180 || row > GrandTotal || row == OverdueSubtotal || row == GrandTotal) return false;
    return column >= 2 && column <= itemCount + 5;
}

QList<ReportColumn> analysisDetailColumns()
{
    const auto padded = [](const char* heading, int blanks) { return QString::fromUtf8(heading) + QString(blanks, QLatin1Char(' ')); };
    ReportColumn amount{padded("应收金额", 4), -1, Grid::AlignRight, -1, report::Total::SumShown};
    amount.totalDecimals = 2;
    return {{padded("序", 1), -1, Grid::AlignLeft},
            {padded("合同编号", 11), -1, Grid::AlignLeft, -1, report::Total::Label},
            {padded("客户名称", 14), -1, Grid::AlignLeft},
            {padded("座落", 17), -1, Grid::AlignLeft},
            {padded("收费项目名称", 3), -1, Grid::AlignLeft},
            {QStringLiteral("应收年月"), -1, Grid::AlignGeneral},
            {QStringLiteral("收费年月"), -1, Grid::AlignLeft},
            amount,
            {QStringLiteral("收款日期"), 1400, Grid::AlignLeft}};
}

report::Rows analysisDetail(Db& db, const AnalysisConditions& c, int row, int column)
{
    const int n = int(c.items.size());
    if (!analysisCellHasList(n, row, column)) return {};
    const QStringList m = analysisMonths(c.month);
    const QString paid = db.dialect().monthKey(QStringLiteral("z.ZJ_SKRQ"));
    const QString notCollected = receivables::lacks(receivables::Mark::Collected, QStringLiteral("z"));
    const bool prepaidList = column == n + 4;
    QVariantList binds{c.office};
    QStringList where{QStringLiteral("h.区域代号 = ?")};
    QStringList codes;
    for (const AnalysisItem& i : c.items) codes << i.code;
    where << QStringLiteral("z.ZJ_LX IN (%1)").arg(bindMarks(codes.size()));
    for (const QString& code : codes) binds << code;
    QString order = QStringLiteral("f.DH, z.ZJ_CNY, z.ZJ_ID");
    if (prepaidList) {
        // Due in M, collected in the months of the row (in 正常小计: any time, or not yet).
        where << QStringLiteral("z.ZJ_NY = ?");
        binds << m.at(0);
        where << analysisMonthTest(paid, row, m, binds, false);
        order = QStringLiteral("h.合同编号, z.ZJ_LX, z.ZJ_CNY, z.ZJ_ID");
    } else {
        where << QStringLiteral("length(z.ZJ_NY) = 6") << analysisMonthTest(QStringLiteral("z.ZJ_NY"), row, m, binds, true);
        if (column == 2) {
            // What the figure counts: in the month's own row every receivable due in M,
            // else those still open at the start of M.
            if (row != CurrentSubtotal) {
                where << QStringLiteral("(%1 OR %2 >= ?)").arg(notCollected, paid);
                binds << m.at(0);
            }
        } else if (column == n + 5) {
            where << QStringLiteral("(%1 OR %2 > ?)").arg(notCollected, paid);
            binds << m.at(0);
            order = QStringLiteral("h.合同编号, f.DH, z.ZJ_CNY, z.ZJ_ID");
        } else {
            // 实收: collected in M; an item column by the item's name, as its heading shows it.
            where << QStringLiteral("%1 = ?").arg(paid);
            binds << m.at(0);
            if (column < n + 3) {
                where << QStringLiteral("f.XM = ?");
                binds << c.items.at(column - 3).name;
            }
        }
    }
    const QString sql = QStringLiteral("SELECT h.合同编号, h.对方单位, h.座落, f.XM, z.ZJ_NY, z.ZJ_CNY, z.ZJ_JE, z.ZJ_SKRQ "
                                       "FROM WYZJ z JOIN 合同信息 h ON h.合同编号 = z.合同编号 JOIN SetupSFXM f ON f.DH = z.ZJ_LX "
                                       "WHERE %1 ORDER BY %2")
                            .arg(where.join(QStringLiteral(" AND ")), order);
    QSqlQuery q = db.exec(sql, binds);
    report::Rows rows;
    qint64 number = 0;
    while (q.next()) {
        const QVariant je = q.value(6);
        QString amount;
        if (!je.isNull()) {
            const Decimal v = Decimal::fromVariant(je);
            amount = prepaidList ? report::formatNumber(v, QString()) : report::formatNumber(v, QStringLiteral("#0.00"));
        }
        rows << QVariantList{++number, q.value(0).toString(), nullableText(q.value(1)), nullableText(q.value(2)), nullableText(q.value(3)),
                             nullableText(q.value(4)), nullableText(q.value(5)), amount, userDateText(toDate(q.value(7)))};
    }
    return rows;
}

} // namespace reports
