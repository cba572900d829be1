#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "common/db.h"
#include "common/decimal.h"
#include "common/frmtoexcel.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/printsurface.h"
#include "common/reportframe.h"
#include "common/schema.h"
#include "common/spreadsheet.h"
#include "support/exportwindow.h"
#include "support/testdb.h"

namespace {

QVariant money(const char* text)
{
    return QVariant::fromValue(*Decimal::parse(QString::fromLatin1(text)));
}

// A report screen with one office list, a run button and a button that counts its clicks.
class SampleReport : public ReportScreen {
public:
    SampleReport() : ReportScreen(QStringLiteral("frmSampleReport"), QStringLiteral("样例统计"))
    {
        offices = addTickTree(QStringLiteral("TreeView1"), QStringLiteral("管理处"));
        offices->addNode(nullptr, QStringLiteral("32"), QStringLiteral("32 一部"));
        fees = addTickTree(QStringLiteral("TreeView2"), QStringLiteral("收费项目"));
        offices2 = addPickList(QStringLiteral("List1"), QStringLiteral("管理项目"), QStringLiteral("Check1"));
        run = addButton(QStringLiteral("Command1"), QStringLiteral("统计"));
        other = addButton(QStringLiteral("Command2"), QStringLiteral("其他"));
        connect(other, &QPushButton::clicked, this, [this] { ++otherClicks; });
        setColumns({{QStringLiteral("管理处"), 900, Grid::AlignLeft, -1, report::Total::Label},
                    {QStringLiteral("应收|金额"), 1500, Grid::AlignRight, 2, report::Total::Sum}});
    }
    TickTree* feeTree() const { return fees; }
    TickTree* offices = nullptr;
    TickTree* fees = nullptr;
    QListWidget* offices2 = nullptr;
    QPushButton* run = nullptr;
    QPushButton* other = nullptr;
    int otherClicks = 0;
};

report::Rows twoRows()
{
    return {{QStringLiteral("32"), money("10.50")}, {QStringLiteral("33"), money("4.25")}};
}

// A statement that runs for many seconds unless it is interrupted.
QString longStatement(const Db& db)
{
    return db.dialect().isPostgres()
               ? QStringLiteral("SELECT count(*) FROM generate_series(1, 2000000000)")
               : QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 2000000000) SELECT count(*) FROM c");
}

} // namespace

// The table "sums" holding the amounts given (an empty text: NULL), all in group 1.
void fillSums(Db& db, const QStringList& values)
{
    schema::createTable(db, QStringLiteral("sums"), QStringLiteral("CREATE TABLE sums (ID {id}, k {int}, m {money})"));
    db.execute(QStringLiteral("DELETE FROM sums"));
    for (const QString& v : values)
        db.execute(QStringLiteral("INSERT INTO sums (k, m) VALUES (1, ?)"), {v.isEmpty() ? QVariant() : QVariant::fromValue(*Decimal::parse(v))});
}

