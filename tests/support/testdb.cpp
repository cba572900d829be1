#include "testdb.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSqlDatabase>
#include <QThread>
#include <QtTest/QtTest>
#include <filesystem>

#include "app/installation.h"
#include "app/modules.h"
#include "common/messages.h"
#include "common/password.h"
#include "common/schema.h"
#include "common/settings.h"

namespace installation = app::installation;

// Made at build time (cmake/SourceStamp.cmake): a hash of every file under src/,
// and the build folder this binary belongs to.
extern const char* const kTestSourceStamp;
extern const char* const kTestBuildDir;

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

QString sha1Hex(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// Names on the shared server and template files carry the build folder's key,
// so worktrees and CI runs never meet.
QString buildKey()
{
    return sha1Hex(QString::fromUtf8(kTestBuildDir)).left(8);
}

// Templates are made anew whenever the sources change, and every day, as the demo
// dates some rows today.
QString generationKey()
{
    return sha1Hex(QString::fromLatin1(kTestSourceStamp) + QLatin1Char('\n') + QDate::currentDate().toString(Qt::ISODate)).left(10);
}

// One template per kind: bare schema, or schema plus the demo with this admin password.
QString kindKey(bool withDemo, const QString& adminPassword)
{
    return sha1Hex(withDemo ? QStringLiteral("demo\n") + adminPassword : QStringLiteral("plain")).left(6);
}

// The demo files its rights under the program's name (GroupPrivilege.Memo), which
// for a test is its own binary; the template notes the name it was built under, and
// a copy made for another binary takes that binary's name.
const QString kBuiltUnder = QStringLiteral("corvanta_test_template");

// The server's maintenance database, for CREATE / DROP / RENAME DATABASE.
class ServerAdmin {
public:
    ServerAdmin() : m_db(QStringLiteral("test-admin"))
    {
        QString err;
        if (!m_db.open(serverParams(QStringLiteral("postgres")), &err)) qFatal("PostgreSQL: %s", qPrintable(err));
    }
    ~ServerAdmin() { m_db.close(); }
    Db& db() { return m_db; }

private:
    Db m_db;
};

// Every area's schema, and the demo when asked, on a new empty database. Built on
// Db::shared() as the program does it (steps and demo may use the shared connection).
void buildSchema(const DbParams& p, bool withDemo, const QString& adminPassword)
{
    QString err;
    if (!Db::shared().open(p, &err)) qFatal("cannot open test template: %s", qPrintable(err));
    try {
        schema::upgrade(Db::shared(), allSchemaSteps());
        if (withDemo) {
            installation::loadDemo(Db::shared(), adminPassword);
            schema::createTable(Db::shared(), kBuiltUnder, QStringLiteral("CREATE TABLE %1 (program {text})").arg(kBuiltUnder));
            Db::shared().execute(QStringLiteral("INSERT INTO %1 (program) VALUES (?)").arg(kBuiltUnder), {Messages::programName()});
        }
        // The template file holds everything itself (copies switch back to WAL when opened).
        if (p.backend == DbBackend::SQLite) Db::shared().exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    } catch (const DbError& e) {
        qFatal("cannot create test schema: %s\n%s", qPrintable(e.text()), qPrintable(e.sql()));
    }
    Db::shared().close();
}

void takeOverDemo(Db& db)
{
    if (!db.tableExists(kBuiltUnder)) return;
    Transaction tx(db);
    db.execute(QStringLiteral("UPDATE GroupPrivilege SET Memo = ? WHERE Memo = (SELECT program FROM %1)").arg(kBuiltUnder),
               {Messages::programName()});
    db.exec(QStringLiteral("DROP TABLE %1").arg(kBuiltUnder));
    tx.commit();
}

// ALTER / CREATE DATABASE refuse while a just-closed session is still leaving the server,
// which takes a while when many suites copy one template on a loaded machine.
void execWhileBusy(Db& admin, const QString& sql)
{
    for (int attempt = 0;; ++attempt) {
        try {
            admin.exec(sql);
            return;
        } catch (const DbError& e) {
            if (attempt >= 1200 || !e.text().contains(QLatin1String("other users"))) throw;
            QThread::msleep(25);
        }
    }
}

// The server template of this kind, built under an advisory lock when missing: the
// first suite builds it into a scratch database and renames it when complete, the
// others wait on the lock and then find it.
QString pgTemplate(bool withDemo, const QString& adminPassword)
{
    const QString prefix = QStringLiteral("corvanta_tpl_%1_").arg(buildKey());
    const QString current = prefix + generationKey() + QLatin1Char('_');
    const QString name = current + kindKey(withDemo, adminPassword);
    ServerAdmin server;
    Db& admin = server.db();
    const auto built = [&] { return admin.exists(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {name}); };
    try {
        if (built()) return name;
        const qint64 lockKey = sha1Hex(name).left(15).toLongLong(nullptr, 16);
        admin.exec(QStringLiteral("SELECT pg_advisory_lock(?)"), {lockKey});
        if (!built()) {
            // Templates of another generation in this build folder, and half-built ones of this kind.
            QSqlQuery q =
                admin.exec(QStringLiteral("SELECT datname FROM pg_database WHERE left(datname, ?) = ?"), {int(prefix.size()), prefix});
            QStringList drop;
            while (q.next()) {
                const QString n = q.value(0).toString();
                if (!n.startsWith(current) || n.startsWith(name + QLatin1Char('_'))) drop << n;
            }
            for (const QString& n : drop) {
                try {
                    admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(n));
                } catch (const DbError&) {} // in use by a run still going: left for the next build
            }
            const QString scratch = name + QStringLiteral("_b%1").arg(QCoreApplication::applicationPid());
            admin.exec(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(scratch));
            buildSchema(serverParams(scratch), withDemo, adminPassword);
            execWhileBusy(admin, QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(scratch, name));
            // The build folder it serves: the server's tidying drops templates whose folder is gone.
            QString folder = QString::fromUtf8(kTestBuildDir);
            folder.replace(QLatin1Char('\''), QStringLiteral("''"));
            admin.exec(QStringLiteral("COMMENT ON DATABASE %1 IS '%2'").arg(name, folder));
        }
        admin.exec(QStringLiteral("SELECT pg_advisory_unlock(?)"), {lockKey});
    } catch (const DbError& e) {
        qFatal("cannot build the test template %s: %s", qPrintable(name), qPrintable(e.text()));
    }
    return name;
}

