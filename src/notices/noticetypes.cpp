/*
 * Reads and changes the notice types, the fee items each type takes and the departments that use
 * it. Fee items hang on the type's name and departments on its ID, so a change to a type has to
 * respect both links. Writes that check first run the check and the change in one Transaction and
 * commit last; a rule that is broken leaves as a DbError refusal with the text for the user. The
 * tables' unique constraints back the checks up, and a violation is turned into the same refusal
 * or result.
 */
#include "notices/noticetypes.h"

#include "common/db.h"
#include "common/usage.h"
#include "notices/layoutfile.h"

namespace notices::noticetypes {

namespace {

QString existsMessage(const QString& name)
{
    return name + QStringLiteral("格式已经存在，请输入新的名称");
}

// Reads by position, so each statement passed in must select ID, name and display-name flag in
// that order.
QList<Type> readTypes(QSqlQuery q)
{
    QList<Type> out;
    while (q.next()) out << Type{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toInt() != 0};
    return out;
}

} // namespace

QList<Type> ofKind(Db& db, bool byDisplayName)
{
    return readTypes(
        db.exec(QStringLiteral("SELECT ID, 类型名称, 按显示名 FROM 通知单类型 WHERE 按显示名 = ? ORDER BY ID"), {byDisplayName ? 1 : 0}));
}

QList<Type> all(Db& db)
{
    return readTypes(db.exec(QStringLiteral("SELECT ID, 类型名称, 按显示名 FROM 通知单类型 ORDER BY 类型名称, ID")));
}

QList<Type> forNotices(Db& db, const QString& department, bool allTypes)
{
    if (allTypes) return readTypes(db.exec(QStringLiteral("SELECT ID, 类型名称, 按显示名 FROM 通知单类型 ORDER BY ID")));
    // EXISTS gives a type once even when the department has several rows for it; a join would
    // repeat the type.
    return readTypes(db.exec(QStringLiteral("SELECT t.ID, t.类型名称, t.按显示名 FROM 通知单类型 t WHERE EXISTS (SELECT 1 FROM "
                                            "通知单使用部门设置 d WHERE d.通知单类型ID = t.ID AND d.部门代号 = ?) "
                                            "ORDER BY t.ID"),
                             {department}));
}

std::optional<Type> byName(Db& db, const QString& name)
{
    const QList<Type> t = readTypes(db.exec(QStringLiteral("SELECT ID, 类型名称, 按显示名 FROM 通知单类型 WHERE 类型名称 = ?"), {name}));
    // The name is unique in the table, so there is at most one row.
    if (t.isEmpty()) return std::nullopt;
    return t.first();
}

// The name is checked by the layout file's naming rule before the database is touched. Returns the
// new type's ID.
qint64 add(Db& db, const QString& name, bool byDisplayName)
{
    const QString why = notices::noticefile::typeNameRefusal(name);
    if (!why.isEmpty()) throw DbError::refusal(why);
    Transaction tx(db);
    if (byName(db, name)) throw DbError::refusal(existsMessage(name));
    qint64 id = 0;
    try {
        id = db.insert(QStringLiteral("INSERT INTO 通知单类型 (类型名称, 按显示名) VALUES (?, ?)"), {name, byDisplayName ? 1 : 0});
    } catch (const DbError& e) {
        // Another user can insert the same name after the byName check; the unique constraint
        // catches that, and the user reads the same message as for the check.
        if (e.isUniqueViolation()) throw DbError::refusal(existsMessage(name));
        throw;
    }
    tx.commit();
    return id;
}

// Unlike add, a name already registered is no error: the result is false and the existing row
// keeps its flag. A new row gets flag 0, so its fee items are chosen by code, not by display name.
bool registerByDesigner(Db& db, const QString& name)
{
    const QString why = notices::noticefile::typeNameRefusal(name);
    if (!why.isEmpty()) throw DbError::refusal(why);
    Transaction tx(db);
    if (byName(db, name)) return false;
    try {
        db.insert(QStringLiteral("INSERT INTO 通知单类型 (类型名称, 按显示名) VALUES (?, 0)"), {name});
    } catch (const DbError& e) {
        if (e.isUniqueViolation()) return false; // another user registered it meanwhile
        throw;
    }
    tx.commit();
    return true;
}

void remove(Db& db, qint64 id)
{
    Transaction tx(db);
    // The name is read before anything is deleted, because the notices and the fee item rows refer
    // to the type by name. An ID that no longer exists ends the call quietly.
    const QVariant name = db.scalar(QStringLiteral("SELECT 类型名称 FROM 通知单类型 WHERE ID = ?"), {id});
    if (!name.isValid()) return;
    // A type that a notice carries in its 格式 column must stay; the refusal names the use found.
    const QString use = firstUse(db, {{"收费通知单信息", "格式", "付款通知单"}}, name);
    if (!use.isEmpty()) throw DbError::refusal(QStringLiteral("已有%1使用了%2格式，不能删除！").arg(use, name.toString()));
    // The dependent rows go first and the type last, all in one transaction, so no fee item or
    // department row is left pointing at a deleted type.
    db.execute(QStringLiteral("DELETE FROM 通知单类型对应收费项目 WHERE 类型 = ?"), {name});
    db.execute(QStringLiteral("DELETE FROM 通知单使用部门设置 WHERE 通知单类型ID = ?"), {id});
    db.execute(QStringLiteral("DELETE FROM 通知单类型 WHERE ID = ?"), {id});
    tx.commit();
}

QList<Item> items(Db& db, const QString& typeName)
{
    QList<Item> out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT ID, 收费项目, 显示明细 FROM 通知单类型对应收费项目 WHERE 类型 = ? ORDER BY 收费项目, ID"),
                          {typeName});
    while (q.next()) out << Item{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toInt() == 1};
    return out;
}

