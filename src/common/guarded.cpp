#include "common/guarded.h"

#include "common/db.h"
#include "common/messages.h"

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
