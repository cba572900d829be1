#include "reference/reviewright.h"

#include "common/db.h"

namespace reference {

bool hasSpecialReviewRight(Db& db, const QString& deptNo, const QString& postCode)
{
    return db.exists(QStringLiteral("SELECT 1 FROM 专项审核权限表 WHERE 部门代号 = ? AND 岗位代号 = ? AND 类型 = ?"),
                     {deptNo, postCode, QStringLiteral("商用项目管理")});
}

} // namespace reference
