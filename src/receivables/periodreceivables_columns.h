#pragma once
// The receivables list of a fee period on the fee standard screen: its columns and
// the figure a typed column holds.
#include <optional>

#include "receivables/feestandardrules.h"

namespace receivables::feestandard {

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

} // namespace receivables::feestandard
