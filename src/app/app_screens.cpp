/*
 * Registers the about window under its name, with a factory building it anew.
 */
#include "app/app_screens.h"

#include "app/frmabout.h"
#include "common/module.h"

void registerAppScreens(ScreenRegistry& r)
{
    r.add(QStringLiteral("frmAbout"), [] { return new frmAbout; });
}
