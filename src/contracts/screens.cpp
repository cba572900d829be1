#include "contracts/screens.h"

#include "common/module.h"

namespace contracts {

void registerScreens(ScreenRegistry& r)
{
    (void)r;
}

} // namespace contracts
