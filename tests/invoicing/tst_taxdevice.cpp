// The device requests byte for byte, the reading of replies, the invoice type
// codes, the hand-back texts and the workstation's disk and volume serials.
#include <QDir>
#include <sys/stat.h>
#include <QtTest/QtTest>

#include "common/settings.h"
#include "invoicing/diskserial.h"
#include "invoicing/simulator.h"
#include "invoicing/taxdevice.h"
#include "invoicing/taxinvoiceflow.h"

using namespace invoicing::taxdevice;

namespace {

// Literals holding Chinese go through this UTF-8 decoder, so what reaches the GBK conversion is
// real characters. Plain ASCII values use QStringLiteral instead.
QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// One fixed set of values for the whole suite. They end up in the bytes compared with the golden
// files, so a change here calls for those files to be written again. The password must also stay
// the one the simulator accepts in deviceChosenBySettings.
DeviceSettings settings()
{
    DeviceSettings s;
    s.serverHost = QStringLiteral("192.168.1.10");
    s.serverPort = QStringLiteral("8001");
    s.keyId = QStringLiteral("661234567890");
    s.keyPassword = QStringLiteral("88888888");
    s.keySerial = QStringLiteral("661234567890");
    s.sellerTaxId = QStringLiteral("91330100MA27XXXX9C");
    s.sellerName = S("杭州购物中心管理有限公司");
    s.sellerAddressPhone = S("杭州市中心路1号 0571-88886666");
    s.sellerBankAccount = S("工商银行中心路支行 1202020109000098765");
    return s;
}

// A reversing invoice whose figures add up, so a wrong total shows as a fault of the request:
// -9433.96 - 1000.00 - 88.50 = -10522.46 before tax, -566.04 - 60.00 - 11.50 = -637.54 tax, and
// together -11160.00.
IssueContent redInvoice()
{
    IssueContent c;
    c.typeCode = QStringLiteral("007");
    c.kind = S("负数票开具");
    c.reversedCode = QStringLiteral("033001900111");
    c.reversedNumber = QStringLiteral("00000007");
    // The order is name, tax id, address with phone, bank with account. The ampersand forces XML
    // escaping, and the missing tax id shows that an empty value still gets its element;
    // issueRequestDetails checks both.
    c.buyer = QStringList{S("A&B"), QString(), S("杭州市文三路100号"), S("工商银行 123")};
    c.lines << IssueLine{S("租金"),
                         S("2024-01"),
                         S("月"),
                         QStringLiteral("1"),
                         QStringLiteral("-9433.962264"),
                         QStringLiteral("-9433.96"),
                         QStringLiteral("0.06"),
                         QStringLiteral("-566.04"),
                         QStringLiteral("3040502020200000000")}
            << IssueLine{S("物业费<商铺>"),
                         QString(),
                         S("月"),
                         QStringLiteral("1"),
                         QStringLiteral("-1000.000000"),
                         QStringLiteral("-1000.00"),
                         QStringLiteral("0.06"),
                         QStringLiteral("-60.00"),
                         QStringLiteral("3040802010000000000")}
            << IssueLine{S("电费"),
                         S("2024-01"),
                         S("度"),
                         QStringLiteral("100"),
                         QStringLiteral("-0.884956"),
                         QStringLiteral("-88.50"),
                         QStringLiteral("0.13"),
                         QStringLiteral("-11.50"),
                         QStringLiteral("1100101020000000000")};
    c.totalExTax = QStringLiteral("-10522.46");
    c.totalTax = QStringLiteral("-637.54");
    c.grandTotal = QStringLiteral("-11160.00");
    c.remark = S("对应正数发票代码:033001900111号码:00000007");
    c.payee = S("王芳");
    c.reviewer = QString();
    c.drawer = S("李娜");
    return c;
}

} // namespace

