#pragma once
// Meter kinds (表具类型列表, each with an optional picture) and the attributes of
// each kind (表具属性设置). Other tables name a kind by its name and an attribute by
// its number, so a kind or attribute still named is neither renamed nor deleted.
// Refusals throw DbError::refusal with the message to show; every write is one
// transaction.
#include <QByteArray>
#include <QList>
#include <QString>

class Db;

namespace energy {

struct MeterKind {
    qint64 id = 0;
    QString name;
};
// Every kind by name (the register and link screens), or in key order (the kind dialog).
QList<MeterKind> meterKindList(Db& db, bool byName = true);
// The kind's picture; empty when it has none.
QByteArray kindPicture(Db& db, qint64 id);
// Adds a kind (name trimmed); an existing name is refused with
// "计量器具类型【name】已存在". Returns the new key.
qint64 addMeterKind(Db& db, const QString& name, const QByteArray& picture);
// Renames a kind and replaces its picture (empty: none). A name taken by another
// kind, or a rename of a kind still named elsewhere, is refused. False when the
// kind no longer exists.
bool updateMeterKind(Db& db, qint64 id, const QString& name, const QByteArray& picture);
// Deletes a kind no table names any more; refused otherwise.
void deleteMeterKind(Db& db, qint64 id);

struct MeterAttribute {
    qint64 id = 0;
    QString number; // 编号
    QString name;   // 属性, as typed
    bool tenant = false;
    QString kind;
    // "number name", with "[租户用]" after a tenant attribute's name.
    QString itemText() const;
};
// The attributes of a kind by number.
QList<MeterAttribute> meterAttributes(Db& db, const QString& kind);
// Adds an attribute under the next free number (0001, 0002, …, numbers over all
// kinds). A blank name is refused with "请输入属性".
MeterAttribute addMeterAttribute(Db& db, const QString& kind, const QString& name, bool tenant);
// Changes the name and tenant flag of the attribute with that number.
bool updateMeterAttribute(Db& db, const QString& number, const QString& name, bool tenant);
// Deletes an attribute no meter or link names; refused otherwise.
void deleteMeterAttribute(Db& db, const QString& number);

} // namespace energy
