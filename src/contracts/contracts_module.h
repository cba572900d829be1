#pragma once
#include "common/module.h"

// Lease contracts: their tables (fee periods among them), the contract screen and the
// demo contracts.
AreaModule contractsModule();
