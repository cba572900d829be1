#pragma once
#include "common/module.h"

// Fit-out management: registrations of units for a tenant or an owner, their fees
// collected on receipts, the end of fit-out and refunds as payment claims.
AreaModule fitoutModule();
