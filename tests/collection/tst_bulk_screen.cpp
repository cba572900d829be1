// The bulk collection screen as a cashier uses it: a tenant's open fees listed once
// each, a different payment corrected proportionally and booked on a free sheet; an
// owner's fees matched oldest month first with a split, printed on the department's
// layout; the invoice-file window's hand-over; an empty match refused before any
// printing; and the list export into a workbook with other sheets.
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "collection/bulkbookingdetails.h"
#include "collection/bulkexport.h"
#include "collection/bulkbuyerfields.h"
#include "collection/bulklineeditor.h"
#include "collection/bulksheetchoice.h"
#include "collection/frm大业主收款处理.h"
#include "collection/invoicewindows.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/session.h"
#include "common/spreadsheet.h"
#include "support/bulkcontrols.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

using namespace collection;

namespace {

Db& db()
{
    return Db::shared();
}

// Literals here hold Chinese text in UTF-8, so they are decoded explicitly; a Latin-1 conversion
// would garble table names, column names and messages.
QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// The receipt panel (Picture4) of the screen: a control by its name, and its parts.
template <class T> T* onReceipt(frm大业主收款处理& w, const char* name)
{
    // The search starts at Picture4 instead of the window, so a control of the same name in
    // another panel, such as Picture3, is not picked up.
    return ui::control<T>(ui::control<QWidget>(&w, S("Picture4")), S(name));
}

BulkSheetChoice* sheetChoice(frm大业主收款处理& w)
{
    return ui::control<BulkSheetChoice>(&w, S("sheetChoice"));
}

BulkLineEditor* lineEditor(frm大业主收款处理& w)
{
    return ui::control<BulkLineEditor>(&w, S("lineEditor"));
}

BulkBuyerFields* buyerFields(frm大业主收款处理& w)
{
    return ui::control<BulkBuyerFields>(&w, S("buyerFields"));
}

// A null scalar converts to 0, so a query that yields nothing reads as a count of zero.
int count(const QString& sql, const QVariantList& binds = {})
{
    return db().scalar(sql, binds).toInt();
}

// The next blank sheet of the demo book, marked issued as a printing window marks it.
SheetRef issueSheet()
{
    // Needs at least one blank sheet left in RK0001, as first() on an empty list is not allowed.
    // The sheet is dated today and thereby used up for later tests on the same database.
    const QList<BlankSheet> free = blankSheets(db(), S("RK0001"));
    const BlankSheet s = free.first();
    db().execute(S("UPDATE 票据 SET 开票日期 = ? WHERE ID = ?"), {dateParam(QDate::currentDate()), s.id});
    return SheetRef{S("RK0001"), s.number, s.id};
}

// Stands in for the receipt printer: it keeps what the screen handed over, takes a sheet, lets the
// screen book on it and hands the sheet back as printed. A test moves it into the window with
// setPrinter and reads it afterwards through a raw pointer, which is valid as long as the window
// keeps the printer.
struct FakePrinter : ReceiptPrinter {
    int calls = 0;
    bool bookedInside = false;
    receipts::ReceiptData last;
    receipts::ReceiptHandBack print(const receipts::ReceiptData& data, QWidget*) override
    {
        ++calls;
        last = data;
        // The sheet is taken before bookInside runs, because that callback needs its id, book and
        // number.
        const SheetRef s = issueSheet();
        // As the receipt store does: what the receipt settles is booked in the
        // transaction that stores it.
        if (data.bookInside) {
            // The commit comes after the callback, so a booking that throws skips both the commit
            // and the bookedInside flag; the flag therefore stands for a booking that went
            // through.
            Transaction tx(db());
            data.bookInside(db(), s.id, s.book, s.number);
            tx.commit();
            bookedInside = true;
        }
        receipts::ReceiptHandBack b;
        b.printed = true;
        b.book = s.book;
        b.number = s.number;
        b.sheetId = s.id;
        return b;
    }
};

// The screen gets this window from an installed factory, so a test has no instance to ask. The
// counter and the last request are static for that reason: they outlive the window, and calls has
// to be set back to 0 before a test counts.
struct FakeInvoiceWindow : InvoiceFileWindow {
    static inline int calls = 0;
    static inline InvoiceFileRequest last;
    InvoiceFileResult print(const InvoiceFileRequest& request, QWidget*) override
    {
        ++calls;
        last = request;
        // Names the first blank sheet of the book in its result and leaves the sheet's row
        // untouched; storing the line and the collection is left to the screen.
        const QList<BlankSheet> free = blankSheets(db(), S("RK0001"));
        return InvoiceFileResult{S("RK0001"), free.first().number, free.first().id};
    }
};

// Finds a top-level or nested fee item by the start of its text and passes it to the tree's click
// handler. The blank after the code matters: "04 " matches "04 xyz" but not "041 xyz".
void chooseItem(frm大业主收款处理& w, const QString& code)
{
    for (QTreeWidgetItemIterator it(bulk::control<QTreeWidget>(w, "TreeView3")); *it; ++it)
        if ((*it)->text(0).startsWith(code + QLatin1Char(' '))) {
            bulk::conditions(w)->TreeView3_NodeClick(*it);
            return;
        }
    // QFAIL, like the QVERIFY calls in these helpers, returns from the helper alone. The test is
    // marked as failed, yet its caller carries on with the next statement.
    QFAIL("fee item not in the tree");
}

void chooseOffice(frm大业主收款处理& w, const QString& code)
{
    // findData gives -1 for an unknown code, which clears the selection; the check below catches
    // that before the handler runs.
    bulk::officeChoice(w)->setCurrentIndex(bulk::officeChoice(w)->findData(code));
    QVERIFY(bulk::officeChoice(w)->currentIndex() >= 0);
    // Called by hand because setting the index the combo box already has emits no change signal.
    // officeChoiceRebuildsTheFeeItems chooses office 32 three times and depends on each choice
    // being handled.
    w.Combo3_Click();
}

void chooseType(frm大业主收款处理& w, const QString& text)
{
    // findText needs the whole entry, code and name, as in "SJ 收据". A type that is not offered
    // gives -1, and the next check then prints the text that was looked for.
    onReceipt<QComboBox>(w, "Combo2")->setCurrentIndex(onReceipt<QComboBox>(w, "Combo2")->findText(text));
    QVERIFY2(onReceipt<QComboBox>(w, "Combo2")->currentIndex() >= 0, qPrintable(text));
    sheetChoice(w)->Combo2_Click();
}

// Lists the office's receivables of the item, tenants or owners.
void shoot(QWidget& w, const QSize& size, const QString& name)
{
    // Showing the window and processing events lets the layout settle at the new size, so the
    // geometry checks that follow a call see real positions. This happens on every run; the
    // picture itself is saved only when the environment variable names a directory.
    w.resize(size);
    w.show();
    QCoreApplication::processEvents();
    const QString dir = qEnvironmentVariable("CORVANTA_SCREENSHOTS");
    if (!dir.isEmpty()) w.grab().save(dir + QLatin1Char('/') + name);
}

// Walks the conditions panel in the order the screen demands: the office first, since Command2
// stays disabled without one and the item tree is filled for the office, then tenants or owners,
// the item and the months. Command12 runs the search and fills the list.
void listReceivables(frm大业主收款处理& w, bool tenants, const QString& item, bool dueOnly, const QString& shot = QString())
{
    chooseOffice(w, S("32"));
    // The two radio buttons are told apart by their index: tenants gives "Option3(0)", owners
    // "Option3(1)".
    bulk::inPanel<QRadioButton>(w, "Picture3", QStringLiteral("Option3(%1)").arg(tenants ? 0 : 1))->setChecked(true);
    w.Command2_Click();
    chooseItem(w, item);
    bulk::inPanel<QCheckBox>(w, "Picture3", "Check1(3)")->setChecked(dueOnly);
    // Without a picture name the panel is neither resized nor measured. With one, it has to fit
    // inside the window at 1024 x 768, the smaller of the two sizes.
    if (!shot.isEmpty()) {
        shoot(w, QSize(1024, 768), shot + S("_1024.png"));
        QVERIFY(w.rect().contains(bulk::conditions(w)->geometry()));
        shoot(w, QSize(1920, 1080), shot + S("_1920.png"));
    }
    w.Command12_Click();
}

// Edits a cell of the receipt line as typing does: a click opens Text4 on the cell, the text is
// set and Enter takes it over. Column 4 is the price and column 5 the amount. The visibility check
// holds only if the window was shown first, because a child of a hidden window is not visible.
void typeInLine(frm大业主收款处理& w, int col, const QString& text)
{
    lineEditor(w)->MSFlexGrid2_Click(1, col);
    QVERIFY(onReceipt<QLineEdit>(w, "Text4")->isVisible());
    onReceipt<QLineEdit>(w, "Text4")->setText(text);
    lineEditor(w)->Text4_Enter();
}

} // namespace

