/*
 * Checks the sums of collections per office and charge year against hand-worked figures, running
 * the same queries on two databases. The setup slot adds one set of contracts and receivables to
 * both, and the test slots share it, varying only the query conditions. Results go from the
 * grouped sums through the row builder to plain text cells, which are compared whole, so order and
 * number format count too. The fixture test uses other offices and dates, which keeps the added
 * rows out of its table.
 */
#include <QtTest>

#include "common/db.h"
#include "reports/yearlycollections.h"
#include "support/collectionextras.h"
#include "support/reportcheck.h"

#ifndef CORVANTA_REPORTS_EXPECTED
#error "CORVANTA_REPORTS_EXPECTED names the folder of the expected tables (tests/reports/CMakeLists.txt)"
#endif

namespace {

QDateTime yearlyAt(int d, int h)
{
    return QDateTime(QDate(2023, 3, d), QTime(h, 0));
}

// Office 44 (buildings Y1, Y2) and 45 (Y3), collections of March 2023 for old charge years.
void addYearlyCases(Db& db)
{
    // One transaction covers all the inserts, so a failure part way leaves no half-filled case
    // data behind.
    Transaction tx(db);
    // Only 44 and 45 get an office row here; 49, used further down, is deliberately absent from
    // this insert.
    db.execute(QStringLiteral("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 对应部门代号, 商用物业) VALUES ('44', '北区商场', '44', 1), "
                              "('45', '中区商场', '45', 1)"));
    // Y1 goes in before Y3: the Y-2 case below relies on unit Y1-2 having a smaller id than Y3-1.
    extras::addBuilding(db, QStringLiteral("44"), QStringLiteral("Y1"));
    extras::addBuilding(db, QStringLiteral("45"), QStringLiteral("Y3"));
    const QString rent = QStringLiteral("01");
    extras::addContract(db, {QStringLiteral("Y-1"), QStringLiteral("44"), {QStringLiteral("Y1-1")}});
    extras::addReceivable(db, {QStringLiteral("Y-1"), rent, QStringLiteral("201905"), QStringLiteral("1000.00"), yearlyAt(1, 9)});
    // At 15:00 of the last day: counts.
    extras::addReceivable(db, {QStringLiteral("Y-1"), rent, QStringLiteral("202201"), QStringLiteral("500.00"), yearlyAt(2, 15)});
    extras::ReceivableSpec refunded{QStringLiteral("Y-1"), rent, QStringLiteral("202001"), QStringLiteral("300.00"), yearlyAt(1, 9)};
    // Collected on the 1st, inside the window, and refunded on the 5th, after it. The refund still
    // removes the 300.00, so 2020 stays at 0.00.
    refunded.refunded = yearlyAt(5, 9);
    extras::addReceivable(db, refunded);
    // Midnight of the 3rd is the first moment after a window ending on the 2nd. If the end were
    // taken one day too far, 77.00 would appear under 2021.
    extras::addReceivable(db, {QStringLiteral("Y-1"), rent, QStringLiteral("202101"), QStringLiteral("77.00"), yearlyAt(3, 0)});
    // Units in two offices: its first unit (Y1-2, the smaller id) places it in 44.
    extras::addContract(db, {QStringLiteral("Y-2"), QStringLiteral("45"), {QStringLiteral("Y3-1"), QStringLiteral("Y1-2")}});
    extras::addReceivable(db, {QStringLiteral("Y-2"), rent, QStringLiteral("202201"), QStringLiteral("1000.00"), yearlyAt(2, 8)});
    // Office 49 has buildings but no row of its own.
    extras::addBuilding(db, QStringLiteral("49"), QStringLiteral("Y9"));
    extras::addContract(db, {QStringLiteral("Y-9"), QStringLiteral("49"), {QStringLiteral("Y9-1")}});
    // The charge month 201801 is older than the others, so this row alone can move the first year
    // from 2019 to 2018.
    extras::addReceivable(db, {QStringLiteral("Y-9"), rent, QStringLiteral("201801"), QStringLiteral("40.00"), yearlyAt(1, 10)});
    tx.commit();
}

// Both dates are whole days and both count. Tests that need other conditions change their own copy
// of this value.
reports::YearlyConditions marchConditions()
{
    return {{QStringLiteral("44"), QStringLiteral("45")}, {QStringLiteral("01")}, QDate(2023, 3, 1), QDate(2023, 3, 2)};
}

} // namespace

// Collections per office and charge year and the units behind an amount, on SQLite and
// PostgreSQL in each test.
class TestYearlyCollections : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportCheck> m_check;

