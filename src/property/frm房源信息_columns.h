#pragma once
// The unit screen's split grid (MSFlexGrid3): its columns. The user types the new
// units' numbers and areas into their cells and picks their types; the line number
// column shows ">" on the line being edited.
namespace property::unitsplitgrid {

enum Column { Mark = 0, Number, Area, Type, Spare, Count };

} // namespace property::unitsplitgrid
