// An embedded database file that cannot be written is said when the program connects,
// before anyone types a save; the connection still opens for reading.
#include <QtTest/QtTest>

#include <QProcess>
#include <unistd.h>

#include "app/login.h"
#include "common/db.h"
#include "common/messages.h"
#include "support/testdb.h"

namespace login = app::login;

class TestReadOnlyStart : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

    // The owner of root may write any file whose mode forbids it: an immutable one
    // then stands for it.
    bool setWritable(bool writable)
    {
        const QString path = m_db->params().sqliteFile;
        if (::geteuid() == 0) return QProcess::execute(QStringLiteral("chattr"), {writable ? QStringLiteral("-i") : QStringLiteral("+i"), path}) == 0;
        return QFile::setPermissions(path, writable ? QFileDevice::ReadOwner | QFileDevice::WriteOwner : QFileDevice::ReadOwner);
    }

private slots:
    void initTestCase() { m_db = std::make_unique<TestDb>(true, QStringLiteral("secret")); }
    void cleanupTestCase()
    {
        setWritable(true);
        m_db.reset();
    }

    void readOnlyFileIsSaidAtStart()
    {
        if (TestDb::isPostgres()) QSKIP("the embedded database's file");
        {
            MessageRecorder rec;
            QVERIFY(login::LoadSettingsAndConnect());
            QVERIFY2(rec.messages.isEmpty(), qPrintable(rec.messages.isEmpty() ? QString() : rec.messages.first().text));
        }
        Db::shared().close();
        if (!setWritable(false)) QSKIP("the file cannot be made read-only here");
        MessageRecorder rec;
        const bool connected = login::LoadSettingsAndConnect();
        setWritable(true);
        QVERIFY(connected);
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY2(rec.messages.first().text.contains(QStringLiteral("是只读的")), qPrintable(rec.messages.first().text));
        QCOMPARE(rec.messages.first().title, QStringLiteral("连接提示"));
        QVERIFY(Db::shared().scalar(QStringLiteral("SELECT COUNT(*) FROM 员工档案")).toInt() > 0);
        // Writable again: the next save works without a restart.
        Transaction tx;
        Db::shared().execute(QStringLiteral("UPDATE 员工档案 SET 姓名 = 姓名 WHERE 工号 = 'admin'"));
        tx.commit();
        QVERIFY(Db::shared().readOnlyReason().isEmpty());
    }
};

QTEST_MAIN(TestReadOnlyStart)
#include "tst_readonlystart.moc"
