/*
 * Draws the statistics chart in twips on a PrintSurface and does the arithmetic for its cursor
 * line and stepping buttons. drawChart takes its marks from dateAxis, its x positions from nodeX
 * and its heights from Scale::y, so curves, marks and cursor agree on where a day lies. chartImage
 * records that same drawing and replays it into a picture. Font, fore colour and draw width are
 * state held by the surface, so the order of calls in drawChart matters.
 */
#include "reports/statchart.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "common/decimal.h"
#include "common/grid.h"
#include "common/printsurface.h"
#include "common/reportframe.h"

namespace reports::chart {

namespace {

// Left edges of the six table cells, 1300 apart; the last ends at 7220 + 1300 = 8520, the table's
// right edge. Cells 0 to 2 hold the actual figures, 3 to 5 the theoretical ones.
constexpr double kCells[] = {720, 2020, 3320, 4620, 5920, 7220};
constexpr double kCellWidth = 1300, kRowHeight = 300, kTableTop = 5430, kTableRow2 = 5730;

QColor chartCaptionColour()
{
    return QColor(200, 80, 100);
}

// A dot as a pen of `pixels` leaves it: a small filled square centred on the point.
void chartDot(PrintSurface& s, double x, double y, int pixels, const QColor& colour)
{
    const double half = pixels * Grid::kTwipsPerPixel / 2.0;
    s.setDrawWidth(1);
    s.Box(x - half, y - half, x + half, y + half, colour, true);
}

void chartCentredIn(PrintSurface& s, int cell, double rowTop, const QString& text, const QColor& colour)
{
    // Height comes from one fixed character, so every cell text sits at the same level whatever it
    // contains. It is measured in the current font, which must be set beforehand.
    const double h = s.TextHeight(QStringLiteral("率"));
    s.setForeColor(colour);
    s.PrintAt(kCells[cell] + (kCellWidth - s.TextWidth(text)) / 2, rowTop + (kRowHeight - h) / 2, text);
}

void chartCentredUnder(PrintSurface& s, double x, double top, const QString& text)
{
    s.PrintAt(x - s.TextWidth(text) / 2, top, text);
}

QString chartShortYear(const QDate& d)
{
    return QString::number(d.year() % 100).rightJustified(2, QLatin1Char('0'));
}

QString chartFigure(double v, const QString& pattern)
{
    return report::formatNumber(Decimal::fromDouble(v), pattern);
}

QString chartPlainNumber(double v)
{
    // Shortest plain decimal form: no exponent, no trailing zeros.
    QString t = QString::number(v, 'f', 6);
    // Zeros are stripped only behind a decimal point: "12.500000" becomes "12.5" and "100.000000"
    // becomes "100", not "1".
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
    // A tiny negative value rounds to "-0.000000" and is stripped to "-0", hence the special case.
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

} // namespace

float nodeSpacing(int n)
{
    return n > 0 ? float(kAxisWidth) / float(n) : 0.0f;
}

double nodeX(int i, float spacing)
{
    // The product is formed in single precision before widening. Four nodes have spacing 2110 and
    // lie at 450, 2560, 4670 and 6780, so the last node stays one spacing short of the axis end at
    // 8890.
    return kLeft + double(float(i - 1) * spacing);
}

DateAxis dateAxis(const QDate& from, const QDate& to)
{
    DateAxis a;
    // Both end days count: the same day twice gives 1 node, and a reversed period gives less than
    // 1 and an empty axis.
    const int n = int(from.daysTo(to)) + 1;
    if (n < 1) return a;
    const float spacing = nodeSpacing(n);
    if (n <= 31) {
        for (int i = 1; i <= n; ++i) a.marks.append({nodeX(i, spacing), QString()});
        const auto full = [](const QDate& d) { return QStringLiteral("%1年%2月%3日").arg(chartShortYear(d)).arg(d.month()).arg(d.day()); };
        a.startLabel = full(from);
        a.endLabel = full(to);
        a.caption = QStringLiteral("节点为天");
        return a;
    }
    const bool labelled = n <= 500;
    int lastMonth = 0;
    QDate d = from;
    for (int i = 1; i <= n; ++i, d = d.addDays(1)) {
        // lastMonth starts at 0, so the first day always gets a mark. From 15 January to 1 March
        // the labels are 1/15 and 2/1; 1 March is the last node and is left out.
        if (d.month() != lastMonth && i != n) {
            a.marks.append({nodeX(i, spacing), labelled ? QStringLiteral("%1/%2").arg(d.month()).arg(d.day()) : QString()});
            lastMonth = d.month();
        }
    }
    if (!labelled) {
        const auto brief = [](const QDate& x) { return QStringLiteral("%1/%2/%3").arg(chartShortYear(x)).arg(x.month()).arg(x.day()); };
        a.startLabel = brief(from);
        a.endLabel = brief(to);
    }
    a.caption = QStringLiteral("节点为月份");
    return a;
}

double Scale::y(double v) const
{
    // Larger values lie higher, at smaller y: rate 1 gives 750 and rate 0 gives 4830. For rents
    // with bottom 10 and top 20, 15 gives 750 + 408 * 5 = 2790.
    if (rate) return kTop + (1.0 - v) * kAxisHeight;
    return kTop + kAxisHeight / (top - bottom) * (top - v);
}

QString Scale::label(int k) const
{
    if (rate) return QString::number(100 - 10 * (k - 1)).append(QLatin1Char('%')).rightJustified(4);
    // Fractions are kept: with bottom 0 and top 25, label 2 is "22.5". Padding only widens short
    // texts and never cuts long ones.
    return chartPlainNumber(top - (k - 1) * (top - bottom) / 10.0).rightJustified(4);
}

Texts occupancyTexts()
{
    // Filled by position, so the order must follow the fields of Texts.
    return {QStringLiteral("宋体"),   QStringLiteral("出租率统计"), QStringLiteral("实际出租率"), QStringLiteral("理论出租率"),
            QStringLiteral("平均出租率"), QStringLiteral("最高出租率"), QStringLiteral("最低出租率"), QStringLiteral("#0.00%")};
}

Texts rentTexts()
{
    return {QStringLiteral("楷体_GB2312"), QStringLiteral("平均租金统计"), QStringLiteral("实际曲线"), QStringLiteral("理论曲线"),
            QStringLiteral("平均值"),      QStringLiteral("最高值"),       QStringLiteral("最低值"),   QStringLiteral("#0.0000")};
}

QColor background()
{
    return QColor(248, 251, 255);
}
QColor actualColour()
{
    return QColor(200, 0, 100);
}
QColor theoreticalColour()
{
    return QColor(60, 150, 255);
}

void drawChart(PrintSurface& s, const Chart& c)
{
    if (!c.drawn()) return;
    s.setScaleMode(UnitTwips);
    s.setForeColor(Qt::black);
    s.setDrawWidth(1);
    s.Line(kLeft, kBottom, kLeft + kAxisWidth, kBottom);
    s.Line(kLeft, kTop, kLeft, kBottom);
    s.Box(720, kTableTop, 8520, 6030);
    s.Line(720, kTableRow2, 8520, kTableRow2);
    // Starts at 1 because the box already draws the left edge of cell 0.
    for (int j = 1; j < 6; ++j) s.Line(kCells[j], kTableTop, kCells[j], 6030);

    s.setFont(c.texts.titleFont, 16);
    const QString title = c.offices + c.texts.titleSuffix;
    s.PrintAt((kWidth - s.TextWidth(title)) / 2, 10, title);

    s.setFont(QStringLiteral("宋体"), 9);
    const double h = s.TextHeight(QStringLiteral("率"));
    s.Box(7400, 4000, 7800, 4050, actualColour(), true);
    s.PrintAt(8000, 4000 + (50 - h) / 2, c.texts.actualLegend);
    s.Box(7400, 4350, 7800, 4400, theoreticalColour(), true);
    s.PrintAt(8000, 4350 + (50 - h) / 2, c.texts.theoreticalLegend);
    const QString heads[] = {c.texts.averageHead, c.texts.maximumHead, c.texts.minimumHead};
    for (int j = 0; j < 3; ++j) {
        chartCentredIn(s, j, kTableTop, heads[j], actualColour());
        chartCentredIn(s, j + 3, kTableTop, heads[j], theoreticalColour());
    }

    s.setForeColor(Qt::black);
    const double labelX = c.scale.rate ? 50 : 20;
    const double half = s.TextHeight(QStringLiteral("100")) / 2;
    for (int k = 1; k <= 10; ++k) {
        // Steps of 408 twips run from 750 to 4422; the foot of the axis at 4830 gets no label.
        const double y = kTop + (k - 1) * kAxisHeight / 10;
        chartDot(s, kLeft, y, 3, Qt::black);
        s.PrintAt(labelX, y - half, c.scale.label(k));
    }

    s.setFontSize(7);
    const DateAxis axis = dateAxis(c.from, c.to);
    // The same inclusive count as in dateAxis, so curve points fall exactly on the marks.
    const int n = int(c.from.daysTo(c.to)) + 1;
    const float spacing = nodeSpacing(n);
    for (const DateMark& m : axis.marks) {
        chartDot(s, m.x, kBottom, 3, Qt::black);
        if (!m.label.isEmpty()) chartCentredUnder(s, m.x, 4900, m.label);
    }
    if (!axis.startLabel.isEmpty()) chartCentredUnder(s, kLeft, 4900, axis.startLabel);
    if (!axis.endLabel.isEmpty()) chartCentredUnder(s, nodeX(n, spacing), 4900, axis.endLabel);

    s.setFontSize(9);
    s.setForeColor(chartCaptionColour());
    const QString caption = QLatin1Char('*') + axis.caption + QLatin1Char('*');
    s.PrintAt((kWidth - s.TextWidth(caption)) / 2, 5100, caption);

    // The curves: theoretical first (2 pixels), the actual one over it (1 pixel).
    const auto curve = [&](const QList<float>& values, int pixels, const QColor& colour) {
        // A series may be shorter than the period; the curve then simply stops at its last value.
        for (int i = 1; i <= values.size(); ++i) {
            const double x = nodeX(i, spacing), y = c.scale.y(values.at(i - 1));
            if (i == 1) {
                // The first value has no predecessor to join, so it is a dot, which also makes a
                // one-value series visible.
                chartDot(s, x, y, pixels, colour);
            } else {
                // Set again for the segments because chartDot leaves the width at 1.
                s.setDrawWidth(pixels);
                s.Line(nodeX(i - 1, spacing), c.scale.y(values.at(i - 2)), x, y, colour);
            }
        }
    };
    curve(c.theoretical, 2, theoreticalColour());
    curve(c.actual, 1, actualColour());

    // The figures wait for complete, so a partly drawn series shows no average of only some of its
    // days.
    if (c.complete && !c.actual.isEmpty()) {
        const auto figures = [&](const QList<float>& v, int firstCell, const QColor& colour) {
            double sum = 0, mx = v.first(), mn = v.first();
            for (float x : v) {
                sum += x;
                mx = std::max(mx, double(x));
                mn = std::min(mn, double(x));
            }
            chartCentredIn(s, firstCell, kTableRow2, chartFigure(sum / v.size(), c.texts.figurePattern), colour);
            chartCentredIn(s, firstCell + 1, kTableRow2, chartFigure(mx, c.texts.figurePattern), colour);
            chartCentredIn(s, firstCell + 2, kTableRow2, chartFigure(mn, c.texts.figurePattern), colour);
        };
        figures(c.actual, 0, actualColour());
        figures(c.theoretical, 3, theoreticalColour());
    }
    s.setForeColor(Qt::black);
    s.setDrawWidth(1);
}

QImage chartImage(const Chart& c)
{
    RecordingSurface rec(QSizeF(kWidth, kHeight));
    drawChart(rec, c);
    rec.EndDoc();
    // 1440 twips make an inch, so this resolution maps one grid pixel to one image pixel.
    const double dpi = 1440.0 / Grid::kTwipsPerPixel;
    QImage img(int(std::ceil(kWidth / Grid::kTwipsPerPixel)), int(std::ceil(kHeight / Grid::kTwipsPerPixel)), QImage::Format_RGB32);
    img.fill(background());
    if (rec.pageCount() > 0) {
        // The painter's scope ends before the image is returned, since painting must be finished
        // by then.
        QPainter p(&img);
        rec.renderPage(p, 1, dpi);
    }
    return img;
}

bool grabs(double lineX, double mouseX)
{
    return mouseX >= lineX - kGrab && mouseX <= lineX + kGrab;
}

double dragX(double mouseX)
{
    // Only the left side is limited here; a line beyond the last node is brought back by snapNode.
    return mouseX < kLeft ? kLeft : mouseX;
}

int snapNode(double lineX, float spacing, int nodes)
{
    if (nodes < 1 || spacing <= 0) return -1;
    // A first estimate by division, which the loops correct where rounding disagrees with nodeX.
    // With four nodes, a line at 5000 gives floor(2.16) + 1 = 3, as node 3 is at 4670 and node 4
    // at 6780.
    int k = int(std::floor((lineX - kLeft) / double(spacing))) + 1;
    // As placed: the last node whose x is not right of the line.
    while (k > 1 && nodeX(k, spacing) > lineX) --k;
    while (k < nodes && nodeX(k + 1, spacing) <= lineX) ++k;
    return std::clamp(k, 1, nodes);
}

int step(int button, int position, int nodes)
{
    switch (button) {
    case 0: return nodes >= 1 ? 1 : position;
    // Previous runs down through the empty entry: 1, 0, -1, then stays. Next climbs back the same
    // way and stops at nodes.
    case 1: return position >= 0 ? position - 1 : position;
    case 2: return position < nodes ? position + 1 : position;
    case 3: return nodes >= 1 ? nodes : position;
    default: return position;
    }
}

bool repeats(int button)
{
    return button == 1 || button == 2;
}

} // namespace reports::chart
