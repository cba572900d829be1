#pragma once
// The notice types (通知单类型), the fee items each covers (通知单类型对应收费项目)
// and the departments that may use it (通知单使用部门设置). Data access only: it
// takes Db&, refuses what the user can mend with DbError::refusal (the message to
// show) and never shows a message itself.
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class Db;

namespace notices::noticetypes {

struct Type {
    qint64 id = 0;
    QString name;
    bool byDisplayName = false;
};

// The types of one kind, in stored order (the type screen's list).
QList<Type> ofKind(Db& db, bool byDisplayName);
// Every type ordered by name (the designer's list).
QList<Type> all(Db& db);
std::optional<Type> byName(Db& db, const QString& name);
// Every type in stored order, or only those the department uses (a using-department
// setting, ended or not), each once: the notice screens' type lists.
QList<Type> forNotices(Db& db, const QString& department, bool allTypes);

// A new type. Refused: a name that cannot name its layout files, or one that a
// type of either kind already has ("<name>格式已经存在，请输入新的名称").
qint64 add(Db& db, const QString& name, bool byDisplayName);
// The designer's save registers a name that is no type yet as a type by code;
// a known name changes nothing. Returns whether a row was added.
bool registerByDesigner(Db& db, const QString& name);
// Deletes a type with its fee-item and department rows in one transaction;
// refused while notices carry its name.
void remove(Db& db, qint64 id);

// ---- fee items of a type ----
struct Item {
    qint64 id = 0;
    QString value; // a fee-item code, or a display name
    bool detail = true;
};
QList<Item> items(Db& db, const QString& typeName);
// Stores a row (id 0: a new one); returns its id. Refused: no fee item, or one the
// type already has.
qint64 saveItem(Db& db, const QString& typeName, qint64 id, const QString& value, bool detail);
void removeItem(Db& db, qint64 id);

// What the fee-item chooser offers: "code name" entries ordered by code as text,
// or the distinct display names in ascending order.
struct Choice {
    QString text;  // as shown
    QString value; // as stored: the code, or the display name
};
QList<Choice> feeItemChoices(Db& db, bool byDisplayName);

// ---- using departments ----
struct Department {
    qint64 id = 0;
    QString code;
    QString name;
    QDate from;
};
// The current rows (no 终止日期) of a type, in stored order.
QList<Department> usingDepartments(Db& db, qint64 typeId);
// Adds a current row. Refused: a code that is not a current department
// ("请选择部门！"), or one the type already has a current row for.
qint64 addDepartment(Db& db, qint64 typeId, const QString& code, const QDate& from, const QString& operatorNo);
void removeDepartment(Db& db, qint64 id);

} // namespace notices::noticetypes