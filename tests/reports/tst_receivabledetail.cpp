/*
 * Checks the receivables-with-tax report and the arrears list of a single contract against results
 * worked out by hand, on two databases. One set of extra rows goes into both databases before the
 * first test, and the tests insert nothing after that. A case stays apart from the others by
 * ticking buildings that hold just its own contracts, so a new case needs a building of its own.
 * Conditions are built separately for each database because building ids are looked up there.
 * Results are compared as shown cell texts, so a change in number format fails a test just as a
 * wrong amount does.
 */
#include <QSqlQuery>
#include <QtTest>

#include "common/db.h"
#include "reports/receivabledetail.h"
#include "support/collectionextras.h"
#include "support/reportcheck.h"

#ifndef CORVANTA_REPORTS_EXPECTED
#error "CORVANTA_REPORTS_EXPECTED names the folder of the expected tables (tests/reports/CMakeLists.txt)"
#endif

namespace {

// Empty parts are kept by the split, so a trailing tab stands for an empty last cell: a contract
// row with one fee item has 13 cells, the last of them empty. An empty list of lines gives an
// empty table, which is how a case expects no rows at all, not even a total.
QList<QStringList> tabbed(const QStringList& lines)
{
    QList<QStringList> out;
    for (const QString& l : lines) out << l.split(QLatin1Char('\t'));
    return out;
}

QDateTime on(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(10, 0));
}

