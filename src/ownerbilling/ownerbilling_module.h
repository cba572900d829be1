#pragma once
#include "common/module.h"

// Owner billing: receivables from owners' fee registrations, the owner's difference
// row and owner notices drawn from database print formats.
AreaModule ownerbillingModule();
