#include "common/guarded.h"

#include "common/db.h"
#include "common/messages.h"

QString failureWithCode(const QString& head, const DbError& e)
{
    if (e.isRefusal()) return e.text();
    return head + QStringLiteral("\r\n错误代码：") + e.nativeCode() + QStringLiteral(" 错误描述：") + e.text();
}

bool runGuarded(const std::function<void()>& work, const FailureReport& report)
{
    try {
        work();
        return true;
    } catch (const DbError& e) {
        if (report)
            report(e);
        else
            Messages::error(e.text());
        return false;
    }
}
