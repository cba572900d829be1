#pragma once
// Drawing the three energy charts, the one-page print of a preview and the chart
// workbook, from the table the screen's result grid shows. Everything is drawn in
// twips on a print surface: a canvas records it, a printer prints it.
#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>

#include "energy/charts/chartrules.h"

class PrintSurface;
class Worksheet;

namespace charts {

// The result grid as plain data: captions, data rows (the pie's load-loss and total
// rows included), each row's colour (invalid: none) and the pie's colour indexes.
struct ChartTable {
    QStringList header;
    // Each heading's characters with the trailing blanks of its format, which set the
    // workbook's column widths (missing: the heading's own length).
    QList<int> headingChars;
    QList<QStringList> rows;
    QList<QColor> colours;
    QList<int> colourIndexes;
    int columns() const { return int(header.size()); }
    // The table as its grid shows it: the header, then each row cut or filled with
    // empty cells to the header's columns.
    QList<QStringList> shownCells() const;
};

// What draws a chart on a surface `width` by `height` twips (a canvas records it).
using ChartDrawing = std::function<void(PrintSurface& s, double width, double height)>;

// The pie of the data rows (every row but the last, the total) on a canvas `width`
// twips wide; size mode 1 is the screen's canvas, 2 the preview's.
void drawPie(PrintSurface& s, double width, const ChartTable& table, const Palette& palette, int sizeMode);
// The trend's lines on a canvas of width × height twips; `largest` is the scale's
// largest total. A largest of 0 or less draws the axes and grid only.
void drawTrend(PrintSurface& s, double width, double height, const ChartTable& table, double largest);
// The grouped bars; false (nothing drawn) when the largest is 0 or less or there are no rows.
bool drawBars(PrintSurface& s, double width, double height, const ChartTable& table, double largest);

// What the one-page print takes from the preview panel, in twips.
struct PreviewPage {
    QString title;
    double titleBarTop = 420, titleBarHeight = 450, titleLabelTop = 75;
    QImage chart;
    QRectF chartRect{120, 930, 12300, 4830};
    QList<QStringList> cells; // header row first
    QList<double> columnWidths;
    QList<double> rowHeights;
};
// Title centred at the top, the chart below it and the grid as a ruled table; ends the document.
void printPreviewPage(PrintSurface& s, const PreviewPage& page);
// The preview panel's layout of each screen.
PreviewPage previewLayout(ChartKind kind);

// The chart workbook: title, office, conditions, the grid with its row colours and
// the chart picture two rows below it.
Worksheet chartWorksheet(ChartKind kind, const ChartTable& table, const QString& officeName, const QString& year, const QString& first,
                         const QString& last, const QImage& chart);

} // namespace charts
