#pragma once
// The unit editor's three grids: the facilities and the room details, typed into
// their cells (their panels keep a line per row; the id rides in row data and shows
// in a hidden column), and the letting-state history (the id hidden; its panel keeps
// the rows it listed).
#include <QFontMetrics>
#include <QList>
#include <QStringList>

#include "common/grid.h"
#include "property/unitrules.h"

namespace property::uniteditor {

// Lays out a grid's heading row: one fixed row and column, the headings centred, the
// widths in twips (0 hides a column), the number column centred.
inline void prepareGrid(Grid* g, const QStringList& headings, const QList<int>& widths)
{
    g->setRedraw(false);
    g->setFixedRows(1);
    g->setFixedCols(1);
    g->setCols(int(headings.size()));
    g->setRows(1);
    for (int c = 0; c < headings.size(); ++c) {
        g->setTextMatrix(0, c, headings[c]);
        g->setFixedAlignment(c, Grid::AlignCenter);
        g->setColWidth(c, widths.value(c));
    }
    g->setColAlignment(0, Grid::AlignCenter);
    g->setRedraw(true);
}

// Column widths in twips: each heading followed by its run of blanks, measured in the
// grid's font; a count below 0 hides the column.
inline QList<int> headingWidths(const Grid* g, const QStringList& headings, const QList<int>& blanks)
{
    const QFontMetrics fm(g->font());
    QList<int> out;
    for (int c = 0; c < headings.size(); ++c) {
        const int n = blanks.value(c, -1);
        out << (n < 0 ? 0 : fm.horizontalAdvance(headings[c] + QString(n, QLatin1Char(' '))) * Grid::kTwipsPerPixel);
    }
    return out;
}

} // namespace property::uniteditor

namespace property::uniteditor::facilitygrid {
enum Column { No = 0, Number, Name, Dimensions, Model, Quantity, Remark, Id, Count };
// The text of a facility line that a typed column holds; nullptr for the others.
inline QString FacilityLine::*typedField(int column)
{
    switch (column) {
    case Number: return &FacilityLine::number;
    case Name: return &FacilityLine::name;
    case Dimensions: return &FacilityLine::dimensions;
    case Model: return &FacilityLine::model;
    case Quantity: return &FacilityLine::quantity;
    case Remark: return &FacilityLine::remark;
    default: return nullptr;
    }
}
} // namespace property::uniteditor::facilitygrid

namespace property::uniteditor::historygrid {
enum Column { No = 0, Unit, State, From, To, Id, Count };
} // namespace property::uniteditor::historygrid

namespace property::uniteditor::detailgrid {
enum Column { No = 0, Name, Value, Remark, Id, Count };
// The text of a room-detail line that a typed column holds; nullptr for the others.
inline QString DetailLine::*typedField(int column)
{
    switch (column) {
    case Name: return &DetailLine::name;
    case Value: return &DetailLine::value;
    case Remark: return &DetailLine::remark;
    default: return nullptr;
    }
}
} // namespace property::uniteditor::detailgrid
