#pragma once
#include "common/module.h"

// Buildings, units, the shop records board and the operators' building ranges.
AreaModule propertyModule();
