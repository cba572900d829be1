#pragma once
// The readings screen's two grids: their columns, which figure an editable column
// holds, a line's figure as the cell editor offers it and takes it back, and a line's
// cells as the grids show them.
#include <QString>
#include <QStringList>
#include <optional>

#include "energy/readings.h"

namespace energy::linkgrid {
enum Column {
    No = 0, Place, Customer, Meter, Last, Current, Date, Consumption, Multiplier, Price, Subsidy, FeeItemName, Amount, Rate,
    Surcharge, SurchargeItemName, Billed, Contract, LinkId, FeeItem, SurchargeItem, ReceivableId, RowId, Count
};
// The figure an editable column holds; empty for the others.
std::optional<LinkField> fieldOf(int column);
int columnOf(LinkField field);
// The figure's text as the line holds it (the date for Date).
QString textOf(const LinkReading& line, LinkField field);
// The cell editor's text, as typed, put into the line's figure (the date for Date).
void take(LinkReading& line, LinkField field, const QString& text);
// The meter as the grid shows it: its number, marked when the link has ended.
QString meterText(const LinkReading& line);
// The link's line as the grid shows it, numbered `no`.
QStringList cellsOf(const LinkReading& line, int no);
} // namespace energy::linkgrid

namespace energy::metergrid {
enum Column { No = 0, Meter, Last, Current, Date, Multiplier, Consumption, Amount, Bill, Share, Spare, RowId, Count };
// The figure an editable column holds; empty for the others.
std::optional<MeterField> fieldOf(int column);
int columnOf(MeterField field);
QString textOf(const MeterReading& line, MeterField field);
// The cell editor's text, as typed, put into the line's figure.
void take(MeterReading& line, MeterField field, const QString& text);
// The meter's line as the grid shows it, numbered `no`.
QStringList cellsOf(const MeterReading& line, int no);
} // namespace energy::metergrid