class TestReportFrame : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase() { m_db = std::make_unique<TestDb>(); }
    void cleanupTestCase() { m_db.reset(); }

    // The exact sum gives the same text on both back ends (the expected texts are the
    // same for the SQLite and the PostgreSQL run): four decimals as stored, and the sum
    // of each line rounded half away from zero to the cent or the unit. A double would
    // give 0.01 for 0.015 (stored as 0.01499…).
    void exactSumGivesOneTextOnEveryBackEnd_data()
    {
        QTest::addColumn<QStringList>("values"); // empty text: NULL
        QTest::addColumn<QString>("exact");      // empty: NULL
        QTest::addColumn<QString>("cents");
        QTest::addColumn<QString>("whole");
        QTest::newRow("0.005") << QStringList{"0.005"} << "0.0050" << "0.01" << "0";
        QTest::newRow("0.015") << QStringList{"0.015"} << "0.0150" << "0.02" << "0";
        QTest::newRow("-0.005") << QStringList{"-0.005"} << "-0.0050" << "-0.01" << "0";
        QTest::newRow("1234567.8950") << QStringList{"1234567.8950"} << "1234567.8950" << "1234567.90" << "1234568";
        QTest::newRow("-2.5") << QStringList{"-2.5"} << "-2.5000" << "-2.50" << "-3";
        QTest::newRow("NULL") << QStringList{""} << "" << "" << "";
        QTest::newRow("NULL among amounts") << QStringList{"", "1.25", "2"} << "3.2500" << "3.25" << "3";
        // Per line to the cent "0.00" three times; the lines as they stand: 0.012, shown "0.01".
        QTest::newRow("0.004 x 3") << QStringList{"0.004", "0.004", "0.004"} << "0.0120" << "0.00" << "0";
        QTest::newRow("largest") << QStringList{"99999999999.9999", "99999999999.9999"} << "199999999999.9998" << "200000000000.00"
                                 << "200000000000";
    }
    void exactSumGivesOneTextOnEveryBackEnd()
    {
        QFETCH(QStringList, values);
        QFETCH(QString, exact);
        QFETCH(QString, cents);
        QFETCH(QString, whole);
        Db& db = Db::shared();
        fillSums(db, values);
        const Dialect& d = db.dialect();
        QSqlQuery q = db.exec(QStringLiteral("SELECT %1, %2, %3 FROM sums GROUP BY k")
                                  .arg(report::exactSum(d, QStringLiteral("m")), report::exactSum(d, QStringLiteral("m"), 2),
                                       report::exactSum(d, QStringLiteral("m"), 0)));
        QVERIFY(q.next());
        QCOMPARE(nullableText(q.value(0)), exact);
        QCOMPARE(q.value(0).isNull(), exact.isEmpty());
        QCOMPARE(nullableText(q.value(1)), cents);
        QCOMPARE(nullableText(q.value(2)), whole);
        if (!exact.isEmpty()) QCOMPARE(Decimal::fromVariant(q.value(0)), *Decimal::parse(exact));
    }

    // The dialect's exact sums read back as the same figures on both back ends: at four
    // places, to the cent and to the unit (each value rounded first), and as raw units.
    void dialectExactSumsReadBackTheSameFigures_data() { exactSumGivesOneTextOnEveryBackEnd_data(); }
    void dialectExactSumsReadBackTheSameFigures()
    {
        QFETCH(QStringList, values);
        QFETCH(QString, exact);
        QFETCH(QString, cents);
        QFETCH(QString, whole);
        Db& db = Db::shared();
        fillSums(db, values);
        const Dialect& d = db.dialect();
        const QString m = QStringLiteral("m");
        QSqlQuery q = db.exec(QStringLiteral("SELECT %1, %2, %3, %4, %5 FROM sums GROUP BY k")
                                  .arg(d.exactSum(m), d.exactSum(m, 2), d.exactSum(m, 0), d.exactRawUnitsSum(m),
                                       d.exactTotal(QStringLiteral("SUM(%1)").arg(d.exactAmount(m)))));
        QVERIFY(q.next());
        const auto figure = [](const QString& text) { return text.isEmpty() ? Decimal() : *Decimal::parse(text); };
        QCOMPARE(d.exactValue(q.value(0)), figure(exact));
        QCOMPARE(d.exactValue(q.value(1), 2), figure(cents));
        QCOMPARE(d.exactValue(q.value(2), 0), figure(whole));
        QCOMPARE(q.value(3).isNull() ? Decimal() : Decimal::fromRaw(q.value(3).toLongLong()), figure(exact));
        QCOMPARE(d.exactValue(q.value(4)), figure(exact));
        QCOMPARE(q.value(0).isNull(), exact.isEmpty());
    }

    // Totals: an exact sum of the values, or the sum of the figures as shown. Three
    // lines of 0.004 show "0.00" each; their exact sum shows "0.01", the shown ones "0.00".
    void totalsRowFollowsTheColumnRule_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("total");
        QTest::newRow("exact sum") << int(report::Total::Sum) << "0.01";
        QTest::newRow("sum as shown") << int(report::Total::SumShown) << "0.00";
    }
    void totalsRowFollowsTheColumnRule()
    {
        QFETCH(int, rule);
        QFETCH(QString, total);
        const QList<ReportColumn> cols{{QStringLiteral("项目"), -1, Grid::AlignLeft, -1, report::Total::Label},
                                       {QStringLiteral("金额"), -1, Grid::AlignRight, 2, report::Total(rule)},
                                       {QStringLiteral("笔数"), -1, Grid::AlignRight, 0, report::Total::Sum},
                                       {QStringLiteral("日期")}};
        const report::Rows rows{{QStringLiteral("a"), money("0.004"), 1, QDate(2025, 3, 1)},
                                {QStringLiteral("b"), money("0.004"), 2, QVariant()},
                                {QStringLiteral("c"), money("0.004"), QVariant(), QDate(2025, 3, 31)}};
        const QList<QStringList> shown = report::shownRows(cols, rows);
        QCOMPARE(shown.size(), 4);
        QCOMPARE(shown.at(0), (QStringList{"a", "0.00", "1", "2025-03-01"}));
        QCOMPARE(shown.at(1), (QStringList{"b", "0.00", "2", ""}));
        QCOMPARE(shown.at(3), (QStringList{"合计", total, "3", ""}));
    }

    // Two- and three-row headings: equal headings side by side merge; a heading of
    // fewer parts repeats its last one below; equal figures in the body stay apart.
    void headingsOverSeveralRowsMergeOnlyInTheHeading()
    {
        Grid grid;
        const QList<ReportColumn> cols{{QStringLiteral("管理处")},
                                       {QStringLiteral("应收|本月|金额"), -1, Grid::AlignRight, 2},
                                       {QStringLiteral("应收|本月|笔数"), -1, Grid::AlignRight, 0},
                                       {QStringLiteral("应收|累计"), -1, Grid::AlignRight, 2}};
        report::declareReportColumns(&grid, cols);
        QCOMPARE(grid.FixedRows(), 3);
        report::showReportRows(&grid, cols, {{QStringLiteral("32"), money("1"), 1, money("1")}, {QStringLiteral("32"), money("1"), 1, money("1")}});
        grid.refreshMerges();
        QCOMPARE(grid.TextMatrix(2, 0), QStringLiteral("管理处"));
        QCOMPARE(grid.TextMatrix(2, 3), QStringLiteral("累计"));
        QCOMPARE(grid.MergedRange(0, 1), QRect(1, 0, 3, 1)); // 应收 over three columns
        QCOMPARE(grid.MergedRange(1, 1), QRect(1, 1, 2, 1)); // 本月 over two
        QCOMPARE(grid.MergedRange(2, 1), QRect(1, 2, 1, 1)); // 金额 and 笔数 apart
        QCOMPARE(grid.MergedRange(3, 1), QRect(1, 3, 1, 1)); // body 1.00 and 1.00 on one row: apart
        QCOMPARE(grid.MergedRange(3, 0), QRect(0, 3, 1, 1)); // body "32" twice: two cells
        QCOMPARE(grid.TextMatrix(4, 1), QStringLiteral("1.00"));
    }

    void monthsAreReadInTheirTypedForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("month");
        QTest::newRow("yyyyMM") << "202503" << QDate(2025, 3, 1);
        QTest::newRow("yyyy-MM") << "2025-3" << QDate(2025, 3, 1);
        QTest::newRow("yyyy.MM") << "2025.12" << QDate(2025, 12, 1);
        QTest::newRow("month 13") << "202513" << QDate();
        QTest::newRow("month 0") << "202500" << QDate();
        QTest::newRow("five digits") << "20253" << QDate();
        QTest::newRow("text") << "三月" << QDate();
        QTest::newRow("blank") << "" << QDate();
    }
    void monthsAreReadInTheirTypedForms()
    {
        QFETCH(QString, text);
        QFETCH(QDate, month);
        QCOMPARE(report::monthOf(text), month);
    }

    void cascadingTreeTicksWhatIsUnder()
    {
        TickTree tree;
        QTreeWidgetItem* cat = tree.addNode(nullptr, QStringLiteral("S租金"), QStringLiteral("租金"));
        tree.addNode(cat, QStringLiteral("X01"), QStringLiteral("01 租金"));
        tree.addNode(cat, QStringLiteral("X02"), QStringLiteral("02 管理费"));
        cat->setCheckState(0, Qt::Checked);
        QCOMPARE(tree.tickedKeys(QStringLiteral("X")), (QStringList{"01", "02"}));
        tree.setTicked(QStringLiteral("X01"), false);
        QCOMPARE(tree.tickedKeys(), (QStringList{"S租金", "X02"}));
        tree.setCascade(false);
        tree.setTicked(QStringLiteral("S租金"), false);
        QCOMPARE(tree.tickedKeys(QStringLiteral("X")), QStringList{"02"});
    }

    // The "全选" box of a tree ticks parents and children alike and is never set back
    // from the tree: after a select-all and one node cleared by hand, a second click
    // clears every node. The box of a list does the same for its entries.
    void selectAllBoxesFillTreesAndLists()
    {
        SampleReport screen;
        TickTree* fees = screen.feeTree();
        QTreeWidgetItem* cat = fees->addNode(nullptr, QStringLiteral("S租金"), QStringLiteral("租金"));
        fees->addNode(cat, QStringLiteral("X01"), QStringLiteral("租金"));
        fees->addNode(nullptr, QStringLiteral("S空"), QStringLiteral("空"));
        QCheckBox* all = screen.tickAllBox(fees);
        QVERIFY(all);
        all->click();
        QCOMPARE(fees->tickedKeys(), (QStringList{"S租金", "X01", "S空"}));
        fees->setTicked(QStringLiteral("X01"), false);
        QCOMPARE(fees->tickedKeys(), (QStringList{"S租金", "S空"})); // nothing goes up
        QVERIFY(all->isChecked());
        all->click();
        QVERIFY(fees->tickedKeys().isEmpty());

        QListWidget* list = screen.offices2;
        report::addCodedEntry(list, QStringLiteral("32 一部"), QStringLiteral("32"));
        report::addCodedEntry(list, QStringLiteral("33 二部"), QStringLiteral("33"));
        auto* listAll = screen.findChild<QCheckBox*>(QStringLiteral("Check1"));
        QVERIFY(listAll);
        listAll->click();
        QCOMPARE(report::selectedCodes(list), (QStringList{"32", "33"}));
        list->item(0)->setSelected(false);
        listAll->click();
        QVERIFY(report::selectedCodes(list).isEmpty());
    }

    // The toggle hides the panel and says "显示条件"; a second click brings back the
    // panel, the caption "隐藏条件" and the grid's first width.
    void panelToggleHidesAndShowsTheConditions()
    {
        SampleReport screen;
        screen.addPanelToggle();
        screen.resize(1000, 600);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QLabel* toggle = screen.findChild<QLabel*>(QStringLiteral("Label6"));
        QVERIFY(toggle);
        QCOMPARE(toggle->text(), QStringLiteral("隐藏条件"));
        const int gridWidth = screen.resultGrid()->width();
        QTest::mouseClick(toggle, Qt::LeftButton);
        QCOMPARE(toggle->text(), QStringLiteral("显示条件"));
        QVERIFY(!screen.conditionsShown());
        QTRY_VERIFY(screen.resultGrid()->width() > gridWidth);
        QTest::mouseClick(toggle, Qt::LeftButton);
        QCOMPARE(toggle->text(), QStringLiteral("隐藏条件"));
        QVERIFY(screen.conditionsShown());
        QTRY_COMPARE(screen.resultGrid()->width(), gridWidth);
    }

    // Nine panels: the three captions, the user's name, department and post (with a
    // leading blank where the screen asks for one), an empty message panel, date, time.
    void userStripShowsTheOperator()
    {
        const Session saved = Session::current();
        Session::current().CurrentUserName = QStringLiteral("张三");
        Session::current().CurrentDeptName = QStringLiteral("收费部");
        Session::current().CurrentPostName = QStringLiteral("收银员");
        for (bool blank : {false, true}) {
            SampleReport screen;
            screen.useUserStrip(blank);
            const QList<QLabel*> panels = screen.operatorBar()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
            QCOMPARE(panels.size(), 9);
            const QString lead = blank ? QStringLiteral(" ") : QString();
            QCOMPARE(panels.at(0)->text(), QStringLiteral("操作员"));
            QCOMPARE(panels.at(1)->text(), lead + QStringLiteral("张三"));
            QCOMPARE(panels.at(3)->text(), lead + QStringLiteral("收费部"));
            QCOMPARE(panels.at(4)->text(), QStringLiteral("岗位"));
            QCOMPARE(panels.at(5)->text(), lead + QStringLiteral("收银员"));
            QCOMPARE(screen.messagePanel(), panels.at(6));
            QVERIFY(panels.at(6)->text().isEmpty());
            QCOMPARE(panels.at(7)->text(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
            QCOMPARE(screen.findChildren<QStatusBar*>().size(), 1);
        }
        Session::current() = saved;
    }

    void dateRangeText_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("text");
        QTest::newRow("range") << QDate(2024, 3, 1) << QDate(2024, 3, 15) << QStringLiteral("日期范围:2024年03月01日至2024年03月15日");
        QTest::newRow("one day") << QDate(2025, 12, 9) << QDate(2025, 12, 9) << QStringLiteral("日期范围:2025年12月09日至2025年12月09日");
    }

    void dateRangeText()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, text);
        QCOMPARE(report::dateRangeText(from, to), text);
    }

    // The export window takes the grid, the condition line and the titles; the own-list
    // way fills the chooser with every column chosen, modal when asked.
    void exportHandOffSetsTheExportWindow()
    {
        Grid grid;
        grid.setCols(3);
        grid.setRows(2);
        grid.setFixedRows(1);
        grid.setTextMatrix(0, 0, QStringLiteral("序"));
        grid.setTextMatrix(0, 1, QStringLiteral("金额"));
        grid.setFixedAlignment(1, Grid::AlignRight);
        grid.setColWidth(1, 1500);
        report::exportGrid(&grid, QStringLiteral("收款日报表"), QStringLiteral("(东区) 收款日报表"),
                           report::dateRangeText(QDate(2024, 3, 1), QDate(2024, 3, 15)));
        frmToExcel* w = frmToExcel::shared();
        QVERIFY(w->isConfiguredFor(&grid));
        QCOMPARE(w->Tag, QStringLiteral("日期范围:2024年03月01日至2024年03月15日"));
        QCOMPARE(exportwindow::field(w, 1)->text(), QStringLiteral("(东区) 收款日报表"));
        QCOMPARE(exportwindow::field(w, 2)->text(), QStringLiteral("收款日报表"));
        QCOMPARE(exportwindow::columns(w)->ColWidth(2), 0); // empty head hidden by Config
        QVERIFY(!w->isModal());
        w->close();

        report::exportGridOwnList(&grid, QStringLiteral("表"), QStringLiteral("标题"), QStringLiteral("条件"), report::Showing::Modal);
        w = frmToExcel::shared();
        QCOMPARE(exportwindow::columns(w)->Cols(), 3);
        QCOMPARE(exportwindow::columns(w)->TextMatrix(0, 1), QStringLiteral("金额"));
        QCOMPARE(exportwindow::columns(w)->FixedAlignment(1), int(Grid::AlignRight));
        QCOMPARE(exportwindow::columns(w)->ColWidth(1), 1500);
        QCOMPARE(exportwindow::columns(w)->TextMatrix(1, 2), QStringLiteral("√"));
        QCOMPARE(w->Tag, QStringLiteral("条件"));
        QVERIFY(w->windowModality() == Qt::ApplicationModal);
        w->close();
    }

    // A refusal is shown as it stands and nothing runs.
    void refusalShowsItsMessageAndRunsNothing()
    {
        MessageRecorder rec;
        SampleReport screen;
        bool ran = false;
        QVERIFY(!screen.runReport(QStringLiteral("请选择管理处！"), [&](Db&, report::RunControl&) {
            ran = true;
            return report::Rows();
        }));
        QCOMPARE(rec.texts(), QStringList{"请选择管理处！"});
        QVERIFY(!screen.isRunning());
        QTest::qWait(50);
        QVERIFY(!ran);
    }

    // The work runs on its own connection off the screen's thread; the rows replace
    // the grid, the status line gives the row count.
    void runShowsRowsAndTotals()
    {
        SampleReport screen;
        QSignalSpy ended(&screen, &ReportScreen::runEnded);
        QVERIFY(screen.runReport(QString(), [](Db& db, report::RunControl& run) {
            run.step(QStringLiteral("读取应收"));
            if (db.connectionName() == Db::shared().connectionName()) throw DbError(QStringLiteral("ran on the screen's connection"));
            return twoRows();
        }));
        QVERIFY(ended.wait(20000));
        QCOMPARE(ended.at(0).at(0).toBool(), true);
        Grid* g = screen.resultGrid();
        QCOMPARE(g->FixedRows(), 2);
        QCOMPARE(g->Rows(), 5);
        QCOMPARE(g->TextMatrix(4, 0), QStringLiteral("合计"));
        QCOMPARE(g->TextMatrix(4, 1), QStringLiteral("14.75"));
        QVERIFY(screen.statusLine()->text().startsWith(QStringLiteral("共2行")));
    }

    // A cancel during the second statement interrupts it; the grid keeps the last
    // result. The screen answers clicks while the run goes, and a second run is refused.
    void cancelDuringSecondStatementKeepsTheOldGrid()
    {
        SampleReport screen;
        screen.show();
        QSignalSpy ended(&screen, &ReportScreen::runEnded);
        QVERIFY(screen.runReport(QString(), [](Db&, report::RunControl&) { return twoRows(); }));
        QVERIFY(ended.wait(20000));
        ended.clear();

        std::atomic<bool> secondBegun{false};
        QVERIFY(screen.runReport(QString(), [&](Db& db, report::RunControl& run) {
            run.step(QStringLiteral("第一步"));
            db.exec(QStringLiteral("SELECT 1"));
            run.step(QStringLiteral("第二步"));
            secondBegun = true;
            db.exec(longStatement(db));
            run.step(QStringLiteral("第三步"));
            return report::Rows{{QStringLiteral("99"), money("1")}};
        }));
        QTRY_VERIFY_WITH_TIMEOUT(secondBegun && screen.progressLine()->text() == QStringLiteral("第二步"), 20000);
        QTest::qWait(100); // well inside the statement
        QTest::mouseClick(screen.other, Qt::LeftButton);
        QCOMPARE(screen.otherClicks, 1);
        QVERIFY(screen.isRunning());
        QVERIFY(!screen.runReport(QString(), [](Db&, report::RunControl&) { return report::Rows(); }));

        QVERIFY(screen.cancelButton()->isEnabled());
        QTest::mouseClick(screen.cancelButton(), Qt::LeftButton);
        QVERIFY(ended.wait(10000));
        QCOMPARE(ended.at(0).at(0).toBool(), false);
        QCOMPARE(screen.progressLine()->text(), ReportScreen::cancelledText());
        QCOMPARE(screen.resultGrid()->TextMatrix(2, 0), QStringLiteral("32"));
        QCOMPARE(screen.resultGrid()->TextMatrix(4, 1), QStringLiteral("14.75"));
        QVERIFY(!screen.cancelButton()->isEnabled());
    }

    // A failing statement shows the database's own message; the grid stays.
    void failingStatementShowsTheSystemMessage()
    {
        MessageRecorder rec;
        SampleReport screen;
        QSignalSpy ended(&screen, &ReportScreen::runEnded);
        QVERIFY(screen.runReport(QString(), [](Db&, report::RunControl&) { return twoRows(); }));
        QVERIFY(ended.wait(20000));
        QVERIFY(screen.runReport(QString(), [](Db& db, report::RunControl& run) {
            run.step(QStringLiteral("读取"));
            db.exec(QStringLiteral("SELECT 金额 FROM 没有这张表"));
            return report::Rows();
        }));
        QVERIFY(ended.wait(20000));
        QCOMPARE(ended.at(1).at(0).toBool(), false);
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY2(rec.last().contains(QStringLiteral("没有这张表")), qPrintable(rec.last()));
        QCOMPARE(screen.progressLine()->text(), ReportScreen::failedText());
        QCOMPARE(screen.resultGrid()->TextMatrix(3, 0), QStringLiteral("33"));
    }

    // A report whose columns follow its conditions: a failed run keeps the grid's
    // columns and rows; the rows of a run that ends come under its own columns.
    void runWithColumnsOfItsOwnLaysThemOutWithItsRows()
    {
        MessageRecorder rec;
        SampleReport screen;
        QSignalSpy ended(&screen, &ReportScreen::runEnded);
        QVERIFY(screen.runReport(QString(), [](Db&, report::RunControl&) { return twoRows(); }));
        QVERIFY(ended.wait(20000));
        const QList<ReportColumn> own{{QStringLiteral("楼宇"), 900, Grid::AlignLeft}, {QStringLiteral("单元"), 900, Grid::AlignLeft},
                                      {QStringLiteral("面积"), 900, Grid::AlignRight, 2}};
        QVERIFY(screen.runReport(QString(), own, [](Db& db, report::RunControl&) {
            db.exec(QStringLiteral("SELECT 金额 FROM 没有这张表"));
            return report::Rows();
        }));
        QVERIFY(ended.wait(20000));
        QCOMPARE(screen.resultGrid()->Cols(), 2);
        QCOMPARE(screen.resultGrid()->TextMatrix(0, 0), QStringLiteral("管理处"));
        QCOMPARE(screen.resultGrid()->TextMatrix(3, 0), QStringLiteral("33"));

        QVERIFY(screen.runReport(QString(), own, [](Db&, report::RunControl&) {
            return report::Rows{{QStringLiteral("A座"), QStringLiteral("101"), money("80.5")}};
        }));
        QVERIFY(ended.wait(20000));
        const Grid* g = screen.resultGrid();
        QCOMPARE(g->Cols(), 3);
        QCOMPARE(g->Rows(), 2);
        QCOMPARE(g->TextMatrix(0, 1), QStringLiteral("单元"));
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("80.50"));
        QCOMPARE(screen.columns().size(), 3);
    }

    // The grid as a worksheet (numbers as numbers, merged headings) reads back from the
    // workbook; the print shows title, conditions, headings and figures.
    void exportAndPrintHelpers()
    {
        Grid grid;
        const QList<ReportColumn> cols{{QStringLiteral("管理处"), -1, Grid::AlignLeft, -1, report::Total::Label},
                                       {QStringLiteral("应收|金额"), -1, Grid::AlignRight, 2, report::Total::Sum},
                                       {QStringLiteral("应收|笔数"), -1, Grid::AlignRight, 0, report::Total::Sum}};
        report::declareReportColumns(&grid, cols);
        report::showReportRows(&grid, cols, {{QStringLiteral("32"), money("1234567.895"), 2}, {QStringLiteral("033"), money("-0.5"), 1}});
        grid.refreshMerges();

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("统计.xlsx"));
        QString error;
        QVERIFY2(writeWorksheet(file, report::gridWorksheet(grid, cols, QStringLiteral("应收统计")), &error), qPrintable(error));
        Worksheet back;
        QVERIFY2(readWorksheet(file, QStringLiteral("应收统计"), &back, &error), qPrintable(error));
        QCOMPARE(back.text(0, 1), QStringLiteral("应收"));
        QCOMPARE(back.text(1, 2), QStringLiteral("笔数"));
        QCOMPARE(back.text(3, 0), QStringLiteral("033")); // a code keeps its zero
        QVERIFY(back.cells().value({2, 1}).numeric);
        QCOMPARE(Decimal::fromText(back.text(2, 1)), *Decimal::parse(QStringLiteral("1234567.90")));
        QCOMPARE(back.text(4, 0), QStringLiteral("合计"));
        QCOMPARE(back.text(4, 2), QStringLiteral("3"));
        QVERIFY(back.merges().contains(QRect(1, 0, 2, 1)));

        RecordingSurface printer;
        report::printGrid(grid, QStringLiteral("应收统计表"), QStringLiteral("2025年3月"), printer);
        QCOMPARE(printer.documentsEnded(), 1);
        for (const char* t : {"应收统计表", "2025年3月", "管理处", "1234567.90", "-0.50", "合计", "1234567.40"})
            QVERIFY2(printer.findText(QString::fromUtf8(t)), t);
    }
};

QTEST_MAIN(TestReportFrame)
#include "tst_reportframe.moc"
