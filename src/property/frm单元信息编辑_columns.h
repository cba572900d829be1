#pragma once
// The unit editor's three grids: the facilities and the room details, typed into
// their cells (the id hidden, carried as row data as well), and the letting-state
// history (the id hidden; the screen keeps the rows it listed).

namespace uniteditor {

namespace facilitygrid {
enum Column { No = 0, Number, Name, Dimensions, Model, Quantity, Remark, Id, Count };
} // namespace facilitygrid

namespace historygrid {
enum Column { No = 0, Unit, State, From, To, Id, Count };
} // namespace historygrid

namespace detailgrid {
enum Column { No = 0, Name, Value, Remark, Id, Count };
} // namespace detailgrid

} // namespace uniteditor
