#pragma once
// The early settlement screen's grids: the settlement list's columns (the amount due is
// the one typed into), and the heading and width rules every grid of the screen shares.
#include <QFontMetrics>
#include <QList>
#include <QStringList>

#include "common/grid.h"

namespace ending::settlementview {

enum SettleCol { kSettleNo, kSettleItem, kSettleSpan, kSettleDue, kSettleBilled, kSettleCollected, kSettleDifference, kSettleAction, kSettleKey };
// The make-up receipt's lines: the item, its summary, unit, quantity, price, amount, a narrow red
// marker, the account, then the fee item's code, hidden.
enum ReceiptCol { kReceiptItem, kReceiptSummary, kReceiptUnit, kReceiptQuantity, kReceiptPrice, kReceiptAmount, kReceiptMarker,
                  kReceiptAccount, kReceiptItemCode };

// One heading row, the columns aligned as given, each as wide as its heading plus 360
// twips but for the last `hidden`, which take no room.
inline void setupGrid(Grid* g, const QStringList& heads, const QList<int>& aligns, int hidden)
{
    g->setRows(1);
    g->setCols(int(heads.size()));
    g->setFixedRows(1);
    g->setFixedCols(0);
    const QFontMetrics fm(g->font());
    for (int c = 0; c < heads.size(); ++c) {
        g->setTextMatrix(0, c, heads[c]);
        g->setFixedAlignment(c, Grid::AlignCenter);
        g->setColAlignment(c, aligns.value(c, Grid::AlignLeft));
        g->setColWidth(c, c >= heads.size() - hidden ? 0 : fm.horizontalAdvance(heads[c]) * Grid::kTwipsPerPixel + 360);
    }
}

// Widens the visible columns (all but the last `hidden`) to the row's texts plus 90 twips.
inline void fitColumns(Grid* g, int row, int hidden)
{
    const QFontMetrics fm(g->font());
    for (int c = 0; c < g->Cols() - hidden; ++c) {
        const int w = fm.horizontalAdvance(g->TextMatrix(row, c)) * Grid::kTwipsPerPixel + 90;
        if (w > g->ColWidth(c)) g->setColWidth(c, w);
    }
}

} // namespace ending::settlementview