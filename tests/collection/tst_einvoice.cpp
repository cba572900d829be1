// Electronic invoices: the request document and its escaping, the reading of the
// service's reply (exact status, wrapped Base64 of GBK text, character data), the
// log without the buyer's personal data in the clear, and the whole exchange against
// a local service: success recorded with its receivables in one transaction,
// refusal, "不成功", time-out, and a booking failure after the invoice was issued.
#include <QtTest>
#include <sys/stat.h>
#include <QDir>
#include <QSqlQuery>

#include "collection/einvoice.h"
#include "common/db.h"
#include "common/messages.h"
#include "common/prompter.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/textcodec.h"
#include "localservice.h"
#include "support/testdb.h"

using namespace collection;

namespace {

// The figures belong together: 300 with 1.5 percent tax included is 300 / 1.015 = 295.57 net and
// 4.43 tax, and the unit price 100 / 1.015 = 98.522167. Change one and the others, as well as the
// strings expected in the document test, must follow.
EInvoiceRequest sampleRequest()
{
    EInvoiceRequest r;
    // Markup characters and a line break in one name, so a single value exercises both the
    // escaping and the removal of CR LF.
    r.buyerName = QStringLiteral("杭州<恒远>&贸易\r\n有限公司");
    r.buyerTaxNo = QStringLiteral("91330100MA2AXXXX1A");
    r.buyerAddress = QStringLiteral("文三路 100 号");
    r.buyerAccount = QStringLiteral("工行 1202");
    r.remark = QStringLiteral("第一行\r\n第二行");
    r.phone = QStringLiteral("13900001234");
    r.email = QStringLiteral("buyer@example.com");
    r.issuer = QStringLiteral("管理员");
    r.payee = QStringLiteral("李娜");
    receipts::ReceiptLine a;
    a.项目 = QStringLiteral("租金");
    a.摘要 = QStringLiteral("202401-202403");
    a.数量 = Decimal(3);
    a.单价 = Decimal(100);
    a.金额 = Decimal(300);
    a.税率 = *Decimal::parse(QStringLiteral("0.015"));
    a.税额 = *Decimal::parse(QStringLiteral("4.43"));
    a.不含税单价 = *Decimal::parse(QStringLiteral("98.522167"));
    a.不含税金额 = *Decimal::parse(QStringLiteral("295.57"));
    a.goodsCode = QStringLiteral("304050202");
    a.goodsName = QStringLiteral("经营租赁");
    a.收费项目代号 = QStringLiteral("01");
    receipts::ReceiptLine blank; // a line without an item: sent too
    r.lines = {a, blank};
    r.total = Decimal(300);
    r.tax = a.税额;
    // 300 - 4.43 = 295.57, the same as the first line's net amount, since the blank line adds
    // nothing.
    r.net = r.total - r.tax;
    return r;
}

// The PDF address ends in a bracket directly before the closing "]]>", so a reader that cuts at
// the first "]" or strips every trailing one loses part of the address. SP_URL is plain text,
// which covers the other form.
QString invoiceXml(const QString& code, const QString& number)
{
    return QStringLiteral("<FPQQLSH>Q1</FPQQLSH><FP_DM>%1</FP_DM><FP_HM>%2</FP_HM><JYM>123</JYM>"
                          "<PDF_URL><![CDATA[http://fp.example.com/a?id=1&k=[2]]]></PDF_URL><SP_URL>http://fp.example.com/sp</SP_URL>")
        .arg(code, number);
}

// Base64 of the GBK text, wrapped at 60 characters as services send it.
QString wrappedBase64(const QString& text)
{
    const QByteArray b = encodeAnsiText(text).toBase64();
    QString out;
    // toBase64() gives one unbroken string, so the line breaks are added here. A string of 128
    // characters becomes lines of 60, 60 and 8; mid() returns what is left for the last one, and
    // that line gets its CR LF too.
    for (qsizetype i = 0; i < b.size(); i += 60) out += QString::fromLatin1(b.mid(i, 60)) + QStringLiteral("\r\n");
    return out;
}

// Builds the nesting the reader has to undo: the invoice elements as GBK, then Base64, then
// wrapped inside the content element. Base64 has neither "<" nor "%", so the inner text cannot
// disturb the outer elements or the placeholders.
QString successReply(const QString& code, const QString& number)
{
    return QStringLiteral("<returnCode>0000</returnCode><returnMessage>成功</returnMessage><content>%1</content>")
        .arg(wrappedBase64(invoiceXml(code, number)));
}

// The tests pass an empty code and number, because these are known only once the service has
// replied; the values checked later therefore come from the reply and not from this record.
EInvoiceIssue sampleRecord(const QString& code, const QString& number)
{
    EInvoiceIssue rec;
    rec.request = sampleRequest();
    rec.invoiceCode = code;
    rec.invoiceNumber = number;
    rec.department = QStringLiteral("0101");
    rec.office = QStringLiteral("32");
    rec.method = QStringLiteral("现金");
    rec.date = QDate::currentDate();
    rec.payer.contract = QStringLiteral("HT32-0001");
    return rec;
}

} // namespace

