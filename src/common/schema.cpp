/*
 * Brings a database up to the schema that the registry describes. upgrade walks the registered
 * steps in order, compares each with the version stored for its area, and applies those still due.
 * The helpers look at the database before they change it and pass types through the dialect, so
 * one statement serves both back ends. The version table is made first, because the loop writes to
 * it.
 */
#include "common/schema.h"

#include "common/db.h"

void SchemaRegistry::step(const QString& area, int version, const QString& title, std::function<void(Db&)> apply)
{
    m_steps.append(SchemaStep{area, version, title, std::move(apply)});
}

int SchemaRegistry::latest(const QString& area) const
{
    int v = 0;
    for (const auto& s : m_steps)
        if (s.area == area && s.version > v) v = s.version;
    return v;
}

namespace schema {

void createTable(Db& db, const QString& table, const QString& sql)
{
    if (db.tableExists(table)) return;
    db.exec(db.dialect().expandTypes(sql));
}

void addColumn(Db& db, const QString& table, const QString& column, const QString& type)
{
    // Only the name is compared: a column that exists keeps its type even when another one is
    // asked for.
    if (db.columnExists(table, column)) return;
    db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, column, db.dialect().expandTypes(type)));
}

void createIndex(Db& db, const QString& name, const QString& table, const QString& columns, bool unique)
{
    db.exec(QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                .arg(unique ? QStringLiteral("UNIQUE ") : QString(), name, table, columns));
}

void createGroupStatistics(Db& db, const QString& name, const QString& table, const QStringList& terms)
{
    if (!db.dialect().isPostgres()) return;
    db.exec(QStringLiteral("CREATE STATISTICS IF NOT EXISTS %1 (ndistinct) ON %2 FROM %3")
                .arg(checkedSqlName(name), terms.join(QStringLiteral(", ")), checkedSqlName(table)));
}

void gatherGroupStatistics(Db& db, const QStringList& tables)
{
    if (db.dialect().isPostgres()) db.refreshStatistics(tables);
}

static void ensureVersionTable(Db& db)
{
    createTable(db, QStringLiteral("corvanta_schema"),
                QStringLiteral("CREATE TABLE corvanta_schema (area {text} PRIMARY KEY, version {int} NOT NULL)"));
}

int currentVersion(Db& db, const QString& area)
{
    if (!db.tableExists(QStringLiteral("corvanta_schema"))) return 0;
    return db.scalar(QStringLiteral("SELECT version FROM corvanta_schema WHERE area = ?"), {area}).toInt();
}

int upgrade(Db& db, const SchemaRegistry& registry)
{
    ensureVersionTable(db);
    int applied = 0;
    // Steps run in registration order: areas register after the areas they build on.
    for (const SchemaStep& s : registry.steps()) {
        // The version is read afresh for each step, so the steps of an area have to be registered
        // in ascending order: with 2 before 1, step 1 would be skipped.
        if (currentVersion(db, s.area) >= s.version) continue;
        Transaction tx(db);
        s.apply(db);
        // The version is stored inside the step's own transaction, so a failure undoes both and
        // the next upgrade begins with the same step.
        if (db.exists(QStringLiteral("SELECT 1 FROM corvanta_schema WHERE area = ?"), {s.area}))
            db.execute(QStringLiteral("UPDATE corvanta_schema SET version = ? WHERE area = ?"), {s.version, s.area});
        else
            db.execute(QStringLiteral("INSERT INTO corvanta_schema (area, version) VALUES (?, ?)"), {s.area, s.version});
        tx.commit();
        ++applied;
    }
    return applied;
}

} // namespace schema
