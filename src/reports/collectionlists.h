#pragma once
// The lists the collection report windows fill when they open: offices, fee trees,
// payment methods and collectors. Each is one fixed statement.
#include <QList>
#include <QString>
#include <QStringList>

class Db;

namespace reports {

// The offices of the user's department (职能部门对应管理项目设置, link not ended) marked
// commercial (商用物业 = 1), by the length of the code, then the code: "code name".
QStringList departmentCommercialOffices(Db& db, const QString& dept);

// A fee tree: one node per category with its leaves (key "X" + leaf key).
struct FeeCategory {
    QString name;
    QList<QPair<QString, QString>> leaves; // key (DH or display name), text
};
// Categories in text order, each with its items by code (retired ones with
// `currentOnly` false; with it true only items without 终止日期, by code length then code).
QList<FeeCategory> feeItemTree(Db& db, bool currentOnly);
// Categories with the distinct display names of their items (items without one left
// out; a display name used in two categories under each).
QList<FeeCategory> displayNameTree(Db& db);

// "选择全部" and then the methods of 收款方式列表 in the table's order.
QStringList methodChoiceEntries(Db& db);
// "选择全部" and then the holders of the department's posts by post code (a person
// with two posts twice).
QStringList collectorEntries(Db& db, const QString& dept);

} // namespace reports
