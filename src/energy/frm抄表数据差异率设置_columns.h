#pragma once
// The difference rate screen's grid columns.

#include <QStringList>

namespace energy::rategrid {
enum Column { No = 0, Office, Kind, Rate, Save, Department, Count };
// The headings, one per column (the export writes those up to the rate).
QStringList headings();
} // namespace energy::rategrid
