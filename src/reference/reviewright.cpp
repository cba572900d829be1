#include "reference/reviewright.h"

#include "common/db.h"

namespace reference {

bool hasSpecialReviewRight(Db& db, const QString& deptNo, const QString& postCode)
{
    // An empty record (the super user's, or one a failed login emptied) names the
    // empty department and post, never Null: a row with both empty grants it.
    return db.exists(QStringLiteral("SELECT 1 FROM 专项审核权限表 WHERE 部门代号 = ? AND 岗位代号 = ? AND 类型 = ?"),
                     {textAsIs(deptNo), textAsIs(postCode), QStringLiteral("商用项目管理")});
}

} // namespace reference
