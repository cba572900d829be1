#pragma once
// The review right "商用项目管理" of a department and post (专项审核权限表): what the
// main window works out at sign-in and the tax-key screen again when it opens, read by
// one query so that the two always agree.
#include <QString>

class Db;

namespace reference {

// True when a row of the right names exactly this department and post; a row whose
// department or post is Null names none, and one with both empty the empty record.
bool hasSpecialReviewRight(Db& db, const QString& deptNo, const QString& postCode);

} // namespace reference
