#pragma once
// The list of the program's areas, in the order they build on each other
// (CORVANTA_AREAS in src/CMakeLists.txt).
#include <QList>

#include "common/module.h"
#include "common/schema.h"

QList<AreaModule> allModules();
// Every area's schema steps, in area order.
SchemaRegistry allSchemaSteps();
// Every built screen, by form name.
const ScreenRegistry& allScreens();
