/*
 * Reads the choice lists of fee items and offices and puts them in order in the program, after
 * trimming the codes, so the order does not depend on the database's collation. The office
 * functions differ in their WHERE clause but select the same five columns, which one shared reader
 * turns into choices. The lists that depend on a user or department start from
 * AppSettings::commercialOffices() and are empty when that is empty; after that a department link,
 * the office's own department or the user's posts may narrow them.
 */
#include "reference/reference_data.h"

#include <QSet>
#include <algorithm>

#include "common/db.h"
#include "common/session.h"
#include "common/settings.h"
#include "reference/hierarchy.h"

namespace reference {

QList<FeeItemChoice> currentFeeItems(Db& db, const QString& category)
{
    // The loop below reads the columns by position, so a change in this list has to be matched
    // there.
    QString sql = QStringLiteral("SELECT ID, DH, XM, 显示名称, 收费类别, 对应科目, 应税科目, 票据类型, 税率 "
                                 "FROM SetupSFXM WHERE 终止日期 IS NULL");
    QVariantList binds;
    if (!category.isEmpty()) {
        sql += QStringLiteral(" AND 收费类别 = ?");
        binds << category;
    }
    // The order by ID survives the stable sort for items whose codes compare equal.
    QSqlQuery q = db.exec(sql + QStringLiteral(" ORDER BY ID"), binds);
    QList<FeeItemChoice> out;
    while (q.next()) {
        FeeItemChoice f;
        f.id = q.value(0).toLongLong();
        f.code = q.value(1).toString().trimmed();
        f.name = q.value(2).toString().trimmed();
        f.displayName = q.value(3).toString().trimmed();
        f.category = q.value(4).toString().trimmed();
        f.account = q.value(5).toString().trimmed();
        f.taxAccount = q.value(6).toString().trimmed();
        f.receiptType = q.value(7).toString().trimmed();
        f.rate = Decimal::fromVariant(q.value(8));
        out << f;
    }
    // Length comes first, so "9" stands before "10"; plain text order would put "10" first.
    std::stable_sort(out.begin(), out.end(), [](const FeeItemChoice& a, const FeeItemChoice& b) { return codeLengthLess(a.code, b.code); });
    return out;
}

QStringList feeItemCategories(Db& db)
{
    QStringList out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT DISTINCT 收费类别 FROM SetupSFXM WHERE 收费类别 IS NOT NULL"));
    while (q.next()) {
        const QString c = q.value(0).toString().trimmed();
        // DISTINCT compares the stored texts, so two that differ only in outer spaces become equal
        // once trimmed; contains() drops the second.
        if (!c.isEmpty() && !out.contains(c)) out << c;
    }
    std::sort(out.begin(), out.end());
    return out;
}

namespace {

// Expects id, code, name, kind and department in that order, and reads the query to its end.
QList<OfficeChoice> readOffices(QSqlQuery& q)
{
    QList<OfficeChoice> out;
    while (q.next()) {
        OfficeChoice o;
        o.id = q.value(0).toLongLong();
        o.code = q.value(1).toString().trimmed();
        o.name = q.value(2).toString().trimmed();
        // toInt() would turn Null into 0, which currentOffices accepts as a kind to filter by; -1
        // keeps the two apart.
        o.kind = q.value(3).isNull() ? -1 : q.value(3).toInt();
        o.department = q.value(4).toString().trimmed();
        out << o;
    }
    std::stable_sort(out.begin(), out.end(), [](const OfficeChoice& a, const OfficeChoice& b) { return a.code < b.code; });
    return out;
}

// Ends inside the WHERE clause, so a caller can append a further AND condition or the ORDER BY.
const QString kOfficeSelect =
    QStringLiteral("SELECT GYD_ID, GYD_DH, GYD_Name, 商用物业, 对应部门代号 FROM 设置管理处 WHERE 终止日期 IS NULL");

} // namespace

QList<OfficeChoice> currentOffices(Db& db, int kind)
{
    QSqlQuery q = kind >= 0 ? db.exec(kOfficeSelect + QStringLiteral(" AND 商用物业 = ? ORDER BY GYD_ID"), {kind})
                            : db.exec(kOfficeSelect + QStringLiteral(" ORDER BY GYD_ID"));
    return readOffices(q);
}

QList<OfficeChoice> userOffices(Db& db, const Session& user, bool everyCommercial)
{
    // Neither the review right nor super user: the links of the user's department decide, and the
    // order is then by code length.
    if (!(everyCommercial || user.isSuperUser())) return departmentLinkedOffices(db, user.CurrentDeptNo);
    const QStringList commercial = AppSettings::commercialOffices();
    // With no codes the IN list would have nothing between its brackets, so the query is not run
    // at all.
    if (commercial.isEmpty()) return {};
    QVariantList binds;
    for (const QString& c : commercial) binds << c;
    QSqlQuery q = db.exec(QStringLiteral("SELECT GYD_ID, GYD_DH, GYD_Name, 商用物业, 对应部门代号 FROM 设置管理处 WHERE GYD_DH IN (%1)")
                              .arg(bindMarks(commercial.size())),
                          binds);
    return readOffices(q); // by code
}

QList<OfficeChoice> departmentLinkedOffices(Db& db, const QString& departmentNo)
{
    const QStringList commercial = AppSettings::commercialOffices();
    if (commercial.isEmpty()) return {};
    QVariantList binds;
    for (const QString& c : commercial) binds << c;
    // Binds go by position: the department follows the office codes because its mark stands after
    // the IN list.
    binds << departmentNo;
    // EXISTS gives an office once even when several current link rows join it to the department; a
    // join would repeat it.
    QSqlQuery q = db.exec(QStringLiteral("SELECT g.GYD_ID, g.GYD_DH, g.GYD_Name, g.商用物业, g.对应部门代号 FROM 设置管理处 g "
                                         "WHERE g.GYD_DH IN (%1) AND EXISTS (SELECT 1 FROM 职能部门对应管理项目设置 k "
                                         "WHERE k.管理处代号 = g.GYD_DH AND k.职能部门编号 = ? AND k.终止日期 IS NULL)")
                              .arg(bindMarks(commercial.size())),
                          binds);
    QList<OfficeChoice> out = readOffices(q); // by code
    // Sorting by length alone is enough because the sort is stable and the codes are already in
    // text order: "10", "11", "2" becomes "2", "10", "11".
    std::stable_sort(out.begin(), out.end(), [](const OfficeChoice& a, const OfficeChoice& b) { return a.code.size() < b.code.size(); });
    return out;
}

QList<OfficeChoice> departmentOffices(Db& db, const Session& user, bool everyCommercial)
{
    const QStringList commercial = AppSettings::commercialOffices();
    if (commercial.isEmpty()) return {};
    QVariantList binds;
    for (const QString& c : commercial) binds << c;
    QString sql = QStringLiteral("SELECT GYD_ID, GYD_DH, GYD_Name, 商用物业, 对应部门代号 FROM 设置管理处 WHERE GYD_DH IN (%1)")
                      .arg(bindMarks(commercial.size()));
    // The equality leaves out offices whose 对应部门代号 is Null; without the condition they are listed
    // too.
    if (!everyCommercial) {
        sql += QStringLiteral(" AND 对应部门代号 = ?");
        binds << user.CurrentDeptNo;
    }
    QSqlQuery q = db.exec(sql, binds);
    return readOffices(q); // by code
}

QList<OfficeChoice> postOffices(Db& db, const Session& user, bool everyCommercial)
{
    // Passing true drops the department condition, which would otherwise compare against the super
    // user's own department.
    if (everyCommercial || user.isSuperUser()) return departmentOffices(db, user, true);
    const QStringList commercial = AppSettings::commercialOffices();
    if (commercial.isEmpty()) return {};
    QVariantList binds;
    for (const QString& c : commercial) binds << c;
    binds << user.CurrentUserNo;
    // The posts the user holds now: the departments they belong to.
    QSqlQuery q = db.exec(QStringLiteral("SELECT GYD_ID, GYD_DH, GYD_Name, 商用物业, 对应部门代号 FROM 设置管理处 WHERE GYD_DH IN (%1) "
                                         "AND 对应部门代号 IN (SELECT p.职能部门代号 FROM 岗位员工new a JOIN 岗位信息new p ON p.岗位代号 = a.岗位代号 "
                                         "WHERE a.员工代号 = ? AND a.离岗日期 IS NULL)")
                              .arg(bindMarks(commercial.size())),
                          binds);
    return readOffices(q); // by code
}

QString officeName(Db& db, const QString& code)
{
    if (code.isEmpty()) return QString();
    return db.scalar(QStringLiteral("SELECT GYD_Name FROM 设置管理处 WHERE GYD_DH = ?"), {code}).toString().trimmed();
}

} // namespace reference
