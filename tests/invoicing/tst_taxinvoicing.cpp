// The tax-control channel on the demo installation and the simulator: request
// serials, the issue and its roads (refusal, silence before and after the work, a
// jam, a failing void record), the settings the channel reads, and the window.
#include <QtTest/QtTest>

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QSqlQuery>

#include "collection/confirmation.h"
#include "collection/frontdesk.h"
#include "collection/taxsettings.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/prompter.h"
#include "common/printsurface.h"
#include "common/session.h"
#include "invoicing/frm开票部门对应税控钥匙设置.h"
#include "invoicing/frm百旺增值税发票打印.h"
#include "invoicing/partyblockeditor.h"
#include "invoicing/printmarginspanel.h"
#include "invoicing/requestserials.h"
#include "invoicing/simulator.h"
#include "invoicing/taxdevicedata.h"
#include "invoicing/taxinvoiceflow.h"
#include "support/savers.h"
#include "support/desklines.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

using namespace invoicing;
using taxdevice::SimulatedTaxDevice;

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// The lines differ in their month alone, so each total is one line's amount times the count. Seven
// lines give 66037.72 before tax, 3962.28 tax and 70000.00 in all; Decimal keeps these exact where
// a double might not.
collection::InvoiceRequest plainRequest(int lines = 1)
{
    collection::InvoiceRequest r;
    r.typeName = S("税控增值税普通发票");
    r.issueDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    r.collector = S("王芳");
    r.issuer = S("李娜");
    // Address and bank are left null on purpose: issueAndConfirm checks that a missing address is
    // stored as NULL in the request row.
    r.buyer = QStringList{S("杭州恒远贸易有限公司"), QStringLiteral("91330100MA2AXXXX1A"), QString(), QString()};
    for (int i = 0; i < lines; ++i)
        r.lines << collection::InvoiceLine{S("租金"),
                                           S("%1月").arg(i + 1),
                                           S("月"),
                                           QStringLiteral("1"),
                                           QStringLiteral("9433.962264"),
                                           QStringLiteral("9433.96"),
                                           QStringLiteral("0.06"),
                                           QStringLiteral("566.04"),
                                           QStringLiteral("3040502020200000000")};
    const Decimal n(lines);
    r.totalExTax = (Decimal::fromText(QStringLiteral("9433.96")) * n).toString(2);
    r.totalTax = (Decimal::fromText(QStringLiteral("566.04")) * n).toString(2);
    r.grandTotal = (Decimal::fromText(QStringLiteral("10000.00")) * n).toString(2);
    return r;
}

QVariant requestColumn(const QString& serial, const char* column)
{
    // A column name cannot be a bound parameter in SQL, so it is put into the text and must come
    // from the tests' own literals. The serial is bound.
    return Db::shared().scalar(QStringLiteral("SELECT %1 FROM 发票请求流水号 WHERE 发票请求流水号 = ?").arg(S(column)), {serial});
}

bool sheetVoided(const QString& book, const QString& number)
{
    // A sheet counts as voided once its void date is set; the row itself stays in the table.
    return Db::shared().exists(S("SELECT 1 FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ? AND 作废日期 IS NOT NULL"), {book, number});
}

int requestRows()
{
    // Tests compare this count before and after an attempt, since rows of earlier tests remain in
    // the shared database.
    return Db::shared().scalar(S("SELECT COUNT(*) FROM 发票请求流水号")).toInt();
}

} // namespace

