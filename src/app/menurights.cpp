/*
 * Turns the grants stored for a post into one enabled flag per menu entry, and decides from those
 * flags whether a form may be opened. loadGrants supplies the rows, enabledEntries lays them over
 * a default state, and openRefusal reads the resulting map through entriesOpening. The fee item
 * and unit loaders return at least one row even when their table is empty.
 */
#include "app/menurights.h"

#include <QSqlQuery>

#include "common/db.h"
#include "reference/reviewright.h"

namespace app::rights {

QList<Grant> loadGrants(Db& db, const QString& postCode, const QString& programName)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT DISTINCT r.ID, r.组代号, r.岗位代号, r.授权, g.FormName, g.Popedom "
                                         "FROM 岗位权限设置 r JOIN GroupPrivilege g ON r.组代号 = g.GroupID "
                                         "WHERE r.授权 = 1 AND r.岗位代号 = ? AND g.Memo = ? ORDER BY g.Popedom"),
                          {postCode, programName});
    QList<Grant> out;
    while (q.next()) {
        // A NULL would otherwise read as an empty name or a false flag and pass unnoticed.
        if (q.value(4).isNull() || q.value(5).isNull()) throw DbError(QStringLiteral("权限记录缺少菜单名称或授权标志"));
        out.append(Grant{q.value(4).toString(), q.value(5).toInt() != 0});
    }
    return out;
}

QHash<QString, bool> enabledEntries(const QList<MenuEntry>& entries, const QList<Grant>& grants)
{
    QHash<QString, bool> on;
    for (const MenuEntry& e : entries) on.insert(e.name, e.kind == MenuEntry::Separator || isExemptMenuEntry(e.name));
    for (const Grant& g : grants) {
        // A grant for a name the menu doesn't have is ignored instead of adding a key.
        auto it = on.find(g.formName);
        // The last grant wins: flags 0 then 1 for one entry leave it enabled, so the order from
        // loadGrants matters.
        if (it != on.end()) *it = g.popedom;
    }
    return on;
}

QHash<QString, bool> allEnabled(const QList<MenuEntry>& entries)
{
    QHash<QString, bool> on;
    for (const MenuEntry& e : entries) on.insert(e.name, true);
    return on;
}

QStringList entriesOpening(const QString& formName)
{
    static const QHash<QString, QStringList> byForm = [] {
        QHash<QString, QStringList> h;
        for (const MenuEntry& e : menuEntries())
            if (e.kind == MenuEntry::Item && !e.form.isEmpty()) h[e.form].append(e.name);
        // Screens that only other screens open.
        h[QStringLiteral("frm开票项目设置")].append(QStringLiteral("开票服务器及纳税人设置"));
        h[QStringLiteral("frm票据查询")].append(QStringLiteral("收款处理"));
        return h;
    }();
    return byForm.value(formName);
}

QString openRefusal(const QString& formName, const QHash<QString, bool>& enabled)
{
    const QStringList entries = entriesOpening(formName);
    // No entry stands for this form, so nothing here refuses it.
    if (entries.isEmpty()) return {};
    // One enabled entry is enough; a name missing from the map counts as disabled.
    for (const QString& e : entries)
        if (enabled.value(e, false)) return {};
    const MenuEntry* first = findMenuEntry(entries.first());
    return QStringLiteral("对不起，您没有【%1】的权限，请与系统管理员联系！").arg(first ? first->caption : entries.first());
}

bool hasSpecialReviewRight(Db& db, const QString& deptNo, const QString& postCode)
{
    return reference::hasSpecialReviewRight(db, deptNo, postCode);
}

QList<FeeItem> loadFeeItems(Db& db)
{
    QList<FeeItem> out;
    // Length first puts code 9 before 10, which plain text order would not.
    QSqlQuery q = db.exec(QStringLiteral("SELECT XM, DH, ID FROM SetupSFXM ORDER BY length(DH), DH"));
    while (q.next()) out.append(FeeItem{q.value(0).toString(), q.value(1).toString(), q.value(2).toInt()});
    if (out.isEmpty()) out.append(FeeItem{});
    return out;
}

QStringList loadMeasureUnits(Db& db)
{
    QStringList out;
    // Each name is cut or padded to exactly 30 characters: a 3-character unit gets 27 blanks.
    QSqlQuery q = db.exec(QStringLiteral("SELECT 单位名称 FROM 计量单位列表"));
    while (q.next()) out.append(q.value(0).toString().left(30).leftJustified(30, QLatin1Char(' ')));
    if (out.isEmpty()) out.append(QString(30, QLatin1Char(' ')));
    return out;
}

} // namespace app::rights
