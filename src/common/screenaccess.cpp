/*
 * Keeps one process-wide rule in a function-local static; setRule replaces it and mayOpen asks it,
 * showing a refusal before returning false.
 */
#include "common/screenaccess.h"

#include "common/messages.h"

namespace screenaccess {

namespace {
Rule& rule()
{
    static Rule r;
    return r;
}
} // namespace

void setRule(Rule r)
{
    rule() = std::move(r);
}

bool mayOpen(const QString& formName)
{
    if (!rule()) return true;
    const QString refusal = rule()(formName);
    if (refusal.isEmpty()) return true;
    Messages::tell(refusal, MsgIcon::Warning);
    return false;
}

} // namespace screenaccess
