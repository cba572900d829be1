#pragma once
#include "common/module.h"

// Contracts at their end: renewal, the contract document, early settlement and the reminder lists.
AreaModule endingModule();
