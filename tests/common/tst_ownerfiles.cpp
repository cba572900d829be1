// Files and folders the program makes for its user: owner-only from the moment they
// exist, whatever the umask, and a name that another user planted as a link is
// replaced rather than written through.
#include <QtTest/QtTest>

#include <sys/stat.h>

#include "common/ownerfiles.h"
#include "common/printsurface.h"
#include "common/settings.h"
#include "common/textcodec.h"

namespace {

QFileDevice::Permissions ownerOnlyFile()
{
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
}

QFileDevice::Permissions ownerOnlyFolder()
{
    return ownerOnlyFile() | QFileDevice::ExeOwner | QFileDevice::ExeUser;
}

QFileDevice::Permissions modeOf(const QString& path)
{
    return QFileInfo(path).permissions();
}

// A file of someone else's that a planted link points at.
struct Victim {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("victim"));
    Victim()
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write("keep");
    }
    QByteArray bytes() const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

class TestOwnerFiles : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    mode_t m_umask = 0;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_umask = ::umask(022); // the usual umask: new files readable by all
    }
    void cleanupTestCase()
    {
        ::umask(m_umask);
        qunsetenv("CORVANTA_SETTINGS");
        AppSettings::reload();
    }

    void newFoldersAreTheOwners()
    {
        const QString deep = m_dir.filePath(QStringLiteral("a/b/c"));
        QVERIFY(makeOwnerFolder(deep));
        for (const char* level : {"a", "a/b", "a/b/c"}) QCOMPARE(modeOf(m_dir.filePath(QString::fromLatin1(level))), ownerOnlyFolder());
        // A folder that exists is left as it is.
        QVERIFY(
            QFile::setPermissions(m_dir.filePath(QStringLiteral("a")), ownerOnlyFolder() | QFileDevice::ReadOther | QFileDevice::ExeOther));
        QVERIFY(makeOwnerFolder(m_dir.filePath(QStringLiteral("a/d"))));
        QVERIFY(modeOf(m_dir.filePath(QStringLiteral("a"))) & QFileDevice::ReadOther);
        QCOMPARE(modeOf(m_dir.filePath(QStringLiteral("a/d"))), ownerOnlyFolder());
    }

    // A new settings file is owner-only from its creation by the first write, and stays
    // so; reading makes no file (no file at all is what starts the demo); the data folder
    // it names is made owner-only.
    void settingsFileAndDataFolder()
    {
        const QString ini = m_dir.filePath(QStringLiteral("conf/new/settings.ini"));
        qputenv("CORVANTA_SETTINGS", ini.toUtf8());
        AppSettings::reload();
        AppSettings::store();
        QVERIFY(!QFileInfo::exists(ini));
        const QString data = m_dir.filePath(QStringLiteral("data/Corvanta"));
        AppSettings::setValue(QStringLiteral("Installation/DataFolder"), data);
        QVERIFY(QFileInfo(ini).isFile());
        QCOMPARE(modeOf(QFileInfo(ini).absolutePath()), ownerOnlyFolder());
        QCOMPARE(modeOf(ini), ownerOnlyFile());
        QCOMPARE(AppSettings::value(QStringLiteral("Installation/DataFolder")), data);
        QCOMPARE(AppSettings::dataFolder(), data);
        QCOMPARE(modeOf(data), ownerOnlyFolder());
        QCOMPARE(modeOf(m_dir.filePath(QStringLiteral("data"))), ownerOnlyFolder());
    }

    void writtenFiles_data()
    {
        QTest::addColumn<QString>("before"); // what stands under the name: nothing, file, link, dangling
        QTest::newRow("new") << QStringLiteral("nothing");
        QTest::newRow("a file others could read") << QStringLiteral("file");
        QTest::newRow("a planted link") << QStringLiteral("link");
        QTest::newRow("a dangling link") << QStringLiteral("dangling");
    }
    void writtenFiles()
    {
        QFETCH(QString, before);
        Victim victim;
        const QString path = m_dir.filePath(QStringLiteral("written-") + before);
        if (before == QStringLiteral("file")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old");
            f.close();
            QVERIFY(QFile::setPermissions(path, ownerOnlyFile() | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        } else if (before == QStringLiteral("link")) {
            QVERIFY(QFile::link(victim.path, path));
        } else if (before == QStringLiteral("dangling")) {
            QVERIFY(QFile::link(victim.dir.filePath(QStringLiteral("nobody")), path));
        }
        QCOMPARE(writeOwnerFile(path, "new bytes"), QString());
        QVERIFY(!QFileInfo(path).isSymLink());
        QCOMPARE(modeOf(path), ownerOnlyFile());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("new bytes"));
        QCOMPARE(victim.bytes(), QByteArray("keep"));
        QVERIFY(!QFileInfo::exists(victim.dir.filePath(QStringLiteral("nobody"))));
        // Nothing is left beside it.
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral(".written-*")}, QDir::Files | QDir::Hidden), QStringList());
    }

    // The program folder's own text files (settings files an installation may share):
    // a file there keeps its mode, a new one is owner-only, a link is replaced.
    void textFilesKeepTheirMode()
    {
        Victim victim;
        const QString shared = m_dir.filePath(QStringLiteral("shared.INI"));
        QVERIFY(writeAnsiTextFile(shared, QStringLiteral("旧\r\n")));
        QCOMPARE(modeOf(shared), ownerOnlyFile());
        const QFileDevice::Permissions readable = ownerOnlyFile() | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        QVERIFY(QFile::setPermissions(shared, readable));
        QVERIFY(writeAnsiTextFile(shared, QStringLiteral("新\r\n")));
        QCOMPARE(modeOf(shared), readable);
        QString text;
        QVERIFY(readAnsiTextFile(shared, &text));
        QCOMPARE(text, QStringLiteral("新\r\n"));
        const QString linked = m_dir.filePath(QStringLiteral("linked.Cfg"));
        QVERIFY(QFile::link(victim.path, linked));
        QVERIFY(writeAnsiTextFile(linked, QStringLiteral("x")));
        QVERIFY(!QFileInfo(linked).isSymLink());
        QCOMPARE(modeOf(linked), ownerOnlyFile());
        QCOMPARE(victim.bytes(), QByteArray("keep"));
        QString error;
        QVERIFY(!writeAnsiTextFile(m_dir.filePath(QStringLiteral("no/such/folder.INI")), QStringLiteral("x"), &error));
        QVERIFY(!error.isEmpty());
    }

    // A file the PDF printer writes by its name: prepared owner-only, a planted link
    // removed; the printer keeps the mode.
    void printerFile()
    {
        Victim victim;
        const QString path = m_dir.filePath(QStringLiteral("发票.pdf"));
        QVERIFY(QFile::link(victim.path, path));
        QCOMPARE(prepareOwnerFile(path), QString());
        QVERIFY(!QFileInfo(path).isSymLink());
        QCOMPARE(modeOf(path), ownerOnlyFile());
        {
            auto pdf = PrinterSurface::pdf(path);
            pdf->PrintAt(1440, 1440, QStringLiteral("发票"));
            pdf->EndDoc();
        }
        QCOMPARE(modeOf(path), ownerOnlyFile());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.read(4) == "%PDF");
        QCOMPARE(victim.bytes(), QByteArray("keep"));
    }
};

QTEST_MAIN(TestOwnerFiles)
#include "tst_ownerfiles.moc"