// The tests share one database and run in the order they are declared, so bookings of one are seen
// by those after it. ownerMatchedAutomaticallyOnTheLayout, for instance, expects exactly one open
// added row with a household; an earlier test that leaves such a row behind would break it.
class TestBulkScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        // The session has to be filled before a screen is built. Its department 0101 is also the
        // one the layout below is stored for, and the tests choose that layout as "DY 大业主收据".
        Session::current().CurrentUserNo = S("admin");
        Session::current().CurrentUserName = S("管理员");
        Session::current().CurrentDeptNo = S("0101");
        Session::current().CurrentDeptName = S("商业管理部");
        db().execute(S("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('0101', '大业主收据', 'DY', 0)"));
    }
    void cleanupTestCase() { m_db.reset(); }

    // Follows one collection from the list to the database: search, receipt panel, a payment below
    // the ticked total, a sheet picked by hand without printing, the mismatch panel set to
    // proportional, and the booking. The checks at the end compare the sheet, the sum of its
    // receivables and the added correction rows.
    void tenantPaysADifferentAmountProportionally()
    {
        MessageRecorder rec;
        // The demo tenant's contract also holds a unit of another building: still one row per receivable.
        const QString contract =
            db().scalar(S("SELECT MIN(合同编号) FROM WYZJ WHERE 备注 IS NULL AND ZJ_LX = '04' AND 合同编号 IS NOT NULL")).toString();
        // The join pairs the contract with the units of office 32, and MAX with GROUP BY keeps one
        // of them. A list that joined receivables to units without care would now return the
        // contract's rows twice, which the id check further down would notice.
        db().execute(
            S("INSERT INTO 合同单元信息 (合同ID, 单元ID) SELECT c.ID, MAX(r.S_ID) FROM 合同信息 c, 室表 r JOIN 楼表 l ON l.L_ID = r.L_ID "
              "WHERE c.合同编号 = ? AND l.管理处 = '32' GROUP BY c.ID"),
            {contract});
        frm大业主收款处理 w;
        w.show();
        QVERIFY(!bulk::control<QPushButton>(w, "Command2")->isEnabled());
        listReceivables(w, true, S("04"), true, S("bulk_conditions"));
        QVERIFY(!bulk::conditions(w)->isVisible());
        QVERIFY(!bulk::list(w)->rows().isEmpty());
        // A set drops repeated ids, so equal sizes mean that no receivable is listed twice.
        QSet<qint64> ids;
        for (const BulkListRow& r : bulk::list(w)->rows()) ids.insert(r.r.id);
        QCOMPARE(ids.size(), bulk::list(w)->rows().size());
        // Months ahead are listed unticked.
        const QString thisMonth = QDate::currentDate().toString(S("yyyyMM"));
        // Months are yyyyMM texts of fixed width, so text order is calendar order: "202409" <=
        // "202410".
        for (const BulkListRow& r : bulk::list(w)->rows()) QCOMPARE(r.r.ticked, r.r.month <= thisMonth);
        QCOMPARE(bulk::inPanel<QLabel>(w, "Picture2", "Label1(2)")->text(), bulk::list(w)->tickedTotal().toString(2));

        w.Command17_Click();
        QVERIFY(bulk::receipt(w)->isVisible());
        QVERIFY(!onReceipt<QLineEdit>(w, "Text5(0)")->text().isEmpty());
        shoot(w, QSize(1024, 768), S("bulk_receipt_1024.png"));
        QVERIFY(w.rect().contains(bulk::receipt(w)->geometry()));
        // The receipt line opens with the ticked total as its amount; the payment typed later is
        // measured against it.
        QCOMPARE(lineEditor(w)->line().金额, bulk::list(w)->tickedTotal());
        // Text that is no number is refused with a message and the line keeps its amount. Had
        // "12x" been read as 12, the comparison two lines down would fail.
        typeInLine(w, 5, S("12x"));
        QCOMPARE(rec.last(), S("只能输入金额"));
        QCOMPARE(lineEditor(w)->line().金额, bulk::list(w)->tickedTotal());
        // A payment that differs from the ticked total is what opens the mismatch panel. With
        // 5000.00 ticked it would be 4000.00. Rounding to two places lets it equal the amounts
        // read back from the database exactly.
        const Decimal payment = (bulk::list(w)->tickedTotal() - Decimal(1000)).round(2);
        typeInLine(w, 5, payment.toString(2));
        QCOMPARE(lineEditor(w)->line().金额, payment);
        QCOMPARE(onReceipt<QLineEdit>(w, "Text1(1)")->text(), payment.toString(2));

        chooseType(w, S("SJ 收据"));
        onReceipt<QCheckBox>(w, "Check6")->setChecked(true);
        // setChecked emits toggled but not clicked, so the handler is called explicitly. Tests
        // that use click() on the same box need no such call.
        sheetChoice(w)->Check6_Click();
        QVERIFY(onReceipt<QComboBox>(w, "Combo5")->count() > 0);
        onReceipt<QComboBox>(w, "Combo5")->setCurrentIndex(0);
        // Handling the chosen book is what fills Combo8 with its sheets, so the sheet can be read
        // only after this call.
        sheetChoice(w)->Combo5_Click();
        // Remembered because the booking must land on exactly this sheet, and because the list
        // must have moved on to another one afterwards.
        const QString sheet = onReceipt<QComboBox>(w, "Combo8")->currentText();
        QVERIFY(!sheet.isEmpty());

        w.Command1_Click();
        QVERIFY(bulk::mismatch(w)->isVisible());
        // The receipt panel stays in view but is disabled while the mismatch question is open, so
        // the amount cannot change underneath the chosen way of matching.
        QVERIFY(!bulk::receipt(w)->isEnabled());
        shoot(w, QSize(1024, 768), S("bulk_mismatch_1024.png"));
        shoot(w, QSize(1920, 1080), S("bulk_mismatch_1920.png"));
        // Both panels are measured at 1920 x 1080, the size the last picture left the window in.
        QVERIFY(w.rect().contains(bulk::receipt(w)->geometry()));
        QVERIFY(w.rect().contains(bulk::mismatch(w)->geometry()));
        bulk::inPanel<QRadioButton>(w, "Picture5", "Option1(1)")->setChecked(true);
        // Option1(1) together with Option2(0) yields the proportional mode. The handler for the
        // first choice runs before the second button is set.
        bulk::mismatch(w)->Option1_Click(1);
        bulk::inPanel<QRadioButton>(w, "Picture5", "Option2(0)")->setChecked(true);
        QCOMPARE(bulk::mismatch(w)->mode(), BulkMode::Proportional);
        rec.clear();
        // A real click, unlike a call of the handler, also shows that the button is enabled and
        // connected. The messages were cleared just before, so the earlier refusal of "12x" does
        // not mix with those of the booking.
        QTest::mouseClick(bulk::inPanel<QPushButton>(w, "Picture5", "Command7"), Qt::LeftButton);
        QVERIFY2(rec.texts().contains(S("收款记录处理完成！")), qPrintable(rec.texts().join(S(" | "))));
        // The reminder and the no-printing question are plain Yes/No boxes.
        int asked = 0;
        for (const MessageRequest& m : rec.messages)
            if (m.text.startsWith(S("【提醒】")) || m.text == S("确定无需打印发票？")) {
                ++asked;
                QCOMPARE(m.buttons, MsgButtons::YesNo);
                QCOMPARE(m.icon, MsgIcon::None);
            }
        QCOMPARE(asked, 2);
        QVERIFY(!bulk::mismatch(w)->isVisible());
        // A finished booking empties the list, so the same receivables cannot be collected a
        // second time from a stale view.
        QVERIFY(bulk::list(w)->rows().isEmpty());
        QVERIFY(onReceipt<QComboBox>(w, "Combo8")->currentText() != sheet);
        QCOMPARE(Decimal::fromVariant(db().scalar(S("SELECT 金额 FROM 票据 WHERE 入库单编号 = 'RK0001' AND 票据编号 = ?"), {sheet})),
                 payment);
        // The listed rows and the corrections carry the same sheet number. With 5000.00 ticked and
        // 4000.00 paid, the corrections come to -1000.00 and the sum over the sheet equals the
        // payment.
        QCOMPARE(
            Decimal::fromVariant(db().scalar(S("SELECT SUM(ZJ_JE) FROM WYZJ WHERE 票据入库单编号 = 'RK0001' AND 发票号码 = ?"), {sheet})),
            payment);
        const int corrections = count(S("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 = ? AND 合同编号 = ? AND 备注 = ?"),
                                      {sheet, contract, addedReceivableRemark()});
        QVERIFY(corrections > 0);
    }

    // A tenant's address is the building's followed directly by the contract's 座落,
    // on the list and in its export alike.
    void tenantAddressEndsWithTheContractLocation()
    {
        // Asks the list's query directly, without a window: office 32, tenants, item 04, the other
        // conditions left empty.
        const QList<BulkListRow> rows = bulkReceivables(db(), BulkListQuery{S("32"), true, {}, {}, S("04"), {}});
        QVERIFY(!rows.isEmpty());
        int located = 0;
        for (const BulkListRow& r : rows) {
            const QString place = db().scalar(S("SELECT COALESCE(座落, '') FROM 合同信息 WHERE 合同编号 = ?"), {r.r.contractNo}).toString();
            // Contracts without a 座落 say nothing about the ending and are skipped; the count of
            // located rows makes sure the test does not pass by skipping them all.
            if (place.isEmpty()) continue;
            ++located;
            // The length comparison demands something in front of the location, so an address made
            // of the 座落 alone fails.
            QVERIFY2(r.address.endsWith(place) && r.address.size() > place.size(), qPrintable(r.address + S(" / ") + place));
        }
        QVERIFY(located > 0);
    }

    // Takes the printing path: the layout type sends the receipt to the printer, and the booking
    // runs inside the printer's transaction instead of after it. The automatic mode pays
    // receivables until the money is used up and splits the one it ends in.
    void ownerMatchedAutomaticallyOnTheLayout()
    {
        MessageRecorder rec;
        frm大业主收款处理 w;
        auto printer = std::make_unique<FakePrinter>();
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards.
        FakePrinter* p = printer.get();
        w.setPrinter(std::move(printer));
        w.show();
        listReceivables(w, false, S("02"), false);
        QVERIFY(bulk::list(w)->rows().size() >= 2);
        // Pay the first row in full and half of the next one.
        const Decimal first = bulk::list(w)->rows().at(0).r.amount;
        w.Command17_Click();
        chooseType(w, S("DY 大业主收据"));
        // Ticking and unticking "无需打印票据" resets the dates and leaves the panel's 确定 usable.
        onReceipt<QCheckBox>(w, "Check6")->click();
        // The date is moved three days back while the box is ticked, so finding today's date after
        // unticking shows a real reset and not a date that was never changed.
        onReceipt<DateBox>(w, "DTPicker1")->setDate(QDate::currentDate().addDays(-3));
        onReceipt<QCheckBox>(w, "Check6")->click();
        QVERIFY(!onReceipt<QCheckBox>(w, "Check6")->isChecked());
        QCOMPARE(onReceipt<DateBox>(w, "DTPicker1")->date(), QDate::currentDate());
        const Decimal payment = first + Decimal::fromText(S("100"));
        typeInLine(w, 5, payment.toString(2));
        w.Command1_Click();
        QVERIFY(bulk::mismatch(w)->isVisible());
        bulk::inPanel<QRadioButton>(w, "Picture5", "Option1(2)")->setChecked(true);
        // Option1(2) stands for automatic matching and needs no second choice, unlike Option1(1),
        // which is combined with an Option2 button.
        bulk::mismatch(w)->Option1_Click(2);
        rec.clear();
        QTest::mouseClick(bulk::inPanel<QPushButton>(w, "Picture5", "Command7"), Qt::LeftButton);
        QCOMPARE(p->calls, 1);
        // Shows that the screen handed its booking over as a callback. A booking made after
        // printing would leave a printed receipt without collected receivables if it failed.
        QVERIFY(p->bookedInside);
        QCOMPARE(p->last.layoutName, S("大业主收据"));
        // The receipt carries what was paid, not the total of the ticked receivables.
        QCOMPARE(p->last.total(), payment);
        // The layout's "户名" is the payer as the receipt names it.
        QCOMPARE(p->last.accountName, onReceipt<QLineEdit>(w, "Text5(0)")->text());
        QVERIFY(!p->last.accountName.isEmpty());
        QVERIFY2(rec.texts().contains(S("处理完成")), qPrintable(rec.texts().join(S(" | "))));
        QVERIFY(bulk::list(w)->rows().isEmpty());
        // Some receivable was split: its rest is an open row of the same household.
        QCOMPARE(count(S("SELECT COUNT(*) FROM WYZJ WHERE 备注 = ? AND ZJ_SKRQ IS NULL AND ZH_ID IS NOT NULL"), {addedReceivableRemark()}),
                 1);
    }

    // Presses the same button twice, first with no window factory installed and then with one. The
    // first press must leave the receivable open so that the second can collect it.
    void invoiceFileWindowHandsBackTheSheet()
    {
        MessageRecorder rec;
        FakeInvoiceWindow::calls = 0;
        frm大业主收款处理 w;
        w.show();
        listReceivables(w, false, S("04"), false);
        QVERIFY(!bulk::list(w)->rows().isEmpty());
        // The checks below follow this one receivable, so they rely on the first listed row being
        // ticked.
        const qint64 firstId = bulk::list(w)->rows().first().r.id;
        w.Command17_Click();
        chooseType(w, S("SJ 收据"));
        // The stand-in closes without printing: nothing is booked.
        w.Command1_Click();
        QVERIFY(!bulk::mismatch(w)->isVisible());
        QCOMPARE(count(S("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ? AND ZJ_SKRQ IS NULL"), {firstId}), 1);
        QVERIFY(!rec.texts().contains(S("处理完成")));

        installInvoiceFileWindow([] { return std::make_unique<FakeInvoiceWindow>(); });
        rec.clear();
        w.Command1_Click();
        // Removed before the checks, because a failing QCOMPARE returns at once and would leave
        // the factory installed for later tests.
        installInvoiceFileWindow({});
        QCOMPARE(FakeInvoiceWindow::calls, 1);
        QCOMPARE(FakeInvoiceWindow::last.source, S("大业主收款"));
        // Payment equals the ticked total here, so no mismatch question comes up and the single
        // receipt line goes straight to the window, along with five buyer fields.
        QCOMPARE(FakeInvoiceWindow::last.lines.size(), 1);
        QCOMPARE(FakeInvoiceWindow::last.buyer.size(), 5);
        QVERIFY2(rec.texts().contains(S("处理完成")), qPrintable(rec.texts().join(S(" | "))));
        QCOMPARE(count(S("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ? AND ZJ_SKRQ IS NOT NULL"), {firstId}), 1);
        // The stored line is found through the receivable's number and book together, which shows
        // that both were written consistently on the two tables. One row means that the line was
        // stored once.
        QCOMPARE(count(S("SELECT COUNT(*) FROM 票据开票数据 d JOIN WYZJ w ON w.发票号码 = d.票据编号 AND w.票据入库单编号 = d.入库单编号 "
                         "WHERE w.ZJ_ID = ?"),
                       {firstId}),
                 1);
    }

    void emptyMatchIsRefusedBeforePrinting()
    {
        MessageRecorder rec;
        frm大业主收款处理 w;
        auto printer = std::make_unique<FakePrinter>();
        FakePrinter* p = printer.get();
        w.setPrinter(std::move(printer));
        w.show();
        listReceivables(w, true, S("04"), false);
        QVERIFY(!bulk::list(w)->rows().isEmpty());
        // Grid row 0 is the heading, so list entry n stands in row n + 1. A click unticks a ticked
        // row, and the label below confirms that nothing ticked remains.
        for (int row = 1; row <= bulk::list(w)->rows().size(); ++row) bulk::list(w)->MSFlexGrid1_Click(row);
        QCOMPARE(bulk::inPanel<QLabel>(w, "Picture2", "Label1(2)")->text(), S("0.00"));
        w.Command17_Click();
        chooseType(w, S("DY 大业主收据"));
        // A payment of 100 against a ticked total of 0.00 opens the mismatch panel; dividing it
        // proportionally then has no receivable to work on.
        typeInLine(w, 5, S("100"));
        w.Command1_Click();
        bulk::inPanel<QRadioButton>(w, "Picture5", "Option1(1)")->setChecked(true);
        bulk::mismatch(w)->Option1_Click(1);
        bulk::inPanel<QRadioButton>(w, "Picture5", "Option2(0)")->setChecked(true);
        rec.clear();
        w.Command7_Click();
        // Refusing before the printer is called matters because printing uses up a numbered sheet
        // that nothing could be booked on.
        QCOMPARE(p->calls, 0);
        QVERIFY(rec.texts().contains(nothingToCollectMessage()));
    }

    // Choosing an office again reads its fee items afresh and empties the boxes; when the
    // read fails, no fee item of the office chosen before stays with its taxes.
    void officeChoiceRebuildsTheFeeItems()
    {
        MessageRecorder rec;
        frm大业主收款处理 w;
        chooseOffice(w, S("32"));
        QVERIFY(bulk::control<QTreeWidget>(w, "TreeView3")->topLevelItemCount() > 0);
        buyerFields(w)->setPayer(S("周建国"));
        bulk::inPanel<QLineEdit>(w, "Picture3", "Text2(0)")->setText(S("周"));
        // Renaming the table makes the next read of the fee items fail with a real database error.
        // It is renamed back right after the choice and before the checks, so a failing check
        // cannot leave later tests without the table.
        db().execute(S("ALTER TABLE 税控盘收费项目设置 RENAME TO 税控盘收费项目设置_gone"));
        chooseOffice(w, S("32"));
        db().execute(S("ALTER TABLE 税控盘收费项目设置_gone RENAME TO 税控盘收费项目设置"));
        QVERIFY(rec.last().startsWith(S("读取收费项目失败。")));
        // The tree is empty instead of showing the items from the first choice: clearing must not
        // depend on the read succeeding.
        QCOMPARE(bulk::control<QTreeWidget>(w, "TreeView3")->topLevelItemCount(), 0);
        QVERIFY(buyerFields(w)->payer().isEmpty());
        QVERIFY(bulk::inPanel<QLineEdit>(w, "Picture3", "Text2(0)")->text().isEmpty());
        chooseOffice(w, S("32"));
        QVERIFY(bulk::control<QTreeWidget>(w, "TreeView3")->topLevelItemCount() > 0);
    }

    // chosen is an index into the type list of the test below; -1 leaves nothing chosen. In the
    // second row the text up to the first comma, "DY 大业主收据", is entry 2, and the fields and line
    // end after it are ignored.
    void defaultReceiptType_data()
    {
        QTest::addColumn<bool>("file");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("chosen");
        QTest::newRow("no file: the first") << false << "" << 0;
        QTest::newRow("first field of the line") << true << "DY 大业主收据,1,2\r\n" << 2;
        QTest::newRow("no such type: none") << true << "XX 无此类型" << -1;
    }
    void defaultReceiptType()
    {
        QFETCH(bool, file);
        QFETCH(QString, line);
        QFETCH(int, chosen);
        const QList<BulkReceiptType> types{{S("SJ 收据"), 1}, {S("GX 共用收据"), 3}, {S("DY 大业主收据"), 2}, {S("不记录票据信息"), 0}};
        // A missing file is passed as nullopt, which is different from an empty line: the line
        // column of the first row is not used.
        QCOMPARE(defaultBulkReceiptType(types, file ? std::optional<QString>(line) : std::nullopt), chosen);
    }

    // Runs one window through several receipt types in turn, so it also covers what a type leaves
    // behind in the book list, the sheet list and the switch when the next one is chosen.
    void sharedLayoutListsTheBooksOfItsCode()
    {
        // A shared layout's code word names the books issued for it; a written-off book is not offered.
        db().execute(S("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('0201', '共用收据', 'GX', 1)"));
        db().execute(S("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('GX0001', 'GX'), ('GX0002', 'GX')"));
        // GX0001 has no write-off date and stays usable, GX0002 is written off today. Of the two
        // books issued for the code one remains, hence the count of 1 below.
        db().execute(S("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号, 核销日期) VALUES ('LY0001', 'GX0001', NULL), "
                       "('LY0001', 'GX0002', ?)"),
                     {dateParam(QDate::currentDate())});
        // Inserted as 10 before 9 on purpose for the order: text order would also put "10" first,
        // so "9" being offered first shows that sheets are ordered by number.
        db().execute(S("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('GX0001', '10'), ('GX0001', '9')"));
        MessageRecorder rec;
        frm大业主收款处理 w;
        chooseType(w, S("GX 共用收据"));
        onReceipt<QCheckBox>(w, "Check6")->click();
        QCOMPARE(onReceipt<QComboBox>(w, "Combo5")->count(), 1);
        QCOMPARE(onReceipt<QComboBox>(w, "Combo5")->itemText(0), S("GX0001 共用收据"));
        onReceipt<QComboBox>(w, "Combo5")->setCurrentIndex(0);
        sheetChoice(w)->Combo5_Click();
        QCOMPARE(onReceipt<QComboBox>(w, "Combo8")->currentText(), S("9"));
        // Locating a used or unknown sheet says so.
        onReceipt<QLineEdit>(w, "Text10")->setText(S(" 10 "));
        // The blanks around the typed number are ignored, so " 10 " finds sheet 10 without a
        // message.
        sheetChoice(w)->Text10_Enter();
        QCOMPARE(onReceipt<QComboBox>(w, "Combo8")->currentText(), S("10"));
        QVERIFY(rec.texts().isEmpty());
        onReceipt<QLineEdit>(w, "Text10")->setText(S("99"));
        sheetChoice(w)->Text10_Enter();
        QCOMPARE(rec.last(), S("未找到匹配的票据本和票据，请核对！"));
        // The department's own layout empties the lists.
        chooseType(w, S("DY 大业主收据"));
        onReceipt<QCheckBox>(w, "Check6")->click();
        // The box was ticked for the previous type and one click leaves it ticked again, so
        // choosing the layout must have unticked it in between.
        QVERIFY(onReceipt<QCheckBox>(w, "Check6")->isChecked());
        QCOMPARE(onReceipt<QComboBox>(w, "Combo5")->count(), 0);
        // "不记录票据信息" ticks and locks the switch.
        chooseType(w, S("不记录票据信息"));
        QVERIFY(onReceipt<QCheckBox>(w, "Check6")->isChecked());
        QVERIFY(!onReceipt<QCheckBox>(w, "Check6")->isEnabled());
        QVERIFY(!onReceipt<QComboBox>(w, "Combo5")->isEnabled());
        // Chosen after a type's books were listed, it still books on a sheet located by its number.
        chooseType(w, S("GX 共用收据"));
        onReceipt<QCheckBox>(w, "Check6")->click();
        QCOMPARE(onReceipt<QComboBox>(w, "Combo5")->count(), 1);
        chooseType(w, S("不记录票据信息"));
        rec.clear();
        onReceipt<QLineEdit>(w, "Text10")->setText(S("10"));
        sheetChoice(w)->Text10_Enter();
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(S(" | "))));
        // The located sheet counts although the book list is disabled for this type. Both book and
        // number have to be known, since the booking needs the pair.
        const std::optional<SheetRef> located = sheetChoice(w)->chosenSheet();
        QVERIFY(located);
        QCOMPARE(located->book, S("GX0001"));
        QCOMPARE(located->number, S("10"));
    }

    // A price or amount typed after the office changed takes that office's settings of
    // the item: the line is booked under the office chosen now.
    void typedAmountTakesTheOfficesRateNow()
    {
        QWidget host;
        auto* g = new QGridLayout(&host);
        BulkLineEditor e(g, 0, &host);
        e.placeTotals(g, 1);
        FeeItemTax before;
        before.code = S("04");
        before.ratePercent = Decimal(3);
        before.goodsCode = S("G3");
        FeeItemTax now = before;
        now.ratePercent = Decimal(6);
        now.goodsCode = S("G6");
        now.taxAccount = S("6001");
        // Returns a pointer to the local setting, which has to outlive the editor's calls, and
        // null for another code.
        e.taxOf = [&](const QString& code) { return code == now.code ? &now : nullptr; };
        e.setLine(bulkLine(S("04"), S("租金"), Decimal(100), &before));
        // The amount includes the tax: 100 x 0.03 / 1.03 = 2.91.
        QCOMPARE(e.line().税额.toString(2), S("2.91"));
        e.MSFlexGrid2_Click(1, 5);
        ui::control<QLineEdit>(&host, S("Text4"))->setText(S("106"));
        e.Text4_Enter();
        QCOMPARE(e.line().税率, Decimal::fromText(S("0.06")));
        // Recalculated at the new rate: 106 x 0.06 / 1.06 = 6.00, which leaves the 100.00 before
        // tax that Text1(2) shows below. At the old rate the tax would have been 3.09.
        QCOMPARE(e.line().税额.toString(2), S("6.00"));
        QCOMPARE(e.line().goodsCode, S("G6"));
        QCOMPARE(e.line().应税科目, S("6001"));
        QCOMPARE(ui::control<QLineEdit>(&host, S("Text1(2)"))->text(), S("100.00"));
    }

    // 单价 and 金额 show what the cashier typed; the amount a typed price gives is formatted.
    void lineEditsShowWhatWasTyped()
    {
        MessageRecorder rec;
        frm大业主收款处理 w;
        w.show();
        listReceivables(w, true, S("04"), false);
        QVERIFY(!bulk::list(w)->rows().isEmpty());
        w.Command17_Click();
        Grid* line = onReceipt<Grid>(w, "MSFlexGrid2");
        // A typed price sets the amount: "500" stays as typed in its own cell while the derived
        // amount appears as "500.00".
        typeInLine(w, 4, S("500"));
        QCOMPARE(line->TextMatrix(1, 4), S("500"));
        QCOMPARE(line->TextMatrix(1, 5), S("500.00"));
        QCOMPARE(lineEditor(w)->line().金额, Decimal(500));
        // In the other direction the typed amount sets the price, and both cells show "800" as
        // typed. The total below the line is formatted all the same.
        typeInLine(w, 5, S("800"));
        QCOMPARE(line->TextMatrix(1, 4), S("800"));
        QCOMPARE(line->TextMatrix(1, 5), S("800"));
        QCOMPARE(onReceipt<QLineEdit>(w, "Text1(1)")->text(), S("800.00"));
        QCOMPARE(lineEditor(w)->line().单价, Decimal(800));
        // The editor opens on the cell's text; building the line again formats it.
        lineEditor(w)->MSFlexGrid2_Click(1, 5);
        QCOMPARE(onReceipt<QLineEdit>(w, "Text4")->text(), S("800"));
        // Opening the receipt again builds the line anew from the ticked total, so the typed 800
        // is gone.
        w.Command17_Click();
        QCOMPARE(line->TextMatrix(1, 5), bulk::list(w)->tickedTotal().toString(2));
    }

    void exportKeepsTheOtherSheets()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(S("清单.xlsx"));
        Worksheet a, b;
        a.name = S("收入");
        a.setText(0, 0, S("保留"));
        a.setValue(1, 1, S("12.5"));
        b.name = S("备注");
        b.setText(2, 3, S("不变"));
        QVERIFY(writeWorksheet(path, a));
        // Writes into the workbook that already holds the first sheet, so the export below meets a
        // file with two sheets of its own.
        QVERIFY(writeWorksheet(path, b));

        MessageRecorder rec;
        QStringList shown;
        const auto shower = workbookShower();
        // Replaced so that the export records the path instead of opening a program. The function
        // refers to the local list shown, which is why the saved one is put back at the end of the
        // test.
        workbookShower() = [&](const QString& p) { shown << p; };
        frm大业主收款处理 w;
        listReceivables(w, true, S("04"), false);
        QVERIFY(!bulk::list(w)->rows().isEmpty());
        bulk::list(w)->exportList(false, path);
        QVERIFY(rec.texts().isEmpty());
        // The workbook is left open for the cashier.
        QCOMPARE(shown, QStringList{path});
        QCOMPARE(worksheetNames(path), (QStringList{S("收入"), S("备注"), S("应收清单")}));
        Worksheet ra, rb, list;
        QVERIFY(readWorksheet(path, S("收入"), &ra));
        QVERIFY(readWorksheet(path, S("备注"), &rb));
        QCOMPARE(worksheetMatrix(ra), worksheetMatrix(a));
        QCOMPARE(worksheetMatrix(rb), worksheetMatrix(b));
        QVERIFY(readWorksheet(path, S("应收清单"), &list));
        QCOMPARE(list.text(0, 3), S("应收年月"));
        QCOMPARE(list.text(1, 3), bulk::list(w)->rows().first().r.month);
        // The month is a text of digits such as "203001". Stored as a number it would be summed
        // and formatted like an amount, so the cell must be text in value and in format, while
        // column 4 holds a true number.
        QVERIFY(!list.cells().value({1, 3}).numeric);
        QCOMPARE(list.cells().value({1, 3}).format.numFmt, SheetFormat::kTextFormat);
        QCOMPARE(list.cells().value({1, 4}).format.fontName, S("微软雅黑"));
        QCOMPARE(list.cells().value({0, 0}).format.fontSize, 9.0);
        QVERIFY(list.cells().value({1, 4}).numeric);

        // Ticked rows only, with nothing ticked: the heading alone.
        for (int row = 1; row <= bulk::list(w)->rows().size(); ++row)
            if (bulk::list(w)->rows().at(row - 1).r.ticked) bulk::list(w)->MSFlexGrid1_Click(row);
        bulk::list(w)->exportList(true, path);
        QVERIFY(readWorksheet(path, S("应收清单"), &list));
        // A single row also shows that the second export replaced the sheet's former content
        // instead of leaving old rows beneath the heading.
        QCOMPARE(worksheetMatrix(list).size(), 1);

        // A file that cannot be written is reported.
        bulk::list(w)->exportList(false, dir.filePath(S("无此目录/清单.xlsx")));
        QCOMPARE(rec.texts().size(), 1);
        QCOMPARE(shown.size(), 2);
        workbookShower() = shower;
    }
};

// QTEST_MAIN creates a QApplication, which the widgets of these tests need.
QTEST_MAIN(TestBulkScreen)
#include "tst_bulk_screen.moc"
