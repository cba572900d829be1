/*
 * Paints the pie as closely spaced strokes from the centre to the rim of an ellipse. drawPieCard
 * turns shares into running angles, drawPieSlice decides which halves a slice crosses and steps x
 * along them, and pieStroke draws each stroke with its wall. pieCardImage records the card on a
 * twips surface and replays it into a picture.
 */
#include "property/piechart.h"

#include <QPainter>

#include <cmath>

#include "common/grid.h"
#include "common/printsurface.h"

namespace property::board {

namespace {

// Solves the ellipse for y. With the default shape, x = 1900 gives u = 0.6 and h = 512, so the
// back rim is at 368 and the front at 1392. The max keeps the root real when x lies slightly
// outside the ellipse.
double pieRimY(const PieShape& p, double x, bool back)
{
    const double u = (x - p.cx) / p.rx;
    const double h = p.ry * std::sqrt(std::max(0.0, 1.0 - u * u));
    return back ? p.cy - h : p.cy + h;
}

// One stroke: on the front half the wall line first, then the centre line; gives the rim y.
double pieStroke(PrintSurface& s, const PieShape& p, double x, bool back, const QColor& top, const QColor& side)
{
    const double y = pieRimY(p, x, back);
    if (!back) s.Line(x, y, x, y + p.wall, side);
    s.Line(p.cx, p.cy, x, y, top);
    return y;
}

} // namespace

PieSliceEnd drawPieSlice(PrintSurface& s, const PieShape& p, double from, double to, const QColor& top, const QColor& side)
{
    PieSliceEnd end;
    const double y0 = p.cy - p.rx * std::sin(from);
    const double y1 = p.cy - p.rx * std::sin(to);
    const double x0 = p.cx - p.rx * std::cos(from);
    const double x1 = p.cx - p.rx * std::cos(to);
    const double right = p.cx + p.rx;
    double x = x0;
    // y0 and y1 serve only to tell back from front. Shares of 30 then 40 put the second slice at
    // 108 to 252 degrees: it sweeps right along the back to 2300, then left along the front to
    // about 1609.
    if (y0 <= p.cy && y1 > p.cy) {
        end.halves = PieSliceEnd::UpperToLower;
        end.rimY = pieRimY(p, x0, true);
        for (; x <= right; x += p.step) end.rimY = pieStroke(s, p, x, true, top, side);
        end.x = x;
        for (double xl = right; xl >= x1; xl -= p.step) pieStroke(s, p, xl, false, top, side);
    } else if (y0 <= p.cy) {
        end.halves = PieSliceEnd::Upper;
        end.rimY = pieRimY(p, x0, true);
        for (; x <= x1; x += p.step) end.rimY = pieStroke(s, p, x, true, top, side);
        end.x = x;
    } else {
        end.halves = PieSliceEnd::Lower;
        end.rimY = pieRimY(p, x0, false);
        for (; x >= x1; x -= p.step) end.rimY = pieStroke(s, p, x, false, top, side);
        end.x = x;
    }
    return end;
}


QColor pieSideColour(const QColor& top)
{
    return QColor(std::max(0, top.red() - 60), std::max(0, top.green() - 60), std::max(0, top.blue() - 60));
}

QString plainNumber(double v)
{
    // Also catches negative zero, which would otherwise print with a minus sign.
    if (v == 0) return QStringLiteral("0");
    return QString::number(v, 'g', 15);
}

void drawPieCard(PrintSurface& surface, const QString& title, const QList<PieSlice>& slices)
{
    surface.setScaleMode(UnitTwips);
    surface.setDrawWidth(1);
    surface.PrintAt(0, 0, title);
    double sum = 0;
    double start = 0;
    for (const PieSlice& p : slices) {
        sum += p.share / 100.0;
        const double end = sum * 2 * kPiePi;
        if (p.share > 0) drawPieSlice(surface, PieShape(), start, end, p.colour, pieSideColour(p.colour));
        start = end;
    }
}

QImage pieCardImage(const QString& title, const QList<PieSlice>& slices, const QSizeF& sizeTwips, const QColor& background)
{
    RecordingSurface rec(sizeTwips);
    rec.setFont(QStringLiteral("Microsoft YaHei"), 9);
    drawPieCard(rec, title, slices);
    rec.EndDoc();
    const double dpi = 1440.0 / Grid::kTwipsPerPixel;
    QImage img(qCeil(sizeTwips.width() / Grid::kTwipsPerPixel), qCeil(sizeTwips.height() / Grid::kTwipsPerPixel), QImage::Format_RGB32);
    img.fill(background);
    QPainter p(&img);
    rec.renderPage(p, 1, dpi);
    return img;
}

} // namespace property::board