// The cases beside the fixture, each on a building of its own (E1 …), months of 2024.
void addDetailCases(Db& db)
{
    // The rows of all cases go in under one transaction, which ends with the commit at the bottom;
    // anything added for a new case belongs before it.
    Transaction tx(db);
    db.execute(QStringLiteral("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 对应部门代号, 商用物业) VALUES ('43', '南区商场', '43', 1)"));
    // A second fee item with the name 租金, so that the report has to tell items apart by code and
    // not by name. It gets no tax rate below.
    db.execute(QStringLiteral("INSERT INTO SetupSFXM (DH, XM, 收费类别) VALUES ('07', '租金', '租金')"));
    // Rates are percentages contained in the amount, so the tax is amount x rate / (100 + rate).
    // Office 43 has 6 for item 01 where office 41 has 5, and has nothing for 02; cases rely on
    // both the difference and the gap, so filling in a rate here changes their expected cells.
    db.execute(QStringLiteral("INSERT INTO 税控盘收费项目设置 (管理处, DH, 税率) VALUES ('41', '01', 5), ('41', '02', 6), ('43', '01', 6)"));
    // These buildings belong to office 41, though several contracts on them belong to office 43.
    // T-1 shows the effect: the contract's 6 % gives 106.00 x 6 / 106 = 6.00, while the building's
    // 5 % would give 5.05.
    for (const char* b : {"E1", "E2", "E3", "E5", "E5b", "E6", "E7", "E8", "E9"}) extras::addBuilding(db, QStringLiteral("41"), QString::fromLatin1(b));
    extras::addBuilding(db, QStringLiteral("43"), QStringLiteral("E4"));
    using extras::addContract;
    using extras::addReceivable;
    const QString r01 = QStringLiteral("01"), r02 = QStringLiteral("02");
    addContract(db, {QStringLiteral("T-1"), QStringLiteral("43"), {QStringLiteral("E1-1")}});
    // The last two values are the collection time and the 收入. The tax paid is what was collected
    // less the 收入: 106.00 - 100.00 = 6.00.
    addReceivable(db, {QStringLiteral("T-1"), r01, QStringLiteral("202403"), QStringLiteral("106.00"), on(2024, 3, 10), QStringLiteral("100.00")});
    addContract(db, {QStringLiteral("T-2"), QStringLiteral("43"), {QStringLiteral("E2-1")}});
    for (const char* m : {"202401", "202402", "202403"})
        addReceivable(db, {QStringLiteral("T-2"), r01, QString::fromLatin1(m), QStringLiteral("1.00")});
    addContract(db, {QStringLiteral("T-3"), QStringLiteral("43"), {QStringLiteral("E3-1")}});
    // This row and the next share contract, item and month; the report adds them to 80.00 in one
    // row.
    addReceivable(db, {QStringLiteral("T-3"), r02, QStringLiteral("202405"), QStringLiteral("50.00"), on(2024, 5, 2)}); // no 收入
    // Collected at the desk without a receipt: 收入 0, no tax paid.
    addReceivable(db, {QStringLiteral("T-3"), r02, QStringLiteral("202405"), QStringLiteral("30.00"), on(2024, 5, 3), QStringLiteral("0.00")});
    addContract(db, {QStringLiteral("T-4"), QStringLiteral("41"), {QStringLiteral("E4-1")}});
    addReceivable(db, {QStringLiteral("T-4"), r01, QStringLiteral("202406"), QStringLiteral("105.00")});
    // One contract with units in two buildings. Ticking both must not count its receivable twice:
    // the row shows 200.00, not 400.00.
    addContract(db, {QStringLiteral("T-5"), QStringLiteral("43"), {QStringLiteral("E5-1"), QStringLiteral("E5b-1")}});
    addReceivable(db, {QStringLiteral("T-5"), r01, QStringLiteral("202407"), QStringLiteral("200.00")});
    // The last two values are the area and the location, shown as 120.50 and E6座一层. T-6b leaves
    // them out and shows 0.00 and an empty cell.
    addContract(db, {QStringLiteral("T-6a"), QStringLiteral("41"), {QStringLiteral("E6-1")}, QStringLiteral("120.5"), QStringLiteral("E6座一层")});
    addReceivable(db, {QStringLiteral("T-6a"), r01, QStringLiteral("202408"), QStringLiteral("1000.25")});
    addContract(db, {QStringLiteral("T-6b"), QStringLiteral("41"), {QStringLiteral("E6-2")}});
    // Together with T-6a this fixes how the total row adds tax: it sums the rounded cells, 47.63 +
    // 11.15 = 58.78, whereas the unrounded 47.6310 + 11.1548 = 58.7858 would round to 58.79.
    addReceivable(db, {QStringLiteral("T-6b"), r01, QStringLiteral("202408"), QStringLiteral("234.25")});
    addContract(db, {QStringLiteral("T-7"), QStringLiteral("43"), {QStringLiteral("E7-1")}});
    addReceivable(db, {QStringLiteral("T-7"), r01, QStringLiteral("202409"), QStringLiteral("100.00")});
    addReceivable(db, {QStringLiteral("T-7"), QStringLiteral("07"), QStringLiteral("202409"), QStringLiteral("30.00")});
    // Arrears: settled but never collected, collected, open, and one outside the months.
    addContract(db, {QStringLiteral("T-8"), QStringLiteral("41"), {QStringLiteral("E8-1")}});
    extras::ReceivableSpec settled{QStringLiteral("T-8"), r01, QStringLiteral("202402"), QStringLiteral("70.00")};
    // Set by name, which leaves the collection time unset: the row is settled but not collected,
    // and so still counts as arrears.
    settled.settled = on(2024, 2, 28);
    addReceivable(db, settled);
    addReceivable(db, {QStringLiteral("T-8"), r01, QStringLiteral("202403"), QStringLiteral("80.00"), on(2024, 3, 5), QStringLiteral("80.00")});
    addReceivable(db, {QStringLiteral("T-8"), r02, QStringLiteral("202404"), QStringLiteral("20.00")});
    addReceivable(db, {QStringLiteral("T-8"), r02, QStringLiteral("202501"), QStringLiteral("40.00")});
    // Codes that are no fee item: 98 (ticked in a list read before it was removed) and 99.
    addContract(db, {QStringLiteral("T-9"), QStringLiteral("41"), {QStringLiteral("E9-1")}});
    addReceivable(db, {QStringLiteral("T-9"), r01, QStringLiteral("202410"), QStringLiteral("100.00")});
    addReceivable(db, {QStringLiteral("T-9"), QStringLiteral("98"), QStringLiteral("202410"), QStringLiteral("20.00")});
    addReceivable(db, {QStringLiteral("T-9"), QStringLiteral("99"), QStringLiteral("202410"), QStringLiteral("50.00"), on(2024, 10, 8)});
    addContract(db, {QStringLiteral("T-10"), QStringLiteral("41"), {QStringLiteral("E9-2")}});
    // T-10 has no receivable but this one, whose code is no fee item, so it must not appear in the
    // report although its building is ticked.
    addReceivable(db, {QStringLiteral("T-10"), QStringLiteral("99"), QStringLiteral("202411"), QStringLiteral("40.00")});
    tx.commit();
}


} // namespace

