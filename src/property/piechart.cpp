#include "property/piechart.h"

#include <QPainter>

#include <cmath>

#include "common/grid.h"
#include "common/printsurface.h"

namespace board {

namespace {

double rimY(double x, bool back)
{
    const double u = (x - kPieCentreX) / kPieRadiusX;
    const double h = kPieRadiusY * std::sqrt(std::max(0.0, 1.0 - u * u));
    return back ? kPieCentreY - h : kPieCentreY + h;
}

double rimX(double t)
{
    return kPieCentreX - kPieRadiusX * std::cos(t);
}

void stroke(PrintSurface& s, double x, bool back, const QColor& top, const QColor& side)
{
    const double y = rimY(x, back);
    if (!back) s.Line(x, y, x, y + kPieWall, side);
    s.Line(kPieCentreX, kPieCentreY, x, y, top);
}

void drawSlice(PrintSurface& s, double from, double to, const QColor& top)
{
    const QColor side = pieSideColour(top);
    const bool startBack = std::sin(from) >= 0;
    const bool endBack = std::sin(to) >= 0;
    const double x0 = rimX(from);
    const double x1 = rimX(to);
    const double right = kPieCentreX + kPieRadiusX;
    if (startBack && !endBack) {
        for (double x = x0; x <= right; x += kPieStep) stroke(s, x, true, top, side);
        for (double x = right; x >= x1; x -= kPieStep) stroke(s, x, false, top, side);
    } else if (!startBack) {
        for (double x = x0; x >= x1; x -= kPieStep) stroke(s, x, false, top, side);
    } else {
        for (double x = x0; x <= x1; x += kPieStep) stroke(s, x, true, top, side);
    }
}

} // namespace

QColor pieSideColour(const QColor& top)
{
    return QColor(std::max(0, top.red() - 60), std::max(0, top.green() - 60), std::max(0, top.blue() - 60));
}

QString plainNumber(double v)
{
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
        if (p.share > 0) drawSlice(surface, start, end, p.colour);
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

} // namespace board