// The slots share one database, one simulator and one session, and run in the order declared, so
// each sees what earlier ones left. That is why they read the next number from the flow instead of
// expecting a fixed one, compare counts before and after, use separate departments for the
// serials, and put back the settings rows they break.
class TestTaxInvoicing : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    SimulatedTaxDevice m_device;
    BoxPrompter m_boxes; // the flows' messages, answered by each test's recorder
    // Drawing lands here instead of on a printer, so a test can search for the printed text.
    RecordingSurface m_printer;
    std::unique_ptr<SharedPrinterScope> m_scope;

    // A window's flow, activated and ready.
    std::unique_ptr<TaxInvoiceFlow> readyFlow(MessageRecorder& rec, const collection::InvoiceRequest& r = plainRequest())
    {
        // The flow works on the test's own device and prompter, so faults set and answers queued
        // after this point still reach it.
        auto f = std::make_unique<TaxInvoiceFlow>(Db::shared(), m_device, Session::current(), m_boxes);
        // The request has to be in place before activation, the step that reads the settings, asks
        // the device and decides the stage.
        f->request = r;
        f->activate();
        // QVERIFY cannot be used here, because on failure it returns without a value and this
        // helper returns a flow. The collected messages are logged instead, and the caller's own
        // checks then fail.
        if (f->stage() != TaxInvoiceFlow::Stage::Ready) qWarning() << rec.texts();
        return f;
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        Session& s = Session::current();
        // The department picks the key row and thus the device settings; department and post
        // together match the special-review right that keyScreenTreeOrdersByCodeLength grants.
        s.CurrentUserNo = QStringLiteral("admin");
        s.CurrentDeptNo = QStringLiteral("0101");
        s.CurrentDeptName = S("商业管理部");
        s.CurrentPostCode = QStringLiteral("P01");
        m_scope = std::make_unique<SharedPrinterScope>(m_printer);
    }
    void cleanupTestCase()
    {
        // The printer scope ends first, while the surface it points to still exists, and the
        // database goes last.
        m_scope.reset();
        m_db.reset();
    }

    void serials_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QStringList>("earlier"); // serial:running ("-" for none)
        QTest::addColumn<QString>("serial");
        // A serial is the department, the year and a running number of at least eight digits: 0201
        // + 2024 + 00000001.
        QTest::newRow("first of the department") << "0201" << QStringList() << "0201202400000001";
        // The running number goes on across the years and does not restart: 41 was used in 2023,
        // so 2024 begins at 42.
        QTest::newRow("41 in 2023 gives 42") << "0202" << QStringList{"0202202300000041:41"} << "0202202400000042";
        // The second row has no running number but already occupies the serial ending in 42. The
        // highest recorded number gives 42, that serial is taken, and the next one, 43, is used.
        QTest::newRow("42 taken gives 43") << "0203" << QStringList{"0203202300000041:41", "0203202400000042:-"} << "0203202400000043";
        // Eight digits are a minimum width. 123456788 + 1 has nine digits and is written in full,
        // which makes the serial one character longer instead of cutting the number.
        QTest::newRow("nine digits") << "0204" << QStringList{"0204202300000000:123456788"} << "02042024123456789";
    }
    void serials()
    {
        QFETCH(QString, department);
        QFETCH(QStringList, earlier);
        QFETCH(QString, serial);
        for (const QString& e : earlier) {
            const QStringList p = e.split(QLatin1Char(':'));
            Db::shared().execute(
                S("INSERT INTO 发票请求流水号 (发票请求流水号, 部门代号, 流水号) VALUES (?, ?, ?)"),
                {p[0], department, p[1] == QLatin1String("-") ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(p[1].toLongLong())});
        }
        // The year is passed in, so the expected serials do not depend on the day of the run.
        const QString made = newRequestSerial(Db::shared(), PendingRequest{department, QStringLiteral("007"), {}, {}, {}, {}}, 2024);
        QCOMPARE(made, serial);
        // Making a serial also inserts its row, which is what reserves the number; the type code
        // and the year must already be in it.
        QCOMPARE(requestColumn(made, "百旺发票类型代码").toString(), QStringLiteral("007"));
        QCOMPARE(requestColumn(made, "发票请求年度").toInt(), 2024);
    }

    void serialsFromTwoConnections()
    {
        Db other(QStringLiteral("second"));
        m_db->openSecond(other);
        QStringList made;
        for (int i = 0; i < 3; ++i) {
            // The two connections take turns, so each has to see the row the other has just made.
            // A running number remembered per connection would give 1 twice; the list must come
            // out as 1 to 6 in order.
            made << newRequestSerial(Db::shared(), PendingRequest{QStringLiteral("0205"), QStringLiteral("007"), {}, {}, {}, {}}, 2024);
            made << newRequestSerial(other, PendingRequest{QStringLiteral("0205"), QStringLiteral("007"), {}, {}, {}, {}}, 2024);
        }
        for (int i = 0; i < made.size(); ++i) QCOMPARE(made[i], formatSerial(QStringLiteral("0205"), 2024, i + 1));
    }

    // Three workstations of one department making serials at the same moment.
    void serialsOfManyWriters()
    {
        // Each of the three writers asks for ten serials for the same department, so they compete
        // for the same next number.
        SaverRun run({{S("serials"), S("0206"), S("10")}, {S("serials"), S("0206"), S("10")}, {S("serials"), S("0206"), S("10")}});
        QVERIFY2(run.go(), qPrintable(run.diagnostics()));
        const QStringList ok = run.linesStarting(S("ok"));
        QVERIFY2(ok.size() == 30, qPrintable(run.allLines().join(QLatin1Char('\n'))));
        QSet<QString> serials;
        // The first three characters, "ok" and a blank, are cut off to leave the serial. The set
        // drops duplicates, so a size of 30 means none was given twice.
        for (const QString& l : ok) serials.insert(l.mid(3));
        QCOMPARE(serials.size(), 30);
        // With 30 different serials, finding each of 1 to 30 also shows that no number was skipped
        // or lost to a failed attempt.
        for (int i = 1; i <= 30; ++i) QVERIFY(serials.contains(formatSerial(S("0206"), 2024, i)));
    }

    void issueAndConfirm()
    {
        MessageRecorder rec;
        // No answers are queued, so the recorder's default answers carry the issue through to the
        // end.
        auto f = readyFlow(rec);
        QCOMPARE(f->stage(), TaxInvoiceFlow::Stage::Ready);
        QVERIFY(f->canPrint() && !f->canReprint() && !f->canVoid());
        QCOMPARE(f->invoiceCode(), SimulatedTaxDevice::defaultCode(QStringLiteral("007")));
        // The number is read before issuing, so that the hand-back, the row and the printout are
        // all compared with what the window showed beforehand.
        const QString number = f->invoiceNumber();
        const int printed = SimulatedTaxDevice::printed();
        QVERIFY(f->issue());
        const collection::InvoiceHandBack back = collection::InvoiceHandBack::parse(f->handBack());
        QCOMPARE(back.book, QStringLiteral("FP0001"));
        QCOMPARE(back.number, number);
        QCOMPARE(back.status, S("打印成功"));
        QCOMPARE(back.code, f->invoiceCode());
        // The id handed back must be that of the sheet with this book and number, since the caller
        // books on the sheet by it.
        QCOMPARE(back.sheetId,
                 Db::shared().scalar(S("SELECT ID FROM 票据 WHERE 入库单编号 = 'FP0001' AND 票据编号 = ?"), {number}).toLongLong());
        // The request row is complete; the invoice drawn on the invoice printer.
        const QString serial = f->requestSerial();
        // The request date marks a finished row. While it is null the issue is still open, which
        // is how stillSilentIsSettledByTheNextWindow finds a row unsettled.
        QVERIFY(!requestColumn(serial, "发票请求日期").isNull());
        QCOMPARE(requestColumn(serial, "发票号码").toString(), number);
        QCOMPARE(Decimal::fromVariant(requestColumn(serial, "合计金额")), Decimal::fromText(QStringLiteral("9433.96")));
        QCOMPARE(requestColumn(serial, "购方名称").toString(), S("杭州恒远贸易有限公司"));
        QVERIFY(requestColumn(serial, "购方地址电话").isNull());
        QCOMPARE(SimulatedTaxDevice::printed(), printed + 1);
        QVERIFY(m_printer.findText(S("发票号码：") + number));
        {
            // The PDF surface lives in a block of its own, so it is released before the test goes
            // on. It draws the last invoice in the simulator's list, the one just issued.
            auto pdf = PrinterSurface::pdf(QDir::temp().filePath(QStringLiteral("taxinvoice.pdf")));
            taxdevice::drawInvoice(*pdf, SimulatedTaxDevice::invoices().last(), 0, 0);
        }
        // The book is named before the cashier confirms the sheet; the password is never shown.
        QVERIFY(rec.texts().join(QLatin1Char('\n')).contains(S("票据入库单【FP0001】")));
        QVERIFY(!rec.texts().join(QLatin1Char('\n')).contains(QStringLiteral("88888888")));
    }

    // The device's next blank number was used on the other road (an export through the
    // invoicing software): the refusal says the sheet is used, not that it was never
    // registered, and nothing is sent.
    void usedSheetIsNamedAsUsed()
    {
        MessageRecorder rec;
        auto f = readyFlow(rec);
        const QString number = f->invoiceNumber();
        // The update is made on the connection the flow itself uses, so the flow sees it inside
        // the open transaction. The test never commits it.
        Transaction tx(Db::shared());
        Db::shared().execute(S("UPDATE 票据 SET 开票日期 = ? WHERE 入库单编号 = 'FP0001' AND 票据编号 = ?"),
                             {dateParam(QDate::currentDate()), number});
        const int printed = SimulatedTaxDevice::printed();
        QVERIFY(!f->issue());
        QVERIFY(rec.last().contains(S("已经使用")));
        QVERIFY(rec.last().contains(S("FP0001")));
        // Both refusals concern a sheet that cannot be taken, but they call for different action,
        // so the text for an unregistered sheet must not appear here.
        QVERIFY(!rec.last().contains(S("未做票据入库")));
        QCOMPARE(SimulatedTaxDevice::printed(), printed);
    }

    void refusalDeletesTheRowAndTheSerialComesAgain()
    {
        MessageRecorder rec;
        auto f = readyFlow(rec);
        const int rows = requestRows();
        // A fault works once. The second issue below succeeds although nothing clears the fault in
        // between.
        SimulatedTaxDevice::setFault(QStringLiteral("10008"), QStringLiteral("refuse"));
        QVERIFY(!f->issue());
        QVERIFY(rec.last().contains(S("开具失败")));
        QVERIFY(rec.last().contains(S("不成功")));
        const QString refused = f->requestSerial();
        // A refusal means that no invoice exists, so the request row is removed and the count
        // returns to its earlier value.
        QCOMPARE(requestRows(), rows);
        QCOMPARE(f->stage(), TaxInvoiceFlow::Stage::Ready);
        QVERIFY(f->issue());
        // With the row gone nothing holds its running number, so the next attempt arrives at the
        // same serial.
        QCOMPARE(f->requestSerial(), refused);
    }

    void silenceBeforeTheWorkDeletesTheRow()
    {
        MessageRecorder rec;
        auto f = readyFlow(rec);
        const QString number = f->invoiceNumber();
        const int rows = requestRows();
        // Here the device neither answers nor does the work. A missing answer alone cannot tell
        // this from a lost reply, so the flow has to find out which it was before it may delete
        // the row.
        SimulatedTaxDevice::setFault(QStringLiteral("10008"), QStringLiteral("silent-before"));
        QVERIFY(!f->issue());
        QVERIFY(rec.last().contains(S("没有开具")));
        QCOMPARE(requestRows(), rows);
        QCOMPARE(f->stage(), TaxInvoiceFlow::Stage::Ready);
        // The blank number is unchanged because no invoice used it, and the same window can issue
        // at once.
        QCOMPARE(f->invoiceNumber(), number);
        QVERIFY(f->issue());
    }

    void silenceAfterTheWorkCompletesAndPrints()
    {
        MessageRecorder rec;
        auto f = readyFlow(rec);
        const QString number = f->invoiceNumber();
        // The work is done but its reply is lost. The flow must recognise the invoice as issued
        // and go on to print it; treating it as failed would leave an issued invoice without a
        // record and use up a second number.
        SimulatedTaxDevice::setFault(QStringLiteral("10008"), QStringLiteral("silent-after"));
        QVERIFY(f->issue());
        QCOMPARE(collection::InvoiceHandBack::parse(f->handBack()).number, number);
        QVERIFY(!requestColumn(f->requestSerial(), "发票请求日期").isNull());
        QCOMPARE(requestColumn(f->requestSerial(), "发票号码").toString(), number);
    }

    void stillSilentIsSettledByTheNextWindow()
    {
        MessageRecorder rec;
        auto f = readyFlow(rec);
        const QString code = f->invoiceCode(), number = f->invoiceNumber();
        SimulatedTaxDevice::setFault(QStringLiteral("10008"), QStringLiteral("silent-after"));
        // Silencing the query for the next blank number as well takes away the flow's means of
        // settling the question, so the issue stays undecided.
        SimulatedTaxDevice::setFault(QStringLiteral("10004"), QStringLiteral("silent-before"));
        QVERIFY(!f->issue());
        // Every action is off while the outcome is unknown: printing might issue twice, and
        // voiding or reprinting might concern an invoice that does not exist.
        QVERIFY(!f->canPrint() && !f->canReprint() && !f->canVoid());
        const QString serial = f->requestSerial();
        QVERIFY(requestColumn(serial, "发票请求日期").isNull());
        // The number is already in the row although the date is not. It is what a later window
        // needs to ask the device about this very invoice.
        QCOMPARE(requestColumn(serial, "发票号码").toString(), number);

        // The department's next window asks the device first: the invoice exists.
        rec.clear();
        // A new flow for the same department plays the next window. Both faults are used up by
        // now, so its questions get answers.
        auto next = std::make_unique<TaxInvoiceFlow>(Db::shared(), m_device, Session::current(), m_boxes);
        next->request = plainRequest();
        next->activate();
        QCOMPARE(next->stage(), TaxInvoiceFlow::Stage::Leftover);
        // The leftover invoice can be voided but its settlement blocks new printing, even though
        // this window holds a request of its own.
        QVERIFY(!next->canPrint() && next->canVoid());
        QVERIFY(rec.last().contains(number));
        // Activation has completed the row of the earlier window, because the device showed that
        // the invoice exists.
        QVERIFY(!requestColumn(serial, "发票请求日期").isNull());
        // The answer No refuses to leave with the invoice unsettled. The question must name both
        // code and number so that the user can find the paper.
        rec.answers << MsgAnswer::No;
        QVERIFY(!next->mayLeave());
        QVERIFY(rec.last().contains(code) && rec.last().contains(number));
        // Voided, recorded, and the window goes on with the next blank invoice.
        QVERIFY(!next->voidInvoice());
        QVERIFY(sheetVoided(QStringLiteral("FP0001"), number));
        QVERIFY(!requestColumn(serial, "发票作废日期").isNull());
        QCOMPARE(next->stage(), TaxInvoiceFlow::Stage::Ready);
        QVERIFY(next->invoiceNumber() != number);
        QVERIFY(next->issue());
    }

    void jamThenVoid()
    {
        MessageRecorder rec;
        auto f = readyFlow(rec);
        const QString number = f->invoiceNumber();
        // The jam hits the print request, after the issue has gone through. The invoice therefore
        // exists in the device without a usable sheet of paper.
        SimulatedTaxDevice::setFault(QStringLiteral("20004"), QStringLiteral("jam"));
        QVERIFY(!f->issue());
        QVERIFY(rec.last().contains(S("卡纸")));
        // Printing would issue a second invoice, so it is off; what remains is to print the same
        // invoice again or to void it.
        QVERIFY(!f->canPrint() && f->canReprint() && f->canVoid());
        // The void finishes this window's own invoice, so the result is true and the caller
        // receives a hand-back marked as voided.
        QVERIFY(f->voidInvoice());
        const collection::InvoiceHandBack back = collection::InvoiceHandBack::parse(f->handBack());
        QVERIFY(back.voided());
        QCOMPARE(back.code, f->invoiceCode());
        QVERIFY(sheetVoided(QStringLiteral("FP0001"), number));
        QCOMPARE(requestColumn(f->requestSerial(), "作废原因").toString(), S("纸质发票打印作废"));
        bool voided = false;
        // The simulator's own list is searched too, because the database could say voided while
        // the device still counted the invoice as valid.
        for (const taxdevice::SimInvoice& i : SimulatedTaxDevice::invoices())
            if (i.number == number) voided = i.voided;
        QVERIFY(voided);
    }

    void jamThenReprint()
    {
        MessageRecorder rec;
        auto f = readyFlow(rec);
        SimulatedTaxDevice::setFault(QStringLiteral("20004"), QStringLiteral("jam"));
        QVERIFY(!f->issue());
        // The first answer agrees to the reprint, the second says the sheet came out wrong. The
        // reprint then counts as not done, and both ways out stay open.
        rec.answers << MsgAnswer::Yes << MsgAnswer::No; // reprint, then the printout is wrong
        QVERIFY(!f->reprint());
        QVERIFY(!f->canPrint() && f->canReprint() && f->canVoid());
        // The queued answers are used up, so this round runs on the recorder's defaults and
        // succeeds.
        QVERIFY(f->reprint());
        const collection::InvoiceHandBack back = collection::InvoiceHandBack::parse(f->handBack());
        QCOMPARE(back.status, S("打印成功"));
        QCOMPARE(back.code, f->invoiceCode());
    }

    void failingVoidRecordIsRetriedWithoutTheDevice()
    {
        MessageRecorder rec;
        auto f = readyFlow(rec);
        const QString number = f->invoiceNumber();
        SimulatedTaxDevice::setFault(QStringLiteral("20004"), QStringLiteral("jam"));
        QVERIFY(!f->issue());
        // Hiding the sheet table lets the device void the invoice while the record of it fails.
        Db::shared().execute(S("ALTER TABLE 票据 RENAME TO 票据_hidden"));
        const bool first = f->voidInvoice();
        // The table gets its name back before any check. A failing QVERIFY leaves the slot at once
        // and would otherwise leave the table hidden for the tests that follow.
        Db::shared().execute(S("ALTER TABLE 票据_hidden RENAME TO 票据"));
        QVERIFY(!first);
        QVERIFY(rec.last().contains(S("作废记录未能保存")));
        // The request row's void date is still empty although that table was there to be written,
        // so the two updates stand or fall together.
        QVERIFY(requestColumn(f->requestSerial(), "发票作废日期").isNull()); // both updates or none
        // The device has already voided the invoice, so printing it again is ruled out; voiding
        // stays on as the way to retry the record.
        QVERIFY(f->canVoid() && !f->canReprint());
        rec.clear();
        QVERIFY(f->voidInvoice());
        // An empty message list shows that the retry asks nothing. The flow remembers that the
        // device's part is done and writes just the missing record.
        QVERIFY(rec.messages.isEmpty()); // no second device void, no questions
        QVERIFY(sheetVoided(QStringLiteral("FP0001"), number));
        QVERIFY(!requestColumn(f->requestSerial(), "发票作废日期").isNull());
    }

    void failingCompletionKeepsTheRowAndOffersReprintOrVoid()
    {
        // The device issues; the request log cannot be written just then.
        struct AfterIssue : taxdevice::TaxDeviceLink {
            SimulatedTaxDevice device;
            std::function<void()> hook;
            taxdevice::Exchange post(const QByteArray& request, int timeoutMs) override
            {
                // The request goes to the simulator first and the hook runs afterwards, so the
                // invoice is already issued when the table disappears.
                const taxdevice::Exchange e = device.post(request, timeoutMs);
                // The request arrives as GBK bytes and is decoded before the search for the issue
                // request's id. std::exchange empties the hook before calling it, so it runs once
                // and later requests pass untouched.
                if (hook && taxdevice::fromGbk(request).contains(QStringLiteral("id=\"10008\""))) std::exchange(hook, nullptr)();
                return e;
            }
        } link;
        MessageRecorder rec;
        TaxInvoiceFlow f(Db::shared(), link, Session::current(), m_boxes);
        f.request = plainRequest();
        f.activate();
        QVERIFY(f.canPrint());
        // The hook is set after activation, which needs the request table to look for leftovers.
        link.hook = [] { Db::shared().execute(S("ALTER TABLE 发票请求流水号 RENAME TO 发票请求流水号_hidden")); };
        const bool issued = f.issue();
        // The table is back before the checks, both for the later tests and because requestColumn
        // below reads from it.
        Db::shared().execute(S("ALTER TABLE 发票请求流水号_hidden RENAME TO 发票请求流水号"));
        QVERIFY(!issued);
        QVERIFY(rec.last().contains(S("开票记录未能保存")));
        // The stage is Issued and not Ready: the device has the invoice, so the failed record must
        // not reopen printing, which would issue another.
        QCOMPARE(f.stage(), TaxInvoiceFlow::Stage::Issued);
        QVERIFY(!f.canPrint() && f.canReprint() && f.canVoid());
        QVERIFY(requestColumn(f.requestSerial(), "发票请求日期").isNull());
        // The reprint records the issue first, then prints.
        QVERIFY(f.reprint());
        // The date that was missing after the failed record is now set, so a reprint also repairs
        // the row.
        QVERIFY(!requestColumn(f.requestSerial(), "发票请求日期").isNull());
    }

    void valueGbkLacksIsRefusedBeforeAnyRow()
    {
        MessageRecorder rec;
        collection::InvoiceRequest r = plainRequest();
        // The character has no GBK code, so the request could not be written for the device. The
        // flow finds this out before it reserves a serial, which the unchanged row count confirms.
        r.buyer[0] = S("杭州") + QString::fromUcs4(U"\U00020000");
        auto f = readyFlow(rec, r);
        const int rows = requestRows();
        QVERIFY(!f->issue());
        QVERIFY(rec.last().contains(S("购买方名称")));
        QCOMPARE(requestRows(), rows);
        QCOMPARE(f->stage(), TaxInvoiceFlow::Stage::Ready);
    }

    // This computer's key row is found by the department and its first disk's serial,
    // current rows only; a failed read is told with its error code.
    void workstationKeyByDiskSerial()
    {
        Db& db = Db::shared();
        // The disk id of the demo row is kept and written back near the end, since the other tests
        // work with this same department.
        const QVariant kept = db.scalar(S("SELECT 开票机器硬盘ID FROM 开票部门对应税控钥匙设置 WHERE 部门代号 = '0101'"));
        db.execute(S("UPDATE 开票部门对应税控钥匙设置 SET 开票机器硬盘ID = 'WD-WCC4N1234567' WHERE 部门代号 = '0101'"));
        MessageRecorder rec;
        TaxInvoiceFlow f(db, m_device, Session::current(), m_boxes);
        QVERIFY(!f.findWorkstationKey(S("WD-OTHER")));
        // A disk that does not match leaves the settings empty, so nothing of another computer's
        // key is taken over.
        QVERIFY(f.settings().keyId.isEmpty());
        QVERIFY(f.findWorkstationKey(S("WD-WCC4N1234567")));
        QCOMPARE(f.settings().keyId, S("661234567890"));
        QCOMPARE(f.settings().keyPassword, S("88888888"));
        db.execute(S("UPDATE 开票部门对应税控钥匙设置 SET 删除日期 = ? WHERE 部门代号 = '0101'"), {dateTimeParam(QDateTime::currentDateTime())});
        // A fresh flow is needed, because the first one already holds the key it found; a retired
        // row must give this one nothing.
        TaxInvoiceFlow g(db, m_device, Session::current(), m_boxes);
        QVERIFY(!g.findWorkstationKey(S("WD-WCC4N1234567")));
        db.execute(S("UPDATE 开票部门对应税控钥匙设置 SET 删除日期 = NULL WHERE 部门代号 = '0101'"));
        // Finding no key is an ordinary outcome and shows no message, unlike the failed read
        // forced next.
        QVERIFY(rec.texts().isEmpty());
        db.execute(S("ALTER TABLE 开票部门对应税控钥匙设置 RENAME TO 开票部门对应税控钥匙设置_hidden"));
        // The result is kept in a variable and checked after the table and the disk id are
        // restored.
        const bool found = g.findWorkstationKey(S("WD-WCC4N1234567"));
        db.execute(S("ALTER TABLE 开票部门对应税控钥匙设置_hidden RENAME TO 开票部门对应税控钥匙设置"));
        db.execute(S("UPDATE 开票部门对应税控钥匙设置 SET 开票机器硬盘ID = ? WHERE 部门代号 = '0101'"), {kept});
        QVERIFY(!found);
        QVERIFY2(rec.last().startsWith(S("错误代码：")) && rec.last().contains(S(" 错误描述：")), qPrintable(rec.last()));
    }

    void printStaysOffWithoutTaxpayerOrKey()
    {
        MessageRecorder rec;
        // The taxpayer row is saved before it is deleted and put back right after activation,
        // ahead of the checks.
        const TaxpayerSettings kept = *loadTaxpayer(Db::shared());
        Db::shared().execute(S("DELETE FROM 开票服务器及纳税人设置"));
        TaxInvoiceFlow f(Db::shared(), m_device, Session::current(), m_boxes);
        f.request = plainRequest();
        f.activate();
        saveTaxpayer(Db::shared(), kept);
        QVERIFY(!f.canPrint());
        QVERIFY(rec.last().contains(S("开票服务器及纳税人信息没有设置")));

        // A retired key row is not the department's key.
        Db::shared().execute(S("UPDATE 开票部门对应税控钥匙设置 SET 删除日期 = ? WHERE 部门代号 = '0101'"),
                             {dateTimeParam(QDateTime::currentDateTime())});
        TaxInvoiceFlow g(Db::shared(), m_device, Session::current(), m_boxes);
        g.request = plainRequest();
        g.activate();
        Db::shared().execute(S("UPDATE 开票部门对应税控钥匙设置 SET 删除日期 = NULL WHERE 部门代号 = '0101'"));
        QVERIFY(!g.canPrint());
        QVERIFY(rec.last().contains(S("未被激活")));

        // A key SN that differs from the device's; the password never shown.
        SimulatedTaxDevice::setKey(QStringLiteral("661234567891"), SimulatedTaxDevice::defaultPassword());
        TaxInvoiceFlow h(Db::shared(), m_device, Session::current(), m_boxes);
        h.request = plainRequest();
        h.activate();
        // The simulator keeps its key outside the flow, so the default has to be set again for the
        // tests that follow.
        SimulatedTaxDevice::setKey(SimulatedTaxDevice::defaultKeySerial(), SimulatedTaxDevice::defaultPassword());
        QVERIFY(!h.canPrint());
        QVERIFY(rec.last().contains(S("两个税控钥匙序列号不一致")));
        QVERIFY(!rec.texts().join(QLatin1Char('\n')).contains(QStringLiteral("88888888")));
    }

    void taxpayerRow()
    {
        TaxpayerSettings s{QStringLiteral(" 10.0.0.1 "), QStringLiteral(" 8001 "), QStringLiteral("9133"), S("某公司"), S("地址"), S("银行")};
        // The box number tells the screen which input to go to, counted from zero in the order of
        // the fields: host 0, port 1, tax id 2. A tax id of blanks counts as empty, and -1 means
        // nothing is refused.
        QCOMPARE(taxpayerRefusal(TaxpayerSettings{QStringLiteral("h"), QStringLiteral("80"), QStringLiteral("  "), {}, {}, {}}).box, 2);
        QVERIFY(taxpayerRefusal(TaxpayerSettings{QStringLiteral("h"), QStringLiteral("80"), QStringLiteral("  "), {}, {}, {}})
                    .message.startsWith(S("纳税单位识别号不能为空！\r\n")));
        // A port the device cannot use is refused at its box.
        for (const char* port : {"abc", "0", "65536", "80.5"}) {
            TaxpayerSettings bad = s;
            bad.port = QString::fromLatin1(port);
            QCOMPARE(taxpayerRefusal(bad).box, 1);
        }
        // Blanks around host and port are no reason to refuse; they are trimmed on saving, as the
        // values read back below show.
        QCOMPARE(taxpayerRefusal(s).box, -1);
        const TaxpayerSettings kept = *loadTaxpayer(Db::shared());
        saveTaxpayer(Db::shared(), s);
        // The table holds one row for the installation, so saving replaces it and does not add a
        // second.
        QCOMPARE(Db::shared().scalar(S("SELECT COUNT(*) FROM 开票服务器及纳税人设置")).toInt(), 1);
        QCOMPARE(loadTaxpayer(Db::shared())->host, QStringLiteral("10.0.0.1"));
        QCOMPARE(loadTaxpayer(Db::shared())->port, QStringLiteral("8001"));
        saveTaxpayer(Db::shared(), kept);
    }

    void keyRows()
    {
        Db& db = Db::shared();
        db.execute(S("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('0102', '招商部')"));
        db.execute(S("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 对应部门代号) VALUES ('39', '测试管理处', '0102')"));
        // The office is found through the department code in its row, which is why the two inserts
        // above belong together.
        const Office office = *officeOfDepartment(db, QStringLiteral("0102"));
        KeySave s;
        s.department = QStringLiteral("0102");
        s.departmentName = S("招商部");
        s.office = office;
        s.operatorNo = QStringLiteral("admin");
        // The checks in the screen's order.
        QCOMPARE(saveKey(db, s).box, 2);
        s.keyId = S("６６１２３４５６７８９０"); // the demo department's, typed full-width
        s.password = QStringLiteral("1");
        s.addressPhone = S("地址\r\n电话");
        s.bankAccount = S("银行");
        QCOMPARE(saveKey(db, s).box, 8);
        s.serial = QStringLiteral("99-01");
        BoxRefusal r = saveKey(db, s);
        // The full-width digits are recognised as the identifier the demo department already has.
        // Comparing them as typed would let the same key be registered twice.
        QCOMPARE(r.box, 2);
        QVERIFY(r.message.contains(S("已经存在")));
        s.keyId = QStringLiteral(" 770000000001 ");
        QCOMPARE(saveKey(db, s).box, -1);
        const KeyRow row = *currentKey(db, QStringLiteral("0102"));
        QCOMPARE(row.keyId, QStringLiteral("770000000001"));
        QCOMPARE(row.officeCode, QStringLiteral("39"));
        QCOMPARE(row.officeName, S("测试管理处"));
        QVERIFY(row.diskId.isEmpty());
        // Saving a key also stores the address and bank in its office's row, with the line break
        // in the address removed.
        QCOMPARE(db.scalar(S("SELECT 办公地址 FROM 设置管理处 WHERE GYD_ID = ?"), {office.id}).toString(), S("地址电话"));
        // Saved again with nothing changed: nothing written, the start date and the office
        // as they were; a changed password alone leaves the office's address and bank.
        const QDateTime started(QDate(2026, 1, 2), QTime(8, 0));
        // A fixed start date in the row makes a needless rewrite visible, since saving again would
        // replace it.
        db.execute(S("UPDATE 开票部门对应税控钥匙设置 SET 启用日期 = ? WHERE ID = ?"), {dateTimeParam(started), row.id});
        db.execute(S("UPDATE 设置管理处 SET 办公地址 = '别处', 开户银行 = '另一银行 123' WHERE GYD_ID = ?"), {office.id});
        // Naming the shown row makes this a change of that row, so its own identifier is not
        // refused as already taken.
        s.shownId = row.id;
        s.keyId = QStringLiteral("770000000001");
        const KeySaveResult same = saveKey(db, s);
        QCOMPARE(same.box, -1);
        QVERIFY(!same.written);
        QCOMPARE(toDateTime(db.scalar(S("SELECT 启用日期 FROM 开票部门对应税控钥匙设置 WHERE ID = ?"), {row.id})), started);
        s.password = QStringLiteral("2");
        QVERIFY(saveKey(db, s).written);
        QCOMPARE(currentKey(db, QStringLiteral("0102"))->password, QStringLiteral("2"));
        // The request still carries the old bank text, yet the office keeps the account entered
        // elsewhere: since the user changed just the password, the stale text must not overwrite
        // it.
        QCOMPARE(db.scalar(S("SELECT 开户银行 FROM 设置管理处 WHERE GYD_ID = ?"), {office.id}).toString(), S("另一银行 123"));
        s.bankAccount = S("银行 456");
        // Once the bank text itself changes, it is written to the office.
        QVERIFY(saveKey(db, s).written);
        QCOMPARE(db.scalar(S("SELECT 开户银行 FROM 设置管理处 WHERE GYD_ID = ?"), {office.id}).toString(), S("银行 456"));
        // A shown row cannot take another department's identifier.
        s.shownId = row.id;
        s.keyId = QStringLiteral("661234567890");
        r = saveKey(db, s);
        QVERIFY(r.message.contains(S("被部门【商业管理部】使用")));
        // Delete reports only what it deleted.
        QCOMPARE(deleteKey(db, QStringLiteral("0102"), QStringLiteral("nothing")), 0);
        QCOMPARE(deleteKey(db, QStringLiteral("0102"), QStringLiteral("770000000001")), 1);
    }

    void margins_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("refusal");
        const QString notNumber = S("必须输入数字！");
        const QString range = S("必须输入-32768至32767之间的整数！");
        // An empty margin is accepted and means zero.
        QTest::newRow("empty") << "" << true << 0 << QString();
        QTest::newRow("negative") << "-3" << true << -3 << QString();
        QTest::newRow("blanks") << " 7 " << true << 7 << QString();
        QTest::newRow("letters") << "abc" << false << 0 << notNumber;
        // A fraction is a number, so it gets the message about the range and not the one for
        // letters. 32768 gets it as well, being one above the largest value allowed.
        QTest::newRow("fraction") << "1.5" << false << 0 << range;
        QTest::newRow("too large") << "32768" << false << 0 << range;
        QTest::newRow("smallest") << "-32768" << true << -32768 << QString();
    }
    void margins()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, value);
        QFETCH(QString, refusal);
        QCOMPARE(marginAcceptable(text), ok);
        // A refused text still gives a value, zero, so a caller cannot tell a mistake from a real
        // zero without asking marginAcceptable.
        QCOMPARE(marginValue(text), value);
        // A text that is no number at all is told so; a number the device cannot take names the range.
        QCOMPARE(marginRefusal(text), refusal);
    }

    void marginsReachTheDevice()
    {
        MessageRecorder rec;
        // The blanks around 5 are trimmed before storing, and the left margin is stored empty,
        // which the flow then reads as 0.
        saveMargins(Db::shared(), QStringLiteral("0101"), QStringLiteral("PDF"), QStringLiteral(" 5 "), QString());
        QCOMPARE(currentKey(Db::shared(), QStringLiteral("0101"))->top, QStringLiteral("5"));
        QVERIFY(currentKey(Db::shared(), QStringLiteral("0101"))->left.isEmpty());
        // The margins are saved before this flow is activated, so it takes them from the
        // department's key row.
        auto f = readyFlow(rec);
        QCOMPARE(f->marginTop(), 5);
        QCOMPARE(f->marginLeft(), 0);
        // Both margins go back to zero, so later printouts are not shifted.
        saveMargins(Db::shared(), QStringLiteral("0101"), QString(), QStringLiteral("0"), QStringLiteral("0"));
    }

    void invoicerNamesFromTheIniFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("names.ini"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file is written in GBK, and the same key stands in two sections with a different
        // name in each. The one under the invoicer's section must win, blanks around the equals
        // sign included.
        f.write(taxdevice::toGbk(S("[其他]\r\n复核人=甲\r\n[开票人]\r\n复核人 = 张三\r\n")));
        f.close();
        QCOMPARE(invoicerNames(path), (QStringList{QString(), S("张三"), QString()}));
        // A missing file gives three empty names rather than an empty list, so a caller can index
        // the result in either case.
        QCOMPARE(invoicerNames(dir.filePath(QStringLiteral("missing.ini"))), (QStringList{QString(), QString(), QString()}));
    }

    // The front desk's road: checked, issued on the device, printed, confirmed and booked
    // on the sheet the window handed back, with the invoice code.
    void deskBooksTheIssuedInvoice()
    {
        using namespace collection;
        // This dialog runs the real flow without a window, so the desk's booking is tested against
        // what the flow really hands back.
        struct FlowDialog : InvoicingDialog {
            SimulatedTaxDevice device;
            BoxPrompter boxes;
            QString handBack;
            InvoiceHandBack issue(const InvoiceRequest& request, QWidget*) override
            {
                TaxInvoiceFlow f(Db::shared(), device, Session::current(), boxes);
                f.request = request;
                f.activate();
                // The result is not looked at, because the hand-back carries the outcome the desk
                // acts on.
                f.issue();
                // The text is kept in the dialog so that the test can compare the booked sheet
                // with it after the flow is gone.
                handBack = f.handBack();
                return InvoiceHandBack::parse(handBack);
            }
        } dialog;
        Db& db = Db::shared();
        const qint64 household = db.scalar(S("SELECT MAX(ZH_ID) FROM 业主表")).toLongLong();
        QList<OpenReceivable> rows;
        for (const char* amount : {"1060.00", "530.00"}) {
            OpenReceivable r;
            // Real rows are needed, as the booking has to find both by id and set their collection
            // date; the last check counts the two.
            r.id = db.insert(S("INSERT INTO WYZJ (ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, ZH_ID) VALUES ('01', '202501', '202501', ?, ?)"),
                             {QString::fromLatin1(amount), household}, S("ZJ_ID"));
            r.itemCode = S("01");
            r.itemName = db.scalar(S("SELECT XM FROM SetupSFXM WHERE DH = '01'")).toString();
            r.month = S("202501");
            r.amount = Decimal::fromText(QString::fromLatin1(amount));
            r.hasAmount = true;
            rows << r;
        }
        FrontDeskState state;
        state.load(Payer{PayerKind::Household, {QString::number(household)}, {}, {}}, rows);
        // Ticking comes before the request is built: both the ids and the invoice lines are taken
        // from the ticked state.
        for (int i = 0; i < rows.size(); ++i) state.tick(i);
        CollectionRequest r;
        r.ticked = state.tickedIds();
        r.lines = desklines::confirmLinesAtDesk(state, feeItemTaxes(db, S("32")));
        r.collectionDate = r.issueDate = QDate::currentDate();
        r.paymentMethod = S("现金");
        r.issuer = r.collector = r.userName = S("收款员");
        r.userNo = S("S01");
        r.deptNo = S("0101");
        r.buyer.name = S("吴晓燕");
        r.payer.type = PayerType::Household;
        r.payer.householdId = household;
        LayoutReceiptPrinter printer;
        MessageRecorder rec;
        const DispatchOutcome o = printAndBook(db, r, ReceiptTypeChoice{1, S("税控增值税普通发票")}, S("32"), printer, dialog, nullptr);
        QVERIFY2(o.result == DispatchOutcome::Result::Booked, qPrintable(o.message + rec.texts().join(QLatin1Char('|'))));
        const InvoiceHandBack back = InvoiceHandBack::parse(dialog.handBack);
        QCOMPARE(o.booking.sheet.book, QStringLiteral("FP0001"));
        // The number booked must be the one the device gave out, not one the desk chose by itself.
        QCOMPARE(o.booking.sheet.number, back.number);
        QCOMPARE(db.scalar(S("SELECT 发票代码 FROM 票据 WHERE ID = ?"), {o.booking.sheet.id}).toString(), back.code);
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL AND ZJ_ID IN (?, ?)"), {rows[0].id, rows[1].id}).toInt(),
                 2);
    }

    void keyScreenShowsTheDepartmentsKey()
    {
        MessageRecorder rec;
        frm开票部门对应税控钥匙设置 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.findChild<QTreeWidget*>(QStringLiteral("TreeView1"))->topLevelItemCount() >= 1);
        w.chooseDepartment(QStringLiteral("0101"));
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("Text1_2"))->text(), QStringLiteral("661234567890"));
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("Text1_3"))->echoMode(), QLineEdit::Password);
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("Text3"))->text(), S("32 购物中心一期"));
        w.grab().save(QDir::temp().filePath(QStringLiteral("taxkeys.png")));
        // A delete after the identifier was edited deletes nothing, and says so.
        w.findChild<QLineEdit*>(QStringLiteral("Text1_2"))->setText(QStringLiteral("000"));
        w.remove();
        QVERIFY(rec.texts().join(QLatin1Char('\n')).contains(S("没有删除任何信息")));
        QVERIFY(currentKey(Db::shared(), QStringLiteral("0101")).has_value());
    }

    // With the special-review right every current department shows, top departments as
    // roots; roots and siblings come shorter codes first, then by code.
    void keyScreenTreeOrdersByCodeLength()
    {
        Db& db = Db::shared();
        // The right is granted to exactly the department and post set in initTestCase; without it
        // the tree need not show the departments added below.
        db.execute(S("INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('商用项目管理', '0101', 'P01')"));
        db.execute(S("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('9', '九部'), ('10', '十部'), ('9100', '九部甲'), "
                     "('92', '九部乙')"));
        db.execute(S("INSERT INTO 上级部门new (职能部门编号, 上级部门编号) VALUES ('9100', '9'), ('92', '9')"));
        // The flag belongs to the whole application, so its value is kept and put back after the
        // window has been used.
        const bool review = AppContext::current().HasSpecialReview;
        QStringList roots;
        QStringList underNine;
        {
            // The window lives in this block and is gone before the rows it read are deleted.
            MessageRecorder rec;
            frm开票部门对应税控钥匙设置 w;
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            const QTreeWidget* tree = w.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
            for (int i = 0; i < tree->topLevelItemCount(); ++i) roots << tree->topLevelItem(i)->text(0);
            // If the department is missing, the list of children stays empty and the checks fail
            // after the cleanup, instead of the test reading a tree item that does not exist.
            if (const int nine = roots.indexOf(S("9 九部")); nine >= 0)
                for (int i = 0; i < tree->topLevelItem(nine)->childCount(); ++i) underNine << tree->topLevelItem(nine)->child(i)->text(0);
        }
        db.execute(S("DELETE FROM 上级部门new WHERE 职能部门编号 IN ('9100', '92')"));
        db.execute(S("DELETE FROM 职能部门new WHERE 职能部门编号 IN ('9', '10', '9100', '92')"));
        db.execute(S("DELETE FROM 专项审核权限表 WHERE 类型 = '商用项目管理' AND 部门代号 = '0101' AND 岗位代号 = 'P01'"));
        AppContext::current().HasSpecialReview = review;
        // Plain text order would put 10 before 9; going by length first puts the one-digit code
        // ahead.
        QVERIFY2(roots.indexOf(S("9 九部")) >= 0 && roots.indexOf(S("9 九部")) < roots.indexOf(S("10 十部")), qPrintable(roots.join(S("|"))));
        // The same rule holds for siblings: 92 comes before 9100, although text order would
        // reverse them.
        QCOMPARE(underNine, (QStringList{S("92 九部乙"), S("9100 九部甲")}));
    }

    void windowShowsTheNextBlankInvoice()
    {
        MessageRecorder rec;
        frm百旺增值税发票打印 w;
        w.load(plainRequest(7));
        for (const QSize& size : {QSize(1024, 768), QSize(1920, 1080)}) {
            w.resize(size);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            // Activation is triggered directly instead of waiting for the window's own moment, so
            // the flow's result is there for the checks. It runs once per size, so a second
            // activation must do no harm either.
            w.activateNow();
            QCoreApplication::processEvents();
            // The invoice area must lie wholly inside the window at both sizes, or part of it
            // would be out of reach.
            QVERIFY(w.rect().contains(w.findChild<QWidget*>(QStringLiteral("Picture1"))->geometry()));
            w.grab().save(QDir::temp().filePath(QStringLiteral("taxinvoice_%1x%2.png").arg(size.width()).arg(size.height())));
        }
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("Text1_2"))->text(), w.flow().invoiceNumber());
        QVERIFY(!w.flow().invoiceNumber().isEmpty());
        QVERIFY(w.findChild<QPushButton*>(QStringLiteral("Command2"))->isEnabled());
        QVERIFY(!w.findChild<QPushButton*>(QStringLiteral("Command8"))->isEnabled());
        QCOMPARE(w.findChild<Grid*>(QStringLiteral("MSFlexGrid2"))->Rows(), 9); // seven lines, heading and total
        // The buyer editor stores on Enter and moves down.
        w.editBuyer(1, 2);
        auto* editor = w.findChild<QLineEdit*>(QStringLiteral("Text5"));
        QVERIFY(editor->isVisible());
        editor->setText(QStringLiteral("91330100TEST"));
        // Entering stores the text in the row being edited, here row 1 with the tax id, and then
        // opens row 2.
        ui::control<PartyBlockEditor>(&w, QStringLiteral("buyerBlock"))->enter();
        QCOMPARE(w.findChild<Grid*>(QStringLiteral("MSFlexGrid1"))->TextMatrix(1, 2), QStringLiteral("91330100TEST"));
        QCOMPARE(ui::control<PartyBlockEditor>(&w, QStringLiteral("buyerBlock"))->row(), 2);
        w.editSeller(0, 2);
        // Row 0 of the seller block, the name, comes from the settings and cannot be edited, so
        // the editor stays hidden.
        QVERIFY(!w.findChild<QLineEdit*>(QStringLiteral("Text6"))->isVisible());
        // The margin panel: the department's key row; a margin that is no number is refused.
        w.openMargins();
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("Text4_0"))->text(), S("商业管理部"));
        // The invoice area is disabled while the margin panel is open and comes back when the
        // panel closes.
        QVERIFY(!w.findChild<QWidget*>(QStringLiteral("Picture1"))->isEnabled());
        w.grab().save(QDir::temp().filePath(QStringLiteral("taxinvoice_margins.png")));
        w.findChild<QLineEdit*>(QStringLiteral("Text3_0"))->setText(QStringLiteral("abc"));
        ui::control<PrintMarginsPanel>(&w, QStringLiteral("Picture3"))->saveClicked();
        QCOMPARE(rec.last(), S("必须输入数字！"));
        w.findChild<QLineEdit*>(QStringLiteral("Text3_0"))->setText(QStringLiteral("-2"));
        ui::control<PrintMarginsPanel>(&w, QStringLiteral("Picture3"))->saveClicked();
        // Saving changes two places: the running flow, so that the next print uses the margin, and
        // the key row, so that later windows do.
        QCOMPARE(w.flow().marginTop(), -2);
        QCOMPARE(currentKey(Db::shared(), QStringLiteral("0101"))->top, QStringLiteral("-2"));
        w.closeMargins();
        QVERIFY(w.findChild<QWidget*>(QStringLiteral("Picture1"))->isEnabled());
    }

    void partyEditorsWalkDownTheBlock()
    {
        MessageRecorder rec;
        frm百旺增值税发票打印 w;
        collection::InvoiceRequest r = plainRequest();
        r.buyer = QStringList{S("杭州恒远贸易有限公司"), QStringLiteral("91330100MA2AXXXX1A"), S("杭州市延安路1号 0571-88880000"),
                              S("工商银行延安路支行 1202020209000012345")};
        w.load(r);
        w.show();
        // Focus and selection are checked below, and both need the window to be the active one;
        // being visible is not enough.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* buyer = w.findChild<QLineEdit*>(QStringLiteral("Text5"));
        auto* grid = w.findChild<Grid*>(QStringLiteral("MSFlexGrid1"));
        w.editBuyer(0, 2);
        QCoreApplication::processEvents();
        QVERIFY(buyer->hasFocus());
        QCOMPARE(buyer->selectedText(), r.buyer.at(0));
        // Enter stores the row and moves down with the next row's text selected, typed over at once.
        for (int row = 1; row <= 3; ++row) {
            ui::control<PartyBlockEditor>(&w, QStringLiteral("buyerBlock"))->enter();
            QVERIFY(buyer->isVisible());
            QCOMPARE(ui::control<PartyBlockEditor>(&w, QStringLiteral("buyerBlock"))->row(), row);
            QCOMPARE(buyer->text(), r.buyer.at(row));
            QCOMPARE(buyer->selectedText(), r.buyer.at(row));
        }
        // The row's text is selected, so typing replaces it. Were it not, the new characters would
        // be added to the old account and the comparison with the grid would fail.
        QTest::keyClicks(buyer, QStringLiteral("ABC 6228"));
        ui::control<PartyBlockEditor>(&w, QStringLiteral("buyerBlock"))->enter();
        QVERIFY(!buyer->isVisible()); // the last row closes the editor
        QCOMPARE(grid->TextMatrix(3, 2), QStringLiteral("ABC 6228"));
        // The first row still holds its first value, so passing through the rows with Enter stored
        // each text back in its own place.
        QCOMPARE(grid->TextMatrix(0, 2), r.buyer.at(0));
        // The seller's name and tax id never open the editor; its address moves on to its bank.
        auto* seller = w.findChild<QLineEdit*>(QStringLiteral("Text6"));
        for (int row : {0, 1}) {
            w.editSeller(row, 2);
            QVERIFY(!seller->isVisible());
        }
        w.editSeller(2, 2);
        QVERIFY(seller->isVisible());
        // The address is row 2 and the bank row 3. Enter goes from one to the other, and once more
        // closes the editor, as it does on the buyer's side.
        ui::control<PartyBlockEditor>(&w, QStringLiteral("sellerBlock"))->enter();
        QCOMPARE(ui::control<PartyBlockEditor>(&w, QStringLiteral("sellerBlock"))->row(), 3);
        QCOMPARE(seller->selectedText(), seller->text());
        ui::control<PartyBlockEditor>(&w, QStringLiteral("sellerBlock"))->enter();
        QVERIFY(!seller->isVisible());
    }
};

QTEST_MAIN(TestTaxInvoicing)
#include "tst_taxinvoicing.moc"
