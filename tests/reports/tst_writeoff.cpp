/*
 * Checks the table of amounts due and collected for each contract and month, comparing whole
 * result tables as text. Three contracts with known amounts are added to both databases before the
 * first test, and the table tests read them or the common fixture without changing anything. The
 * tests of the refusals and of the column heads work on conditions and month numbers alone and
 * touch no database.
 */
#include <QtTest>

#include "common/db.h"
#include "reports/writeoff.h"
#include "support/collectionextras.h"
#include "support/reportcheck.h"

#ifndef CORVANTA_REPORTS_EXPECTED
#error "CORVANTA_REPORTS_EXPECTED names the folder of the expected tables (tests/reports/CMakeLists.txt)"
#endif

namespace {

QDateTime writeOffDay(int m, int d)
{
    return QDateTime(QDate(2024, m, d), QTime(9, 30));
}

// Contracts of 2024 on buildings of their own (W1 …).
void addWriteOffCases(Db& db)
{
    Transaction tx(db);
    // One building for each contract: choosing a building then picks out exactly one contract, and
    // the table worked out for buildings C座 and D座 stays as it is.
    for (const char* b : {"W1", "W2", "W3"}) extras::addBuilding(db, QStringLiteral("41"), QString::fromLatin1(b));
    const QString rent = QStringLiteral("01");
    extras::addContract(db, {QStringLiteral("W-1"), QStringLiteral("41"), {QStringLiteral("W1-1")}, QVariant(), QStringLiteral("W1座")});
    extras::addReceivable(db, {QStringLiteral("W-1"), rent, QStringLiteral("202401"), QStringLiteral("150.00"), writeOffDay(1, 5), QStringLiteral("150.00")});
    // A second amount for the same contract, item and month, left open. The two add up to 200.00
    // due and 150.00 collected, which leaves 50.00.
    extras::addReceivable(db, {QStringLiteral("W-1"), rent, QStringLiteral("202401"), QStringLiteral("50.00")});
    // The area is given as 66.5 and shown as 66.50. The closing date at the end is what puts [已中止]
    // after the customer's name.
    extras::addContract(db, {QStringLiteral("W-2"), QStringLiteral("41"), {QStringLiteral("W2-1")}, QStringLiteral("66.5"), QString(),
                             QDate(2024, 6, 30)});
    // No collected amount is given, and the full 100.00 counts as collected. The money came in on
    // 1 March but is set against January, the month it was due for.
    extras::addReceivable(db, {QStringLiteral("W-2"), rent, QStringLiteral("202401"), QStringLiteral("100.00"), writeOffDay(3, 1)});
    extras::addContract(db, {QStringLiteral("W-3"), QStringLiteral("41"), {QStringLiteral("W3-1")}});
    extras::addReceivable(db, {QStringLiteral("W-3"), rent, QStringLiteral("202402"), QStringLiteral("80.00")});
    // Collected though nothing was due in January: the month still shows "-" and "-".
    extras::addReceivable(db, {QStringLiteral("W-3"), rent, QStringLiteral("202401"), QStringLiteral("0.00"), writeOffDay(1, 9)});
    tx.commit();
}

} // namespace

// The write-off status per contract and month with its totals and rates, on SQLite and
// PostgreSQL in each test.
class TestWriteOff : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportCheck> m_check;

    static reports::WriteOffConditions conditions(Db& db, const QStringList& buildings, const QString& year, const QString& from,
                                                  const QString& to)
    {
        reports::WriteOffConditions c;
        // The ids are looked up in the database being queried, since the same building needn't
        // have the same id in both.
        for (const QString& b : buildings) c.buildings << extras::buildingId(db, b);
        c.items = QStringList{QStringLiteral("01"), QStringLiteral("02")};
        c.year = year;
        c.fromMonth = from;
        c.toMonth = to;
        return c;
    }

