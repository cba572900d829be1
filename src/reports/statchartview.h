#pragma once
// The chart surface of the statistics windows: paints the chart and the cursor line,
// and reports the mouse in twips.
#include <QRect>
#include <QWidget>
#include <functional>

#include "reports/statchart.h"

// A rectangle given in twips, in the pixels the statistics windows are laid out in.
QRect statTwipsRect(int left, int top, int width, int height);

class StatChartView : public QWidget {
public:
    explicit StatChartView(QWidget* parent);
    reports::chart::Chart chart;
    // The cursor line in twips; hidden when no node is chosen.
    double lineX = 5970;
    bool lineShown = false;
    bool dragging = false;
    std::function<void(double twipX)> mouseMoved;
    std::function<void(double twipX)> pressed;
    std::function<void(double twipX)> released;

    static double toTwips(int px);
    static int toPixels(double twips);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};
