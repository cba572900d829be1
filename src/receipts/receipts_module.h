#pragma once
#include "common/module.h"

// Receipt layouts, their designer and the receipt printer.
AreaModule receiptsModule();
