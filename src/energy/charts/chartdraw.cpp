/*
 * Draws the pie, the trend lines and the grouped bars on a PrintSurface in twips, and puts a
 * finished chart with its table on a printed page or a worksheet. The drawing functions and the
 * worksheet work from a ChartTable whose column positions carry meaning: serial, attribute, then a
 * share in column 3 for the pie, months from column 2 for the trend, and months from column 3 for
 * the bars. Colours are looked up by row index, so those lists must stay parallel to the rows. For
 * printing, previewLayout supplies the heading, and the chart, cells and sizes must be filled in
 * before printPreviewPage runs.
 */
#include "energy/charts/chartdraw.h"

#include <cmath>

#include "common/printsurface.h"
#include "common/spreadsheet.h"
#include "common/text.h"
#include "property/piechart.h"

namespace charts {

namespace {

const QColor kDarkRed(128, 0, 0);

// A number as the chart prints it: a blank where a minus sign would stand.
QString chartNumber(long long v)
{
    return v < 0 ? QString::number(v) : QLatin1Char(' ') + QString::number(v);
}

// A figure of a cell as the chart prints it: a blank where a minus sign would stand.
QString chartFigure(const QString& text)
{
    const Decimal v = Decimal::fromText(text);
    return v < Decimal(0) ? v.toPlainString() : QLatin1Char(' ') + v.toPlainString();
}

double cellNumber(const QString& text)
{
    return Decimal::fromText(text).toDouble();
}

} // namespace

QList<QStringList> ChartTable::shownCells() const
{
    QList<QStringList> cells{header};
    cells.reserve(rows.size() + 1);
    for (const QStringList& r : rows) {
        // Cuts a long row and pads a short one, so each row's line has exactly columns() cells.
        QStringList line = r.mid(0, columns());
        while (line.size() < columns()) line << QString();
        cells << line;
    }
    return cells;
}

// Draws a slice and a label for each row but the last, which chartWorksheet treats as the pie's
// total row. Angles accumulate from the share column, so row order decides where each slice lies.
void drawPie(PrintSurface& s, double width, const ChartTable& table, const Palette& palette, int sizeMode)
{
    s.setScaleMode(UnitTwips);
    s.setDrawWidth(2);
    s.setDrawStyle(0);
    s.setForeColor(Qt::black);
    // A width of 12000 gives a radius of 4000, a vertical radius of 2160 and a wall of 864; size
    // mode 2 gives 3000, 1620 and 648.
    const double r = sizeMode == 2 ? width / 4 : width / 3;
    property::board::PieShape shape;
    shape.rx = r;
    shape.ry = 0.54 * r;
    shape.wall = shape.ry / 2.5;
    shape.cx = double(roundEven(width / 2));
    shape.cy = double(roundEven(sizeMode == 2 ? width / 6.25 : width / 3.25));
    shape.step = 0.5;
    shape.pi = double(3.1415925f);
    const int n = int(table.rows.size()) - 1;
    double fraction = 0;
    double a0 = 0;
    for (int i = 0; i < n; ++i) {
        const QStringList& row = table.rows[i];
        const QString shareText = row.value(3);
        const std::optional<double> share = shareFraction(shareText);
        double a1;
        if (i == n - 1) {
            // The last slice ends at the full turn whatever its share says, so rounded shares such
            // as three times 33.33% leave no gap.
            a1 = 2 * shape.pi;
        } else {
            fraction += share.value_or(0);
            // Uses the shape's own pi, the value drawPieSlice receives with the shape. Shares of
            // 0.25 and 0.25 end at a half and at one whole pi.
            a1 = fraction * 2 * shape.pi;
        }
        const int index = table.colourIndexes.value(i, -1);
        // A row without a positive share or a palette colour gets neither slice nor label.
        if (share && *share > 0 && index >= 0 && index < palette.size()) {
            const PaletteEntry& c = palette[index];
            const property::board::PieSliceEnd end = property::board::drawPieSlice(s, shape, a0, a1, c.colour(), c.wall());
            double x = end.x, y = end.rimY;
            // Moves the label off the rim according to the halves the slice's end reports. In the
            // lower half, a share above 10% drops the label below the wall; a smaller one moves it
            // down by just 100.
            switch (end.halves) {
            case property::board::PieSliceEnd::UpperToLower: x += 200; break;
            case property::board::PieSliceEnd::Upper: x = x * 2 / 3 - 700; break;
            case property::board::PieSliceEnd::Lower:
                x += 400;
                y += *share * 100 > 10 ? shape.wall + 51 : 100;
                break;
            }
            s.PrintAt(x, y, pieLabelName(row.value(1)) + QLatin1Char(' ') + shareText);
        }
        // Outside the test above, so a skipped row still advances the start angle and the later
        // slices keep their places.
        a0 = a1;
    }
}

// Draws the axes and the grid first, then one line for each row, with its dots and figures. The
// first two columns are not months, so five columns make three points.
void drawTrend(PrintSurface& s, double width, double height, const ChartTable& table, double largest)
{
    s.setScaleMode(UnitTwips);
    s.setForeColor(Qt::black);
    const int c = table.columns();
    const int n = c - 2;
    if (c <= 0 || n < 1) return;
    const double top = scaleTop(largest, c);
    // Keeps 250 twips under the axis for the month labels; the 400 on the left hold the scale's
    // numbers.
    const double b = height - 250;
    const double vStep = double(roundEven(b / c));
    // Divides by one more than the months, which leaves a free step at the right. With a width of
    // 8400 and three months the step is 2000, and the months stand at 2400, 4400 and 6400.
    const double hStep = double(roundEven((width - 400) / (n + 1)));
    s.setDrawStyle(0);
    s.setDrawWidth(2);
    s.Line(400, 0, 400, b);
    s.Line(400, b, width, b);
    s.setDrawWidth(1);
    s.PrintAt(0, b - 90, chartNumber(0));
    s.setDrawStyle(2);
    for (int i = 1; i <= c; ++i) {
        s.Line(400, b - i * vStep, width, b - i * vStep);
        s.PrintAt(0, b - i * vStep, chartNumber(roundEven(i * top / c)));
    }
    for (int j = 1; j <= n; ++j) {
        const double x = 400 + j * hStep;
        s.Line(x, 0, x, b);
        s.PrintAt(x - 150, b + 30, monthLabel(table.header.value(j + 1)));
    }
    s.setDrawStyle(0);
    s.setDrawWidth(2);
    // A scale without height has no place for a point.
    if (!(top > 0)) return;
    for (int k = 0; k < table.rows.size(); ++k) {
        const QStringList& row = table.rows[k];
        QList<QPointF> points;
        QList<double> values;
        for (int m = 2; m <= c - 1; ++m) {
            const double v = cellNumber(row.value(m));
            values << v;
            // Column 2 lands on the first month line (m - 1 = 1). A value of 0 lies on the axis
            // and one equal to `top` at the upper edge.
            points << QPointF(400 + (m - 1) * hStep, double(roundEven(b - b * v / top)));
        }
        const QColor colour = table.colours.value(k).isValid() ? table.colours.value(k) : QColor(Qt::black);
        for (int m = 0; m < points.size(); ++m) {
            if (m > 0) s.Line(points[m - 1].x(), points[m - 1].y(), points[m].x(), points[m].y(), colour);
            s.Circle(points[m].x(), points[m].y(), 30, Qt::black, true);
        }
        // PrintAt takes no colour, so the fore colour is switched for the figures and set back to
        // black afterwards.
        s.setForeColor(kDarkRed);
        // Labels go on in a second pass, over the row's finished lines. Zeros get a dot but no
        // figure, and m + 2 turns the point's index back into its column.
        for (int m = 0; m < points.size(); ++m)
            if (values[m] != 0) s.PrintAt(points[m].x() + 100, points[m].y() - 150, chartFigure(row.value(m + 2)));
        s.setForeColor(Qt::black);
    }
}

// Draws one group of bars for each month with one bar for each row. Returns false before touching
// the surface when there is no positive largest value, no row or no month column, which also keeps
// the divisions below from a zero divisor.
bool drawBars(PrintSurface& s, double width, double height, const ChartTable& table, double largest)
{
    const int n = table.columns() - 3;
    const int m = int(table.rows.size());
    if (!(largest > 0) || m == 0 || n < 1) return false;
    s.setScaleMode(UnitTwips);
    s.setForeColor(Qt::black);
    const double h = double(roundEven(height - 250));
    // Adds headroom for the text above the highest bar: with three months and a largest value of
    // 600, `top` is 700 and that bar ends a seventh of the height below the upper edge.
    const double top = largest + largest / (n + 3);
    const double vStep = double(roundEven(h / (n + 3)));
    const double hStep = double(roundEven((width - 400) / (n + 1)));
    // The rows share a month's step: a step of 2000 with two rows gives bars 1000 wide, with no
    // gap between them or between months.
    const double barWidth = double(roundEven(hStep / m));
    s.setDrawStyle(0);
    s.setDrawWidth(2);
    s.Line(400, 0, 400, h);
    s.Line(400, h, width, h);
    s.setDrawWidth(1);
    s.PrintAt(0, h - 90, chartNumber(0));
    s.setDrawStyle(2);
    for (int v = 1; v <= n + 3; ++v) {
        s.Line(400, h - v * vStep, width, h - v * vStep);
        s.PrintAt(0, h - v * vStep, chartNumber(roundEven(v * (top / (n + 3)))));
    }
    for (int w = 1; w <= n; ++w) {
        // Line w stands at the right edge of month w's bars, since the first group starts on the
        // axis at 400.
        s.Line(400 + w * hStep, 0, 400 + w * hStep, h);
        s.PrintAt(400 + w * hStep - 150, h, monthLabel(table.header.value(w + 2)));
    }
    s.setDrawStyle(0);
    const double th = s.TextHeight(S("年度"));
    for (int c = 3; c < table.columns(); ++c) {
        const double x0 = 400 + (c - 3) * hStep;
        const QString month = monthLabel(table.header.value(c));
        for (int r = 0; r < m; ++r) {
            const QStringList& row = table.rows[r];
            const double v = cellNumber(row.value(c));
            const double left = x0 + r * barWidth;
            const double right = x0 + (r + 1) * barWidth;
            const double y = double(roundEven(h - h * v / top));
            // The box starts 40 twips above the axis, so a value of 0 still shows as a flat strip
            // between there and the axis.
            s.Box(left, h - 40, right, y, table.colours.value(r).isValid() ? table.colours.value(r) : QColor(Qt::gray), true);
            s.setForeColor(kDarkRed);
            const auto centred = [&](const QString& text, double ty) { s.PrintAt(left + (barWidth - s.TextWidth(text)) / 2, ty, text); };
            // Three centred lines stack upwards from the bar: its figure directly above, then the
            // month, then the text of column 2.
            centred(row.value(2), y - 3 * th);
            centred(month, y - 2 * th);
            centred(row.value(c), y - th);
            s.setForeColor(Qt::black);
        }
    }
    return true;
}

// Sets just the heading's text and position; the page's other fields keep their defaults until the
// caller fills them.
PreviewPage previewLayout(ChartKind kind)
{
    PreviewPage p;
    switch (kind) {
    case ChartKind::Pie: p.titleBarTop = 420, p.titleLabelTop = 75, p.title = S("能耗分析统计饼图"); break;
    case ChartKind::Trend: p.titleBarTop = 465, p.titleLabelTop = 45, p.title = S("能耗环比分析趋势图"); break;
    case ChartKind::Year: p.titleBarTop = 450, p.titleLabelTop = 45, p.title = S("能耗同比分析直方图"); break;
    }
    return p;
}

void printPreviewPage(PrintSurface& s, const PreviewPage& page)
{
    s.setScaleMode(UnitTwips);
    const double pageWidth = std::floor(s.ScaleWidth());
    // The font must be set before TextWidth is called, or the title would be centred by another
    // font's width.
    s.setFont(S("微软雅黑"), 12, true);
    s.PrintAt((pageWidth - s.TextWidth(page.title)) / 2, page.titleBarTop + page.titleLabelTop, page.title);
    s.PaintPicture(page.chart, (pageWidth - page.chartRect.width()) / 2 + 200, page.chartRect.top(), page.chartRect.width(),
                   page.chartRect.height());
    double tableWidth = 0, tableHeight = 0;
    for (double w : page.columnWidths) tableWidth += w;
    for (double h : page.rowHeights) tableHeight += h;
    const double left = (pageWidth - tableWidth) / 2;
    const double top = page.titleBarTop + page.titleBarHeight + page.chartRect.height();
    // Running sums give each column's left and each row's top: widths 500, 1500 and 1000 give 0,
    // 500 and 2000.
    QList<double> cellLeft, cellTop;
    double at = 0;
    for (double w : page.columnWidths) cellLeft << at, at += w;
    at = 0;
    for (double h : page.rowHeights) cellTop << at, at += h;
    s.setFont(S("微软雅黑"), 9, false);
    // Cells beyond the given row heights or column widths are not printed. Text is offset by 200
    // and the rules by 150, which leaves 50 twips of padding inside each cell.
    for (int i = 0; i < page.cells.size() && i < cellTop.size(); ++i)
        for (int j = 0; j < page.cells[i].size() && j < cellLeft.size(); ++j)
            if (!page.cells[i][j].isEmpty()) s.PrintAt(left + 200 + cellLeft[j], top + 200 + cellTop[i], page.cells[i][j]);
    s.setDrawWidth(1);
    s.setDrawStyle(0);
    const double x1 = double(roundEven(left + 150));
    const double x2 = double(roundEven(left + 150 + tableWidth));
    double lastY = 0;
    for (double t : cellTop) {
        lastY = double(roundEven(top + t + 150));
        s.Line(x1, lastY, x2, lastY);
    }
    if (!cellTop.isEmpty()) s.Line(x1, lastY + 300, x2, lastY + 300);
    const double y1 = double(roundEven(top + 150));
    const double y2 = double(roundEven(y1 + tableHeight + 100));
    double lastX = 0;
    for (double l : cellLeft) {
        lastX = double(roundEven(left + 150 + l));
        s.Line(lastX, y1, lastX, y2);
    }
    // The right border is measured from the last column's left edge. The test also guards last(),
    // which needs a non-empty list.
    if (!cellLeft.isEmpty()) {
        const double x = lastX + double(roundEven(page.columnWidths.last())) - 40;
        s.Line(x, y1, x, y2);
    }
    s.EndDoc();
}

// Rows count from 0: title, office, conditions and headings fill 0 to 3, and the data starts at 4.
// The formatting passes overlap and rely on each one adding to what the cell already has.
Worksheet chartWorksheet(ChartKind kind, const ChartTable& table, const QString& officeName, const QString& year, const QString& first,
                         const QString& last, const QImage& chart)
{
    Worksheet ws;
    ws.name = S("Sheet1");
    ws.makeVisible = true;
    const int cols = table.columns();
    const int gridRows = int(table.rows.size()) + 1; // R, the header included
    const QString font = S("微软雅黑");
    ws.merge(0, 0, 0, cols - 1);
    ws.setText(0, 0, workbookTitle(kind));
    ws.format(0, 0, 0, cols - 1, [&](SheetFormat& f) {
        f.hAlign = SheetFormat::HCenter;
        f.fontName = font;
        f.bold = true;
    });
    ws.merge(1, 0, 1, 3);
    ws.setText(1, 0, S(" 管理处: ") + officeName);
    ws.format(1, 0, 1, 3, [](SheetFormat& f) { f.hAlign = SheetFormat::HLeft; });
    ws.merge(2, 0, 2, 3);
    ws.setText(2, 0, conditionLine(kind, year, first, last));
    for (int j = 0; j < cols; ++j) {
        const QString heading = table.header.value(j);
        // A heading without an entry in headingChars is measured by its own length: four
        // characters give a width of 12.
        ws.setColumnWidth(j, 3.0 * table.headingChars.value(j, int(heading.size())));
        ws.setText(3, j, heading);
    }
    ws.format(3, 0, 3, cols - 1, [](SheetFormat& f) {
        f.hAlign = SheetFormat::HCenter;
        f.fill = QColor(192, 192, 255);
    });
    for (int i = 0; i < table.rows.size(); ++i) {
        const QStringList& row = table.rows[i];
        const int sheetRow = i + 4;
        for (int j = 0; j < cols; ++j) {
            const QString text = row.value(j);
            if (j <= 1) {
                // The serial goes in as typed (a number); the attribute keeps its text.
                if (j == 0)
                    ws.setValue(sheetRow, j, text);
                else
                    ws.setText(sheetRow, j, text);
                ws.format(sheetRow, j, sheetRow, j, [](SheetFormat& f) { f.hAlign = SheetFormat::HLeft; });
            } else if (kind == ChartKind::Pie) {
                ws.setValue(sheetRow, j, text);
                ws.format(sheetRow, j, sheetRow, j, [](SheetFormat& f) { f.hAlign = SheetFormat::HRight; });
            } else {
                // Outside the pie, every column from the third on goes through wholeFigure, so the
                // sheet holds whole numbers.
                ws.setValue(sheetRow, j, wholeFigure(text));
                ws.format(sheetRow, j, sheetRow, j, [](SheetFormat& f) { f.numFmt = 1; });
            }
        }
        const bool totalRow = kind == ChartKind::Pie && i == table.rows.size() - 1;
        const QColor colour = table.colours.value(i);
        // Tints a row in its chart colour from the attribute on, leaving the serial plain. The
        // pie's total row has no slice and stays untinted.
        if (!totalRow && colour.isValid() && cols > 1)
            ws.format(sheetRow, 1, sheetRow, cols - 1, [&](SheetFormat& f) { f.fill = colour; });
    }
    // Starts below the title, which keeps its own font settings.
    ws.format(1, 0, gridRows + 3, cols - 1, [&](SheetFormat& f) {
        f.fontName = font;
        f.fontSize = 10;
    });
    // Covers exactly the headings and the data: five rows make gridRows 6, so the borders run from
    // row 3 to row 8 and the picture starts at row 11.
    ws.format(3, 0, gridRows + 2, cols - 1, [](SheetFormat& f) { f.border = true; });
    if (!chart.isNull()) ws.addPicture(gridRows + 5, 0, chart);
    return ws;
}

} // namespace charts
