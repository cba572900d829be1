#pragma once
// The mode bands screen's grid: its columns (the id hidden, carried as row data as
// well). The screen keeps the bands it lists, one per row; what the cell editors
// commit goes into the band, and the cells show the bands.
#include <QStringList>

#include "commission/modes.h"

namespace commission::bandgrid {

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
// A band's line as the grid shows it under its mode (a new band shows no id).
inline QStringList cellsOf(const BandRow& b, const QString& modeCode)
{
    return {b.seq, modeCode, b.method, b.lower, b.upper, b.value, b.note, b.id ? QString::number(b.id) : QString()};
}

// The band's text of a column (Seq, Method, the figures, Note).
inline QString* fieldOf(BandRow& b, int column)
{
    switch (column) {
    case Seq: return &b.seq;
    case Method: return &b.method;
    case Lower: return &b.lower;
    case Upper: return &b.upper;
    case Value: return &b.value;
    case Note: return &b.note;
    default: return nullptr;
    }
}

} // namespace commission::bandgrid
