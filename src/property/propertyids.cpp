/*
 * Turns building keys into comma text, back again, and into bind values; what join writes, parse
 * reads back as the same keys.
 */
#include "property/propertyids.h"


#include <QDate>
#include <QStringList>

namespace property::propertyids {

QString join(const QList<qint64>& ids)
{
    QStringList parts;
    parts.reserve(ids.size());
    for (qint64 id : ids) parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

QList<qint64> parse(const QString& text)
{
    QList<qint64> ids;
    for (const QString& piece : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        // A piece that fails clears ok, so "12,x, 31" gives 12 and 31.
        const qint64 id = piece.trimmed().toLongLong(&ok);
        if (ok) ids << id;
    }
    return ids;
}

void appendBinds(QVariantList& binds, const QList<qint64>& ids)
{
    for (qint64 id : ids) binds << id;
}

} // namespace property::propertyids
