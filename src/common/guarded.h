#pragma once
// The one guarded call of the screens: a handler runs its database work through
// runGuarded and never writes a try/catch of its own. A failure is shown (as the
// system's error message, or by the screen's own `report`) and the call gives false.
#include <functional>
#include <type_traits>

#include <QString>

class DbError;

// A failed save's wording: a refusal the user can mend stands as it is; any other
// failure gets the head, the error number and the description.
QString failureWithCode(const QString& head, const DbError& e);

// How a screen tells a database failure, when the plain error message is not its way.
using FailureReport = std::function<void(const DbError&)>;

// Runs `work`. A database failure is reported (by `report`, or as the system's
// error message: the failure's description) and gives false; nothing is thrown.
bool runGuarded(const std::function<void()>& work, const FailureReport& report = {});

// The same for work that answers whether to go on (a refusal it has told, a
// question answered No): false when it failed or answered false.
template <class Work>
requires std::is_same_v < std::invoke_result_t<Work&>,
bool > bool runGuarded(Work&& work, const FailureReport& report = {})
{
    bool goOn = false;
    return runGuarded(std::function<void()>([&] { goOn = work(); }), report) && goOn;
}
