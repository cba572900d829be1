#pragma once
// The day-by-day statistics chart of the occupancy and average-rent windows: a value
// axis, a date axis of one node per day, the theoretical and actual curves, a legend,
// a table of average, maximum and minimum, and a caption saying how the dates are
// marked. Everything is in twips from the chart's top-left corner, drawn on a print
// surface, so the screen and the printer get the same drawing. The geometry, the date
// marks, the cursor's grab and snap and the stepping are plain functions.
#include <QDate>
#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>

class PrintSurface;

namespace reports::chart {

constexpr double kLeft = 450, kTop = 750, kAxisWidth = 8440, kAxisHeight = 4080;
constexpr double kBottom = kTop + kAxisHeight; // 4830: the date axis
constexpr double kWidth = 9405, kHeight = 6225;  // the drawing surface
constexpr double kGrab = 16;                     // twips either side of the cursor line

// Node i (1..n) of n: 450 + (i - 1) * spacing, spacing = width / n in single precision.
float nodeSpacing(int n);
double nodeX(int i, float spacing);

// A mark on the date axis: its x and its label (empty: a dot only).
struct DateMark {
    double x = 0;
    QString label;
};
struct DateAxis {
    QList<DateMark> marks;
    QString startLabel, endLabel; // centred under the first and last node; empty when not shown
    QString caption;              // "节点为天" or "节点为月份"
};
// Up to 31 days a dot a day with both ends as "yy年m月d日"; up to 500 days the first day
// and each first day of a month (never the last day) with "m/d"; beyond, the same dots
// unlabelled and both ends as "yy/m/d".
DateAxis dateAxis(const QDate& from, const QDate& to);

// The value scale: a rate from 0 to 1, or rents from bottom to top.
struct Scale {
    bool rate = true;
    double bottom = 0, top = 1;
    double y(double v) const;
    // Label k (1..10, top down): "100%".."10%", or top - (k - 1) * (top - bottom) / 10,
    // each as a whole number right-aligned in at least four characters.
    QString label(int k) const;
};

struct Texts {
    QString titleFont, titleSuffix; // "宋体", "出租率统计"
    QString actualLegend, theoreticalLegend;
    QString averageHead, maximumHead, minimumHead;
    QString figurePattern; // "#0.00%" or "#0.0000"
};
Texts occupancyTexts();
Texts rentTexts();

// What the chart shows: the period, the series drawn so far and, once complete, the figures.
struct Chart {
    Texts texts = occupancyTexts();
    Scale scale;
    QString offices; // the title's office text
    QDate from, to;
    QList<float> theoretical, actual;
    bool complete = false;
    bool drawn() const { return from.isValid(); }
};
// The whole chart as it stands on a surface in twips (nothing before the first run).
void drawChart(PrintSurface& s, const Chart& c);
// The chart as a picture at screen resolution on its background RGB(248,251,255).
QImage chartImage(const Chart& c);
QColor background();
QColor actualColour();
QColor theoreticalColour();

// The cursor line: grabbed by a press within 16 twips; dragged never left of the value axis.
bool grabs(double lineX, double mouseX);
double dragX(double mouseX);
// The node at or left of x, at most the last; -1 when there is no node (no run yet).
int snapNode(double lineX, float spacing, int nodes);

// The stepping buttons (0 first, 1 previous, 2 next, 3 last) on a list position of
// -1 (none), 0 (the empty entry) .. nodes; the new position. First with no nodes stays.
int step(int button, int position, int nodes);
// Previous and next repeat every 300 ms while held; the click of the release adds one.
constexpr int kRepeatMs = 300;
bool repeats(int button);

} // namespace reports::chart
