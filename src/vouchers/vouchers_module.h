#pragma once
#include "common/module.h"

// Income and transfer vouchers: the voucher screen, the voucher records and numbers,
// the list with its states, submission, voiding and transfer vouchers.
AreaModule vouchersModule();
