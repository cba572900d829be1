/*
 * Returns a module description that sets only the name "exchange".
 */
#include "receipts/exchange/exchange_module.h"

AreaModule exchangeModule()
{
    AreaModule m;
    m.name = QStringLiteral("exchange");
    return m;
}
