/*
 * Runs a screen's factory by form name only after the access check, and holds one program-wide
 * registry pointer without taking ownership of the registry.
 */
#include "common/module.h"

#include "common/screenaccess.h"

QWidget* ScreenRegistry::create(const QString& formName) const
{
    auto it = m_factories.constFind(formName);
    if (it == m_factories.constEnd()) return nullptr;
    if (!screenaccess::mayOpen(formName)) return nullptr;
    return (*it)();
}

namespace {
const ScreenRegistry* g_program = nullptr;
}

const ScreenRegistry* ScreenRegistry::program()
{
    return g_program;
}

void ScreenRegistry::setProgram(const ScreenRegistry* registry)
{
    g_program = registry;
}