// Qt Test runs the private slots in the order declared and calls a slot once per row of the _data
// slot that bears its name. The class has no members; what tests could pass to each other is the
// settings path in the environment, which the tests that change it clear again.
class TestTaxDevice : public QObject {
    Q_OBJECT

private slots:
    // The seven requests as the device library takes them: GBK bytes, CR LF lines.
    void requestsMatchTheirGoldenFiles_data()
    {
        // The requests are composed while the rows are built, so the slot below receives finished
        // text and does no more than encode and compare it.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        const DeviceSettings s = settings();
        QTest::newRow("20001") << "20001.xml" << parameterRequest(s).text();
        QTest::newRow("20002") << "20002.xml" << keyQueryRequest(s).text();
        QTest::newRow("10004") << "10004.xml" << nextBlankRequest(s, QStringLiteral("007")).text();
        // This request takes no device settings, just the type code and the two margins. The row
        // pairs a zero with a negative number because both are legal margins that are easily lost
        // in formatting.
        QTest::newRow("20003 empty top, -3 left") << "20003.xml" << marginRequest(QStringLiteral("007"), 0, -3).text();
        QTest::newRow("10008 red, three lines") << "10008.xml" << issueRequest(s, QStringLiteral("0101202400000001"), redInvoice()).text();
        QTest::newRow("20004") << "20004.xml"
                               << printRequest(s, QStringLiteral("007"), QStringLiteral("033001900111"), QStringLiteral("00000008")).text();
        QTest::newRow("10009") << "10009.xml"
                               << voidRequest(s, QStringLiteral("007"), QStringLiteral("033001900111"), QStringLiteral("00000008"),
                                              QStringLiteral("9433.96"), S("李娜"))
                                      .text();
    }
    void requestsMatchTheirGoldenFiles()
    {
        QFETCH(QString, file);
        QFETCH(QString, text);
        const QDir golden(QStringLiteral(CORVANTA_TAXDEVICE_GOLDEN));
        // The path stays empty when the golden file does not exist, so the check further down
        // fails with the file's name instead of a bare failure to open.
        const QString path = golden.exists(file) ? golden.filePath(file) : QString();
        // With this variable set the slot writes the golden file and returns before comparing, so
        // such a run proves nothing about the requests. The branch has to come before the check
        // for an existing file, or a new request could not get its first golden file.
        if (qEnvironmentVariableIsSet("CORVANTA_WRITE_GOLDEN")) {
            QFile out(golden.filePath(file));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(toGbk(text));
            return;
        }
        QVERIFY2(!path.isEmpty(), qPrintable(file));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The comparison is made on the GBK bytes, not on the text, so a change of encoding or of
        // line endings fails even where the characters look the same.
        QCOMPARE(toGbk(text), f.readAll());
    }

    void issueRequestDetails()
    {
        const QString t = issueRequest(settings(), QStringLiteral("0101202400000001"), redInvoice()).text();
        // The mark follows the invoice's kind, not the sign of its amounts: the copy made further
        // down keeps every negative amount and gets 0 once its kind is the positive one.
        QVERIFY(t.contains(S("  <kplx>1</kplx>")));
        // Both elements and the line break between them are matched as one string, which pins
        // their order and that nothing comes between them.
        QVERIFY(t.contains(S("  <yfpdm>033001900111</yfpdm>\r\n  <yfphm>00000007</yfphm>")));
        QVERIFY(t.contains(S("  <ghdwmc>A&amp;B</ghdwmc>")));
        QVERIFY(t.contains(S("  <ghdwsbh></ghdwsbh>")));
        QVERIFY(t.contains(S("  <fyxm count = \"3\">\r\n    <group xh = \"1\">")));
        QVERIFY(t.contains(S("<spmc>物业费&lt;商铺&gt;</spmc>")));
        // CR LF separates the lines of the request but does not close the last one.
        QVERIFY(!t.endsWith(QStringLiteral("\r\n")));
        IssueContent normal = redInvoice();
        normal.kind = S("正数票开具");
        const QString n = issueRequest(settings(), QStringLiteral("0101202400000001"), normal).text();
        QVERIFY(n.contains(S("  <kplx>0</kplx>")));
        // The copy still carries the reversed code and number, so the empty elements show that the
        // builder leaves these values out for a positive invoice and does not merely pass on what
        // it gets.
        QVERIFY(n.contains(S("  <yfpdm></yfpdm>\r\n  <yfphm></yfphm>")));
        // Every line goes over: no limit of five.
        IssueContent many = normal;
        // Three lines plus nine copies of the first make the twelve that the count attribute must
        // show.
        for (int i = 0; i < 9; ++i) many.lines << many.lines.first();
        QVERIFY(issueRequest(settings(), QStringLiteral("x"), many).text().contains(S("<fyxm count = \"12\">")));
    }

