#pragma once
// The unit editor's three grids: the facilities and the room details, typed into
// their cells (the screen keeps a line per row; the id rides in row data and shows in
// a hidden column), and the letting-state history (the id hidden; the screen keeps
// the rows it listed).
#include "property/unitrules.h"

namespace uniteditor {

namespace facilitygrid {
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
} // namespace facilitygrid

namespace historygrid {
enum Column { No = 0, Unit, State, From, To, Id, Count };
} // namespace historygrid

namespace detailgrid {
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
} // namespace detailgrid

} // namespace uniteditor
