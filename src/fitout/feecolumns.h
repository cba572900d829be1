#pragma once
// The columns of the fit-out registration screen's fee grid and of its end-of-works
// unit list (the unit and row ids hidden; the screen keeps the units it listed).

namespace fitoutscreen {

enum FeeCol { kNo, kItem, kAccount, kQty, kPrice, kAmount, kType, kPrint, kBook, kSheet, kEnded, kId, kFeeCols };

enum EndUnitCol { kEndNo, kEndTick, kEndBuilding, kEndUnit, kEndFinished, kEndUnitId, kEndRowId, kEndUnitCols };

} // namespace fitoutscreen
