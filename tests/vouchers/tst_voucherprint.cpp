// The voucher print window as an accountant reaches it from the voucher screen: the
// demo's stored income voucher opened from the list, paged and printed (to a PDF
// file too, in the temp folder); the button prints the voucher the page shows even
// after the list was filled again; a transfer voucher prints as one.
#include <QtTest/QtTest>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/session.h"
#include "common/text.h"
#include "support/demosession.h"
#include "support/findcontrol.h"
#include "support/testdb.h"
#include "vouchers/frm收入凭证.h"
#include "vouchers/frm收款凭证打印.h"
#include "vouchers/surfaceview.h"
#include "vouchers/vouchercommandpanel.h"
#include "vouchers/voucherlistpanel.h"
#include "vouchers/voucherpageview.h"
#include "vouchers/voucherprint.h"

namespace {

// The listed voucher with the most lines, of the kind asked for.
int longestRow(const Grid* g, bool transfer)
{
    int best = -1;
    int most = -1;
    for (int r = g->FixedRows(); r < g->Rows(); ++r) {
        if ((g->RowData(r).toInt() != 0) != transfer) continue;
        const int lines = Db::shared().scalar(S("SELECT COUNT(*) FROM 收入凭证明细 WHERE 凭证ID = ?"), {g->TextMatrix(r, 11).toLongLong()}).toInt();
        if (lines > most) {
            most = lines;
            best = r;
        }
    }
    return best;
}

// The voucher screen's list (MSFlexGrid1) and its "凭证打印" (Command6), found by their names.
Grid* voucherList(const QWidget& w)
{
    return ui::control<Grid>(&w, QStringLiteral("MSFlexGrid1"));
}

QPushButton* printVoucherButton(const QWidget& w)
{
    return ui::control<QPushButton>(&w, QStringLiteral("Command6"));
}

// The print window's controls, found by their names: the page shown (Picture1), the
// page label (Label1) and the page turners (Command4(0) … (3)).
RecordingSurface& shownSurface(const QWidget& w)
{
    return ui::control<SurfacePageView>(&w, QStringLiteral("Picture1"))->surface();
}

QLabel* pageLabel(const QWidget& w)
{
    return ui::control<QLabel>(&w, QStringLiteral("Label1"));
}

QList<QPushButton*> pageTurners(const QWidget& w)
{
    QList<QPushButton*> out;
    for (int i = 0; i < 4; ++i) out << ui::control<QPushButton>(&w, QStringLiteral("Command4_%1").arg(i));
    return out;
}

} // namespace