private slots:
    void initTestCase()
    {
        m_check = std::make_unique<ReportCheck>();
        for (Db* db : m_check->both()) addWriteOffCases(*db);
    }
    void cleanupTestCase() { m_check.reset(); }

    void fixtureMatchesTheHandWorkedTable()
    {
        const QString why = m_check->check(
            [](Db& db) {
                // Entry 1 is the second half of the year, as the tags below confirm; its own month
                // texts go into the conditions just as typed ones would.
                const reports::WriteOffPeriod& half = reports::writeOffPeriods().at(1);
                return ReportCheck::textOf(reports::writeOffRows(
                    db, conditions(db, {QStringLiteral("C座"), QStringLiteral("D座")}, QStringLiteral("2025"), half.fromMonth, half.toMonth)));
            },
            QStringLiteral(CORVANTA_REPORTS_EXPECTED "/writeoff.tsv"));
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QCOMPARE(reports::writeOffTag(QStringLiteral("2025"), reports::writeOffPeriods().at(1).name), QStringLiteral("统计时段：2025年下半年"));
        QCOMPARE(reports::writeOffTag(QStringLiteral("2024"), reports::writeOffPeriods().at(0).name), QStringLiteral("统计时段：2024年上半年"));
    }

    void monthsMarkedByHand_data()
    {
        // Each expected row is one text with tabs between the cells: number, contract and place,
        // customer, area, then due and collected for each month, then the totals due, collected
        // and outstanding. A contract row is followed by one row of sums and one of rates.
        QTest::addColumn<QString>("building");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("expected");
        // 200.00 due, 150.00 collected: both amounts, rate 75.00%.
        QTest::newRow("part collected") << "W1" << "1" << "01"
                                        << QStringList{"1\tW-1/W1座\t商户W-1\t\t200.00\t150.00\t200.00\t150.00\t50.00",
                                                       "\t按金额统计：\t\t0.00\t200.00\t150.00\t200.00\t150.00\t50.00",
                                                       "\t按金额统计收缴率：\t\t\t\t75.00%\t\t75.00%\t"};
        // A month collected in full shows a tick in the contract's row, while the sums keep the
        // figure. This contract has no place text, and its second cell stays empty, with the
        // contract number left out as well.
        QTest::newRow("collected, terminated") << "W2" << "01" << "1"
                                               << QStringList{"1\t\t商户W-2[已中止]\t66.50\t100.00\t√\t100.00\t100.00\t0.00",
                                                              "\t按金额统计：\t\t66.50\t100.00\t100.00\t100.00\t100.00\t0.00",
                                                              "\t按金额统计收缴率：\t\t\t\t100.00%\t\t100.00%\t"};
        // January has nothing due (a collected 0.00): "-" and "-", no rate; February open.
        QTest::newRow("nothing due") << "W3" << "1" << "2"
                                     << QStringList{"1\t\t商户W-3\t\t-\t-\t80.00\t0.00\t80.00\t0.00\t80.00",
                                                    "\t按金额统计：\t\t0.00\t0.00\t0.00\t80.00\t0.00\t80.00\t0.00\t80.00",
                                                    "\t按金额统计收缴率：\t\t\t\t\t\t0.00%\t\t0.00%\t"};
        // Month 13 is accepted and matches nothing; no contract row, no totals.
        QTest::newRow("month 13") << "W1" << "13" << "13" << QStringList{};
    }
    void monthsMarkedByHand()
    {
        QFETCH(QString, building);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, expected);
        QList<QStringList> want;
        // The split keeps empty parts. They are needed, since the row of rates ends in a tab and
        // its last cell is empty.
        for (const QString& l : expected) want << l.split(QLatin1Char('\t'));
        for (Db* db : m_check->both()) {
            const auto c = conditions(*db, {building}, QStringLiteral("2024"), from, to);
            // Month 13 passes here as well, so its empty table comes from the query and not from a
            // refusal.
            QVERIFY(reports::writeOffRefusal(c).isEmpty());
            QCOMPARE(ReportCheck::textOf(reports::writeOffRows(*db, c)), want);
        }
    }

    void conditionsAreRefusedBeforeAnyQuery_data()
    {
        QTest::addColumn<bool>("building");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("items");
        QTest::addColumn<QString>("message");
        const QString format = QStringLiteral("月份格式不正确，请重新输入(例：01)");
        // Building, year, month and item are all wrong in this row, which shows that the building
        // is asked for first. Each refused row after it breaks a single rule.
        QTest::newRow("no building first") << false << "" << "003" << "1" << false << "请选择统计区域！";
        QTest::newRow("three digits") << true << "2024" << "003" << "06" << true << format;
        QTest::newRow("letters") << true << "2024" << "ab" << "06" << true << format;
        QTest::newRow("empty month") << true << "2024" << "" << "06" << true << format;
        QTest::newRow("two-digit year") << true << "24" << "01" << "06" << true << "年份格式不正确，请输入四位数字年份(例：2024)";
        // The second character is the letter O, not a zero.
        QTest::newRow("year with letters") << true << "2O24" << "01" << "06" << true << "年份格式不正确，请输入四位数字年份(例：2024)";
        // The months have to be compared as numbers: as text, 06 would come before 5 and the range
        // would pass.
        QTest::newRow("end before start") << true << "2024" << "06" << "5" << true << "起始年月不能大于结束年月";
        QTest::newRow("no item") << true << "2024" << "01" << "06" << false << "请选择收费项目!";
        QTest::newRow("3 as 03") << true << "2024" << "3" << "03" << true << "";
        QTest::newRow("13 stays") << true << "2024" << "13" << "13" << true << "";
    }
    void conditionsAreRefusedBeforeAnyQuery()
    {
        QFETCH(bool, building);
        QFETCH(QString, year);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, items);
        QFETCH(QString, message);
        reports::WriteOffConditions c;
        // Any id will do, because the refusal looks only at whether a building was chosen.
        if (building) c.buildings << 1;
        if (items) c.items << QStringLiteral("01");
        c.year = year;
        c.fromMonth = from;
        c.toMonth = to;
        QCOMPARE(reports::writeOffRefusal(c).text, message);
        // Both accepted rows start and end in the same month, 3 and 03 being equal. A new accepted
        // row that spans several months would need its own count here.
        if (message.isEmpty()) QCOMPARE(reports::writeOffMonths(c).size(), 1);
    }

    void headsOfTheMonths()
    {
        QStringList heads;
        for (const ReportColumn& c : reports::writeOffColumns({3, 4})) heads << c.title;
        // Four leading columns, a pair for each month and three totals make 11 for two months.
        // Only the first column of a pair names its month.
        QCOMPARE(heads, (QStringList{"序", "合同编号/座落", "客户名称", "面积", "3月", "收款", "4月", "收款", "合计应收", "合计已收", "合计欠收"}));
    }
};

QTEST_MAIN(TestWriteOff)
#include "tst_writeoff.moc"
