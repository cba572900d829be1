/*
 * Checks the conversions between text, ANSI bytes and Base64 by comparing them with fixed byte
 * sequences. The data-driven slots run once per row of their _data partner, while the others build
 * their own input. The last test chains the two decoders in the order a Base64 reply needs: Base64
 * to bytes first, then bytes to text.
 */
#include <QtTest/QtTest>

#include "common/textcodec.h"

// Text in the ANSI code page, reply decoding and the lenient Base64 reader.
class TestTextCodec : public QObject {
    Q_OBJECT

private slots:
    // GBK bytes that by chance are not UTF-8 must not come out as replacement characters.
    void gbkThatIsNotUtf8ReadsAsGbk() { QCOMPARE(decodeAnsiText(QByteArray::fromHex("c9f3bacb3a")), QStringLiteral("审核:")); }

    void ansiFileRoundTripIsGbk()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("页脚.INI"));
        const QString text = QStringLiteral("制单：张三\r\n审核：\r\n");
        QVERIFY(writeAnsiTextFile(path, text));
        // Opened without QIODevice::Text so that the bytes arrive untouched: a writer that
        // translated line ends would then fail the comparison below instead of being hidden by the
        // reader.
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray raw = f.readAll();
        QCOMPARE(raw, encodeAnsiText(text));
        QVERIFY(!isValidUtf8(raw)); // really written in GBK, not UTF-8
        QString back;
        QVERIFY(readAnsiTextFile(path, &back));
        QCOMPARE(back, text);

        QString error;
        // The marker text shows that a failed read leaves the caller's string alone and reports
        // only through the return value and the error.
        back = QStringLiteral("unchanged");
        QVERIFY(!readAnsiTextFile(dir.filePath(QStringLiteral("missing.INI")), &back, &error));
        QCOMPARE(back, QStringLiteral("unchanged"));
        QVERIFY(!error.isEmpty());
    }

    void decodeMultibyte_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray::fromHex("4142") << QStringLiteral("AB");
        QTest::newRow("one pair") << QByteArray::fromHex("d6d0") << QStringLiteral("中");
        QTest::newRow("mixed") << QByteArray::fromHex("3cd6d0cec43e") << QStringLiteral("<中文>");
        // A pair the code page does not map is one unknown character, not two.
        QTest::newRow("unmapped pair") << QByteArray::fromHex("ff4141") << QStringLiteral("?A");
        // No bytes give an empty string and no DecodeError.
        QTest::newRow("empty") << QByteArray() << QString();
    }
    void decodeMultibyte()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(DecodeMultibyte(bytes), text);
        // The QVariant overload must agree with the QByteArray one on every row, the empty one
        // included.
        QCOMPARE(DecodeMultibyte(QVariant(bytes)), text);
    }

    // 41 is a whole character, but d6 opens a pair whose second byte is absent, so the call throws
    // rather than returning the "A" read so far.
    void decodeMultibyteLoneLeadByteFails() { QVERIFY_THROWS_EXCEPTION(DecodeError, DecodeMultibyte(QByteArray::fromHex("41d6"))); }

    void base64Decode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("four chars") << QStringLiteral("TWFu") << QByteArray("Man");
        QTest::newRow("three and =") << QStringLiteral("TWE=") << QByteArray("Ma");
        QTest::newRow("two and ==") << QStringLiteral("TQ==") << QByteArray("M");
        // Padding is optional: three characters carry 18 bits, which give two whole bytes, and the
        // 2 left over are dropped.
        QTest::newRow("three, no =") << QStringLiteral("TWE") << QByteArray("Ma");
        QTest::newRow("empty") << QString() << QByteArray();
        QTest::newRow("starts with =") << QStringLiteral("=TWFu") << QByteArray();
        // Reading ends at the first =, so the second group is ignored; with = in front, as in the
        // row above, nothing is decoded.
        QTest::newRow("= in the middle") << QStringLiteral("TWFu=TWFu") << QByteArray("Man");
        QTest::newRow("case matters") << QStringLiteral("twfu") << QByteArray::fromHex("b707ee");
        QTest::newRow("+ and /") << QStringLiteral("+/+/") << QByteArray::fromHex("fbffbf");
        QTest::newRow("binary") << QStringLiteral("AP8A/w==") << QByteArray::fromHex("00ff00ff");
        // A line break is read as the value 63: the bytes come out wrong, as callers are told.
        QTest::newRow("line break") << QStringLiteral("TW\nu") << QByteArray::fromHex("4d6fee");
        // Base64 is plain ASCII, so the trip through fromLatin1 loses nothing.
        QTest::newRow("gbk document") << QString::fromLatin1(QByteArray::fromHex("d6d0cec4").toBase64()) << QByteArray::fromHex("d6d0cec4");
    }
    void base64Decode()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(Base64Decode(text), bytes);
    }

    void base64ThenMultibyteGivesTheDocument()
    {
        const QString doc = QStringLiteral("<result><code>0</code><msg>开票成功</msg></result>");
        const QString b64 = QString::fromLatin1(encodeAnsiText(doc).toBase64());
        QCOMPARE(DecodeMultibyte(Base64Decode(b64)), doc);
    }
};

QTEST_GUILESS_MAIN(TestTextCodec)
#include "tst_textcodec.moc"
