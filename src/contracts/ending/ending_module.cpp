/*
 * Fills an area module whose schema, screen and demo hooks each forward to the matching renewal
 * function when called.
 */
#include "contracts/ending/ending_module.h"

#include "contracts/ending/renewalmodule.h"

AreaModule endingModule()
{
    AreaModule m;
    m.name = QStringLiteral("ending");
    m.schema = [](SchemaRegistry& r) { renewal::registerSchema(r); };
    m.screens = [](ScreenRegistry& r) { renewal::registerScreens(r); };
    m.demo = [](Db& db) { renewal::demo(db); };
    return m;
}
