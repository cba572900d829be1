#pragma once
// Checks a report against figures worked out by hand, on both back ends at once.
//
// ReportCheck builds the fixed mall (reportfixture.h) once into a SQLite database and
// into a PostgreSQL database on the server of CORVANTA_TEST_PG_HOST (without a server
// the program stops, as the PostgreSQL suites do), whatever CORVANTA_TEST_BACKEND says.
// check() runs one report on each, as its screen shows it (ReportColumn formats and
// the totals row), and compares each with the expected table and with the other.
//
// An expected table is a UTF-8 text file, one row a line, cells divided by tabs; lines
// starting with "#" are comments (the working of the figures). A missing file fails
// the check; with CORVANTA_WRITE_EXPECTED=1 the check writes the table it got into the
// missing file (and still fails), to be worked through by hand before it is committed.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include <memory>

#include "common/db.h"
#include "common/namedquery.h"
#include "support/namedqueries.h"
#include "common/reportframe.h"

class TestDb;

class ReportCheck {
public:
    ReportCheck();
    ~ReportCheck();
    ReportCheck(const ReportCheck&) = delete;
    ReportCheck& operator=(const ReportCheck&) = delete;

    Db& sqlite() { return m_sqlite; }
    Db& postgres() { return m_postgres; }
    // SQLite first, then PostgreSQL: the databases a test runs each case on.
    QList<Db*> both() { return {&m_sqlite, &m_postgres}; }

    // The table of a report on one database: rows as shown.
    using Table = std::function<QList<QStringList>(Db&)>;
    // Empty when both back ends give the expected table; otherwise what differs.
    QString check(const Table& table, const QString& expectedFile);

    // The texts of a query that differs by back end, on this one data set: the SQLite
    // text on SQLite, the PostgreSQL text on the server and, where it runs there too
    // (`sqliteTextOnServer`), the SQLite text on the server. Empty when all give the
    // same rows (cells as namedqueries::cellText gives them, or as `read` reads a row
    // from a text of that back end, for a sum each back end gives in its own form;
    // sorted first for a read whose order the program does not rest on), otherwise
    // which differ and where; no rows at all is a failure (the data set does not try
    // the query). `values` gives the values on a database (its ids, lists in its
    // dialect's own form).
    QString sameRows(const NamedQuery& query, const std::function<QVariantMap(Db&)>& values, const namedqueries::SameRows& how = {});

    // The expected table of a file (comments and blank lines left out); *exists false when missing.
    static QList<QStringList> readExpected(const QString& path, bool* exists = nullptr);
    static QString toText(const QList<QStringList>& table);
    // A report's rows as text, one string a cell.
    static QList<QStringList> textOf(const report::Rows& rows);
    // The first difference between two tables, or empty.
    static QString difference(const QList<QStringList>& expected, const QList<QStringList>& got);

private:
    std::unique_ptr<TestDb> m_sqliteDb;
    std::unique_ptr<TestDb> m_postgresDb;
    Db m_sqlite{QStringLiteral("report-check-sqlite")};
    Db m_postgres{QStringLiteral("report-check-postgres")};
};
