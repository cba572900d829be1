/*
 * Registers two contract forms by name, each with a factory that builds a new instance per call.
 */
#include "contracts/screens.h"

#include "common/module.h"
#include "contracts/frm合同会签.h"
#include "contracts/frm合同信息.h"

namespace contracts {

void registerScreens(ScreenRegistry& r)
{
    r.add(QStringLiteral("Frm合同信息"), [] { return new Frm合同信息; });
    r.add(QStringLiteral("Frm合同会签"), [] { return new Frm合同会签; });
}

} // namespace contracts
