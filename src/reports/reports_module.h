#pragma once
#include "common/module.h"

// Reports: the statistics and monthly report screens, each its conditions, its columns
// and the set-based queries of its data access, on the report frame (common/reportframe.h).
AreaModule reportsModule();
