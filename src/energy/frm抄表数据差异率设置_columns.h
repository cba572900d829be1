#pragma once
// The difference rate screen's grid columns.

namespace energy::rategrid {
enum Column { No = 0, Office, Kind, Rate, Save, Department, Count };
} // namespace energy::rategrid
