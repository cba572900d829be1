#pragma once
#include "common/module.h"

// Fee items, ledger accounts, management offices and the property-editing lock.
AreaModule referenceModule();
