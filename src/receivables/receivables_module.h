#pragma once
#include "common/module.h"

// Receivables: the receivable rows (WYZJ), the month-closing guard and the
// generation of a fee period's receivables.
AreaModule receivablesModule();
