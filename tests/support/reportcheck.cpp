#include "reportcheck.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include "namedqueries.h"
#include "reportfixture.h"
#include "testdb.h"

namespace {

// A test database on the named back end, whatever the run's: TestDb reads the back end
// from CORVANTA_TEST_BACKEND when it is made, so the variable names it for that moment.
std::unique_ptr<TestDb> testDbOn(const char* backend)
{
    const QByteArray runs = qgetenv("CORVANTA_TEST_BACKEND");
    qputenv("CORVANTA_TEST_BACKEND", backend);
    auto db = std::make_unique<TestDb>(false);
    qputenv("CORVANTA_TEST_BACKEND", runs);
    return db;
}

} // namespace

ReportCheck::ReportCheck()
{
    m_sqliteDb = testDbOn("sqlite");
    m_sqliteDb->openSecond(m_sqlite);
    m_postgresDb = testDbOn("postgres");
    m_postgresDb->openSecond(m_postgres);
    try {
        reportfixture::build(m_sqlite);
        reportfixture::build(m_postgres);
    } catch (const DbError& e) {
        qFatal("cannot build the report fixture: %s\n%s", qPrintable(e.text()), qPrintable(e.sql()));
    }
}

ReportCheck::~ReportCheck()
{
    m_sqlite.close();
    m_postgres.close();
    m_postgresDb.reset();
    m_sqliteDb.reset();
}

QList<QStringList> ReportCheck::readExpected(const QString& path, bool* exists)
{
    QList<QStringList> rows;
    QFile f(path);
    if (exists) *exists = f.exists();
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return rows;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        rows << line.split(QLatin1Char('\t'));
    }
    return rows;
}

QList<QStringList> ReportCheck::textOf(const report::Rows& rows)
{
    QList<QStringList> out;
    for (const QVariantList& r : rows) {
        QStringList cells;
        for (const QVariant& v : r) cells << v.toString();
        out << cells;
    }
    return out;
}

QString ReportCheck::toText(const QList<QStringList>& table)
{
    QString out;
    for (const QStringList& r : table) out += r.join(QLatin1Char('\t')) + QLatin1Char('\n');
    return out;
}

QString ReportCheck::difference(const QList<QStringList>& expected, const QList<QStringList>& got)
{
    for (int i = 0; i < qMin(expected.size(), got.size()); ++i)
        if (expected.at(i) != got.at(i))
            return QStringLiteral("row %1: expected [%2], got [%3]")
                .arg(i + 1)
                .arg(expected.at(i).join(QLatin1Char('|')), got.at(i).join(QLatin1Char('|')));
    if (expected.size() != got.size()) return QStringLiteral("expected %1 rows, got %2").arg(expected.size()).arg(got.size());
    return QString();
}

QString ReportCheck::sameRows(const NamedQuery& query, const std::function<QVariantMap(Db&)>& values, const namedqueries::SameRows& how)
{
    struct Run {
        const char* what;
        Db* db;
        DbBackend text;
    };
    QList<Run> runs{{"SQLite text on SQLite", &m_sqlite, DbBackend::SQLite}, {"PostgreSQL text on PostgreSQL", &m_postgres, DbBackend::PostgreSQL}};
    if (how.sqliteTextOnServer) runs.append({"SQLite text on PostgreSQL", &m_postgres, DbBackend::SQLite});
    QList<QStringList> first;
    for (int i = 0; i < runs.size(); ++i) {
        const Run& r = runs.at(i);
        QList<QStringList> got;
        try {
            got = namedqueries::rowsOf(*r.db, query.boundAs(r.text, values(*r.db)), r.text, how.read);
            if (how.anyOrder) std::sort(got.begin(), got.end());
        } catch (const DbError& e) {
            return QStringLiteral("%1 (%2): %3\n%4").arg(QLatin1String(r.what), query.name, e.text(), e.sql());
        }
        if (i == 0) {
            if (got.isEmpty()) return QStringLiteral("%1 gives no rows: the data set does not try the query").arg(query.name);
            first = got;
            continue;
        }
        const QString why = difference(first, got);
        if (!why.isEmpty()) return QStringLiteral("%1 against %2 (%3): %4").arg(QLatin1String(r.what), QLatin1String(runs.at(0).what), query.name, why);
    }
    return QString();
}

QString ReportCheck::check(const Table& table, const QString& expectedFile)
{
    QList<QStringList> lite, server;
    try {
        lite = table(m_sqlite);
    } catch (const DbError& e) {
        return QStringLiteral("SQLite: %1\n%2").arg(e.text(), e.sql());
    }
    try {
        server = table(m_postgres);
    } catch (const DbError& e) {
        return QStringLiteral("PostgreSQL: %1\n%2").arg(e.text(), e.sql());
    }
    bool exists = false;
    const QList<QStringList> expected = readExpected(expectedFile, &exists);
    if (!exists) {
        if (qEnvironmentVariable("CORVANTA_WRITE_EXPECTED") == QLatin1String("1")) {
            QFile f(expectedFile);
            if (f.open(QIODevice::WriteOnly | QIODevice::Text)) f.write(toText(lite).toUtf8());
        }
        return QStringLiteral("missing expected table %1; this run gives:\n%2").arg(expectedFile, toText(lite));
    }
    if (const QString d = difference(expected, lite); !d.isEmpty()) return QStringLiteral("SQLite, %1").arg(d);
    if (const QString d = difference(expected, server); !d.isEmpty()) return QStringLiteral("PostgreSQL, %1").arg(d);
    if (const QString d = difference(lite, server); !d.isEmpty()) return QStringLiteral("SQLite against PostgreSQL, %1").arg(d);
    return QString();
}