// Receivables with their tax per contract and fee item, and one contract's arrears, on
// SQLite and PostgreSQL in each test.
class TestReceivableDetail : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportCheck> m_check;

    // Items are written as a two-character code, a space and the name, and are cut at those fixed
    // positions: "01 租金" gives 01 and 租金. Months come as yyyyMM and become the first day of the
    // month. The result holds building ids of the given database, so use it with that database
    // only.
    static reports::ReceivableDetailConditions conditions(Db& db, const QStringList& buildings, const QStringList& items, const QString& from,
                                                         const QString& to)
    {
        reports::ReceivableDetailConditions c;
        for (const QString& b : buildings) c.buildings << extras::buildingId(db, b);
        for (const QString& i : items) c.items << reports::FeeItemNode{i.left(2), i.mid(3)};
        c.fromMonth = QDate::fromString(from + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
        c.toMonth = QDate::fromString(to + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
        return c;
    }

private slots:
    void initTestCase()
    {
        m_check = std::make_unique<ReportCheck>();
        for (Db* db : m_check->both()) addDetailCases(*db);
    }
    void cleanupTestCase() { m_check.reset(); }

    void fixtureMatchesTheHandWorkedTable()
    {
        // The check returns an empty text when the rows agree with the file; any other text
        // becomes the failure message. The added cases use other buildings than A座 and B座 and so
        // don't disturb this table.
        const QString why = m_check->check(
            [](Db& db) {
                return ReportCheck::textOf(reports::receivableDetailRows(
                    db, conditions(db, {QStringLiteral("A座"), QStringLiteral("B座")}, {QStringLiteral("01 租金"), QStringLiteral("02 物业管理费")},
                                   QStringLiteral("202503"), QStringLiteral("202505"))));
            },
            QStringLiteral(CORVANTA_REPORTS_EXPECTED "/receivabledetail.tsv"));
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    // Each back end's text of the read gives the same groups on one data set.
    void bothTextsGiveTheSameGroups()
    {
        const QString why = m_check->sameRows(
            reports::receivableDetailQuery(),
            [](Db& db) {
                const auto c = conditions(db, {QStringLiteral("A座"), QStringLiteral("B座")}, {QStringLiteral("01 租金"), QStringLiteral("02 物业管理费")},
                                          QStringLiteral("202503"), QStringLiteral("202505"));
                QStringList codes;
                for (const reports::FeeItemNode& i : c.items) codes << i.code;
                // The names here must match the placeholders of the query. Item codes and building
                // ids are each bound as one list value in the form the dialect wants, and the
                // months go in as yyyyMM text.
                return QVariantMap{{QStringLiteral("items"), db.dialect().textListParam(codes)},
                                   {QStringLiteral("fromMonth"), QStringLiteral("202503")},
                                   {QStringLiteral("toMonth"), QStringLiteral("202505")},
                                   {QStringLiteral("buildings"), db.dialect().idListParam(c.buildings)}};
            },
            {.sqliteTextOnServer = false, .anyOrder = false, .read = [](const QSqlQuery& q, const Dialect& text) {
                QStringList row;
                for (int c = 0; c < 6; ++c) row << namedqueries::cellText(q.value(c));
                // The last three columns are numbers, which the back ends may hand over in
                // different types; writing them with four decimals makes equal values equal texts.
                // Row order counts too, as anyOrder is off.
                for (int c = 6; c < 9; ++c) row << text.exactValue(q.value(c)).toString(4);
                return row;
            }});
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    void casesWorkedByHand_data()
    {
        // An expected line holds number, contract, customer, location and area, then an amount and
        // a tax for each ticked item, then due, its tax, collected, its tax, arrears and the
        // detail cell. Contract rows show two decimals; the total row drops trailing zeros and has
        // 0 in the detail cell.
        QTest::addColumn<QStringList>("buildings");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("expected");
        const QStringList rent{QStringLiteral("01 租金")};
        // 106.00 at 6 %: 6.00 due; collected with 收入 100.00: 6.00 paid.
        QTest::newRow("collected with its tax") << QStringList{"E1"} << rent
                                                << QStringList{"1\tT-1\t商户T-1\t\t0.00\t106.00\t6.00\t106.00\t6.00\t106.00\t6.00\t0.00\t",
                                                               "\t合计\t\t\t0\t106\t6\t106\t6\t106\t6\t0\t0"};
        // 3 x 1.00 x 6 / 106 = 0.1698: "0.17", where three rounded rows would give 0.18.
        QTest::newRow("tax rounded once") << QStringList{"E2"} << rent
                                          << QStringList{"1\tT-2\t商户T-2\t\t0.00\t3.00\t0.17\t3.00\t0.17\t0.00\t0.00\t3.00\t",
                                                         "\t合计\t\t\t0\t3\t0.17\t3\t0.17\t0\t0\t3\t0"};
        // No setting of office 43 for 02: an empty tax cell. Collected without 收入, or with
        // the 0 the desk leaves on a collection without receipt: no tax paid.
        QTest::newRow("no tax setting") << QStringList{"E3"} << QStringList{"02 物业管理费"}
                                        << QStringList{"1\tT-3\t商户T-3\t\t0.00\t80.00\t\t80.00\t0.00\t80.00\t0.00\t0.00\t",
                                                       "\t合计\t\t\t0\t80\t0\t80\t0\t80\t0\t0\t0"};
        // A building of office 43 (6 %), the contract's office 41 (5 %): 105 x 5 / 105.
        QTest::newRow("rate of the contract's office") << QStringList{"E4"} << rent
                                                       << QStringList{"1\tT-4\t商户T-4\t\t0.00\t105.00\t5.00\t105.00\t5.00\t0.00\t0.00\t105.00\t",
                                                                      "\t合计\t\t\t0\t105\t5\t105\t5\t0\t0\t105\t0"};
        // 200 x 6 / 106 = 11.3208, shown as 11.32.
        QTest::newRow("two ticked buildings, one row") << QStringList{"E5", "E5b"} << rent
                                                       << QStringList{"1\tT-5\t商户T-5\t\t0.00\t200.00\t11.32\t200.00\t11.32\t0.00\t0.00\t200.00\t",
                                                                      "\t合计\t\t\t0\t200\t11.32\t200\t11.32\t0\t0\t200\t0"};
        // 1000.25 x 5 / 105 = 47.6310, 234.25 x 5 / 105 = 11.1548; plain numbers in 合计.
        QTest::newRow("合计 as plain numbers")
            << QStringList{"E6"} << rent
            << QStringList{"1\tT-6a\t商户T-6a\tE6座一层\t120.50\t1000.25\t47.63\t1000.25\t47.63\t0.00\t0.00\t1000.25\t",
                           "2\tT-6b\t商户T-6b\t\t0.00\t234.25\t11.15\t234.25\t11.15\t0.00\t0.00\t234.25\t",
                           "\t合计\t\t\t120.5\t1234.5\t58.78\t1234.5\t58.78\t0\t0\t1234.5\t0"};
        // Two items named 租金 keep their own pairs (07 has no setting: empty tax).
        QTest::newRow("two items of one name")
            << QStringList{"E7"} << QStringList{"01 租金", "07 租金"}
            << QStringList{"1\tT-7\t商户T-7\t\t0.00\t100.00\t5.66\t30.00\t\t130.00\t5.66\t0.00\t0.00\t130.00\t",
                           "\t合计\t\t\t0\t100\t5.66\t30\t0\t130\t5.66\t0\t0\t130\t0"};
        // T-1 on this building has item 01 only, so ticking 02 finds nothing, and the total row is
        // left out as well.
        QTest::newRow("nothing in the months") << QStringList{"E1"} << QStringList{"02 物业管理费"} << QStringList{};
    }
    void casesWorkedByHand()
    {
        QFETCH(QStringList, buildings);
        QFETCH(QStringList, items);
        QFETCH(QStringList, expected);
        for (Db* db : m_check->both()) {
            // The range covers all of 2024, the year of the cases.
            const auto c = conditions(*db, buildings, items, QStringLiteral("202401"), QStringLiteral("202412"));
            QCOMPARE(ReportCheck::textOf(reports::receivableDetailRows(*db, c)), tabbed(expected));
        }
    }

    // Only the ticked fee items count, whether every fee item is ticked or some: a ticked
    // code that is no longer a fee item and a receivable's code that never was one add
    // nothing, and a contract with nothing else has no row.
    void onlyTickedFeeItemsCount()
    {
        for (Db* db : m_check->both()) {
            QStringList every;
            // Read from the table so that the first ticking really holds every fee item, 07
            // included.
            QSqlQuery q = db->exec(QStringLiteral("SELECT DH, XM FROM SetupSFXM ORDER BY DH"));
            while (q.next()) every << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
            // The cell positions below need 01 as the first item, since its amount is expected in
            // column 5.
            QVERIFY(every.size() > 2 && every.first().startsWith(QLatin1String("01 ")));
            for (const QStringList& ticked : {every + QStringList{"98 已删"}, QStringList{"01 租金", "98 已删"}}) {
                const auto c = conditions(*db, {QStringLiteral("E9")}, ticked, QStringLiteral("202401"), QStringLiteral("202412"));
                const QList<QStringList> rows = ReportCheck::textOf(reports::receivableDetailRows(*db, c));
                // Counts 98 as well: a ticked code keeps its pair of columns even when it is no
                // fee item.
                const int n = int(ticked.size());
                // T-9 and the total row; T-10 is absent.
                QCOMPARE(rows.size(), 2);
                const QStringList& row = rows.first();
                QCOMPARE(row.at(1), QStringLiteral("T-9"));
                QCOMPARE(row.at(5), QStringLiteral("100.00"));
                // The amount cell of 98, which is ticked last: with two items that is column 7. It
                // stays empty although T-9 has 20.00 under that code.
                QCOMPARE(row.at(5 + 2 * (n - 1)), QString());
                // The five totals follow the item pairs, from column 9 with two items. The tax is
                // 100 x 5 / 105 = 4.76, and the 50.00 collected under 99 doesn't show in the
                // collected total.
                QCOMPARE(row.mid(5 + 2 * n, 5), (QStringList{"100.00", "4.76", "0.00", "0.00", "100.00"}));
                QCOMPARE(rows.last().mid(5 + 2 * n, 5), (QStringList{"100", "4.76", "0", "0", "100"}));
            }
        }
    }

    void headsFollowTheTickedItems()
    {
        // Headings come from the item names, so two items of one name give the same pair of
        // headings twice, in ticked order.
        const QList<ReportColumn> cols = reports::receivableDetailColumns({{"01", "租金"}, {"07", "租金"}});
        QStringList heads;
        for (const ReportColumn& c : cols) heads << c.title;
        QCOMPARE(heads, (QStringList{"序", "合同编号", "客户名称", "座落", "面积", "租金", "租金税额", "租金", "租金税额", "应收合计",
                                     "应收合计税额", "已收合计", "已收合计税额", "欠收合计", "明细"}));
    }

    void refusalsComeBeforeAnyQuery()
    {
        // The refusal takes the conditions alone and reports one thing at a time, the missing
        // building before the missing fee item. The months are not set in this test, and the last
        // check still expects no refusal.
        reports::ReceivableDetailConditions c;
        QCOMPARE(reports::receivableDetailRefusal(c).text, QStringLiteral("请选择统计区域！"));
        c.buildings << 1;
        QCOMPARE(reports::receivableDetailRefusal(c).text, QStringLiteral("请选择收费项目!"));
        QCOMPARE(reports::receivableDetailRefusal(c).title, QStringLiteral("提示"));
        c.items << reports::FeeItemNode{"01", "租金"};
        QVERIFY(reports::receivableDetailRefusal(c).isEmpty());
    }

    // The uncollected rows of the contract, a settled one too; the collected row and the
    // month outside the range are not listed.
    void arrearsOfOneContract()
    {
        for (Db* db : m_check->both()) {
            const reports::ContractArrearsConditions c{QStringLiteral("T-8"), {QStringLiteral("01"), QStringLiteral("02")}, QDate(2024, 1, 1),
                                                       QDate(2024, 12, 1)};
            // 70.00 + 20.00 = 90.00; the 80.00 was collected and the 40.00 falls in 202501.
            QCOMPARE(ReportCheck::textOf(reports::contractArrearsRows(*db, c)),
                     tabbed({"1\tT-8\t商户T-8\t租金\t202402\t70.00", "2\tT-8\t商户T-8\t物业管理费\t202404\t20.00", "\t合计\t\t\t\t90.00"}));
            reports::ContractArrearsConditions none = c;
            // The report's total row has 合计 where other rows have the contract number. Asked for
            // under that name, the arrears come back empty, without a total row.
            none.contract = QStringLiteral("合计");
            QVERIFY(reports::contractArrearsRows(*db, none).isEmpty());
        }
        // The two tags differ in their dashes: one between the months for the arrears, two for the
        // report.
        QCOMPARE(reports::contractArrearsTag(QDate(2024, 1, 1), QDate(2024, 12, 1)), QStringLiteral("统计年月：202401-202412"));
        QCOMPARE(reports::receivableDetailTag(QDate(2024, 1, 1), QDate(2024, 12, 1)), QStringLiteral("统计年月：202401--202412"));
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
QTEST_MAIN(TestReceivableDetail)
#include "tst_receivabledetail.moc"
