/*
 * Takes a payment from the listed receivables to a booked receipt, with database work run through
 * guarded, which turns a failure into a message and a false result. Choosing an office loads its
 * fee items and enables the two steps: the first fills the list, the second forms the receipt line
 * from the ticked total. Command1_Click checks the receipt, then goes straight to Command7_Click
 * or opens the mismatch panel, whose confirmation leads there too. Command7_Click fits the payment
 * to the rows, keeps the result in m_matched and hands over to processAndBook or printAndBook.
 * booking() reads m_matched and the receipt panel at the moment it is called, so matching has to
 * come before booking.
 */
#include "collection/frm大业主收款处理.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "collection/bulkbookingdetails.h"
#include "collection/bulkbuyerfields.h"
#include "collection/bulklineeditor.h"
#include "collection/bulksheetchoice.h"
#include "collection/invoicewindows.h"
#include "collection/receipttypefile.h"
#include "collection/taxsettings.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "receivables/monthclosing.h"

using namespace collection;

namespace {

// Holds the wait cursor for one scope. Qt keeps override cursors on a stack, so each set needs its
// restore; the destructor gives it on a normal end and on an exception alike.
struct BusyPointer {
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};

// Stops shown with Yes and No: either answer stops.
void stop(const QString& text)
{
    Messages::show(text, Messages::appTitle(), MsgIcon::Information, MsgButtons::YesNo);
}

QString voidAdvice()
{
    return S("\n如已经打印好发票，请把该票据做作废处理");
}

} // namespace

// The false result is what callers test before using data that work was to fill in. Work that must
// not run after a failed read belongs behind that test or inside the same call.
bool frm大业主收款处理::guarded(const QString& what, const std::function<void()>& work)
{
    return runGuarded(
        [&] {
            // Lives inside the work lambda, so an exception leaving it restores the pointer before
            // the failure message is shown.
            BusyPointer busy;
            work();
        },
        [&](const DbError& e) {
            m_list->redraw();
            Messages::info(S("%1失败。\n错误描述：%2").arg(what, e.text()));
        });
}

frm大业主收款处理::frm大业主收款处理(QWidget* parent) : QWidget(parent), m_printer(std::make_unique<LayoutReceiptPrinter>())
{
    setObjectName(S("frm大业主收款处理"));
    setWindowTitle(S("大业主收款处理"));
    setFont(QFont(S("微软雅黑"), font().pointSize()));
    // Resizing a widget that is still hidden delivers its resize event when it is shown. By then
    // buildControls has run, which resizeEvent relies on, as placePanels uses the list and the
    // three panels.
    resize(1000, 700);
    // Must come before loadLists, which fills the combo box and panels created here.
    buildControls();
    loadLists();
    maximiseOnActivation(this);
}

void frm大业主收款处理::setPrinter(std::unique_ptr<ReceiptPrinter> printer)
{
    // The screen owns its printer; the one held before is destroyed by this assignment.
    m_printer = std::move(printer);
}

// --- loading --------------------------------------------------------------------

void frm大业主收款处理::loadLists()
{
    const Session& s = Session::current();
    m_receipt->showToday();
    clearInputs();
    // Declared outside the guarded block because setTypes runs after it whether or not the reads
    // succeeded. A failure before the types are read passes on an empty list.
    QList<BulkReceiptType> types;
    guarded(S("读取管理项目"), [&] {
        Db& db = Db::shared();
        m_officeChoice->clear();
        for (const CodeName& o : bulkOffices(db, s.CurrentDeptNo, AppContext::current().HasSpecialReview || s.isSuperUser())) {
            m_officeChoice->addItem(o.text(), o.code);
            // The item already carries its display text and its code; the bare name is kept under
            // a role of its own, where printAndBook picks it up for the invoice request.
            m_officeChoice->setItemData(m_officeChoice->count() - 1, o.name, CodedCombo::NameRole);
        }
        // Qt selects the first item added to an empty combo box. Clearing that makes the cashier
        // choose an office, and until then officeCode() is empty and the step buttons stay
        // disabled.
        m_officeChoice->setCurrentIndex(-1);
        m_receipt->setMethods(paymentMethods(db));
        m_conditions->setNatures(houseNatures(db));
        types = bulkReceiptTypes(db, s.CurrentDeptNo);
        m_receipt->setStaff(collectors(db, s.CurrentDeptNo), s.CurrentUserName);
    });
    // The default type the invoice window saved, when it did.
    m_receipt->setTypes(types, defaultBulkReceiptType(types, collection::defaultReceiptTypeFile()));
}