// An id above 0 changes that row, otherwise a new one is inserted; the row's ID is returned either
// way. The value is stored as given, the trimming serves only the test for emptiness.
qint64 saveItem(Db& db, const QString& typeName, qint64 id, const QString& value, bool detail)
{
    if (value.trimmed().isEmpty()) throw DbError::refusal(QStringLiteral("请选择收费项目！"));
    const QString taken = QStringLiteral("%1已经是本格式的收费项目，请核对！").arg(value);
    Transaction tx(db);
    // Leaving out the row's own ID lets a row be saved with its fee item unchanged, for instance
    // when only the detail flag differs.
    if (db.exists(QStringLiteral("SELECT 1 FROM 通知单类型对应收费项目 WHERE 类型 = ? AND 收费项目 = ? AND ID <> ?"),
                  {typeName, value, id}))
        throw DbError::refusal(taken);
    try {
        if (id > 0)
            db.execute(QStringLiteral("UPDATE 通知单类型对应收费项目 SET 收费项目 = ?, 显示明细 = ? WHERE ID = ?"),
                       {value, detail ? 1 : 0, id});
        else
            id = db.insert(QStringLiteral("INSERT INTO 通知单类型对应收费项目 (类型, 收费项目, 显示明细) VALUES (?, ?, ?)"),
                           {typeName, value, detail ? 1 : 0});
    } catch (const DbError& e) {
        if (e.isUniqueViolation()) throw DbError::refusal(taken);
        throw;
    }
    tx.commit();
    return id;
}

void removeItem(Db& db, qint64 id)
{
    db.execute(QStringLiteral("DELETE FROM 通知单类型对应收费项目 WHERE ID = ?"), {id});
}

// Pairs a text with a value, matching the two kinds of type. By display name both are the same,
// and DISTINCT merges items that share a name. By code, item 01 named 租金 gives "01 租金" with the
// value "01".
QList<Choice> feeItemChoices(Db& db, bool byDisplayName)
{
    QList<Choice> out;
    if (byDisplayName) {
        QSqlQuery q = db.exec(QStringLiteral("SELECT DISTINCT 显示名称 FROM SetupSFXM WHERE 显示名称 IS NOT NULL AND 显示名称 <> '' "
                                             "ORDER BY 显示名称"));
        while (q.next()) out << Choice{q.value(0).toString(), q.value(0).toString()};
    } else {
        QSqlQuery q = db.exec(QStringLiteral("SELECT DH, XM FROM SetupSFXM ORDER BY DH"));
        while (q.next()) {
            const QString dh = q.value(0).toString().trimmed();
            out << Choice{dh + QLatin1Char(' ') + q.value(1).toString().trimmed(), dh};
        }
    }
    return out;
}

// Only rows without an end date count as current.
QList<Department> usingDepartments(Db& db, qint64 typeId)
{
    QList<Department> out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT ID, 部门代号, 部门名称, 设置日期 FROM 通知单使用部门设置 "
                                         "WHERE 通知单类型ID = ? AND 终止日期 IS NULL ORDER BY ID"),
                          {typeId});
    while (q.next()) out << Department{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), toDate(q.value(3))};
    return out;
}

qint64 addDepartment(Db& db, qint64 typeId, const QString& code, const QDate& from, const QString& operatorNo)
{
    const QString taken = QStringLiteral("已经设置了该部门对应的通知单格式，请核对！");
    if (!from.isValid()) throw DbError::refusal(QStringLiteral("日期格式不正确，请核对！"));
    Transaction tx(db);
    // The lookup does two jobs: it proves that the code belongs to a department still in force,
    // and it supplies the name that is copied into the new row.
    const QVariant name =
        db.scalar(QStringLiteral("SELECT 职能部门名称 FROM 职能部门new WHERE 职能部门编号 = ? AND 终止日期 IS NULL"), {code.trimmed()});
    if (code.trimmed().isEmpty() || !name.isValid()) throw DbError::refusal(QStringLiteral("请选择部门！"));
    if (!db.exists(QStringLiteral("SELECT 1 FROM 通知单类型 WHERE ID = ?"), {typeId}))
        throw DbError::refusal(QStringLiteral("该通知单格式已不存在，请核对！"));
    // Only current rows block the entry, as in the partial unique index on type and department, so
    // an ended row does not prevent a new one.
    if (db.exists(QStringLiteral("SELECT 1 FROM 通知单使用部门设置 WHERE 通知单类型ID = ? AND 部门代号 = ? AND 终止日期 IS NULL"),
                  {typeId, code.trimmed()}))
        throw DbError::refusal(taken);
    qint64 id = 0;
    try {
        // 终止日期 is left out and so stays NULL, which makes the row current for usingDepartments.
        id = db.insert(QStringLiteral("INSERT INTO 通知单使用部门设置 (通知单类型ID, 部门代号, 部门名称, 设置日期, CzyDH) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       {typeId, code.trimmed(), name.toString().trimmed(), dateParam(from), operatorNo});
    } catch (const DbError& e) {
        if (e.isUniqueViolation()) throw DbError::refusal(taken);
        throw;
    }
    tx.commit();
    return id;
}

// Deletes the row outright instead of setting its end date, so no trace of the assignment remains
// in this table.
void removeDepartment(Db& db, qint64 id)
{
    db.execute(QStringLiteral("DELETE FROM 通知单使用部门设置 WHERE ID = ?"), {id});
}

} // namespace notices::noticetypes
