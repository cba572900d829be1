#pragma once
// The lists the collection report windows fill when they open: offices,
// payment methods and collectors (the fee tree is reference/feeitemtree.h). Each is one fixed statement.
#include <QList>
#include <QString>
#include <QStringList>

#include "reference/reference_data.h"

class Db;
class DbError;

namespace reports {

// The offices of the user's department (职能部门对应管理项目设置, link not ended) marked
// commercial (商用物业 = 1), by the length of the code, then the code (code and name).
QList<reference::OfficeChoice> departmentCommercialOffices(Db& db, const QString& dept);

// "选择全部" and then the methods of 收款方式列表 in the table's order.
QStringList methodChoiceEntries(Db& db);
// "选择全部" and then the holders of the department's posts (岗位信息new.工号) by post
// code (a person with two posts twice, a post nobody holds left out).
QStringList collectorEntries(Db& db, const QString& dept);

// How the collection report windows tell a list they could not read when they open:
// the plain sentence of a known kind of failure, then the error number, one blank and
// the database's description, under the program's name.
QString openingFailureText(const DbError& e);
void tellOpeningFailure(const DbError& e);

} // namespace reports
