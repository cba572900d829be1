#pragma once
// The database schema, declared once for both back ends.
//
// Each area (common, reference, property, ...) owns its tables and registers
// numbered upgrade steps for them. A new database gets every step; an existing
// one gets the steps it has not had yet, each in its own transaction, and the
// version reached is kept per area in corvanta_schema. Steps look before they
// alter (createTable skips a table that exists, addColumn a column that exists),
// so running one twice is harmless.
//
// Table SQL uses the type placeholders of Dialect::expandTypes:
//   {id} identity primary key ({bigid}: 64-bit), {text}, {int}, {bigint}, {money} (18,4),
//   {dec} (20,6), {date}, {datetime}, {bool}, {blob}, {real}.
#include <QList>
#include <QString>
#include <functional>

class Db;

struct SchemaStep {
    QString area;
    int version = 0;
    QString title;
    std::function<void(Db&)> apply;
};

class SchemaRegistry {
public:
    void step(const QString& area, int version, const QString& title, std::function<void(Db&)> apply);
    const QList<SchemaStep>& steps() const { return m_steps; }
    // Highest version registered for an area, 0 when none.
    int latest(const QString& area) const;

private:
    QList<SchemaStep> m_steps;
};

namespace schema {
// Creates the table unless it exists. `sql` is a full CREATE TABLE statement with placeholders.
void createTable(Db& db, const QString& table, const QString& sql);
// Adds a column unless it exists. `type` may be a placeholder such as "{money}".
void addColumn(Db& db, const QString& table, const QString& column, const QString& type);
// Creates an index unless it exists (both back ends know IF NOT EXISTS).
void createIndex(Db& db, const QString& name, const QString& table, const QString& columns, bool unique = false);
// Statistics of how many distinct combinations `terms` (columns, and expressions in
// parentheses) of one table take together, unless they exist, on PostgreSQL; the
// table's next ANALYZE gathers them. The planner guesses a grouping by values worked
// out per row (the months of dates) from the raw columns' values otherwise: a share of
// the rows where a few hundred groups come out. Each expression must be written as the
// statements write it. SQLite keeps no such statistics: nothing is made there.
void createGroupStatistics(Db& db, const QString& name, const QString& table, const QStringList& terms);
// Gathers the tables' statistics where group statistics exist (PostgreSQL), so that
// those just made count from the next statement on; nothing on SQLite.
void gatherGroupStatistics(Db& db, const QStringList& tables);
// Version of an area in this database (0 when the area has never been created).
int currentVersion(Db& db, const QString& area);
// Brings the database up to the latest version of every registered area.
// Returns the number of steps applied; throws DbError when a step fails (that step is rolled back).
int upgrade(Db& db, const SchemaRegistry& registry);
} // namespace schema