// The template file of this kind in the build folder, built under a lock file when missing.
QString sqliteTemplate(bool withDemo, const QString& adminPassword)
{
    const QDir dir(QString::fromUtf8(kTestBuildDir) + QStringLiteral("/testtemplates"));
    if (!dir.mkpath(QStringLiteral("."))) qFatal("cannot create %s", qPrintable(dir.path()));
    const QString generation = generationKey();
    const QString kind = kindKey(withDemo, adminPassword);
    const QString name = generation + QLatin1Char('_') + kind + QStringLiteral(".db");
    const QString file = dir.filePath(name);
    if (QFile::exists(file)) return file;

    QLockFile lock(dir.filePath(kind + QStringLiteral(".lock")));
    lock.setStaleLockTime(10 * 60 * 1000); // a lock left by a dead process is taken over at once
    if (!lock.lock()) qFatal("cannot lock %s", qPrintable(lock.fileName()));
    if (!QFile::exists(file)) {
        // Templates of another generation, and half-built ones of this kind.
        for (const QString& n : dir.entryList({QStringLiteral("*.db*")}, QDir::Files))
            if (!n.startsWith(generation) || n.startsWith(name + QLatin1Char('.'))) QFile::remove(dir.filePath(n));
        const QString scratch = file + QStringLiteral(".b%1").arg(QCoreApplication::applicationPid());
        DbParams p;
        p.backend = DbBackend::SQLite;
        p.sqliteFile = scratch;
        buildSchema(p, withDemo, adminPassword);
        std::error_code ec;
        std::filesystem::rename(scratch.toStdString(), file.toStdString(), ec);
        if (ec) qFatal("cannot publish %s: %s", qPrintable(file), ec.message().c_str());
    }
    lock.unlock();
    return file;
}
} // namespace

