#include "property/property_module.h"

#include "common/db.h"
#include "common/schema.h"

AreaModule propertyModule()
{
    AreaModule m;
    m.name = QStringLiteral("property");
    m.schema = [](SchemaRegistry&) {};
    m.screens = [](ScreenRegistry&) {};
    return m;
}
