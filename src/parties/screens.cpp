/*
 * Maps form names to factories; a screen is constructed only when its factory is called, and each
 * call makes a new one.
 */
#include "parties/screens.h"

#include "common/module.h"
#include "parties/attributescreen.h"
#include "parties/frmcustomer.h"
#include "parties/frmowner.h"

namespace parties {

void registerScreens(ScreenRegistry& r)
{
    r.add(QStringLiteral("frm客户信息"), [] { return new frm客户信息; });
    r.add(QStringLiteral("Frm业主信息"), [] { return new Frm业主信息; });
    r.add(QStringLiteral("frm客户属性设置"), [] { return new frm客户属性设置; });
    r.add(QStringLiteral("frm业主属性设置"), [] { return new frm业主属性设置; });
}

} // namespace parties
