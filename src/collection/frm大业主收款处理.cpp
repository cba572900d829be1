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

bool frm大业主收款处理::guarded(const QString& what, const std::function<void()>& work)
{
    return runGuarded(
        [&] {
            BusyPointer busy;
            work();
        },
        [&](const DbError& e) {
            list->redraw();
            Messages::info(S("%1失败。\n错误描述：%2").arg(what, e.text()));
        });
}

frm大业主收款处理::frm大业主收款处理(QWidget* parent) : QWidget(parent), m_printer(std::make_unique<LayoutReceiptPrinter>())
{
    setObjectName(S("frm大业主收款处理"));
    setWindowTitle(S("大业主收款处理"));
    setFont(QFont(S("微软雅黑"), font().pointSize()));
    resize(1000, 700);
    buildControls();
    loadLists();
    maximiseOnActivation(this);
}

void frm大业主收款处理::setPrinter(std::unique_ptr<ReceiptPrinter> printer)
{
    m_printer = std::move(printer);
}

// --- loading --------------------------------------------------------------------

void frm大业主收款处理::loadLists()
{
    const Session& s = Session::current();
    receipt->showToday();
    clearInputs();
    QList<BulkReceiptType> types;
    guarded(S("读取管理项目"), [&] {
        Db& db = Db::shared();
        officeChoice->clear();
        for (const CodeName& o : bulkOffices(db, s.CurrentDeptNo, AppContext::current().HasSpecialReview || s.isSuperUser())) {
            officeChoice->addItem(o.text(), o.code);
            officeChoice->setItemData(officeChoice->count() - 1, o.name, CodedCombo::NameRole);
        }
        officeChoice->setCurrentIndex(-1);
        receipt->setMethods(paymentMethods(db));
        conditions->setNatures(houseNatures(db));
        types = bulkReceiptTypes(db, s.CurrentDeptNo);
        receipt->setStaff(collectors(db, s.CurrentDeptNo), s.CurrentUserName);
    });
    // The default type the invoice window saved, when it did.
    receipt->setTypes(types, defaultBulkReceiptType(types, collection::defaultReceiptTypeFile()));
}

void frm大业主收款处理::clearInputs()
{
    receipt->clearBoxes();
    conditions->clearBoxes();
}

QString frm大业主收款处理::officeCode() const
{
    return officeChoice->currentData().toString();
}

void frm大业主收款处理::Combo3_Click()
{
    if (officeChoice->currentIndex() < 0) return;
    refreshFeeItems();
    clearInputs();
    setStepsEnabled(true);
}

void frm大业主收款处理::setStepsEnabled(bool on)
{
    stepOneButton->setEnabled(on);
    stepTwoButton->setEnabled(on);
}

void frm大业主收款处理::refreshFeeItems()
{
    // Emptied first: after a failed read no item keeps the previous office's taxes.
    m_feeItems.clear();
    guarded(S("读取收费项目"), [&] { m_feeItems = feeItemTaxes(Db::shared(), officeCode()); });
    conditions->setFeeItems(m_feeItems);
}

// --- step one: the receivables list ------------------------------------------------

void frm大业主收款处理::Command2_Click()
{
    conditions->startConditions(QDate::currentDate().toString(S("yyyyMM")));
    mismatch->close();
    receipt->close();
    receipt->setEnabled(true);
    placePanels();
    conditions->openAt(conditions->pos());
    conditions->raise();
}

void frm大业主收款处理::Command12_Click()
{
    const BulkConditionPanel::Conditions chosen = conditions->conditions(officeCode());
    if (!chosen.refusal.isEmpty()) {
        Messages::info(chosen.refusal, Messages::appTitle(), MsgIcon::None);
        return;
    }
    QList<BulkListRow> rows;
    if (!guarded(S("读取应收清单"), [&] { rows = bulkReceivables(Db::shared(), chosen.query); })) return;
    list->showRows(rows, chosen.item, QDate::currentDate().toString(S("yyyyMM")), chosen.dueOnly);
    conditions->close();
}

// --- step two: the receipt line ----------------------------------------------------

