#include "parties/parties_module.h"

#include "common/db.h"
#include "common/schema.h"

AreaModule partiesModule()
{
    AreaModule m;
    m.name = QStringLiteral("parties");
    m.schema = [](SchemaRegistry&) {};
    m.screens = [](ScreenRegistry&) {};
    return m;
}
