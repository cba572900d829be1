// Scan-to-pay: scan methods, the form body and its escaping, the reply judged by its
// exact result code, and the panel against a local service: a payment recorded with
// the receipt's total sent, refusal, rescan, time-out with the panel waiting, and the
// order number stamped only on collected receivables.
#include <QtTest>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

#include "collection/einvoice.h"
#include "collection/scanpay.h"
#include "collection/scanpaypanel.h"
#include "common/db.h"
#include "common/messages.h"
#include "localservice.h"
#include "support/deskcontrols.h"
#include "support/testdb.h"

using namespace collection;

namespace {

// Both values go into the JSON as they are, so they must hold no quotes or backslashes. The
// two-argument arg() fills both places in one pass, so a % in the order number is not taken for a
// place marker.
QString paidReply(const QString& order, const QString& amount)
{
    return QStringLiteral("{\"code\":100,\"content\":{\"jyddh\":\"%1\",\"shddh\":\"SH-1\",\"jysj\":\"2026-03-04 10:11:12\","
                          "\"ssje\":\"%2\",\"openid\":\"oX1\"}}")
        .arg(order, amount);
}

} // namespace

class TestScanPay : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    // One service serves the whole run, and its reply, answer and whileWaiting stay set from one
    // slot or data row to the next, so a test that sends sets what it depends on first.
    LocalService m_service;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        // A failure here stops the run before any test slot, since the panel tests have nowhere to
        // send without the service.
        QVERIFY(m_service.listen());
    }
    void cleanupTestCase() { m_db.reset(); }

    void methods_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("kind");
        QTest::newRow("wechat") << QStringLiteral("微信") << 1 << QStringLiteral("微信");
        QTest::newRow("alipay") << QStringLiteral("支付宝扫码") << 2 << QStringLiteral("支付宝");
        // A method naming both services gives one type, 1, whatever else the text holds; a method
        // naming neither gives 0 and an empty kind.
        QTest::newRow("both: wechat wins") << QStringLiteral("微信/支付宝") << 1 << QStringLiteral("微信");
        QTest::newRow("cash") << QStringLiteral("现金") << 0 << QString();
    }
    void methods()
    {
        QFETCH(QString, method);
        QFETCH(int, type);
        QFETCH(QString, kind);
        QCOMPARE(scanPayType(method), type);
        QCOMPARE(scanPayKind(method), kind);
    }

    void bodyEscapesEveryValue()
    {
        // The amount is sent with two decimals, so 1234.5 becomes 1234.50. Two goods names shorten
        // to the first one followed by 等.
        ScanPayRequest r{1, *Decimal::parse(QStringLiteral("1234.5")), QStringLiteral("134&5=6"), QStringLiteral("32"),
                         goodsDescription({QStringLiteral("租金&物业=费"), QStringLiteral("电费")})};
        // The & and = inside values become %26 and %3D, so they cannot split a field; 134&5=6
        // arrives as one txm. The Chinese text stays readable at this stage.
        QCOMPARE(scanPayBody(r), QStringLiteral("type=1&money=1234.50&txm=134%265%3D6&glc=32&spxq=租金%26物业%3D费等"));
        QCOMPARE(goodsDescription({QStringLiteral("租金")}), QStringLiteral("租金"));
    }

    void reply_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("amount");
        QTest::newRow("paid") << paidReply(QStringLiteral("JY1"), QStringLiteral("88.50")) << int(ScanPayReply::Paid)
                              << QStringLiteral("88.50");
        // The code has to be a JSON number: the string "100" does not count as paid, even with an
        // order number beside it.
        QTest::newRow("quoted code") << QStringLiteral("{\"code\":\"100\",\"content\":{\"jyddh\":\"JY1\"}}")
                                     << int(ScanPayReply::Unreadable) << QString();
        QTest::newRow("1000 is not 100") << QStringLiteral("{\"code\":1000,\"content\":{\"jyddh\":\"JY1\"}}") << int(ScanPayReply::Other)
                                         << QString();
        QTest::newRow("refused") << QStringLiteral("{\"code\":102,\"content\":{}}") << int(ScanPayReply::Refused) << QString();
        QTest::newRow("rescan") << QStringLiteral("{\"code\":103,\"content\":{}}") << int(ScanPayReply::Rescan) << QString();
        QTest::newRow("other code") << QStringLiteral("{\"code\":104,\"content\":{}}") << int(ScanPayReply::Other) << QString();
        QTest::newRow("no content") << QStringLiteral("{\"code\":100}") << int(ScanPayReply::Unreadable) << QString();
        QTest::newRow("empty") << QString() << int(ScanPayReply::NoReply) << QString();
        // Keys are matched by exact case, so SSJE is not read as the amount. The payment still
        // counts as paid, with 0.00, whereas an amount that is present but not a number makes the
        // whole reply unreadable.
        QTest::newRow("amount key in capitals") << QStringLiteral("{\"code\":100,\"content\":{\"jyddh\":\"JY2\",\"SSJE\":\"5\"}}")
                                                << int(ScanPayReply::Paid) << QStringLiteral("0.00");
        QTest::newRow("amount not a number") << paidReply(QStringLiteral("JY3"), QStringLiteral("abc")) << int(ScanPayReply::Unreadable)
                                             << QString();
    }
    void reply()
    {
        QFETCH(QString, reply);
        QFETCH(int, outcome);
        QFETCH(QString, amount);
        const ScanPayReply r = readScanPayReply(reply);
        QCOMPARE(int(r.outcome), outcome);
        // The amount is compared only where the row gives one; the 0.00 of the capitals row is
        // therefore checked, the unpaid rows are not.
        if (!amount.isEmpty()) QCOMPARE(r.payment.amount.toString(2), amount);
    }

    void panel_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("paid");
        QTest::addColumn<bool>("visible");
        QTest::newRow("paid") << paidReply(QStringLiteral("JY-PANEL"), QStringLiteral("450.00")) << true
                              << QStringLiteral("支付成功，请按【收款确定】按钮，完成票据处理！") << true << false;
        QTest::newRow("refused") << QStringLiteral("{\"code\":102,\"content\":{}}") << true
                                 << QStringLiteral("支付失败，请改用现金支付方式") << false << true;
        QTest::newRow("rescan") << QStringLiteral("{\"code\":103,\"content\":{}}") << true
                                << QStringLiteral("支付失败，请正确扫码，或改用现金支付方式") << false << true;
        // With answer false the service stays silent, so this row ends through the panel's own
        // time limit.
        QTest::newRow("time-out") << QString() << false << QStringLiteral("支付失败，可能是服务器没有工作，请改用现金支付方式") << false
                                  << true;
    }
    void panel()
    {
        QFETCH(QString, reply);
        QFETCH(bool, answer);
        QFETCH(QString, message);
        QFETCH(bool, paid);
        QFETCH(bool, visible);
        QWidget screen;
        screen.resize(800, 600);
        // The panel is a child of screen but lives on the stack: declared after it, it is
        // destroyed first and leaves its parent, so screen does not delete it a second time.
        ScanPayPanel panel(&screen);
        panel.timeoutMs = 300;
        panel.context = [&] {
            return ScanPayContext{m_service.url(),        QStringLiteral("32"), QStringLiteral("微信"),
                                  QStringLiteral("租金"), Decimal(450),         true};
        };
        QList<bool> waiting;
        panel.onWaiting = [&](bool on) { waiting << on; };
        ScanPayment got;
        panel.onPaid = [&](const ScanPayment& p) { got = p; };
        bool disabledWhileWaiting = false;
        // Runs while the request is still open, the one moment when the scan box and the cancel
        // button can be seen disabled.
        m_service.whileWaiting = [&] {
            disabledWhileWaiting = !desk::scanBox(panel, 0)->isEnabled() && !desk::scanCancel(panel)->isEnabled();
        };
        m_service.reply = reply.toUtf8();
        m_service.answer = answer;
        screen.show();
        panel.open();
        QCOMPARE(desk::scanBox(panel, 1)->text(), QStringLiteral("450.00"));
        QVERIFY(desk::scanBox(panel, 1)->isReadOnly());
        desk::scanBox(panel, 0)->setText(QStringLiteral("134567890123"));
        MessageRecorder rec;
        // send() returns once the exchange is over, so the checks below need no waiting of their
        // own.
        panel.send(desk::scanBox(panel, 0)->text());
        QVERIFY(disabledWhileWaiting);
        // Waiting is switched on once and off once in every row, the time-out included; a missing
        // false would leave the caller waiting.
        QCOMPARE(waiting, (QList<bool>{true, false}));
        QVERIFY(m_service.lastBody().startsWith(QStringLiteral("type=1&money=450.00&txm=134567890123&glc=32&spxq=")));
        QVERIFY2(rec.texts().join(u'|').contains(message), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(panel.isVisible(), visible);
        // got keeps its empty order number unless onPaid ran, so this also proves that refusal,
        // rescan and time-out report no payment.
        QCOMPARE(!got.orderNumber.isEmpty(), paid);
        if (paid)
            QCOMPARE(Db::shared()
                         .scalar(QStringLiteral("SELECT 类型 FROM 微信交易记录 WHERE 交易单号 = 'JY-PANEL' AND 实收金额 = 450 "
                                                "AND 管理处代号 = '32'"))
                         .toString(),
                     QStringLiteral("微信扫码支付"));
        // Only the rescan row's message holds these words; there the box is emptied, ready for the
        // next scan.
        if (message.contains(QStringLiteral("正确扫码"))) QVERIFY(desk::scanBox(panel, 0)->text().isEmpty());
        // The hook refers to this slot's locals while the service outlives them, so it is dropped
        // here, and answering is turned on again for later tests.
        m_service.whileWaiting = {};
        m_service.answer = true;
    }

    // A payment goes to a plain http address only where the installation allows it:
    // otherwise nothing is sent and the cashier is told no payment was taken.
    void plainHttpOnlyWhereAllowed()
    {
        Db& db = Db::shared();
        // Without a row in the settings table plain http is not allowed; the value 1 allows it.
        // The row is deleted again so that the setting does not reach other tests.
        QVERIFY(!servicesAllowPlainHttp(db));
        db.execute(QStringLiteral("INSERT INTO 系统设置表 (名称, 值) VALUES ('接口允许HTTP', '1')"));
        QVERIFY(servicesAllowPlainHttp(db));
        db.execute(QStringLiteral("DELETE FROM 系统设置表 WHERE 名称 = '接口允许HTTP'"));

        QWidget screen;
        ScanPayPanel panel(&screen);
        panel.timeoutMs = 300;
        panel.context = [&] {
            // The same local address as in the panel test, but the last field is now false, and
            // that alone blocks the sending.
            return ScanPayContext{m_service.url(),        QStringLiteral("32"), QStringLiteral("微信"),
                                  QStringLiteral("租金"), Decimal(450),         false};
        };
        bool paid = false;
        panel.onPaid = [&](const ScanPayment&) { paid = true; };
        // The service stands ready with a paid reply, so a request that slipped through would show
        // up as a payment below.
        m_service.reply = paidReply(QStringLiteral("JY-PLAIN"), QStringLiteral("450.00")).toUtf8();
        const int before = m_service.bodies.size();
        MessageRecorder rec;
        QCOMPARE(panel.send(QStringLiteral("134567890123")), ScanPayReply::NoReply);
        // The service's list of received bodies has not grown, which shows that nothing was sent,
        // not merely that the reply was ignored.
        QCOMPARE(m_service.bodies.size(), before);
        QVERIFY(!paid);
        QVERIFY2(rec.texts().join(u'|').contains(QStringLiteral("https://")), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM 微信交易记录 WHERE 交易单号 = 'JY-PLAIN'")).toInt(), 0);
    }
};

QTEST_MAIN(TestScanPay)
#include "tst_scanpay.moc"