class TestVoucherPrint : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(signInDemoManager());
        AppContext::current().CompanyName = S("某某商业管理有限公司");
    }
    void cleanupTestCase()
    {
        frm收入凭证::printWindowHook() = nullptr;
        m_db.reset();
    }

    void storedIncomeVoucherPagesAndPrints()
    {
        MessageRecorder rec;
        frm收入凭证 w;
        const int row = longestRow(voucherList(w), false);
        QVERIFY(row > 0);
        const QString number = voucherList(w)->TextMatrix(row, 1);
        QVERIFY(!printVoucherButton(w)->isEnabled());
        voucherList(w)->setRow(row);
        w.voucherClicked();
        VoucherPageView* page = ui::control<VoucherPageView>(&w, QStringLiteral("Picture1"));
        QCOMPARE(page->pages().lines().size(), 10);
        page->turnPageClicked(2); // the page view on page 2: the window still opens on page 1
        QVERIFY(printVoucherButton(w)->isEnabled());
        // The list filled again: its current row is now another voucher's.
        ui::control<VoucherListPanel>(&w, QStringLiteral("voucherListPanel"))->refreshClicked();

        RecordingSurface printer;
        bool opened = false;
        frm收入凭证::printWindowHook() = [&](frm收款凭证打印& p) {
            opened = true;
            p.resize(p.size()); // shown at its design size
            QVERIFY(p.width() <= 1024 && p.height() <= 768);
            p.setPrintSurface(&printer);
            p.Form_Activate();
            QCOMPARE(p.pageCount(), 2);
            QCOMPARE(pageLabel(p)->text(), S("第 1 张 共 2张"));
            for (QPushButton* b : pageTurners(p)) QVERIFY(b->isEnabled());
            QVERIFY(shownSurface(p).findText(number + S("-01")));
            QVERIFY(shownSurface(p).findText(S("凭证类型：收款凭证")));
            QVERIFY(shownSurface(p).findText(S("收款方式：")));
            p.turnPageClicked(1);
            QCOMPARE(pageLabel(p)->text(), S("第 2 张 共 2 张"));
            QVERIFY(shownSurface(p).findText(number + S("-02")));
            p.turnPageClicked(1); // past the last: page 2 again
            QCOMPARE(p.currentPage(), 2);
            p.printClicked();
            QCOMPARE(printer.pageCount(), 2);
            QVERIFY(printer.findText(number + S("-01"), 1));
            QVERIFY(printer.findText(number + S("-02"), 2));
            QCOMPARE(p.currentPage(), 2); // printing leaves the window as it was
            p.show();
            p.grab().save(QDir::temp().filePath(S("corvanta-voucherprint.png")));
            // On paper too.
            const QString pdf = QDir::temp().filePath(S("corvanta-voucher-%1.pdf").arg(number));
            std::unique_ptr<PrinterSurface> file = PrinterSurface::pdf(pdf);
            p.setPrintSurface(file.get());
            p.printClicked();
            p.setPrintSurface(nullptr);
            QVERIFY(QFileInfo(pdf).size() > 0);
        };
        w.printVoucherClicked();
        QVERIFY(opened);
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(QLatin1Char('\n'))));
    }

    // A stored voucher without lines is one empty form: one sheet, numbered "-01", its
    // headings and "0.00" in the page totals; seven lines still fit one sheet, eight take two.
    void voucherSheetsByLines_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("sheets");
        QTest::newRow("no line") << 0 << 1;
        QTest::newRow("seven") << 7 << 1;
        QTest::newRow("eight") << 8 << 2;
    }
    void voucherSheetsByLines()
    {
        QFETCH(int, lines);
        QFETCH(int, sheets);
        vouchers::VoucherPages pages;
        for (int i = 0; i < lines; ++i) pages.append({S("摘要"), S("1001"), S("现金"), Decimal(1), std::nullopt});
        vouchers::StoredVoucherHeader h;
        h.number = S("SK-0007");
        RecordingSurface printer;
        QCOMPARE(vouchers::printStoredVoucher(printer, pages, h, S("某某商业管理有限公司")), QString());
        QCOMPARE(printer.pageCount(), sheets);
        QVERIFY(printer.findText(S("SK-0007-01"), 1));
        QVERIFY(printer.findText(S("凭证类型：收款凭证"), 1));
        if (lines == 0) QVERIFY(printer.findText(S("0.00"), 1));
    }

    void transferVoucherPrintsAsOne()
    {
        frm收入凭证 w;
        const int row = longestRow(voucherList(w), true);
        QVERIFY(row > 0);
        voucherList(w)->setRow(row);
        w.voucherClicked();
        RecordingSurface printer;
        frm收入凭证::printWindowHook() = [&](frm收款凭证打印& p) {
            p.setPrintSurface(&printer);
            p.Form_Activate();
            p.printClicked();
        };
        w.printVoucherClicked();
        QVERIFY(printer.pageCount() >= 1);
        QVERIFY(printer.findText(S("凭证类型：转帐凭证")));
        QVERIFY(!printer.findText(S("收款方式：")));
        for (const PrintOp& op : printer.texts()) QVERIFY2(!op.text.startsWith(S("大写：")), qPrintable(op.text));
        // A draft on the page: nothing to print.
        bool opened = false;
        frm收入凭证::printWindowHook() = [&](frm收款凭证打印&) { opened = true; };
        ui::control<QRadioButton>(&w, QStringLiteral("Option1_1"))->click();
        w.fetchClicked();
        w.printVoucherClicked();
        QVERIFY(!opened);
        QVERIFY(!printVoucherButton(w)->isEnabled());
    }
};

QTEST_MAIN(TestVoucherPrint)
#include "tst_voucherprint.moc"
