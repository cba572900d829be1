#pragma once
// The energy charts' plain rules: the colour table, the pie's shares and colour
// picks, the trend's scale, the year screen's earlier years, the checks of a typed
// period and the export's names and figures. Nothing here reads the database.
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "common/decimal.h"

namespace charts {

// A source of numbers in [0, 1). The program has one (programRandom), never seeded,
// so that a run's colours follow from the draws before them; tests pass a fixed sequence.
using RandomSource = std::function<double()>;
RandomSource& programRandom();

// ---- colour table ------------------------------------------------------------

struct PaletteEntry {
    int r = 0, g = 0, b = 0;
    QColor colour() const { return QColor(r, g, b); }
    // The darker side of a pie slice: each component 60 lower.
    QColor wall() const { return QColor(qMax(0, r - 60), qMax(0, g - 60), qMax(0, b - 60)); }
    bool operator==(const PaletteEntry&) const = default;
};
using Palette = QList<PaletteEntry>;
constexpr int kPaletteSize = 200;
// Redraws of one entry before its candidate is taken as it stands.
constexpr int kPaletteRedraws = 1000;

// All three components within 9 of each other.
bool isGreyish(const PaletteEntry& c);
// Red under 15 apart, green under 15 apart and blue at most 5 apart.
bool isNear(const PaletteEntry& candidate, const PaletteEntry& filled);
// True when the candidate must be drawn again: near a filled entry, or greyish
// (a table with no filled entry takes any candidate).
bool mustRedraw(const Palette& table, const PaletteEntry& candidate);
// 200 light colours, each component 120 to 255, drawn red, green, blue.
Palette fillPalette(const RandomSource& random);
// The entry for a row of the trend (span 181) or year (span 191) screen.
int randomEntry(const RandomSource& random, int span);

// ---- pie -----------------------------------------------------------------------

struct PieShares {
    QStringList shares;      // "33.33%", one per value; empty when the total is 0
    QList<int> colourIndexes; // per value, 0 to 140; empty when the total is 0
};
// Shares of the data rows in the grand total: two decimals each, the last row taking
// what is left of 100; colour index of row i (1-based) of n is the whole part of
// i × 140 / n.
PieShares pieShares(const QList<Decimal>& values, Decimal total);
// The load-loss figure: ticked meters' consumption less the sub-meters', 0 when the
// ticked meters recorded nothing.
Decimal loadLoss(Decimal ticked, Decimal subMeters);
// The name a pie label shows: the text up to its first "【".
QString pieLabelName(const QString& attributeText);
// The share of a pie row as a fraction (12.50% → 0.125), four decimals; nullopt
// when the text holds no number.
std::optional<double> shareFraction(const QString& shareText);

// ---- trend and year ------------------------------------------------------------

// The refusal of a trend range, in the order the screen checks it; empty when it passes.
QString trendRangeRefusal(int first, int last);
// The refusal of a year-on-year range; empty when it passes.
QString yearRangeRefusal(int first, int last);
// A typed year (1996 to 2079) and two typed months (01 to 12); the refusal, or empty.
QString periodRefusal(const QString& year, const QString& first, const QString& last);
// The value scale's top: the largest total plus one grid step of it.
double scaleTop(double largest, int steps);
// The labels of the value grid lines 1 to `steps`, each rounded to a whole number.
QStringList scaleLabels(double top, int steps);
// Rounded to a whole number, a half to the even neighbour.
long long roundEven(double v);
// "2023 前一年度" … "2020 前四年度" for a current year of 2024.
QStringList earlierYears(int year);
// "01月" style month label from a month column's header.
QString monthLabel(const QString& header);

// ---- grids -----------------------------------------------------------------------

enum class ChartKind { Pie, Trend, Year };
// The colour of each screen's condition panel and button bar.
QColor screenColour(ChartKind kind);

struct GridColumn {
    QString caption;
    int align = 0; // 0 left, 1 centre, 2 right (data cells)
    int chars = 0; // caption length with its trailing blanks
};
// Parses a format text "^序    |<表具属性 …" into its columns.
QList<GridColumn> parseGridFormat(const QString& format);
// The screen's empty-grid format.
QString emptyGridFormat(ChartKind kind);
// The format of the grid for a range of months ("05" to "07").
QString rangeGridFormat(ChartKind kind, int first, int last);

// ---- export ----------------------------------------------------------------------

// A grid figure as the workbook writes it on the trend and year screens: whole,
// half away from zero (2.5 → 3, 1234.4 → 1234).
QString wholeFigure(const QString& text);
// The chosen path without its file name's extension, with ".xlsx".
QString workbookPath(const QString& chosen);
// The proposed file name, the workbook's title, the condition line and the success message.
QString proposedFileName(ChartKind kind, const QString& year, const QString& first, const QString& last);
QString workbookTitle(ChartKind kind);
QString conditionLine(ChartKind kind, const QString& year, const QString& first, const QString& last);
QString exportedMessage(ChartKind kind);

} // namespace charts
