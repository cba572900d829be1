#include "invoicing/invoicing_module.h"

AreaModule invoicingModule()
{
    AreaModule m;
    m.name = QStringLiteral("invoicing");
    return m;
}
