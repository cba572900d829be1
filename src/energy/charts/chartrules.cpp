/*
 * Computes the figures, colours and texts that the chart screens share, with no access to widgets
 * or the database. Most functions depend on their arguments alone; the shared state is the
 * program's random engine, which moves on with each draw. The colour functions take their random
 * source as a parameter, so a fixed sequence gives a repeatable palette. The grid formats built
 * here are read back by parseGridFormat(), and monthLabel() relies on the two-digit month they put
 * first in a heading. Checks return a refusal text, and an empty text means that the input passed.
 */
#include "energy/charts/chartrules.h"

#include <cmath>
#include <random>

#include "common/text.h"

namespace charts {

RandomSource& programRandom()
{
    // Never seeded: every run draws the same sequence, continued by whatever draws.
    static std::mt19937 engine;
    // The function draws from the one static engine, so a copy of this source continues the same
    // sequence and does not restart it.
    static RandomSource source = [] { return std::uniform_real_distribution<double>(0.0, 1.0)(engine); };
    return source;
}

// ---- colour table ------------------------------------------------------------

bool isGreyish(const PaletteEntry& c)
{
    // Steps of 9 still count: 200, 205, 209 is greyish, while 200, 205, 210 is not, because red
    // and blue are 10 apart.
    return std::abs(c.r - c.g) <= 9 && std::abs(c.r - c.b) <= 9 && std::abs(c.g - c.b) <= 9;
}

bool isNear(const PaletteEntry& candidate, const PaletteEntry& filled)
{
    return std::abs(candidate.r - filled.r) < 15 && std::abs(candidate.g - filled.g) < 15 && std::abs(candidate.b - filled.b) <= 5;
}

// The table fills from the front, and a red of 0 marks the first free entry, which is unmistakable
// because drawn components are at least 120. The grey test sits inside the loop, so the very first
// colour is accepted even if greyish.
bool mustRedraw(const Palette& table, const PaletteEntry& candidate)
{
    for (const PaletteEntry& e : table) {
        if (e.r == 0) return false;
        if (isNear(candidate, e)) return true;
        if (isGreyish(candidate)) return true;
    }
    return false;
}

namespace {
int paletteComponent(const RandomSource& random)
{
    // A draw of 0 gives 120, 0.5 gives 68 + 120 = 188, and values just under 1 give 255. The
    // bounds hold the range even if a source returns 1.
    return qBound(120, int(random() * 136) + 120, 255);
}
PaletteEntry drawCandidate(const RandomSource& random)
{
    PaletteEntry c;
    // Three separate statements fix the order of the draws; changing it would give other colours
    // for the same sequence.
    c.r = paletteComponent(random);
    c.g = paletteComponent(random);
    c.b = paletteComponent(random);
    return c;
}
} // namespace

Palette fillPalette(const RandomSource& random)
{
    // The entries start at zero, which mustRedraw() needs to tell free entries from filled ones.
    Palette table(kPaletteSize);
    for (int i = 0; i < kPaletteSize; ++i) {
        PaletteEntry c = drawCandidate(random);
        // The limit guarantees an end when the filled colours leave little room. After 1000
        // redraws the last candidate is kept even if it is near another.
        for (int redraws = 0; redraws < kPaletteRedraws && mustRedraw(table, c); ++redraws) c = drawCandidate(random);
        table[i] = c;
    }
    return table;
}

int randomEntry(const RandomSource& random, int span)
{
    // Gives 0 to span - 1, so span must be at least 1: with 181, a draw of 0.5 gives entry 90.
    return qBound(0, int(random() * span), span - 1);
}

// ---- pie -----------------------------------------------------------------------

PieShares pieShares(const QList<Decimal>& values, Decimal total)
{
    PieShares out;
    // Leaves both lists empty and avoids a division by zero; callers cannot count on one share per
    // value.
    if (total.isZero() || values.isEmpty()) return out;
    const int n = int(values.size());
    Decimal rest(100);
    for (int i = 0; i < n; ++i) {
        Decimal share;
        if (i < n - 1) {
            share = (values[i] * Decimal(100) / total).round(2);
            rest -= share;
        } else {
            // The last share is the remainder and not a quotient, so the rounded shares add up to
            // exactly 100: values 1, 1, 1 of 3 give 33.33, 33.33 and 33.34.
            share = rest;
        }
        out.shares << share.toString(2) + S("%");
        // Spreads the rows over the colours up to 140: three rows get 46, 93 and 140. The product
        // is formed in long long so that it cannot overflow an int.
        out.colourIndexes << int((long long)(i + 1) * 140 / n);
    }
    return out;
}

Decimal loadLoss(Decimal ticked, Decimal subMeters)
{
    // The difference is not held at 0: 100 ticked less 120 in sub-meters gives -20.
    return ticked > Decimal(0) ? ticked - subMeters : Decimal(0);
}

QString pieLabelName(const QString& attributeText)
{
    const qsizetype at = attributeText.indexOf(S("【"));
    return at < 0 ? attributeText : attributeText.left(at);
}

std::optional<double> shareFraction(const QString& shareText)
{
    QString t = shareText.trimmed();
    // At most one percent sign is removed, after the blanks, so both "33.33%" and "33.33" give
    // 0.3333.
    if (t.endsWith(QLatin1Char('%'))) t.chop(1);
    const std::optional<Decimal> d = Decimal::parse(t);
    if (!d) return std::nullopt;
    return (*d / Decimal(100)).round(4).toDouble();
}

// ---- trend and year ------------------------------------------------------------

QString trendRangeRefusal(int first, int last)
{
    // The order decides which message appears: 5 to 5 is refused here, 5 to 6 by the next check as
    // only two months, and 5 to 7 passes.
    if (first >= last) return S("环比截至月份必须大于环比开始月份!");
    if (last - first + 1 < 3) return S("环比月份数必须是连续三个月及以上的能耗数据!");
    return {};
}

QString yearRangeRefusal(int first, int last)
{
    // Unlike the trend, a single month is allowed, so equal months pass.
    return first > last ? S("同比截至月份必须大于或等于同比开始月份!") : QString();
}

QString periodRefusal(const QString& year, const QString& first, const QString& last)
{
    bool ok = false;
    const int y = year.trimmed().toInt(&ok);
    // The length is checked besides the value because "02024" would also convert to 2024.
    if (!ok || year.trimmed().size() != 4 || y < 1996 || y > 2079) return S("年度必须是1996至2079之间的四位数字!");
    for (const QString& m : {first, last}) {
        const int v = m.trimmed().toInt(&ok);
        // A month may be typed with one digit, so "5" passes like "05", while "005" is refused for
        // its length.
        if (!ok || m.trimmed().size() > 2 || v < 1 || v > 12) return S("月份必须是01至12之间的数字!");
    }
    return {};
}

double scaleTop(double largest, int steps)
{
    // A largest total of 100 with 5 steps gives 120, which leaves room above the highest value.
    // Without steps the largest is returned as it is, which avoids dividing by zero.
    return steps > 0 ? largest + largest / steps : largest;
}

long long roundEven(double v)
{
    // nearbyint follows the current rounding mode, which by default takes halves to the even
    // neighbour: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<long long>(std::nearbyint(v));
}

QStringList scaleLabels(double top, int steps)
{
    QStringList out;
    // A top of 120 in 5 steps gives 24, 48, 72, 96 and 120; with 0 or fewer steps the list stays
    // empty.
    for (int i = 1; i <= steps; ++i) out << QString::number(roundEven(i * top / steps));
    return out;
}

QStringList earlierYears(int year)
{
    static const char* const words[] = {"前一年度", "前二年度", "前三年度", "前四年度"};
    QStringList out;
    for (int i = 0; i < 4; ++i) out << QString::number(year - 1 - i) + QLatin1Char(' ') + QString::fromUtf8(words[i]);
    return out;
}

QString monthLabel(const QString& header)
{
    // Takes the first two characters as the month, so the heading must start with two digits:
    // "05月能耗" becomes "05月".
    return header.left(2) + S("月");
}

// ---- grids -----------------------------------------------------------------------

QList<GridColumn> parseGridFormat(const QString& format)
{
    QList<GridColumn> out;
    for (const QString& field : format.split(QLatin1Char('|'))) {
        GridColumn c;
        QString caption = field;
        // The empty test must come first, since front() needs a character. A field without a mark
        // keeps its whole text and the default left alignment.
        if (!caption.isEmpty() && QString(S("<^>")).contains(caption.front())) {
            c.align = caption.front() == QLatin1Char('<') ? 0 : caption.front() == QLatin1Char('^') ? 1 : 2;
            caption.remove(0, 1);
        }
        // Counted before trimming, so the blanks that widen the column are included: "^序" with
        // four blanks gives 5 characters and the caption "序".
        c.chars = int(caption.size());
        c.caption = caption.trimmed();
        out << c;
    }
    return out;
}

namespace {
QString spaces(int n)
{
    return QString(n, QLatin1Char(' '));
}
QString monthFields(int first, int last)
{
    QString s;
    // Each field brings its own leading separator, so the result can be appended to a format
    // directly; a first month after the last adds nothing.
    for (int m = first; m <= last; ++m) s += S("|>%1月能耗").arg(m, 2, 10, QLatin1Char('0')) + spaces(8);
    return s;
}
} // namespace

QColor screenColour(ChartKind kind)
{
    switch (kind) {
    case ChartKind::Pie: return QColor(192, 255, 192);
    case ChartKind::Trend: return QColor(232, 251, 255);
    case ChartKind::Year: return QColor(255, 224, 192);
    }
    return {};
}

QString emptyGridFormat(ChartKind kind)
{
    switch (kind) {
    case ChartKind::Pie:
        return S("^序    |<表具属性") + spaces(46) + S("|>起始月份耗量    |>能耗占比    ");
    case ChartKind::Trend:
        return S("^序  |<表具属性") + spaces(46) + S("|^起始月份    |^截止月份    |>能耗数量    ");
    case ChartKind::Year:
        return S("^序  |<表具属性") + spaces(46) + S("|^同比年度        |^起始月份    |^截止月份    |>能耗数量    ");
    }
    return {};
}

QString rangeGridFormat(ChartKind kind, int first, int last)
{
    switch (kind) {
    case ChartKind::Pie:
        // The arg() calls bind to the last literal alone, ahead of the additions. The percent sign
        // after 占比 is followed by a blank, so it is no placeholder and stays in the heading.
        return S("^序  |<表具属性") + spaces(49) + S("|>%1月至%2月耗量    |>耗量占比%    ")
                                                      .arg(first, 2, 10, QLatin1Char('0'))
                                                      .arg(last, 2, 10, QLatin1Char('0'));
    case ChartKind::Trend:
        return S("^序  |<表具属性") + spaces(46) + monthFields(first, last);
    case ChartKind::Year:
        // The year column pushes the months to column 3, against 2 on the trend; the preview's
        // month alignment counts on these positions.
        return S("^序  |<表具属性") + spaces(45) + S("|^同比年度        ") + monthFields(first, last);
    }
    return {};
}

// ---- export ----------------------------------------------------------------------

QString wholeFigure(const QString& text)
{
    const std::optional<Decimal> d = Decimal::parse(text);
    // Text that is not a number goes back unchanged, so captions and names pass through.
    if (!d) return text;
    return d->toString(0);
}

QString workbookPath(const QString& chosen)
{
    // Both kinds of slash count as separators, and a dot matters only after the last one:
    // "a.b/report" becomes "a.b/report.xlsx", and "report.xls" becomes "report.xlsx". Without a
    // dot the whole text is kept.
    const qsizetype slash = qMax(chosen.lastIndexOf(QLatin1Char('/')), chosen.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = chosen.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > slash ? chosen.left(dot) : chosen;
    return stem + S(".xlsx");
}

QString proposedFileName(ChartKind kind, const QString& year, const QString& first, const QString& last)
{
    switch (kind) {
    case ChartKind::Pie:
        return S("能耗分析饼图数据") + year + S("年") + first + S("至") + last + S("月");
    case ChartKind::Trend:
        return S("能耗环比数据") + year + S("年") + first + S("至") + last + S("月");
    case ChartKind::Year:
        // The year argument is left out here, as the comparison covers several years;
        // conditionLine() does the same.
        return S("能耗年度同比数据") + first + S("至") + last + S("月");
    }
    return {};
}

QString workbookTitle(ChartKind kind)
{
    switch (kind) {
    case ChartKind::Pie:
        return S("能耗统计分析饼图数据");
    case ChartKind::Trend:
        return S("能耗环比分析趋势数据");
    case ChartKind::Year:
        return S("能耗年度同比分析数据");
    }
    return {};
}

QString conditionLine(ChartKind kind, const QString& year, const QString& first, const QString& last)
{
    switch (kind) {
    case ChartKind::Pie:
        return S(" 分析年度: ") + year + S("年    月份: ") + first + S(" 至 ") + last + S(" 月");
    case ChartKind::Trend:
        return S(" 环比年度: ") + year + S("年   月份: ") + first + S(" 至 ") + last + S(" 月");
    case ChartKind::Year:
        return S(" 同比月份: ") + first + S(" 至 ") + last + S(" 月");
    }
    return {};
}

QString exportedMessage(ChartKind kind)
{
    switch (kind) {
    case ChartKind::Pie:
        return S("能耗统计分析饼图数据导出成功！");
    case ChartKind::Trend:
        return S("能耗环比数据导出成功！");
    case ChartKind::Year:
        return S("能耗年度同比数据导出成功！");
    }
    return {};
}

} // namespace charts
