#pragma once
// The customer screen's two grids: the customer list (its last two columns hidden,
// the attribute code and the id shown for nobody) and the rename frame's contracts
// (the id hidden). The screen keeps the rows it listed; the cells are shown only.
#include <QFontMetrics>
#include <QString>
#include <QStringList>

#include "common/grid.h"
#include "parties/customers.h"

namespace parties::customers {

// Widens the columns firstCol..lastCol of a grid row to their texts, with room beside
// each text for the cell's padding; a column never narrows.
inline void fitColumnsToRow(Grid* g, int row, int firstCol, int lastCol)
{
    constexpr int kPaddingTwips = 240;
    const QFontMetrics fm(g->font());
    for (int c = firstCol; c <= lastCol; ++c) {
        const int w = fm.horizontalAdvance(g->TextMatrix(row, c)) * Grid::kTwipsPerPixel + kPaddingTwips;
        if (w > g->ColWidth(c)) g->setColWidth(c, w);
    }
}

} // namespace parties::customers

namespace parties::customers::customergrid {
enum Column { No = 0, Number, Name, ShortName, Type, Contact, Phone, TaxNo, Account, Lease, Attribute, Id, Count };
// The last column fitted to its text.
constexpr int kLastFitted = Lease;

// The customer's line as the list shows it, numbered `no`.
inline QStringList cellsOf(const ListRow& c, int no)
{
    return {QString::number(no), c.number, c.name,    c.shortName, c.type, c.contact, c.phone, c.taxNo, c.account,
            c.leaseInForce ? QStringLiteral("有") : QString(), c.attribute, QString::number(c.id)};
}
} // namespace parties::customers::customergrid

namespace parties::customers::contractgrid {
enum Column { No = 0, Tick, Number, Name, Party, Id, Count };

// The contract's line as the rename frame shows it, numbered `no`, with its tick mark.
inline QStringList cellsOf(const ContractRow& c, int no, const QString& tick)
{
    return {QString::number(no), tick, c.number, c.name, c.party, QString::number(c.id)};
}
} // namespace parties::customers::contractgrid
