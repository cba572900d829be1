/*
 * Runs the screen's work under runGuarded and sorts what it throws: a refusal goes to say() as
 * plain text, any other DbError to Messages::error.
 */
#include "notices/noticetypesguard.h"

#include "common/db.h"
#include "common/guarded.h"
#include "common/messages.h"

namespace notices::noticetypes {

void say(const QString& text)
{
    Messages::show(text, Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
}

bool run(const std::function<void()>& work)
{
    return runGuarded(work, [](const DbError& e) {
        if (e.isRefusal())
            say(e.text());
        else
            Messages::error(e.text());
    });
}

} // namespace notices::noticetypes
