#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "common/db.h"
#include "common/decimal.h"
#include "common/fields.h"
#include "common/frmtoexcel.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/reportframe.h"
#include "common/spreadsheet.h"
#include "reports/frm应收帐款统计.h"
#include "reports/receivablestats.h"
#include "support/demosession.h"
#include "support/findcontrol.h"
#include "support/exportwindow.h"
#include "support/reportcheck.h"
#include "support/reportfixture.h"
#include "support/testdb.h"

#ifndef CORVANTA_REPORTS_EXPECTED
#error "CORVANTA_REPORTS_EXPECTED names the folder of the expected tables (tests/reports/CMakeLists.txt)"
#endif

using reports::StatGrouping;

namespace {

// The screen's controls, found by their form names.
template <class T> T* ctl(const QWidget& w, const char* name)
{
    return ui::control<T>(&w, QString::fromUtf8(name));
}
// A date box, found by the name of its text box.
DateBox* dateBox(const QWidget& w, const char* editName)
{
    return qobject_cast<DateBox*>(ctl<QLineEdit>(w, editName)->parentWidget());
}

reports::ReceivableStatConditions yearOf2025(StatGrouping grouping, Db& db)
{
    reports::ReceivableStatConditions c;
    c.grouping = grouping;
    c.offices = {QStringLiteral("41"), QStringLiteral("42")};
    QSqlQuery q = db.exec(QStringLiteral("SELECT L_ID FROM 楼表 ORDER BY L_ID"));
    while (q.next()) c.buildings << q.value(0).toLongLong();
    c.items = {QStringLiteral("01"), QStringLiteral("02")};
    c.fromMonth = QStringLiteral("202501");
    c.toMonth = QStringLiteral("202512");
    return c;
}

QList<QStringList> shown(Db& db, const reports::ReceivableStatConditions& c)
{
    return report::shownRows(reports::receivableStatColumns(c.grouping), reports::receivableStats(db, c));
}

// The wait for a background run of the window.
bool waitForRun(const frm应收帐款统计& w)
{
    QElapsedTimer t;
    t.start();
    while (w.isRunning() && t.elapsed() < 30000) QTest::qWait(20);
    return !w.isRunning();
}

} // namespace

class TestReceivableStats : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportCheck> m_check;

