#include "common/module.h"

QWidget* ScreenRegistry::create(const QString& formName) const
{
    auto it = m_factories.constFind(formName);
    if (it == m_factories.constEnd()) return nullptr;
    return (*it)();
}