void frm大业主收款处理::clearInputs()
{
    m_receipt->clearBoxes();
    m_conditions->clearBoxes();
}

QString frm大业主收款处理::officeCode() const
{
    return m_officeChoice->currentData().toString();
}

// The fee items are read before the inputs are cleared, so the condition panel already offers the
// new office's items when the cashier opens step one.
void frm大业主收款处理::Combo3_Click()
{
    if (m_officeChoice->currentIndex() < 0) return;
    refreshFeeItems();
    clearInputs();
    setStepsEnabled(true);
}

void frm大业主收款处理::setStepsEnabled(bool on)
{
    m_stepOneButton->setEnabled(on);
    m_stepTwoButton->setEnabled(on);
}

void frm大业主收款处理::refreshFeeItems()
{
    // Emptied first: after a failed read no item keeps the previous office's taxes.
    m_feeItems.clear();
    // officeCode() is taken from the combo box at this point, so the choice must already be made
    // when this is called.
    guarded(S("读取收费项目"), [&] { m_feeItems = feeItemTaxes(Db::shared(), officeCode()); });
    m_conditions->setFeeItems(m_feeItems);
}

// --- step one: the receivables list ------------------------------------------------

void frm大业主收款处理::Command2_Click()
{
    // The month goes in as year and month without a separator: a day in March 2024 gives 202403.
    // Command12_Click passes the current month to the list in the same form.
    m_conditions->startConditions(QDate::currentDate().toString(S("yyyyMM")));
    m_mismatch->close();
    m_receipt->close();
    // Command1_Click disables the receipt panel when it opens the mismatch panel. Closing a panel
    // does not enable it again, so this is done here before the receipt is next opened.
    m_receipt->setEnabled(true);
    // Positions first: openAt below is given the place that placePanels has just moved the panel
    // to.
    placePanels();
    m_conditions->openAt(m_conditions->pos());
    m_conditions->raise();
}

void frm大业主收款处理::Command12_Click()
{
    const BulkConditionPanel::Conditions chosen = m_conditions->conditions(officeCode());
    // A refusal text means the conditions cannot be used; the panel stays open so the cashier can
    // correct them.
    if (!chosen.refusal.isEmpty()) {
        Messages::info(chosen.refusal, Messages::appTitle(), MsgIcon::None);
        return;
    }
    QList<BulkListRow> rows;
    // Rows are read into a local list and shown after success, so a failed read leaves the former
    // rows listed and the condition panel open.
    if (!guarded(S("读取应收清单"), [&] { rows = bulkReceivables(Db::shared(), chosen.query); })) return;
    m_list->showRows(rows, chosen.item, QDate::currentDate().toString(S("yyyyMM")), chosen.dueOnly);
    m_conditions->close();
}

// --- step two: the receipt line ----------------------------------------------------

bool frm大业主收款处理::buildLine()
{
    const CodeName& item = m_list->listItem();
    if (item.code.isEmpty() && item.name.isEmpty()) return false;
    m_receipt->setLine(bulkLine(item.code, item.name, m_list->tickedTotal(), findFeeItemTax(m_feeItems, item.code)));
    return true;
}

