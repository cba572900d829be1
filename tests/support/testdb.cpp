#include "testdb.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest/QtTest>

#include "app/installation.h"
#include "app/modules.h"
#include "common/schema.h"
#include "common/messages.h"
#include "common/settings.h"

namespace {
QString env(const char* name, const char* fallback)
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? QString::fromLatin1(fallback) : v;
}

DbParams serverParams(const QString& database)
{
    DbParams p;
    p.backend = DbBackend::PostgreSQL;
    p.server = env("CORVANTA_TEST_PG_HOST", "127.0.0.1:5432");
    p.user = env("CORVANTA_TEST_PG_USER", "corvanta_test");
    p.password = env("CORVANTA_TEST_PG_PASSWORD", "corvanta_test");
    p.database = database;
    return p;
}

void adminExec(const QString& sql)
{
    Db admin(QStringLiteral("test-admin"));
    QString err;
    if (!admin.open(serverParams(QStringLiteral("postgres")), &err)) qFatal("PostgreSQL: %s", qPrintable(err));
    admin.exec(sql);
    admin.close();
}
} // namespace

bool TestDb::isPostgres()
{
    return qEnvironmentVariable("CORVANTA_TEST_BACKEND").toLower() == QLatin1String("postgres");
}

TestDb::TestDb(bool withDemo, const QString& adminPassword)
{
    if (isPostgres()) {
        static int serial = 0;
        m_pgName = QStringLiteral("corvanta_t_%1_%2").arg(QCoreApplication::applicationPid()).arg(++serial);
        adminExec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_pgName));
        adminExec(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(m_pgName));
        m_params = serverParams(m_pgName);
    } else {
        m_params.backend = DbBackend::SQLite;
        m_params.sqliteFile = m_dir.filePath(QStringLiteral("test.db"));
    }

    // Settings of the run: DBConfig naming this database, data folder inside the temp dir.
    const QString ini = m_dir.filePath(QStringLiteral("settings.ini"));
    qputenv("CORVANTA_SETTINGS", ini.toUtf8());
    AppSettings::reload();
    AppSettings::setValue(QStringLiteral("Installation/DataFolder"), m_dir.filePath(QStringLiteral("data")));
    if (isPostgres()) {
        AppSettings::setValue(QStringLiteral("DBConfig/Svr"), m_params.server);
        AppSettings::setValue(QStringLiteral("DBConfig/UID"), m_params.user);
        AppSettings::setValue(QStringLiteral("DBConfig/PWD"), m_params.password);
        AppSettings::setValue(QStringLiteral("DBConfig/DBname"), m_params.database);
    } else {
        AppSettings::setValue(QStringLiteral("DBConfig/DBname"), QStringLiteral("test"));
        m_params.sqliteFile = AppSettings::dbParams().sqliteFile;
    }

    QString err;
    if (!Db::shared().open(m_params, &err)) qFatal("cannot open test database: %s", qPrintable(err));
    installation::setAdminPasswordPrompt([] { return QString(); });
    try {
        schema::upgrade(Db::shared(), allSchemaSteps());
        if (withDemo) installation::loadDemo(Db::shared(), adminPassword);
    } catch (const DbError& e) {
        qFatal("cannot create test schema: %s\n%s", qPrintable(e.text()), qPrintable(e.sql()));
    }
}

TestDb::~TestDb()
{
    Db::shared().close();
    if (!m_pgName.isEmpty()) {
        QSqlDatabase::removeDatabase(Db::shared().connectionName());
        try {
            adminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_pgName));
        } catch (const DbError&) {}
    }
}

void TestDb::openSecond(Db& other) const
{
    QString err;
    if (!other.open(m_params, &err)) qFatal("cannot open second connection: %s", qPrintable(err));
}
