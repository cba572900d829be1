#pragma once
// The fee standard screen's receivables list: its columns and the figure a typed
// column holds; the commission band grid's columns and where a band field shows.
#include <optional>

#include "contracts/feeperiods.h"
#include "receivables/feestandardrules.h"

namespace feestandard {

enum ReceivableColumn {
    ColNumber = 0,
    ColDueMonth = 1,
    ColChargeMonth = 2,
    ColDateRange = 3,
    ColAmount = 4,
    ColUnitPrice = 5,
    ColQuantity = 6,
    ColDescription = 7,
    ColCollected = 8,
    ColReceiptBook = 9,
    ColReceiptNo = 10,
    ColRefunded = 11,
    ColCheck = 12,
    ColId = 13,
};

// The figure a column holds; none for the columns never typed into.
inline std::optional<ReceivableField> fieldOf(int column)
{
    switch (column) {
    case ColChargeMonth: return ReceivableField::ChargeMonth;
    case ColDateRange: return ReceivableField::DateRange;
    case ColAmount: return ReceivableField::Amount;
    case ColUnitPrice: return ReceivableField::UnitPrice;
    case ColQuantity: return ReceivableField::Quantity;
    case ColDescription: return ReceivableField::Description;
    default: return std::nullopt;
    }
}

inline int columnOf(ReceivableField field)
{
    switch (field) {
    case ReceivableField::ChargeMonth: return ColChargeMonth;
    case ReceivableField::DateRange: return ColDateRange;
    case ReceivableField::Amount: return ColAmount;
    case ReceivableField::UnitPrice: return ColUnitPrice;
    case ReceivableField::Quantity: return ColQuantity;
    case ReceivableField::Description: return ColDescription;
    }
    return -1;
}

// Whether the cell takes typing (see receivableFieldEditable).
inline bool cellEditable(int column, bool stored, bool refunded)
{
    const std::optional<ReceivableField> f = fieldOf(column);
    return f && receivableFieldEditable(*f, stored, refunded);
}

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
inline int bandColumnOf(contracts::BandField field)
{
    switch (field) {
    case contracts::BandField::Method: return BandColMethod;
    case contracts::BandField::Bounds: return BandColLower;
    case contracts::BandField::Rate: return BandColRate;
    case contracts::BandField::FixedAmount: return BandColFixedAmount;
    case contracts::BandField::None: break;
    }
    return -1;
}

} // namespace feestandard