private slots:
    void initTestCase()
    {
        m_check = std::make_unique<ReportCheck>();
        for (Db* db : m_check->both()) addYearlyCases(*db);
    }
    void cleanupTestCase() { m_check.reset(); }

    void fixtureMatchesTheHandWorkedTable()
    {
        const reports::YearlyConditions c{{QStringLiteral("41"), QStringLiteral("42")},
                                          {QStringLiteral("01"), QStringLiteral("02")},
                                          QDate(2024, 12, 1),
                                          QDate(2025, 2, 10)};
        const QString why = m_check->check(
            [c](Db& db) {
                const auto sums = reports::yearlyCollections(db, c);
                // A query that finds nothing is compared as an empty table, which avoids
                // dereferencing an empty optional.
                if (!sums) return QList<QStringList>{};
                return ReportCheck::textOf(reports::yearlyRows(*sums));
            },
            QStringLiteral(CORVANTA_REPORTS_EXPECTED "/yearlycollections.tsv"));
        // An empty text means the tables agree; otherwise the text becomes the failure message.
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    // Charge years 2019 and 2022: every year between gets its column of 0.00; the
    // refunded row and the one collected after the window are left out; the contract with
    // a unit in 45 counts under its first unit's office 44 only.
    void everyYearBetweenTheFirstAndTheLast()
    {
        for (Db* db : m_check->both()) {
            const auto sums = reports::yearlyCollections(*db, marchConditions());
            // QVERIFY leaves the slot on failure, so the lines below dereference the result only
            // when there is one.
            QVERIFY(sums);
            QCOMPARE(qMakePair(sums->firstYear, sums->lastYear), qMakePair(2019, 2022));
            // The 2022 cell is 500.00 of Y-1 plus 1000.00 of Y-2, and 1000.00 from 2019 brings the
            // total to 2500.00. Office 45 was chosen too but gets no row, as its only contract
            // counts under 44.
            QCOMPARE(ReportCheck::textOf(reports::yearlyRows(*sums)),
                     (QList<QStringList>{{"1", "44 北区商场", "1000.00", "0.00", "0.00", "1500.00", "2500.00"},
                                         {"", "实收小计", "1000.00", "0.00", "0.00", "1500.00", "2500.00"}}));
        }
        QStringList heads;
        for (const ReportColumn& c : reports::yearlyColumns(2019, 2022)) heads << c.title;
        // The titles must line up with the seven cells of each row above: two leading columns, one
        // per year, then the total.
        QCOMPARE(heads, (QStringList{"序", "管理处", "2019年度", "2020年度", "2021年度", "2022年度", "实收合计"}));
    }

    // The collections of an office without its row show in no row, yet their charge
    // year still opens the range.
    void officeWithoutItsRowWidensTheYears()
    {
        reports::YearlyConditions c = marchConditions();
        c.offices = QStringList{QStringLiteral("44"), QStringLiteral("49")};
        for (Db* db : m_check->both()) {
            const auto sums = reports::yearlyCollections(*db, c);
            QVERIFY(sums);
            QCOMPARE(qMakePair(sums->firstYear, sums->lastYear), qMakePair(2018, 2022));
            // The 40.00 of office 49 is missing from the subtotal as well as from the rows, so the
            // 2018 column holds 0.00 throughout.
            QCOMPARE(ReportCheck::textOf(reports::yearlyRows(*sums)),
                     (QList<QStringList>{{"1", "44 北区商场", "0.00", "1000.00", "0.00", "0.00", "1500.00", "2500.00"},
                                         {"", "实收小计", "0.00", "1000.00", "0.00", "0.00", "1500.00", "2500.00"}}));
            c.offices = QStringList{QStringLiteral("49")};
            const auto alone = reports::yearlyCollections(*db, c);
            QVERIFY(alone);
            QCOMPARE(qMakePair(alone->firstYear, alone->lastYear), qMakePair(2018, 2018));
            // Finding collections and having rows to show are separate outcomes: the result
            // exists, with its year range, but not even a subtotal row is built.
            QVERIFY(reports::yearlyRows(*alone).isEmpty());
            // The conditions outlive the loop pass, so both offices are put back for the next
            // database.
            c.offices = QStringList{QStringLiteral("44"), QStringLiteral("49")};
        }
    }

    void unitDetail_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QList<QStringList>>("expected");
        // For Y-1, 1500 is 1000.00 charged for 2019 plus 500.00 for 2022. Unit lines drop trailing
        // zeros, while the total line keeps two decimals.
        QTest::newRow("every year") << 0
                                    << QList<QStringList>{{"1", "Y1Y1-1室", "商户Y-1", "80.5", "1500"},
                                                          {"2", "Y1Y1-2室", "商户Y-2", "80.5", "1000"},
                                                          {"", "合计", "", "", "2500.00"}};
        QTest::newRow("2022") << 2022
                              << QList<QStringList>{{"1", "Y1Y1-1室", "商户Y-1", "80.5", "500"},
                                                    {"2", "Y1Y1-2室", "商户Y-2", "80.5", "1000"},
                                                    {"", "合计", "", "", "1500.00"}};
        // With no unit left to list, the total line is dropped too and the list is empty.
        QTest::newRow("2020: only the refunded row") << 2020 << QList<QStringList>{};
    }
    void unitDetail()
    {
        QFETCH(int, year);
        QFETCH(QList<QStringList>, expected);
        // Year 0 in the data table stands for no year filter and is passed on as an empty
        // optional.
        for (Db* db : m_check->both())
            QCOMPARE(ReportCheck::textOf(reports::yearlyDetailRows(*db, marchConditions(), QStringLiteral("44"),
                                                          year ? std::optional<int>(year) : std::nullopt)),
                     expected);
    }

    void nothingFoundAndRefusals()
    {
        reports::YearlyConditions c = marchConditions();
        c.from = c.to = QDate(2030, 1, 1);
        // A window without collections gives no result at all, not a table of zeros.
        for (Db* db : m_check->both()) QVERIFY(!reports::yearlyCollections(*db, c));
        QCOMPARE(reports::yearlyNothingFound(), QStringLiteral("未找到相应记录，无法统计！"));
        c.items.clear();
        QCOMPARE(reports::yearlyRefusal(c).text, QStringLiteral("您没有选择收费项目，无法进行统计！"));
        // Items are still empty here, so this also fixes the order of the checks: with both lists
        // empty, the message about offices comes first.
        c.offices.clear();
        QCOMPARE(reports::yearlyRefusal(c).text, QStringLiteral("您没有选择管理项目，无法进行统计！"));
        QCOMPARE(reports::yearlyTag(QDate(2023, 4, 1), QDate(2023, 4, 26)), QStringLiteral("收款日期范围：2023年04月01日至2023年04月26日"));
    }
};

// The class with Q_OBJECT is declared in a .cpp, so its generated moc code has to be included here
// for the test to link.
QTEST_MAIN(TestYearlyCollections)
#include "tst_yearlycollections.moc"
