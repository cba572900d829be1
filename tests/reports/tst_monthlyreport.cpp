/*
 * Tests the monthly receivables report at three depths: the pure rule that classes one receivable
 * for one month, the grid built from summed figures, and full runs against the fixture on SQLite
 * and PostgreSQL. Expected sums are written as their Chinese headings, or worked out row by row
 * with the same classing rule and compared with the grouped database pass. One ReportCheck holds
 * both connections for the whole class, so a case that writes does so inside a Transaction or
 * drops its table before it goes on. Cases that need something to happen in the middle of a run
 * pass in a RunControl that acts at the classing step. The last cases cover the refusals, the
 * month boxes and the print texts, which need no database.
 */
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QtTest>

#include "common/db.h"
#include "reports/monthlyreport.h"
#include "support/reportcheck.h"

#ifndef CORVANTA_REPORTS_EXPECTED
#error "CORVANTA_REPORTS_EXPECTED names the folder of the expected tables (tests/reports/CMakeLists.txt)"
#endif

using namespace reports::monthly;

namespace {

// The sums by their grid headings, as the cases name them.
const QHash<QString, Sum>& sumsByHeading()
{
    // The texts must match the headings used in the data rows letter for letter. sharesText walks
    // this table alone, so a sum without an entry here would never show up in a comparison.
    static const QHash<QString, Sum> h{
        {QStringLiteral("历年欠"), ArrearsOld},        {QStringLiteral("上年欠"), ArrearsLastYear},
        {QStringLiteral("当年欠"), ArrearsThisYear},   {QStringLiteral("当月应收"), DueThisMonth},
        {QStringLiteral("收历年"), CollectedOld},      {QStringLiteral("收上年欠"), CollectedLastYear},
        {QStringLiteral("收当年"), CollectedThisYear}, {QStringLiteral("收当月"), CollectedThisMonth},
        {QStringLiteral("预收"), Advance},             {QStringLiteral("预收转入"), AdvanceCarriedIn},
        {QStringLiteral("预收余额"), AdvanceBalance},  {QStringLiteral("溢收"), Overpaid},
        {QStringLiteral("退款"), Refunded},            {QStringLiteral("结账调整"), SettlementAdjustment},
        {QStringLiteral("补打调整"), LateAddition}};
    return h;
}

// "当月应收 收当月 -结账调整": the sums a row counts in (a minus: subtracted).
QString sharesText(const Shares& s)
{
    // Zero shares are left out, so an empty result means the row counts in no sum for that month.
    // Only the sign of a share is shown, not its size.
    QStringList out;
    for (auto it = sumsByHeading().cbegin(); it != sumsByHeading().cend(); ++it)
        if (s[it.value()] != 0) out << (s[it.value()] < 0 ? QStringLiteral("-") : QString()) + it.key();
    // QHash iterates in no fixed order, so the parts are sorted to give a stable text. A minus
    // sign sorts before the Chinese characters, which puts "-结账调整" first.
    out.sort();
    return out.join(QLatin1Char(' '));
}

// Puts an expected text into the order sharesText produces, so data rows may list their headings
// in whatever order reads best. An empty text stays empty because empty parts are skipped.
QString sorted(const QString& text)
{
    QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    parts.sort();
    return parts.join(QLatin1Char(' '));
}

// Temporary tables of the connection whose names start with ZJTJ.
int runTables(Db& db)
{
    // PostgreSQL folds unquoted names to lower case, hence 'zjtj%' there, while SQLite keeps the
    // name as it was written. pg_class is the catalogue of the whole database, so temporary
    // relations of other sessions enter that count too.
    return db.dialect().isPostgres()
               ? db.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_class WHERE relpersistence = 't' AND relname LIKE 'zjtj%'")).toInt()
               : db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_temp_master WHERE type = 'table' AND name LIKE 'ZJTJ%'")).toInt();
}

// Steps through a run and does something at its classing step.
class AtClassing : public report::RunControl {
public:
    // The callable runs inside the report's own call stack: what it throws travels out through the
    // run, and what it does is finished before the run goes on.
    explicit AtClassing(std::function<void()> what) : m_what(std::move(what)) {}
    void step(const QString& text) override
    {
        // The hook depends on this exact progress text. If the report words its classing step
        // differently, the callable never runs, and the failure, cancel and two-connection cases
        // fail.
        if (text == QStringLiteral("正在统计...")) m_what();
    }
    // A cancel is simulated by throwing report::Cancelled from the callable, so this poll stays
    // false.
    bool isCancelled() const override { return false; }

private:
    std::function<void()> m_what;
};

// One fixed start time is passed to every run, so two runs in one case begin in the same second by
// construction.
const QDateTime kStart(QDate(2026, 12, 18), QTime(1, 2, 3));

// Office 41, items 01 and 02, September 2025 to February 2026: six month rows plus the closing row
// make the seven rows that the two-connection case counts.
OfficeConditions office41()
{
    return {{QStringLiteral("41")}, {QStringLiteral("01"), QStringLiteral("02")}, 202509, 202602};
}

} // namespace

