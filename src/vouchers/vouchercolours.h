#pragma once
// The colours the voucher screen's panels share: a transfer voucher's number in the
// list, the legend beside the list's conditions and the transfer month box take the
// same one.
#include <QColor>

namespace vouchers::voucherscreen {

inline QColor transferColour() { return QColor(255, 255, 128); }
inline QColor voidedColour() { return QColor(255, 200, 200); }   // the state cell of a voided voucher
inline QColor totalColour() { return QColor(192, 255, 255); }    // the page's totals row
inline QColor receiptColour() { return QColor(240, 240, 200); }  // a stored voucher's attached receipt numbers

} // namespace vouchers::voucherscreen
