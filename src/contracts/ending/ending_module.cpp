#include "contracts/ending/ending_module.h"

AreaModule endingModule()
{
    AreaModule m;
    m.name = QStringLiteral("ending");
    return m;
}
