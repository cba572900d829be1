#pragma once
// The apportioning summary's grids: the summary grid's columns and rows, and the
// tenant detail's rows, as shown.
#include <QList>
#include <QStringList>

#include "energy/apportioningreports.h"

namespace energy::summarygrid {
enum Column { No = 0, Meter, Bill, Address, Charged, Balance, Detail, Building, Count };
} // namespace energy::summarygrid

namespace energy {
enum class SummaryRowKind { Area, Subtotal, Total };
struct SummaryGridRow {
    SummaryRowKind kind = SummaryRowKind::Area;
    QStringList cells;
    // An area row's master and building, which its detail lists.
    QString master;
    qint64 building = 0;
};
// Per meter its area rows and a subtotal row ("小计：", bill − charged), then "合计：" with
// the bills and charged totals as plain numbers (when there is any row). An area whose
// sum is null counts 0.
QList<SummaryGridRow> summaryGridRows(const QList<SummaryMeter>& meters, const QList<SummaryArea>& areas);
// The detail grid's rows: one a tenant, then "合计：" when there is any.
QList<QStringList> tenantGridRows(const QList<TenantCharge>& rows);

} // namespace energy
