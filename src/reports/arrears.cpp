/*
 * Works out the amounts owed at a cut-off date, or collected ahead of it, in four year buckets.
 * arrearsRows is the centre: arrearsWindow turns the cut-off into bucket tests, a condition and
 * named values, namedLists adds the offices and items, and the rows read are filtered, numbered
 * and put in the column order of arrearsColumns. arrearsShown and arrearsBands then prepare those
 * rows for the grid. Only constant texts are kept between calls. The bucket order has to agree in
 * the window, the year heads and the row positions.
 */
#include "reports/arrears.h"

#include <QSqlQuery>

#include "common/dateparse.h"
#include "common/db.h"
#include "common/decimal.h"
#include "common/namedquery.h"
#include "receivables/receivablestate.h"

namespace reports {

namespace {

const QString& arrearsFetchText()
{
    static const QString t = QStringLiteral("正在从服务器上获取数据，数据量可能比较大，请耐心等待......");
    return t;
}

const QString& arrearsFillText()
{
    static const QString t = QStringLiteral("正在统计从服务器上获得的数据，请稍等......");
    return t;
}

// The month is padded to two digits so that keys of four-digit years compare as text in calendar
// order: March 2024 gives "202403", which sorts before "202410".
QString arrearsYearMonth(int year, int month)
{
    return QStringLiteral("%1%2").arg(year).arg(month, 2, 10, QLatin1Char('0'));
}

// The bucket (1 to 4) of a charge month and the window's test, their values bound by
// name. The four ranges of z.ZJ_CNY do not overlap: a month falls in one bucket or none.
struct ArrearsWindow {
    QStringList buckets; // the test of each bucket
    QString condition;   // the dated window
    QVariantMap values;
    // CASE over z.ZJ_CNY giving the bucket
    QString bucket() const
    {
        // Buckets are numbered from 1, as arrearsBucketSums expects. There is no ELSE: a month
        // outside the four ranges gives NULL and enters no sum.
        QString t = QStringLiteral("CASE");
        for (int b = 0; b < buckets.size(); ++b) t += QStringLiteral(" WHEN %1 THEN %2").arg(buckets.at(b)).arg(b + 1);
        return t + QStringLiteral(" END");
    }
};

// Builds the tests for one kind of report. Each name used in a test or in the condition needs its
// entry in values, so a new placeholder must be added in both places. The tests name the columns
// through the alias z, which the reading statement must give to WYZJ.
ArrearsWindow arrearsWindow(const ArrearsConditions& c)
{
    const int y = c.cutoff.year();
    ArrearsWindow w;
    const auto month = [&](const char* name, int year, int m) { w.values.insert(QString::fromLatin1(name), arrearsYearMonth(year, m)); };
    const QString dayStart = QStringLiteral("dayStart");
    if (!isAdvanceReport(c.kind)) {
        // For a cut-off in March 2024 the buckets are: before 202201, 202201 to 202212, 202301 to
        // 202312, and 202401 to 202412. BETWEEN takes in both ends, so the first test must stay a
        // strict "less than". The last range runs to December, but the condition below already
        // stops at the cut-off month.
        w.buckets = QStringList{QStringLiteral("z.ZJ_CNY < :beforeLast"), QStringLiteral("z.ZJ_CNY BETWEEN :beforeLast AND :beforeLastEnd"),
                                QStringLiteral("z.ZJ_CNY BETWEEN :last AND :lastEnd"), QStringLiteral("z.ZJ_CNY BETWEEN :this AND :thisEnd")};
        month("beforeLast", y - 2, 1);
        month("beforeLastEnd", y - 2, 12);
        month("last", y - 1, 1);
        month("lastEnd", y - 1, 12);
        month("this", y, 1);
        month("thisEnd", y, 12);
        w.condition = QStringLiteral("z.ZJ_CNY <= :cutoffMonth AND ") +
                      named(receivables::lackedAt(receivables::Mark::Collected, QStringLiteral("z")), dayStart) + QStringLiteral(" AND ") +
                      named(receivables::lackedAt(receivables::Mark::Adjusted, QStringLiteral("z")), dayStart);
    } else {
        // For a cut-off in March 2024 the buckets are: 202404 to 202412, 202501 to 202512, 202601
        // to 202612, and everything after 202612. With a December cut-off the first range is
        // empty, since no month is both after 202412 and at most 202412.
        w.buckets = QStringList{QStringLiteral("z.ZJ_CNY > :cutoffMonth AND z.ZJ_CNY <= :thisEnd"),
                                QStringLiteral("z.ZJ_CNY BETWEEN :next AND :nextEnd"), QStringLiteral("z.ZJ_CNY BETWEEN :afterNext AND :afterNextEnd"),
                                QStringLiteral("z.ZJ_CNY > :afterNextEnd")};
        month("thisEnd", y, 12);
        month("next", y + 1, 1);
        month("nextEnd", y + 1, 12);
        month("afterNext", y + 2, 1);
        month("afterNextEnd", y + 2, 12);
        w.condition = QStringLiteral("z.ZJ_CNY > :cutoffMonth AND ") +
                      named(receivables::hadBy(receivables::Mark::Collected, QStringLiteral("z")), dayStart) + QStringLiteral(" AND ") +
                      named(receivables::lackedAt(receivables::Mark::Adjusted, QStringLiteral("z")), dayStart);
    }
    w.values.insert(QStringLiteral("cutoffMonth"), monthKeyOf(c.cutoff));
    // The day is bound as its midnight: a cut-off of 15 March 2024 gives 2024-03-15 00:00. The
    // month test and this time are separate limits, one on the charge month, the other on when it
    // was collected or adjusted.
    w.values.insert(dayStart, QDateTime(c.cutoff, QTime(0, 0)));
    return w;
}

// The offices' and items' lists of the reads, one named value each.
struct NamedLists {
    QString officeIn;
    QString itemIn;
};
// Two offices give the text ":office0, :office1" and the map keys "office0" and "office1", without
// the colon. The values go into the caller's map beside those of the window, so the names must not
// clash. An empty list gives an empty text, which does not fit inside IN ().
NamedLists namedLists(const ArrearsConditions& c, QVariantMap& values)
{
    QStringList officeNames, itemNames;
    for (qsizetype k = 0; k < c.offices.size(); ++k) {
        officeNames << QStringLiteral(":office%1").arg(k);
        values.insert(QStringLiteral("office%1").arg(k), c.offices.at(k));
    }
    for (qsizetype k = 0; k < c.items.size(); ++k) {
        itemNames << QStringLiteral(":item%1").arg(k);
        values.insert(QStringLiteral("item%1").arg(k), c.items.at(k));
    }
    return {officeNames.join(QStringLiteral(", ")), itemNames.join(QStringLiteral(", "))};
}

// The four bucket sums over the inner rows r (bucket b, amount a), exact, in four places.
QString arrearsBucketSums(const Dialect& d)
{
    // Each sum picks its own bucket through CASE without ELSE, so rows of other buckets count as
    // NULL and are skipped. The enclosing statement must supply an inner table r with the columns
    // a and b.
    QStringList sums;
    for (int b = 1; b <= 4; ++b) sums << report::exactSum(d, QStringLiteral("CASE WHEN r.b = %1 THEN r.a END").arg(b));
    return sums.join(QStringLiteral(", "));
}

// A code without a list entry is shown as the bare code.
QString arrearsEntry(const QHash<QString, QString>& texts, const QString& code)
{
    return texts.value(code, code);
}

} // namespace

const ArrearsVariant& arrearsVariant(ArrearsKind kind)
{
    // Indexed by the value of the kind, so the entries must stand in the order of ArrearsKind. The
    // table is built once and callers may keep the reference.
    static const ArrearsVariant variants[] = {
        {QStringLiteral("frm项目欠费汇总统计"), QStringLiteral("项目欠费汇总统计"), QStringLiteral("项目列表"), QStringLiteral("收费项目列表"), true},
        {QStringLiteral("frm项目欠费统计"), QStringLiteral("项目欠费统计"), QStringLiteral("项目列表"), QStringLiteral("收费项目列表"), false},
        {QStringLiteral("frm项目溢收汇总统计"), QStringLiteral("项目溢收汇总统计"), QStringLiteral("请选择项目"), QStringLiteral("请选择收费项目"), false},
        {QStringLiteral("frm项目溢收统计"), QStringLiteral("项目溢收统计"), QStringLiteral("请选择项目"), QStringLiteral("请选择收费项目"), false},
    };
    return variants[int(kind)];
}

bool isAccountReport(ArrearsKind kind)
{
    return kind == ArrearsKind::ArrearsByAccount || kind == ArrearsKind::AdvanceByAccount;
}

bool isAdvanceReport(ArrearsKind kind)
{
    return kind == ArrearsKind::AdvanceByOffice || kind == ArrearsKind::AdvanceByAccount;
}

QString arrearsRefusal(const ArrearsConditions& c)
{
    // The office is tested first: with both lists empty only the office message is given.
    if (c.offices.isEmpty()) return QStringLiteral("请选择管理处！");
    if (c.items.isEmpty()) return QStringLiteral("请选择收费项目！");
    return QString();
}

QList<ReportColumn> arrearsColumns(ArrearsKind kind, int year)
{
    using report::Total;
    const bool advance = isAdvanceReport(kind);
    // The heads follow the bucket order of arrearsWindow. For 2024 the arrears heads read 2022年前,
    // 2022年, 2023年, 2024年, and the advance heads 2024年, 2025年, 2026年, 2026年后.
    const QStringList heads = advance ? QStringList{QStringLiteral("%1年溢收").arg(year), QStringLiteral("%1年溢收").arg(year + 1),
                                                    QStringLiteral("%1年溢收").arg(year + 2), QStringLiteral("%1年后溢收").arg(year + 2)}
                                      : QStringList{QStringLiteral("%1年前欠费").arg(year - 2), QStringLiteral("%1年欠费").arg(year - 2),
                                                    QStringLiteral("%1年欠费").arg(year - 1), QStringLiteral("%1年欠费").arg(year)};
    const QString item = advance ? QStringLiteral("收费项目") : QStringLiteral("欠费项目");
    QList<ReportColumn> cols;
    // The office layout has ten columns: three leading ones, the buckets at 3 to 6, then total,
    // count and area at 7 to 9. arrearsRows fills its rows by these positions.
    if (!isAccountReport(kind)) {
        cols << ReportColumn{QStringLiteral("序"), 450, Grid::AlignLeft} << ReportColumn{QStringLiteral("管理处"), 2500, Grid::AlignLeft, -1, Total::Label}
             << ReportColumn{item, 2000, Grid::AlignLeft, -1, Total::Label};
        for (const QString& h : heads) cols << ReportColumn{h, 1200, Grid::AlignRight, 2, Total::SumShown};
        const QString word = advance ? QStringLiteral("溢收") : QStringLiteral("欠费");
        cols << ReportColumn{word + QStringLiteral("合计金额"), 1200, Grid::AlignRight, 2, Total::SumShown}
             << ReportColumn{word + QStringLiteral("户数"), 1200, Grid::AlignRight, 0, Total::Sum}
             << ReportColumn{word + QStringLiteral("面积"), 1200, Grid::AlignRight, 2, Total::SumShown};
        return cols;
    }
    // The account layout has fourteen columns: seven leading ones, the buckets at 7 to 10, the
    // total at 11, the note at 12 and a column of width 0 at 13. arrearsWidthResets and
    // arrearsRows rely on these positions.
    cols << ReportColumn{QStringLiteral("序"), -1, Grid::AlignLeft} << ReportColumn{QStringLiteral("管理处"), -1, Grid::AlignLeft, -1, Total::Label}
         << ReportColumn{QStringLiteral("地址"), -1, Grid::AlignLeft, -1, Total::Label} << ReportColumn{QStringLiteral("业户"), -1, Grid::AlignLeft}
         << ReportColumn{item, -1, Grid::AlignLeft} << ReportColumn{QStringLiteral("收费标准"), -1, Grid::AlignRight, 2}
         << ReportColumn{QStringLiteral("起始时间"), -1, Grid::AlignLeft};
    for (const QString& h : heads) cols << ReportColumn{h, 1100, Grid::AlignRight, 2, Total::SumShown};
    // The rows carry this total as text already formatted by arrearsRows, so the two decimals are
    // set for the totals row alone.
    ReportColumn total{advance ? QStringLiteral("溢费合计金额") : QStringLiteral("欠费合计金额"), -1, Grid::AlignRight, -1, Total::SumShown};
    total.totalDecimals = 2;
    cols << total << ReportColumn{QStringLiteral("说明"), -1, Grid::AlignLeft} << ReportColumn{QString(), 0, Grid::AlignGeneral};
    return cols;
}

bool arrearsWidthResets(ArrearsKind kind, int column)
{
    if (!isAccountReport(kind)) return true;
    // Positions in the account layout of arrearsColumns: 7 to 10 are the year columns, 13 the
    // hidden one. A column added there shifts these numbers.
    return (column >= 7 && column <= 10) || column == 13;
}

// The summaries' read (arrears and advances by office and item), both back ends'
// texts. The server sums each contract's rows of an item first, then counts the
// contracts and adds their exact sums: a distinct count over each group would sort
// every group's rows by contract. Each bucket's sum tests its own range (the ranges do
// not overlap), so a row's month is compared once a bucket. The contracts are grouped
// by their key, and only the sums meet the offices and items, which let a code through
// once or not at all. The amounts are NUMERIC(18,4) there: added as stored, nothing to
// round. SQLite buckets each row once and counts the contracts of a group distinct.
ArrearsSummaryRead arrearsSummaryRead(const ArrearsConditions& c)
{
    const ArrearsWindow w = arrearsWindow(c);
    ArrearsSummaryRead read;
    read.values = w.values;
    const NamedLists lists = namedLists(c, read.values);
    const Dialect postgres(DbBackend::PostgreSQL);
    QStringList inner, outer;
    // Bucket b takes its test from index b - 1 and is named s1 to s4 inside, then added up as g.s1
    // to g.s4 outside.
    for (int b = 1; b <= 4; ++b) {
        inner << QStringLiteral("SUM(CASE WHEN %1 THEN z.ZJ_JE END) AS s%2").arg(w.buckets.at(b - 1)).arg(b);
        outer << report::storedMoneySum(postgres, QStringLiteral("g.s%1").arg(b));
    }
    // Both texts must return office, item, contract count and four sums in this order, since
    // arrearsRows reads them by position. Sorting by length before text puts office "9" ahead of
    // "10" and keeps the rows of an office together, which the bands and merged cells need.
    read.query = NamedQuery{
        QStringLiteral("欠费统计"),
        QStringLiteral("SELECT r.o, r.i, COUNT(DISTINCT r.h), %1 FROM "
                       "(SELECT o.GYD_DH AS o, z.ZJ_LX AS i, h.合同编号 AS h, z.ZJ_JE AS a, %2 AS b "
                       "FROM WYZJ z JOIN 合同信息 h ON h.合同编号 = z.合同编号 JOIN SetupSFXM f ON f.DH = z.ZJ_LX "
                       "JOIN 设置管理处 o ON o.GYD_DH = h.区域代号 "
                       "WHERE %3 AND o.GYD_DH IN (%4) AND z.ZJ_LX IN (%5)) r "
                       "GROUP BY r.o, r.i ORDER BY length(r.o), r.o, r.i")
            .arg(arrearsBucketSums(Dialect(DbBackend::SQLite)), w.bucket(), w.condition, lists.officeIn, lists.itemIn),
        QStringLiteral("SELECT g.o, g.i, COUNT(g.h), %1 FROM (SELECT h.区域代号 AS o, z.ZJ_LX AS i, h.ID AS h, %2 "
                       "FROM WYZJ z JOIN 合同信息 h ON h.合同编号 = z.合同编号 "
                       "WHERE %3 AND h.区域代号 IN (%4) AND z.ZJ_LX IN (%5) GROUP BY h.ID, z.ZJ_LX) g "
                       "JOIN 设置管理处 o ON o.GYD_DH = g.o JOIN SetupSFXM f ON f.DH = g.i "
                       "GROUP BY g.o, g.i ORDER BY length(g.o), g.o, g.i")
            .arg(outer.join(QStringLiteral(", ")), inner.join(QStringLiteral(", ")), w.condition, lists.officeIn, lists.itemIn)};
    return read;
}

report::Rows arrearsRows(Db& db, const ArrearsConditions& c, report::RunControl& run)
{
    // No office or no fee item: nothing to list (an empty IN () is no statement on
    // every back end).
    if (c.offices.isEmpty() || c.items.isEmpty()) return {};
    // The window and the lists fill one map, which is bound to whichever statement is chosen
    // below.
    const ArrearsWindow w = arrearsWindow(c);
    QVariantMap values = w.values;
    const NamedLists lists = namedLists(c, values);

    QString sql;
    if (!isAccountReport(c.kind)) {
        // Only the text is taken from this read. Its placeholders match the map filled above
        // because both come from arrearsWindow and namedLists with the same conditions.
        sql = arrearsSummaryRead(c).query.text(db.backend());
    } else {
        const Dialect& d = db.dialect();
        // A second current standard of an account's item would repeat its receivables:
        // the larger standard stands for the item and every amount counts once.
        const QString address = QStringLiteral("COALESCE(b.地址1,'') || COALESCE(b.字1,'') || COALESCE(b.地址2,'') || COALESCE(b.字2,'') || "
                                               "COALESCE(b.地址3,'') || COALESCE(b.字3,'') || COALESCE(b.地址4,'') || COALESCE(b.字4,'') || "
                                               "COALESCE(u.室,'') || COALESCE(u.字,'')");
        // Each address part is sorted by length and then text, so room "9" comes before room
        // "101". The parts are selected separately for this, as the joined address could not be
        // sorted that way.
        QStringList order{QStringLiteral("length(r.o)"), QStringLiteral("r.o")};
        for (const char* part : {"p1", "p2", "p3", "p4", "room"})
            order << QStringLiteral("length(r.%1)").arg(QLatin1String(part)) << QStringLiteral("r.%1").arg(QLatin1String(part));
        // The account comes before the item, so two accounts at one address do not mix their
        // items.
        order << QStringLiteral("r.acct") << QStringLiteral("r.i");
        // An account without its unit or building row drops out through the inner joins, while one
        // without a current standard stays, with an empty standard. The grouping names the address
        // parts and the room because the ORDER BY uses them. The first seven columns are read by
        // position below, with the bucket sums after them.
        sql = QStringLiteral("SELECT r.o, r.i, r.acct, r.holder, r.je, r.since, r.addr, %1 FROM "
                             "(SELECT COALESCE(b.管理处,'') AS o, z.ZJ_LX AS i, z.ZH_ID AS acct, a.姓名 AS holder, s.JE AS je, "
                             "a.开始收费日期 AS since, %2 AS addr, COALESCE(b.地址1,'') AS p1, COALESCE(b.地址2,'') AS p2, "
                             "COALESCE(b.地址3,'') AS p3, COALESCE(b.地址4,'') AS p4, COALESCE(u.室,'') AS room, z.ZJ_JE AS a, %3 AS b "
                             "FROM WYZJ z JOIN 业主表 a ON a.ZH_ID = z.ZH_ID JOIN 室表 u ON u.S_ID = a.S_ID JOIN 楼表 b ON b.L_ID = u.L_ID "
                             "LEFT JOIN (SELECT ZH_ID, DH, MAX(JE) AS JE FROM WYDJ WHERE Histroy = 0 GROUP BY ZH_ID, DH) s "
                             "ON s.ZH_ID = z.ZH_ID AND s.DH = z.ZJ_LX "
                             "WHERE %4 AND b.管理处 IN (%5) AND z.ZJ_LX IN (%6)) r "
                             "GROUP BY r.o, r.i, r.acct, r.holder, r.je, r.since, r.addr, r.p1, r.p2, r.p3, r.p4, r.room "
                             "ORDER BY %7")
                  .arg(arrearsBucketSums(d), address, w.bucket(), w.condition, lists.officeIn, lists.itemIn, order.join(QStringLiteral(", ")));
    }

    // The step is told before the statement runs, so the waiting text stands during the read.
    run.step(arrearsFetchText());
    // The window's condition uses :dayStart twice; binding by name lets one map entry serve both
    // places.
    const BoundStatement statement = bindByName(sql, values, QStringLiteral("欠费统计"));
    QSqlQuery q = db.exec(statement.sql, statement.binds);
    run.step(arrearsFillText());

    report::Rows rows;
    const bool byAccount = isAccountReport(c.kind);
    // Index of the first bucket sum in the result: after seven columns in the account statement,
    // after three in the summary.
    const int firstSum = byAccount ? 7 : 3;
    qint64 number = 0;
    while (q.next()) {
        Decimal buckets[4];
        Decimal all;
        bool anyNonZero = false;
        // The exact amounts decide below whether a row is left out; rounding is kept for the shown
        // total.
        for (int b = 0; b < 4; ++b) {
            buckets[b] = Decimal::fromVariant(q.value(firstSum + b));
            all += buckets[b];
            anyNonZero = anyNonZero || !buckets[b].isZero();
        }
        // The arrears summary leaves out an office and item whose buckets add up to
        // zero; the account lists one whose buckets are all zero; the advance summary
        // shows every row.
        if (c.kind == ArrearsKind::ArrearsByOffice && all.isZero()) continue;
        // Buckets of 50, -50, 0 and 0 show the difference: the arrears summary drops the row
        // because the sum is zero, while an account list keeps it and shows a total of zero.
        if (byAccount && !anyNonZero) continue;
        Decimal shown;
        // Adding the rounded buckets makes the total agree with the figures beside it. Three
        // buckets of 1.004 show as 1.00 each and total 3.00, where the exact sum 3.012 would show
        // 3.01.
        for (const Decimal& b : buckets) shown += b.round(2);
        // The number rises only here, after the rows left out have been skipped, so the numbering
        // has no gaps.
        QVariantList row{++number, arrearsEntry(c.officeTexts, q.value(0).toString())};
        if (!byAccount) {
            row << arrearsEntry(c.itemTexts, q.value(1).toString());
            for (const Decimal& b : buckets) row << QVariant::fromValue(b);
            row << QVariant::fromValue(shown) << q.value(2).toLongLong() << QVariant::fromValue(Decimal());
        } else {
            // A start at midnight shows the date alone, one at 08:30 shows the date and
            // "08:30:00", and a missing or invalid one leaves the cell empty.
            const QDateTime since = toDateTime(q.value(5));
            QString sinceText;
            if (since.isValid())
                sinceText = since.time() == QTime(0, 0) ? userDateText(since.date())
                                                       : userDateText(since.date()) + QLatin1Char(' ') + since.time().toString(QStringLiteral("HH:mm:ss"));
            row << q.value(6).toString() << nullableText(q.value(3)) << arrearsEntry(c.itemTexts, q.value(1).toString())
                << QVariant::fromValue(Decimal::fromVariant(q.value(4))) << sinceText;
            for (const Decimal& b : buckets) row << QVariant::fromValue(b);
            // The two empty texts fill the note and the hidden column, bringing the row to the
            // fourteen cells of arrearsColumns.
            row << report::formatNumber(shown, QString()) << QString() << QString();
        }
        rows << row;
    }
    return rows;
}

QList<QStringList> arrearsShown(ArrearsKind kind, int year, const report::Rows& rows)
{
    const QList<ReportColumn> cols = arrearsColumns(kind, year);
    QList<QStringList> shown = report::shownRows(cols, rows);
    // Without rows only the summed cells of the last line, the totals row, are emptied; its labels
    // stay.
    if (rows.isEmpty() && !shown.isEmpty())
        for (int col = 0; col < cols.size(); ++col)
            if (cols.at(col).total == report::Total::Sum || cols.at(col).total == report::Total::SumShown) shown.last()[col].clear();
    return shown;
}

QList<ArrearsBand> arrearsBands(const report::Rows& rows)
{
    QList<ArrearsBand> bands;
    bands.reserve(rows.size());
    // Both flags start false and are flipped before use, so the first row gets true for each.
    // Offices A, A, B give office flags true, true, false and row flags true, false, true.
    bool office = false;
    bool row = false;
    QString current;
    for (int i = 0; i < rows.size(); ++i) {
        const QString text = rows.at(i).value(1).toString();
        // The test for the first row is needed because an empty office text would equal the
        // initial value of current and leave the flag unflipped.
        if (i == 0 || text != current) office = !office;
        current = text;
        row = !row;
        bands << ArrearsBand{office, row};
    }
    return bands;
}

QList<int> arrearsMergedColumns(ArrearsKind kind)
{
    return isAccountReport(kind) ? QList<int>{1, 2, 3} : QList<int>{1};
}

bool hasBudgetReviewRight(Db& db, const QString& departmentNo)
{
    // One matching row is enough.
    return db.exists(QStringLiteral("SELECT 1 FROM 专项审核权限表 WHERE 类型 = ? AND 部门代号 = ?"), {QStringLiteral("预算执行情况"), departmentNo});
}

} // namespace reports
