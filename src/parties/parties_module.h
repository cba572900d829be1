#pragma once
#include "common/module.h"

// Tenants (customers) and owners with their histories and attributes.
AreaModule partiesModule();
