/*
 * Holds the one shared claim print opener, returned by reference so assigning to it installs
 * another; the default answers false.
 */
#include "collection/claimprint.h"

namespace collection::claims {

ClaimPrintOpener& claimPrintOpener()
{
    static ClaimPrintOpener opener = [](const QString&, qint64) { return false; };
    return opener;
}

QString claimPrintMissing(const QString& formName)
{
    return QStringLiteral("凭证打印窗口（%1）尚未提供，退款凭证已保存，暂不能打印！").arg(formName);
}

} // namespace collection::claims
