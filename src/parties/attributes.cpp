/*
 * Maintains the coloured attributes of a party table: listing, adding, changing and deleting them,
 * and converting their colours between Qt and the stored number. The callers name the table, which
 * is put into the SQL text because a table name cannot be a bound parameter; it must therefore be
 * a known name and not user input. Adding draws the next number from the table's series, and
 * deleting is refused while the attribute's number is in use.
 */
#include "parties/attributes.h"

#include <QApplication>
#include <QPalette>

#include "common/numbering.h"
#include "common/db.h"
#include "common/usage.h"

namespace parties::attributes {

const QList<QColor>& palette()
{
    static const QList<QColor> p = {
        QColor(255, 192, 192), QColor(255, 224, 192), QColor(255, 255, 192), QColor(192, 255, 192), QColor(192, 255, 255),
        QColor(192, 192, 255), QColor(255, 192, 128), QColor(255, 255, 128), QColor(128, 255, 128), QColor(128, 255, 255),
        QColor(128, 128, 255), QColor(255, 128, 255), QColor(255, 255, 0),   QColor(255, 128, 0),   QColor(0, 255, 0),
        QColor(0, 255, 255),   QColor(0, 192, 192),   QColor(128, 128, 0),
    };
    return p;
}

// Red sits in the lowest byte and blue in the highest, the reverse of the usual RGB hex order:
// (255, 192, 128) becomes 255 + 49152 + 8388608 = 8438015.
qint64 toColourValue(const QColor& c)
{
    return qint64(c.red()) + 256 * qint64(c.green()) + 65536 * qint64(c.blue());
}

QColor fromColourValue(qint64 v)
{
    // No colour, or a value outside three bytes, falls back to the application's normal field
    // background.
    if (v == kNoColour || v < 0 || v > 0xFFFFFF) return QApplication::palette().color(QPalette::Base);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// Accepts decimal text or the "&H" hex form with an optional closing "&": "&HFF00&" gives 65280,
// which is pure green. Text that cannot be read gives 0, which is black.
qint64 parseColourText(const QString& s)
{
    const QString t = s.trimmed();
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        QString hex = t.mid(2);
        if (hex.endsWith(QLatin1Char('&'))) hex.chop(1);
        return hex.toLongLong(nullptr, 16);
    }
    return t.toLongLong();
}

RunningNumberSeries numberSeries(const QString& table)
{
    return RunningNumberSeries::bySerialColumn(table, QStringLiteral("LSH"), QStringLiteral("S-"), 4)
        .skippingNumbersIn(QStringLiteral("编号"));
}

QList<Attribute> list(Db& db, const QString& table)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT ID, 编号, 性质, 颜色, LSH FROM %1 ORDER BY 编号").arg(table));
    QList<Attribute> out;
    while (q.next())
        out << Attribute{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toLongLong(),
                         q.value(4).toLongLong()};
    return out;
}

namespace {
void refuseBlankName(const QString& name)
{
    if (name.trimmed().isEmpty()) throw DbError::refusal(QStringLiteral("请输入属性"));
}
} // namespace

Attribute insert(Db& db, const QString& table, const QString& name, qint64 colour)
{
    refuseBlankName(name);
    const QString sql = QStringLiteral("INSERT INTO %1 (编号, 性质, 颜色, LSH) VALUES (?, ?, ?, ?)").arg(table);
    qint64 id = 0;
    // The series supplies the number and the lambda stores the row with it, so the text and serial
    // returned below are the ones written.
    const RunningNumber row = numberSeries(table).insertNext(db, [&](const RunningNumber& n) {
        id = db.insert(sql, {n.text, name, colour, n.serial});
    });
    return Attribute{id, row.text, name, colour, row.serial};
}

// False means that no row has this id, for instance because it was deleted meanwhile.
bool update(Db& db, const QString& table, qint64 id, const QString& name, qint64 colour)
{
    refuseBlankName(name);
    return db.execute(QStringLiteral("UPDATE %1 SET 性质 = ?, 颜色 = ? WHERE ID = ?").arg(table), {name, colour, id}) > 0;
}

// An empty result means the attribute is gone, deleted now or earlier; any other text is the
// reason for refusing. The use check and the deletion share one transaction, and only a real
// deletion commits it.
QString remove(Db& db, const QString& table, qint64 id)
{
    Transaction tx(db);
    const QVariant number = db.scalar(QStringLiteral("SELECT 编号 FROM %1 WHERE ID = ?").arg(table), {id});
    if (!number.isValid() || number.isNull()) return QString(); // already gone
    static const QList<UseSite> customers = {{"客户信息", "客户属性", "商户"}};
    static const QList<UseSite> owners = {{"业主信息", "业主属性", "业主"}};
    // Use is looked up by the attribute's number, not its ID. Any table other than the owners' is
    // checked against the customers.
    const QString what = firstUse(db, table == kOwnerTable ? owners : customers, number);
    if (!what.isEmpty()) return QStringLiteral("该属性已有%1使用，不能删除！").arg(what);
    db.execute(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(table), {id});
    tx.commit();
    return QString();
}

} // namespace parties::attributes
