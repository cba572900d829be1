#pragma once
// The contract standards screen's grids: the standards (the id hidden, carried as
// row data as well) and the contract header over them (its last column hidden).
// The band figures are typed into their cells, which the save reads; ids ride in
// row data and the header's codes in the kept header row.
#include "commission/standards.h"

namespace commission {

namespace standardgrid {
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
} // namespace standardgrid

namespace contractheader {
// The cells of contracts::contractHeaderCells, in their order.
enum Column { TenantCode = 0, TenantName, ContractNo, ContractName, Units, Area, Term, Hidden, Count };
constexpr int kLastWidened = Term;
} // namespace contractheader

} // namespace commission
