#pragma once
// What the unit boards' statistics cards show of a building: the title line, the
// table of areas and percentages, and the pie slices in legend colours.
#include <QList>
#include <QString>
#include <QStringList>

#include "property/board.h"
#include "property/piechart.h"

namespace property::board {

// The list board shows four shares; the status board adds the sold share and
// calls the own-use row "自用" where the list board says "业主自用".
enum class BoardKind { List, Status };

struct ShareRow {
    QString label;
    AreaClass cls;
};
QList<ShareRow> shareRows(BoardKind kind);

// "地址总面积：1234.5" (the status board puts a blank before "总面积：").
QString cardTitle(const BuildingSummary& s, BoardKind kind);
// One row per share: label, area "#0.00", percentage "#0.00%".
QList<QStringList> statisticsRows(const BuildingSummary& s, BoardKind kind);
// The slices in the order of the rows, coloured from the board's legend.
QList<PieSlice> pieSlices(const BuildingSummary& s, BoardKind kind);

// The colour of a unit when the board is coloured by business type: its type's
// colour number, or the default when it has none (or one that is not a number).
QColor businessColour(const Cell& c, const QColor& fallback);
// A colour number (red + 256 × green + 65536 × blue) as text; invalid when not a number.
QColor colourFromNumber(const QString& text);

} // namespace property::board
