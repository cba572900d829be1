#pragma once
#include "common/module.h"

// The tables the whole program reads that other programs of the installation
// write: staff, departments, posts, privileges, units of measure, numbering
// rules, month closing and system settings.
AreaModule commonModule();
