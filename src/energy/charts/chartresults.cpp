/*
 * Shows an analysis on a chart screen in three frames: the chart with its title and busy note, the
 * result grid, and the button bar. The frames place their children by hand, so the screen has to
 * call each layOut() after it sizes a frame. For an analysis the grid's headings are laid out
 * first and the table is shown after, because showTable() replaces the rows but keeps the columns.
 * The buttons do no work of their own and pass clicks on to callbacks.
 */
#include "energy/charts/chartresults.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include "common/grid.h"
#include "common/text.h"
#include "energy/charts/chartcanvas.h"

using namespace charts;

namespace {

int resultsPx(int twips)
{
    return twips / Grid::kTwipsPerPixel;
}

} // namespace

// Splits the format into columns and rebuilds the grid as a single heading row, so data rows shown
// before are dropped. The preview panel uses it as well, which gives both grids the same column
// widths for the same format and font.
QStringList layOutChartGrid(Grid* grid, const QString& format)
{
    const QList<GridColumn> cols = parseGridFormat(format);
    QStringList headings;
    grid->setRows(1);
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    grid->setCols(int(cols.size()));
    const QFontMetrics fm(grid->font());
    for (int j = 0; j < cols.size(); ++j) {
        grid->setTextMatrix(0, j, cols[j].caption);
        headings << cols[j].caption;
        // The width is measured on the raw field, because parseGridFormat() trims the trailing
        // blanks that pad a column. mid(1) drops the alignment mark, so each field has to start
        // with one. The 16 pixels are added on top of the text.
        const QString spaced = format.split(QLatin1Char('|')).value(j).mid(1);
        grid->setColWidth(j, (fm.horizontalAdvance(spaced) + 16) * Grid::kTwipsPerPixel);
        grid->setColAlignment(j, cols[j].align == 0 ? Grid::AlignLeft : cols[j].align == 1 ? Grid::AlignCenter : Grid::AlignRight);
        // Headings are centred whatever the alignment of the data cells below them.
        grid->setFixedAlignment(j, Grid::AlignCenter);
    }
    grid->setRow(0);
    return headings;
}

