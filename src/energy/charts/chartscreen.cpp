/*
 * Runs an energy analysis from the chosen conditions and presents it as a grid, a chart, a preview
 * and a workbook. startAnalysis picks the analysis for the screen's kind; it checks the input,
 * reads the database under runGuarded and builds a fresh ChartTable. That table becomes m_table,
 * which the grid, the drawing functions, the preview and the export all share. The office and
 * period are remembered with it, so a later change in the conditions does not alter what is
 * exported. A refused or failed analysis leaves the previous table in place.
 */
#include "energy/charts/chartscreen.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>

#include "common/db.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/spreadsheet.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "energy/charts/chartcanvas.h"
#include "energy/charts/chartconditions.h"
#include "energy/charts/chartdata.h"
#include "energy/charts/chartpreview.h"
#include "energy/charts/chartresults.h"

using namespace charts;

namespace {

int px(int twips)
{
    // Integer division: a remainder smaller than one pixel is dropped.
    return twips / Grid::kTwipsPerPixel;
}

std::function<QString(QWidget*, const QString&)>& savePathChooser()
{
    // One function-local static returned by reference, so setSavePathChooser replaces the chooser
    // for every screen, and the replacement stays until another is set.
    static std::function<QString(QWidget*, const QString&)> chooser = [](QWidget* parent, const QString& proposed) {
        return QFileDialog::getSaveFileName(parent, S("导出Excel"), proposed, S("电子表(*.xls);;电子表(*.xlsx)"));
    };
    return chooser;
}

void chartInfo(const QString& text)
{
    Messages::tell(text);
}

// The chart area's busy note and the wait cursor for the length of a piece of work.
class BusyScope {
public:
    // The area's current text is copied before showBusy replaces it, so that the destructor can
    // hand the old text back. Override cursors stack in Qt, so each construction needs exactly one
    // restore.
    explicit BusyScope(ChartArea* area, const QString& text) : m_area(area), m_text(area->busyText())
    {
        area->showBusy(text);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyScope()
    {
        QApplication::restoreOverrideCursor();
        m_area->hideBusy(m_text);
    }
    // A copy would restore the cursor a second time and take away an override that belongs to
    // someone else.
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    ChartArea* m_area;
    QString m_text;
};

QString formName(ChartKind k)
{
    switch (k) {
    case ChartKind::Pie: return S("frm能耗分析统计图表");
    case ChartKind::Trend: return S("frm能耗环比分析图表");
    case ChartKind::Year: return S("frm能耗同比分析图表");
    }
    return {};
}

// The result grid laid out for an analysis; the table takes its headings and their
// lengths with the format's trailing blanks.
void layOutHeader(ChartTable& t, ChartResultGrid* results, const QString& format)
{
    t.header = results->layOutHeadings(format);
    // Appends to headingChars, so the table must be new; a second call on the same table would
    // double the list.
    for (const GridColumn& c : parseGridFormat(format)) t.headingChars << c.chars;
}

QString twoDigits(int month)
{
    // Pads to the two-digit month used in the period texts: 3 becomes 03, 12 stays 12.
    return S("%1").arg(month, 2, 10, QLatin1Char('0'));
}

} // namespace

void EnergyChartScreen::setSavePathChooser(std::function<QString(QWidget*, const QString&)> chooser)
{
    savePathChooser() = std::move(chooser);
}

EnergyChartScreen::EnergyChartScreen(ChartKind kind, RandomSource random, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_random(std::move(random))
{
    setObjectName(formName(kind));
    setWindowTitle(kind == ChartKind::Pie ? S("能耗分析统计图表") : kind == ChartKind::Trend ? S("能耗环比分析图表") : S("能耗同比分析图表"));
    QFont f(S("微软雅黑"));
    f.setPointSize(9);
    setFont(f);
    resize(px(kind == ChartKind::Pie ? 18735 : kind == ChartKind::Trend ? 18255 : 18645),
           px(kind == ChartKind::Pie ? 10725 : kind == ChartKind::Trend ? 9975 : 10815));
    conditions = new ChartConditionPanel(kind, this);
    chartArea = new ChartArea(kind, this);
    results = new ChartResultGrid(kind, this);
    buttons = new ChartButtonBar(kind, this);
    // The preview takes its title and font from the chart area, which must therefore be created
    // first.
    preview = new ChartPreviewPanel(kind, chartArea->titleText(), chartArea->titleFont(), this);
    conditions->onStart = [this] { startAnalysis(); };
    buttons->onPreview = [this] { openPreview(); };
    buttons->onExit = [this] { closeScreen(this); };
    preview->onExport = [this] { exportWorkbook(); };

    m_operatorStatus = newStatusBar(this);
    const Session& s = Session::current();
    QStringList texts{S("操作员"), s.CurrentUserName, S("部门"), s.CurrentDeptName};
    if (kind == ChartKind::Pie) texts << S("岗位") << s.CurrentPostName;
    // Three blank panels close the bar. The last two are given the date and the time below, found
    // by counting from the end because the pie screen has two more texts in front.
    texts << QString() << QString() << QString();
    const QList<QLabel*> panels = addStatusPanels(m_operatorStatus, texts, int(texts.size()) - 3);
    runStatusClock(panels[panels.size() - 2], S("yyyy-MM-dd"), 60000);
    runStatusClock(panels.last(), S("HH:mm:ss"));

    // The palette draws from m_random before any analysis does, and the trend and year analyses go
    // on drawing from the same source. With a repeatable source, changing this order changes the
    // colours.
    m_palette = fillPalette(m_random);
    conditions->fillLists();
    // The screens take the main window: their designed size is wider than a small screen.
    maximiseOnActivation(this);
    layoutScreen();
}

EnergyChartScreen::~EnergyChartScreen() = default;

void EnergyChartScreen::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    layoutScreen();
}

void EnergyChartScreen::layoutScreen()
{
    // The status bar is created after the panels, so a non-null pointer also means the panels used
    // below exist. A resize that comes earlier is ignored; the constructor calls this method
    // itself at the end.
    if (!m_operatorStatus) return;
    const int w = width(), h = height();
    const int sb = m_operatorStatus->sizeHint().height();
    m_operatorStatus->setGeometry(0, h - sb, w, sb);
    const int panelW = px(3960);
    conditions->setGeometry(0, 0, panelW, qMax(0, h - sb));
    const int barH = px(540);
    // The chart gets two thirds of the height left by the button bar and status bar. The division
    // comes first and truncates: 700 left gives 233 * 2 - 1 = 465.
    const int chartH = (h - barH - sb) / 3 * 2 - 1;
    // In a window too small for a positive size, a panel keeps its earlier geometry. The positions
    // that follow are therefore read from the panels themselves, not from the computed chartH and
    // gridH.
    if (chartH > 0 && w - panelW > 0) chartArea->setGeometry(panelW, 0, w - panelW, chartH);
    const int gridTop = chartArea->height() + 1;
    const int gridH = h - (chartArea->height() - 2) - barH - sb - 1; // the chart area's inner height
    if (gridH > 0 && w - panelW > 0) results->setGeometry(panelW, gridTop, w - panelW, gridH);
    if (w - panelW > 0) buttons->setGeometry(panelW, results->y() + results->height(), w - panelW, barH);
    // The panels arrange their contents after the outer geometry is set, since that is the space
    // they have to fill.
    chartArea->layOut();
    buttons->layOut();
    results->layOut();
    conditions->layOut(h - sb);
    if (preview->isVisible()) preview->keepInside();
}

void EnergyChartScreen::startAnalysis()
{
    if (!conditions->hasOffice()) return;
    // The preview shows the previous table, so it is closed before a new analysis can replace that
    // table. It stays closed even if the analysis is then refused.
    preview->close();
    switch (m_kind) {
    case ChartKind::Pie: analysePie(); break;
    case ChartKind::Trend: analyseTrend(); break;
    case ChartKind::Year: analyseYear(); break;
    }
}

bool EnergyChartScreen::analysePie()
{
    const MeterTickTree::Ticked ticked = conditions->tickedMeters();
    // Tested before the empty list, so ticks on different levels get their own message and not the
    // one for nothing ticked.
    if (ticked.mixedLevels) {
        chartInfo(S("勾选的表具存在不同层级，请重新勾选表具，必须是同级勾选！"));
        return false;
    }
    if (ticked.meters.isEmpty()) {
        chartInfo(S("请勾选表具，必须是同级勾选！"));
        return false;
    }
    const int first = conditions->firstMonthText().toInt();
    const int last = conditions->lastMonthText().toInt();
    if (first > last) {
        chartInfo(S("截至月份必须大于或等于开始月份!"));
        conditions->focusFirstMonth();
        return false;
    }
    BusyScope busy(chartArea, chartArea->busyText());
    const ChartPeriod period{conditions->yearText(), conditions->firstMonthText(), conditions->lastMonthText()};
    const bool withLoss = conditions->withLoadLoss();
    const QString office = conditions->officeCode(), kind = conditions->kindName();
    // Filled locally and passed to showTable after the read succeeds; a database failure halfway
    // leaves the grid and m_table as they were.
    ChartTable t;
    const bool read = runGuarded([&] {
        Db& db = Db::shared();
        const QList<PieAttribute> attributes = pieAttributes(db, office, kind, period, ticked.meters);
        // With the loss option the whole is what the ticked meters themselves measured; without it
        // the whole is the sum of the attributes, and this query is not run.
        const Decimal tickedTotal = withLoss ? tickedConsumption(db, office, kind, period, ticked.meters) : Decimal(0);
        Decimal subTotal;
        QList<Decimal> values;
        for (const PieAttribute& a : attributes) {
            t.rows << QStringList{QString::number(t.rows.size() + 1), a.name, a.consumption.toPlainString(), QString()};
            values << a.consumption;
            subTotal += a.consumption;
        }
        if (withLoss) {
            const Decimal loss = loadLoss(tickedTotal, subTotal);
            t.rows << QStringList{QString::number(t.rows.size() + 1), S("负载损耗"), loss.toPlainString(), QString()};
            values << loss;
        }
        const Decimal total = withLoss ? tickedTotal : subTotal;
        t.rows << QStringList{QString::number(t.rows.size() + 1), S("合计"), total.toPlainString(), S("100%")};
        const PieShares shares = pieShares(values, total);
        // Runs over the values, not the rows, so the total row keeps its fixed 100%. When
        // pieShares returns empty lists, the share cells stay blank and the rows get index -1 and
        // an invalid colour.
        for (int i = 0; i < values.size(); ++i) {
            if (!shares.shares.isEmpty()) t.rows[i][3] = shares.shares[i];
            t.colourIndexes << (shares.colourIndexes.isEmpty() ? -1 : shares.colourIndexes[i]);
            t.colours << (shares.colourIndexes.isEmpty() ? QColor() : m_palette[shares.colourIndexes[i]].colour());
        }
        // The total row has no slice, but it needs an entry to keep both colour lists as long as
        // the rows: three attributes with a loss make five rows and five entries, the last one -1.
        t.colourIndexes << -1;
        t.colours << QColor();
    });
    if (!read) return false;
    layOutHeader(t, results, rangeGridFormat(ChartKind::Pie, first, last));
    showTable(t);
    // Comes before drawChart because the chart's title reads these values.
    rememberShown(period.year, period.first, period.last);
    chartArea->drawChart(chartDrawing(1));
    return true;
}

// The office and period the chart on show was drawn for (its title, print and stepping read them).
void EnergyChartScreen::rememberShown(const QString& year, const QString& first, const QString& last)
{
    m_shownOffice = conditions->officeName();
    m_shownYear = year;
    m_shownFirst = first;
    m_shownLast = last;
}

bool EnergyChartScreen::attributesAndLevelsChosen(QStringList* codes)
{
    *codes = conditions->tickedAttributeCodes();
    // The list is filled even when the answer is false, so callers must go by the result.
    if (codes->isEmpty()) {
        chartInfo(S("请勾选表具属性!"));
        return false;
    }
    return conditions->hasLevels();
}

bool EnergyChartScreen::analyseTrend()
{
    QStringList codes;
    if (!attributesAndLevelsChosen(&codes)) return false;
    BusyScope busy(chartArea, chartArea->busyText());
    const QString yearText = conditions->yearText(), firstText = conditions->firstMonthText(),
                  lastText = conditions->lastMonthText();
    // The texts are checked before the numbers made from them are used: toInt gives 0 for text
    // that is no number, and the range rule is asked only when periodRefusal has no objection.
    const QString refusal = periodRefusal(yearText, firstText, lastText);
    const int first = firstText.trimmed().toInt();
    const int last = lastText.trimmed().toInt();
    const QString message = !refusal.isEmpty() ? refusal : trendRangeRefusal(first, last);
    if (!message.isEmpty()) {
        chartInfo(message);
        conditions->focusFirstMonth();
        return false;
    }
    // The month texts are rebuilt from the numbers, so a typed 3 and 03 query the same period and
    // are remembered alike.
    const ChartPeriod period{yearText.trimmed(), twoDigits(first), twoDigits(last)};
    const int level = conditions->chosenLevel();
    MonthPivot pivot;
    if (!runGuarded([&] { pivot = monthPivot(Db::shared(), conditions->officeCode(), conditions->kindName(), level, period, codes); })) return false;
    ChartTable t;
    layOutHeader(t, results, rangeGridFormat(ChartKind::Trend, first, last));
    for (const PivotRow& r : pivot.rows) {
        QStringList cells{QString::number(t.rows.size() + 1), r.name};
        for (const Decimal& v : r.months) cells << v.toPlainString();
        t.rows << cells;
        t.colours << m_palette[randomEntry(m_random, 181)].colour();
    }
    // Must be set before drawChart, because the trend drawing reads m_largest when it runs.
    m_largest = pivot.largest.toDouble();
    showTable(t);
    rememberShown(period.year, period.first, period.last);
    chartArea->drawChart(chartDrawing(1));
    return true;
}

bool EnergyChartScreen::analyseYear()
{
    QStringList codes;
    if (!attributesAndLevelsChosen(&codes)) return false;
    const QStringList years = conditions->tickedEarlierYears();
    if (years.isEmpty()) {
        chartInfo(S("请勾选以前年度!"));
        return false;
    }
    BusyScope busy(chartArea, chartArea->busyText());
    const QString yearText = conditions->yearText(), firstText = conditions->firstMonthText(),
                  lastText = conditions->lastMonthText();
    const QString refusal = periodRefusal(yearText, firstText, lastText);
    const int first = firstText.trimmed().toInt();
    const int last = lastText.trimmed().toInt();
    const QString message = !refusal.isEmpty() ? refusal : yearRangeRefusal(first, last);
    if (!message.isEmpty()) {
        chartInfo(message);
        conditions->focusFirstMonth();
        return false;
    }
    // The chosen year comes first and the ticked earlier years follow. The pivots are matched to
    // this list by index, so compared[j] labels yearPivots[j].
    const QStringList compared = QStringList{yearText.trimmed()} + years;
    const int level = conditions->chosenLevel();
    const QString from = twoDigits(first);
    const QString to = twoDigits(last);
    QList<MonthPivot> yearPivots;
    if (!runGuarded([&] {
            yearPivots = charts::yearPivots(Db::shared(), conditions->officeCode(), conditions->kindName(), level, compared, from, to, codes);
        }))
        return false;
    double largest = 0;
    // One maximum over all the years, so that bars of different years share one scale.
    for (const MonthPivot& p : yearPivots) largest = qMax(largest, p.largest.toDouble());
    ChartTable t;
    layOutHeader(t, results, rangeGridFormat(ChartKind::Year, first, last));
    // The first pivot, that of the chosen year, sets the number of attributes.
    const int attributes = yearPivots.isEmpty() ? 0 : int(yearPivots.first().rows.size());
    for (int c = 0; c < attributes; ++c) {
        // Keeps the years of one attribute together for the grouped bars. Two attributes over 2025
        // and 2024 give the rows A 2025, A 2024, B 2025, B 2024, numbered 1 to 4; the first of
        // each group carries name and the others bareName.
        for (int j = 0; j < yearPivots.size(); ++j) {
            // value(c) yields an empty row where a year has fewer rows than the first, where
            // indexing would run past the end. It returns a temporary, which the const reference
            // keeps alive for this pass.
            const PivotRow& r = yearPivots[j].rows.value(c);
            QStringList cells{QString::number(t.rows.size() + 1), j == 0 ? r.name : r.bareName, compared[j]};
            for (const Decimal& v : r.months) cells << v.toPlainString();
            t.rows << cells;
        }
    }
    for (int i = 0; i < t.rows.size(); ++i) t.colours << m_palette[randomEntry(m_random, 191)].colour();
    showTable(t);
    m_largest = largest;
    rememberShown(compared.first(), from, to);
    // With nothing above zero there is no scale for bars. The table is already shown and
    // remembered, so the analysis counts as done and can still be exported.
    if (!(largest > 0)) {
        chartInfo(S("无画直方图统计数据!"));
        return true;
    }
    chartArea->drawChart(chartDrawing(1));
    return true;
}

void EnergyChartScreen::showTable(const ChartTable& table)
{
    m_table = table;
    results->showTable(table);
}

// The returned functions capture this, not a copy of the data, so a later repaint uses the table,
// palette and maximum of that moment. They must not be called after the screen is gone. The size
// mode matters for the pie alone; the other two work from the width and height they are given.
ChartDrawing EnergyChartScreen::chartDrawing(int sizeMode) const
{
    switch (m_kind) {
    case ChartKind::Pie:
        return [this, sizeMode](PrintSurface& s, double w, double) { drawPie(s, w, m_table, m_palette, sizeMode); };
    case ChartKind::Trend:
        return [this](PrintSurface& s, double w, double h) { drawTrend(s, w, h, m_table, m_largest); };
    case ChartKind::Year:
        return [this](PrintSurface& s, double w, double h) { drawBars(s, w, h, m_table, m_largest); };
    }
    return {};
}

void EnergyChartScreen::openPreview()
{
    // Nothing happens without rows or while the preview is already open.
    if (!results->hasRows() || !preview->isHidden()) return;
    const int panelH = (height() - m_operatorStatus->height()) / 5 * 4;
    ChartDrawing draw;
    // The pie never sets m_largest, so it is tested by kind. For the other kinds a zero maximum
    // leaves the drawing empty, and the preview opens with the table alone.
    if (m_kind == ChartKind::Pie || m_largest != 0) draw = chartDrawing(2);
    preview->open(m_table, panelH, draw);
}

void EnergyChartScreen::exportWorkbook()
{
    if (!results->hasRows()) return;
    const auto hold = [this](bool held) {
        buttons->setButtonsEnabled(!held);
        conditions->setStartEnabled(!held);
    };
    hold(true);
    // Runs at every return below, so the buttons come back after a cancel or an error too. While
    // they are held, no new analysis can be started from the button under the open dialog.
    const auto release = qScopeGuard([&] { hold(false); });
    const QString chosen = savePathChooser()(this, proposedFileName(m_kind, m_shownYear, m_shownFirst, m_shownLast));
    if (chosen.isEmpty()) {
        chartInfo(S("您取消了导出操作！"));
        return;
    }
    const QString path = workbookPath(chosen);
    QString error;
    bool written = false;
    {
        BusyScope busy(chartArea, S("正在导出数据，请稍等......"));
        const Worksheet sheet = chartWorksheet(m_kind, m_table, m_shownOffice, m_shownYear, m_shownFirst, m_shownLast, preview->chartImage());
        // A new workbook beside the chosen name, put in its place only when whole.
        const QString fresh = path + S(".part.xlsx");
        // A part file left by an earlier export is removed before writing.
        QFile::remove(fresh);
        written = writeWorksheet(fresh, sheet, &error);
        if (written) {
            // QFile::rename does not overwrite an existing file, so the old workbook has to go
            // first.
            QFile::remove(path);
            written = QFile::rename(fresh, path);
            if (!written) error = S("无法写入文件：") + path;
        }
        if (!written) QFile::remove(fresh);
    }
    // The block above has ended, so the busy note and wait cursor are gone before a message opens.
    if (!written) {
        chartInfo(S("错误号: 0错误描述: ") + error);
        return;
    }
    chartInfo(exportedMessage(m_kind));
}
