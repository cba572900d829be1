// What a user meets when the database fails under a save: a connection the server
// closed (a restart, a terminated backend) is opened again by the next save; a save it
// was lost in is whole or absent and ends in the plain refusal; each known kind of
// failure is told by its plain sentence before the database's code and words.
#include <QtTest/QtTest>

#include <QProcess>
#include <QSqlError>
#include <QTemporaryDir>
#include <unistd.h>

#include "common/db.h"
#include "common/schema.h"
#include "common/settings.h"
#include "support/testdb.h"

namespace {

const QString kLostInSave = QStringLiteral("与数据库服务器的连接已断开，本次操作没有保存任何内容");

// Ends the backend of `db` from another connection, as a server restart or an
// administrator does, and waits until it is gone.
void terminateBackendOf(Db& db, Db& other)
{
    const qint64 pid = db.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    other.exec(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
    for (int i = 0; i < 200; ++i) {
        if (!other.exists(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE pid = ?"), {pid})) return;
        QTest::qWait(10);
    }
    QFAIL("the backend did not end");
}

int countOf(Db& db, const QString& tag)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM lost_t WHERE tag = ?"), {tag}).toInt();
}

} // namespace

class TestDbFailures : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    Db m_other{QStringLiteral("failures-other")};

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(false);
        schema::createTable(Db::shared(), QStringLiteral("lost_t"), QStringLiteral("CREATE TABLE lost_t (ID {id}, tag {text}, n {int})"));
        if (TestDb::isPostgres()) m_db->openSecond(m_other);
    }
    void cleanupTestCase()
    {
        m_other.close();
        m_db.reset();
    }