ChartArea::ChartArea(ChartKind kind, QWidget* screen) : QFrame(screen), m_kind(kind)
{
    const QColor canvasBack = kind == ChartKind::Pie ? screen->palette().color(QPalette::Base) : QColor(Qt::white);
    setObjectName(S("Picture2"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kind == ChartKind::Trend ? QColor(Qt::white) : screen->palette().color(QPalette::Base));
    setPalette(pal);
    titleStrip = new QWidget(this);
    titleStrip->setObjectName(S("Picture5"));
    title = new QLabel(kind == ChartKind::Pie ? S("能耗分析统计饼图") : kind == ChartKind::Trend ? S("能耗环比分析趋势图") : S("能耗同比分析直方图"), titleStrip);
    title->setObjectName(S("Label3"));
    QFont tf = screen->font();
    tf.setPointSize(12);
    tf.setBold(true);
    title->setFont(tf);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(S("color: rgb(128,0,0);"));
    titleStrip->setGeometry(0, 2, resultsPx(4995), 28);
    title->setGeometry(0, 0, resultsPx(4995), 28);
    busyNote = new QLabel(S("正在分析,请稍等......"), this);
    busyNote->setObjectName(S("Label2"));
    QFont bf = screen->font();
    bf.setPointSizeF(10.5);
    busyNote->setFont(bf);
    busyNote->setStyleSheet(S("color: rgb(192,0,0);"));
    busyNote->setGeometry(4, 4, 260, 22);
    busyNote->hide();
    chart = new ChartCanvas(S("Picture6"), canvasBack, this);
}

void ChartArea::layOut()
{
    // The box frame takes one pixel on each side.
    const int innerW = width() - 2, innerH = height() - 2;
    titleStrip->move(qMax(0, (innerW - titleStrip->width()) / 2), 2);
    const int titleBottom = titleStrip->y() + titleStrip->height();
    if (m_kind == ChartKind::Year) {
        // The bars use nearly the full width. The lower bound of 1 keeps the canvas from getting a
        // zero or negative size when the area is smaller than the title strip.
        chart->setGeometry(2, titleBottom + 1, qMax(1, innerW - 4), qMax(1, innerH - titleBottom - 1));
    } else {
        // The pie takes half the width and the trend three quarters. The division comes first and
        // drops its remainder: a width of 803 gives 200 × 3 = 600.
        const int cw = m_kind == ChartKind::Pie ? innerW / 2 : innerW / 4 * 3;
        chart->setGeometry((innerW - cw) / 2, titleBottom, qMax(1, cw), qMax(1, innerH - titleBottom));
    }
}

QString ChartArea::titleText() const
{
    return title->text();
}

QFont ChartArea::titleFont() const
{
    return title->font();
}

QString ChartArea::busyText() const
{
    return busyNote->text();
}

// Overwrites the note's text, so a caller that wants it back must read busyText() beforehand and
// hand it to hideBusy().
void ChartArea::showBusy(const QString& text)
{
    busyNote->setText(text);
    busyNote->show();
    // The chart canvas is created after the note and so lies above it; without raising, the note
    // would be covered.
    busyNote->raise();
}

void ChartArea::hideBusy(const QString& restore)
{
    busyNote->hide();
    busyNote->setText(restore);
}

void ChartArea::drawChart(const ChartDrawing& draw)
{
    chart->draw(draw);
}

ChartResultGrid::ChartResultGrid(ChartKind kind, QWidget* screen) : QFrame(screen)
{
    setObjectName(S("Picture3"));
    setFrameShape(QFrame::Box);
    grid = new Grid(this);
    grid->setObjectName(S("MSFlexGrid1"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // On the pie screen a click selects the whole row.
    if (kind == ChartKind::Pie) grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    layOutChartGrid(grid, emptyGridFormat(kind));
}

void ChartResultGrid::showTable(const ChartTable& table)
{
    // Redrawing is held while the rows are filled and has to be switched on again at the end, so a
    // new early return must not skip that.
    grid->setRedraw(false);
    grid->setRows(1);
    for (int i = 0; i < table.rows.size(); ++i) {
        // Table row i lands in grid row i + 1, below the headings; colours and row data use the
        // same shift.
        grid->AddItem(table.rows[i]);
        const QColor c = table.colours.value(i);
        // Colouring starts at column 1, which leaves the row number plain.
        if (c.isValid())
            for (int j = 1; j < grid->Cols(); ++j) grid->setCellBackColor(i + 1, j, c);
        // A row without a colour index gets -1, which cannot be mistaken for index 0.
        grid->setRowData(i + 1, table.colourIndexes.value(i, -1));
    }
    grid->setRedraw(true);
}

bool ChartResultGrid::hasRows() const
{
    return grid->Rows() > 1;
}

void ChartResultGrid::layOut()
{
    const int gridW = width() - 2 - 3, gridInnerH = height() - 2 - 3;
    // In a frame too small to hold the grid, the grid keeps its former place: a height of 4 would
    // give -1.
    if (gridW >= 0 && gridInnerH >= 0) grid->setGeometry(1, 1, gridW, gridInnerH);
}

ChartButtonBar::ChartButtonBar(ChartKind kind, QWidget* screen) : QFrame(screen)
{
    const QColor c = screenColour(kind);
    setObjectName(S("Picture4"));
    setAutoFillBackground(true);
    // The rule names this one frame, so the buttons inside keep their own look; it stops matching
    // if the object name changes.
    setStyleSheet(S("QFrame#Picture4 {background-color: rgb(%1,%2,%3);}").arg(c.red()).arg(c.green()).arg(c.blue()));
    previewButton = new QPushButton(S("打印预览/导出Excel"), this);
    previewButton->setObjectName(S("Command4"));
    previewButton->setGeometry(resultsPx(795), 7, 150, 25);
    exportButton = new QPushButton(S("导出Excel"), this);
    exportButton->setObjectName(S("Command2"));
    // Never shown by this class, yet its position matters: layOut() reads it as the exit button's
    // right margin.
    exportButton->setGeometry(resultsPx(kind == ChartKind::Pie ? 3675 : kind == ChartKind::Trend ? 4560 : 3930), 7, 90, 25);
    exportButton->hide();
    exitButton = new QPushButton(S("退出"), this);
    exitButton->setObjectName(S("Command1"));
    exitButton->resize(90, 25);
    connect(previewButton, &QPushButton::clicked, this, [this] {
        if (onPreview) onPreview();
    });
    connect(exitButton, &QPushButton::clicked, this, [this] {
        if (onExit) onExit();
    });
}

QStringList ChartResultGrid::layOutHeadings(const QString& format)
{
    return layOutChartGrid(grid, format);
}

void ChartButtonBar::layOut()
{
    // With the hidden button at 245 and a bar 1000 wide, the exit button of 90 goes to 1000 - 90 -
    // 245 = 665.
    exitButton->move(width() - exitButton->width() - exportButton->x(), 7);
}

void ChartButtonBar::setButtonsEnabled(bool enabled)
{
    exportButton->setEnabled(enabled);
    previewButton->setEnabled(enabled);
}
