#include "app/installation.h"

#include "app/modules.h"
#include "app/menu.h"
#include "collection/receipttypefile.h"
#include "common/db.h"
#include "common/messages.h"
#include "common/password.h"
#include "common/schema.h"

namespace app::installation {

namespace {
PasswordPrompt& prompt()
{
    static PasswordPrompt p;
    return p;
}
} // namespace

void setAdminPasswordPrompt(PasswordPrompt p)
{
    prompt() = std::move(p);
}

void loadDemo(Db& db, const QString& adminPassword)
{
    Transaction tx(db);
    for (const AreaModule& m : allModules())
        if (m.demo) m.demo(db);

    const QVariant hash = adminPassword.isEmpty() ? QVariant() : QVariant(password::hash(adminPassword));
    db.execute(QStringLiteral("INSERT INTO 员工档案 (工号, 姓名, 帐号密码) VALUES ('admin', '管理员', ?)"), {hash});
    // The other demo staff the areas added sign in with the administrator's password.
    db.execute(QStringLiteral("UPDATE 员工档案 SET 帐号密码 = ? WHERE 帐号密码 IS NULL AND 工号 <> 'admin'"), {hash});
    db.execute(QStringLiteral("INSERT INTO 岗位员工new (员工代号, 岗位代号, 主要岗位) VALUES ('admin', 'P01', 1), ('admin', 'P02', 0)"));
    // The posts name their holder too (the approval routes show him on a pending step).
    db.execute(QStringLiteral("UPDATE 岗位信息new SET 工号 = 'admin' WHERE 岗位代号 IN ('P01', 'P02') AND 工号 IS NULL"));

    // The manager's group opens every menu entry; the cashier's group the collection side.
    const QString program = Messages::programName();
    db.execute(QStringLiteral("INSERT INTO 岗位权限设置 (组代号, 岗位代号, 授权) VALUES ('G01', 'P01', 1), ('G02', 'P02', 1)"));
    for (const MenuEntry& e : menuEntries()) {
        if (e.kind == MenuEntry::Separator) continue;
        db.execute(QStringLiteral("INSERT INTO GroupPrivilege (GroupID, FormName, Popedom, Memo) VALUES ('G01', ?, 1, ?)"),
                   {e.name, program});
    }
    for (const char* name : {"收费管理", "收款处理", "大额收款处理", "押金处理", "票据调换处理", "缴款通知书打印", "商户管理",
                             "商户信息处理", "统计报表", "实收明细统计", "收款汇总表"}) {
        db.execute(QStringLiteral("INSERT INTO GroupPrivilege (GroupID, FormName, Popedom, Memo) VALUES ('G02', ?, 1, ?)"),
                   {QString::fromUtf8(name), program});
    }
    tx.commit();
    // The first screens read a database the planner knows.
    db.refreshStatistics();
}

void prepare(Db& db)
{
    wireAreas();
    const bool fresh = schema::currentVersion(db, QStringLiteral("common")) == 0;
    schema::upgrade(db, allSchemaSteps());
    if (fresh && db.backend() == DbBackend::SQLite) {
        QString pw = prompt() ? prompt()() : QString();
        loadDemo(db, pw);
        // The cashier's desk starts on the demo department's printed receipt, so
        // that the first collection prints without a choice to guess.
        if (collection::defaultReceiptTypeLine().isEmpty()) collection::writeDefaultReceiptType(QStringLiteral("商业收款收据"));
    }
}

} // namespace app::installation
