#pragma once
// The apportioning screen's two grids: their columns and a line's cells as shown.
#include <QStringList>

#include "energy/apportioning.h"

namespace energy::mastergrid {
enum Column { No = 0, Meter, Consumption, Amount, Bill, Posted, ReadingId, Count };
// The master's line as the grid shows it, numbered `no`.
QStringList cellsOf(const ApportionMaster& master, int no);
} // namespace energy::mastergrid

namespace energy::sharegrid {
enum Column { No = 0, Meter, Unit, Customer, OwnConsumption, OwnUse, Subsidy, Quantity, Price, Share, Posted, Contract, ShareId, Count };
// The sub-meter's line as the grid shows it, numbered `no`.
QStringList cellsOf(const ShareLine& line, int no);
} // namespace energy::sharegrid
