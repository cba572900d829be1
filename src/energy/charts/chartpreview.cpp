/*
 * Builds a floating panel that repeats a chart and its result grid at preview size, and prints
 * what it shows on one page. open() fills the panel: it keeps the shown cells in m_cells, copies
 * them with their colours into the grid and redraws the canvas. page() later gathers those cells,
 * the canvas picture and the grid's row and column sizes, so a print follows the last open() and
 * not later changes in the result grid. printClicked() runs the page set-up, checks the paper size
 * and then prints page(). The page set-up is one replaceable function shared by all panels.
 */
#include "energy/charts/chartpreview.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/text.h"
#include "energy/charts/chartcanvas.h"
#include "energy/charts/chartresults.h"

using namespace charts;

namespace {

// Lengths are written in twips, as on the printed page, and become whole pixels here; a fraction
// of a pixel is dropped.
int previewPx(int twips)
{
    return twips / Grid::kTwipsPerPixel;
}

// The program printer's page set-up; the offscreen platform has nobody to ask.
std::function<bool(QWidget*)>& pageSetup()
{
    // A static inside the function keeps one set-up for the whole run, so a replacement put in by
    // setPageSetup() holds for panels that already exist too.
    static std::function<bool(QWidget*)> setup = [](QWidget* parent) {
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) return true;
        QPrinter* printer = nullptr;
        // The printer is reached through whichever kind of surface is shared at the moment; with
        // any other kind it stays null and the set-up counts as accepted without a dialog.
        if (auto* p = dynamic_cast<PreviewSurface*>(&PrintSurface::shared())) printer = p->printer();
        if (auto* p = dynamic_cast<PrinterSurface*>(&PrintSurface::shared())) printer = p->printer();
        if (!printer) return true;
        QPageSetupDialog dlg(printer, parent);
        return dlg.exec() == QDialog::Accepted;
    };
    return setup;
}

} // namespace

void ChartPreviewPanel::setPageSetup(std::function<bool(QWidget*)> setup)
{
    // The function must not be empty, since printClicked() calls it without a test.
    pageSetup() = std::move(setup);
}

