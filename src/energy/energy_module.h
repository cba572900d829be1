#pragma once
#include "common/module.h"

// Energy meters: the meter kinds and attributes, the meter register with its tree
// of master and sub-meters, and the links of meters to contract units.
AreaModule energyModule();
