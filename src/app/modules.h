#pragma once
// The list of the program's areas, in the order they build on each other
// (CORVANTA_AREAS in src/CMakeLists.txt).
#include <QList>

#include "common/module.h"
#include "common/schema.h"

QList<AreaModule> allModules();
// Every area's schema steps, in area order.
SchemaRegistry allSchemaSteps();
// Installs what each area lends to the areas before it (once; later calls do nothing).
void wireAreas();
// Every built screen, by form name.
const ScreenRegistry& allScreens();
