#pragma once
// The app reading review's two grids: their columns and a listed reading's cells as shown.
#include <QStringList>

#include "energy/appreadings.h"

// The tenant meters' review grid.
namespace energy::tenantgrid {
enum Column {
    No = 0, Meter, Attribute, Address, Tenant, Date, Reading, Last, Consumption, LastYear, Average, Rate, SameCheck, AverageCheck,
    Duplicate, Normal, Confirmed, Multiplier, Count
};
} // namespace energy::tenantgrid
// The grid of master meters and meters that serve no tenant.
namespace energy::othergrid {
enum Column {
    No = 0, Meter, Attribute, Date, Reading, Last, Consumption, LastYear, Average, Rate, SameCheck, AverageCheck, Duplicate, Normal,
    Confirmed, Multiplier, Count
};
} // namespace energy::othergrid

namespace energy {

// Where a column sits in either grid (tenant: true), by the tenant grid's column.
int appColumn(bool tenant, tenantgrid::Column c);
// "number【name】", with "(表具已停用)" inside the brackets for a stopped meter; the
// number alone without a name row.
QString appMeterLabel(const AppLine& line);
// The listed reading's cells in either grid, numbered `no`; 检查确认 empty.
QStringList appCellsOf(const AppLine& line, bool tenant, int no);

} // namespace energy
