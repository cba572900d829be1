#pragma once
// The contract standards screen's grids: the standards (the id hidden, carried as
// row data as well) and the contract header over them (its last column hidden).
// The screen keeps the bands it lists, one per row, and the header's cells; what
// the cell editors commit goes into the band, and the cells show the bands.
#include <QStringList>

#include "commission/standards.h"

namespace commission::standardgrid {

enum Column { Seq = 0, Item, Mode, Method, Lower, Upper, Rate, Fee, Id, Count };
constexpr int kLastWidened = Fee;

// The column where a refused band field shows; -1 for none.
inline int columnOf(StandardField field)
{
    switch (field) {
    case StandardField::Method: return Method;
    case StandardField::Lower: return Lower;
    case StandardField::Upper: return Upper;
    case StandardField::Rate: return Rate;
    case StandardField::FixedAmount: return Fee;
    case StandardField::None: break;
    }
    return -1;
}
// A band as the screen keeps it: the band and the fee item and mode its line shows.
struct ShownStandard {
    StandardBand band;
    QString item;
    QString mode;
};

// A band's line as the grid shows it (a template or new band shows no id).
inline QStringList cellsOf(const ShownStandard& s)
{
    const StandardBand& b = s.band;
    return {b.seq, s.item, s.mode, b.method, b.lower, b.upper, b.rate, b.fixedFee, b.id ? QString::number(b.id) : QString()};
}

// The band's text of a column the editors fill (the method and the figures).
inline QString* fieldOf(StandardBand& b, int column)
{
    switch (column) {
    case Method: return &b.method;
    case Lower: return &b.lower;
    case Upper: return &b.upper;
    case Rate: return &b.rate;
    case Fee: return &b.fixedFee;
    default: return nullptr;
    }
}

} // namespace commission::standardgrid

namespace commission::contractheader {

// The cells of contracts::contractHeaderCells, in their order.
enum Column { TenantCode = 0, TenantName, ContractNo, ContractName, Units, Area, Term, Hidden, Count };
constexpr int kLastWidened = Term;

} // namespace commission::contractheader
