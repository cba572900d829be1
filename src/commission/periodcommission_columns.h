#pragma once
// The fee standard screen's commission panel: the columns of its band grid and where
// a refused band field shows.
#include "commission/periodstandard.h"

namespace commission {

// The commission panel's band grid.
enum BandColumn {
    BandColMethod = 3,
    BandColLower = 4,
    BandColUpper = 5,
    BandColRate = 6,
    BandColFixedAmount = 7,
};

// The band grid column a refused band field opens (the bounds at the lower limit);
// -1 for none.
inline int bandColumnOf(BandField field)
{
    switch (field) {
    case BandField::Method: return BandColMethod;
    case BandField::Bounds: return BandColLower;
    case BandField::Rate: return BandColRate;
    case BandField::FixedAmount: return BandColFixedAmount;
    case BandField::None: break;
    }
    return -1;
}

} // namespace commission