private slots:
    void initTestCase() { m_check = std::make_unique<ReportCheck>(); }
    void cleanupTestCase() { m_check.reset(); }

    // Each grouping on the fixture's contracts, 2025, rent and management fee, against the
    // hand-worked tables, on SQLite and PostgreSQL in one test.
    void groupingsMatchTheHandWorkedTables_data()
    {
        QTest::addColumn<int>("grouping");
        QTest::addColumn<QString>("file");
        QTest::newRow("按区域") << int(StatGrouping::ByOffice) << "receivablestats_byoffice.tsv";
        QTest::newRow("按楼号") << int(StatGrouping::ByBuilding) << "receivablestats_bybuilding.tsv";
        QTest::newRow("按合同") << int(StatGrouping::ByContract) << "receivablestats_bycontract.tsv";
    }
    void groupingsMatchTheHandWorkedTables()
    {
        QFETCH(int, grouping);
        QFETCH(QString, file);
        const QString why = m_check->check([grouping](Db& db) { return shown(db, yearOf2025(StatGrouping(grouping), db)); },
                                           QStringLiteral(CORVANTA_REPORTS_EXPECTED "/") + file);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    // The filters, by office on both back ends: property natures, payment methods (the
    // collected rows up to 202509 of 41's contracts are 现金), one building, months reversed.
    void filtersNarrowTheRows_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::newRow("nature 02") << "nature"
                                   << QList<QStringList>{{"1", "西区商场", "物业管理费", "2400.00", "", ""}, {"2", "西区商场", "租金", "36000.00", "", ""}};
        QTest::newRow("现金") << "cash"
                            << QList<QStringList>{{"1", "东区商场", "物业管理费", "1950.00", "", ""}, {"2", "东区商场", "租金", "33603.50", "", ""}};
        QTest::newRow("B座 by building") << "building" << QList<QStringList>{{"1", "东区商场", "B座", "租金", "13104.25", "", ""}};
        QTest::newRow("first month after the last") << "reversed" << QList<QStringList>{};
    }
    void filtersNarrowTheRows()
    {
        QFETCH(QString, filter);
        QFETCH(QList<QStringList>, rows);
        for (Db* db : {&m_check->sqlite(), &m_check->postgres()}) {
            reports::ReceivableStatConditions c = yearOf2025(StatGrouping::ByOffice, *db);
            if (filter == QStringLiteral("nature")) c.propertyTypes = {QStringLiteral("02")};
            if (filter == QStringLiteral("cash")) {
                c.methodsApply = true;
                c.methods = {QStringLiteral("现金")};
            }
            if (filter == QStringLiteral("building")) {
                c.grouping = StatGrouping::ByBuilding;
                c.buildings = {db->scalar(QStringLiteral("SELECT L_ID FROM 楼表 WHERE 地址1 = 'B座'")).toLongLong()};
            }
            if (filter == QStringLiteral("reversed")) std::swap(c.fromMonth, c.toMonth);
            QCOMPARE(shown(*db, c), rows);
        }
    }

    // With every fee item ticked the run leaves out, as with some ticked, a receivable whose
    // item is not on the list or empty; amounts of four decimals, negative ones too, add up
    // to the ten-thousandth. Both back ends, by contract.
    void everyItemTickedCountsOnlyListedItems()
    {
        const auto rentOf = [](const report::Rows& rows) {
            for (const QVariantList& r : rows)
                if (r.at(3).toString() == QStringLiteral("H41-01") && r.at(6).toString() == QStringLiteral("租金")) return Decimal::fromVariant(r.at(7));
            return Decimal(-999);
        };
        for (Db* db : {&m_check->sqlite(), &m_check->postgres()}) {
            Transaction tx(*db); // never committed: the fixture stays as it is
            reports::ReceivableStatConditions some = yearOf2025(StatGrouping::ByContract, *db);
            const report::Rows before = reports::receivableStats(*db, some);
            db->execute(QStringLiteral("INSERT INTO WYZJ (ZJ_LX, 合同编号, ZJ_CNY, ZJ_JE) VALUES ('ZZ', 'H41-01', '202506', 99), "
                                       "(NULL, 'H41-01', '202506', 77), ('01', 'H41-01', '202506', 0.3333), "
                                       "('01', 'H41-01', '202507', -0.005), ('01', 'H41-01', '202508', 0.0001)"));
            reports::ReceivableStatConditions every = some;
            every.items = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("06")};
            const report::Rows someRows = reports::receivableStats(*db, some);
            const report::Rows everyRows = reports::receivableStats(*db, every);
            QCOMPARE(someRows.size(), before.size());
            QCOMPARE(rentOf(someRows) - rentOf(before), Decimal::fromText(QStringLiteral("0.3284")));
            // Every item ticked adds the rows of 03 and 06 alone; the others are the same.
            report::Rows listed;
            for (const QVariantList& r : everyRows)
                if (r.at(6).toString() != QStringLiteral("电费") && r.at(6).toString() != QStringLiteral("停车费")) listed << r;
            for (qsizetype i = 0; i < listed.size(); ++i) listed[i][0] = qint64(i + 1);
            QCOMPARE(listed, someRows);
        }
    }

    void refusalsComeBeforeAnyQuery_data()
    {
        QTest::addColumn<int>("grouping");
        QTest::addColumn<bool>("places");
        QTest::addColumn<bool>("items");
        QTest::addColumn<bool>("methodsApply");
        QTest::addColumn<bool>("methods");
        QTest::addColumn<QString>("message");
        QTest::newRow("no office") << 0 << false << true << false << false << "请选择区域！";
        QTest::newRow("no building") << 1 << false << true << false << false << "请选择楼域！";
        QTest::newRow("no building by contract") << 2 << false << true << false << false << "请选择楼域！";
        QTest::newRow("no item") << 0 << true << false << false << false << "请选择收费项目!";
        QTest::newRow("no method") << 2 << true << true << true << false << "请选择付款方式！";
        QTest::newRow("methods not asked") << 2 << true << true << false << false << "";
    }
    void refusalsComeBeforeAnyQuery()
    {
        QFETCH(int, grouping);
        QFETCH(bool, places);
        QFETCH(bool, items);
        QFETCH(bool, methodsApply);
        QFETCH(bool, methods);
        QFETCH(QString, message);
        reports::ReceivableStatConditions c;
        c.grouping = StatGrouping(grouping);
        if (places) {
            c.offices = {QStringLiteral("41")};
            c.buildings = {1};
        }
        if (items) c.items = {QStringLiteral("01")};
        c.methodsApply = methodsApply;
        if (methods) c.methods = {QStringLiteral("现金")};
        const MessageRequest box = reports::receivableStatRefusal(c);
        QCOMPARE(box.text, message);
        // The fee items under "提示" with the information icon, the others plain under the program's title.
        if (!message.isEmpty()) {
            const bool feeItems = message == QStringLiteral("请选择收费项目!");
            QCOMPARE(box.title, feeItems ? QStringLiteral("提示") : Messages::appTitle());
            QCOMPARE(box.icon, feeItems ? MsgIcon::Information : MsgIcon::None);
        }
    }

    // The window on the fixture: "统计" waits for a grouping, the tree cascades while
    // "节点联动" is ticked, property types count only while "物业类型" is, two items of one
    // name make one row, the runs by contract and by office, the export read back.
    void windowRunsItsConditions()
    {
        TestDb testDb;
        Db& db = Db::shared();
        reportfixture::build(db);
        db.execute(QStringLiteral("INSERT INTO SetupSFXM (DH, XM, 收费类别) VALUES ('07', '租金', '租金')"));
        db.execute(QStringLiteral("INSERT INTO WYZJ (ZJ_LX, 合同编号, ZJ_CNY, ZJ_JE) VALUES ('07', 'H41-01', '202506', 10)"));
        MessageRecorder rec;
        frm应收帐款统计 w;
        w.resize(1024, 768);
        w.show();
        QVERIFY(!ctl<QPushButton>(w, "Command1")->isEnabled());
        QVERIFY(!ctl<TickTree>(w, "TreeView1")->isEnabled());
        // The fixture's offices are not the installation's commercial ones: put them in by hand.
        ctl<TickTree>(w, "TreeView1")->clear();
        QTreeWidgetItem* east = ctl<TickTree>(w, "TreeView1")->addNode(nullptr, QStringLiteral("Q41"), QStringLiteral("41 东区商场"));
        QSqlQuery q = db.exec(QStringLiteral("SELECT L_ID, 地址1 FROM 楼表 WHERE 管理处 = '41' ORDER BY L_ID"));
        while (q.next()) ctl<TickTree>(w, "TreeView1")->addNode(east, QStringLiteral("L") + q.value(0).toString(), q.value(1).toString());
        QVERIFY(ctl<TickTree>(w, "TreeView2")->node(QStringLiteral("S租金")));
        QVERIFY(ctl<QListWidget>(w, "List1")->count() == 2 && ctl<QListWidget>(w, "List2")->count() == 2);

        ctl<QRadioButton>(w, "Option1_1")->click();
        QVERIFY(ctl<QPushButton>(w, "Command1")->isEnabled() && ctl<TickTree>(w, "TreeView1")->isEnabled());
        ctl<QCheckBox>(w, "Check7")->setChecked(false);
        ctl<TickTree>(w, "TreeView1")->setTicked(QStringLiteral("Q41"), true);
        QVERIFY(ctl<TickTree>(w, "TreeView1")->tickedKeys(QStringLiteral("L")).isEmpty());
        QVERIFY(!w.runClicked());
        QCOMPARE(rec.last(), QStringLiteral("请选择楼域！"));
        ctl<QCheckBox>(w, "Check7")->setChecked(true);
        ctl<TickTree>(w, "TreeView1")->setTicked(QStringLiteral("Q41"), false);
        ctl<TickTree>(w, "TreeView1")->setTicked(QStringLiteral("Q41"), true);
        QCOMPARE(ctl<TickTree>(w, "TreeView1")->tickedKeys(QStringLiteral("L")).size(), 2);
        QVERIFY(!w.runClicked());
        QCOMPARE(rec.last(), QStringLiteral("请选择收费项目!"));
        ctl<TickTree>(w, "TreeView2")->setTicked(QStringLiteral("S租金"), true); // ticks 01 and 07
        QCOMPARE(ctl<TickTree>(w, "TreeView2")->tickedKeys(QStringLiteral("X")), (QStringList{"01", "07"}));
        ctl<QRadioButton>(w, "Option2_1")->click();
        QVERIFY(ctl<QCheckBox>(w, "Check3")->isChecked() && ctl<QListWidget>(w, "List2")->isEnabled());
        QVERIFY(!w.runClicked());
        QCOMPARE(rec.last(), QStringLiteral("请选择付款方式！"));
        ctl<QRadioButton>(w, "Option2_0")->click();
        QVERIFY(!ctl<QCheckBox>(w, "Check3")->isChecked() && !ctl<QListWidget>(w, "List2")->isEnabled());

        // A property type ticked while "物业类型" was, then the box unticked: no filter.
        ctl<QCheckBox>(w, "Check1")->setChecked(true);
        ctl<QListWidget>(w, "List1")->item(1)->setCheckState(Qt::Checked); // 02 办公: none of 41's rows
        ctl<QCheckBox>(w, "Check1")->setChecked(false);
        dateBox(w, "DTPicker1")->setDate(QDate(2025, 1, 1));
        dateBox(w, "DTPicker2")->setDate(QDate(2025, 12, 1));
        ctl<QRadioButton>(w, "Option1_2")->click();
        QVERIFY(w.runClicked());
        QVERIFY(waitForRun(w));
        const Grid* g = ctl<Grid>(w, "MSFlexGrid1");
        QCOMPARE(g->Cols(), 10);
        QCOMPARE(g->FixedCols(), 4);
        QCOMPARE(g->Rows(), 5);
        QCOMPARE(g->TextMatrix(1, 3), QStringLiteral("H41-01"));
        QCOMPARE(g->TextMatrix(1, 7), QStringLiteral("10910.00")); // 01 and 07 under one name
        QCOMPARE(g->TextMatrix(1, 8), QString());

        ctl<QRadioButton>(w, "Option1_0")->click();
        QVERIFY(w.runClicked());
        QVERIFY(waitForRun(w));
        QCOMPARE(g->Cols(), 6);
        QCOMPARE(g->Rows(), 2);
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("租金"));
        QCOMPARE(g->TextMatrix(1, 3), QStringLiteral("44014.25"));
        // By office after by contract: that run's merging of equal offices stays.
        QVERIFY(g->MergeCells());
        QCOMPARE(g->mergeMode(), Grid::MergeRestrictColumns);
        ctl<TickTree>(w, "TreeView1")->setTicked(QStringLiteral("Q41"), false);
        QVERIFY(!w.runClicked());
        QCOMPARE(rec.last(), QStringLiteral("请选择区域！"));
        QCOMPARE(g->Rows(), 2); // the refused run left the grid alone

        QTemporaryDir dir;
        const QString book = dir.filePath(QStringLiteral("stats.xlsx"));
        w.exportClicked();
        frmToExcel* window = frmToExcel::shared();
        QVERIFY(window);
        QCOMPARE(window->Tag, QStringLiteral("统计年月:202501至202512"));
        exportwindow::field(window, 0)->setText(book);
        QVERIFY2(window->To_Execl(QStringLiteral("应收帐款综合统计"), QStringLiteral("应收帐款综合统计")), qPrintable(window->lastError()));
        Worksheet ws;
        QVERIFY(readWorksheet(book, QStringLiteral("应收帐款综合统计"), &ws));
        QCOMPARE(ws.text(0, 0), QStringLiteral("应收帐款综合统计"));
        QCOMPARE(ws.text(1, 0), QStringLiteral("统计年月:202501至202512"));
        QCOMPARE(ws.text(4, 2), QStringLiteral("租金"));
        window->close();

        w.toggleConditions();
        QVERIFY(!ctl<QWidget>(w, "Picture2")->isVisible());
        QCOMPARE(ctl<QPushButton>(w, "Command6")->text(), QStringLiteral("显示条件"));
        w.toggleConditions();
        QVERIFY(ctl<QWidget>(w, "Picture2")->isVisible());
    }

    // The window and its grid in 微软雅黑 9, the buttons, frames, tick boxes, options,
    // labels and lists in 宋体 9.
    void windowFonts()
    {
        TestDb testDb;
        frm应收帐款统计 w;
        const auto faceOf = [](const QWidget* x) { return x->font().family() + QString::number(x->font().pointSize()); };
        QCOMPARE(faceOf(&w), QStringLiteral("微软雅黑9"));
        QCOMPARE(faceOf(ctl<Grid>(w, "MSFlexGrid1")), QStringLiteral("微软雅黑9"));
        for (const QWidget* x : std::initializer_list<const QWidget*>{
                 ctl<QPushButton>(w, "Command1"), ctl<QPushButton>(w, "Command6"), ctl<QGroupBox>(w, "Frame1"), ctl<QGroupBox>(w, "Frame2"),
                 ctl<QGroupBox>(w, "Frame3"), ctl<QCheckBox>(w, "Check7"), ctl<QCheckBox>(w, "Check1"), ctl<QRadioButton>(w, "Option1_0"),
                 ctl<QRadioButton>(w, "Option2_1"), ctl<QListWidget>(w, "List1"), ctl<QListWidget>(w, "List2"),
                 w.findChild<QLabel*>(QStringLiteral("Label1"))})
            QCOMPARE(faceOf(x), QStringLiteral("宋体9"));
    }

    // A list that cannot be loaded is told in a plain box under the program's title, and
    // what was filled before it stays.
    void loadingFailureIsToldPlainly()
    {
        TestDb testDb;
        Db& db = Db::shared();
        reportfixture::build(db);
        db.exec(QStringLiteral("ALTER TABLE 收款方式列表 RENAME TO 收款方式列表_aside"));
        MessageRecorder rec;
        {
            frm应收帐款统计 w;
            QCOMPARE(ctl<QListWidget>(w, "List1")->count(), 2);
            QCOMPARE(ctl<QListWidget>(w, "List2")->count(), 0);
        }
        db.exec(QStringLiteral("ALTER TABLE 收款方式列表_aside RENAME TO 收款方式列表"));
        QCOMPARE(rec.messages.size(), 1);
        QCOMPARE(rec.messages.at(0).icon, MsgIcon::None);
        QCOMPARE(rec.messages.at(0).title, Messages::appTitle());
    }

    // On the demo installation: the department's offices over the operator's buildings, and
    // the demo contracts summed by contract over every fee item of this year.
    void windowSumsTheDemoContracts()
    {
        TestDb demo(true);
        QVERIFY(signInDemoManager());
        MessageRecorder rec;
        frm应收帐款统计 w;
        w.resize(1024, 768);
        w.show();
        QVERIFY(ctl<TickTree>(w, "TreeView1")->topLevelItemCount() > 0);
        ctl<QRadioButton>(w, "Option1_2")->click();
        ctl<TickTree>(w, "TreeView1")->tickAll(true);
        ctl<TickTree>(w, "TreeView2")->tickAll(true);
        dateBox(w, "DTPicker1")->setDate(QDate(QDate::currentDate().year() - 1, 1, 1));
        QVERIFY(!ctl<TickTree>(w, "TreeView1")->tickedKeys(QStringLiteral("L")).isEmpty());
        QVERIFY(w.runClicked());
        QVERIFY(waitForRun(w));
        QVERIFY2(ctl<Grid>(w, "MSFlexGrid1")->Rows() > 1, qPrintable(rec.texts().join(QLatin1Char('|'))));
        QVERIFY(!ctl<Grid>(w, "MSFlexGrid1")->TextMatrix(1, 3).isEmpty());
        w.grab().save(QDir::temp().filePath(QStringLiteral("receivablestats_demo.png")));
    }
};

QTEST_MAIN(TestReceivableStats)
#include "tst_receivablestats.moc"
