#pragma once
// The mode bands screen's grid: its columns (the id hidden, carried as row data as
// well). The band figures and the description are typed into their cells, which
// the save reads; the id rides in row data.
#include "commission/modes.h"

namespace commission {

namespace bandgrid {
enum Column { Seq = 0, Code, Method, Lower, Upper, Value, Note, Id, Count };

// The column a refused band cell opens.
inline int columnOf(BandRefusal::Cell cell)
{
    switch (cell) {
    case BandRefusal::Method: return Method;
    case BandRefusal::Lower: return Lower;
    case BandRefusal::Upper: return Upper;
    case BandRefusal::Value:
    case BandRefusal::None: break;
    }
    return Value;
}
} // namespace bandgrid

} // namespace commission
