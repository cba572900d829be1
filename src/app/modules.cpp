#include "app/modules.h"

#include "app/app_screens.h"
#include "collection/collection_module.h"
#include "common/common_module.h"
#include "parties/parties_module.h"
#include "property/property_module.h"
#include "reference/reference_module.h"

QList<AreaModule> allModules()
{
    return {commonModule(), referenceModule(), propertyModule(), partiesModule(), collectionModule()};
}

SchemaRegistry allSchemaSteps()
{
    SchemaRegistry r;
    for (const AreaModule& m : allModules())
        if (m.schema) m.schema(r);
    return r;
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
    return reg;
}