    // The kinds, from the codes of both back ends and the client library's words.
    void failureKindsAreFound_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("words");
        QTest::addColumn<bool>("connecting");
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("asQtSqlite"); // reported as Qt's SQLite driver does: every failed step a connection error
        using F = DbFault;
        QTest::newRow("terminated backend") << "57P01" << "terminating connection due to administrator command" << false << int(F::ConnectionLost) << false;
        QTest::newRow("crash shutdown") << "57P02" << "terminating connection because of crash of another server process" << false
                                        << int(F::ConnectionLost) << false;
        QTest::newRow("connection failure class") << "08006" << "connection failure" << false << int(F::ConnectionLost) << false;
        QTest::newRow("closed, no code") << "" << "server closed the connection unexpectedly" << false << int(F::ConnectionLost) << false;
        QTest::newRow("no connection, no code") << "" << "no connection to the server" << false << int(F::ConnectionLost) << false;
        QTest::newRow("refused at connect") << "" << "connection to server at \"127.0.0.1\", port 1 failed: Connection refused" << true
                                            << int(F::ServerUnreachable) << false;
        QTest::newRow("starting up at connect") << "57P03" << "the database system is starting up" << true << int(F::ServerUnreachable) << false;
        QTest::newRow("wrong password") << "" << "FATAL:  password authentication failed for user \"x\"" << true << int(F::LoginRefused) << false;
        QTest::newRow("login refused code") << "28P01" << "password authentication failed" << false << int(F::LoginRefused) << false;
        QTest::newRow("server disk full") << "53100" << "could not extend file" << false << int(F::DiskFull) << false;
        QTest::newRow("sqlite full") << "13" << "database or disk is full Unable to commit transaction" << false << int(F::DiskFull) << false;
        QTest::newRow("sqlite read-only") << "8" << "attempt to write a readonly database" << false << int(F::ReadOnlyFile) << false;
        QTest::newRow("sqlite read-only, extended") << "1032" << "attempt to write a readonly database" << false << int(F::ReadOnlyFile) << false;
        QTest::newRow("server read-only") << "25006" << "cannot execute INSERT in a read-only transaction" << false << int(F::ReadOnlyFile) << false;
        QTest::newRow("sqlite busy") << "5" << "database is locked Unable to fetch row" << false << int(F::Locked) << false;
        QTest::newRow("server lock time-out") << "55P03" << "canceling statement due to lock timeout" << false << int(F::Locked) << false;
        QTest::newRow("sqlite not a database") << "26" << "file is not a database" << false << int(F::Damaged) << false;
        QTest::newRow("sqlite corrupt") << "11" << "database disk image is malformed" << false << int(F::Damaged) << false;
        QTest::newRow("sqlite disk I/O") << "10" << "disk I/O error" << false << int(F::FileError) << false;
        QTest::newRow("unique key") << "23505" << "duplicate key value violates unique constraint" << false << int(F::None) << false;
        QTest::newRow("sqlite unique") << "2067" << "UNIQUE constraint failed: t.k Unable to fetch row" << false << int(F::None) << true;
        QTest::newRow("sqlite busy, as Qt says") << "5" << "database is locked Unable to fetch row" << false << int(F::Locked) << true;
        QTest::newRow("sqlite constraint, as Qt says") << "787" << "FOREIGN KEY constraint failed" << false << int(F::None) << true;
        QTest::newRow("syntax") << "42601" << "syntax error at or near" << false << int(F::None) << false;
    }
    void failureKindsAreFound()
    {
        QFETCH(QString, code);
        QFETCH(QString, words);
        QFETCH(bool, connecting);
        QFETCH(int, fault);
        QFETCH(bool, asQtSqlite);
        const DbError e = DbError::fromDriver(QSqlError(QString(), words, asQtSqlite ? QSqlError::ConnectionError : QSqlError::StatementError, code),
                                              QString(), connecting);
        QCOMPARE(int(e.fault()), fault);
        QCOMPARE(e.nativeCode(), code);
        QVERIFY(e.description().contains(words));
        if (fault == int(DbFault::None)) {
            // Told as before: the database's words alone.
            QCOMPARE(e.text(), e.description());
            QVERIFY(e.plainLead().isEmpty());
        } else {
            const QString sentence = DbError::plainSentence(DbFault(fault));
            QVERIFY(!sentence.isEmpty());
            QCOMPARE(e.text(), sentence + QStringLiteral("\r\n错误代码：") + code + QStringLiteral(" 错误描述：") + e.description());
            QCOMPARE(e.plainLead(), sentence + QStringLiteral("\r\n"));
        }
    }

    // A begin on a connection never opened, or closed, says so (it gave the previous
    // error's text, or none).
    void beginOnClosedConnectionSaysSo()
    {
        Db never(QStringLiteral("failures-never-opened"));
        for (int pass = 0; pass < 2; ++pass) {
            try {
                never.begin();
                QFAIL("began on a closed connection");
            } catch (const DbError& e) {
                QCOMPARE(e.text(), QStringLiteral("数据库连接未打开"));
            }
            QCOMPARE(never.transactionDepth(), 0);
            if (pass == 0) {
                QVERIFY(never.open(m_db->params()));
                never.close();
            }
        }
    }

    // A commit that fails keeps its code (SQLite's came without one through Qt's commit).
    void failedCommitKeepsItsCode()
    {
        Db& db = Db::shared();
        db.exec(QStringLiteral("CREATE TABLE fk_parent (k INTEGER PRIMARY KEY)"));
        db.exec(QStringLiteral("CREATE TABLE fk_child (k INTEGER REFERENCES fk_parent (k) DEFERRABLE INITIALLY DEFERRED)"));
        try {
            Transaction tx(db);
            db.execute(QStringLiteral("INSERT INTO fk_child (k) VALUES (7)"));
            tx.commit();
            QFAIL("a broken reference was committed");
        } catch (const DbError& e) {
            QCOMPARE(e.nativeCode(), TestDb::isPostgres() ? QStringLiteral("23503") : QStringLiteral("787"));
            QVERIFY2(!e.description().isEmpty(), qPrintable(e.text()));
        }
        QCOMPARE(db.transactionDepth(), 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM fk_child")).toInt(), 0);
        // The connection goes on.
        Transaction tx(db);
        db.execute(QStringLiteral("INSERT INTO fk_parent (k) VALUES (7)"));
        db.execute(QStringLiteral("INSERT INTO fk_child (k) VALUES (7)"));
        tx.commit();
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM fk_child")).toInt(), 1);
    }

    // A backend ended between two saves (the server restarted meanwhile, or an
    // administrator ended it): the next save and the next read run on a connection
    // opened again, on the same Db; kept statements are prepared anew.
    void connectionLostBetweenSavesIsOpenedAgain_data()
    {
        QTest::addColumn<QString>("next");
        QTest::newRow("a save") << "save";
        QTest::newRow("a read") << "read";
        QTest::newRow("a kept statement") << "kept";
        QTest::newRow("a prepared statement made before") << "prepared";
        QTest::newRow("a locked save") << "locked";
        QTest::newRow("a row run") << "rows";
    }
    void connectionLostBetweenSavesIsOpenedAgain()
    {
        if (!TestDb::isPostgres()) QSKIP("an embedded database has no connection to lose");
        QFETCH(QString, next);
        Db& db = Db::shared();
        const QString tag = QStringLiteral("between-") + next;
        const QString insert = QStringLiteral("INSERT INTO lost_t (tag, n) VALUES (?, ?)");
        {
            Transaction tx(db);
            db.execute(insert, {tag, 1});
            tx.commit();
        }
        db.runKept(insert, {tag, 2});
        PreparedStatement prepared(db, insert);
        terminateBackendOf(db, m_other);
        if (next == QLatin1String("save")) {
            Transaction tx(db);
            db.execute(insert, {tag, 3});
            tx.commit();
        } else if (next == QLatin1String("read")) {
            QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM lost_t WHERE tag = ?"), {tag}).toInt(), 2);
            db.execute(insert, {tag, 3});
        } else if (next == QLatin1String("kept")) {
            db.runKept(insert, {tag, 3});
        } else if (next == QLatin1String("prepared")) {
            QCOMPARE(prepared.execute({tag, 3}), 1);
        } else if (next == QLatin1String("locked")) {
            Transaction tx(db, QStringLiteral("lost-lock"), {QStringLiteral("SELECT COUNT(*) FROM lost_t WHERE tag = ?"), {tag}, {}});
            db.execute(insert, {tag, 3});
            tx.commit();
        } else {
            RowRun run(db);
            QVERIFY(run.row([&] { db.execute(insert, {tag, 3}); }));
            run.commit();
        }
        QCOMPARE(countOf(db, tag), 3);
        QCOMPARE(db.transactionDepth(), 0);
    }

    // A backend ended in the middle of a save: the save is absent and ends in the
    // plain refusal, whatever it does next (a statement, a nested level, the commit, a
    // row of a run); the next save on the same Db succeeds.
    void connectionLostInSaveRefusesAndTheNextSaveWorks_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("statement") << "statement";
        QTest::newRow("nested level") << "nested";
        QTest::newRow("commit") << "commit";
        QTest::newRow("row of a run") << "rows";
        QTest::newRow("kept write and commit") << "commitAfter";
    }
    void connectionLostInSaveRefusesAndTheNextSaveWorks()
    {
        if (!TestDb::isPostgres()) QSKIP("an embedded database has no connection to lose");
        QFETCH(QString, how);
        Db& db = Db::shared();
        const QString tag = QStringLiteral("middle-") + how;
        const QString insert = QStringLiteral("INSERT INTO lost_t (tag, n) VALUES (?, ?)");
        QString refusal;
        try {
            if (how == QLatin1String("rows")) {
                RowRun run(db);
                QVERIFY(run.row([&] { db.execute(insert, {tag, 1}); }));
                terminateBackendOf(db, m_other);
                run.row([&] { db.execute(insert, {tag, 2}); });
                QFAIL("a row ran on a lost connection");
            }
            Transaction tx(db);
            db.execute(insert, {tag, 1});
            terminateBackendOf(db, m_other);
            if (how == QLatin1String("statement")) {
                db.execute(insert, {tag, 2});
            } else if (how == QLatin1String("nested")) {
                Transaction inner(db);
                db.execute(insert, {tag, 2});
                inner.commit();
            } else if (how == QLatin1String("commitAfter")) {
                tx.commitAfter(insert, {tag, 2});
            }
            tx.commit();
            QFAIL("a save on a lost connection was reported done");
        } catch (const DbError& e) {
            QVERIFY2(e.isRefusal() && e.isConnectionLost(), qPrintable(e.text()));
            refusal = e.text();
        }
        QVERIFY2(refusal.startsWith(kLostInSave), qPrintable(refusal));
        QVERIFY2(refusal.contains(QStringLiteral("错误代码：")) && refusal.contains(QStringLiteral("错误描述：")), qPrintable(refusal));
        QCOMPARE(db.transactionDepth(), 0);
        // Nothing of it was kept; the next save on the same Db works.
        QCOMPARE(countOf(db, tag), 0);
        Transaction tx(db);
        db.execute(insert, {tag, 9});
        tx.commit();
        QCOMPARE(countOf(db, tag), 1);
    }

    // The server itself restarted (CORVANTA_TEST_PG_RESTART: a command that restarts
    // the server of the suite, such as "pg_ctl -D … restart -m fast" for an instance of
    // the test's own): between two saves, and in the middle of one.
    void serverRestartBetweenAndInASave()
    {
        const QString restart = qEnvironmentVariable("CORVANTA_TEST_PG_RESTART");
        if (!TestDb::isPostgres() || restart.isEmpty()) QSKIP("set CORVANTA_TEST_PG_RESTART to a command restarting the suite's server");
        auto restartServer = [&] { QCOMPARE(QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), restart}), 0); };
        Db& db = Db::shared();
        const QString insert = QStringLiteral("INSERT INTO lost_t (tag, n) VALUES ('restart', ?)");
        {
            Transaction tx(db);
            db.execute(insert, {1});
            tx.commit();
        }
        restartServer();
        {
            Transaction tx(db);
            db.execute(insert, {2});
            tx.commit();
        }
        QString refusal;
        try {
            Transaction tx(db);
            db.execute(insert, {3});
            restartServer();
            db.execute(insert, {4});
            tx.commit();
        } catch (const DbError& e) {
            refusal = e.text();
        }
        QVERIFY2(refusal.startsWith(kLostInSave), qPrintable(refusal));
        {
            Transaction tx(db);
            db.execute(insert, {5});
            tx.commit();
        }
        QCOMPARE(db.scalar(QStringLiteral("SELECT SUM(n) FROM lost_t WHERE tag = 'restart'")).toInt(), 1 + 2 + 5);
        m_other.close();
        m_db->openSecond(m_other);
    }

    // A second connection of its own, ended while it is used: each refusal after
    // the loss is the same until the save is let go, then the Db works again.
    void everyStepOfALostSaveRefuses()
    {
        if (!TestDb::isPostgres()) QSKIP("an embedded database has no connection to lose");
        Db db(QStringLiteral("failures-own"));
        m_db->openSecond(db);
        const QString insert = QStringLiteral("INSERT INTO lost_t (tag, n) VALUES ('own', 1)");
        {
            Transaction tx(db);
            db.execute(insert);
            terminateBackendOf(db, m_other);
            for (int i = 0; i < 3; ++i) {
                try {
                    db.execute(insert);
                    QFAIL("ran on a lost connection");
                } catch (const DbError& e) {
                    QVERIFY2(e.text().startsWith(kLostInSave), qPrintable(e.text()));
                }
            }
            QVERIFY_THROWS_EXCEPTION(DbError, db.lockUntilCommit(QStringLiteral("x")));
            QCOMPARE(db.transactionDepth(), 1);
        }
        QCOMPARE(db.transactionDepth(), 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM lost_t WHERE tag = 'own'")).toInt(), 0);
        db.execute(insert);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM lost_t WHERE tag = 'own'")).toInt(), 1);
        db.close();
    }

    // The server's own refusals at the start, each by its plain sentence.
    void serverLoginFailuresArePlain_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("fault");
        QTest::newRow("wrong password") << "password" << int(DbFault::LoginRefused);
        QTest::newRow("no server") << "server" << int(DbFault::ServerUnreachable);
    }
    void serverLoginFailuresArePlain()
    {
        if (!TestDb::isPostgres()) QSKIP("the embedded database has no login");
        QFETCH(QString, what);
        QFETCH(int, fault);
        DbParams p = m_db->params();
        if (what == QLatin1String("password"))
            p.password = QStringLiteral("not the password");
        else
            p.server = QStringLiteral("127.0.0.1:1");
        Db db(QStringLiteral("failures-login"));
        QString error;
        if (db.open(p, &error)) {
            db.close();
            QSKIP("the server does not ask this login for its password");
        }
        QVERIFY2(error.startsWith(DbError::plainSentence(DbFault(fault))), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("错误描述：")), qPrintable(error));
    }

    // A TLS mode the client library does not know is refused before connecting.
    void unknownTlsModeIsRefused()
    {
        if (!TestDb::isPostgres()) QSKIP("the embedded database has no TLS");
        DbParams p = m_db->params();
        p.sslMode = QStringLiteral("require host=elsewhere");
        Db db(QStringLiteral("failures-tls"));
        QString error;
        QVERIFY(!db.open(p, &error));
        QVERIFY2(error.contains(QStringLiteral("加密方式")), qPrintable(error));
        p.sslMode = QStringLiteral("disable");
        QVERIFY2(db.open(p, &error), qPrintable(error));
        QCOMPARE(db.scalar(QStringLiteral("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()")).toBool(), false);
        db.close();
    }

    // The settings carry the TLS mode, the root certificate and a service to the
    // connection; a service without a server still means the server.
    void settingsCarryTlsAndService()
    {
        const QStringList keys{QStringLiteral("DBConfig/Svr"), QStringLiteral("DBConfig/Service"), QStringLiteral("DBConfig/SSLMode"),
                               QStringLiteral("DBConfig/SSLRootCert")};
        QStringList kept;
        for (const QString& k : keys) kept << AppSettings::value(k);
        AppSettings::setValue(keys[0], QStringLiteral("db.example:5433"));
        AppSettings::setValue(keys[1], QString());
        AppSettings::setValue(keys[2], QStringLiteral("verify-full"));
        AppSettings::setValue(keys[3], QStringLiteral("/etc/corvanta/root.crt"));
        DbParams p = AppSettings::dbParams();
        QCOMPARE(p.backend, DbBackend::PostgreSQL);
        QCOMPARE(p.sslMode, QStringLiteral("verify-full"));
        QCOMPARE(p.sslRootCert, QStringLiteral("/etc/corvanta/root.crt"));
        AppSettings::setValue(keys[0], QString());
        AppSettings::setValue(keys[1], QStringLiteral("corvanta"));
        p = AppSettings::dbParams();
        QCOMPARE(p.backend, DbBackend::PostgreSQL);
        QCOMPARE(p.service, QStringLiteral("corvanta"));
        AppSettings::setValue(keys[1], QString());
        QCOMPARE(AppSettings::dbParams().backend, DbBackend::SQLite);
        for (int i = 0; i < keys.size(); ++i) AppSettings::setValue(keys[i], kept[i]);
    }

    // The password left out of the settings is taken from PostgreSQL's own password file.
    void passwordFromThePasswordFile()
    {
        if (!TestDb::isPostgres()) QSKIP("the embedded database has no password");
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("pgpass"));
        DbParams p = m_db->params();
        const QString host = p.server.section(QLatin1Char(':'), 0, 0);
        const QString port = p.server.contains(QLatin1Char(':')) ? p.server.section(QLatin1Char(':'), 1) : QStringLiteral("5432");
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            f.write(QStringLiteral("%1:%2:*:%3:%4\n").arg(host, port, p.user, p.password).toUtf8());
        }
        const QByteArray before = qgetenv("PGPASSFILE");
        qputenv("PGPASSFILE", file.toLocal8Bit());
        p.password.clear();
        Db db(QStringLiteral("failures-pgpass"));
        QString error;
        const bool opened = db.open(p, &error);
        if (before.isEmpty())
            qunsetenv("PGPASSFILE");
        else
            qputenv("PGPASSFILE", before);
        QVERIFY2(opened, qPrintable(error));
        QCOMPARE(db.scalar(QStringLiteral("SELECT 1")).toInt(), 1);
        db.close();
    }

    // The embedded file: a damaged one fails at the start by its sentence; another
    // window holding the write lock past the wait is told as a lock; a full database
    // as a full disk.
    void embeddedFileFailuresArePlain()
    {
        if (TestDb::isPostgres()) QSKIP("the embedded database's file");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("broken.db"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(8192, 'x'));
        }
        DbParams p;
        p.backend = DbBackend::SQLite;
        p.sqliteFile = path;
        Db broken(QStringLiteral("failures-broken"));
        QString error;
        QVERIFY(!broken.open(p, &error));
        QVERIFY2(error.startsWith(DbError::plainSentence(DbFault::Damaged)), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("错误代码：26")), qPrintable(error));

        Db& db = Db::shared();
        Db other(QStringLiteral("failures-holder"));
        m_db->openSecond(other);
        Transaction held(other);
        other.execute(QStringLiteral("INSERT INTO lost_t (tag, n) VALUES ('held', 1)"));
        db.exec(QStringLiteral("PRAGMA busy_timeout = 50"));
        try {
            Transaction tx(db);
            QFAIL("took a lock another window holds");
        } catch (const DbError& e) {
            QCOMPARE(e.fault(), DbFault::Locked);
            QVERIFY2(e.text().startsWith(DbError::plainSentence(DbFault::Locked)), qPrintable(e.text()));
        }
        db.exec(QStringLiteral("PRAGMA busy_timeout = 10000"));
        held.commit();
        other.close();

        Db small(QStringLiteral("failures-small"));
        m_db->openSecond(small);
        const int pages = small.scalar(QStringLiteral("PRAGMA page_count")).toInt();
        small.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages + 2));
        try {
            Transaction tx(small);
            small.execute(QStringLiteral("INSERT INTO lost_t (tag, n) VALUES (?, 1)"), {QString(200000, QLatin1Char('x'))});
            tx.commit();
            QFAIL("wrote beyond the database's size");
        } catch (const DbError& e) {
            QCOMPARE(e.fault(), DbFault::DiskFull);
            QVERIFY2(e.text().startsWith(DbError::plainSentence(DbFault::DiskFull)), qPrintable(e.text()));
        }
        small.close();
    }

    // A file that cannot be written opens for reading and says so at the start; once
    // it can be written again the next save works on the same Db, with no restart.
    void readOnlyFileIsSaidAndWritableAgain()
    {
        if (TestDb::isPostgres()) QSKIP("the embedded database's file");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ro.db"));
        DbParams p;
        p.backend = DbBackend::SQLite;
        p.sqliteFile = path;
        {
            Db make(QStringLiteral("failures-make"));
            QVERIFY(make.open(p));
            make.exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
            make.exec(QStringLiteral("CREATE TABLE t (v INTEGER)"));
            make.close();
        }
        // The owner of root may write any file whose mode forbids it: an immutable one
        // then stands for it.
        const bool root = ::geteuid() == 0;
        auto setWritable = [&](bool writable) {
            if (root) return QProcess::execute(QStringLiteral("chattr"), {writable ? QStringLiteral("-i") : QStringLiteral("+i"), path}) == 0;
            return QFile::setPermissions(path, writable ? QFileDevice::ReadOwner | QFileDevice::WriteOwner : QFileDevice::ReadOwner);
        };
        if (!setWritable(false)) QSKIP("the file cannot be made read-only here");
        Db db(QStringLiteral("failures-readonly"));
        QString error;
        const bool opened = db.open(p, &error);
        if (!opened) setWritable(true);
        QVERIFY2(opened, qPrintable(error));
        QVERIFY2(db.readOnlyReason().contains(QDir::toNativeSeparators(path)), qPrintable(db.readOnlyReason()));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 0);
        try {
            Transaction tx(db);
            db.execute(QStringLiteral("INSERT INTO t (v) VALUES (1)"));
            tx.commit();
            setWritable(true);
            QFAIL("wrote into a read-only file");
        } catch (const DbError& e) {
            QVERIFY2(e.fault() == DbFault::ReadOnlyFile, qPrintable(e.text()));
            QVERIFY2(e.text().startsWith(DbError::plainSentence(DbFault::ReadOnlyFile)), qPrintable(e.text()));
        }
        QVERIFY(setWritable(true));
        Transaction tx(db);
        db.execute(QStringLiteral("INSERT INTO t (v) VALUES (1)"));
        tx.commit();
        QVERIFY(db.readOnlyReason().isEmpty());
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 1);
        db.close();
    }

    // The program's own database keeps a write-ahead log: a connection made while the
    // file could not be written leaves a -shm file of the file's read-only mode. Once
    // the file can be written again, saves work, on the connection that was open and on
    // a new one: the companion takes the database file's mode.
    void readOnlyWalFileWritableAgain_data()
    {
        QTest::addColumn<bool>("sameConnection");
        QTest::newRow("the connection that was open") << true;
        QTest::newRow("a new connection") << false;
    }
    void readOnlyWalFileWritableAgain()
    {
        QFETCH(bool, sameConnection);
        if (TestDb::isPostgres()) QSKIP("the embedded database's file");
        QTemporaryDir dir;
        // The owner of root may write any file whose mode forbids it: the test runs as
        // a user without that right.
        const bool root = ::geteuid() == 0;
        if (root && ::chown(qPrintable(dir.path()), 65534, 65534) != 0) QSKIP("no unprivileged user here");
        struct AsUser {
            bool was;
            // The real user too (access checks take it), the saved one kept to come back.
            explicit AsUser(bool root) : was(root) { if (was && ::setresuid(65534, 65534, 0) != 0) was = false; }
            ~AsUser() { if (was) (void)::setresuid(0, 0, 0); }
        } user(root);
        if (root && ::geteuid() == 0) QSKIP("no unprivileged user here");
        const QString path = dir.filePath(QStringLiteral("wal.db"));
        DbParams p;
        p.backend = DbBackend::SQLite;
        p.sqliteFile = path;
        {
            Db make(QStringLiteral("failures-wal-make"));
            QVERIFY(make.open(p));
            QCOMPARE(make.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
            make.exec(QStringLiteral("CREATE TABLE t (v INTEGER)"));
            make.close();
        }
        const auto writable = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
        Db db(QStringLiteral("failures-wal-readonly"));
        QVERIFY(db.open(p));
        QVERIFY(!db.readOnlyReason().isEmpty());
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 0);
        QVERIFY2(QFileInfo::exists(path + QStringLiteral("-shm")), "the reading left its -shm file");
        QVERIFY(!QFileInfo(path + QStringLiteral("-shm")).isWritable());

        QVERIFY(QFile::setPermissions(path, writable));
        Db fresh(QStringLiteral("failures-wal-new"));
        if (!sameConnection) {
            db.close();
            QVERIFY(fresh.open(p));
        }
        Db& saving = sameConnection ? db : fresh;
        try {
            Transaction tx(saving);
            saving.execute(QStringLiteral("INSERT INTO t (v) VALUES (1)"));
            tx.commit();
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.text()));
        }
        QVERIFY(saving.readOnlyReason().isEmpty());
        QCOMPARE(saving.scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 1);
        QCOMPARE(QFile::permissions(path + QStringLiteral("-shm")) & (QFileDevice::ReadOwner | QFileDevice::WriteOwner), writable);
        saving.close();
    }

    // A companion file the program cannot mend (another user's, or immutable) is named
    // at the start and in the failed save, beside the database file it belongs to.
    void unwritableCompanionIsNamed()
    {
        if (TestDb::isPostgres()) QSKIP("the embedded database's file");
        if (::geteuid() != 0) QSKIP("only root makes a file immutable");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("side.db"));
        const QString shm = path + QStringLiteral("-shm");
        DbParams p;
        p.backend = DbBackend::SQLite;
        p.sqliteFile = path;
        {
            Db make(QStringLiteral("failures-side-make"));
            QVERIFY(make.open(p));
            make.exec(QStringLiteral("CREATE TABLE t (v INTEGER)"));
            make.close();
        }
        {
            QFile f(shm);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), shm}) != 0) QSKIP("chattr does not work here");
        auto mutableAgain = qScopeGuard([&] { QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), shm}); });
        Db db(QStringLiteral("failures-side"));
        QString error;
        QVERIFY2(db.open(p, &error), qPrintable(error));
        QVERIFY2(db.readOnlyReason().contains(QDir::toNativeSeparators(shm)), qPrintable(db.readOnlyReason()));
        try {
            Transaction tx(db);
            db.execute(QStringLiteral("INSERT INTO t (v) VALUES (1)"));
            tx.commit();
            QFAIL("wrote through a -shm file that cannot be written");
        } catch (const DbError& e) {
            QCOMPARE(e.fault(), DbFault::ReadOnlyFile);
            QVERIFY2(e.text().contains(QDir::toNativeSeparators(shm)), qPrintable(e.text()));
        }
        db.close();
        mutableAgain.dismiss();
        QCOMPARE(QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), shm}), 0);
        // Mended: the next connection saves.
        QVERIFY(db.open(p));
        QVERIFY(db.readOnlyReason().isEmpty());
        Transaction tx(db);
        db.execute(QStringLiteral("INSERT INTO t (v) VALUES (1)"));
        tx.commit();
        db.close();
    }
};

QTEST_GUILESS_MAIN(TestDbFailures)
#include "tst_dbfailures.moc"