// The monthly report: how one receivable counts against a month, the grid's rows with
// their derived and closing figures, and the runs over the report fixture on both back ends.
class TestMonthlyReport : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportCheck> m_check;

private slots:
    // Built here rather than in a constructor, so the connections open after QTEST_MAIN has set up
    // the application, and are released in cleanupTestCase while it still exists.
    void initTestCase() { m_check = std::make_unique<ReportCheck>(); }
    void cleanupTestCase() { m_check.reset(); }

    // M is the month reported on; the others are the months of charge, collection, settlement,
    // adjustment, refund and late addition. Months are yyyymm numbers and 0 stands for none.
    // Neighbouring rows mostly differ in one or two months, so a failing name points at the
    // condition that moved.
    void rowCountsInTheSumsOfItsMonths_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("charge");
        QTest::addColumn<int>("collected");
        QTest::addColumn<int>("settled");
        QTest::addColumn<int>("adjusted");
        QTest::addColumn<int>("refunded");
        QTest::addColumn<int>("added");
        QTest::addColumn<QString>("sums");
        //                                  M       C       S       J       T       K       B
        QTest::newRow("charged M, collected in M") << 202505 << 202505 << 202505 << 0 << 0 << 0 << 0 << "当月应收 收当月";
        // Paid in 202503 for a charge of 202505: in May the charge is due, and the earlier payment
        // comes in as an advance carried over, not as a collection of the month.
        QTest::newRow("charged M, collected before") << 202505 << 202505 << 202503 << 0 << 0 << 0 << 0 << "当月应收 预收转入";
        QTest::newRow("charged M, collected after") << 202505 << 202505 << 202507 << 0 << 0 << 0 << 0 << "当月应收";
        QTest::newRow("earlier month collected in M") << 202505 << 202502 << 202505 << 0 << 0 << 0 << 0 << "当年欠 收当年";
        QTest::newRow("earlier month collected before") << 202505 << 202502 << 202504 << 0 << 0 << 0 << 0 << "";
        // A charge of 202508 paid in 202505 is an advance, counted both as taken in that month and
        // as part of the balance. The next row reports on a month after the payment, where only
        // the balance remains.
        QTest::newRow("later month collected in M") << 202505 << 202508 << 202505 << 0 << 0 << 0 << 0 << "预收 预收余额";
        QTest::newRow("later month collected before M") << 202505 << 202508 << 202503 << 0 << 0 << 0 << 0 << "预收余额";
        // A refund in M takes the row out of the advance and its balance, leaving the refund
        // alone. In the next row the adjustment comes only in 202506, after M, and there both
        // advance sums stay beside the refund.
        QTest::newRow("later month, refunded in M") << 202505 << 202508 << 202505 << 0 << 0 << 202505 << 0 << "退款";
        QTest::newRow("later month, refunded, settled after M") << 202505 << 202508 << 202505 << 202505 << 202506 << 202505 << 0
                                                                << "预收 预收余额 退款";
        // With settlement and adjustment both reached by M, the money no longer stands as an
        // advance balance: it moves to 溢收, while 预收 still records that it came in.
        QTest::newRow("later month, settled by M") << 202505 << 202508 << 202505 << 202505 << 202505 << 0 << 0 << "预收 溢收";
        QTest::newRow("last year in January") << 202501 << 202412 << 0 << 0 << 0 << 0 << 0 << "上年欠";
        // The arrears column follows the calendar year, not the number of months: 202412 is last
        // year's debt throughout 2025 and becomes an older year's debt in 202601.
        QTest::newRow("last year's December a year on") << 202601 << 202412 << 0 << 0 << 0 << 0 << 0 << "历年欠";
        QTest::newRow("January's own month") << 202501 << 202501 << 0 << 0 << 0 << 0 << 0 << "当月应收";
        QTest::newRow("settled without adjustment, old") << 202505 << 202310 << 0 << 202311 << 0 << 0 << 0 << "";
        // Without an adjustment month a settled row counts only while M lies before the
        // settlement: 202505 is before 202506 and counts, but in the next row the settlement of
        // 202504 has passed and nothing is left.
        QTest::newRow("settled without adjustment, month before J") << 202505 << 202505 << 0 << 202506 << 0 << 0 << 0 << "当月应收";
        QTest::newRow("settled without adjustment, month after J") << 202505 << 202505 << 0 << 202504 << 0 << 0 << 0 << "";
        // These three rows differ in the year of the charge. Uncollected, charged no earlier than
        // the settlement and adjusted in M, only the 2023 charge still counts as arrears; those of
        // 2024 and 2025 count nowhere.
        QTest::newRow("C >= J, T = M, earlier years") << 202505 << 202310 << 0 << 202309 << 202505 << 0 << 0 << "历年欠";
        QTest::newRow("C >= J, T = M, last year") << 202505 << 202410 << 0 << 202409 << 202505 << 0 << 0 << "";
        QTest::newRow("C >= J, T = M, this year") << 202505 << 202502 << 0 << 202501 << 202505 << 0 << 0 << "";
        // The only negative share in the table arises here. The next two rows move the collection:
        // after M the adjustment stays and the other two sums go, and with no collection the
        // adjustment goes as well.
        QTest::newRow("settlement adjustment") << 202505 << 202502 << 202505 << 202501 << 202505 << 0 << 0 << "-结账调整 收当年 溢收";
        QTest::newRow("adjustment, collected later") << 202505 << 202502 << 202507 << 202501 << 202505 << 0 << 0 << "-结账调整";
        QTest::newRow("adjustment, never collected") << 202505 << 202502 << 0 << 202501 << 202505 << 0 << 0 << "";
        QTest::newRow("month settled earlier, collected before") << 202505 << 202505 << 202503 << 202504 << 202505 << 0 << 0 << "溢收";
        // The same row as the one above but for a refund in 202504, which takes away the 溢收 it
        // would otherwise show.
        QTest::newRow("month settled, collected before, refunded") << 202505 << 202505 << 202503 << 202504 << 202505 << 202504 << 0 << "";
        // A late addition is reported as such only for an older charge. Charged in M itself it is
        // plain 当月应收, and before the month it was added, as in the third row, it does not count at
        // all.
        QTest::newRow("added in M, old") << 202505 << 202310 << 0 << 0 << 0 << 0 << 202505 << "历年欠 补打调整";
        QTest::newRow("added in M, charged M") << 202505 << 202505 << 0 << 0 << 0 << 0 << 202505 << "当月应收";
        QTest::newRow("added after M") << 202505 << 202502 << 0 << 0 << 0 << 0 << 202506 << "";
        QTest::newRow("month 13 a year on") << 202501 << 202413 << 0 << 0 << 0 << 202501 << 0 << "";
        // Month 13 is compared as a plain number: 202413 is greater than 202406, so the row gives
        // the same sums as a charge of a later month collected in M.
        QTest::newRow("month 13 in its year") << 202406 << 202413 << 202406 << 0 << 0 << 0 << 0 << "预收 预收余额";
        // A row without a charge month counts in no sum, even when it was collected and refunded
        // in M.
        QTest::newRow("no charge month") << 202505 << 0 << 202505 << 0 << 0 << 202505 << 0 << "";
    }
    void rowCountsInTheSumsOfItsMonths()
    {
        QFETCH(int, month);
        ReceivableMonths r;
        QFETCH(int, charge);
        QFETCH(int, collected);
        QFETCH(int, settled);
        QFETCH(int, adjusted);
        QFETCH(int, refunded);
        QFETCH(int, added);
        QFETCH(QString, sums);
        // The fields are filled by position, so this order has to follow the declaration of
        // ReceivableMonths, which is also the C S J T K B order of the data columns.
        r = {charge, collected, settled, adjusted, refunded, added};
        QCOMPARE(sharesText(monthShares(r, month)), sorted(sums));
    }

    // Grouping the table by its rows' months gives the figures that classing each row
    // for each month gives: 14 months over 400 rows of mixed months, amounts with
    // fractions of a cent, on both back ends.
    void onePassEqualsEachRowForEachMonth()
    {
        const QList<int> months = monthRange(202412, 202601);
        // The fixed seed makes the same 400 rows on each run, so a failure can be repeated.
        QRandomGenerator rng(65);
        const auto someMonth = [&](int emptyOneIn) {
            if (rng.bounded(emptyOneIn) == 0) return 0;
            // January 2023 to May 2026 is 41 months, which bounds the index. The span reaches past
            // the reported months on both sides, so rows fall before, within and after them.
            return monthRange(202301, 202605)[rng.bounded(41)];
        };
        struct Line {
            ReceivableMonths m;
            Decimal amount;
        };
        QList<Line> lines;
        for (int i = 0; i < 400; ++i) {
            Line l;
            // The arguments say how often a month is missing: one charge in 40, but every second
            // settlement and adjustment on average. Braces evaluate from left to right, which
            // keeps the random sequence the same everywhere.
            l.m = {someMonth(40), someMonth(3), someMonth(2), someMonth(2), someMonth(6), someMonth(5)};
            // The raw values run from -40000000 to 159999900 in steps of 100, so about one amount
            // in five is negative.
            l.amount = Decimal::fromRaw(qint64(rng.bounded(2000000)) * 100 - 40000000); // four decimals, some negative
            lines << l;
        }
        QList<Sums> expected(months.size());
        for (int i = 0; i < months.size(); ++i)
            for (const Line& l : lines) {
                const Shares s = monthShares(l.m, months[i]);
                // Only the sign of a share decides between adding and subtracting the amount. The
                // sums stay exact here, since rounding belongs to gridRows.
                for (int k = 0; k < kSums; ++k) expected[i][k] += s[k] > 0 ? l.amount : s[k] < 0 ? -l.amount : Decimal();
            }
        // Month 0 becomes a NULL date. Others are split by their digits, 202503 into 2025 and 3,
        // and set on the 15th at 10:00, well away from the month's edges and with a time of day
        // the grouping has to ignore.
        const auto dateOf = [](int m) { return m ? QVariant(QDateTime(QDate(m / 100, m % 100, 15), QTime(10, 0))) : QVariant(); };
        for (Db* db : {&m_check->sqlite(), &m_check->postgres()}) {
            db->exec(db->dialect().expandTypes(QStringLiteral("CREATE TEMPORARY TABLE ZJTJ_mix (ZJ_je {money}, ZJ_CNY VARCHAR(6), ZJ_skrq {datetime}, "
                                                              "ZJ_Jzrq {datetime}, ZJ_Tzrq {datetime}, ZJ_Tkrq {datetime}, ZJ_Bdrq {datetime})")));
            // The charge month goes in as text and the five others as dates. The value order must
            // match the column list given to insertRows.
            QList<QVariantList> rows;
            for (const Line& l : lines)
                rows << QVariantList{QVariant::fromValue(l.amount), l.m.charge ? QVariant(QString::number(l.m.charge)) : QVariant(),
                                     dateOf(l.m.collected), dateOf(l.m.settled), dateOf(l.m.adjusted), dateOf(l.m.refunded), dateOf(l.m.added)};
            db->insertRows(QStringLiteral("ZJTJ_mix"),
                           {QStringLiteral("ZJ_je"), QStringLiteral("ZJ_CNY"), QStringLiteral("ZJ_skrq"), QStringLiteral("ZJ_Jzrq"),
                            QStringLiteral("ZJ_Tzrq"), QStringLiteral("ZJ_Tkrq"), QStringLiteral("ZJ_Bdrq")},
                           rows);
            const Figures f = classify(*db, QStringLiteral("ZJTJ_mix"), months);
            // Dropped before the checks, because a failing QVERIFY returns at once and the table's
            // name would then be counted by runTables in later cases.
            db->exec(QStringLiteral("DROP TABLE ZJTJ_mix"));
            QVERIFY(f.anyRows);
            for (int i = 0; i < months.size(); ++i)
                for (int k = 0; k < kSums; ++k)
                    QVERIFY2(f.sums[i][k] == expected[i][k],
                             qPrintable(QStringLiteral("%1 sum %2: %3, row by row %4").arg(months[i]).arg(k).arg(f.sums[i][k].toString(4), expected[i][k].toString(4))));
        }
    }

    void monthRowsOfARange_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("months");
        QTest::addColumn<QString>("closing");
        // The closing month is the one after the range, so a range ending in December has to roll
        // over to January: 202412 gives 202501.
        QTest::newRow("over a new year") << 202311 << 202402 << "202311 202312 202401 202402" << "202403";
        QTest::newRow("one month") << 202406 << 202406 << "202406" << "202407";
        QTest::newRow("December") << 202412 << 202412 << "202412" << "202501";
    }
    // Rows numbered from 1, the closing row after them; with an empty table only 序 and
    // 年月 are written and the closing row keeps the month after the range.
    void monthRowsOfARange()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, months);
        QFETCH(QString, closing);
        // anyRows is not set here. That is what leaves the figure cells blank and puts a month in
        // the closing row, where a filled table shows 结余/合计.
        Figures f;
        f.months = monthRange(from, to);
        f.sums = QList<Sums>(f.months.size());
        const QList<QStringList> rows = gridRows(f);
        QCOMPARE(rows.size(), f.months.size() + 1);
        QStringList shownMonths;
        for (int i = 0; i < f.months.size(); ++i) {
            QCOMPARE(rows[i][0], QString::number(i + 1));
            shownMonths << rows[i][1];
        }
        QCOMPARE(shownMonths.join(QLatin1Char(' ')), months);
        QCOMPARE(rows.last()[0], QString::number(f.months.size() + 1));
        QCOMPARE(rows.last()[1], closing);
        for (const QStringList& r : rows) QCOMPARE(r.mid(2).join(QString()), QString());
    }

    // Derived columns from the row's two-decimal texts, 收缴率 empty at 0, the closing
    // row's balances and totals, an opening figure added to 历年欠, one rounding per sum.
    void gridRowsWorkTheirFigures()
    {
        Figures f;
        f.months = {202501, 202502};
        f.sums = QList<Sums>(2);
        f.anyRows = true;
        const Decimal c004 = Decimal::fromText(QStringLiteral("0.004"));
        f.sums[0][ArrearsOld] = Decimal(100);
        // The sum is 0.012 and shows 0.01. Rounding each line first would give 0.00.
        f.sums[0][DueThisMonth] = c004 + c004 + c004; // three lines of 0.004: one sum, rounded once
        f.sums[0][CollectedOld] = Decimal(40);
        f.sums[0][Advance] = Decimal(10);
        f.sums[0][AdvanceCarriedIn] = Decimal(5);
        // The adjustment appears in its own column only: the 应收余额 of 67.51 is reached without the
        // -7.
        f.sums[0][SettlementAdjustment] = Decimal(-7);
        f.sums[1][ArrearsLastYear] = Decimal(30);
        f.sums[1][ArrearsThisYear] = Decimal::fromText(QStringLiteral("20.005"));
        f.sums[1][DueThisMonth] = Decimal(50);
        // 25 collected against an 应收合计 of 100.01 is 24.9975 percent, shown as 25.00 in column 16.
        f.sums[1][CollectedThisMonth] = Decimal(25);
        f.sums[1][AdvanceBalance] = Decimal(8);
        f.sums[1][Overpaid] = Decimal(3);
        // One opening figure for each month, in the order of f.months. The list may also be empty,
        // as in the later part of this case.
        f.openingArrears = {Decimal::fromText(QStringLiteral("12.50")), Decimal()};
        const QList<QStringList> rows = gridRows(f);
        QCOMPARE(rows.size(), 3);
        // 历年欠 12.50 + 100; 应收合计 112.51; 实收合计 40 + 10; 应收余额 112.51 - 50 - 5 + 10;
        // 收缴率 (50 - 10 + 5) * 100 / 112.51.
        QCOMPARE(rows[0], (QStringList{"1", "202501", "112.50", "0.00", "0.00", "0.01", "112.51", "40.00", "0.00", "0.00", "0.00", "10.00",
                                       "50.00", "5.00", "67.51", "0.00", "40.00", "0.00", "0.00", "-7.00", "0.00"}));
        // 当年欠 20.005 shows 20.01 (half away from zero); nothing collected: 收缴率 0.00.
        QCOMPARE(rows[1], (QStringList{"2", "202502", "0.00", "30.00", "20.01", "50.00", "100.01", "0.00", "0.00", "0.00", "25.00", "0.00",
                                       "25.00", "0.00", "75.01", "8.00", "25.00", "3.00", "0.00", "0.00", "0.00"}));
        // Closing: totals of 当月应收 … 补打调整; 历年欠 0 - 0, 上年欠 30 - 0, 当年欠 20.01 + 50 - 0 - 25 - 0;
        // 应收余额, 预收余额 and 溢收 of the last row; 应收合计 = 应收余额; no 收缴率.
        QCOMPARE(rows[2], (QStringList{"3", "结余/合计", "0.00", "30.00", "45.01", "50.01", "75.01", "40.00", "0.00", "0.00", "25.00", "10.00",
                                       "75.00", "5.00", "75.01", "8.00", "", "3.00", "0.00", "-7.00", "0.00"}));

        // anyRows stays true, so this is a filled table whose first month has nothing due: the
        // rate cell must be blank rather than 0.00 or a division by zero.
        f.sums[0] = Sums{};
        f.openingArrears.clear();
        QCOMPARE(gridRows(f)[0][16], QString()); // 应收合计 0: no 收缴率

        // 收缴率 rounded once: 87.51 * 100 / 1002.98 = 8.7249995… shows 8.72, not 8.73.
        f.sums[0][DueThisMonth] = Decimal::fromText(QStringLiteral("1002.98"));
        f.sums[0][CollectedOld] = Decimal::fromText(QStringLiteral("87.51"));
        // Rounding to four decimals on the way would give 8.7250 and then 8.73, so the quotient
        // must be rounded to two decimals in a single step.
        QCOMPARE(gridRows(f)[0][16], QStringLiteral("8.72"));
    }

    void officeTabMatchesTheHandWorkedTableOnBothBackEnds()
    {
        // The run is handed over as a callable so that check can make it on a connection of its
        // choosing. It returns a description of the difference, empty when all agree.
        const QString why = m_check->check([](Db& db) { return texts(byOffice(db, office41(), kStart)); },
                                           QStringLiteral(CORVANTA_REPORTS_EXPECTED "/monthly_byoffice.tsv"));
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    // The groups a run copies into its table, each tab's read: the SQLite text (which
    // SQLite inserts as it selects) and the PostgreSQL text (whose rows the program
    // inserts) give the same groups on one data set. The unit tab's accounts are this
    // case's own, rolled back after it.
    void bothTextsGiveTheSameGroups_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::newRow("office") << QStringLiteral("office");
        QTest::newRow("two offices") << QStringLiteral("offices");
        QTest::newRow("building") << QStringLiteral("building");
        QTest::newRow("a building's units") << QStringLiteral("building units");
        QTest::newRow("ticked units") << QStringLiteral("units");
    }
    void bothTextsGiveTheSameGroups()
    {
        QFETCH(QString, tab);
        // Declared outside the if block so that the transactions, and with them the inserted
        // accounts, last until the comparison at the end of the case.
        std::vector<std::unique_ptr<Transaction>> rollback;
        // Matches both "units" and "building units", the two cases that read household accounts,
        // but not "building".
        if (tab.endsWith(QLatin1String("units"))) {
            for (Db* db : m_check->both()) {
                rollback.push_back(std::make_unique<Transaction>(*db));
                // Two units get the same accounts, but the ticked-units case asks for A103 alone,
                // so a query that ignored the unit would return twice the rows.
                for (const char* room : {"A101", "A103"}) {
                    const qint64 unit = db->scalar(QStringLiteral("SELECT S_ID FROM 室表 WHERE 室 = ?"), {QString::fromLatin1(room)}).toLongLong();
                    const qint64 account = db->insert(QStringLiteral("INSERT INTO 业主表 (S_ID, 姓名) VALUES (?, '王业主')"), {unit}, QStringLiteral("ZH_ID"));
                    // Each account gets a collected and an uncollected row for November, a
                    // collected one for December and one of nature 02, which the condition on
                    // nature 01 must leave out. The 50.125 carries a fraction of a cent into the
                    // comparison.
                    db->execute(QStringLiteral("INSERT INTO WYZJ (ZJ_LX, ZJ_CNY, ZJ_JE, ZH_ID, FWXZ_DH, ZJ_SKRQ) VALUES ('02', '202511', 50.125, ?, '01', ?), "
                                               "('02', '202511', 70, ?, '01', NULL), ('02', '202512', 30, ?, '01', ?), ('02', '202512', 40, ?, '02', NULL)"),
                                {account, QDateTime(QDate(2025, 11, 20), QTime(9, 30)), account, account, QDateTime(QDate(2025, 12, 2), QTime(0, 0)), account});
                }
            }
        }
        // Ids are looked up by name on each connection, since the two databases need not number
        // their rows alike.
        const auto building = [](Db& db, const char* name) {
            return db.scalar(QStringLiteral("SELECT L_ID FROM 楼表 WHERE 地址1 = ?"), {QString::fromUtf8(name)}).toLongLong();
        };
        const auto read = [&](Db& db) {
            if (tab == QLatin1String("office")) return officeGroups(db.dialect(), office41());
            if (tab == QLatin1String("offices"))
                return officeGroups(db.dialect(), {{QStringLiteral("41"), QStringLiteral("42")}, {QStringLiteral("01"), QStringLiteral("02")}, 202501, 202612});
            if (tab == QLatin1String("building"))
                return buildingGroups(db.dialect(), {{building(db, "A座"), building(db, "C座")}, {QStringLiteral("01"), QStringLiteral("03")}, 202501, 202612});
            UnitConditions c;
            c.natures = {QStringLiteral("01")};
            c.items = {QStringLiteral("02")};
            c.fromMonth = 202511;
            c.toMonth = 202512;
            if (tab == QLatin1String("building units")) {
                c.allUnits = true;
                c.building = building(db, "A座");
            } else {
                c.units = {db.scalar(QStringLiteral("SELECT S_ID FROM 室表 WHERE 室 = 'A103'")).toLongLong()};
            }
            return unitGroups(db.dialect(), c);
        };
        namedqueries::SameRows how;
        how.anyOrder = true; // the table is read whole, grouped again by its months
        how.read = [](const QSqlQuery& q, const Dialect&) {
            QStringList row{namedqueries::cellText(q.value(0)), namedqueries::cellText(q.value(1))};
            // The five dates are brought to one text form, because the drivers may hand them over
            // differently, and a NULL gets a mark of its own so it cannot pass for an empty text.
            for (int col = 2; col < 7; ++col)
                row << (q.value(col).isNull() ? QStringLiteral("<null>") : toDateTime(q.value(col)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            return row;
        };
        // The bound values are worked out again for each connection because they contain ids
        // looked up there.
        const QString why = m_check->sameRows(read(m_check->sqlite()).query, [&](Db& db) { return read(db).values; }, how);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    // The building tab: the contract's receivables under the building of its first unit,
    // an ended link included; the meter lines of a cent's fractions added exactly.
    void buildingTabCountsContractsUnderTheirFirstUnit()
    {
        for (Db* db : {&m_check->sqlite(), &m_check->postgres()}) {
            const auto building = [db](const char* name) {
                return db->scalar(QStringLiteral("SELECT L_ID FROM 楼表 WHERE 地址1 = ?"), {QString::fromUtf8(name)}).toLongLong();
            };
            const BuildingConditions meters{{building("C座")}, {QStringLiteral("03")}, 202601, 202601};
            // 0.004 + 0.004 + 0.004 + 0.003 = 0.015, shown 0.02 (their cent figures would add to 0.00).
            QCOMPARE(texts(byBuilding(*db, meters, kStart))[0][5], QStringLiteral("0.02"));

            // Opened inside the loop, so the added link is undone on each back end before the next
            // one is used, and also when a comparison returns early.
            Transaction tx(*db);
            // H42-02 (unit C102) gets an ended link to A101, a lower unit in A座: its rent now counts there.
            db->execute(QStringLiteral("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期, 终止日期) SELECT h.ID, s.S_ID, ?, ? FROM 合同信息 h, 室表 s "
                                       "WHERE h.合同编号 = 'H42-02' AND s.室 = 'A101'"),
                        {QDateTime(QDate(2024, 1, 1), QTime(0, 0)), QDateTime(QDate(2024, 6, 30), QTime(0, 0))});
            const BuildingConditions a{{building("A座")}, {QStringLiteral("01")}, 202510, 202510};
            const BuildingConditions c{{building("C座")}, {QStringLiteral("01")}, 202510, 202510};
            // A座 202510: H41-01 1000.00 + H41-02 2000.00 + H42-02 1200.00; C座: H42-01 3000.00 only.
            QCOMPARE(texts(byBuilding(*db, a, kStart))[0][5], QStringLiteral("4200.00"));
            // The rent of 1200.00 must leave C座 as well as reach A座; checking both buildings shows
            // it is moved and not counted twice.
            QCOMPARE(texts(byBuilding(*db, c, kStart))[0][5], QStringLiteral("3000.00"));
        }
    }

    // The unit operation: household accounts of the building (an account with no 说明
    // among them), with the opening balances less their earlier collections in 历年欠
    // and the month's collections on them in 收历年.
    void unitOperationAddsOpeningBalances()
    {
        for (Db* db : {&m_check->sqlite(), &m_check->postgres()}) {
            Transaction tx(*db);
            const qint64 unit = db->scalar(QStringLiteral("SELECT S_ID FROM 室表 WHERE 室 = 'A103'")).toLongLong();
            const qint64 building = db->scalar(QStringLiteral("SELECT L_ID FROM 室表 WHERE 室 = 'A103'")).toLongLong();
            const qint64 account = db->insert(QStringLiteral("INSERT INTO 业主表 (S_ID, 姓名) VALUES (?, '王业主')"), {unit}, QStringLiteral("ZH_ID"));
            // Neither row has a collection date, so the 50 is due in 202511 and turns into 当年欠 in
            // 202512.
            db->execute(QStringLiteral("INSERT INTO WYZJ (ZJ_LX, ZJ_CNY, ZJ_JE, ZH_ID, FWXZ_DH) VALUES ('02', '202511', 50, ?, '01'), "
                                       "('02', '202511', 70, ?, '02')"),
                        {account, account});
            const qint64 balance = db->insert(QStringLiteral("INSERT INTO WYZQ (ZH_ID, QC_lx, QC_yszj, FWXZ_DH) VALUES (?, '02', 500, '01')"), {account},
                                              QStringLiteral("QC_ID"));
            db->execute(QStringLiteral("INSERT INTO WYZQ (ZH_ID, QC_lx, QC_yszj, FWXZ_DH) VALUES (?, '01', 900, '01')"), {account});
            // One collection lies before the reported range and one in its second month. The first
            // lowers the opening balance to 300, while the second is shown as collected in
            // December and leaves that month's 历年欠 at 300.
            db->execute(QStringLiteral("INSERT INTO WYSZ (QC_ID, SZ_je, sz_szrq) VALUES (?, 200, ?), (?, 100, ?)"),
                        {balance, QDate(2025, 10, 8), balance, QDate(2025, 12, 3)});
            UnitConditions c;
            c.building = building;
            c.allUnits = true;
            c.natures = {QStringLiteral("01")};
            c.items = {QStringLiteral("02")};
            c.fromMonth = 202511;
            c.toMonth = 202512;
            const QList<QStringList> rows = texts(byUnit(*db, c, kStart));
            QCOMPARE(rows.size(), 3);
            // 202511: 历年欠 500 - 200 (collected 202510); due 50 (nature 02's 70 and item 01's balance left out).
            QCOMPARE(rows[0].mid(2, 6), (QStringList{"300.00", "0.00", "0.00", "50.00", "350.00", "0.00"}));
            // 202512: 历年欠 still 300; 收历年 the 100 of 202512; 当年欠 50; rate 100 * 100 / 350.
            QCOMPARE(rows[1].mid(2, 6), (QStringList{"300.00", "0.00", "50.00", "0.00", "350.00", "100.00"}));
            QCOMPARE(rows[1][16], QStringLiteral("28.57"));
            QCOMPARE(runTables(*db), 0);
        }
    }

    // The run's table is dropped after a run, a failure and a cancel.
    void noTableIsLeftBehind()
    {
        for (Db* db : {&m_check->sqlite(), &m_check->postgres()}) {
            byOffice(*db, office41(), kStart);
            QCOMPARE(runTables(*db), 0);
            // The step is reported while the run's table exists, as the two-connection case
            // confirms by counting it there, so the throw really tests the clean-up.
            AtClassing failing([] { throw DbError(QStringLiteral("连接中断")); });
            QVERIFY_THROWS_EXCEPTION(DbError, byOffice(*db, office41(), kStart, failing));
            QCOMPARE(runTables(*db), 0);
            // No office ticked: no table is made, so the month pass fails to read it.
            QVERIFY_THROWS_EXCEPTION(DbError, byOffice(*db, {{}, {QStringLiteral("01")}, 202501, 202502}, kStart));
            QCOMPARE(runTables(*db), 0);
            AtClassing cancelling([] { throw report::Cancelled(); });
            // The building id is arbitrary: the run is cancelled at the classing step, before its
            // figures matter. The exception must arrive as report::Cancelled and not be turned
            // into a DbError.
            QVERIFY_THROWS_EXCEPTION(report::Cancelled, byBuilding(*db, {{1}, {QStringLiteral("01")}, 202501, 202502}, kStart, cancelling));
            QCOMPARE(runTables(*db), 0);
        }
    }

    // Two runs started in one second on two connections (two workstations): each has a
    // table of its own, and both give the whole figures.
    void runsOfOneSecondOnTwoConnectionsKeepApart()
    {
        for (Db* db : {&m_check->sqlite(), &m_check->postgres()}) {
            // Declared in the loop body, so the connection name serves one back end at a time.
            Db other(QStringLiteral("monthly-second"));
            QVERIFY(other.open(db->params()));
            QList<QStringList> second;
            AtClassing meanwhile([&] {
                // Counted before the second run starts, so only the first run's table can be
                // there. A failing QCOMPARE leaves just this lambda; second then stays empty and
                // the comparison below fails as well.
                QCOMPARE(runTables(*db), 1);
                second = texts(byOffice(other, office41(), kStart));
            });
            const QList<QStringList> first = texts(byOffice(*db, office41(), kStart, meanwhile));
            QCOMPARE(first.size(), 7);
            QCOMPARE(second, first);
            // Column 5 of the closing row is the 当月应收 total. The fixed amount rules out two runs
            // that agree because both lost rows.
            QCOMPARE(first[6][5], QStringLiteral("18051.25"));
        }
    }

    // Each condition object lacks one thing or several, and the expected text names the first one
    // missing. The unit conditions are filled step by step, showing the order unit, nature, item.
    void conditionsAreRefusedInOrder()
    {
        QCOMPARE(buildingRefusal({{}, {QStringLiteral("01")}, 202501, 202501}), QStringLiteral("请选择楼号"));
        QCOMPARE(buildingRefusal({{1}, {}, 202501, 202501}), QStringLiteral("请选择收费项目"));
        QCOMPARE(officeRefusal({{}, {}, 202501, 202501}), QStringLiteral("请选择收费项目"));
        QCOMPARE(officeRefusal({{}, {QStringLiteral("01")}, 202501, 202501}), QString()); // no office: the month pass tells it
        UnitConditions u;
        QCOMPARE(unitRefusal(u), QStringLiteral("请确定室号"));
        // Asking for the whole building takes the place of ticking single units, so the check
        // moves on to the nature.
        u.allUnits = true;
        QCOMPARE(unitRefusal(u), QStringLiteral("请选定房屋性质"));
        u.natures = {QStringLiteral("01")};
        QCOMPARE(unitRefusal(u), QStringLiteral("请选择收费项目"));
    }

    void monthCheck_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // The index of the box at fault: 0 for the first month, 1 for the second, -1 when both are
        // usable. Reversed months are no fault but are reported through swap.
        QTest::addColumn<int>("failing");
        QTest::addColumn<bool>("swap");
        QTest::newRow("in order") << "202401" << "202412" << -1 << false;
        QTest::newRow("reversed") << "202412" << "202401" << -1 << true;
        QTest::newRow("from five characters") << "20241" << "202412" << 0 << false;
        QTest::newRow("to seven characters") << "202401" << "2024121" << 1 << false;
        // The first box has a bad month but six characters, the second only five. The second is
        // reported, so both lengths are checked before either month.
        QTest::newRow("both wrong: lengths first") << "202413" << "20241" << 1 << false;
        QTest::newRow("from month 13") << "202413" << "202412" << 0 << false;
        QTest::newRow("to month 00") << "202401" << "202400" << 1 << false;
        QTest::newRow("letters") << "2024ab" << "202401" << 0 << false;
    }
    void monthCheck()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, failing);
        QFETCH(bool, swap);
        // Starts as true so that failingMonthBox has to clear it itself, in the failing cases too.
        bool swapped = true;
        QCOMPARE(failingMonthBox(from, to, &swapped), failing);
        QCOMPARE(swapped, swap);
    }

    // The title drops the item's code, whatever its length, up to the space. With no single item
    // chosen it takes the first entry of the list, here 02 before 01, and not the lowest code. The
    // subtitle keeps its labels even when their values are empty.
    void printTexts()
    {
        QCOMPARE(printTitle(QStringLiteral("01 租金"), {}), QStringLiteral("租金月表报"));
        QCOMPARE(printTitle(QStringLiteral("101 物业费"), {}), QStringLiteral("物业费月表报"));
        QCOMPARE(printTitle(QString(), {QStringLiteral("02 物业管理费"), QStringLiteral("01 租金")}), QStringLiteral("物业管理费月表报"));
        QCOMPARE(printSubtitle(QString(), QStringLiteral("202401"), QStringLiteral("202412")),
                 QStringLiteral("统计范围： 统计性质： 统计日期：202401 - 202412"));
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output has to be included after
// it; without that the meta-object code would be missing at link time.
QTEST_MAIN(TestMonthlyReport)
#include "tst_monthlyreport.moc"