void frm大业主收款处理::Command17_Click()
{
    m_receipt->clearBuyer();
    buildLine();
    // Tested before first() is called below, which must not be used on an empty list.
    if (m_list->rows().isEmpty()) {
        m_receipt->setPayer(QString());
        Messages::info(S("请先建立应收账清单"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    // The payer proposed is that of the first row listed, whether it is ticked or not.
    m_receipt->setPayer(m_list->rows().first().payerName);
    placePanels();
    m_receipt->openAt(m_receipt->pos());
    m_receipt->raise();
}

// --- confirmation --------------------------------------------------------------------

void frm大业主收款处理::closeMismatch()
{
    m_mismatch->close();
    // The casts give the braced list a single element type, which the loop needs to deduce it from
    // panels and buttons of different classes.
    for (QWidget* w : {static_cast<QWidget*>(m_receipt), static_cast<QWidget*>(m_list), static_cast<QWidget*>(m_stepOneButton),
                       static_cast<QWidget*>(m_stepTwoButton)})
        w->setEnabled(true);
}

void frm大业主收款处理::Command8_Click()
{
    closeMismatch();
}

// The checks run in a fixed order and the first that fails ends the confirmation: a line is shown,
// the month is open, a payment method is chosen, a payer is given. The amounts are compared last.
void frm大业主收款处理::Command1_Click()
{
    if (!m_receipt->lineShown()) {
        Messages::info(S("没有选择任何收费项目，请至少选择一个收费项目!"));
        return;
    }
    bool closed = false;
    // A closing state that could not be read ends the confirmation as well, so no collection goes
    // on with the month unchecked.
    if (!guarded(S("读取封帐"), [&] {
            closed = MonthClosing::read(Db::shared(), Session::current().CurrentDeptNo).blocksCollection(m_receipt->collectionDate());
        }))
        return;
    if (closed) {
        stop(MonthClosing::collectionRefused());
        return;
    }
    if (!m_receipt->methodChosen()) {
        stop(S("请选择收款方式!"));
        return;
    }
    if (m_receipt->payer().isEmpty()) {
        Messages::info(S("请输入付款人"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    // With 1200.00 ticked and 1000.00 on the line, the mismatch panel opens and the cashier
    // chooses how to fit the payment. With 1200.00 on both, the first way is checked and
    // processing goes on at once.
    if (m_list->tickedTotal() != m_receipt->line().金额) {
        m_mismatch->clearChoice();
        placePanels();
        m_mismatch->openAt(m_mismatch->pos());
        m_mismatch->raise();
        // While the mismatch panel is open the ticks and the receipt must not change under it;
        // closeMismatch or finishPrinted enables these widgets again.
        for (QWidget* w : {static_cast<QWidget*>(m_receipt), static_cast<QWidget*>(m_list), static_cast<QWidget*>(m_stepOneButton),
                           static_cast<QWidget*>(m_stepTwoButton)})
            w->setEnabled(false);
        return;
    }
    m_mismatch->checkWay(0);
    Command7_Click();
}

// Gathers one booking from the session, the receipt panel and m_matched. The check before printing
// and the booking itself both use it and differ just in sheet use and sheet, so what was checked
// and what is booked come from the same sources.
ReceiptBooking frm大业主收款处理::booking(SheetUse use, const SheetRef& sheet) const
{
    const Session& s = Session::current();
    ReceiptBooking b;
    b.use = use;
    b.sheet = sheet;
    b.office = officeCode();
    b.issueDate = m_receipt->issueDate();
    b.buyer = m_receipt->buyer();
    b.issuer = m_receipt->issuerName();
    b.collector = m_receipt->payeeName();
    b.lines = {m_receipt->line()};
    b.collectionDate = m_receipt->collectionDate();
    b.paymentMethod = m_receipt->paymentMethod();
    b.userName = s.CurrentUserName;
    b.deptNo = s.CurrentDeptNo;
    b.receivables = receivableWrites(m_matched);
    return b;
}

void frm大业主收款处理::Command7_Click()
{
    if (!Messages::askYesNo(S("【提醒】\n是否已经导出清单，如果没有导出，建议导出清单 \n\n是否继续？"), Messages::appTitle(), MsgIcon::None))
        return;
    const BulkMode m = m_mismatch->mode();
    // Reached when the mismatch panel is confirmed without a choice, since Command1_Click clears
    // the choice before opening it.
    if (m == BulkMode::None) {
        Messages::info(S("请选择处理方式"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    // In this mode the line is formed again from the ticked total, before its amount is read for
    // matching below. The other modes keep the line as the receipt panel holds it.
    if (m == BulkMode::AsListed) buildLine();
    QList<ListedReceivable> listed;
    for (const BulkListRow& r : m_list->rows()) listed << r.r;
    const receipts::ReceiptLine& line = m_receipt->line();
    MatchResult match = matchPayment(listed, m, line.金额, m_list->tickedTotal());
    if (!match.ok()) {
        // Emptied on a refusal so that matched() and booking() cannot see the rows of an earlier
        // confirmation.
        m_matched.clear();
        Messages::info(match.refusal, QString(), MsgIcon::None);
        return;
    }
    // The line's tax is dealt with before the rows are copied to m_matched, because booking()
    // builds the receivable writes from that copy.
    splitTax(match.rows, line.税额, line.税率);
    m_matched = match.rows;
    if (m_receipt->noPrint()) {
        processAndBook();
        return;
    }
    if (Messages::askYesNo(S("是否要开始打印票据？"), Messages::appTitle(), MsgIcon::Information)) printAndBook();
}

// Booked on the chosen blank sheet, without printing.
void frm大业主收款处理::processAndBook()
{
    if (!Messages::askYesNo(S("确定无需打印发票？"), Messages::appTitle(), MsgIcon::None)) return;
    const std::optional<SheetRef> sheet = m_receipt->chosenSheet();
    if (!sheet) {
        stop(S("请选择票据"));
        // Brings the cashier back to the receipt panel, enabled again, where a sheet can be
        // chosen.
        closeMismatch();
        return;
    }
    BookingOutcome o;
    if (!guarded(S("收款处理"), [&] { o = bookReceipt(Db::shared(), booking(SheetUse::Blank, *sheet)); })) return;
    // A refused booking comes back as a message, not as an exception. The panels and the matched
    // rows stay as they are.
    if (!o.ok) {
        Messages::info(o.message);
        return;
    }
    // Booked: the panels close and the list empties before the cashier is told.
    closeMismatch();
    m_receipt->close();
    m_list->clearRows();
    m_receipt->dropChosenSheet();
    Messages::info(S("收款记录处理完成！"));
}

// Printed by the chosen type's window, then booked on the sheet it hands back.
void frm大业主收款处理::printAndBook()
{
    const BulkReceiptType* t = m_receipt->chosenType();
    if (!t) {
        Messages::info(S("请选择票据类型"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (t->code != 1 && t->code != 2) {
        Messages::info(S("票据类型选择有误"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    // Nothing is printed for a collection that could not be booked now.
    BookingOutcome check;
    // The sheet is not known yet, so an empty one is passed; the real one takes its place once the
    // printing window or the printer hands it back.
    if (!guarded(S("收款处理"), [&] { check = checkBooking(Db::shared(), booking(SheetUse::Handed, SheetRef{})); })) return;
    if (!check.ok) {
        Messages::info(check.message);
        return;
    }
    const receipts::ReceiptLine& line = m_receipt->line();
    SheetRef sheet;
    SheetUse use = SheetUse::Handed;
    // Code 1 goes to the invoice window and is booked further down, after printing. Code 2 goes to
    // m_printer, which is given a callback to book with; other codes were turned away above.
    if (t->code == 1) {
        InvoiceFileRequest r;
        r.source = S("大业主收款");
        r.typeText = t->text;
        r.officeCode = officeCode();
        r.officeName = m_officeChoice->currentData(CodedCombo::NameRole).toString();
        // The values are matched to the members of InvoiceFileLine by position, so their order
        // must follow that type; the second is left empty.
        r.lines << InvoiceFileLine{line.goodsName,
                                   QString(),
                                   line.单位,
                                   line.数量.toPlainString(),
                                   line.单价.toString(2),
                                   line.金额.toString(2),
                                   rateText(line.税率),
                                   line.税额.toString(2),
                                   line.goodsCode};
        r.buyer << m_receipt->buyerTexts();
        r.totals = invoiceTotalsText(line.金额, line.税额);
        const InvoiceFileResult back = makeInvoiceFileWindow()->print(r, this);
        // Leaves before booking when the window printed nothing, so the list and the receipt stay
        // for another try.
        if (!back.printed()) return;
        sheet = SheetRef{back.book, back.number, back.sheetId};
    } else {
        receipts::ReceiptData d;
        d.source = receipts::ReceiptSource::BulkCollection;
        d.layoutName = t->name();
        d.paymentMethod = m_receipt->paymentMethod();
        d.issueDate = m_receipt->issueDate();
        d.collectionDate = m_receipt->collectionDate();
        d.tax = line.税额;
        d.payer = m_receipt->payer();
        d.accountName = m_receipt->payer();
        d.address = m_receipt->address();
        d.remark = m_receipt->remark();
        d.lines << m_receipt->line();
        // The receipt printer stores the receipt and books the collection on it in one
        // transaction before it prints: no receipt stands without its receivables.
        bool bookedInside = false;
        d.bookInside = [&](Db& inner, qint64 sheetId, const QString& book, const QString& number) {
            const BookingOutcome b = bookReceipt(inner, booking(SheetUse::Printed, SheetRef{book, number, sheetId}));
            // Thrown, not returned, so that a refusal leaves the printer's transaction as an
            // error. The flag below is then never set.
            if (!b.ok) throw DbError::refusal(b.message);
            bookedInside = true;
        };
        const receipts::ReceiptHandBack back = m_printer->print(d, this);
        if (back.cancelled() || back.book.isEmpty()) return; // the printer told the cashier why
        sheet = SheetRef{back.book, back.number, back.sheetId};
        use = SheetUse::Printed;
        // The collection is already booked, and going on would book it a second time. A printer
        // that did not call bookInside falls through to the booking below, with the sheet it
        // returned.
        if (bookedInside) {
            finishPrinted(use);
            return;
        }
    }
    BookingOutcome o;
    if (!guarded(S("收款处理"), [&] { o = bookReceipt(Db::shared(), booking(use, sheet)); })) return;
    if (!o.ok) {
        // The sheet is already on paper, so the message names its book and number and adds the
        // advice to void it.
        Messages::info(S("票据 %1 %2 已打印，但收款未能记账：%3").arg(sheet.book, sheet.number, o.message) + voidAdvice());
        return;
    }
    finishPrinted(use);
}

// The screen after a printed and booked collection.
void frm大业主收款处理::finishPrinted(SheetUse use)
{
    m_receipt->close();
    m_list->clearRows();
    // These may still be disabled from a difference found in Command1_Click; the next collection
    // needs them usable.
    m_list->setEnabled(true);
    m_receipt->setEnabled(true);
    setStepsEnabled(true);
    if (use == SheetUse::Printed) {
        Messages::tell(S("处理完成"));
    } else {
        closeMismatch();
        Messages::info(S("处理完成"), Messages::appTitle(), MsgIcon::None);
    }
}

// --- controls ------------------------------------------------------------------

void frm大业主收款处理::buildControls()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    m_topBar = new QFrame(this);
    m_topBar->setObjectName(S("Picture1(1)"));
    // Heights and widths written this way are in twips and become pixels by the division.
    m_topBar->setFixedHeight(495 / Grid::kTwipsPerPixel);
    auto* top = new QHBoxLayout(m_topBar);
    top->setContentsMargins(6, 2, 6, 2);
    m_officeCaption = namedLabel(m_topBar, S("管理项目"), S("Label6(0)"));
    m_officeChoice = namedComboBox(m_topBar, S("Combo3"));
    m_officeChoice->setMinimumWidth(220);
    m_quitButton = namedButton(m_topBar, S("退出"), S("Command18"));
    top->addWidget(m_officeCaption);
    top->addWidget(m_officeChoice);
    top->addStretch(1);
    top->addWidget(m_quitButton);
    root->addWidget(m_topBar);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    root->addLayout(middle, 1);
    m_stepBar = new QFrame(this);
    m_stepBar->setObjectName(S("Picture1(0)"));
    m_stepBar->setFixedWidth(3105 / Grid::kTwipsPerPixel);
    m_stepBar->setFrameShape(QFrame::StyledPanel);
    auto* steps = new QVBoxLayout(m_stepBar);
    m_stepOneButton = namedButton(m_stepBar, S("第一步   应收清单"), S("Command2"));
    m_stepTwoButton = namedButton(m_stepBar, S("第二步    票据信息"), S("Command17"));
    for (QPushButton* b : {m_stepOneButton, m_stepTwoButton}) {
        b->setMinimumHeight(48);
        b->setEnabled(false);
        steps->addWidget(b);
    }
    steps->addStretch(1);
    middle->addWidget(m_stepBar);

    m_list = new BulkListPanel(this);
    middle->addWidget(m_list, 1);

    m_statusStrip = new QFrame(this);
    m_statusStrip->setObjectName(S("Picture1(2)"));
    m_statusStrip->setFixedHeight(2);
    root->addWidget(m_statusStrip);
    QStatusBar* bar = newStatusBar(this);
    QStringList panels = operatorPanelTexts(Session::current());
    // The clocks below write to cells 7 and 8, so at least nine panels must come back; these three
    // empty ones make room at the end.
    panels << QString() << QString() << QString();
    const QList<QLabel*> cells = addStatusPanels(bar, panels, 6);
    runStatusClock(cells.at(7), S("yyyy-MM-dd"), 60000);
    runStatusClock(cells.at(8), S("HH:mm:ss"));
    root->addWidget(bar);

    m_conditions = new BulkConditionPanel(this);
    m_conditions->confirmed = [this] { Command12_Click(); };
    m_receipt = new BulkReceiptPanel(this);
    // Lends guarded to the receipt panel, so that its own database work gets the same busy pointer
    // and failure message.
    m_receipt->setGuard([this](const QString& what, const std::function<void()>& work) { return guarded(what, work); });
    m_receipt->confirmed = [this] { Command1_Click(); };
    // Searches m_feeItems at the time of the call, so the panel follows a change of office without
    // being told.
    m_receipt->setTaxLookup([this](const QString& code) { return findFeeItemTax(m_feeItems, code); });
    m_mismatch = new BulkMismatchPanel(this);
    m_mismatch->confirmed = [this] { Command7_Click(); };
    m_mismatch->cancelled = [this] { Command8_Click(); };
    for (OverlayPanel* p : std::initializer_list<OverlayPanel*>{m_conditions, m_receipt, m_mismatch}) {
        // A function, not a fixed rectangle, so the panels get the screen's present size after a
        // resize.
        p->setBounds([this] { return rect(); });
        // Qt shows child widgets along with their parent unless they were hidden explicitly;
        // without this the three panels would appear with the screen.
        p->hide();
    }
    // Ticking changes the total the receipt line was formed from. Closing the receipt sends the
    // cashier through step two again, which forms the line anew.
    m_list->ticking = [this] { m_receipt->close(); };

    connect(m_quitButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    // activated comes from a user's choice and not from setCurrentIndex, so the reset in loadLists
    // does not run Combo3_Click.
    connect(m_officeChoice, qOverload<int>(&QComboBox::activated), this, [this] { Combo3_Click(); });
    connect(m_stepOneButton, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(m_stepTwoButton, &QPushButton::clicked, this, [this] { Command17_Click(); });
}

void frm大业主收款处理::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The overlay panels are in no layout, so a resize does not move them by itself.
    placePanels();
}

// Condition and receipt panels over the list, the mismatch panel centred on the receipt panel.
void frm大业主收款处理::placePanels()
{
    const QRect area = m_list->geometry();
    for (OverlayPanel* p : std::initializer_list<OverlayPanel*>{m_conditions, m_receipt, m_mismatch})
        if (p->size().isEmpty() || p->size() == QSize(640, 480)) p->adjustSize();
    // Dividing the spare width by 2.5 puts the panel a little left of centre, and a third of the
    // spare height goes above it. For a list 780 wide at x 210 and a panel 680 wide: 210 + 100 /
    // 2.5 = 250.
    const QPoint at(area.left() + int((area.width() - m_receipt->width()) / 2.5), area.top() + (area.height() - m_receipt->height()) / 3);
    m_receipt->move(at);
    m_conditions->move(at);
    m_mismatch->move(at.x() + (m_receipt->width() - m_mismatch->width()) / 2, at.y() + (m_receipt->height() - m_mismatch->height()) / 2);
    for (OverlayPanel* p : std::initializer_list<OverlayPanel*>{m_conditions, m_receipt, m_mismatch}) p->keepInside();
}
