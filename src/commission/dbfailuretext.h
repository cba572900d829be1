#pragma once
// How the turnover screen and its panels tell a failed read or write: a refusal as
// it stands, anything else with its lead, error code and description.
#include "common/db.h"
#include "common/text.h"

namespace commission {
inline QString dbFailureText(const DbError& e)
{
    return e.isRefusal() ? e.text() : e.plainLead() + S("错误码: ") + e.nativeCode() + S(" 错误描述: ") + e.description();
}
} // namespace commission