// One database and one local service serve every test. A test that talks to the service sets the
// reply it needs first, and the service's list of received bodies keeps growing, so tests compare
// its size before and after instead of expecting a fixed count.
class TestEInvoice : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    LocalService m_service;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        Session::current().CurrentDeptNo = QStringLiteral("0101");
        QVERIFY(m_service.listen());
    }
    void cleanupTestCase() { m_db.reset(); }

    void documentEscapesValuesAndKeepsTheLayout()
    {
        const QString doc = eInvoiceDocument(sampleRequest());
        QVERIFY(doc.startsWith(QStringLiteral("<GMF_NSRSBH>91330100MA2AXXXX1A</GMF_NSRSBH><GMF_MC>")));
        // Markup in a name is text; CR LF pairs leave the buyer's name, not the remark.
        QVERIFY(doc.contains(QStringLiteral("<GMF_MC>杭州&lt;恒远&gt;&amp;贸易有限公司</GMF_MC>")));
        QVERIFY(doc.contains(QStringLiteral("<BZ>第一行\r\n第二行</BZ>")));
        // The payee stands in two elements, and the single space before KPLX is part of the
        // expected layout, so tidying it away in the document builder would fail here.
        QVERIFY(doc.contains(QStringLiteral("<SKR>李娜</SKR><FHR>李娜</FHR> <KPLX>0</KPLX>")));
        QVERIFY(doc.contains(QStringLiteral("<JSHJ>300.00</JSHJ><HJJE>295.57</HJJE><HJSE>4.43</HJSE>")));
        // The size attribute counts the blank line as well: two lines given, two announced.
        QVERIFY(doc.contains(QStringLiteral("<COMMON_FPKJ_XMXXS class='COMMON_FPKJ_XMXX' size='2'>")));
        // A rate of one and a half percent is sent as it is, not as 0.02.
        QVERIFY(doc.contains(QStringLiteral("<XMSL>3</XMSL><XMDJ>98.522167</XMDJ><XMJE>295.57</XMJE><SL>0.015</SL><SE>4.43</SE>")));
        QVERIFY(doc.endsWith(QStringLiteral("</COMMON_FPKJ_XMXXS></REQUEST_COMMON_FPKJ>")));
        // The form body cannot be split by a value: "&", "=", "%" and "+" are encoded.
        const QString body = eInvoiceBody(sampleRequest());
        QVERIFY(body.startsWith(QStringLiteral("nextContent=<GMF_NSRSBH>")));
        QCOMPARE(body.count(QLatin1Char('&')), 0);
        // The one "=" allowed is the one after nextContent. The document has its own in the class
        // and size attributes, and those must arrive encoded.
        QCOMPARE(body.count(QLatin1Char('=')), 1 + 0);
        // Two encodings in a fixed order: "&" in the buyer's name becomes "&amp;" in the document,
        // and then its "&" becomes "%26" in the form body. Form encoding first would leave the
        // service with broken markup after decoding.
        QVERIFY(body.contains(QStringLiteral("%26amp;")));
    }

    void contactRefusal_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("refusal");
        // An empty refusal means the contact is accepted. Spaces alone count as blank, a phone
        // number is enough without a mail address, and a mail address given alone needs an "@".
        QTest::newRow("both blank") << QStringLiteral(" ") << QStringLiteral("  ") << QStringLiteral("请输入手机号码或E_Mail地址！");
        QTest::newRow("phone only") << QStringLiteral("139") << QString() << QString();
        QTest::newRow("mail without at") << QString() << QStringLiteral("buyer.example.com") << QStringLiteral("请输入合法EMail地址！");
        QTest::newRow("mail with at") << QString() << QStringLiteral("a@b") << QString();
    }
    void contactRefusal()
    {
        QFETCH(QString, phone);
        QFETCH(QString, email);
        QFETCH(QString, refusal);
        QCOMPARE(eInvoiceContactRefusal(phone, email), refusal);
    }

    void reply_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("number");
        const QString content =
            QStringLiteral("<content>%1</content>").arg(wrappedBase64(invoiceXml(QStringLiteral("033001"), QStringLiteral("0001"))));
        QTest::newRow("message element") << successReply(QStringLiteral("033001"), QStringLiteral("0001")) << true
                                         << QStringLiteral("0001");
        QTest::newRow("bare status") << QStringLiteral("成功") + content << true << QStringLiteral("0001");
        // 不成功 contains 成功, so a search for the success word inside the status would take this
        // refusal for an issued invoice. The content is valid on purpose: only the status can make
        // the row fail.
        QTest::newRow("不成功 is a failure") << QStringLiteral("<returnMessage>不成功</returnMessage>") + content << false << QString();
        QTest::newRow("不成功 without element") << QStringLiteral("开票不成功") + content << false << QString();
        QTest::newRow("成功 inside a longer text")
            << QStringLiteral("<returnMessage>部分成功</returnMessage>") + content << false << QString();
        // A success status is not enough by itself: without content there is no invoice number to
        // book.
        QTest::newRow("no content") << QStringLiteral("<returnMessage>成功</returnMessage>") << false << QString();
        // The content decodes properly but holds only a code, so the missing number alone must
        // turn the result into a failure.
        QTest::newRow("no number") << QStringLiteral("成功<content>%1</content>").arg(wrappedBase64(QStringLiteral("<FP_DM>1</FP_DM>")))
                                   << false << QString();
        // With 7 and then 8 in the same element name, the later value replaces the earlier one.
        QTest::newRow("repeated number keeps the last")
            << QStringLiteral("成功<content>%1</content>")
                   .arg(wrappedBase64(QStringLiteral("<FP_DM>1</FP_DM><FP_HM>7</FP_HM><FP_HM>8</FP_HM>")))
            << true << QStringLiteral("8");
    }
    void reply()
    {
        QFETCH(QString, reply);
        QFETCH(bool, success);
        QFETCH(QString, number);
        const EInvoiceReply r = readEInvoiceReply(reply);
        QCOMPARE(r.success, success);
        QCOMPARE(r.invoiceNumber, number);
        // The row with the repeated number uses another code and has no addresses, so these checks
        // apply only to rows built from invoiceXml.
        if (success && number == QStringLiteral("0001")) {
            QCOMPARE(r.invoiceCode, QStringLiteral("033001"));
            // A character-data address keeps its own brackets and "&".
            QCOMPARE(r.pdfUrl, QStringLiteral("http://fp.example.com/a?id=1&k=[2]"));
            QCOMPARE(r.spUrl, QStringLiteral("http://fp.example.com/sp"));
        }
    }

    // The two document addresses: a wrapper around the address goes, a bracket of the
    // address itself stays.
    void documentAddresses_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("address");
        QTest::newRow("character data") << QStringLiteral("<![CDATA[http://fp.example.com/c.pdf]]>") << QStringLiteral("http://fp.example.com/c.pdf");
        QTest::newRow("in brackets") << QStringLiteral(" [http://fp.example.com/c.pdf] ") << QStringLiteral("http://fp.example.com/c.pdf");
        // Two wrappers at once: the character-data marks have to go before the brackets inside
        // them can be recognised as a pair around the address.
        QTest::newRow("character data in brackets") << QStringLiteral("<![CDATA[[http://fp.example.com/c.pdf]]]>")
                                                    << QStringLiteral("http://fp.example.com/c.pdf");
        QTest::newRow("IPv6 host") << QStringLiteral("http://[2001:db8::1]/c.pdf") << QStringLiteral("http://[2001:db8::1]/c.pdf");
        // Only the outer pair is a wrapper. From the two closing brackets at the end one is
        // removed, and the other stays as the end of the host.
        QTest::newRow("IPv6 host in brackets") << QStringLiteral("[http://[2001:db8::1]]") << QStringLiteral("http://[2001:db8::1]");
        // Outside character data "&amp;" must be turned back into "&". The closing bracket stays
        // because the address does not begin with one, so there is no pair around it.
        QTest::newRow("entities") << QStringLiteral("http://fp.example.com/c?a=1&amp;b=[2]") << QStringLiteral("http://fp.example.com/c?a=1&b=[2]");
    }
    void documentAddresses()
    {
        QFETCH(QString, value);
        QFETCH(QString, address);
        // arg() fills both places of %1 with the same value, so the two addresses are held to the
        // same rule.
        const QString xml = QStringLiteral("<FP_DM>033001</FP_DM><FP_HM>0001</FP_HM><PDF_URL>%1</PDF_URL><SP_URL>%1</SP_URL>").arg(value);
        const EInvoiceReply r = readEInvoiceReply(QStringLiteral("成功<content>%1</content>").arg(wrappedBase64(xml)));
        QVERIFY(r.success);
        QCOMPARE(r.pdfUrl, address);
        QCOMPARE(r.spUrl, address);
    }

    // The log of a request and of a reply that echoes the buyer: no personal value in
    // clear, the reply reduced to its status, code and number; the file is the
    // user's alone from its creation and a link planted under its name is not followed.
    void logMasksThePersonalData()
    {
        EInvoiceRequest r = sampleRequest();
        // Address and phone share one field, as do bank and account number, so masking has to work
        // on the whole field and not on digits alone. The mail field holds three addresses divided
        // by both an ASCII semicolon and a full-width comma.
        r.buyerAddress = QStringLiteral("杭州市文三路100号 0571-88886666");
        r.buyerAccount = QStringLiteral("工商银行文三支行 1202020209000012345");
        r.email = QStringLiteral("buyer@example.com;finance.dept@corp.example.cn，boss@x.cn");
        // Mail addresses are listed by the part up to the "@" only, because the log keeps their
        // domains readable.
        const QStringList personal{r.buyerTaxNo,
                                   r.phone,
                                   QStringLiteral("buyer@"),
                                   QStringLiteral("finance.dept@"),
                                   QStringLiteral("boss@"),
                                   QStringLiteral("0571-88886666"),
                                   QStringLiteral("1202020209000012345"),
                                   QStringLiteral("文三路100号"),
                                   QStringLiteral("工商银行文三支行")};
        const QString body = eInvoiceLoggedBody(r);
        // Eleven digits become seven stars and the last four, so an entry can still be matched to
        // a buyer who gives the number.
        QVERIFY(body.contains(QStringLiteral("<GMF_SJH>*******1234</GMF_SJH>")));
        // Each name is replaced star for star: buyer gives 5, finance.dept 12 and boss 4. The
        // separators stay as they were typed.
        QVERIFY(body.contains(QStringLiteral("<GMF_DZYX>*****@example.com;************@corp.example.cn，****@x.cn</GMF_DZYX>")));
        // The bank field and the address field keep their last four characters too, here the ends
        // of the account and the phone number.
        QVERIFY(body.contains(QStringLiteral("2345</GMF_YHZH>")));
        QVERIFY(body.contains(QStringLiteral("6666</GMF_DZDH>")));

        // A reply that echoes the request's document and names the tax number in its status.
        const QString echo =
            QStringLiteral("<returnCode>0000</returnCode><returnMessage>成功</returnMessage><echo>") + eInvoiceDocument(r) +
            QStringLiteral("</echo><content>") +
            QString::fromLatin1(encodeAnsiText(QStringLiteral("<FP_DM>033001</FP_DM><FP_HM>00000007</FP_HM>")).toBase64()) +
            QStringLiteral("</content>");
        const EInvoiceReply reply = readEInvoiceReply(echo);
        QVERIFY(reply.success);
        // A refusal's status is free text from the service and can quote the buyer's data. The log
        // text therefore needs the request as well, to know which values to hide in it.
        EInvoiceReply refused;
        refused.status = QStringLiteral("税号") + r.buyerTaxNo + QStringLiteral("与名称不符");
        QVERIFY(!eInvoiceLogText(refused, r).contains(r.buyerTaxNo));

        const QDateTime at(QDate(2026, 3, 4), QTime(5, 6, 7));
        // The log's name comes from the time passed in, so 2026-03-04 05:06:07 gives
        // 20260304050607. A fixed time lets the test know the name before the log is written.
        const QString name = QStringLiteral("电子发票20260304050607.Log");
        // Another user's link planted under the log's name, pointing at a file of theirs.
        QTemporaryDir elsewhere;
        const QString victim = elsewhere.filePath(QStringLiteral("victim.txt"));
        QFile v(victim);
        QVERIFY(v.open(QIODevice::WriteOnly));
        v.write("keep");
        v.close();
        // QFile::link() fails when the name is already taken, so a log left by an earlier run has
        // to go first.
        QFile::remove(AppSettings::dataFile(name));
        QVERIFY(QFile::link(victim, AppSettings::dataFile(name)));
        // With this mask a file created the usual way would be readable by group and others, so
        // the narrow permissions checked below must come from the writer itself. The mask belongs
        // to the whole process and is put back right after the call.
        const mode_t old = ::umask(022);
        const QString path = writeEInvoiceLog(reply, r, at);
        ::umask(old);
        QCOMPARE(QFileInfo(path).fileName(), name);
        QVERIFY(!QFileInfo(path).isSymLink());
        // Qt reports the owner's rights a second time as the current user's rights when both are
        // the same person, so a mode of 0600 shows up as four flags.
        QCOMPARE(QFileInfo(path).permissions(),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
        // The planted link's target must still hold its old content, which shows that the log went
        // into a new file and was not written through the link.
        QVERIFY(v.open(QIODevice::ReadOnly));
        QCOMPARE(v.readAll(), QByteArray("keep"));
        QString text;
        QVERIFY(readAnsiTextFile(path, &text));
        // Status, code and number come first, then two empty lines, then the masked request body.
        // The number keeps its leading zeros because it is handled as text throughout.
        QVERIFY2(text.startsWith(QStringLiteral("状态：成功\r\n发票代码：033001\r\n发票号码：00000007\r\n\r\n\r\nnextContent=")),
                 qPrintable(text.left(80)));
        for (const QString& p : personal) QVERIFY2(!text.contains(p), qPrintable(p));
    }

    void typeWordFromTheFixedAmountBooks()
    {
        // The answer is the first word of the first e-invoice entry: DE0001 is passed over and
        // DZ01 wins over DZ02. A list without such an entry gives an empty string.
        QCOMPARE(eInvoiceTypeWord({QStringLiteral("DE0001 定额发票"), QStringLiteral("DZ01 电子发票"), QStringLiteral("DZ02 电子发票")}),
                 QStringLiteral("DZ01"));
        QCOMPARE(eInvoiceTypeWord({QStringLiteral("DE0001 定额发票")}), QString());
    }

    void exchange_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("markFails");
        QTest::addColumn<bool>("issued");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("logs");
        // The columns after the reply say whether the service answers, whether the booking
        // callback refuses, and then what is expected: the result, the message shown and the
        // number of log files.
        QTest::newRow("success") << successReply(QStringLiteral("066001"), QStringLiteral("00000009")) << true << false << true << QString()
                                 << 1;
        QTest::newRow("refusal") << QStringLiteral("<returnCode>9999</returnCode><returnMessage>税号错误</returnMessage>") << true << false
                                 << false << QStringLiteral("电子发票开具失败，可能是设置参数不正确，请改用纸质发票开具") << 1;
        QTest::newRow("不成功") << QStringLiteral("不成功") << true << false << false
                                << QStringLiteral("电子发票开具失败，可能是设置参数不正确，请改用纸质发票开具") << 1;
        // No reply arrives, so there is nothing to log and the message blames the server, whereas
        // a refusal blames the settings.
        QTest::newRow("time-out") << QString() << false << false << false
                                  << QStringLiteral("电子发票开具失败，可能是服务器没有工作，请改用纸质发票开具") << 0;
        // The result is false although the invoice exists at the service. The message has to carry
        // its code and number, otherwise the cashier could not trace an invoice that was issued
        // but not booked.
        QTest::newRow("booking fails after issue") << successReply(QStringLiteral("077001"), QStringLiteral("00000003")) << true << true
                                                   << false << QStringLiteral("发票代码 077001，发票号码 00000003") << 1;
    }
    void exchange()
    {
        QFETCH(QString, reply);
        QFETCH(bool, answer);
        QFETCH(bool, markFails);
        QFETCH(bool, issued);
        QFETCH(QString, message);
        QFETCH(int, logs);
        QDir folder(AppSettings::dataFolder());
        // Logs of earlier rows are removed so that the count at the end belongs to this row alone.
        for (const QString& f : folder.entryList({QStringLiteral("电子发票*.Log")})) folder.remove(f);
        m_service.reply = reply.toUtf8();
        m_service.answer = answer;
        const int before = m_service.bodies.size();
        RecordingPrompter rec;
        MessageRecorder httpBox; // the HTTP layer tells a time-out in its own box
        bool matched = false;
        QStringList marked;
        // The first callback decides before anything is sent whether to go on. The second one runs
        // after a successful reply and does the booking; an empty string from it means booked, any
        // other text is the reason for refusing.
        const bool ok = issueEInvoice(
            EInvoiceService{m_service.url(), 300, this, true}, sampleRecord(QString(), QString()),
            [&] {
                matched = true;
                return true;
            },
            [&](const EInvoiceReply& r) {
                // Returning before the list is filled keeps it empty for the check in the failing
                // case.
                if (markFails) return QStringLiteral("应收已被其他收款员收款");
                marked << r.invoiceCode << r.invoiceNumber << r.pdfUrl;
                return QString();
            },
            rec);
        QCOMPARE(ok, issued);
        QVERIFY(matched);
        // Exactly one request per row, also after a refusal or a time-out: a silent second attempt
        // could issue the invoice twice.
        QCOMPARE(m_service.bodies.size(), before + 1);
        QVERIFY(m_service.lastBody().startsWith(QStringLiteral("nextContent=")));
        // A success shows no message. The texts are joined so that the expected words are found in
        // whichever message holds them.
        if (message.isEmpty())
            QVERIFY2(rec.messages.isEmpty(), qPrintable(rec.texts().join(u'|')));
        else
            QVERIFY2(rec.texts().join(u'|').contains(message), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(folder.entryList({QStringLiteral("电子发票*.Log")}).size(), logs);
        if (issued) {
            QCOMPARE(marked.mid(0, 2), (QStringList{QStringLiteral("066001"), QStringLiteral("00000009")}));
            QVERIFY(!marked.value(2).isEmpty()); // the PDF address goes to the booking
        } else {
            QVERIFY(marked.isEmpty());
        }
        // The time-out row switches the answers off; the tests after this one set only a reply and
        // count on the service answering.
        m_service.answer = true;
    }

    // The confirmation books the invoice: its refusal names the invoice issued.
    void bookedByTheCaller()
    {
        m_service.reply = successReply(QStringLiteral("088001"), QStringLiteral("00000005")).toUtf8();
        RecordingPrompter rec;
        QString bookedNumber;
        // An empty first callback means there is nothing to check beforehand, and the request is
        // sent straight away.
        QVERIFY(issueEInvoice(
            EInvoiceService{m_service.url(), 300, this, true}, sampleRecord(QString(), QString()), {},
            [&](const EInvoiceReply& r) {
                bookedNumber = r.invoiceNumber;
                return QString();
            },
            rec));
        QCOMPARE(bookedNumber, QStringLiteral("00000005"));
        // The same reply again, but now the booking is refused: the last message must give both
        // the invoice already issued and the caller's own reason.
        QVERIFY(!issueEInvoice(
            EInvoiceService{m_service.url(), 300, this, true}, sampleRecord(QString(), QString()), {},
            [](const EInvoiceReply&) { return QStringLiteral("收款被拒绝"); }, rec));
        QVERIFY(rec.last().contains(QStringLiteral("发票代码 088001，发票号码 00000005")));
        QVERIFY(rec.last().contains(QStringLiteral("收款被拒绝")));
    }

    void nothingIsSentWhenTheReceivablesDoNotMatch()
    {
        const int before = m_service.bodies.size();
        RecordingPrompter rec;
        // The first callback refuses, so no request may leave and no message may be added; an
        // invoice issued at this point would have no receivables to be booked against.
        QVERIFY(!issueEInvoice(
            EInvoiceService{m_service.url(), 300, this, true}, sampleRecord(QString(), QString()), [] { return false; },
            [](const EInvoiceReply&) { return QString(); }, rec));
        QCOMPARE(m_service.bodies.size(), before);
        QVERIFY(rec.messages.isEmpty());
    }
};

QTEST_MAIN(TestEInvoice)
#include "tst_einvoice.moc"