    void valuesGbkCannotWriteAreRefusedByField()
    {
        IssueContent c = redInvoice();
        // U+20000 lies outside the Basic Multilingual Plane and has no GBK code. It is given as
        // UTF-32 because a QString holds it as two UTF-16 units.
        c.buyer[0] = S("A") + QString::fromUcs4(U"\U00020000");
        const QString refusal = issueRequest(settings(), QStringLiteral("x"), c).gbkRefusal();
        QVERIFY2(refusal.contains(S("购买方名称")), qPrintable(refusal));
        c = redInvoice();
        c.lines[1].goodsName = S("费用€✓");
        QVERIFY(issueRequest(settings(), QStringLiteral("x"), c).gbkRefusal().contains(S("第2行项目")));
        // The unchanged invoice passes, so the refusals above come from the one value altered each
        // time.
        QVERIFY(issueRequest(settings(), QStringLiteral("x"), redInvoice()).gbkRefusal().isEmpty());
        QVERIFY(fitsGbk(S("中文ABC１２３，。")));
        // A refused request never reaches the device.
        struct Counting : TaxDeviceLink {
            // This link overrides post alone, so the inherited send does the refusing. A count of
            // zero shows that send checks the request before it hands any bytes to the device.
            int calls = 0;
            Exchange post(const QByteArray&, int) override
            {
                ++calls;
                return {};
            }
        } link;
        c = redInvoice();
        c.remark = QString::fromUcs4(U"\U0001F600");
        const Exchange e = link.send(issueRequest(settings(), QStringLiteral("x"), c));
        QCOMPARE(link.calls, 0);
        QVERIFY(!e.ok());
        QVERIFY(e.failure.contains(S("备注")));
    }

