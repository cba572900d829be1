#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "common/db.h"
#include "common/decimal.h"
#include "common/fields.h"
#include "common/frmtoexcel.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/session.h"
#include "common/spreadsheet.h"
#include "common/text.h"
#include "reports/frmRpt月应收帐款分析.h"
#include "reports/floatingconditions.h"
#include "reports/receivablesanalysis.h"
#include "support/findcontrol.h"
#include "support/exportwindow.h"
#include "support/reportcheck.h"

#ifndef CORVANTA_REPORTS_EXPECTED
#error "CORVANTA_REPORTS_EXPECTED names the folder of the expected tables (tests/reports/CMakeLists.txt)"
#endif

using reports::AnalysisConditions;

namespace {

// The screen's controls, found by their form names.
QComboBox* officeBox(QWidget& s)
{
    return ui::control<QComboBox>(&s, S("Combo1"));
}
DateBox* monthBox(QWidget& s)
{
    return qobject_cast<DateBox*>(ui::control<QLineEdit>(&s, S("DTPicker1"))->parentWidget());
}
TickTree* feeTree(QWidget& s)
{
    return ui::control<TickTree>(&s, S("TreeView1"));
}
QCheckBox* allFeeItems(QWidget& s)
{
    return ui::control<QCheckBox>(&s, S("Check1"));
}
OverlayPanel* conditionsPanel(QWidget& s)
{
    return ui::control<OverlayPanel>(&s, S("Picture2"));
}
QPushButton* button(QWidget& s, const char* name)
{
    return ui::control<QPushButton>(&s, QString::fromLatin1(name));
}
QToolButton* listButton(QWidget& s)
{
    return ui::control<QToolButton>(&s, S("Command6"));
}
QFrame* listPanel(QWidget& s)
{
    return ui::control<QFrame>(&s, S("Picture4"));
}
Grid* listGrid(QWidget& s)
{
    return ui::control<Grid>(&s, S("Grid2"));
}

QVariant analysisMoney(const char* text)
{
    return QVariant::fromValue(*Decimal::parse(QString::fromLatin1(text)));
}

// The fixed mall with due months (ZJ_NY = the charge month) and a contract H41-09 of
// office 41 whose rows fall into every class of October 2025.
void addAnalysisRows(Db& db)
{
    Transaction tx(db);
    db.execute(S("UPDATE WYZJ SET ZJ_NY = ZJ_CNY WHERE 合同编号 IS NOT NULL"));
    db.execute(S("INSERT INTO 合同信息 (合同编号, 区域代号, 合同名称, 对方单位, 座落, 合同状态) "
                 "VALUES ('H41-09', '41', '租赁合同H41-09', '商户H41-09', 'B座B103', '执行')"));
    struct Line {
        const char* item;
        const char* due;
        const char* amount;
        QDate collected;
    };
    const QList<Line> lines{
        {"01", "202510", "500.00", QDate(2025, 9, 5)},   // due in M, collected in M-1
        {"02", "202508", "300.00", QDate(2025, 10, 3)},  // M-2 collected in M
        {"01", "202508", "200.00", QDate(2025, 9, 20)},  // M-2 collected in M-1: nowhere
        {"01", "202508", "0.50", QDate()},               // M-2 open
        {"01", "202504", "700.00", QDate(2025, 11, 2)},  // M-6 collected after M
        {"01", "202503", "90.00", QDate()},              // M-7 open
        {"02", "202507", "40.00", QDate(2025, 10, 31)},  // M-3 collected in M
        {"01", "202511", "999.00", QDate()},             // due after M: nowhere
        {"01", "20250A", "333.00", QDate()},             // a month between the classes: nowhere
        {"01", "2025", "444.00", QDate()},               // not a month: nowhere
        {"02", "202510", "60.00", QDate(2025, 4, 1)},    // due in M, collected in M-6
        {"01", "202510", "30.00", QDate(2025, 2, 1)},    // due in M, collected in M-8
        {"01", "202510", "25.00", QDate(2025, 10, 15)},  // due in M, collected in M
        {"03", "202510", "45.00", QDate(2025, 9, 1)},    // an item left unticked
        {"01", "202512", "1500.00", QDate(2025, 11, 5)}, // December: 1500 and 0.5 collected
        {"01", "202512", "0.50", QDate(2025, 11, 20)},   //   in November
    };
    for (const Line& l : lines)
        db.execute(S("INSERT INTO WYZJ (ZJ_LX, 合同编号, ZJ_CNY, ZJ_NY, ZJ_JE, ZJ_SKRQ) VALUES (?, 'H41-09', ?, ?, ?, ?)"),
                   {QString::fromLatin1(l.item), QString::fromLatin1(l.due), QString::fromLatin1(l.due), analysisMoney(l.amount),
                    l.collected.isValid() ? QVariant(l.collected) : QVariant()});
    // An owner's receivable due in M: never in the analysis.
    db.execute(S("INSERT INTO WYZJ (ZJ_LX, ZH_ID, GYD, ZJ_CNY, ZJ_NY, ZJ_JE) VALUES ('01', 1, '41', '202510', '202510', 77)"));
    tx.commit();
}

AnalysisConditions october(const QDate& month = QDate(2025, 10, 1))
{
    return {S("41"), S("东区商场"), {{S("01"), S("租金")}, {S("02"), S("物业管理费")}}, month};
}

QList<QStringList> analysisTable(const AnalysisConditions& c, const report::Rows& rows)
{
    return report::shownRows(reports::analysisColumns(c.items), rows);
}

// Figures of one item: class -> due, collected, prepaid in the class of M.
reports::AnalysisFigures figuresOf(int items, const QList<std::tuple<int, int, const char*, const char*>>& entries,
                                   const QList<std::pair<int, const char*>>& prepaid = {})
{
    reports::AnalysisFigures f(items, QList<reports::AnalysisFigure>(6));
    for (const auto& [item, k, due, collected] : entries) {
        f[item][k].due += Decimal::fromText(QString::fromLatin1(due));
        f[item][k].collected += Decimal::fromText(QString::fromLatin1(collected));
    }
    for (const auto& [bucket, amount] : prepaid) f[0][0].prepaid[bucket] += Decimal::fromText(QString::fromLatin1(amount));
    return f;
}

} // namespace

