/*
 * Runs a piece of work inside one try block and turns the two failure types, DbError and
 * PrintError, into a message and a false result. An exception of another type is not caught here.
 * The printing variant has no catch of its own: it wraps both reports and hands them to
 * runGuarded.
 */
#include "common/guarded.h"

#include "common/db.h"
#include "common/messages.h"
#include "common/printsurface.h"

QString failureWithCode(const QString& head, const DbError& e)
{
    // A refusal is shown alone, so the head and the error number are left out.
    if (e.isRefusal()) return e.text();
    return head + QStringLiteral("\r\n") + e.plainLead() + QStringLiteral("错误代码：") + e.nativeCode() + QStringLiteral(" 错误描述：") + e.description();
}

QString printFailureText(const PrintError& e)
{
    return QString::fromUtf8(e.what());
}

PrintFailureReport printFailureNote(MsgIcon icon, const QString& head)
{
    return [icon, head](const PrintError& e) { Messages::info(head + printFailureText(e), Messages::appTitle(), icon); };
}

bool runGuarded(const std::function<void()>& work, const FailureReport& report, const PrintFailureReport& printReport)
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
    } catch (const PrintError& e) {
        if (printReport)
            printReport(e);
        else
            Messages::error(printFailureText(e));
        return false;
    }
}

bool runGuardedPrint(PrintSurface& surface, const std::function<void()>& work, const FailureReport& report,
                     const PrintFailureReport& printReport)
{
    return runGuarded(
        work,
        [&](const DbError& e) {
            // The document goes before the report, because a report may open a message box and
            // wait there for the user.
            surface.KillDoc();
            if (report)
                report(e);
            else
                Messages::error(e.text());
        },
        [&](const PrintError& e) {
            surface.KillDoc();
            if (printReport)
                printReport(e);
            else
                Messages::error(printFailureText(e));
        });
}
