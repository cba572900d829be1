/*
 * Collects the contributions of all areas in list order, skipping the hooks an area leaves unset.
 */
#include "app/modules.h"

#include "app/app_screens.h"
#include "app/areas.h" // made from the area list in src/CMakeLists.txt

QList<AreaModule> allModules()
{
    return {CORVANTA_AREA_MODULES};
}

SchemaRegistry allSchemaSteps()
{
    SchemaRegistry r;
    for (const AreaModule& m : allModules())
        if (m.schema) m.schema(r);
    return r;
}

void wireAreas()
{
    static const bool wired = [] {
        for (const AreaModule& m : allModules())
            if (m.wire) m.wire();
        return true;
    }();
    Q_UNUSED(wired);
}

const ScreenRegistry& allScreens()
{
    static const ScreenRegistry reg = [] {
        ScreenRegistry r;
        registerAppScreens(r);
        for (const AreaModule& m : allModules())
            if (m.screens) m.screens(r);
        return r;
    }();
    // Runs on every call, after the registry is complete; the pointer stays valid because the
    // registry is static.
    ScreenRegistry::setProgram(&reg);
    return reg;
}
