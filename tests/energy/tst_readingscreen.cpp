// The readings screen as an operator uses it: a building's readings typed through the
// cell editor, saved and billed; the next month exported, filled in the workbook and
// imported; refused workbooks; the printed list; the meter grid's entry.
#include <QtTest/QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTemporaryDir>

#include "common/dateparse.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/frmtoexcel.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/spreadsheet.h"
#include "common/text.h"
#include "energy/frm表具抄见数输入.h"
#include "energy/frm表具抄见数输入_columns.h"
#include "energy/linkreadinggrid.h"
#include "energy/meterreadinggrid.h"
#include "energy/readingchoicestrip.h"
#include "energy/readingcommandbar.h"
#include "energy/readingimportnotice.h"
#include "energy/readings.h"
#include "support/demosession.h"
#include "support/exportwindow.h"
#include "support/readingsworkbook.h"
#include "support/testdb.h"
#include "support/findcontrol.h"

namespace {

using namespace energy;

// The screen's panels and controls, found by their names.
using Screen = frm表具抄见数输入;
ReadingChoiceStrip* choices(const Screen& w) { return ui::control<ReadingChoiceStrip>(&w, S("readingChoices")); }
LinkReadingGrid* links(const Screen& w) { return ui::control<LinkReadingGrid>(&w, S("linkReadings")); }
MeterReadingGrid* meters(const Screen& w) { return ui::control<MeterReadingGrid>(&w, S("meterReadings")); }
ReadingImportNotice* importNotice(const Screen& w) { return ui::control<ReadingImportNotice>(&w, S("Picture2")); }
CodedCombo* officeBox(const Screen& w) { return ui::control<CodedCombo>(&w, S("Combo1")); }
QComboBox* kindBox(const Screen& w) { return ui::control<QComboBox>(&w, S("Combo2")); }
QComboBox* buildingBox(const Screen& w) { return ui::control<QComboBox>(&w, S("CbLou")); }
QLineEdit* monthBox(const Screen& w) { return ui::control<QLineEdit>(&w, S("Text1")); }
QCheckBox* meterModeCheck(const Screen& w) { return ui::control<QCheckBox>(&w, S("Check2")); }
Grid* linkGrid(const Screen& w) { return ui::control<Grid>(&w, S("MSFlexGrid1")); }
QLineEdit* linkEditor(const Screen& w) { return ui::control<QLineEdit>(&w, S("Text2")); }
Grid* meterGrid(const Screen& w) { return ui::control<Grid>(&w, S("MSFlexGrid2")); }
QLineEdit* meterEditor(const Screen& w) { return ui::control<QLineEdit>(&w, S("Text3")); }
QLabel* loadPanel(const Screen& w) { return ui::control<QLabel>(&w, S("StatusBar1_7")); }

QString screenMonth(int ahead)
{
    return monthKeyOf(QDate::currentDate().addMonths(ahead));
}

// The screen on office 32's electricity meters of the demo links' building, at a month.
void chooseLinks(frm表具抄见数输入& w, const QString& month)
{
    officeBox(w)->setCurrentIndex(officeBox(w)->indexOfCode(S("32")));
    choices(w)->officeChosen();
    kindBox(w)->setCurrentIndex(kindBox(w)->findText(S("电表")));
    const qint64 building = Db::shared().scalar(S("SELECT s.L_ID FROM 单元表具设置 k JOIN 室表 s ON s.S_ID = k.单元ID WHERE k.表具编号 = 'DB32-01'")).toLongLong();
    buildingBox(w)->setCurrentIndex(buildingBox(w)->findData(building));
    monthBox(w)->setText(month);
    w.loadCurrentMode();
}

int rowOfMeter(const Grid* g, const QString& meter)
{
    for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, linkgrid::Meter) == meter) return r;
    return -1;
}

