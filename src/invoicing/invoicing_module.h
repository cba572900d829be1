#pragma once
#include "common/module.h"

// VAT invoicing: invoicing items, the tax-control device and the invoicing software, invoicing departments and keys, statistics and the print-file export; internal receipts exchanged for tax invoices.
AreaModule invoicingModule();
