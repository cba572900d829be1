/*
 * Puts known bytes in ZPDYPJLX.INI and checks what the collection functions read back: the whole
 * text, the first line, and the value inside that line. One slot runs over a table of file
 * contents; the other starts with no file, then saves an entry and reads it again. Both slots use
 * the same path, so each removes the file through a scope guard, even when a check fails midway.
 */
#include <QtTest/QtTest>

#include <QFile>

#include "collection/receipttypefile.h"
#include "common/settings.h"
#include "common/textcodec.h"
#include "support/testdb.h"

// The default receipt type the invoice window saves and the other screens read.
class TestReceiptTypeFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_db = std::make_unique<TestDb>(); }
    void cleanupTestCase() { m_db.reset(); }

    void readsWhatTheFileHolds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("value");
        // The line ends at the first CRLF and keeps its quotes and the trailing ,1; the value is
        // only the text between the quotes.
        QTest::newRow("quoted entry with more values") << encodeAnsiText(QStringLiteral("\"ZZ 增值税专用发票\",1\r\nnext\r\n"))
                                                       << QStringLiteral("\"ZZ 增值税专用发票\",1") << QStringLiteral("ZZ 增值税专用发票");
        QTest::newRow("bare entry") << encodeAnsiText(QStringLiteral("商业收款收据\r\n")) << QStringLiteral("商业收款收据")
                                    << QStringLiteral("商业收款收据");
        QTest::newRow("empty file") << QByteArray() << QString() << QString();
    }
    void readsWhatTheFileHolds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, line);
        QFETCH(QString, value);
        QFile f(AppSettings::dataFile(QStringLiteral("ZPDYPJLX.INI")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        const auto removeFile = qScopeGuard([&] { f.remove(); });
        const std::optional<QString> text = collection::defaultReceiptTypeFile();
        // An empty file gives a text that is present and not null, unlike a missing file, which
        // gives no value at all.
        QVERIFY(text.has_value());
        QVERIFY(!text->isNull());
        QCOMPARE(collection::defaultReceiptTypeLine(), line);
        QCOMPARE(collection::defaultReceiptTypeValue(), value);
    }

    void noFileIsNoEntry()
    {
        QFile::remove(AppSettings::dataFile(QStringLiteral("ZPDYPJLX.INI")));
        QVERIFY(!collection::defaultReceiptTypeFile().has_value());
        QCOMPARE(collection::defaultReceiptTypeValue(), QString());
        // What is saved is read back as the one line, in the offices' code page.
        QCOMPARE(collection::writeDefaultReceiptType(QStringLiteral("商业收款收据")), QString());
        // f is declared after this guard, so it is destroyed, and thereby closed, before the file
        // is removed.
        const auto removeFile = qScopeGuard([] { QFile::remove(AppSettings::dataFile(QStringLiteral("ZPDYPJLX.INI"))); });
        QFile f(AppSettings::dataFile(QStringLiteral("ZPDYPJLX.INI")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), encodeAnsiText(QStringLiteral("商业收款收据\r\n")));
        QCOMPARE(collection::defaultReceiptTypeLine(), QStringLiteral("商业收款收据"));
    }

private:
    std::unique_ptr<TestDb> m_db;
};

QTEST_MAIN(TestReceiptTypeFile)
#include "tst_receipttypefile.moc"
