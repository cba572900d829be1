// The three chart screens tried as a new user would on the demo: the pie analyses two
// ticked masters with the load loss, the trend three months of two attributes, the
// year screen the current and two earlier years; each opens its preview, prints it
// (on a recording and to a PDF file) and exports a workbook that reads back. The
// refusals come before any query and leave the last analysis on screen.
#include <QtTest/QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/spreadsheet.h"
#include "common/text.h"
#include "energy/charts/frm能耗分析统计图表.h"
#include "energy/charts/frm能耗同比分析图表.h"
#include "energy/charts/frm能耗环比分析图表.h"
#include "support/demosession.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

using namespace charts;

namespace {

// A fixed sequence of the thousandths in a scattered order, repeated.
RandomSource fixedRandom()
{
    auto n = std::make_shared<int>(0);
    return [n] {
        const int k = (*n)++ % 1000;
        return double(k * 7919 % 1000) / 1000.0;
    };
}

// The screen's controls by name: the kind and office (Combo1, Combo2), the year and the
// months (Combo3 to Combo5), the lists (List1 to List3).
QComboBox* combo(const QWidget& w, const char* name)
{
    return ui::control<QComboBox>(&w, QString::fromLatin1(name));
}
QListWidget* listNamed(const QWidget& w, const char* name)
{
    return ui::control<QListWidget>(&w, QString::fromLatin1(name));
}
QComboBox* yearBox(const QWidget& w) { return combo(w, "Combo3"); }
QComboBox* firstMonthBox(const QWidget& w) { return combo(w, "Combo4"); }
QComboBox* lastMonthBox(const QWidget& w) { return combo(w, "Combo5"); }
// The attributes (List1) of the trend and year screens.
QListWidget* attributeList(const QWidget& w) { return listNamed(w, "List1"); }

// The electricity meters of an office, chosen as the user does: the kind, then the office.
void chooseOffice(const QWidget& w, const QString& code)
{
    QComboBox* kinds = combo(w, "Combo1");
    QComboBox* offices = combo(w, "Combo2");
    const int k = kinds->findText(S("电表"));
    QVERIFY(k >= 0);
    kinds->setCurrentIndex(k);
    emit kinds->activated(k);
    const int i = offices->findText(code + S(" "), Qt::MatchStartsWith);
    QVERIFY2(i >= 0, qPrintable(code));
    offices->setCurrentIndex(i);
    emit offices->activated(i);
}

void tickMeter(QTreeWidget* tree, const QString& meter)
{
    QTreeWidgetItemIterator it(tree);
    for (; *it; ++it)
        if ((*it)->data(0, Qt::UserRole + 2).toString() == meter) {
            (*it)->setCheckState(0, Qt::Checked);
            return;
        }
    QFAIL(qPrintable(S("no node ") + meter));
}

void tickAttributes(QListWidget* list, const QStringList& names)
{
    for (int i = 0; i < list->count(); ++i)
        for (const QString& n : names)
            if (list->item(i)->text().contains(n)) list->item(i)->setCheckState(Qt::Checked);
}

QString lastYear()
{
    return QString::number(QDate::currentDate().year() - 1);
}

// Preview, print on a recording and to a PDF, export: the three steps every screen offers.
// `attributeWidth`: the workbook's width of the attribute column, three to each
// character of its heading with the heading's trailing blanks.
void previewPrintAndExport(EnergyChartScreen& w, const QString& title, const QString& workbookTitle, double attributeWidth)
{
    Grid* grid2 = ui::control<Grid>(&w, S("MSFlexGrid2"));
    QPushButton* printButton = ui::control<QPushButton>(&w, S("Command5"));
    QList<int> headerWidths;
    for (int j = 0; j < grid2->Cols(); ++j) headerWidths << grid2->ColWidth(j);
    w.openPreview();
    QWidget* preview = ui::control<QWidget>(&w, w.kind() == ChartKind::Trend ? S("Picture8") : S("Picture7"));
    QVERIFY(preview && !preview->isHidden());
    // The preview keeps its own header's widths, whatever the result grid's header gave.
    Grid* grid1 = ui::control<Grid>(&w, S("MSFlexGrid1"));
    bool resultWidthsDiffer = false;
    for (int j = 0; j < headerWidths.size(); ++j) {
        QCOMPARE(grid2->ColWidth(j), headerWidths.at(j));
        resultWidthsDiffer = resultWidthsDiffer || grid1->ColWidth(j) != headerWidths.at(j);
    }
    QVERIFY(resultWidthsDiffer);
    QCOMPARE(grid2->Rows(), int(w.table().rows.size()) + 1);
    RecordingSurface rec(QSizeF(16838, 11906));
    {
        SharedPrinterScope scope(rec);
        printButton->click();
    }
    QCOMPARE(rec.documentsEnded(), 1);
    QVERIFY(rec.findText(title));
    QVERIFY(rec.findText(grid2->TextMatrix(1, 1)));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(S("chart.pdf"));
    {
        const std::unique_ptr<PrinterSurface> printer = PrinterSurface::pdf(pdf, QPageLayout::Landscape);
        SharedPrinterScope scope(*printer);
        printButton->click();
    }
    QVERIFY(QFileInfo(pdf).size() > 1000);
    // For looking at after the run: the screen with its preview, the printed page.
    w.show();
    w.grab().save(QDir::temp().filePath(w.objectName() + S("_preview.png")));
    QFile::remove(QDir::temp().filePath(w.objectName() + S(".pdf")));
    QFile::copy(pdf, QDir::temp().filePath(w.objectName() + S(".pdf")));
    const QString chosen = dir.filePath(S("图表.xls"));
    QString proposed;
    EnergyChartScreen::setSavePathChooser([&](QWidget*, const QString& p) {
        proposed = p;
        return chosen;
    });
    MessageRecorder msgs;
    w.exportWorkbook();
    QVERIFY2(msgs.last().endsWith(S("导出成功！")), qPrintable(msgs.last()));
    Worksheet in;
    QString error;
    QVERIFY2(readWorksheet(dir.filePath(S("图表.xlsx")), QString(), &in, &error), qPrintable(error));
    QFile::remove(QDir::temp().filePath(w.objectName() + S(".xlsx")));
    QFile::copy(dir.filePath(S("图表.xlsx")), QDir::temp().filePath(w.objectName() + S(".xlsx")));
    QCOMPARE(in.text(0, 0), workbookTitle);
    QCOMPARE(in.text(3, 1), S("表具属性"));
    QCOMPARE(in.text(4, 1), w.table().rows[0][1]);
    // "序" with its two blanks gives 9; the serial goes in as a number.
    QCOMPARE(in.columnWidths().value(0), 9.0);
    QCOMPARE(in.columnWidths().value(1), attributeWidth);
    QVERIFY(in.cells().value({4, 0}).numeric);
    QVERIFY(!in.cells().value({4, 1}).numeric);
    QCOMPARE(in.pictures().size(), 1);
    QCOMPARE(in.pictures()[0].row, int(w.table().rows.size()) + 1 + 5);
    QVERIFY(!proposed.isEmpty());
    // Cancelled: told, nothing more written, the buttons back.
    EnergyChartScreen::setSavePathChooser([](QWidget*, const QString&) { return QString(); });
    w.exportWorkbook();
    QCOMPARE(msgs.last(), S("您取消了导出操作！"));
    QVERIFY(ui::control<QPushButton>(&w, S("Command3"))->isEnabled());
}

} // namespace

class TestChartScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(signInDemoManager());
    }
    void cleanupTestCase() { m_db.reset(); }

    void pieOfTwoMastersWithLoadLoss()
    {
        frm能耗分析统计图表 w(fixedRandom());
        w.resize(1400, 900);
        MessageRecorder msgs;
        QTreeWidget* tree = ui::control<QTreeWidget>(&w, S("TreeView1"));
        chooseOffice(w, S("32"));
        QVERIFY(tree->topLevelItemCount() == 1);
        // Nothing ticked, then two levels ticked: refused, nothing read.
        w.startAnalysis();
        QCOMPARE(msgs.last(), S("请勾选表具，必须是同级勾选！"));
        tickMeter(tree, S("DB32-A00"));
        tickMeter(tree, S("DB32-A01"));
        w.startAnalysis();
        QCOMPARE(msgs.last(), S("勾选的表具存在不同层级，请重新勾选表具，必须是同级勾选！"));
        QTreeWidgetItemIterator it(tree);
        for (; *it; ++it)
            if ((*it)->data(0, Qt::UserRole + 2).toString() == S("DB32-A01")) (*it)->setCheckState(0, Qt::Unchecked);
        tickMeter(tree, S("DB32-B00"));
        // The root stays unticked.
        tree->topLevelItem(0)->setCheckState(0, Qt::Checked);
        QCOMPARE(tree->topLevelItem(0)->checkState(0), Qt::Unchecked);
        ui::control<QCheckBox>(&w, S("Check1"))->setChecked(true);
        yearBox(w)->setCurrentText(lastYear());
        firstMonthBox(w)->setCurrentText(S("03"));
        lastMonthBox(w)->setCurrentText(S("01"));
        w.startAnalysis();
        QCOMPARE(msgs.last(), S("截至月份必须大于或等于开始月份!"));
        lastMonthBox(w)->setCurrentText(S("06"));
        w.startAnalysis();
        const ChartTable& t = w.table();
        QCOMPARE(t.rows.size(), 6); // four attributes, the load loss and the total
        QCOMPARE(t.rows[4][1], S("负载损耗"));
        QCOMPARE(t.rows[5][1], S("合计"));
        QCOMPARE(t.rows[5][3], S("100%"));
        Decimal sum;
        for (int i = 0; i < 5; ++i) sum += Decimal::fromText(t.rows[i][3].chopped(1));
        QCOMPARE(sum, Decimal(100));
        QCOMPARE(t.colourIndexes.value(4), 140);
        for (int i = 0; i < 5; ++i) QCOMPARE(t.colours[i], w.colourTable()[t.colourIndexes[i]].colour());
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid1"))->TextMatrix(0, 2), S("03月至06月耗量"));
        previewPrintAndExport(w, S("能耗分析统计饼图"), S("能耗统计分析饼图数据"), 3 * 53);
    }

    void trendOfThreeMonths()
    {
        frm能耗环比分析图表 w(fixedRandom());
        w.resize(1400, 900);
        MessageRecorder msgs;
        chooseOffice(w, S("32"));
        QListWidget* levels = listNamed(w, "List2");
        QVERIFY(levels->count() >= 2);
        levels->setCurrentRow(1);
        w.startAnalysis();
        QCOMPARE(msgs.last(), S("请勾选表具属性!"));
        tickAttributes(attributeList(w), {S("照明用电"), S("空调用电")});
        yearBox(w)->setCurrentText(lastYear());
        firstMonthBox(w)->setCurrentText(S("05"));
        lastMonthBox(w)->setCurrentText(S("06"));
        w.startAnalysis();
        QCOMPARE(msgs.last(), S("环比月份数必须是连续三个月及以上的能耗数据!"));
        yearBox(w)->setCurrentText(S("1990"));
        lastMonthBox(w)->setCurrentText(S("07"));
        const int before = int(w.table().rows.size());
        w.startAnalysis();
        QVERIFY(msgs.last().startsWith(S("年度必须")));
        QCOMPARE(int(w.table().rows.size()), before);
        yearBox(w)->setCurrentText(lastYear());
        w.startAnalysis();
        const ChartTable& t = w.table();
        QCOMPARE(t.rows.size(), 2);
        QCOMPARE(t.header.size(), 5);
        QCOMPARE(t.rows[0][1], S("照明用电"));
        QVERIFY(Decimal::fromText(t.rows[0][2]) > Decimal(0));
        QVERIFY(w.largest() > 0);
        previewPrintAndExport(w, S("能耗环比分析趋势图"), S("能耗环比分析趋势数据"), 3 * 50);
    }

    void yearAgainstTwoEarlierYears()
    {
        frm能耗同比分析图表 w(fixedRandom());
        w.resize(1400, 900);
        MessageRecorder msgs;
        chooseOffice(w, S("32"));
        listNamed(w, "List3")->setCurrentRow(1);
        tickAttributes(attributeList(w), {S("照明用电"), S("业户用电")});
        // A typed current year rebuilds the earlier years, the first ticked.
        yearBox(w)->setCurrentText(lastYear());
        QListWidget* years = listNamed(w, "List2");
        QCOMPARE(years->count(), 4);
        QCOMPARE(years->item(0)->text(), QString::number(lastYear().toInt() - 1) + S(" 前一年度"));
        QCOMPARE(years->item(0)->checkState(), Qt::Checked);
        years->item(1)->setCheckState(Qt::Checked);
        firstMonthBox(w)->setCurrentText(S("10"));
        lastMonthBox(w)->setCurrentText(S("12"));
        w.startAnalysis();
        const ChartTable& t = w.table();
        QCOMPARE(t.rows.size(), 6);
        QCOMPARE(t.rows[0][2], lastYear());
        QCOMPARE(t.rows[1][2], QString::number(lastYear().toInt() - 1));
        QVERIFY(t.rows[3][1].endsWith(S("【单元表具】")));
        QVERIFY(!t.rows[4][1].endsWith(S("【单元表具】")));
        QVERIFY(w.largest() > 0);
        previewPrintAndExport(w, S("能耗同比分析直方图"), S("能耗年度同比分析数据"), 3 * 49);
    }

    // A meter-kind table that cannot be read: its error told under the system's title,
    // the kind list empty, and the offices still listed.
    void unreadableKindsAreTold()
    {
        Db& db = Db::shared();
        db.execute(S("ALTER TABLE 表具类型列表 RENAME TO 表具类型列表_暂存"));
        auto back = qScopeGuard([&] { db.execute(S("ALTER TABLE 表具类型列表_暂存 RENAME TO 表具类型列表")); });
        MessageRecorder msgs;
        frm能耗环比分析图表 w(fixedRandom());
        QCOMPARE(msgs.messages.size(), 1);
        const MessageRequest& m = msgs.messages.first();
        QVERIFY2(m.text.contains(S("错误号: ")) && m.text.contains(S(" 错误描述: ")), qPrintable(m.text));
        QCOMPARE(m.title, Messages::systemTitle());
        QCOMPARE(m.icon, MsgIcon::Information);
        QCOMPARE(combo(w, "Combo1")->count(), 0);
        QVERIFY(combo(w, "Combo2")->count() > 0);
    }

    // The attribute and level lists tell their failures the same way.
    void unreadableAttributesAndLevelsAreTold_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("onOffice");
        QTest::newRow("attributes") << S("表具属性设置") << false;
        QTest::newRow("levels") << S("电表设置") << true;
    }
    void unreadableAttributesAndLevelsAreTold()
    {
        QFETCH(QString, table);
        QFETCH(bool, onOffice);
        Db& db = Db::shared();
        std::unique_ptr<frm能耗同比分析图表> w;
        if (onOffice) w = std::make_unique<frm能耗同比分析图表>(fixedRandom());
        db.execute(S("ALTER TABLE %1 RENAME TO %1_暂存").arg(table));
        auto back = qScopeGuard([&] { db.execute(S("ALTER TABLE %1_暂存 RENAME TO %1").arg(table)); });
        MessageRecorder msgs;
        if (onOffice) chooseOffice(*w, S("32"));
        else w = std::make_unique<frm能耗同比分析图表>(fixedRandom());
        QCOMPARE(msgs.messages.size(), 1);
        QVERIFY2(msgs.last().contains(S("错误号: ")) && msgs.last().contains(S(" 错误描述: ")), qPrintable(msgs.last()));
        QCOMPARE(msgs.messages.first().title, Messages::systemTitle());
        QCOMPARE(msgs.messages.first().icon, MsgIcon::Information);
    }
};

QTEST_MAIN(TestChartScreens)
#include "tst_chartscreens.moc"
