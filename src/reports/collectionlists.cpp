/*
 * Fills the opening lists of the collection report windows from the database and words the message
 * for a list that could not be read. Entry 0 of the method and collector lists is 选择全部 and not a
 * value, so code that maps a chosen index has to treat it apart, as collected::chosenMethods does.
 */
#include "reports/collectionlists.h"

#include <QSqlQuery>

#include "collection/deskchoices.h"
#include "common/db.h"
#include "common/messages.h"

namespace reports {

QList<reference::OfficeChoice> departmentCommercialOffices(Db& db, const QString& dept)
{
    // Sorting by length first puts a code 9 before 10, which plain text order would not.
    QSqlQuery q = db.exec(QStringLiteral("SELECT g.GYD_DH, g.GYD_Name FROM 设置管理处 g JOIN 职能部门对应管理项目设置 k ON k.管理处代号 = g.GYD_DH "
                                         "WHERE k.职能部门编号 = ? AND k.终止日期 IS NULL AND g.商用物业 = 1 "
                                         "ORDER BY LENGTH(g.GYD_DH), g.GYD_DH"),
                          {dept});
    QList<reference::OfficeChoice> out;
    while (q.next()) {
        reference::OfficeChoice o;
        o.code = nullableText(q.value(0));
        o.name = nullableText(q.value(1));
        out << o;
    }
    return out;
}

QStringList methodChoiceEntries(Db& db)
{
    QStringList out{QStringLiteral("选择全部")};
    for (const collection::PaymentMethod& m : collection::paymentMethods(db)) out << m.name;
    return out;
}

QStringList collectorEntries(Db& db, const QString& dept)
{
    // A post names its holder (工号); the post links of 岗位员工new are not read, so a
    // post nobody holds lists nobody, whoever was once linked to it.
    QSqlQuery q = db.exec(QStringLiteral("SELECT e.姓名 FROM 岗位信息new p JOIN 员工档案 e ON e.工号 = p.工号 "
                                         "WHERE p.职能部门代号 = ? ORDER BY p.岗位代号"),
                          {dept});
    QStringList out{QStringLiteral("选择全部")};
    while (q.next()) out << q.value(0).toString();
    return out;
}

QString openingFailureText(const DbError& e)
{
    // A refusal, or an error without a native code, is told in its own text; the number and
    // description are added for the others.
    if (e.isRefusal() || e.nativeCode().isEmpty()) return e.text();
    return e.plainLead() + e.nativeCode() + QLatin1Char(' ') + e.description();
}

void tellOpeningFailure(const DbError& e)
{
    Messages::error(openingFailureText(e));
}

} // namespace reports
