#pragma once
// The columns of the fit-out registration screen's fee grid, of its end-of-works
// unit list and of the new registration's party and unit lists (ids hidden; the
// screen and its panels keep the rows they listed).

namespace fitout::fitoutscreen {

enum FeeCol { kNo, kItem, kAccount, kQty, kPrice, kAmount, kType, kPrint, kBook, kSheet, kEnded, kId, kFeeCols };

enum EndUnitCol { kEndNo, kEndTick, kEndBuilding, kEndUnit, kEndFinished, kEndUnitId, kEndRowId, kEndUnitCols };

enum PartyCol { kPartyNo, kPartyNumber, kPartyName, kPartyPlace, kPartyKey, kPartyCols };

enum PartyUnitCol { kPartyUnitNo, kPartyUnitTick, kPartyUnitBuilding, kPartyUnitName, kPartyUnitId, kPartyUnitCols };

} // namespace fitout::fitoutscreen
