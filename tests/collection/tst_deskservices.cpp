// The side services on the cashier's screen: the fixed-amount switch, the e-invoice
// choice switched on by its setting row, scan-to-pay offered only for a scan method
// with an address, and the screen with its panels at two window sizes.
#include <QtTest>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "collection/buyertitlepanel.h"
#include "collection/deskservices.h"
#include "collection/fixedamountpanel.h"
#include "collection/frm前台收款处理.h"
#include "collection/receiptpanel.h"
#include "collection/scanpaypanel.h"
#include "common/db.h"
#include "common/messages.h"
#include "common/session.h"
#include "support/deskcontrols.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

using namespace collection;

namespace {

// Resizes the window even when no screenshot folder is set, because the geometry checks after each
// call depend on the new size; only the saving of the picture is optional.
void shoot(QWidget& w, const QSize& size, const QString& name)
{
    w.resize(size);
    // Resize and layout events are delivered here, so the picture and the caller's checks see the
    // panels already placed for the new size.
    QCoreApplication::processEvents();
    const QString dir = qEnvironmentVariable("CORVANTA_SCREENSHOTS");
    if (!dir.isEmpty()) w.grab().save(dir + QLatin1Char('/') + name);
}

} // namespace

// Qt Test runs the slots in the order they are declared, and they all share one database. The
// setting rows inserted by servicesOnWithTheirSettings are not removed, so the test that expects
// the services to be off has to stay ahead of it.
class TestDeskServices : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        Session::current().CurrentUserNo = QStringLiteral("admin");
        Session::current().CurrentUserName = QStringLiteral("管理员");
        Session::current().CurrentDeptNo = QStringLiteral("0101");
    }
    void cleanupTestCase() { m_db.reset(); }

    void servicesOffWithoutTheirSettings()
    {
        frm前台收款处理 w;
        // Kind 0 is the choice that depends on the setting row; kind 1 is the one a new window
        // starts with.
        QVERIFY(!desk::invoiceKind(w, 0)->isEnabled());
        QVERIFY(desk::invoiceKind(w, 1)->isChecked());
        QVERIFY(!w.eInvoiceChosen());
        auto* methods = w.findChild<QComboBox*>(QStringLiteral("Combo1"));
        // Choosing the method alone must not offer scan-to-pay, since no address row exists yet.
        methods->setCurrentIndex(methods->findText(QStringLiteral("微信")));
        QVERIFY(!desk::scanPayButton(w)->isEnabled());
        QCOMPARE(desk::fixedBook(*desk::fixedAmountPanel(w))->count(), 1); // the demo's fixed-amount book
    }

    // The scan payment asks for the total the receipt's box shows: the fixed-amount
    // sheets' value while that panel has put it there, the lines' sum once they are
    // shown again.
    void scanPaymentAsksForTheTotalShown()
    {
        frm前台收款处理 w;
        ui::control<QCheckBox>(desk::otherStrip(w), QStringLiteral("Check3"))->setChecked(true);
        desk::fixedSheetCount(*desk::fixedAmountPanel(w))->setText(QStringLiteral("3"));
        // The expected value is read back from the box, so the test needs no knowledge of the
        // sheets' face value, only that three of them come to more than zero.
        const Decimal sheets = Decimal::fromText(desk::lineTotal(w, 1)->text());
        QVERIFY(sheets > Decimal());
        QCOMPARE(desk::scanPayPanel(w)->context().total, sheets);
        // No receipt line was entered, so going back to the lines must drop the sheets' value from
        // both the box and the payment context.
        desk::linesEditor(w)->showLines();
        QCOMPARE(desk::lineTotal(w, 1)->text(), QStringLiteral("0.00"));
        QCOMPARE(desk::scanPayPanel(w)->context().total, Decimal());
    }

    void servicesOnWithTheirSettings()
    {
        // The rows go in before the window is built, so they are there for whatever it reads while
        // starting.
        Db::shared().execute(QStringLiteral("INSERT INTO 系统设置表 (名称, 值) VALUES ('电子发票接口URL', 'http://127.0.0.1:9/e'), "
                                            "('扫码支付接口URL', 'http://127.0.0.1:9/s')"));
        frm前台收款处理 w;
        w.resize(1024, 768);
        // A child widget's isVisible() stays false while its window is hidden, so the panel checks
        // below need the window shown.
        w.show();
        QVERIFY(desk::invoiceKind(w, 0)->isEnabled());
        auto* methods = w.findChild<QComboBox*>(QStringLiteral("Combo1"));
        auto* confirm = w.findChild<QPushButton*>(QStringLiteral("Command1"));
        // Enabled by hand first, so the disabled state seen after choosing 支付宝 can only come from
        // the change of method.
        confirm->setEnabled(true);
        methods->setCurrentIndex(methods->findText(QStringLiteral("支付宝")));
        QVERIFY(desk::scanPayButton(w)->isEnabled());
        QVERIFY(!confirm->isEnabled());
        methods->setCurrentIndex(methods->findText(QStringLiteral("现金")));
        QVERIFY(!desk::scanPayButton(w)->isEnabled());
        QVERIFY(confirm->isEnabled());

        // The fixed-amount panel: the other-item buttons wait while it is open.
        ui::control<QCheckBox>(desk::otherStrip(w), QStringLiteral("Check3"))->setChecked(true);
        // setChecked() does not emit clicked(), so the click handler is called directly.
        w.fixedAmountClicked();
        QVERIFY(desk::fixedAmountPanel(w)->isVisible());
        QVERIFY(desk::fixedWriteOff(*desk::fixedAmountPanel(w))->isEnabled());
        QCOMPARE(desk::fixedSheets(*desk::fixedAmountPanel(w))->count(), 20);
        shoot(w, QSize(1024, 768), QStringLiteral("deskservices_fixed_1024.png"));
        // contains() fails as soon as one edge of the panel goes past the window, which shows a
        // panel that is cut off at this size.
        QVERIFY(w.rect().contains(desk::fixedAmountPanel(w)->geometry()));
        shoot(w, QSize(1920, 1080), QStringLiteral("deskservices_fixed_1920.png"));
        QVERIFY(w.rect().contains(desk::fixedAmountPanel(w)->geometry()));
        // Closing by the mark must also untick the switch, or the strip would show the panel as
        // still chosen.
        desk::fixedAmountPanel(w)->closeMark()->click();
        QVERIFY(!ui::control<QCheckBox>(desk::otherStrip(w), QStringLiteral("Check3"))->isChecked());
        QVERIFY(!desk::fixedAmountPanel(w)->isVisible());

        MessageRecorder rec;
        w.buyerTitlesClicked();
        QVERIFY(desk::buyerTitlePanel(w)->isVisible());
        shoot(w, QSize(1024, 768), QStringLiteral("deskservices_titles_1024.png"));
        QVERIFY(w.rect().contains(desk::buyerTitlePanel(w)->geometry()));
        desk::titleClose(*desk::buyerTitlePanel(w))->click();

        w.scanPayClicked();
        QVERIFY(desk::scanPayPanel(w)->isVisible());
        shoot(w, QSize(1920, 1080), QStringLiteral("deskservices_scan_1920.png"));
        // This panel must cover the window exactly, not merely fit inside it. The window goes from
        // 1024 up to 1920 and back, so the cover has to grow and to shrink with it.
        QCOMPARE(desk::scanPayPanel(w)->geometry(), w.rect());
        shoot(w, QSize(1024, 768), QStringLiteral("deskservices_scan_1024.png"));
        QCOMPARE(desk::scanPayPanel(w)->geometry(), w.rect());
        desk::scanCancel(*desk::scanPayPanel(w))->click();
        QVERIFY(!desk::scanPayPanel(w)->isVisible());
        shoot(w, QSize(1024, 768), QStringLiteral("deskservices_screen_1024.png"));
        shoot(w, QSize(1920, 1080), QStringLiteral("deskservices_screen_1920.png"));
    }
};

QTEST_MAIN(TestDeskServices)
#include "tst_deskservices.moc"
