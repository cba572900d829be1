/*
 * Shows the chart picture with the cursor line over it and hands mouse positions, converted to
 * twips, to callbacks; the line's position and drag state are only read here.
 */
#include "reports/statchartview.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "common/grid.h"

namespace chart = reports::chart;

QRect statTwipsRect(int left, int top, int width, int height)
{
    constexpr int tw = Grid::kTwipsPerPixel;
    return QRect(left / tw, top / tw, width / tw, height / tw);
}

StatChartView::StatChartView(QWidget* parent) : QWidget(parent)
{
    // Move events must arrive without a button held, too.
    setMouseTracking(true);
    // Qt then skips erasing, so paintEvent has to fill the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

double StatChartView::toTwips(int px)
{
    return double(px) * Grid::kTwipsPerPixel;
}

int StatChartView::toPixels(double twips)
{
    return int(std::lround(twips / Grid::kTwipsPerPixel));
}

void StatChartView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), chart::background());
    // Before :: the name is the namespace alias; the argument is the member.
    p.drawImage(0, 0, chart::chartImage(chart));
    if (lineShown) {
        p.setPen(QPen(dragging ? QColor(255, 0, 0) : QColor(192, 192, 255), 1));
        const int x = toPixels(lineX);
        p.drawLine(x, toPixels(-45), x, toPixels(6195));
    }
}

void StatChartView::mousePressEvent(QMouseEvent* e)
{
    if (pressed) pressed(toTwips(int(e->position().x())));
}

void StatChartView::mouseMoveEvent(QMouseEvent* e)
{
    if (mouseMoved) mouseMoved(toTwips(int(e->position().x())));
}

void StatChartView::mouseReleaseEvent(QMouseEvent* e)
{
    if (released) released(toTwips(int(e->position().x())));
}
