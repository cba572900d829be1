#pragma once
#include "common/module.h"

// Energy charts: the share pie, the month-on-month trend and the year-on-year bars
// of the meter readings, with their preview, print and workbook export.
AreaModule chartsModule();