void typeInto(frm表具抄见数输入& w, int row, int col, const QString& text)
{
    linkGrid(w)->setRow(row);
    linkGrid(w)->setCol(col);
    links(w)->gridClicked();
    QVERIFY(linkEditor(w)->isVisible());
    linkEditor(w)->setText(text);
    QVERIFY(links(w)->confirmEditor());
}

// A click on a grid cell as the mouse makes it.
void clickReadingCell(const Grid* g, int row, int col)
{
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row, col)).center());
}

} // namespace

class TestReadingScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(signInDemoManager());
    }
    void cleanupTestCase() { m_db.reset(); }

    // What the cell editor takes in a column lands in that column's figure and nowhere
    // else, and is what the editor offers there next time.
    void editorColumnTakesItsOwnFigure_data()
    {
        QTest::addColumn<bool>("meterGrid");
        QTest::addColumn<int>("column");
        for (int c = linkgrid::Last; c <= linkgrid::Surcharge; ++c)
            if (linkgrid::fieldOf(c)) QTest::addRow("link %d", c) << false << c;
        for (int c = metergrid::Last; c <= metergrid::Bill; ++c) QTest::addRow("meter %d", c) << true << c;
    }
    void editorColumnTakesItsOwnFigure()
    {
        QFETCH(bool, meterGrid);
        QFETCH(int, column);
        const QString typed = S("typed");
        QStringList before, after;
        if (meterGrid) {
            MeterReading m;
            m.meter = S("M1");
            m.last = S("1"), m.current = S("2"), m.date = S("2030-01-02"), m.multiplier = S("3"), m.consumption = S("4"), m.amount = S("5"),
            m.bill = S("6");
            before = metergrid::cellsOf(m, 1);
            const std::optional<MeterField> field = metergrid::fieldOf(column);
            QVERIFY(field);
            QCOMPARE(metergrid::columnOf(*field), column);
            QCOMPARE(metergrid::textOf(m, *field), before.at(column));
            metergrid::take(m, *field, typed);
            QCOMPARE(metergrid::textOf(m, *field), typed);
            after = metergrid::cellsOf(m, 1);
        } else {
            LinkReading l;
            l.meter = S("M1");
            l.figures = EntryFigures{S("1"), S("2"), S("3"), S("4"), S("5"), S("6"), S("7"), S("8"), S("9"), Decimal(0)};
            l.date = S("2030-01-02");
            before = linkgrid::cellsOf(l, 1);
            const LinkField field = *linkgrid::fieldOf(column);
            QCOMPARE(linkgrid::columnOf(field), column);
            QCOMPARE(linkgrid::textOf(l, field), before.at(column));
            linkgrid::take(l, field, typed);
            QCOMPARE(linkgrid::textOf(l, field), typed);
            after = linkgrid::cellsOf(l, 1);
        }
        before[column] = typed;
        QCOMPARE(after, before);
    }

    void typedSavedAndBilled()
    {
        MessageRecorder rec;
        frm表具抄见数输入 w;
        w.resize(1024, 700);
        w.show();
        QVERIFY(officeBox(w)->count() >= 1);
        chooseLinks(w, screenMonth(1));
        QVERIFY(buildingBox(w)->currentIndex() >= 0);
        const Grid* g = linkGrid(w);
        const int r = rowOfMeter(g, S("DB32-01"));
        QVERIFY(r > 0);
        QVERIFY(loadPanel(w)->text().startsWith(S("记录数")));
        QVERIFY(loadPanel(w)->text().contains(S("耗时")));
        // This month's reading of the demo is next month's last reading.
        const QString last = g->TextMatrix(r, linkgrid::Last);
        QVERIFY(!last.isEmpty() && last != S("0"));
        typeInto(w, r, linkgrid::Current, energy::plainNumber(Decimal::fromText(last) + Decimal(100)));
        QCOMPARE(g->TextMatrix(r, linkgrid::Consumption), S("100"));
        QCOMPARE(g->TextMatrix(r, linkgrid::Amount), S("0.0")); // no price for next month yet
        // Across: the editor moved on to the date, which offers the screen's day.
        QCOMPARE(linkGrid(w)->Col(), int(linkgrid::Date));
        QCOMPARE(linkEditor(w)->text(), userDateText(links(w)->defaultReadingDate()));
        QVERIFY(links(w)->confirmEditor());
        QCOMPARE(linkGrid(w)->Col(), int(linkgrid::Multiplier));
        typeInto(w, r, linkgrid::Price, S("1.2"));
        QCOMPARE(g->TextMatrix(r, linkgrid::Amount), S("120.0"));
        // A date that is no date stays out of the cell.
        linkGrid(w)->setRow(r);
        linkGrid(w)->setCol(linkgrid::Date);
        links(w)->gridClicked();
        linkEditor(w)->setText(S("2024-13-40"));
        QVERIFY(!links(w)->confirmEditor());
        QCOMPARE(rec.last(), S("输入日期格式不正确"));
        // Back in the editor after the message, its whole text is selected again.
        linkEditor(w)->deselect();
        QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(linkEditor(w), &focusIn);
        QCoreApplication::processEvents();
        QCOMPARE(linkEditor(w)->selectedText(), S("2024-13-40"));
        linkEditor(w)->hide();
        // The save leaves the link grid's editor open where it was.
        linkGrid(w)->setCol(linkgrid::Price);
        links(w)->gridClicked();

        rec.clear();
        w.saveClicked();
        QCOMPARE(rec.last(), S("抄见数存盘完毕!"));
        QVERIFY(linkEditor(w)->isVisible());
        QVERIFY(!g->TextMatrix(r, linkgrid::RowId).isEmpty());
        // Billing asks for the precision and bills the stored reading.
        w.billClicked();
        QVERIFY2(rec.texts().contains(S("请确认金额精度为[角]\r\n是否要继续？")), qPrintable(rec.texts().join(S("|"))));
        QCOMPARE(rec.last(), S("应收帐生成完毕!"));
        QCOMPARE(g->TextMatrix(r, linkgrid::Billed), S("是"));
        w.grab().save(QDir::temp().filePath(S("readings_links.png"))); // for looking at after the run
        QCOMPARE(Decimal::fromVariant(Db::shared().scalar(S("SELECT ZJ_JE FROM WYZJ WHERE 表具编号 = 'DB32-01' AND ZJ_CNY = ?"), {screenMonth(1)})),
                 Decimal(120));
        // A billed line opens no editor and is not deleted.
        linkGrid(w)->setRow(r);
        linkGrid(w)->setCol(linkgrid::Current);
        links(w)->gridClicked();
        QVERIFY(!linkEditor(w)->isVisible());
        w.deleteClicked();
        QCOMPARE(rec.last(), S("单据已经生成,不能删除!"));
    }

    void exportedWorkbookFilledInReadsBack()
    {
        MessageRecorder rec;
        frm表具抄见数输入 w;
        w.resize(1024, 700);
        w.show();
        chooseLinks(w, screenMonth(2));
        const Grid* g = linkGrid(w);
        const int r = rowOfMeter(g, S("DB32-01"));
        QVERIFY(r > 0);
        w.exportClicked();
        frmToExcel* x = frmToExcel::shared();
        Worksheet sheet;
        QVERIFY(x->buildWorksheet(*linkGrid(w), exportwindow::field(x, 1)->text(), exportwindow::field(x, 2)->text(), &sheet));
        QCOMPARE(sheet.name, S("抄见数输入"));
        x->close();
        // Find the meter's row and fill F, G and J as an operator would.
        int sheetRow = -1;
        for (auto it = sheet.cells().cbegin(); it != sheet.cells().cend(); ++it)
            if (it.key().second == 3 && it.value().text == S("DB32-01")) sheetRow = it.key().first;
        QVERIFY(sheetRow > 0);
        const QString reading = energy::plainNumber(Decimal::fromText(g->TextMatrix(r, linkgrid::Last)) + Decimal(42));
        sheet.setValue(sheetRow, 5, reading);
        sheet.setValue(sheetRow, 6, S("2030-03-04"));
        sheet.setValue(sheetRow, 9, S("1.5"));
        const QString path = m_dir.filePath(S("readings.xlsx"));
        QString error;
        QVERIFY2(writeWorksheet(path, sheet, &error), qPrintable(error));
        w.importWorkbook(path);
        QVERIFY2(rec.last().startsWith(screenMonth(2) + S("月份 电表 抄表数据导入成功!\r\n导入")), qPrintable(rec.last()));
        QCOMPARE(g->TextMatrix(r, linkgrid::Current), reading);
        QCOMPARE(g->TextMatrix(r, linkgrid::Date), S("2030-03-04"));
        QCOMPARE(g->TextMatrix(r, linkgrid::Price), S("1.50"));
        QCOMPARE(g->TextMatrix(r, linkgrid::Consumption), S("42"));
        QCOMPARE(g->TextMatrix(r, linkgrid::Amount), S("63.0"));
        // A month typed into the box but not loaded: the workbook is checked against the
        // grid's month, and that month is the one named.
        monthBox(w)->setText(screenMonth(3));
        w.importWorkbook(path);
        QVERIFY2(rec.last().startsWith(screenMonth(2) + S("月份 电表 抄表数据导入成功!")), qPrintable(rec.last()));

        // The same workbook for another month, and one without a readings sheet, change nothing.
        linkGrid(w)->setTextMatrix(r, linkgrid::Current, QString());
        monthBox(w)->setText(screenMonth(3));
        w.loadCurrentMode();
        w.importWorkbook(path);
        QVERIFY(rec.last().startsWith(S("选择的抄表数据文件不是导入年月的抄表数据")));
        QCOMPARE(g->TextMatrix(rowOfMeter(g, S("DB32-01")), linkgrid::Current), QString());
        // A billed line keeps its cells whatever the workbook says (the first test billed next month's).
        Worksheet billed;
        billed.name = S("抄见数输入");
        billed.setText(0, 0, S(" 统计年月:") + screenMonth(1));
        billed.setText(1, 0, S("序"));
        billed.setText(2, 0, S("1"));
        billed.setText(2, 3, S("DB32-01"));
        billed.setValue(2, 5, S("99999"));
        const QString billedPath = m_dir.filePath(S("billed.xlsx"));
        QVERIFY(writeWorksheet(billedPath, billed, &error));
        monthBox(w)->setText(screenMonth(1));
        w.loadCurrentMode();
        const int billedRow = rowOfMeter(g, S("DB32-01"));
        QCOMPARE(g->TextMatrix(billedRow, linkgrid::Billed), S("是"));
        const QString kept = g->TextMatrix(billedRow, linkgrid::Current);
        w.importWorkbook(billedPath);
        QCOMPARE(g->TextMatrix(billedRow, linkgrid::Current), kept);
        // Nothing was taken: no success, and the row is named with its reason.
        QVERIFY2(rec.last().startsWith(S("工作簿中没有可导入的抄表数据，抄见数列表未改动。")), qPrintable(rec.last()));
        QVERIFY2(rec.last().contains(S("第3行 表具DB32-01：本月已生成应收帐，未导入")), qPrintable(rec.last()));
        sheet.name = S("其他");
        const QString other = m_dir.filePath(S("other.xlsx"));
        QVERIFY(writeWorksheet(other, sheet, &error));
        w.importWorkbook(other);
        QCOMPARE(rec.last(), S("您选择的Excel表不是能耗抄见数输入表，请重新选择！"));
    }

    // A sheet row of another meter is skipped and named; a reading typed into the date
    // column refuses the import naming its cell; a cancelled read changes nothing.
    void workbookImportSaysWhatItTookAndSkipped()
    {
        MessageRecorder rec;
        frm表具抄见数输入 w;
        w.resize(1024, 700);
        w.show();
        chooseLinks(w, screenMonth(4));
        const Grid* g = linkGrid(w);
        const int r = rowOfMeter(g, S("DB32-01"));
        QVERIFY(r > 0);
        auto gridTexts = [&] {
            QStringList t;
            for (int row = 1; row < g->Rows(); ++row)
                for (int c = 0; c < g->Cols(); ++c) t << g->TextMatrix(row, c);
            return t;
        };
        Worksheet sheet;
        sheet.name = S("抄见数输入");
        sheet.setText(0, 0, S(" 统计年月:") + screenMonth(4));
        sheet.setText(1, 0, S("序"));
        sheet.setText(2, 0, S("1"));
        sheet.setText(2, 3, S("DB32-01"));
        sheet.setValue(2, 5, S("7777"));
        sheet.setText(3, 0, S("2"));
        sheet.setText(3, 3, S("NO-SUCH-METER"));
        sheet.setValue(3, 5, S("5"));
        const QString path = m_dir.filePath(S("skipped.xlsx"));
        QString error;
        QVERIFY2(writeWorksheet(path, sheet, &error), qPrintable(error));
        w.importWorkbook(path);
        QVERIFY2(rec.last().startsWith(screenMonth(4) + S("月份 电表 抄表数据导入成功!\r\n导入1行，未导入1行：\r\n第4行 表具NO-SUCH-METER：表具编号不在抄见数列表中")),
                 qPrintable(rec.last()));
        // The whole list is kept as a file the message names.
        const QString keptPath = QDir::fromNativeSeparators(rec.last().section(S("全部清单已保存在："), 1));
        QFile kept(keptPath);
        QVERIFY2(kept.open(QIODevice::ReadOnly), qPrintable(keptPath));
        const QString keptText = QString::fromUtf8(kept.readAll());
        QVERIFY(keptText.contains(S("第3行 表具DB32-01：已导入")));
        QVERIFY(keptText.contains(S("第4行 表具NO-SUCH-METER：表具编号不在抄见数列表中，未导入")));
        QCOMPARE(importNotice(w)->lastReport(), (QStringList{S("第3行 表具DB32-01：已导入抄见数列表第%1行").arg(r),
                                                    S("第4行 表具NO-SUCH-METER：表具编号不在抄见数列表中，未导入")}));
        QCOMPARE(g->TextMatrix(r, linkgrid::Current), S("7777"));

        // The reading typed one column too far: refused, the grid as it was.
        sheet.setText(2, 5, QString());
        sheet.setNumber(2, 6, 8888);
        QVERIFY(writeWorksheet(path, sheet, &error));
        const QStringList before = gridTexts();
        w.importWorkbook(path);
        QCOMPARE(rec.last(), S("第3行G列（抄表日期）不是日期：8888"));
        QCOMPARE(gridTexts(), before);

        // A large workbook cancelled from the busy notice while it is read.
        const QString large = m_dir.filePath(S("large.xlsx"));
        QVERIFY(writeReadingsWorkbook(large, ReadingsWorkbookShape{screenMonth(4), 90000}));
        QTimer::singleShot(0, ui::control<QPushButton>(&w, S("Command9")), &QPushButton::click);
        w.importWorkbook(large);
        QCOMPARE(rec.last(), S("导入已取消，抄见数列表未改动。"));
        QCOMPARE(gridTexts(), before);
        QVERIFY(!importNotice(w)->isVisible());
        QVERIFY(ui::control<QPushButton>(&w, S("Command8"))->isEnabled());
        // A focused button hands the focus on to the notice's cancel while the read runs.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        ui::control<QPushButton>(&w, S("Command8"))->setFocus();
        QWidget* focusedWhileReading = nullptr;
        QTimer::singleShot(0, ui::control<QPushButton>(&w, S("Command9")), [&w, &focusedWhileReading] {
            focusedWhileReading = QApplication::focusWidget();
            ui::control<QPushButton>(&w, S("Command9"))->click();
        });
        w.importWorkbook(large);
        QCOMPARE(focusedWhileReading, static_cast<QWidget*>(ui::control<QPushButton>(&w, S("Command9"))));
        // Closing the screen while it reads stops the read, then closes.
        QTimer::singleShot(0, &w, [&w] { w.close(); });
        w.importWorkbook(large);
        QCOMPARE(rec.last(), S("导入已取消，抄见数列表未改动。"));
        QVERIFY(!w.isVisible());
        QVERIFY(!importNotice(w)->running());
    }

    void printedList()
    {
        MessageRecorder rec;
        frm表具抄见数输入 w;
        w.resize(1024, 700);
        w.show();
        RecordingSurface surface;
        SharedPrinterScope scope(surface);
        w.printClicked();
        QCOMPARE(rec.last(), S("没有打印信息,不能设置打印!"));
        chooseLinks(w, screenMonth(0));
        // The shared list print: no question about the page, the screen's widths scaled.
        rec.clear();
        w.printClicked();
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(S("|"))));
        QVERIFY(surface.pageCount() >= 1);
        QVERIFY(surface.findText(S("抄见数一览表")));
        QVERIFY(surface.findText(S("DB32-01")));
        QVERIFY(!surface.findText(S("DB32-01")) || !surface.findText(S("HT32-0001"))); // hidden columns stay off paper
        // The list as a file, for looking at after the run.
        std::unique_ptr<PrinterSurface> pdf = PrinterSurface::pdf(QDir::temp().filePath(S("抄见数一览表.pdf")), QPageLayout::Landscape);
        SharedPrinterScope onPaper(*pdf);
        w.printClicked();
    }

    // Billing with nothing loaded asks its question (without icon) and ends as a run
    // that billed nothing. A load without its choices leaves the grid and its count as
    // they were, the time added; a meter load whose month is no number is told and
    // leaves the grid empty.
    void nothingLoadedNoChoicesAndFailedLoads()
    {
        MessageRecorder rec;
        frm表具抄见数输入 w;
        w.resize(1024, 700);
        w.show();
        officeBox(w)->setCurrentIndex(officeBox(w)->indexOfCode(S("32")));
        choices(w)->officeChosen();
        kindBox(w)->setCurrentIndex(kindBox(w)->findText(S("电表")));
        buildingBox(w)->setCurrentIndex(0);
        monthBox(w)->setText(screenMonth(0));
        w.billClicked();
        QCOMPARE(rec.texts(), (QStringList{S("请确认金额精度为[角]\r\n是否要继续？"), S("应收帐生成完毕!")}));
        QCOMPARE(rec.messages.first().icon, MsgIcon::None);
        QVERIFY(loadPanel(w)->text().startsWith(S("生成单据完成!耗时")));

        chooseLinks(w, screenMonth(0));
        const int rows = linkGrid(w)->Rows();
        QVERIFY(rows > 1);
        const QString count = loadPanel(w)->text().section(S(" "), 0, 0);
        QCOMPARE(count, S("记录数%1").arg(rows - 1));
        kindBox(w)->setCurrentIndex(-1);
        w.loadCurrentMode();
        QCOMPARE(linkGrid(w)->Rows(), rows);
        QVERIFY2(loadPanel(w)->text().startsWith(count + S(" 耗时")), qPrintable(loadPanel(w)->text()));
        QCOMPARE(loadPanel(w)->text().count(S("耗时")), 2);

        kindBox(w)->setCurrentIndex(kindBox(w)->findText(S("电表")));
        meterModeCheck(w)->setChecked(true);
        w.meterModeClicked();
        QVERIFY(meterGrid(w)->Rows() > 1);
        rec.clear();
        monthBox(w)->setText(S("2026ab"));
        w.loadCurrentMode();
        QCOMPARE(rec.last(), monthFormatRefusal());
        QCOMPARE(rec.messages.last().title, Messages::appTitle()); // a plain box, as every failed meter load
        QCOMPARE(rec.messages.last().icon, MsgIcon::None);
        QCOMPARE(meterGrid(w)->Rows(), 1);
        QVERIFY(loadPanel(w)->text().startsWith(S("记录数0 耗时")));
    }

    // A month typed after the load, not loaded: the save and the billing refuse, naming
    // both months, and nothing is stored under the loaded month meanwhile.
    void writesOnlyTheMonthTheBoxShows()
    {
        MessageRecorder rec;
        frm表具抄见数输入 w;
        w.resize(1024, 700);
        w.show();
        const QString month = screenMonth(5);
        chooseLinks(w, month);
        const Grid* g = linkGrid(w);
        const int r = rowOfMeter(g, S("DB32-01"));
        QVERIFY(r > 0);
        typeInto(w, r, linkgrid::Current, energy::plainNumber(Decimal::fromText(g->TextMatrix(r, linkgrid::Last)) + Decimal(10)));
        QVERIFY(links(w)->confirmEditor());
        const QString other = screenMonth(6);
        monthBox(w)->setText(other);
        const QString refusal = S("列表中是%1的数据，与年月%2不符，请先重新列出该月数据。").arg(month, other);
        rec.clear();
        w.saveClicked();
        QCOMPARE(rec.texts(), QStringList{refusal});
        rec.clear();
        w.billClicked();
        QCOMPARE(rec.texts(), QStringList{refusal});
        const auto rows = [](const QString& m) {
            return Db::shared().scalar(S("SELECT COUNT(*) FROM 单元抄表信息 WHERE 表具编号 = 'DB32-01' AND 年月 = ?"), {m}).toInt();
        };
        QCOMPARE(rows(month), 0);
        QCOMPARE(rows(other), 0);
        monthBox(w)->setText(month);
        w.saveClicked();
        QCOMPARE(rec.last(), S("抄见数存盘完毕!"));
        QCOMPARE(rows(month), 1);
    }

    // The date the editor shows is the date kept: offered after Enter and left for
    // another line, or typed and left for "存盘", it is the date stored; a text that is
    // no date left for "存盘" refuses the save.
    void shownDateIsTheDateKept()
    {
        MessageRecorder rec;
        frm表具抄见数输入 w;
        w.resize(1024, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QString month = screenMonth(7);
        chooseLinks(w, month);
        Grid* g = linkGrid(w);
        QVERIFY(g->Rows() > 2);
        QLineEdit* editor = linkEditor(w);
        const auto typeLine = [&](int row, const QString& date) {
            g->setRow(row);
            g->setCol(linkgrid::Current);
            links(w)->gridClicked();
            editor->selectAll();
            QTest::keyClicks(editor, energy::plainNumber(Decimal::fromText(g->TextMatrix(row, linkgrid::Last)) + Decimal(10)));
            QTest::keyClick(editor, Qt::Key_Return);
            QCOMPARE(g->Col(), int(linkgrid::Date));
            if (!date.isEmpty()) {
                editor->selectAll();
                QTest::keyClicks(editor, date);
            }
        };
        const auto storedDate = [&](int row) {
            return toDate(Db::shared().scalar(S("SELECT 抄表日期 FROM 单元抄表信息 WHERE 设置ID = ? AND 年月 = ?"),
                                              {links(w)->shownLinks().at(row - 1), month}));
        };
        typeLine(1, QString());
        const QString offered = editor->text();
        QCOMPARE(offered, userDateText(links(w)->defaultReadingDate()));
        clickReadingCell(g, 2, linkgrid::Meter);
        QCOMPARE(g->TextMatrix(1, linkgrid::Date), offered);
        typeLine(2, S("2030-05-06"));
        QTest::mouseClick(ui::control<QPushButton>(&w, S("Command1")), Qt::LeftButton);
        QCOMPARE(rec.last(), S("抄见数存盘完毕!"));
        QCOMPARE(g->TextMatrix(2, linkgrid::Date), S("2030-05-06"));
        QCOMPARE(storedDate(1), links(w)->defaultReadingDate());
        QCOMPARE(storedDate(2), QDate(2030, 5, 6));

        typeLine(2, S("2030-02-30"));
        rec.clear();
        QTest::mouseClick(ui::control<QPushButton>(&w, S("Command1")), Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList{S("输入日期格式不正确")});
        QCOMPARE(g->TextMatrix(2, linkgrid::Date), S("2030-05-06"));

        // The meter grid offers today's date over any date cell: over an empty one it is
        // kept; left untouched over a dated one, the cell keeps its own.
        meterModeCheck(w)->setChecked(true);
        w.meterModeClicked();
        Grid* m = meterGrid(w);
        QLineEdit* meterBox = meterEditor(w);
        QVERIFY(m->Rows() > 2);
        const QString today = userDateText(QDate::currentDate());
        const auto openDate = [&] {
            m->setRow(1);
            m->setCol(metergrid::Date);
            meters(w)->gridClicked();
            QCOMPARE(meterBox->text(), today);
        };
        QVERIFY(m->TextMatrix(1, metergrid::Date).isEmpty());
        openDate();
        clickReadingCell(m, 2, metergrid::Meter);
        QCOMPARE(m->TextMatrix(1, metergrid::Date), today);
        openDate();
        meterBox->selectAll();
        QTest::keyClicks(meterBox, S("2030/1/1"));
        QTest::keyClick(meterBox, Qt::Key_Return);
        QCOMPARE(m->TextMatrix(1, metergrid::Date), S("2030/1/1"));
        openDate();
        clickReadingCell(m, 2, metergrid::Meter);
        QCOMPARE(m->TextMatrix(1, metergrid::Date), S("2030/1/1"));
    }

    void meterGridEntry()
    {
        MessageRecorder rec;
        frm表具抄见数输入 w;
        w.resize(1024, 700);
        w.show();
        chooseLinks(w, screenMonth(4));
        meterModeCheck(w)->setChecked(true);
        w.meterModeClicked();
        QVERIFY(!ui::control<QPushButton>(&w, S("Command4"))->isEnabled());
        Grid* g = meterGrid(w);
        int r = -1;
        for (int i = 1; i < g->Rows(); ++i)
            if (g->TextMatrix(i, metergrid::Meter).startsWith(S("DB32-Z01"))) r = i;
        QVERIFY(r > 0);
        g->setRow(r);
        g->setCol(metergrid::Current);
        meters(w)->gridClicked();
        QVERIFY(meterEditor(w)->isVisible());
        meterEditor(w)->setText(energy::plainNumber(Decimal::fromText(g->TextMatrix(r, metergrid::Last)) + Decimal(300)));
        QVERIFY(meters(w)->confirmEditor());
        QCOMPARE(g->TextMatrix(r, metergrid::Consumption), g->TextMatrix(r, metergrid::Multiplier).isEmpty() ? S("0") : S("300"));
        w.saveClicked();
        QCOMPARE(rec.last(), S("抄见数存盘完毕!"));
        QVERIFY(!g->TextMatrix(r, metergrid::RowId).isEmpty());
        // The date cell offers today's date, also when it holds another.
        g->setCol(metergrid::Date);
        meters(w)->gridClicked();
        meterEditor(w)->setText(S("2030-01-01"));
        QVERIFY(meters(w)->confirmEditor());
        QCOMPARE(g->TextMatrix(r, metergrid::Date), S("2030-01-01"));
        g->setCol(metergrid::Date);
        meters(w)->gridClicked();
        QCOMPARE(meterEditor(w)->text(), userDateText(QDate::currentDate()));
        w.grab().save(QDir::temp().filePath(S("readings_meters.png")));
    }
};

QTEST_MAIN(TestReadingScreen)
#include "tst_readingscreen.moc"
