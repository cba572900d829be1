/*
 * Checks the yearly assessment of collected fees on three levels: the functions that turn sums
 * into table rows, the database reads over a small mall built here, and the screen with its two
 * tabs and the export. collectionsOfYear and prepaymentsOfYear yield CollectedSum values, which
 * collectionRows and prepaymentRows lay out as text cells. The mall is filled once before the
 * tests, so its amounts decide what the later read and screen tests expect; changing one collected
 * row means reworking those figures. The tests of the row functions use hand-made sums instead and
 * do not depend on the database.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "common/db.h"
#include "common/frmtoexcel.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/spreadsheet.h"
#include "reports/assessment.h"
#include "reports/frm考核统计.h"
#include "support/findcontrol.h"
#include "support/exportwindow.h"
#include "support/reportcheck.h"
#include "support/testdb.h"

#ifndef CORVANTA_REPORTS_EXPECTED
#error "CORVANTA_REPORTS_EXPECTED names the folder of the expected tables (tests/reports/CMakeLists.txt)"
#endif

using reports::AssessmentConditions;
using reports::AssessmentItem;
using reports::CollectedSum;

namespace {

// Stands in for one row of a read. An empty received month means the money came in before the
// year. The amount is passed as text, so it reaches Decimal without going through a floating-point
// value. hasAmount is set here, and a test that wants an empty amount clears it afterwards.
CollectedSum sum(const QString& item, const QString& received, const QString& charge, const char* amount)
{
    CollectedSum s;
    s.item = item;
    s.receivedMonth = received;
    s.chargeMonth = charge;
    s.amount = Decimal::fromText(QString::fromLatin1(amount));
    s.hasAmount = true;
    return s;
}

AssessmentConditions year2025(int month, const QList<AssessmentItem>& items = {{"01", "租金"}, {"02", "物业管理费"}})
{
    return {QStringLiteral("D1"), 2025, month, items};
}

// A small mall of its own: offices O1 (department D1) and O2 (D2), one building each;
// contract K1 has a unit in each office, its smallest unit in O1; K2 has its only unit,
// in O2, linked and ended. An owner's row (no contract) is collected too.
void buildAssessmentMall(Db& db)
{
    Transaction tx(db);
    // The department is reached through the office: O1 belongs to D1 and O2 to D2.
    db.execute(QStringLiteral("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 对应部门代号) VALUES ('O1', '一区', 'D1'), ('O2', '二区', 'D2')"));
    db.execute(QStringLiteral("INSERT INTO SetupSFXM (DH, XM) VALUES ('01', '租金'), ('02', '物业管理费')"));
    const qint64 b1 = db.insert(QStringLiteral("INSERT INTO 楼表 (楼编号, 管理处) VALUES ('甲楼', 'O1')"), {}, QStringLiteral("L_ID"));
    const qint64 b2 = db.insert(QStringLiteral("INSERT INTO 楼表 (楼编号, 管理处) VALUES ('乙楼', 'O2')"), {}, QStringLiteral("L_ID"));
    const qint64 u1 = db.insert(QStringLiteral("INSERT INTO 室表 (L_ID, 室) VALUES (?, '101')"), {b1}, QStringLiteral("S_ID"));
    const qint64 u2 = db.insert(QStringLiteral("INSERT INTO 室表 (L_ID, 室) VALUES (?, '201')"), {b2}, QStringLiteral("S_ID"));
    // Both contracts name O2 as their own area, yet K1 is expected under D1. This shows that the
    // department follows from the unit and not from this column.
    const qint64 k1 = db.insert(QStringLiteral("INSERT INTO 合同信息 (合同编号, 区域代号) VALUES ('K1', 'O2')"), {});
    const qint64 k2 = db.insert(QStringLiteral("INSERT INTO 合同信息 (合同编号, 区域代号) VALUES ('K2', 'O2')"), {});
    // K1's unit in O2 is linked first and the one in O1 second, so a read that took the first link
    // instead of the smallest unit would put K1 under D2.
    db.execute(QStringLiteral("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?), (?, ?), (?, ?)"), {k1, u2, k1, u1, k2, u2});
    // Adds one collected amount. Mind the order: the parameters give the payment time before the
    // amount, while the statement binds the amount first. A null contract is stored as SQL NULL,
    // which makes it an owner's row.
    const auto collect = [&](const char* contract, const char* item, const char* charge, const char* paid, const char* amount) {
        db.execute(QStringLiteral("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ) VALUES (?, ?, ?, ?, ?)"),
                   {contract ? QVariant(QString::fromLatin1(contract)) : QVariant(), QString::fromLatin1(item), QString::fromLatin1(charge),
                    QString::fromLatin1(amount), dateTimeParam(QDateTime::fromString(QString::fromLatin1(paid), Qt::ISODate))});
    };
    collect("K1", "01", "202412", "2025-03-10T09:00:00", "1200.00");  // earlier charge month
    collect("K1", "01", "202502", "2025-02-10T09:00:00", "1000.00");  // this year, up to M
    collect("K1", "01", "202504", "2025-03-15T09:00:00", "0.50");     // paid ahead: March for April
    collect("K1", "01", "202601", "2025-03-15T09:00:00", "300.00");   // paid ahead for next year
    // Left out of the prepayments but counted as collected: with month 3 it joins the 1000.00 of
    // February to give the 1700 of this year's column.
    collect("K1", "01", "202503", "2025-03-15T09:00:00", "700.00");   // its own month: no prepayment
    collect("K1", "02", "202505", "2024-12-20T09:00:00", "80.00");    // before the year, for May
    collect("K1", "02", "202612", "2024-12-20T09:00:00", "20.00");    // before the year, for next year
    collect("K1", "01", "202512", "2026-01-05T09:00:00", "999.00");   // collected next year: nowhere
    collect(nullptr, "01", "202502", "2025-02-10T09:00:00", "555.00"); // an owner's row: no contract
    collect("K2", "01", "202502", "2025-02-10T09:00:00", "444.00");   // department D2
    tx.commit();
}

} // namespace

class TestAssessment : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportCheck> m_check;
    // Made after m_check and reset before it, so the two databases are taken down in the reverse
    // order of their making.
    std::unique_ptr<TestDb> m_db;

private slots:
    // The report check's fixed mall first: the suite's own database is the shared one after it.
    void initTestCase()
    {
        m_check = std::make_unique<ReportCheck>();
        m_db = std::make_unique<TestDb>();
        buildAssessmentMall(Db::shared());
    }
    void cleanupTestCase()
    {
        m_db.reset();
        m_check.reset();
    }

    // An empty message means that the input is accepted. The row without a department has a valid
    // month, and the rows with a bad month have a department, so each refusal has a single cause.
    void departmentAndMonthAreCheckedFirst_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("message");
        QTest::newRow("no department") << "" << "202501" << "请选择考核统计部门！";
        QTest::newRow("five characters") << "D1" << "20251" << "年月非法";
        QTest::newRow("seven characters") << "D1" << "2025011" << "年月非法";
        // The month is not trimmed: the blank makes seven characters, and the text is refused
        // although the digits are valid.
        QTest::newRow("blank before") << "D1" << " 202501" << "年月非法";
        QTest::newRow("month 00") << "D1" << "202500" << "年月非法";
        QTest::newRow("month 13") << "D1" << "202513" << "年月非法";
        // Six characters long, so a check of the length alone would let it pass.
        QTest::newRow("not digits") << "D1" << "2025a1" << "年月非法";
        QTest::newRow("January") << "D1" << "202501" << "";
        QTest::newRow("December") << "D1" << "202512" << "";
    }
    void departmentAndMonthAreCheckedFirst()
    {
        QFETCH(QString, department);
        QFETCH(QString, month);
        QFETCH(QString, message);
        QCOMPARE(reports::assessmentRefusal(department, month), message);
    }

    // Period cells as plain numbers, the total column and row as "#.00"; sums found by code.
    void collectionTableShowsPeriodsAndTotals()
    {
        // Items 01 and 02 share one name on purpose. Matching sums by name would merge their rows
        // or show the same figures twice; matching by code keeps 1200.50 and 15.25 apart.
        const QList<AssessmentItem> items{{"01", "租金"}, {"02", "租金"}, {"03", "电费"}};
        const QList<CollectedSum> sums{sum("01", "", "202412", "1200.0000"), sum("01", "", "202503", "0.5000"),
                                       sum("02", "", "202511", "10"), sum("02", "", "202601", "5.25")};
        // With month 6 the columns after the name are the total, earlier years, this year up to
        // June, July to December, and later years. So 202503 falls into the third of them, 202511
        // into the fourth and 202601 into the last.
        const QList<QStringList> rows = reports::collectionRows(year2025(6, items), sums);
        // An item with no sums keeps its row with empty cells, while the total row writes amounts
        // below one without a leading zero, as in ".50". The grand total is 1200.50 + 15.25 =
        // 1215.75.
        QCOMPARE(rows, (QList<QStringList>{{"租金", "1200.50", "1200", "0.5", "", ""},
                                            {"租金", "15.25", "", "", "10", "5.25"},
                                            {"电费", "", "", "", "", ""},
                                            {"合计", "1215.75", "1200.00", ".50", "10.00", "5.25"}}));
        // December: nothing comes after the month within the year.
        const QList<QStringList> december = reports::collectionRows(year2025(12, items), sums);
        // The 10 for 202511 now lies within the months up to December, so it moves one column to
        // the left. The column it leaves has empty cells, but its total still reads ".00".
        QCOMPARE(december.at(1).at(3), QStringLiteral("10"));
        QCOMPARE(december.at(3).at(4), QStringLiteral(".00"));
    }

    // The row before the year adds May's 80 to its total once the month reaches May: 20.00 for
    // months 1 and 3, then 80 + 20 = 100.00 for month 5. March's row counts April's .50 already at
    // month 3, giving 300.50. Rows after the chosen month stay empty, so month 1 leaves March
    // blank.
    void prepaymentMatrixByMonthReceived_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<QStringList>("before");  // row 以前年度: May, 以后年度, total
        QTest::addColumn<QStringList>("march");   // row 2025-03: April, 以后年度, total (empty when not computed)
        QTest::addColumn<QString>("computedRows");
        QTest::newRow("M 1") << 1 << QStringList{"80.00", "20.00", "20.00"} << QStringList{"", "", ""} << "0,1";
        QTest::newRow("M 3") << 3 << QStringList{"80.00", "20.00", "20.00"} << QStringList{".50", "300.00", "300.50"} << "0,1,2,3";
        QTest::newRow("M 5") << 5 << QStringList{"80.00", "20.00", "100.00"} << QStringList{".50", "300.00", "300.50"} << "0,1,2,3,4,5";
        QTest::newRow("M 12") << 12 << QStringList{"80.00", "20.00", "100.00"} << QStringList{".50", "300.00", "300.50"}
                              << "0,1,2,3,4,5,6,7,8,9,10,11,12";
    }
    void prepaymentMatrixByMonthReceived()
    {
        QFETCH(int, month);
        QFETCH(QStringList, before);
        QFETCH(QStringList, march);
        QFETCH(QString, computedRows);
        // The first two sums have no received month and land in row 0. The 700 is received in its
        // own charge month, and the 9 comes in December, so it shows up for month 12 alone.
        const QList<CollectedSum> sums{sum("", "", "202505", "80"),       sum("", "", "202612", "20"),
                                       sum("", "202503", "202504", "0.5"), sum("", "202503", "202601", "300"),
                                       sum("", "202503", "202503", "700"), sum("", "202512", "202601", "9")};
        const QList<QStringList> m = reports::prepaymentRows(year2025(month), sums);
        // Row 0 is the time before the year, rows 1 to 12 are the months of receipt and row 13
        // holds the totals. Columns 0 to 11 are the charge months, so May is column 4; column 12
        // is later years and column 13 the row total.
        QCOMPARE(m.size(), 14);
        QCOMPARE((QStringList{m[0][4], m[0][12], m[0][13]}), before);
        QCOMPARE((QStringList{m[3][3], m[3][12], m[3][13]}), march);
        QCOMPARE(m[3][2], QString()); // March's own month is no prepayment
        QStringList computed;
        // A filled total cell marks a row as computed. The loop stops at 12 to leave out the
        // totals row, which is filled for months 1 to 12 alike.
        for (int r = 0; r <= 12; ++r)
            if (!m[r][13].isEmpty()) computed << QString::number(r);
        QCOMPARE(computed.join(QLatin1Char(',')), computedRows);
        // Totals: the twelve months' rows, never the row before the year.
        QCOMPARE(m[13][4], QStringLiteral(".00"));
        // For month 12 this is March's 300 plus December's 9. The 20 of row 0 is missing from the
        // sum by rule, and below month 3 no computed row has an amount for later years.
        QCOMPARE(m[13][12], month >= 12 ? QStringLiteral("309.00") : month >= 3 ? QStringLiteral("300.00") : QStringLiteral(".00"));
        if (month == 12) QCOMPARE(m[12][12], QStringLiteral("9.00"));
    }

    // A group whose amounts are all empty shows "0.00", like the 以后年度 cell that comes
    // back empty; it adds nothing to the totals.
    void prepaymentOfEmptyAmountsShowsZero()
    {
        CollectedSum before = sum("", "", "202505", "0");
        // The group exists but its sum is empty, as SUM over nothing but NULL gives. That differs
        // from a sum of zero and from having no group at all, which leaves the cell blank.
        before.hasAmount = false;
        CollectedSum later = sum("", "202503", "202601", "0");
        later.hasAmount = false;
        const QList<QStringList> m = reports::prepaymentRows(year2025(6), {before, later, sum("", "202503", "202504", "0.5")});
        // The two spellings of zero tell the cases apart: "0.00" is a cell whose amount came back
        // empty, ".00" is a total worked out here. March's total is .50, so the empty amount
        // beside it adds nothing.
        QCOMPARE((QStringList{m[0][4], m[0][13], m[3][3], m[3][12], m[3][13], m[13][12]}),
                 (QStringList{"0.00", ".00", ".50", "0.00", ".50", ".00"}));
    }

    // The statements on the back end of this run: the office of the smallest unit, the
    // collection window, no owner rows, next year's collections nowhere.
    void readsCountTheDepartmentsContractsOnly()
    {
        Db& db = Db::shared();
        const QList<QStringList> rows = reports::collectionRows(year2025(3), reports::collectionsOfYear(db, year2025(3)));
        // K1's rent gives 1200 + 1700 + 0.5 + 300 = 3200.50. The second item was paid in December
        // 2024, outside the year of collection, so its row is blank here while its 80 and 20
        // appear among the prepayments below.
        QCOMPARE(rows, (QList<QStringList>{{"租金", "3200.50", "1200", "1700", "0.5", "300"},
                                            {"物业管理费", "", "", "", "", ""},
                                            {"合计", "3200.50", "1200.00", "1700.00", ".50", "300.00"}}));
        const QList<QStringList> m = reports::prepaymentRows(year2025(3), reports::prepaymentsOfYear(db, year2025(3)));
        QCOMPARE(m[0][4], QStringLiteral("80.00"));
        QCOMPARE(m[0][12], QStringLiteral("20.00"));
        QCOMPARE(m[3][3], QStringLiteral(".50"));
        QCOMPARE(m[3][12], QStringLiteral("300.00"));
        QCOMPARE(m[3][13], QStringLiteral("300.50"));
        // February's 1000.00 was for February itself and is no prepayment.
        QCOMPARE(m[2][12], QStringLiteral("0.00")); // February: the 以后年度 cell always comes back
        QCOMPARE(m[2][13], QStringLiteral(".00"));
        // D2's contract K2 has its only unit in O2.
        AssessmentConditions d2 = year2025(3);
        // The same read for the other department finds K2's 444, which shows that the amount was
        // left out above by department and not lost.
        d2.department = QStringLiteral("D2");
        QCOMPARE(reports::collectionRows(d2, reports::collectionsOfYear(db, d2)).at(0).at(3), QStringLiteral("444"));
    }

    // The fixed mall on both back ends against the hand-worked table.
    void fixedMallOnBothBackEnds()
    {
        const AssessmentConditions c{QStringLiteral("41"), 2025, 9, {{"01", "租金"}, {"02", "物业管理费"}, {"06", "停车费"}}};
        // The database comes in as a parameter so that the check can run the same read on each
        // back end. The conditions are captured by value. An empty answer means agreement,
        // otherwise it holds the reason.
        const QString why = m_check->check([c](Db& db) { return reports::collectionRows(c, reports::collectionsOfYear(db, c)); },
                                        QStringLiteral(CORVANTA_REPORTS_EXPECTED "/assessment.tsv"));
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    // The screen: checks in their order, the tab's own grid, heads from the month box,
    // and both grids exported and read back.
    void screenRunsTheShowingTabAndExportsIt()
    {
        MessageRecorder rec;
        // Set before the screen is built, because the status bar is expected to show this user.
        Session::current().CurrentUserName = QStringLiteral("张三");
        frm考核统计 screen;
        auto* department = ui::control<QComboBox>(&screen, QStringLiteral("Combo1"));
        auto* month = ui::control<QLineEdit>(&screen, QStringLiteral("Text1"));
        // The numbering of grids and tabs runs crosswise: MSFlexGrid2 belongs to tab 0, the
        // prepayments, and MSFlexGrid1 to tab 1, the collections.
        auto* prepaymentsGrid = ui::control<Grid>(&screen, QStringLiteral("MSFlexGrid2"));
        auto* feeItems = ui::control<QListWidget>(&screen, QStringLiteral("Combo2"));
        auto* collectionsGrid = ui::control<Grid>(&screen, QStringLiteral("MSFlexGrid1"));
        auto* tabs = ui::control<QTabWidget>(&screen, QStringLiteral("SSTab1"));
        screen.resize(1024, 768);
        screen.show();
        // The operator's nine panels.
        const QStatusBar* bar = screen.findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
        QVERIFY(bar);
        const QList<QLabel*> panels = bar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(panels.size(), 9);
        QCOMPARE((QStringList{panels.at(0)->text(), panels.at(1)->text(), panels.at(2)->text(), panels.at(4)->text()}),
                 (QStringList{"操作员", "张三", "部门", "岗位"}));
        QVERIFY(!screen.runClicked());
        QCOMPARE(rec.last(), QStringLiteral("请选择考核统计部门！"));
        // The mall gives its offices department codes but adds no departments, so the choices are
        // put in by hand, with the code as item data.
        department->clear();
        department->addItem(QStringLiteral("D1 一部"), QStringLiteral("D1"));
        department->addItem(QStringLiteral("D2 二部"), QStringLiteral("D2"));
        department->setCurrentIndex(0);
        month->setText(QStringLiteral("202513"));
        QVERIFY(!screen.runClicked());
        QCOMPARE(rec.last(), QStringLiteral("年月非法"));
        month->setText(QStringLiteral("202503"));
        screen.writePrepaymentHeads();
        // The heads show how the matrix sits in the grid: it is moved two rows down and one column
        // right. Received month 3 is grid row 5 and charge month 4 is grid column 4, so m[3][3] is
        // found at (5, 4).
        QCOMPARE(prepaymentsGrid->TextMatrix(1, 4), QStringLiteral("202504"));
        QCOMPARE(prepaymentsGrid->TextMatrix(5, 0), QStringLiteral("202503"));
        feeItems->clearSelection();
        QVERIFY(!screen.runClicked());
        QCOMPARE(rec.last(), QStringLiteral("请选择收费项目！"));
        // The blank after the code is part of the match, so a longer code that starts with 01 is
        // not selected as well.
        for (int i = 0; i < feeItems->count(); ++i)
            feeItems->item(i)->setSelected(feeItems->item(i)->text().startsWith(QStringLiteral("01 ")));
        QVERIFY2(screen.runClicked(), qPrintable(rec.texts().join(QLatin1Char('|'))));
        QCOMPARE(prepaymentsGrid->TextMatrix(5, 4), QStringLiteral(".50"));
        QCOMPARE(prepaymentsGrid->TextMatrix(5, 13), QStringLiteral("300.00"));
        QCOMPARE(collectionsGrid->TextMatrix(1, 0), QString()); // the other tab waits for its own run
        tabs->setCurrentIndex(1);
        QVERIFY(screen.runClicked());
        QCOMPARE(collectionsGrid->TextMatrix(1, 1), QStringLiteral("3200.50"));
        // One item is chosen, so its row is followed directly by the totals row.
        QCOMPARE(collectionsGrid->TextMatrix(2, 0), QStringLiteral("合计"));

        QTemporaryDir dir;
        const QString book = dir.filePath(QStringLiteral("assessment.xlsx"));
        for (const auto& [tab, sheet] : {std::pair{1, QStringLiteral("实收考核统计")}, std::pair{0, QStringLiteral("预收考核统计")}}) {
            // The tab is switched before the export, since the export takes the grid that is
            // showing. Each sheet is read back right after it is written.
            tabs->setCurrentIndex(tab);
            screen.exportClicked();
            frmToExcel* window = frmToExcel::shared();
            QVERIFY(window);
            exportwindow::field(window, 0)->setText(book);
            QVERIFY2(window->To_Execl(sheet, sheet), qPrintable(window->lastError()));
            Worksheet ws;
            QString error;
            QVERIFY2(readWorksheet(book, sheet, &ws, &error), qPrintable(error));
            QCOMPARE(ws.text(0, 0), sheet);
            QCOMPARE(ws.text(3, 0), tab == 1 ? QStringLiteral("收费类别") : QStringLiteral("业户"));
            // Figures go into the workbook as numbers.
            QCOMPARE(Decimal::fromText(ws.text(tab == 1 ? 4 : 8, tab == 1 ? 1 : 13)), Decimal::fromText(tab == 1 ? QStringLiteral("3200.50") : QStringLiteral("300")));
            window->close();
        }
    }
};

QTEST_MAIN(TestAssessment)
#include "tst_assessment.moc"
