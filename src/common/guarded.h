#pragma once
// The one guarded call of the screens: a handler runs its database and printing work
// through runGuarded and never writes a try/catch of its own. A failure is shown (as the
// system's error message, or by the screen's own report) and the call gives false.
#include <functional>
#include <type_traits>

#include <QString>

class DbError;
class PrintError;
class PrintSurface;
enum class MsgIcon;

// A failed save's wording: a refusal the user can mend stands as it is; any other
// failure gets the head, the plain sentence of a known kind, the error number and the
// database's description.
QString failureWithCode(const QString& head, const DbError& e);

// How a screen tells a database failure, when the plain error message is not its way.
using FailureReport = std::function<void(const DbError&)>;
// How a screen tells a printer failure (a PrintError), when the plain error message is not its way.
using PrintFailureReport = std::function<void(const PrintError&)>;

// The printer's description of a failure, as a message shows it.
QString printFailureText(const PrintError& e);
// Tells a printer failure in a note under the program's title with `icon`: `head`,
// then the printer's description.
PrintFailureReport printFailureNote(MsgIcon icon, const QString& head = QString());

// Runs `work`. A database failure is reported by `report`, a printer failure by
// `printReport`, each by default as the system's error message (the failure's
// description); either gives false, and nothing is thrown.
bool runGuarded(const std::function<void()>& work, const FailureReport& report = {}, const PrintFailureReport& printReport = {});

// The same for work that answers whether to go on (a refusal it has told, a
// question answered No): false when it failed or answered false.
template <class Work>
requires std::is_same_v < std::invoke_result_t<Work&>,
bool > bool runGuarded(Work&& work, const FailureReport& report = {}, const PrintFailureReport& printReport = {})
{
    bool goOn = false;
    return runGuarded(std::function<void()>([&] { goOn = work(); }), report, printReport) && goOn;
}

// Printing work on `surface`: as runGuarded, and a failure of either kind first throws
// away the document the work left open there, so that half a document never reaches
// the printer with the next job.
bool runGuardedPrint(PrintSurface& surface, const std::function<void()>& work, const FailureReport& report = {},
                     const PrintFailureReport& printReport = {});
