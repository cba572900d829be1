#include "namedqueries.h"

#include <QSqlRecord>
#include <algorithm>

#include "reportcheck.h"

namespace namedqueries {

QString cellText(const QVariant& v)
{
    if (v.isNull()) return QStringLiteral("<null>");
    const std::optional<Decimal> n = Decimal::parse(v.toString().trimmed());
    return n ? n->toString(4) : v.toString();
}

QList<QStringList> rowsOf(Db& db, const BoundStatement& statement, DbBackend text, const RowReader& read)
{
    QSqlQuery q = db.exec(statement.sql, statement.binds);
    const Dialect dialect(text);
    QList<QStringList> out;
    while (q.next()) {
        if (read) {
            out << read(q, dialect);
            continue;
        }
        QStringList cells;
        for (int c = 0; c < q.record().count(); ++c) cells << cellText(q.value(c));
        out << cells;
    }
    return out;
}

QString bothTextsHere(Db& db, const NamedQuery& query, const QVariantMap& values, const SameRows& how)
{
    QList<QStringList> rows[2];
    const DbBackend texts[2] = {DbBackend::SQLite, DbBackend::PostgreSQL};
    for (int i = 0; i < 2; ++i) {
        try {
            rows[i] = rowsOf(db, query.boundAs(texts[i], values), texts[i], how.read);
            if (how.anyOrder) std::sort(rows[i].begin(), rows[i].end());
        } catch (const DbError& e) {
            return QStringLiteral("%1 text (%2): %3\n%4")
                .arg(i == 0 ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL"), query.name, e.text(), e.sql());
        }
    }
    if (rows[0].isEmpty()) return QStringLiteral("%1 gives no rows: the data does not try the query").arg(query.name);
    const QString why = ReportCheck::difference(rows[0], rows[1]);
    return why.isEmpty() ? QString() : QStringLiteral("PostgreSQL text against SQLite text (%1): %2").arg(query.name, why);
}

} // namespace namedqueries