bool frm大业主收款处理::buildLine()
{
    const CodeName& item = list->listItem();
    if (item.code.isEmpty() && item.name.isEmpty()) return false;
    receipt->setLine(bulkLine(item.code, item.name, list->tickedTotal(), findFeeItemTax(m_feeItems, item.code)));
    return true;
}

void frm大业主收款处理::Command17_Click()
{
    receipt->clearBuyer();
    buildLine();
    if (list->rows().isEmpty()) {
        receipt->setPayer(QString());
        Messages::info(S("请先建立应收账清单"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    receipt->setPayer(list->rows().first().payerName);
    placePanels();
    receipt->openAt(receipt->pos());
    receipt->raise();
}

// --- confirmation --------------------------------------------------------------------

void frm大业主收款处理::closeMismatch()
{
    mismatch->close();
    for (QWidget* w : {static_cast<QWidget*>(receipt), static_cast<QWidget*>(list), static_cast<QWidget*>(stepOneButton),
                       static_cast<QWidget*>(stepTwoButton)})
        w->setEnabled(true);
}

void frm大业主收款处理::Command8_Click()
{
    closeMismatch();
}

void frm大业主收款处理::Command1_Click()
{
    if (!receipt->lineShown()) {
        Messages::info(S("没有选择任何收费项目，请至少选择一个收费项目!"));
        return;
    }
    bool closed = false;
    if (!guarded(S("读取封帐"), [&] {
            closed = MonthClosing::read(Db::shared(), Session::current().CurrentDeptNo).blocksCollection(receipt->collectionDate());
        }))
        return;
    if (closed) {
        stop(MonthClosing::collectionRefused());
        return;
    }
    if (!receipt->methodChosen()) {
        stop(S("请选择收款方式!"));
        return;
    }
    if (receipt->payer().isEmpty()) {
        Messages::info(S("请输入付款人"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (list->tickedTotal() != receipt->line().amount) {
        mismatch->clearChoice();
        placePanels();
        mismatch->openAt(mismatch->pos());
        mismatch->raise();
        for (QWidget* w : {static_cast<QWidget*>(receipt), static_cast<QWidget*>(list), static_cast<QWidget*>(stepOneButton),
                           static_cast<QWidget*>(stepTwoButton)})
            w->setEnabled(false);
        return;
    }
    mismatch->way[0]->setChecked(true);
    Command7_Click();
}

ReceiptBooking frm大业主收款处理::booking(SheetUse use, const SheetRef& sheet) const
{
    const Session& s = Session::current();
    ReceiptBooking b;
    b.use = use;
    b.sheet = sheet;
    b.office = officeCode();
    b.issueDate = receipt->issueDate();
    b.buyer = receipt->buyer();
    b.issuer = receipt->issuerName();
    b.collector = receipt->payeeName();
    b.lines = {receipt->confirmLine()};
    b.collectionDate = receipt->collectionDate();
    b.paymentMethod = receipt->paymentMethod();
    b.userName = s.CurrentUserName;
    b.deptNo = s.CurrentDeptNo;
    b.receivables = receivableWrites(m_matched);
    return b;
}

void frm大业主收款处理::Command7_Click()
{
    if (!Messages::askYesNo(S("【提醒】\n是否已经导出清单，如果没有导出，建议导出清单 \n\n是否继续？"), Messages::appTitle(), MsgIcon::None))
        return;
    const BulkMode m = mismatch->mode();
    if (m == BulkMode::None) {
        Messages::info(S("请选择处理方式"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (m == BulkMode::AsListed) buildLine();
    QList<ListedReceivable> listed;
    for (const BulkListRow& r : list->rows()) listed << r.r;
    const BulkLine& line = receipt->line();
    MatchResult match = matchPayment(listed, m, line.amount, list->tickedTotal());
    if (!match.ok()) {
        m_matched.clear();
        Messages::info(match.refusal, QString(), MsgIcon::None);
        return;
    }
    splitTax(match.rows, line.tax, line.rate);
    m_matched = match.rows;
    if (receipt->noPrint()) {
        processAndBook();
        return;
    }
    if (Messages::askYesNo(S("是否要开始打印票据？"), Messages::appTitle(), MsgIcon::Information)) printAndBook();
}

// Booked on the chosen blank sheet, without printing.
void frm大业主收款处理::processAndBook()
{
    if (!Messages::askYesNo(S("确定无需打印发票？"), Messages::appTitle(), MsgIcon::None)) return;
    const std::optional<SheetRef> sheet = receipt->chosenSheet();
    if (!sheet) {
        stop(S("请选择票据"));
        closeMismatch();
        return;
    }
    BookingOutcome o;
    if (!guarded(S("收款处理"), [&] { o = bookReceipt(Db::shared(), booking(SheetUse::Blank, *sheet)); })) return;
    if (!o.ok) {
        Messages::info(o.message);
        return;
    }
    // Booked: the panels close and the list empties before the cashier is told.
    closeMismatch();
    receipt->close();
    list->clearRows();
    receipt->dropChosenSheet();
    Messages::info(S("收款记录处理完成！"));
}

// Printed by the chosen type's window, then booked on the sheet it hands back.
void frm大业主收款处理::printAndBook()
{
    const BulkReceiptType* t = receipt->chosenType();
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
    if (!guarded(S("收款处理"), [&] { check = checkBooking(Db::shared(), booking(SheetUse::Handed, SheetRef{})); })) return;
    if (!check.ok) {
        Messages::info(check.message);
        return;
    }
    const BulkLine& line = receipt->line();
    SheetRef sheet;
    SheetUse use = SheetUse::Handed;
    if (t->code == 1) {
        InvoiceFileRequest r;
        r.source = S("大业主收款");
        r.typeText = t->text;
        r.officeCode = officeCode();
        r.officeName = officeChoice->currentData(CodedCombo::NameRole).toString();
        r.lines << InvoiceFileLine{line.goodsName,
                                   QString(),
                                   line.unit,
                                   line.quantity.toPlainString(),
                                   line.unitPrice.toString(2),
                                   line.amount.toString(2),
                                   line.rateText(),
                                   line.tax.toString(2),
                                   line.goodsCode};
        r.buyer << receipt->buyerTexts();
        r.totals = invoiceTotalsText(line.amount, line.tax);
        const InvoiceFileResult back = makeInvoiceFileWindow()->print(r, this);
        if (!back.printed()) return;
        sheet = SheetRef{back.book, back.number, back.sheetId};
    } else {
        ReceiptData d;
        d.source = ReceiptSource::BulkCollection;
        d.layoutName = t->name();
        d.paymentMethod = receipt->paymentMethod();
        d.issueDate = receipt->issueDate();
        d.collectionDate = receipt->collectionDate();
        d.tax = line.tax;
        d.payer = receipt->payer();
        d.accountName = receipt->payer();
        d.address = receipt->address();
        d.remark = receipt->remark();
        d.lines << receiptLineOf(receipt->confirmLine());
        // The receipt printer stores the receipt and books the collection on it in one
        // transaction before it prints: no receipt stands without its receivables.
        bool bookedInside = false;
        d.bookInside = [&](Db& inner, qint64 sheetId, const QString& book, const QString& number) {
            const BookingOutcome b = bookReceipt(inner, booking(SheetUse::Printed, SheetRef{book, number, sheetId}));
            if (!b.ok) throw DbError::refusal(b.message);
            bookedInside = true;
        };
        const ReceiptHandBack back = m_printer->print(d, this);
        if (back.cancelled() || back.book.isEmpty()) return; // the printer told the cashier why
        sheet = SheetRef{back.book, back.number, back.sheetId};
        use = SheetUse::Printed;
        if (bookedInside) {
            finishPrinted(use);
            return;
        }
    }
    BookingOutcome o;
    if (!guarded(S("收款处理"), [&] { o = bookReceipt(Db::shared(), booking(use, sheet)); })) return;
    if (!o.ok) {
        Messages::info(S("票据 %1 %2 已打印，但收款未能记账：%3").arg(sheet.book, sheet.number, o.message) + voidAdvice());
        return;
    }
    finishPrinted(use);
}

// The screen after a printed and booked collection.
void frm大业主收款处理::finishPrinted(SheetUse use)
{
    receipt->close();
    list->clearRows();
    list->setEnabled(true);
    receipt->setEnabled(true);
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

    topBar = new QFrame(this);
    topBar->setObjectName(S("Picture1(1)"));
    topBar->setFixedHeight(495 / Grid::kTwipsPerPixel);
    auto* top = new QHBoxLayout(topBar);
    top->setContentsMargins(6, 2, 6, 2);
    officeCaption = namedLabel(topBar, S("管理项目"), S("Label6(0)"));
    officeChoice = namedComboBox(topBar, S("Combo3"));
    officeChoice->setMinimumWidth(220);
    quitButton = namedButton(topBar, S("退出"), S("Command18"));
    top->addWidget(officeCaption);
    top->addWidget(officeChoice);
    top->addStretch(1);
    top->addWidget(quitButton);
    root->addWidget(topBar);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    root->addLayout(middle, 1);
    stepBar = new QFrame(this);
    stepBar->setObjectName(S("Picture1(0)"));
    stepBar->setFixedWidth(3105 / Grid::kTwipsPerPixel);
    stepBar->setFrameShape(QFrame::StyledPanel);
    auto* steps = new QVBoxLayout(stepBar);
    stepOneButton = namedButton(stepBar, S("第一步   应收清单"), S("Command2"));
    stepTwoButton = namedButton(stepBar, S("第二步    票据信息"), S("Command17"));
    for (QPushButton* b : {stepOneButton, stepTwoButton}) {
        b->setMinimumHeight(48);
        b->setEnabled(false);
        steps->addWidget(b);
    }
    steps->addStretch(1);
    middle->addWidget(stepBar);

    list = new BulkListPanel(this);
    middle->addWidget(list, 1);

    statusStrip = new QFrame(this);
    statusStrip->setObjectName(S("Picture1(2)"));
    statusStrip->setFixedHeight(2);
    root->addWidget(statusStrip);
    QStatusBar* bar = newStatusBar(this);
    QStringList panels = operatorPanelTexts(Session::current());
    panels << QString() << QString() << QString();
    const QList<QLabel*> cells = addStatusPanels(bar, panels, 6);
    runStatusClock(cells.at(7), S("yyyy-MM-dd"), 60000);
    runStatusClock(cells.at(8), S("HH:mm:ss"));
    root->addWidget(bar);

    conditions = new BulkConditionPanel(this);
    conditions->confirmed = [this] { Command12_Click(); };
    receipt = new BulkReceiptPanel(this);
    receipt->setGuard([this](const QString& what, const std::function<void()>& work) { return guarded(what, work); });
    receipt->confirmed = [this] { Command1_Click(); };
    receipt->setTaxLookup([this](const QString& code) { return findFeeItemTax(m_feeItems, code); });
    mismatch = new BulkMismatchPanel(this);
    mismatch->confirmed = [this] { Command7_Click(); };
    mismatch->cancelled = [this] { Command8_Click(); };
    for (OverlayPanel* p : std::initializer_list<OverlayPanel*>{conditions, receipt, mismatch}) {
        p->setBounds([this] { return rect(); });
        p->hide();
    }
    list->ticking = [this] { receipt->close(); };

    connect(quitButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(officeChoice, qOverload<int>(&QComboBox::activated), this, [this] { Combo3_Click(); });
    connect(stepOneButton, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(stepTwoButton, &QPushButton::clicked, this, [this] { Command17_Click(); });
}

void frm大业主收款处理::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    placePanels();
}

// Condition and receipt panels over the list, the mismatch panel centred on the receipt panel.
void frm大业主收款处理::placePanels()
{
    const QRect area = list->geometry();
    for (OverlayPanel* p : std::initializer_list<OverlayPanel*>{conditions, receipt, mismatch})
        if (p->size().isEmpty() || p->size() == QSize(640, 480)) p->adjustSize();
    const QPoint at(area.left() + int((area.width() - receipt->width()) / 2.5), area.top() + (area.height() - receipt->height()) / 3);
    receipt->move(at);
    conditions->move(at);
    mismatch->move(at.x() + (receipt->width() - mismatch->width()) / 2, at.y() + (receipt->height() - mismatch->height()) / 2);
    for (OverlayPanel* p : std::initializer_list<OverlayPanel*>{conditions, receipt, mismatch}) p->keepInside();
}