ChartPreviewPanel::ChartPreviewPanel(ChartKind kind, const QString& titleText, const QFont& titleFont, QWidget* screen)
    : OverlayPanel(screen, kind == ChartKind::Trend ? S("Picture8") : S("Picture7"), S("打印预览/导出"), S("Image1_0")), m_kind(kind)
{
    setDragLimited(false);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(pal);
    QWidget* area = body();
    area->setFixedWidth(previewPx(12600) - 4);
    auto* head = new QWidget(area);
    head->setFixedHeight(previewPx(450) + 8);
    title = new QLabel(titleText, head);
    title->setObjectName(kind == ChartKind::Trend ? S("Label6") : S("Label5"));
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    // Centred by hand in the panel's 12600 twips, because the head row has no layout and its
    // children keep fixed places.
    title->setGeometry((previewPx(12600) - previewPx(4995)) / 2, 0, previewPx(4995), previewPx(450));
    exportButton = new QPushButton(S("导出Excel"), head);
    exportButton->setObjectName(S("Command6"));
    exportButton->setGeometry(previewPx(9495), 4, 90, 25);
    printButton = new QPushButton(S("打印"), head);
    printButton->setObjectName(S("Command5"));
    printButton->setGeometry(previewPx(10950), 4, 80, 25);
    bodyLayout()->addWidget(head);
    canvas = new ChartCanvas(kind == ChartKind::Trend ? S("Picture10") : S("Picture9"),
                             kind == ChartKind::Pie ? screen->palette().color(QPalette::Base) : QColor(Qt::white), area);
    canvas->setFixedSize(previewPx(12300), previewPx(4830));
    bodyLayout()->addWidget(canvas, 0, Qt::AlignHCenter);
    grid = new Grid(area);
    grid->setObjectName(S("MSFlexGrid2"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setFixedWidth(previewPx(12300));
    bodyLayout()->addWidget(grid, 1, Qt::AlignHCenter);
    connect(printButton, &QPushButton::clicked, this, [this] { printClicked(); });
    // The callback is looked up at the click, so the owner may set onExport after construction;
    // while it is empty a click does nothing.
    connect(exportButton, &QPushButton::clicked, this, [this] {
        if (onExport) onExport();
    });
    // Until the first open() the cells hold just the headings of the empty grid, so page() has a
    // header row from the start.
    m_cells = {layOutChartGrid(grid, emptyGridFormat(kind))};
}

void ChartPreviewPanel::open(const ChartTable& table, int height, const ChartDrawing& draw)
{
    // The requested height gives way to the layout's minimum, so a low request cannot squeeze the
    // contents.
    resize(previewPx(12600), qMax(minimumSizeHint().height(), height));
    // The preview shows the table as the result grid does, with its row colours.
    m_cells = table.shownCells();
    grid->setRows(int(m_cells.size()));
    grid->setCols(table.columns());
    // Months follow the number and attribute columns on the trend, and the year column as well on
    // the year screen. The pie gets 3 too, but the alignment below leaves it out.
    const int firstMonthColumn = m_kind == ChartKind::Trend ? 2 : 3;
    const QColor plain = grid->palette().color(QPalette::Base);
    for (int i = 0; i < m_cells.size(); ++i)
        for (int j = 0; j < table.columns(); ++j) {
            // Indexing by the header's column count is sound because shownCells() cuts or fills
            // each row to that count.
            grid->setTextMatrix(i, j, m_cells[i][j]);
            if (i > 0) {
                // The result grid colours a row's cells after its number; the rest show the plain background.
                const QColor c = j > 0 ? table.colours.value(i - 1) : QColor();
                // The colour list has no entry for the header, so grid row i takes colour i - 1; a
                // missing entry comes back invalid. The plain colour is written out as well, which
                // replaces any colour left in the cell by an earlier open().
                grid->setCellBackColor(i, j, c.isValid() ? c : plain);
                if (m_kind != ChartKind::Pie && j >= firstMonthColumn) grid->setCellAlignment(i, j, Grid::AlignRight);
            }
        }
    // The preview keeps the widths its header gave it; columns beyond the header get
    // the grid's default width.
    if (m_kind != ChartKind::Pie)
        for (int j = 0; j < grid->Cols(); ++j) grid->setFixedAlignment(j, Grid::AlignCenter);
    if (draw)
        canvas->draw(draw);
    else
        canvas->clear();
    openCentred();
    raise();
}

QImage ChartPreviewPanel::chartImage() const
{
    return canvas->image();
}

PreviewPage ChartPreviewPanel::page() const
{
    PreviewPage page = previewLayout(m_kind);
    // The picture at twice the screen's resolution, printed at its size on screen.
    page.chart = canvas->image(2);
    // The printed size comes from the canvas and not from the picture, so the doubled pixels make
    // the print finer without making it larger.
    page.chartRect = QRectF(120, 930, canvas->widthTwips(), canvas->heightTwips());
    page.cells = m_cells;
    // The sizes are read from the grid at the time of the call, one per row and column, to go with
    // the cells that open() put there.
    for (int i = 0; i < grid->Rows(); ++i) page.rowHeights << grid->RowHeight(i);
    for (int j = 0; j < grid->Cols(); ++j) page.columnWidths << grid->ColWidth(j);
    return page;
}

void ChartPreviewPanel::printClicked()
{
    // A cancelled set-up ends here, before the surface's scale mode is changed.
    if (!pageSetup()(parentWidget())) return;
    PrintSurface& s = PrintSurface::shared();
    s.setScaleMode(UnitTwips);
    // Written as "not greater than 0" so that a size that is not a number is refused along with
    // zero and negative ones.
    if (!(s.ScaleWidth() > 0) || !(s.ScaleHeight() > 0)) {
        Messages::tell(S("打印机纸张设置出错!"));
        return;
    }
    runGuardedPrint(s, [&] { printPreviewPage(s, page()); }, {},
                    [](const PrintError& e) { Messages::tell(S("打印失败：") + printFailureText(e)); });
}
