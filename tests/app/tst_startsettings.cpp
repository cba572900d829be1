#include <QtTest/QtTest>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "app/installation.h"
#include "app/login.h"
#include "app/modules.h"
#include "common/db.h"
#include "common/messages.h"
#include "common/settings.h"

namespace login = app::login;
namespace installation = app::installation;

// The start's database step with the settings file the machine has: none at all (the
// embedded demo is made and the file written naming it), or one that is there but
// cannot be read, is no settings file, or holds no database settings (the program
// says so, naming the file, and stops having created nothing).
class TestStartSettings : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString settingsFile() const { return m_dir.filePath(QStringLiteral("config/Quillmere2011.ini")); }
    QString dataHome() const { return m_dir.filePath(QStringLiteral("share")); }

    // Every file under the data home: what the start created.
    QStringList created() const
    {
        QStringList out;
        QDirIterator it(dataHome(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) out << it.next();
        return out;
    }

private slots:
    void initTestCase()
    {
        // The program's default folders inside the suite's own: nothing of the machine's.
        qputenv("XDG_DATA_HOME", dataHome().toUtf8());
        qputenv("CORVANTA_SETTINGS", settingsFile().toUtf8());
        AppSettings::useInstallationFileForTests(m_dir.filePath(QStringLiteral("installation.ini")));
        QVERIFY(QDir().mkpath(QFileInfo(settingsFile()).path()));
        installation::setAdminPasswordPrompt([] { return QString(); });
        wireAreas();
    }
    void cleanup()
    {
        Db::shared().close();
        QFile::remove(settingsFile());
        QDir(settingsFile()).removeRecursively();
        QDir(dataHome()).removeRecursively();
        AppSettings::reload();
    }

    void brokenSettingsFileStopsTheStart_data()
    {
        QTest::addColumn<QByteArray>("content"); // "<folder>": a folder in the file's place
        QTest::addColumn<QString>("says");
        QTest::newRow("cannot be read") << QByteArray("<folder>") << QStringLiteral("无法读取");
        QTest::newRow("garbage") << QByteArray("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\x00\xff[\xfe\x01", 21)
                                 << QStringLiteral("没有数据库设置（DBConfig）");
        QTest::newRow("a section never closed") << QByteArray("[DBConfig\nSvr=db.example\n") << QStringLiteral("不是有效的设置文件");
        QTest::newRow("no DBConfig") << QByteArray("[Installation]\nCompanyName=Tesselby\n")
                                     << QStringLiteral("没有数据库设置（DBConfig）");
        QTest::newRow("empty") << QByteArray() << QStringLiteral("没有数据库设置（DBConfig）");
    }
    void brokenSettingsFileStopsTheStart()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, says);
        if (content == "<folder>") {
            QVERIFY(QDir().mkpath(settingsFile()));
        } else {
            QFile f(settingsFile());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        const QByteArray before = QFileInfo(settingsFile()).isFile() ? content : QByteArray();
        MessageRecorder rec;
        QVERIFY(!login::createEmbeddedDatabaseIfMissing());
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY2(rec.last().contains(QDir::toNativeSeparators(settingsFile())), qPrintable(rec.last()));
        QVERIFY2(rec.last().contains(says), qPrintable(rec.last()));
        QVERIFY(!Db::shared().isOpen());
        QCOMPARE(created(), QStringList());
        // The file is left as it was.
        if (QFileInfo(settingsFile()).isFile()) {
            QFile f(settingsFile());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), before);
        }
        // The login's connection step refuses it the same way.
        rec.clear();
        QVERIFY(!login::LoadSettingsAndConnect());
        QCOMPARE(rec.messages.size(), 1);
        QCOMPARE(created(), QStringList());
    }

    void noSettingsFileMakesTheDemo()
    {
        QVERIFY(!QFileInfo::exists(settingsFile()));
        MessageRecorder rec;
        QVERIFY(login::createEmbeddedDatabaseIfMissing());
        QVERIFY(rec.messages.isEmpty());
        const QString db = QDir(dataHome()).filePath(QStringLiteral("Corvanta/corvanta.db"));
        QVERIFY(QFileInfo::exists(db));
        QVERIFY(Db::shared().isOpen());
        QVERIFY(Db::shared().exists(QStringLiteral("SELECT 1 FROM 员工档案 WHERE 工号 = 'admin'")));
        // The file now names the embedded database, so that the next start takes it.
        QVERIFY(QFileInfo::exists(settingsFile()));
        QCOMPARE(AppSettings::fileProblem(), QString());
        Db::shared().close();
        QVERIFY(login::createEmbeddedDatabaseIfMissing());
        QVERIFY(login::LoadSettingsAndConnect());
        QVERIFY(rec.messages.isEmpty());
    }
};

QTEST_MAIN(TestStartSettings)
#include "tst_startsettings.moc"