bool TestDb::isPostgres()
{
    return qEnvironmentVariable("CORVANTA_TEST_BACKEND").toLower() == QLatin1String("postgres");
}

TestDb::TestDb(bool withDemo, const QString& adminPassword)
{
    // Settings of the run: DBConfig naming this database, data folder inside the temp dir.
    const QString ini = m_dir.filePath(QStringLiteral("settings.ini"));
    qputenv("CORVANTA_SETTINGS", ini.toUtf8());
    // The installation's keys come from a file of the run's own, empty until a test
    // writes one (setInstallationValue), never from the machine's system file.
    AppSettings::useInstallationFileForTests(m_dir.filePath(QStringLiteral("installation.ini")));
    AppSettings::reload();
    AppSettings::setValue(QStringLiteral("Installation/DataFolder"), m_dir.filePath(QStringLiteral("data")));
    // Wrong passwords are counted, but a suite does not sleep through their delays.
    password::setWaiterForTests([](int) {});
    installation::setAdminPasswordPrompt([] { return QString(); });
    wireAreas();

    if (isPostgres()) {
        static int serial = 0;
        m_pgName = QStringLiteral("corvanta_t_%1_%2_%3").arg(buildKey()).arg(QCoreApplication::applicationPid()).arg(++serial);
        const QString from = pgTemplate(withDemo, adminPassword);
        ServerAdmin server;
        try {
            server.db().exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_pgName));
            execWhileBusy(server.db(), QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(m_pgName, from));
        } catch (const DbError& e) {
            qFatal("cannot create test database %s: %s", qPrintable(m_pgName), qPrintable(e.text()));
        }
        m_params = serverParams(m_pgName);
        AppSettings::setValue(QStringLiteral("DBConfig/Svr"), m_params.server);
        AppSettings::setValue(QStringLiteral("DBConfig/UID"), m_params.user);
        AppSettings::setValue(QStringLiteral("DBConfig/PWD"), m_params.password);
        AppSettings::setValue(QStringLiteral("DBConfig/DBname"), m_params.database);
    } else {
        AppSettings::setValue(QStringLiteral("DBConfig/DBname"), QStringLiteral("test"));
        m_params = AppSettings::dbParams();
        const QString from = sqliteTemplate(withDemo, adminPassword);
        QDir().mkpath(QFileInfo(m_params.sqliteFile).absolutePath());
        if (!QFile::copy(from, m_params.sqliteFile)) qFatal("cannot copy %s to %s", qPrintable(from), qPrintable(m_params.sqliteFile));
    }

    QString err;
    if (!Db::shared().open(m_params, &err)) qFatal("cannot open test database: %s", qPrintable(err));
    try {
        takeOverDemo(Db::shared());
    } catch (const DbError& e) {
        qFatal("cannot take over the demo: %s", qPrintable(e.text()));
    }
}

TestDb::~TestDb()
{
    Db::shared().close();
    if (!m_pgName.isEmpty()) {
        QSqlDatabase::removeDatabase(Db::shared().connectionName());
        try {
            ServerAdmin server;
            server.db().exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_pgName));
        } catch (const DbError&) {}
    }
}

void TestDb::setInstallationValue(const QString& key, const QString& value)
{
    {
        QSettings file(AppSettings::installationFile(), QSettings::IniFormat);
        file.setValue(key, value);
    }
    AppSettings::reload();
}

void TestDb::openSecond(Db& other) const
{
    QString err;
    if (!other.open(m_params, &err)) qFatal("cannot open second connection: %s", qPrintable(err));
}
