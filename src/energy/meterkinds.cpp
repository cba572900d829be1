/*
 * Reads and writes the kind and attribute tables, and asks for uses before a kind is renamed or
 * deleted or an attribute is deleted. These checks hand firstUse a fixed list of places, and a
 * non-empty answer goes into the refusal text. The check and the write it guards share one
 * transaction, and a refusal is thrown before the commit. A taken kind name is caught twice: by a
 * query beforehand, and by the unique violation the insert or update may still raise.
 */
#include "energy/meterkinds.h"

#include "common/blob.h"
#include "common/db.h"
#include "common/numbering.h"
#include "common/text.h"
#include "common/usage.h"

namespace energy {

namespace {

// Where a kind's name is stored besides its own row.
const QList<UseSite>& kindNamedIn()
{
    // Table, column and the words the refusal shows for that place. A further table that stores
    // kind names needs an entry here, or its rows would not stop a rename or a delete.
    static const QList<UseSite> sites = {{"电表设置", "种类", "表具"},
                                         {"单元表具设置", "表具种类", "表具关联"},
                                         {"表具属性设置", "表具种类", "表具属性"},
                                         {"单元抄表信息", "表具种类", "抄表记录"},
                                         {"能耗差异率设置", "表具种类", "差异率设置"},
                                         {"能耗APP抄见数", "表具种类", "APP抄见数"}};
    return sites;
}

const QList<UseSite>& attributeNamedIn()
{
    // Both columns hold the attribute's number, not its name, so an attribute can be renamed
    // freely while it is in use.
    static const QList<UseSite> sites = {{"电表设置", "属性", "表具"}, {"单元表具设置", "表具属性编号", "表具关联"}};
    return sites;
}

QVariant pictureValue(const QByteArray& picture)
{
    // A typed null makes the column NULL, so "no picture" is not stored as an empty value.
    if (picture.isEmpty()) return QVariant(QMetaType(QMetaType::QByteArray));
    BlobField field;
    field.appendChunk(picture);
    return field.pendingValue();
}

// Shared by the check before the write and the handling of a unique violation, so the user reads
// the same text either way.
[[noreturn]] void refuseTakenKind(const QString& name)
{
    throw DbError::refusal(S("计量器具类型【") + name + S("】已存在"));
}

RunningNumberSeries attributeSeries()
{
    // The serial is kept in 流水号 and its text in 编号; addMeterAttribute has to fill both, or the
    // series loses track of the numbers given out.
    return RunningNumberSeries::bySerialColumn(S("表具属性设置"), S("流水号"), QString(), 4).skippingNumbersIn(S("编号"));
}

} // namespace

QList<MeterKind> meterKindList(Db& db, bool byName)
{
    QSqlQuery q = db.exec(byName ? S("SELECT ID, 表具类型 FROM 表具类型列表 ORDER BY 表具类型") : S("SELECT ID, 表具类型 FROM 表具类型列表 ORDER BY ID"));
    QList<MeterKind> kinds;
    while (q.next()) kinds << MeterKind{q.value(0).toLongLong(), q.value(1).toString()};
    return kinds;
}

QByteArray kindPicture(Db& db, qint64 id)
{
    BlobField field(db, S("表具类型列表"), S("图片"), S("ID"), id);
    QByteArray bytes;
    ReadBlobToBytes(field, bytes);
    return bytes;
}

qint64 addMeterKind(Db& db, const QString& typed, const QByteArray& picture)
{
    // The trimmed name is used for the check, the insert and the message, so blanks around a name
    // do not make a second kind.
    const QString name = typed.trimmed();
    if (name.isEmpty()) throw DbError::refusal(S("请输入表具类型"));
    Transaction tx(db);
    if (db.exists(S("SELECT 1 FROM 表具类型列表 WHERE 表具类型 = ?"), {name})) refuseTakenKind(name);
    qint64 id = 0;
    try {
        id = db.insert(S("INSERT INTO 表具类型列表 (表具类型, 图片) VALUES (?, ?)"), {name, pictureValue(picture)});
    } catch (const DbError& e) {
        // Another user can store the name between the query above and this insert. That case gets
        // the same refusal; other database errors pass on unchanged.
        if (e.isUniqueViolation()) refuseTakenKind(name);
        throw;
    }
    tx.commit();
    return id;
}

bool updateMeterKind(Db& db, qint64 id, const QString& typed, const QByteArray& picture)
{
    const QString name = typed.trimmed();
    if (name.isEmpty()) throw DbError::refusal(S("请输入表具类型"));
    Transaction tx(db);
    QSqlQuery q = db.exec(S("SELECT 表具类型 FROM 表具类型列表 WHERE ID = ?"), {id});
    if (!q.next()) return false;
    const QString old = q.value(0).toString();
    // Releases the result before further statements run on the connection.
    q.finish();
    // With an unchanged name both checks are skipped, so the picture of a kind in use can still be
    // replaced.
    if (old != name) {
        if (db.exists(S("SELECT 1 FROM 表具类型列表 WHERE 表具类型 = ? AND ID <> ?"), {name, id})) refuseTakenKind(name);
        // Other tables still hold the old name, so that is the one to look for.
        if (const QString what = firstUse(db, kindNamedIn(), old); !what.isEmpty())
            throw DbError::refusal(S("计量器具类型【") + old + S("】已经有") + what + S("使用，不能修改名称！"));
    }
    try {
        // The picture is written on every update: a caller that changes the name alone must pass
        // the present picture again, or it is removed.
        db.execute(S("UPDATE 表具类型列表 SET 表具类型 = ?, 图片 = ? WHERE ID = ?"), {name, pictureValue(picture), id});
    } catch (const DbError& e) {
        if (e.isUniqueViolation()) refuseTakenKind(name);
        throw;
    }
    tx.commit();
    return true;
}

void deleteMeterKind(Db& db, qint64 id)
{
    Transaction tx(db);
    // The uses are recorded by name, so the name is read from the key before the row goes.
    const QString name = db.scalar(S("SELECT 表具类型 FROM 表具类型列表 WHERE ID = ?"), {id}).toString();
    if (const QString what = firstUse(db, kindNamedIn(), name); !what.isEmpty())
        throw DbError::refusal(S("计量器具类型【") + name + S("】已经有") + what + S("使用，不能删除！"));
    db.execute(S("DELETE FROM 表具类型列表 WHERE ID = ?"), {id});
    tx.commit();
}

QString MeterAttribute::itemText() const
{
    // Number "0003" and name "照明" give "0003 照明", for a tenant attribute "0003 照明[租户用]".
    return number + QLatin1Char(' ') + name + (tenant ? S("[租户用]") : QString());
}

QList<MeterAttribute> meterAttributes(Db& db, const QString& kind)
{
    QSqlQuery q = db.exec(S("SELECT ID, 编号, 属性, 业户表, 表具种类 FROM 表具属性设置 WHERE 表具种类 = ? ORDER BY 编号"), {kind});
    QList<MeterAttribute> list;
    while (q.next())
        list << MeterAttribute{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt() != 0,
                               q.value(4).toString()};
    return list;
}

MeterAttribute addMeterAttribute(Db& db, const QString& kind, const QString& name, bool tenant)
{
    // Trimming serves the test alone: a name of blanks is refused, but blanks around a real name
    // are stored as typed.
    if (name.trimmed().isEmpty()) throw DbError::refusal(S("请输入属性"));
    if (kind.isEmpty()) throw DbError::refusal(S("请选择表具类型"));
    MeterAttribute a{0, QString(), name, tenant, kind};
    Transaction tx(db);
    // The new key is set from inside the lambda, the number from the returned value, so the
    // attribute is complete only after both.
    const RunningNumber n = attributeSeries().insertNext(db, [&](const RunningNumber& next) {
        a.id = db.insert(S("INSERT INTO 表具属性设置 (编号, 属性, 业户表, 流水号, 表具种类) VALUES (?, ?, ?, ?, ?)"),
                         {next.text, name, tenant ? 1 : 0, next.serial, kind});
    });
    tx.commit();
    a.number = n.text;
    return a;
}

bool updateMeterAttribute(Db& db, const QString& number, const QString& name, bool tenant)
{
    if (name.trimmed().isEmpty()) throw DbError::refusal(S("请输入属性"));
    // False means that no row has this number.
    return db.execute(S("UPDATE 表具属性设置 SET 属性 = ?, 业户表 = ? WHERE 编号 = ?"), {name, tenant ? 1 : 0, number}) > 0;
}

void deleteMeterAttribute(Db& db, const QString& number)
{
    Transaction tx(db);
    if (const QString what = firstUse(db, attributeNamedIn(), number); !what.isEmpty())
        throw DbError::refusal(S("表具属性【") + number + S("】已经有") + what + S("使用，不能删除！"));
    db.execute(S("DELETE FROM 表具属性设置 WHERE 编号 = ?"), {number});
    tx.commit();
}

} // namespace energy
