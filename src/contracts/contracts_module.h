#pragma once
#include "common/module.h"

// Lease contracts: their fee periods (the fee standards that receivables are generated from).
AreaModule contractsModule();
