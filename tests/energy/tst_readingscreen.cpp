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

namespace {

using namespace energy;

QString screenMonth(int ahead)
{
    return monthKeyOf(QDate::currentDate().addMonths(ahead));
}

// The screen on office 32's electricity meters of the demo links' building, at a month.
void chooseLinks(frm表具抄见数输入& w, const QString& month)
{
    w.m_choices->officeBox->setCurrentIndex(w.m_choices->officeBox->indexOfCode(S("32")));
    w.m_choices->officeChosen();
    w.m_choices->kindBox->setCurrentIndex(w.m_choices->kindBox->findText(S("电表")));
    const qint64 building = Db::shared().scalar(S("SELECT s.L_ID FROM 单元表具设置 k JOIN 室表 s ON s.S_ID = k.单元ID WHERE k.表具编号 = 'DB32-01'")).toLongLong();
    w.m_choices->buildingBox->setCurrentIndex(w.m_choices->buildingBox->findData(building));
    w.m_choices->monthBox->setText(month);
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
    w.m_links->grid->setRow(row);
    w.m_links->grid->setCol(col);
    w.m_links->gridClicked();
    QVERIFY(w.m_links->editor->isVisible());
    w.m_links->editor->setText(text);
    QVERIFY(w.m_links->confirmEditor());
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
        QVERIFY(w.m_choices->officeBox->count() >= 1);
        chooseLinks(w, screenMonth(1));
        QVERIFY(w.m_choices->buildingBox->currentIndex() >= 0);
        const Grid* g = w.m_links->grid;
        const int r = rowOfMeter(g, S("DB32-01"));
        QVERIFY(r > 0);
        QVERIFY(w.loadPanel->text().startsWith(S("记录数")));
        QVERIFY(w.loadPanel->text().contains(S("耗时")));
        // This month's reading of the demo is next month's last reading.
        const QString last = g->TextMatrix(r, linkgrid::Last);
        QVERIFY(!last.isEmpty() && last != S("0"));
        typeInto(w, r, linkgrid::Current, energy::plainNumber(Decimal::fromText(last) + Decimal(100)));
        QCOMPARE(g->TextMatrix(r, linkgrid::Consumption), S("100"));
        QCOMPARE(g->TextMatrix(r, linkgrid::Amount), S("0.0")); // no price for next month yet
        // Across: the editor moved on to the date, which offers the screen's day.
        QCOMPARE(w.m_links->grid->Col(), int(linkgrid::Date));
        QCOMPARE(w.m_links->editor->text(), userDateText(w.m_links->defaultReadingDate()));
        QVERIFY(w.m_links->confirmEditor());
        QCOMPARE(w.m_links->grid->Col(), int(linkgrid::Multiplier));
        typeInto(w, r, linkgrid::Price, S("1.2"));
        QCOMPARE(g->TextMatrix(r, linkgrid::Amount), S("120.0"));
        // A date that is no date stays out of the cell.
        w.m_links->grid->setRow(r);
        w.m_links->grid->setCol(linkgrid::Date);
        w.m_links->gridClicked();
        w.m_links->editor->setText(S("2024-13-40"));
        QVERIFY(!w.m_links->confirmEditor());
        QCOMPARE(rec.last(), S("输入日期格式不正确"));
        // Back in the editor after the message, its whole text is selected again.
        w.m_links->editor->deselect();
        QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(w.m_links->editor, &focusIn);
        QCoreApplication::processEvents();
        QCOMPARE(w.m_links->editor->selectedText(), S("2024-13-40"));
        w.m_links->editor->hide();
        // The save leaves the link grid's editor open where it was.
        w.m_links->grid->setCol(linkgrid::Price);
        w.m_links->gridClicked();

        rec.clear();
        w.saveClicked();
        QCOMPARE(rec.last(), S("抄见数存盘完毕!"));
        QVERIFY(w.m_links->editor->isVisible());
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
        w.m_links->grid->setRow(r);
        w.m_links->grid->setCol(linkgrid::Current);
        w.m_links->gridClicked();
        QVERIFY(!w.m_links->editor->isVisible());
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
        const Grid* g = w.m_links->grid;
        const int r = rowOfMeter(g, S("DB32-01"));
        QVERIFY(r > 0);
        w.exportClicked();
        frmToExcel* x = frmToExcel::shared();
        Worksheet sheet;
        QVERIFY(x->buildWorksheet(*w.m_links->grid, exportwindow::field(x, 1)->text(), exportwindow::field(x, 2)->text(), &sheet));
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
        w.m_choices->monthBox->setText(screenMonth(3));
        w.importWorkbook(path);
        QVERIFY2(rec.last().startsWith(screenMonth(2) + S("月份 电表 抄表数据导入成功!")), qPrintable(rec.last()));

        // The same workbook for another month, and one without a readings sheet, change nothing.
        w.m_links->grid->setTextMatrix(r, linkgrid::Current, QString());
        w.m_choices->monthBox->setText(screenMonth(3));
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
        w.m_choices->monthBox->setText(screenMonth(1));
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
        const Grid* g = w.m_links->grid;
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
        QCOMPARE(w.m_import->lastReport(), (QStringList{S("第3行 表具DB32-01：已导入抄见数列表第%1行").arg(r),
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
        QTimer::singleShot(0, w.m_import->cancelButton, &QPushButton::click);
        w.importWorkbook(large);
        QCOMPARE(rec.last(), S("导入已取消，抄见数列表未改动。"));
        QCOMPARE(gridTexts(), before);
        QVERIFY(!w.m_import->isVisible());
        QVERIFY(w.m_commands->importButton->isEnabled());
        // A focused button hands the focus on to the notice's cancel while the read runs.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.m_commands->importButton->setFocus();
        QWidget* focusedWhileReading = nullptr;
        QTimer::singleShot(0, w.m_import->cancelButton, [&w, &focusedWhileReading] {
            focusedWhileReading = QApplication::focusWidget();
            w.m_import->cancelButton->click();
        });
        w.importWorkbook(large);
        QCOMPARE(focusedWhileReading, static_cast<QWidget*>(w.m_import->cancelButton));
        // Closing the screen while it reads stops the read, then closes.
        QTimer::singleShot(0, &w, [&w] { w.close(); });
        w.importWorkbook(large);
        QCOMPARE(rec.last(), S("导入已取消，抄见数列表未改动。"));
        QVERIFY(!w.isVisible());
        QVERIFY(!w.m_import->running());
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
        w.m_choices->officeBox->setCurrentIndex(w.m_choices->officeBox->indexOfCode(S("32")));
        w.m_choices->officeChosen();
        w.m_choices->kindBox->setCurrentIndex(w.m_choices->kindBox->findText(S("电表")));
        w.m_choices->buildingBox->setCurrentIndex(0);
        w.m_choices->monthBox->setText(screenMonth(0));
        w.billClicked();
        QCOMPARE(rec.texts(), (QStringList{S("请确认金额精度为[角]\r\n是否要继续？"), S("应收帐生成完毕!")}));
        QCOMPARE(rec.messages.first().icon, MsgIcon::None);
        QVERIFY(w.loadPanel->text().startsWith(S("生成单据完成!耗时")));

        chooseLinks(w, screenMonth(0));
        const int rows = w.m_links->grid->Rows();
        QVERIFY(rows > 1);
        const QString count = w.loadPanel->text().section(S(" "), 0, 0);
        QCOMPARE(count, S("记录数%1").arg(rows - 1));
        w.m_choices->kindBox->setCurrentIndex(-1);
        w.loadCurrentMode();
        QCOMPARE(w.m_links->grid->Rows(), rows);
        QVERIFY2(w.loadPanel->text().startsWith(count + S(" 耗时")), qPrintable(w.loadPanel->text()));
        QCOMPARE(w.loadPanel->text().count(S("耗时")), 2);

        w.m_choices->kindBox->setCurrentIndex(w.m_choices->kindBox->findText(S("电表")));
        w.m_choices->meterModeCheck->setChecked(true);
        w.meterModeClicked();
        QVERIFY(w.m_meters->grid->Rows() > 1);
        rec.clear();
        w.m_choices->monthBox->setText(S("2026ab"));
        w.loadCurrentMode();
        QCOMPARE(rec.last(), monthFormatRefusal());
        QCOMPARE(rec.messages.last().title, Messages::appTitle()); // a plain box, as every failed meter load
        QCOMPARE(rec.messages.last().icon, MsgIcon::None);
        QCOMPARE(w.m_meters->grid->Rows(), 1);
        QVERIFY(w.loadPanel->text().startsWith(S("记录数0 耗时")));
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
        const Grid* g = w.m_links->grid;
        const int r = rowOfMeter(g, S("DB32-01"));
        QVERIFY(r > 0);
        typeInto(w, r, linkgrid::Current, energy::plainNumber(Decimal::fromText(g->TextMatrix(r, linkgrid::Last)) + Decimal(10)));
        QVERIFY(w.m_links->confirmEditor());
        const QString other = screenMonth(6);
        w.m_choices->monthBox->setText(other);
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
        w.m_choices->monthBox->setText(month);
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
        Grid* g = w.m_links->grid;
        QVERIFY(g->Rows() > 2);
        QLineEdit* editor = w.m_links->editor;
        const auto typeLine = [&](int row, const QString& date) {
            g->setRow(row);
            g->setCol(linkgrid::Current);
            w.m_links->gridClicked();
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
                                              {w.m_links->shownLinks().at(row - 1), month}));
        };
        typeLine(1, QString());
        const QString offered = editor->text();
        QCOMPARE(offered, userDateText(w.m_links->defaultReadingDate()));
        clickReadingCell(g, 2, linkgrid::Meter);
        QCOMPARE(g->TextMatrix(1, linkgrid::Date), offered);
        typeLine(2, S("2030-05-06"));
        QTest::mouseClick(w.m_commands->saveButton, Qt::LeftButton);
        QCOMPARE(rec.last(), S("抄见数存盘完毕!"));
        QCOMPARE(g->TextMatrix(2, linkgrid::Date), S("2030-05-06"));
        QCOMPARE(storedDate(1), w.m_links->defaultReadingDate());
        QCOMPARE(storedDate(2), QDate(2030, 5, 6));

        typeLine(2, S("2030-02-30"));
        rec.clear();
        QTest::mouseClick(w.m_commands->saveButton, Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList{S("输入日期格式不正确")});
        QCOMPARE(g->TextMatrix(2, linkgrid::Date), S("2030-05-06"));

        // The meter grid offers today's date over any date cell: over an empty one it is
        // kept; left untouched over a dated one, the cell keeps its own.
        w.m_choices->meterModeCheck->setChecked(true);
        w.meterModeClicked();
        Grid* m = w.m_meters->grid;
        QLineEdit* meterEditor = w.m_meters->editor;
        QVERIFY(m->Rows() > 2);
        const QString today = userDateText(QDate::currentDate());
        const auto openDate = [&] {
            m->setRow(1);
            m->setCol(metergrid::Date);
            w.m_meters->gridClicked();
            QCOMPARE(meterEditor->text(), today);
        };
        QVERIFY(m->TextMatrix(1, metergrid::Date).isEmpty());
        openDate();
        clickReadingCell(m, 2, metergrid::Meter);
        QCOMPARE(m->TextMatrix(1, metergrid::Date), today);
        openDate();
        meterEditor->selectAll();
        QTest::keyClicks(meterEditor, S("2030/1/1"));
        QTest::keyClick(meterEditor, Qt::Key_Return);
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
        w.m_choices->meterModeCheck->setChecked(true);
        w.meterModeClicked();
        QVERIFY(!w.m_commands->billButton->isEnabled());
        Grid* g = w.m_meters->grid;
        int r = -1;
        for (int i = 1; i < g->Rows(); ++i)
            if (g->TextMatrix(i, metergrid::Meter).startsWith(S("DB32-Z01"))) r = i;
        QVERIFY(r > 0);
        g->setRow(r);
        g->setCol(metergrid::Current);
        w.m_meters->gridClicked();
        QVERIFY(w.m_meters->editor->isVisible());
        w.m_meters->editor->setText(energy::plainNumber(Decimal::fromText(g->TextMatrix(r, metergrid::Last)) + Decimal(300)));
        QVERIFY(w.m_meters->confirmEditor());
        QCOMPARE(g->TextMatrix(r, metergrid::Consumption), g->TextMatrix(r, metergrid::Multiplier).isEmpty() ? S("0") : S("300"));
        w.saveClicked();
        QCOMPARE(rec.last(), S("抄见数存盘完毕!"));
        QVERIFY(!g->TextMatrix(r, metergrid::RowId).isEmpty());
        // The date cell offers today's date, also when it holds another.
        g->setCol(metergrid::Date);
        w.m_meters->gridClicked();
        w.m_meters->editor->setText(S("2030-01-01"));
        QVERIFY(w.m_meters->confirmEditor());
        QCOMPARE(g->TextMatrix(r, metergrid::Date), S("2030-01-01"));
        g->setCol(metergrid::Date);
        w.m_meters->gridClicked();
        QCOMPARE(w.m_meters->editor->text(), userDateText(QDate::currentDate()));
        w.grab().save(QDir::temp().filePath(S("readings_meters.png")));
    }
};

QTEST_MAIN(TestReadingScreen)
#include "tst_readingscreen.moc"
