#pragma once
// The readings screen's two grids: their columns, which figure an editable column
// holds, and a line's cells as the grids show them.
#include <QString>
#include <QStringList>
#include <optional>

#include "energy/readings.h"

namespace energy {

namespace linkgrid {
enum Column {
    No = 0, Place, Customer, Meter, Last, Current, Date, Consumption, Multiplier, Price, Subsidy, FeeItemName, Amount, Rate,
    Surcharge, SurchargeItemName, Billed, Contract, LinkId, FeeItem, SurchargeItem, ReceivableId, RowId, Count
};
// The figure an editable column holds; empty for the others.
std::optional<LinkField> fieldOf(int column);
int columnOf(LinkField field);
// The link's line as the grid shows it, numbered `no`.
QStringList cellsOf(const LinkReading& line, int no);
} // namespace linkgrid

namespace metergrid {
enum Column { No = 0, Meter, Last, Current, Date, Multiplier, Consumption, Amount, Bill, Share, Spare, RowId, Count };
int columnOf(MeterField field);
// The meter's line as the grid shows it, numbered `no`.
QStringList cellsOf(const MeterReading& line, int no);
} // namespace metergrid

} // namespace energy
