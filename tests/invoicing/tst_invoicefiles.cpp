// The files exchanged with the invoicing software: the invoice XML line by line,
// its net figures, the result line, the folders file and the writing of files.
#include <QtTest>

#include "collection/receipttypefile.h"
#include "common/settings.h"
#include "common/textcodec.h"
#include "invoicing/invoicefiles.h"
#include "invoicing/invoiceitems.h"

using namespace invoicing;

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// Figures stay text, as the file content holds them. Model, unit, goods code and tax are fixed;
// the tax of 6.00 has no element in the expected XML, so it can stay the same for any amount.
collection::InvoiceFileLine line(const char* name, const char* qty, const char* price, const char* amount, const char* rate)
{
    collection::InvoiceFileLine l;
    l.goodsName = S(name);
    l.model = S("2026-11");
    l.unit = S("月");
    l.quantity = S(qty);
    l.unitPrice = S(price);
    l.amount = S(amount);
    l.rate = S(rate);
    l.tax = S("6.00");
    l.goodsCode = S("3040502020200000000");
    return l;
}

} // namespace

// All tests share one temporary folder and the settings pointing into it. Qt Test runs the slots
// in the order they are declared, so files left by one test are still there for the next; tests
// use folder names of their own or remove what they are about to check.
class TestInvoiceFiles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A failure here ends the run before any test, so nothing is written when there is no
        // temporary folder.
        QVERIFY(m_dir.isValid());
        // The variable has to be set before the reload, which then takes the settings from the
        // temporary folder; the data folder stored next lands there too and not in a user's own
        // settings.
        qputenv("CORVANTA_SETTINGS", m_dir.filePath(QStringLiteral("settings.ini")).toUtf8());
        AppSettings::reload();
        AppSettings::setValue(QStringLiteral("Installation/DataFolder"), m_dir.filePath(QStringLiteral("data")));
    }

    void invoiceXmlIsTheGoldenText()
    {
        InvoiceFileContent c;
        // The number is padded to eight digits behind the prefix: 888 and 1 give 888 00000001,
        // eleven digits in all.
        c.documentNumber = documentNumber(S("888"), 1);
        QCOMPARE(c.documentNumber, S("88800000001"));
        QCOMPARE(invoiceFileName(c.documentNumber), S("88800000001.XML"));
        // Price and amount include the tax and the file wants them net: 53.00 / 1.06 = 50.000000
        // and 106.00 / 1.06 = 100.000000. The quantity is written as it stands.
        c.lines << line("物业管理费", "2", "53.00", "106.00", "0.06");
        // The order is fixed: name, tax number, address and phone, bank and account, remark. The
        // XML writes the bank before the address, so entry 3 comes out ahead of entry 2. The & and
        // the angle brackets check the escaping.
        c.buyer = QStringList{S("A&B"), S("91330100MA2AXXXX1A"), S("杭州 0571-1"), S("工行 1202"), S("<备注>")};
        // One user name fills both Fhr and Skr.
        c.userName = S("管理员");
        c.version = S("33.0");
        const QStringList expected{S("<?xml version=\"1.0\" encoding=\"GBK\" ?>"),
                                   S("<Kp>"),
                                   S("<Version>2.0</Version>"),
                                   S("<Fpxx>"),
                                   S("<Zsl>1</Zsl>"),
                                   S("<Fpsj>"),
                                   S("<Fp>"),
                                   S("<Djh>88800000001</Djh>"),
                                   S("<Gfmc>A&amp;B</Gfmc>"),
                                   S("<Gfsh>91330100MA2AXXXX1A</Gfsh>"),
                                   S("<Gfyhzh>工行 1202</Gfyhzh>"),
                                   S("<Gfdzdh>杭州 0571-1</Gfdzdh>"),
                                   S("<Bz>&lt;备注&gt;</Bz>"),
                                   S("<Fhr>管理员</Fhr>"),
                                   S("<Skr>管理员</Skr>"),
                                   S("<Spbmbbh>33.0</Spbmbbh>"),
                                   S("<Hsbz>0</Hsbz>"),
                                   S("<Sgbz>0</Sgbz>"),
                                   S("<Spxx>"),
                                   S("<Sph>"),
                                   S("<Xh>1</Xh>"),
                                   S("<Spmc>物业管理费</Spmc>"),
                                   S("<Ggxh>2026-11</Ggxh>"),
                                   S("<Jldw>月</Jldw>"),
                                   S("<Spbm>3040502020200000000</Spbm>"),
                                   S("<Qyspbm>01</Qyspbm>"),
                                   S("<Syyhzcbz>0</Syyhzcbz>"),
                                   S("<Lslbz></Lslbz>"),
                                   S("<Yhzcsm></Yhzcsm>"),
                                   S("<Dj>50.000000</Dj>"),
                                   S("<Sl>2</Sl>"),
                                   S("<Je>100.000000</Je>"),
                                   S("<Slv>0.06</Slv>"),
                                   S("<Kce></Kce>"),
                                   S("</Sph>"),
                                   S("</Spxx>"),
                                   S("</Fp>"),
                                   S("</Fpsj>"),
                                   S("</Fpxx>"),
                                   S("</Kp>")};
        // Each line ends in CR LF, the last one too, hence the extra ending after the join.
        QCOMPARE(invoiceXml(c), expected.join(S("\r\n")) + S("\r\n"));

        // Written in GBK under its own name, no passing file left behind.
        const QString folder = m_dir.filePath(QStringLiteral("export"));
        QDir().mkpath(folder);
        QString path;
        // An empty string returned means the file was written; otherwise the text is the reason.
        QCOMPARE(writeInvoiceFile(folder, c, &path), QString());
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{S("88800000001.XML")});
        QFile f(QDir(folder).filePath(S("88800000001.XML")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QCOMPARE(bytes, encodeAnsiText(invoiceXml(c)));
        // The comparison above uses the same encoder on both sides and would hold even if that
        // encoder chose another code page. These fixed bytes pin the encoding itself.
        QVERIFY(bytes.contains(QByteArray("\xce\xef\xd2\xb5", 4))); // 物业 in GBK
    }

    void netFigures_data()
    {
        // The net figure is the inclusive one divided by 1 + rate, to six decimals.
        QTest::addColumn<QString>("inclusive");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("net");
        QTest::newRow("price at 6%") << S("53.00") << S("0.06") << S("50.000000");
        QTest::newRow("amount at 6%") << S("106.00") << S("0.06") << S("100.000000");
        // 100 / 1.06 = 94.33962264..., which rounds up to 94.339623; cutting off the digits would
        // give 94.339622. The negative row further down must mirror it.
        QTest::newRow("100 at 6%") << S("100.00") << S("0.06") << S("94.339623");
        QTest::newRow("rate 0 unchanged") << S("100.00") << S("0.00") << S("100.000000");
        QTest::newRow("red line") << S("-106.00") << S("0.06") << S("-100.000000");
        QTest::newRow("red rounds away from zero") << S("-100.00") << S("0.06") << S("-94.339623");
        // An exact half in the seventh decimal: rounding half to even would give 0.000000.
        QTest::newRow("half rounds up") << S("0.0000005") << S("0") << S("0.000001");
        QTest::newRow("not a number counts 0") << S("abc") << S("0.06") << S("0.000000");
        // The number at the start of the text counts and the rest is ignored. The rate "x" has
        // none and counts 0, so 12.5 / 1 stays 12.5.
        QTest::newRow("leading number read") << S("12.5元") << S("x") << S("12.500000");
    }
    void netFigures()
    {
        QFETCH(QString, inclusive);
        QFETCH(QString, rate);
        QFETCH(QString, net);
        QCOMPARE(netFigure(inclusive, rate), net);
    }

    // A value a GBK reader refuses, or one that makes the XML ill-formed, is refused
    // naming its field, and no file is written.
    void valueTheFileCannotCarryIsRefused_data()
    {
        // Values from 0 up index the buyer list: 0 name, 1 tax number, 2 address and phone, 4
        // remark.
        QTest::addColumn<int>("buyerRow"); // -1: the first line's item name
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("field");
        QTest::newRow("euro sign in the name") << 0 << S("欧元€商行") << S("【名称】");
        QTest::newRow("extension-A ideograph") << 0 << S("刘䶮") << S("【名称】");
        QTest::newRow("radical") << 2 << S("⺁路1号") << S("【地址、电话】");
        QTest::newRow("ideographic description character") << 4 << S("⿰木子") << S("【备注】");
        // The hex escape ends where the next character is no hex digit. A letter from a to f
        // placed right after \x01 would be read as part of it.
        QTest::newRow("control character in the name") << 0 << S("蓝湾\x01服饰") << S("【名称】");
        QTest::newRow("control character in the remark") << 4 << S("备注\u000B第二行") << S("【备注】");
        QTest::newRow("private use") << 1 << S("9131\uE000") << S("【纳税人税别号】");
        QTest::newRow("line item") << -1 << S("停车费€") << S("【第1行项目】");
    }
    void valueTheFileCannotCarryIsRefused()
    {
        QFETCH(int, buyerRow);
        QFETCH(QString, value);
        QFETCH(QString, field);
        InvoiceFileContent c;
        c.documentNumber = S("88800000003");
        c.buyer = QStringList{S("蓝湾服饰"), S("91310000MA1FL0XX2K"), S("上海路1号"), S("工行 123"), S("")};
        // This local variable hides the helper function line() for the rest of the test.
        collection::InvoiceFileLine line;
        line.goodsName = S("租金");
        line.quantity = S("1");
        line.unitPrice = S("100");
        line.amount = S("100");
        line.rate = S("0.06");
        c.lines << line;
        // The content must pass before the value is swapped in, so that the refusal below can come
        // from that one value alone.
        QVERIFY(invoiceFileRefusal(c).isEmpty());
        if (buyerRow >= 0)
            c.buyer[buyerRow] = value;
        else
            c.lines[0].goodsName = value;
        const QString refusal = invoiceFileRefusal(c);
        QVERIFY2(refusal.startsWith(field), qPrintable(refusal));
        // Each data row gets a folder named after its tag, so the check for an empty folder cannot
        // be upset by another row.
        const QString folder = m_dir.filePath(QStringLiteral("refused-%1").arg(QString::fromUtf8(QTest::currentDataTag())));
        QDir().mkpath(folder);
        // The writer must return the very text of the check, so a caller sees the same reason
        // whether it asks first or writes at once.
        QCOMPARE(writeInvoiceFile(folder, c), refusal);
        QVERIFY(QDir(folder).entryList(QDir::Files).isEmpty());
    }

    // Every character GB18030 writes in two bytes that a strict GBK reader refuses.
    void gbkIsGbkNotGb18030()
    {
        // Each character is tried alone, so that one accepted by mistake is not covered by
        // another's refusal; the failure prints its code in hex.
        for (const char16_t u : {u'\u20AC', u'\u01F9', u'\u2E81', u'\u2FF0', u'\u2FFB', u'\u303E', u'\u3447', u'\u4DAE', u'\u4CA0'})
            QVERIFY2(!gbkRefusal(QString(QChar(u))).isEmpty(), qPrintable(QString::number(u, 16)));
        // The counter-check: full-width punctuation, the ideographic space and the circled digit
        // are ordinary GBK and must pass.
        QVERIFY(gbkRefusal(S("月金额①　，。、“”￥")).isEmpty());
    }

    void characterGbkLacksIsRefused()
    {
        QVERIFY(gbkRefusal(S("杭州恒远 A&B ①")).isEmpty());
        // The emoji takes two UTF-16 units. The message has to show the whole character, so a
        // check that goes unit by unit must not cut the pair in half.
        QVERIFY(gbkRefusal(S("商户😀")).contains(S("😀")));
        InvoiceFileContent c;
        c.documentNumber = S("88800000002");
        c.buyer = QStringList{S("𠀀公司")};
        const QString folder = m_dir.filePath(QStringLiteral("refused"));
        QDir().mkpath(folder);
        QVERIFY(!writeInvoiceFile(folder, c).isEmpty());
        QVERIFY(QDir(folder).entryList(QDir::Files).isEmpty());
        // An empty content and a folder that does not exist must give a message too, not a silent
        // return.
        QVERIFY(!writeInvoiceFile(m_dir.filePath(QStringLiteral("no such folder")), InvoiceFileContent{}).isEmpty());
    }

    void resultLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("number");
        // The separators are the full-width colon and comma. After the second colon come the code,
        // the invoice code, the invoice number and the date, so the number is the third part:
        // 00000105.
        QTest::newRow("issued") << S("单据号：88800000001：1，3300194130，00000105，20261217") << int(ResultLine::Issued) << S("00000105");
        // Code 0 is a failure reported by the invoicing software, which is kept apart from a line
        // that cannot be read; neither carries a number.
        QTest::newRow("failed") << S("单据号：88800000001：0，开票失败") << int(ResultLine::Failed) << QString();
        QTest::newRow("short") << S("单据号：88800000001") << int(ResultLine::Unreadable) << QString();
        QTest::newRow("code not a number") << S("单据号：1：成功，1，00000105") << int(ResultLine::Unreadable) << QString();
        // Code 1 without a third part is Unreadable, not Issued with an empty number: a caller
        // that sees Issued can count on the number being there.
        QTest::newRow("issued without number") << S("单据号：1：1，3300") << int(ResultLine::Unreadable) << QString();
        QTest::newRow("ascii separators") << S("a:b:1,2,3") << int(ResultLine::Unreadable) << QString();
        QTest::newRow("empty") << QString() << int(ResultLine::Unreadable) << QString();
    }
    void resultLines()
    {
        QFETCH(QString, line);
        QFETCH(int, kind);
        QFETCH(QString, number);
        const ResultLine r = parseResultLine(line);
        QCOMPARE(int(r.kind), kind);
        QCOMPARE(r.number, number);
    }

    void foldersFile()
    {
        // The name ends at the first space, so two offices whose names share the part before it
        // share one file.
        QCOMPARE(folderFileName(S("购物中心 一期")), S("购物中心.Cfg"));
        // A name with a path separator or a colon, or an empty one, gives no file name at all, and
        // writeFolders refuses an empty path below.
        QCOMPARE(folderFileName(S("a/b")), QString());
        QCOMPARE(folderFileName(S("a:b")), QString());
        QCOMPARE(folderFileName(QString()), QString());
        QVERIFY(!writeFolders(QString(), QStringList(4)).isEmpty());

        const QString path = folderFilePath(S("购物中心一期"));
        QStringList folders;
        QVERIFY(!readFolders(path, &folders));
        // A missing file returns false but still fills the list with four empty entries, so
        // callers can index 0 to 3 either way.
        QCOMPARE(folders, QStringList(4));
        const QString made = m_dir.filePath(QStringLiteral("新导出"));
        const QString backup = m_dir.filePath(QStringLiteral("备份"));
        // An empty entry and the same folder used twice are both accepted. The save also makes the
        // folders that do not exist yet, as the next check shows.
        QCOMPARE(writeFolders(path, {made, QString(), backup, made}), QString());
        QVERIFY(QFileInfo(made).isDir());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Four lines, one per entry. The unset second entry is written as an empty line, without
        // which the backup folder would be read back in its place.
        QCOMPARE(decodeAnsiText(f.readAll()), made + S("\r\n\r\n") + backup + S("\r\n") + made + S("\r\n"));
        QVERIFY(readFolders(path, &folders));
        QCOMPARE(folders, (QStringList{made, QString(), backup, made}));
        // A folder two levels down is not made: reported.
        QVERIFY(!writeFolders(path, {m_dir.filePath(QStringLiteral("x/y")), {}, {}, {}}).isEmpty());

        QDir().mkpath(m_dir.filePath(QStringLiteral("p/新建文件夹")));
        QDir().mkpath(m_dir.filePath(QStringLiteral("p/新建文件夹1")));
        // The plain name and the one ending in 1 are taken, so the next free suffix is 2.
        QCOMPARE(newFolderName(m_dir.filePath(QStringLiteral("p"))), S("新建文件夹2"));
    }

    void versionAndDefaultTypeFiles()
    {
        // With no version saved yet the reader falls back to 10.0. This holds only while no
        // earlier test has written a version into the shared data folder.
        QCOMPARE(readGoodsCodeVersion(), S("10.0"));
        QCOMPARE(writeGoodsCodeVersion(S("  ")), S("请输入商品编码版本号"));
        // A refused blank version must leave the value as it was.
        QCOMPARE(readGoodsCodeVersion(), S("10.0"));
        QCOMPARE(writeGoodsCodeVersion(S("33.0")), QString());
        QCOMPARE(readGoodsCodeVersion(), S("33.0"));
        QCOMPARE(collection::defaultReceiptTypeLine(), QString());
        QCOMPARE(collection::writeDefaultReceiptType(S("ZP 增值税普通发票")), QString());
        QCOMPARE(collection::defaultReceiptTypeLine(), S("ZP 增值税普通发票"));
    }

    void resultFileAmongOthers()
    {
        const QString folder = m_dir.filePath(QStringLiteral("back"));
        QDir().mkpath(folder);
        // The temporary QFile closes at the end of the statement and leaves an empty file behind.
        // The search goes by name, so no content is needed.
        QFile(QDir(folder).filePath(S("a.xml"))).open(QIODevice::WriteOnly);
        QCOMPARE(findResultFile(folder), QString());
        // The finder accepts any prefix before the ending, while isChannelFile, tested below, does
        // not count this same name as the channel's own.
        QFile(QDir(folder).filePath(S("x_开票结果.txt"))).open(QIODevice::WriteOnly);
        QVERIFY(findResultFile(folder).endsWith(S("x_开票结果.txt")));
    }

    // Clearing an exchange folder takes the channel's own files away and keeps every
    // other program's file, hidden ones too.
    void clearingKeepsOtherFiles()
    {
        const QString folder = m_dir.filePath(QStringLiteral("shared"));
        QDir().mkpath(folder);
        // A name belongs to the channel when a long run of digits is followed by .XML or by the
        // result ending, in upper or lower case. Ten digits are enough here, while the four of
        // 8880.XML are not.
        const QStringList own{S("88800000001.XML"), S("88800000001_开票结果.txt"), S("1200000009_开票结果.TXT"), S("88800000003.xml")};
        const QStringList others{S("corvanta.db"), S("corvanta.db-wal"), S(".hidden"),        S("说明.txt"),
                                 S("a.xml"),       S("8880.XML"),        S("x_开票结果.txt"), S("其他.Cfg")};
        for (const QString& n : own + others) QVERIFY(QFile(QDir(folder).filePath(n)).open(QIODevice::WriteOnly));
        for (const QString& n : own) QVERIFY2(isChannelFile(n), qPrintable(n));
        for (const QString& n : others) QVERIFY2(!isChannelFile(n), qPrintable(n));
        QCOMPARE(clearChannelFiles(folder), QString());
        // Hidden files have to be asked for, or .hidden would be absent from the list even when it
        // was kept.
        QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        QStringList expected = others;
        left.sort();
        expected.sort();
        QCOMPARE(left, expected);
        // A folder that does not exist is reported, not taken as already empty.
        QVERIFY(!clearChannelFiles(m_dir.filePath(S("nowhere"))).isEmpty());
    }

    // The folders an office may save: not the root, the home folder, the program
    // folder or one holding it; the folders the channel clears hold nothing else.
    void exchangeFolders_data()
    {
        // The position in the office's folder list: 0 export, 1 write-back, 2 backup, 3 manual.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("refusal"); // a part of it; empty: taken
        // Qt calls this function before the first row runs, so the paths are only named here; the
        // test itself makes the folders, the files and the link.
        const QString data = AppSettings::dataFolder();
        const QString app = QCoreApplication::applicationDirPath();
        const QString foreign = m_dir.filePath(S("foreign"));
        const QString channel = m_dir.filePath(S("channel"));
        QTest::newRow("root") << 1 << S("/") << S("根目录");
        QTest::newRow("home") << 0 << QDir::homePath() << S("用户主目录");
        QTest::newRow("program folder as write-back") << 1 << data << S("程序文件夹");
        QTest::newRow("program folder as export") << 0 << data << S("程序文件夹");
        // The trailing slash must not make the path look like a different folder.
        QTest::newRow("program folder as backup") << 2 << data + S("/") << S("程序文件夹");
        QTest::newRow("folder holding it") << 3 << m_dir.path() << S("程序文件夹");
        // The link has a harmless name but leads to the data folder; comparing the path texts
        // alone would let it through.
        QTest::newRow("through a link") << 1 << m_dir.filePath(S("link")) << S("程序文件夹");
        QTest::newRow("the executable's folder") << 2 << app << S("程序文件夹");
        QTest::newRow("holding the executable's") << 2 << QFileInfo(app).absolutePath() << S("程序文件夹");
        // The same folder with notes.doc in it is refused for entries 1 and 3 and accepted for 0
        // and 2.
        QTest::newRow("write-back with another file") << 1 << foreign << S("其他文件（notes.doc）");
        QTest::newRow("manual with another file") << 3 << foreign << S("其他文件");
        QTest::newRow("export with another file") << 0 << foreign << QString();
        QTest::newRow("backup with another file") << 2 << foreign << QString();
        QTest::newRow("only the channel's files") << 1 << channel << QString();
        QTest::newRow("a new folder") << 1 << m_dir.filePath(S("新回写")) << QString();
        // The ban covers the program folder itself and the folders above it, not those inside it.
        QTest::newRow("a folder inside the program folder") << 1 << data + S("/开票回写") << QString();
        QTest::newRow("empty") << 1 << QString() << QString();
    }
    void exchangeFolders()
    {
        QFETCH(int, index);
        QFETCH(QString, folder);
        QFETCH(QString, refusal);
        // This setup runs again for each row. Making an existing folder succeeds, the files are
        // opened anew, and a second attempt at the link fails without effect, as its result is
        // ignored.
        QDir().mkpath(m_dir.filePath(S("foreign")));
        QFile(m_dir.filePath(S("foreign/notes.doc"))).open(QIODevice::WriteOnly);
        QDir().mkpath(m_dir.filePath(S("channel")));
        QFile(m_dir.filePath(S("channel/88800000001_开票结果.txt"))).open(QIODevice::WriteOnly);
        QFile::link(AppSettings::dataFolder(), m_dir.filePath(S("link")));
        const QString got = exchangeFolderRefusal(index, folder);
        if (refusal.isEmpty())
            QCOMPARE(got, QString());
        else
            QVERIFY2(got.contains(refusal), qPrintable(got));

        // The save refuses the same folders and leaves the office's file as it was.
        const QString path = folderFilePath(S("拒绝测试"));
        // An accepted row leaves the office's file behind. Removing it first makes the existence
        // check at the end speak for this row alone.
        QFile::remove(path);
        QStringList folders(4);
        folders[index] = folder;
        // Only the tested entry is set, the other three stay empty, so the result of the save can
        // be compared directly with the check's.
        QCOMPARE(writeFolders(path, folders), got);
        QCOMPARE(QFileInfo::exists(path), refusal.isEmpty());
    }

private:
    // Deleted with its contents when the test object goes, including the settings file and the
    // data folder.
    QTemporaryDir m_dir;
};

// No widgets are needed, but a core application object is: exchangeFolders_data asks it for the
// executable's folder.
QTEST_GUILESS_MAIN(TestInvoiceFiles)
#include "tst_invoicefiles.moc"