// The monthly receivables analysis of office 41 for October 2025 on the fixed mall,
// against tests/reports/expected/analysis.tsv on both back ends; its rules on plain
// figures; the detail lists against their figures; the screen.
class TestReceivablesAnalysis : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportCheck> m_check;

private slots:
    void initTestCase()
    {
        m_check = std::make_unique<ReportCheck>();
        addAnalysisRows(m_check->sqlite());
        addAnalysisRows(m_check->postgres());
    }
    void cleanupTestCase() { m_check.reset(); }

    void gridMatchesTheHandWorkedTable()
    {
        const AnalysisConditions c = october();
        const QString why = m_check->check([c](Db& db) { return analysisTable(c, reports::analysisRows(db, c)); },
                                           QStringLiteral(CORVANTA_REPORTS_EXPECTED "/analysis.tsv"));
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    // The patterns and the sums of shown texts, on plain figures of one or two items.
    // Each back end's text of the figures' read gives the same groups (in any order) on one data set.
    void bothTextsGiveTheSameGroups()
    {
        const reports::AnalysisRead read = reports::analysisRead(october());
        namedqueries::SameRows how;
        how.anyOrder = true;
        const QString why = m_check->sameRows(read.query, [&](Db&) { return read.values; }, how);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    void gridRules_data()
    {
        QTest::addColumn<reports::AnalysisFigures>("figures");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("cells"); // columns 2 to the last, two items
        using Cells = QStringList;
        QTest::newRow("nothing: only the grand total")
            << figuresOf(2, {}) << int(reports::GrandTotal) << Cells{" 0.00", " 0.00", " 0.00", " 0.00", " 0.00", " 0.00", ""};
        QTest::newRow("nothing: the month's row empty") << figuresOf(2, {}) << int(reports::CurrentSubtotal) << Cells{"", "", "", "", "", "", ""};
        QTest::newRow("all paid in advance")
            << figuresOf(2, {{0, 0, "100", "0"}}, {{0, "100"}}) << int(reports::CurrentSubtotal)
            << Cells{"100.00", "", "", "", "", "0.00", "100.00%"};
        QTest::newRow("unpaid 0.5 in a class row") << figuresOf(2, {{0, 2, "0.5", "0"}}) << int(reports::Days31To60)
                                                   << Cells{"0.50", "", "", "", "", ".50", ""};
        QTest::newRow("unpaid 0.5 in the subtotal") << figuresOf(2, {{0, 2, "0.5", "0"}}) << int(reports::OverdueSubtotal)
                                                    << Cells{" 0.50", "", "", "", "", " 0.50", ""};
        QTest::newRow("unpaid 0.5 in the month's row") << figuresOf(2, {{0, 0, "0.5", "0"}}) << int(reports::CurrentSubtotal)
                                                       << Cells{"0.50", "", "", "", "", "0.50", "0.00%"};
        QTest::newRow("collected per item and in all") << figuresOf(2, {{0, 1, "30", "10"}, {1, 1, "20", "20"}}) << int(reports::Days1To30)
                                                       << Cells{"50.00", "10.00", "20.00", "30.00", "", "20.00", ""};
        QTest::newRow("rate rounded once") << figuresOf(2, {{0, 0, "1002.98", "87.51"}}) << int(reports::CurrentSubtotal)
                                           << Cells{"1002.98", "87.51", "", "87.51", "", "915.47", "8.72%"};
        QTest::newRow("prepaid aged by collection") << figuresOf(2, {{0, 0, "70", "0"}}, {{4, "70"}}) << int(reports::Over180)
                                                    << Cells{"", "", "", "", "70.00", "", ""};
    }
    void gridRules()
    {
        QFETCH(reports::AnalysisFigures, figures);
        QFETCH(int, row);
        QFETCH(QStringList, cells);
        AnalysisConditions c = october();
        const report::Rows rows = reports::analysisGrid(c, figures);
        QStringList got;
        for (int col = 2; col < 9; ++col) got << rows.at(row).at(col).toString();
        QCOMPARE(got, cells);
    }

    // Two ticked items of one name: each of their columns shows what both collected.
    void itemsOfOneNameShareTheirColumns()
    {
        AnalysisConditions c = october();
        c.items[1].name = c.items[0].name;
        const report::Rows rows = reports::analysisGrid(c, figuresOf(2, {{0, 2, "10", "10"}, {1, 2, "5", "5"}}));
        QCOMPARE(rows.at(reports::Days31To60).at(3).toString(), S("15.00"));
        QCOMPARE(rows.at(reports::Days31To60).at(4).toString(), S("15.00"));
        QCOMPARE(rows.at(reports::Days31To60).at(5).toString(), S("15.00"));
    }

    // Every figure with a list totals to its list (the empty 上月预收 of the month's own
    // row aside, whose list is every receivable due in M).
    void everyListTotalsItsFigure()
    {
        const AnalysisConditions c = october();
        const int n = int(c.items.size());
        for (Db* db : {&m_check->sqlite(), &m_check->postgres()}) {
            const report::Rows grid = reports::analysisRows(*db, c);
            int lists = 0;
            for (int row = 0; row < 8; ++row)
                for (int col = 0; col < n + 7; ++col) {
                    if (!reports::analysisCellHasList(n, row, col)) continue;
                    if (row == reports::CurrentSubtotal && col == n + 4) continue;
                    const report::Rows lines = reports::analysisDetail(*db, c, row, col);
                    const QList<QStringList> shown = report::shownRows(reports::analysisDetailColumns(), lines);
                    const Decimal listed = lines.isEmpty() ? Decimal() : report::shownNumber(shown.last().at(7));
                    const Decimal figure = report::shownNumber(grid.at(row).at(col).toString());
                    QVERIFY2(listed == figure, qPrintable(QStringLiteral("row %1 column %2: list %3, figure %4")
                                                              .arg(row)
                                                              .arg(col)
                                                              .arg(listed.toString(2), figure.toString(2))));
                    ++lists;
                }
            QCOMPARE(lists, 5 * (n + 4) + (n + 3));
        }
        QCOMPARE(reports::analysisCellHasList(n, reports::OverdueSubtotal, 2), false);
        QCOMPARE(reports::analysisCellHasList(n, reports::Days1To30, n + 6), false);
        QCOMPARE(reports::analysisCellHasList(n, reports::Days1To30, 1), false);
    }

    // A 上月预收 list writes plain amounts and adds the texts shown; the unticked item's
    // prepayment is not in it.
    void prepaidListWritesPlainAmounts()
    {
        const AnalysisConditions c = october(QDate(2025, 12, 1));
        for (Db* db : {&m_check->sqlite(), &m_check->postgres()}) {
            const report::Rows lines = reports::analysisDetail(*db, c, reports::Days1To30, 6);
            const QList<QStringList> shown = report::shownRows(reports::analysisDetailColumns(), lines);
            QCOMPARE(shown.size(), 3);
            QCOMPARE(shown.at(0).at(7), S("1500"));
            QCOMPARE(shown.at(1).at(7), S("0.5"));
            QCOMPARE(shown.at(2).at(1), S("合计"));
            QCOMPARE(shown.at(2).at(7), S("1500.50"));
            QCOMPARE(shown.at(0).at(1), S("H41-09"));
            QCOMPARE(shown.at(0).at(8), S("2025-11-05"));
        }
        const report::Rows october1To30 = reports::analysisDetail(m_check->sqlite(), october(), reports::Days1To30, 6);
        QCOMPARE(october1To30.size(), 1); // 500.00 of 01; 45.00 of the unticked 03 left out
    }

    void refusalsComeBeforeAnyQuery_data()
    {
        QTest::addColumn<bool>("office");
        QTest::addColumn<bool>("item");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        QTest::newRow("no office") << false << true << "请选择管理项目！" << Messages::appTitle() << int(MsgIcon::None);
        QTest::newRow("no item") << true << false << "请选择收费项目!" << "提示" << int(MsgIcon::Information);
        QTest::newRow("a category without its items") << true << false << "请选择收费项目!" << "提示" << int(MsgIcon::Information);
    }
    void refusalsComeBeforeAnyQuery()
    {
        QFETCH(bool, office);
        QFETCH(bool, item);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(int, icon);
        MessageRecorder rec;
        frmRpt月应收帐款分析 screen;
        officeBox(screen)->clear();
        officeBox(screen)->addItem(S("41 东区商场"), S("41"));
        officeBox(screen)->setCurrentIndex(office ? 0 : -1);
        feeTree(screen)->clear();
        QTreeWidgetItem* category = feeTree(screen)->addNode(nullptr, S("S租金"), S("租金"));
        feeTree(screen)->addNode(category, S("X01"), S("租金"));
        if (item)
            feeTree(screen)->setTicked(S("X01"), true);
        else if (QString::fromLatin1(QTest::currentDataTag()).startsWith(QLatin1String("a category"))) {
            feeTree(screen)->setCascade(false);
            feeTree(screen)->setTicked(S("S租金"), true);
        }
        QVERIFY(!screen.computeClicked());
        QVERIFY(!screen.isRunning());
        QCOMPARE(rec.texts(), QStringList{message});
        QCOMPARE(rec.messages.at(0).title, title);
        QCOMPARE(int(rec.messages.at(0).icon), icon);
    }

    // The screen opens on its grid alone: the conditions hidden until "统计" opens them
    // centred under "统计条件", the grid's two heading rows over one empty row, the fee
    // tree with its pictures, the nine-panel status bar.
    void screenOpensOnItsGrid()
    {
        MessageRecorder rec;
        frmRpt月应收帐款分析 screen;
        screen.resize(1200, 760);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QVERIFY(rec.texts().isEmpty());
        QVERIFY(!conditionsPanel(screen)->isVisible());
        QVERIFY(!screen.conditionPanel()->isVisible());
        Grid* g = screen.resultGrid();
        QCOMPARE(g->Rows(), 3);
        QCOMPARE(g->Cols(), 4);
        QCOMPARE(g->FixedRows(), 2);
        QCOMPARE(g->FixedCols(), 2);
        QCOMPARE(g->TextMatrix(0, 3), S("实收"));
        QVERIFY(screen.messagePanel());
        QVERIFY(feeTree(screen)->topLevelItemCount() > 0);
        QVERIFY(!feeTree(screen)->topLevelItem(0)->icon(0).isNull());
        QVERIFY(!feeTree(screen)->topLevelItem(0)->child(0)->icon(0).isNull());

        button(screen, "Command1")->click();
        QVERIFY(conditionsPanel(screen)->isVisible());
        QCOMPARE(conditionsPanel(screen)->titleLabel()->text(), S("统计条件"));
        QVERIFY(officeBox(screen)->isVisible() && button(screen, "Command5")->isVisible());
        const QPoint centre = conditionsPanel(screen)->geometry().center();
        QVERIFY(qAbs(centre.x() - screen.rect().center().x()) <= 2);
        screen.grab().save(QDir::temp().filePath(S("analysis_conditions.png")));
        button(screen, "Command4")->click();
        QVERIFY(!conditionsPanel(screen)->isVisible());
    }

    // The screen computes October, "…" on a figure lists its receivables, and both
    // grids export with the month and office of the computation.
    void screenComputesListsAndExports()
    {
        MessageRecorder rec;
        QTemporaryDir dir;
        frmRpt月应收帐款分析 screen;
        screen.resize(1200, 760);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        officeBox(screen)->clear();
        officeBox(screen)->addItem(S("41 东区商场"), S("41"));
        officeBox(screen)->setCurrentIndex(0);
        feeTree(screen)->clear();
        QTreeWidgetItem* rent = feeTree(screen)->addNode(nullptr, S("S租金"), S("租金"));
        feeTree(screen)->addNode(rent, S("X01"), S("租金"));
        QTreeWidgetItem* fee = feeTree(screen)->addNode(nullptr, S("S物业"), S("物业"));
        feeTree(screen)->addNode(fee, S("X02"), S("物业管理费"));
        allFeeItems(screen)->click(); // 全选 ticks categories and items
        QCOMPARE(feeTree(screen)->tickedKeys(S("X")), (QStringList{"01", "02"}));
        monthBox(screen)->setDate(QDate(2025, 10, 20));
        QSignalSpy ended(&screen, &ReportScreen::runEnded);
        QVERIFY(screen.computeClicked());
        QVERIFY(ended.wait(30000));
        QVERIFY2(ended.at(0).at(0).toBool(), qPrintable(rec.texts().join('\n')));
        QVERIFY(!screen.conditionPanel()->isVisible());
        Grid* g = screen.resultGrid();
        QCOMPARE(g->Rows(), 10);
        QCOMPARE(g->Cols(), 9);
        QCOMPARE(g->TextMatrix(1, 3), S("租金"));
        QCOMPARE(g->TextMatrix(8, 2), S("4665.25"));
        QVERIFY(screen.messagePanel());
        QCOMPARE(screen.messagePanel()->text(), S("统计完成，请核对！"));
        // Columns as wide as their padded first headings; the fixed columns keep their look.
        QCOMPARE(g->ColWidth(1), reports::paddedHeadWidth(g->font(), S("内容") + QString(37, QLatin1Char(' '))));
        QCOMPARE(g->ColWidth(6), reports::paddedHeadWidth(g->font(), S("上月预收") + QString(11, QLatin1Char(' '))));
        QCOMPARE(g->CellBackColor(8, 1), g->BackColorFixed());
        QCOMPARE(g->CellBackColor(3, 2), g->palette().color(QPalette::Base));

        // A refused cell hides "…"; a figure shows it and lists its receivables.
        screen.figureClicked(7, 2);
        QVERIFY(!listButton(screen)->isVisible());
        screen.figureClicked(8, 2);
        QVERIFY(listButton(screen)->isVisible());
        // The panel changing after the computation does not change the list.
        officeBox(screen)->setCurrentIndex(-1);
        QVERIFY(screen.showListClicked());
        QVERIFY(listPanel(screen)->isVisible());
        QCOMPARE(listGrid(screen)->TextMatrix(listGrid(screen)->Rows() - 1, 7), S("4665.25"));
        QCOMPARE(screen.messagePanel()->text(), S("统计完成！"));
        QVERIFY(listGrid(screen)->Rows() >= 4);
        for (int r : {1, 2}) QCOMPARE(listGrid(screen)->CellBackColor(r, 3), listGrid(screen)->palette().color(QPalette::Base));
        screen.grab().save(QDir::temp().filePath(S("analysis_list.png")));

        screen.exportListClicked();
        frmToExcel* x = frmToExcel::shared();
        QCOMPARE(exportwindow::field(x, 1)->text(), S("(东区商场)应收帐款明细清单"));
        x->close();
        screen.closeListClicked();
        QVERIFY(!listPanel(screen)->isVisible());

        screen.exportClicked();
        x = frmToExcel::shared();
        exportwindow::field(x, 0)->setText(dir.filePath(S("analysis.xlsx")));
        x->exportClicked();
        Worksheet ws;
        QString error;
        QVERIFY2(readWorksheet(dir.filePath(S("analysis.xlsx")), S("应收帐款分析"), &ws, &error), qPrintable(error));
        QCOMPARE(ws.text(0, 0), S("(东区商场)应收帐款分析"));
        QCOMPARE(ws.text(1, 0), S("统计年月:2025年10月"));
        const QList<QStringList> m = worksheetMatrix(ws);
        QCOMPARE(m.at(3 + 8).value(1), S("正常小计"));
        QCOMPARE(m.at(3 + 8).value(2), S("4665.25"));
        x->close();
        screen.grab().save(QDir::temp().filePath(S("analysis_grid.png")));
    }
};

QTEST_MAIN(TestReceivablesAnalysis)
#include "tst_receivablesanalysis.moc"
