#pragma once
// The columns of the fit-out registration screen's fee grid.

namespace fitoutscreen {

enum FeeCol { kNo, kItem, kAccount, kQty, kPrice, kAmount, kType, kPrint, kBook, kSheet, kEnded, kId, kFeeCols };

} // namespace fitoutscreen
