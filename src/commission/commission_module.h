#pragma once
#include "common/module.h"

// Commission rent settings: commission modes and their bands, business types,
// contracts' commission standards set up from a mode and carried to a new year.
AreaModule commissionModule();
