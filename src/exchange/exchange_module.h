#pragma once
#include "common/module.h"

// Receipt exchange: issued receipts replaced by new ones, with a red receipt.
AreaModule exchangeModule();
