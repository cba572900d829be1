#pragma once
// The attribute lists of customers (客户属性) and owners (业主属性): a number
// "S-" + serial, a name and one of eighteen palette colours stored as a colour
// value red + 256 x green + 65536 x blue.
#include <QColor>
#include <QList>
#include <QString>

#include "common/numbering.h"

class Db;

namespace parties::attributes {

inline const QString kCustomerTable = QStringLiteral("客户属性");
inline const QString kOwnerTable = QStringLiteral("业主属性");
// The system window background, which stands for "no colour" and is never stored.
inline const QString kNoColourText = QStringLiteral("&H80000005");
constexpr qint64 kNoColour = 0x80000005LL;

struct Attribute {
    qint64 id = 0;
    QString number;    // 编号
    QString name;      // 性质
    qint64 colour = 0; // 颜色
    qint64 serial = 0; // LSH
    // The text a choice list or tree shows: number, one space, name.
    QString caption() const { return number + QLatin1Char(' ') + name; }
};

// The eighteen colours offered, three rows of six.
const QList<QColor>& palette();
qint64 toColourValue(const QColor& c);
// A stored colour value as a colour; the no-colour value gives the window background.
QColor fromColourValue(qint64 v);
// A colour text as the lists keep it: decimal, or hexadecimal after "&H".
qint64 parseColourText(const QString& s);

// Attribute numbers: "S-" and a serial of at least four digits, per list.
RunningNumberSeries numberSeries(const QString& table);

QList<Attribute> list(Db& db, const QString& table);
// Inserts with the next free number; the row as stored. Both refuse a blank name
// (DbError::refusal).
Attribute insert(Db& db, const QString& table, const QString& name, qint64 colour);
// Changes name and colour only.
bool update(Db& db, const QString& table, qint64 id, const QString& name, qint64 colour);
// Deletes an attribute no customer (owner) carries; otherwise the refusal to show.
// Empty when it is deleted or already gone.
QString remove(Db& db, const QString& table, qint64 id);

} // namespace parties::attributes