    void invoiceTypeCodes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::newRow("plain") << S("增值税普通发票") << "007";
        QTest::newRow("special") << S("增值税专用发票") << "004";
        // A name holding both words gets the plain invoice's code, so the plain word decides.
        QTest::newRow("both") << S("增值税专用发票普通发票") << "007";
        // A name with neither word gives an empty code rather than a default type.
        QTest::newRow("neither") << S("收据") << "";
    }
    void invoiceTypeCodes()
    {
        QFETCH(QString, name);
        QFETCH(QString, code);
        QCOMPARE(invoiceTypeCode(name), code);
    }

    void replies_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("number");
        QTest::newRow("code first") << replyText("10004", "0", S("成功"), {{"dqfpdm", "033001900111"}, {"dqfphm", "00000009"}}) << true
                                    << "033001900111"
                                    << "00000009";
        // The same two elements in the other order must read the same: values are found by element
        // name, not by position.
        QTest::newRow("number first") << replyText("10004", "0", S("成功"), {{"dqfphm", "00000009"}, {"dqfpdm", "033001900111"}}) << true
                                      << "033001900111"
                                      << "00000009";
        // A missing element reads as empty and does not turn a successful reply into a failed one,
        // so callers have to check the value as well as the success.
        QTest::newRow("number missing") << replyText("10004", "0", S("成功"), {{"dqfpdm", "033001900111"}}) << true << "033001900111"
                                        << "";
        // The message contains the word for success inside the phrase for "not successful".
        // Judging by the return code keeps this reply a failure, where a search of the message
        // would accept it.
        QTest::newRow("not successful") << replyText("10004", "1001", S("发票开具不成功")) << false << ""
                                        << "";
        // Without a return code the reply counts as failed, even though its message reads as
        // success.
        QTest::newRow("no return code") << S("<body><returnmsg>成功</returnmsg></body>") << false << ""
                                        << "";
        // Neither line breaks nor indentation matter to the reader. The return code 0000 counts as
        // success just as 0 does, and the entity in the value is turned back into a plain
        // ampersand.
        QTest::newRow("one line, any spacing")
            << S("<?xml version=\"1.0\"?><business "
                 "id=\"10004\"><body><returncode>0000</returncode><dqfphm>1</dqfphm><dqfpdm>A&amp;1</dqfpdm></body></business>")
            << true << "A&1"
            << "1";
    }
    void replies()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QString, code);
        QFETCH(QString, number);
        const Reply r{text};
        QCOMPARE(r.succeeded(), ok);
        QCOMPARE(r.element(QStringLiteral("dqfpdm")), code);
        QCOMPARE(r.element(QStringLiteral("dqfphm")), number);
    }

    void keySerialDropsDashes()
    {
        QCOMPARE(keySerialOf(QStringLiteral("AB-CD-EF")), QStringLiteral("ABCDEF"));
        QCOMPARE(keySerialOf(QStringLiteral("ABCDEF")), QStringLiteral("ABCDEF"));
    }

    void handBacks_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("text");
        // The fields are book, number, sheet id, status and, for the front desk, the invoice code.
        // The internal and bulk sources end after the status, and a source outside these three
        // gets no text at all.
        QTest::newRow("desk printed") << S("前台收款") << S("打印成功") << S("FP0001,00000008,42,打印成功,033001900111");
        QTest::newRow("desk voided") << S("前台收款") << S("发票作废") << S("FP0001,00000008,42,发票作废,033001900111");
        QTest::newRow("internal printed") << S("内换票处理") << S("打印成功") << S("FP0001,00000008,42,打印成功");
        QTest::newRow("bulk voided") << S("大业主收款") << S("发票作废") << S("FP0001,00000008,42,发票作废");
        QTest::newRow("other word") << S("票据调换") << S("打印成功") << QString();
    }
    void handBacks()
    {
        QFETCH(QString, source);
        QFETCH(QString, status);
        QFETCH(QString, text);
        QCOMPARE(invoicing::handBackText(source, QStringLiteral("FP0001"), QStringLiteral("00000008"), 42, status,
                                         QStringLiteral("033001900111")),
                 text);
    }

    void deviceChosenBySettings()
    {
        QTemporaryDir dir;
        // The variable has to be set before the reload for the test to work on settings of its own
        // in the temporary folder. The end of the test undoes this in the same order, variable
        // first and then reload.
        qputenv("CORVANTA_SETTINGS", dir.filePath(QStringLiteral("settings.ini")).toUtf8());
        AppSettings::reload();
        AppSettings::setValue(QStringLiteral("Installation/DataFolder"), dir.filePath(QStringLiteral("data")));
        // With no device named in the settings, the simulator is chosen.
        QVERIFY(dynamic_cast<SimulatedTaxDevice*>(makeLink().get()));
        AppSettings::setValue(QStringLiteral("Invoicing/TaxDevice"), QStringLiteral("NISEC"));
        // A named device that cannot be reached here must fail and say its name. Falling back to
        // the simulator would let invoices seem issued that no real device has seen.
        const Exchange e = makeLink()->send(keyQueryRequest(settings()));
        QCOMPARE(int(e.state), int(Exchange::State::Failed));
        QVERIFY(e.failure.contains(QStringLiteral("NISEC")));
        AppSettings::setValue(QStringLiteral("Invoicing/TaxDevice"), QStringLiteral("simulator"));
        // The simulator answers the key query only after the parameters with the right password.
        std::unique_ptr<TaxDeviceLink> sim = makeLink();
        // The three sends on this link build on each other: the key query fails first, a wrong
        // password is refused with its own message, and the right one opens the way for the same
        // query to succeed.
        QVERIFY(!sim->send(keyQueryRequest(settings())).ok());
        DeviceSettings wrong = settings();
        wrong.keyPassword = QStringLiteral("1");
        QCOMPARE(sim->send(parameterRequest(wrong)).reply.message(), S("税控钥匙口令错误"));
        QVERIFY(sim->send(parameterRequest(settings())).ok());
        const Exchange key = sim->send(keyQueryRequest(settings()));
        QVERIFY(key.ok());
        QCOMPARE(key.reply.element(QStringLiteral("keyno")), SimulatedTaxDevice::defaultKeySerial());
        qunsetenv("CORVANTA_SETTINGS");
        AppSettings::reload();
    }

    // The simulator's file holds the key's password and every buyer: the user's alone
    // from its creation, and a link planted under its name is replaced, not followed.
    void simulatorFileIsTheUsersAlone()
    {
        QTemporaryDir dir;
        qputenv("CORVANTA_SETTINGS", dir.filePath(QStringLiteral("settings.ini")).toUtf8());
        AppSettings::reload();
        AppSettings::setValue(QStringLiteral("Installation/DataFolder"), dir.filePath(QStringLiteral("data")));
        // Under this mask a file created in the ordinary way with mode 0666 becomes 0644, readable
        // by others. The restriction checked below must therefore come from the simulator itself
        // and not from the caller's environment.
        const mode_t old = ::umask(022);
        const QString victim = dir.filePath(QStringLiteral("victim"));
        QFile v(victim);
        QVERIFY(v.open(QIODevice::WriteOnly));
        v.write("keep");
        v.close();
        // The link is in place before the first write, so setKey meets it under the very name it
        // wants to use.
        QVERIFY(QFile::link(victim, SimulatedTaxDevice::stateFile()));
        SimulatedTaxDevice::setKey(QStringLiteral("661234567890"), QStringLiteral("secret-pw"));
        ::umask(old);
        const QFileInfo state(SimulatedTaxDevice::stateFile());
        QVERIFY(!state.isSymLink());
        // Masking leaves the four group and other bits for reading and writing; the owner's own
        // bits are free to vary.
        QCOMPARE(state.permissions() &
                     (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
        // The link's former target still holds its first content, which shows that the write did
        // not pass through the link.
        QVERIFY(v.open(QIODevice::ReadOnly));
        QCOMPARE(v.readAll(), QByteArray("keep"));
        QFile f(state.filePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Finding the password proves that this file is the one setKey wrote, so the permissions
        // checked above belong to the right file.
        QVERIFY(f.readAll().contains("secret-pw"));
        qunsetenv("CORVANTA_SETTINGS");
        AppSettings::reload();
    }

    void identifyBlock()
    {
        QByteArray block(256, '\0');
        // QByteArray::replace changes the array's length when the new text is longer or shorter
        // than the range. The serial is therefore padded to its full 20 bytes, 3 blanks + 15
        // characters + 2 blanks; otherwise the model at byte 54 would sit elsewhere.
        block.replace(20, 20, QByteArray("   WD-WCC4N1234567  "));
        block.replace(54, 40, QByteArray("WDC WD10EZEX-08WN4A0                    "));
        QCOMPARE(invoicing::hardDiskInfo(block, 1), QStringLiteral("WDC WD10EZEX-08WN4A0"));
        QCOMPARE(invoicing::hardDiskInfo(block, 2), QStringLiteral("WD-WCC4N1234567"));
        // Selector 1 gives the model, 2 the serial and 3 both, joined by a comma with the padding
        // trimmed from each.
        QCOMPARE(invoicing::hardDiskInfo(block, 3), QStringLiteral("WDC WD10EZEX-08WN4A0,WD-WCC4N1234567"));
        // Fifty bytes would cover the serial's range, 20 to 39, yet the answer is empty: a short
        // block is refused as a whole and not read in part.
        QCOMPARE(invoicing::hardDiskInfo(QByteArray(50, 'x'), 2), QString());
        QVERIFY(!invoicing::readIdentifyBlock(4));
        // The number is padded to eight hexadecimal digits before it is split, so 0x1234 gives
        // 0000-1234. Zero means no serial and gives an empty text.
        QCOMPARE(invoicing::volumeSerialText(0x1234), QStringLiteral("0000-1234"));
        QCOMPARE(invoicing::volumeSerialText(0xA1B2C3D4u), QStringLiteral("A1B2-C3D4"));
        QCOMPARE(invoicing::volumeSerialText(0), QString());
    }

    // The volume serial of a file system's identifier, and of a volume by its root.
    void volumeSerials_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("serial");
        QTest::newRow("FAT") << QStringLiteral("0A1B-2C3D") << QStringLiteral("0A1B-2C3D");
        QTest::newRow("lower-case FAT") << QStringLiteral("a1b2-c3d4") << QStringLiteral("A1B2-C3D4");
        // Of the sixteen digits the last eight count: 01D2A3B4C5D6E7F8 gives C5D6E7F8, written
        // C5D6-E7F8.
        QTest::newRow("NTFS: its low half") << QStringLiteral("01D2A3B4C5D6E7F8") << QStringLiteral("C5D6-E7F8");
        QTest::newRow("no serial in a long identifier") << QStringLiteral("3f1c2b4e-8d9a-4b7c-9e21-0a1b2c3d4e5f") << QString();
        QTest::newRow("zero") << QStringLiteral("0000-0000") << QString();
    }
    void volumeSerials()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, serial);
        // The identifier goes to a number and back to text, which is where lower case becomes
        // upper case and where zero, the sign for no serial, becomes empty.
        QCOMPARE(invoicing::volumeSerialText(invoicing::volumeSerialOfIdentifier(identifier)), serial);
    }
    void volumeOfANonRoot()
    {
        // A folder that is no volume's root, and a letter no volume has here, give nothing.
        const QString folder = QDir::temp().filePath(QStringLiteral("corvanta_not_a_volume"));
        // The folder is created first, so the empty answer comes from its not being a root and not
        // from a missing path.
        QDir().mkpath(folder);
        QCOMPARE(invoicing::diskVolume(folder), QString());
        QCOMPARE(invoicing::diskVolume(QString()), QString());
        QCOMPARE(invoicing::volumeSerial(QStringLiteral("Q")), 0u);
    }
};

QTEST_MAIN(TestTaxDevice)
#include "tst_taxdevice.moc"
