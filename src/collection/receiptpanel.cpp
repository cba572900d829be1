/*
 * Arranges the parts of a cashier's receipt and decides, from the receipt type, the no-print box
 * and two mode flags, which buttons and choices are open. Signals and hooks from the child parts
 * lead to the handlers here, which change the shared FrontDeskState and have the line editor
 * redraw from it, so the state must be changed before the lines are shown. Handlers read the
 * controls as they stand: code that ticks a box sets it first and then runs the handler. The
 * screen's hooks are optional and tested before use. Confirming, printing and the issued-receipt
 * query are only signalled, and the short methods at the end pass calls on to the parts.
 */
#include "collection/receiptpanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"

namespace collection {

const QString ReceiptPanel::kDailyMode = QStringLiteral("开具其他收费项目票据");
const QString ReceiptPanel::kOtherMode = QStringLiteral("取消其他收费项目票据");
const QString ReceiptPanel::kNoRecord = QStringLiteral("不记录票据信息");
const QString ReceiptPanel::kAddOther = QStringLiteral("添加其它项目");
const QString ReceiptPanel::kAddOtherEnd = QStringLiteral("添加项目结束");

ReceiptPanel::ReceiptPanel(FrontDeskState& state, QWidget* parent) : QFrame(parent), m_state(state)
{
    setObjectName(QStringLiteral("Picture4"));
    setFrameShape(QFrame::Box);
    // A child widget otherwise lets its parent's background show through; the frame needs its own
    // fill to cover what lies beneath it.
    setAutoFillBackground(true);
    build();
    hide();
}

// The order of creation matters: the strip is built on the line editor, so the editor must exist
// first, and the hooks between the two are set once both ends are there.
void ReceiptPanel::build()
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(6, 4, 6, 4);
    v->setSpacing(4);
    auto* head = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("票据详细信息"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    head->addWidget(title);
    m_typeNote = new QLabel(this);
    m_typeNote->setObjectName(QStringLiteral("Label1_25"));
    m_typeNote->setStyleSheet(QStringLiteral("color: #a00000;"));
    head->addWidget(m_typeNote, 1);
    m_closeMark = namedButton(this, QStringLiteral("×"), QStringLiteral("Image4"));
    m_closeMark->setFixedWidth(28);
    head->addWidget(m_closeMark);
    v->addLayout(head);

    // Receipt type, book and sheet; dates, method and people.
    m_choices = new ReceiptChoices(this);
    v->addWidget(m_choices);
    m_extraRow = new QHBoxLayout;
    v->addLayout(m_extraRow);

    // The lines, with the line buttons and the totals under them.
    m_lines = new ReceiptLinesEditor(m_state, this);
    v->addWidget(m_lines, 1);
    m_lines->lineEditable = [this](int line) { return lineEditable(line); };
    // The hook is looked up when the button is pressed, not now, so the screen may set it after
    // the panel is constructed.
    m_lines->invoicingItems = [this] {
        if (invoicingItems) invoicingItems();
    };

    // The other-items strip, shown over the buttons while an other-items receipt is open.
    m_otherStrip = new OtherItemsStrip(m_state, *m_lines, this);
    v->addWidget(m_otherStrip);
    m_otherStrip->noPrint = [this] { return m_choices->values().noPrint; };
    // With no save hook set this answers false, which counts as a failed save.
    m_otherStrip->save = [this] { return saveOtherItems && saveOtherItems(); };
    // After the strip has saved, it closes directly, without the question otherItemsClicked asks
    // about keeping the data.
    m_otherStrip->saved = [this] { closeStrip(); };
    m_lines->lastCellTyped = [this] { m_otherStrip->focusNewItem(); };

    m_buttonRow = new QHBoxLayout;
    m_otherItemsButton = namedButton(this, kDailyMode, QStringLiteral("Command4"));
    m_addOtherButton = namedButton(this, kAddOther, QStringLiteral("Command2"));
    m_issuedButton = namedButton(this, QStringLiteral("已开票据查询"), QStringLiteral("Command3"));
    m_printButton = namedButton(this, QStringLiteral("票据打印"), QStringLiteral("Command16"));
    m_confirmButton = namedButton(this, QStringLiteral("收款确定"), QStringLiteral("Command1"));
    // Both start off. Choosing a receipt type of a kind other than 0 opens the add button;
    // printing waits for an other-items receipt or for setButtonEnabled.
    m_addOtherButton->setEnabled(false);
    m_printButton->setEnabled(false);
    m_buttonRow->addWidget(m_otherItemsButton);
    m_buttonRow->addWidget(m_addOtherButton);
    m_buttonRow->addWidget(m_issuedButton);
    m_buttonRow->addStretch(1);
    m_buttonRow->addWidget(m_printButton);
    m_buttonRow->addWidget(m_confirmButton);
    v->addLayout(m_buttonRow);

    // Closing only hides the panel: the lines, the modes and the choices stay as they are.
    connect(m_closeMark, &QPushButton::clicked, this, &QWidget::hide);
    connect(m_otherStrip, &OtherItemsStrip::fixedAmountToggled, this, &ReceiptPanel::fixedAmountToggled);
    connect(m_choices, &ReceiptChoices::paymentMethodChanged, this, &ReceiptPanel::paymentMethodChanged);
    connect(m_choices, &ReceiptChoices::receiptTypeActivated, this, [this] { chooseReceiptType(); });
    connect(m_choices, &ReceiptChoices::noPrintClicked, this, [this] { noPrintClicked(); });
    connect(m_otherItemsButton, &QPushButton::clicked, this, [this] { otherItemsClicked(); });
    connect(m_addOtherButton, &QPushButton::clicked, this, [this] { addOtherClicked(); });
    connect(m_confirmButton, &QPushButton::clicked, this, &ReceiptPanel::confirmRequested);
    connect(m_printButton, &QPushButton::clicked, this, &ReceiptPanel::printRequested);
    connect(m_issuedButton, &QPushButton::clicked, this, &ReceiptPanel::issuedRequested);
}

QPushButton* ReceiptPanel::button(Button b) const
{
    switch (b) {
    case Button::OtherItems: return m_otherItemsButton;
    case Button::AddOther: return m_addOtherButton;
    case Button::Print: return m_printButton;
    case Button::Confirm: return m_confirmButton;
    }
    // Reached only by a value outside the enum; it keeps the function from ending without a return
    // value.
    return m_confirmButton;
}

void ReceiptPanel::setButtonEnabled(Button b, bool on)
{
    button(b)->setEnabled(on);
}

bool ReceiptPanel::buttonEnabled(Button b) const
{
    return button(b)->isEnabled();
}

// Flag and caption change together here. The mode is read from the flag, so the caption is for
// display only.
void ReceiptPanel::setOtherItems(bool on)
{
    m_otherItems = on;
    m_otherItemsButton->setText(on ? kOtherMode : kDailyMode);
}

void ReceiptPanel::setAddingOther(bool on)
{
    m_addingOther = on;
    m_addOtherButton->setText(on ? kAddOtherEnd : kAddOther);
}

bool ReceiptPanel::otherItemsMode() const
{
    return m_otherItems;
}

// --- receipt type and print choice --------------------------------------------------

void ReceiptPanel::chooseReceiptType()
{
    // The books listed for the previous type go first, whichever branch follows; noPrintClicked
    // lists them anew where they apply.
    m_choices->clearBooks();
    const ReceiptTypeEntry* e = m_choices->chosenType();
    ReceiptChoice c;
    // Kind 0 records no receipt: no-print is forced on and locked, and the buttons for printing
    // and for other items are closed.
    if (e && e->kind == 0) {
        m_printButton->setEnabled(false);
        if (!m_choices->values().noPrint) {
            m_choices->setNoPrint(true);
            noPrintClicked();
        }
        m_choices->setNoPrintEnabled(false);
        // This has to follow noPrintClicked, which opens the book choice whenever no-print is
        // ticked; the other way round it would stay open.
        m_choices->setBookChoiceEnabled(false);
        for (QWidget* w : std::initializer_list<QWidget*>{m_otherItemsButton, m_addOtherButton}) w->setEnabled(false);
        c.recordsReceipt = false;
        m_state.setReceiptChoice(c);
        return;
    }
    // Leaving no-print runs the handler too, so that the dates are reset and closed along with the
    // tick.
    if (m_choices->values().noPrint) {
        m_choices->setNoPrint(false);
        noPrintClicked();
    }
    m_choices->setNoPrintEnabled(true);
    m_otherItemsButton->setEnabled(true);
    m_addOtherButton->setEnabled(true);
    if (e && e->kind == 1) {
        std::optional<int> device;
        // The device value stays empty both when the lookup fails and when it finds nothing, so
        // the result of the guarded call is kept to tell the two apart. A device of 20 lines sets
        // maxLines to 20; without one the default of ReceiptChoice stands.
        const bool read = runGuarded([&] { device = receiptLines(Db::shared(), receiptTypeCode(*e), Session::current().CurrentDeptNo); });
        if (device) c.maxLines = *device;
        // Only a type the department has no printing device for gets the note; a device
        // of 200 lines is a device all the same.
        if (read && !device) m_typeNote->setText(QStringLiteral("【注】未设置票据打印软件，只能用无需打印票据模式处理。"));
    } else if (e && e->kind == 2) {
        m_typeNote->setText(QStringLiteral("【注】自定义票据格式，将采用打印票据模式处理。"));
    }
    m_state.setReceiptChoice(c);
    // Repeated here because noPrintClicked ran above only if the box was ticked; a change between
    // two printing types would otherwise skip it.
    setPrintMode();
}

void ReceiptPanel::setPrintMode()
{
    m_choices->setBookChoiceEnabled(false);
    m_otherStrip->setBookedAtOnce(false);
}

// Works from the box's present state and may be run again without harm to it: it never changes the
// tick itself.
void ReceiptPanel::noPrintClicked()
{
    if (m_choices->values().noPrint) {
        m_printButton->setEnabled(false);
        m_choices->setBookChoiceEnabled(true);
        m_choices->setDatesEnabled(true);
        m_otherStrip->setBookedAtOnce(true);
        const ReceiptTypeEntry* e = m_choices->chosenType();
        // A type of kind 0 has no books to offer, so the list is read only for the other kinds or
        // when no type is chosen.
        if (!e || e->kind != 0) m_choices->listBooks();
        return;
    }
    // Leaving no-print opens printing only for an open other-items receipt. In a daily collection
    // the button stays off until setButtonEnabled turns it on.
    m_printButton->setEnabled(otherItemsMode());
    setPrintMode();
    m_choices->resetDates();
    m_choices->setDatesEnabled(false);
}

// --- lines by hand ------------------------------------------------------------------

bool ReceiptPanel::lineEditable(int line) const
{
    // The range test protects the access below: with three lines, 0 to 2 pass while -1 and 3 are
    // refused.
    if (line < 0 || line >= m_state.lines().size()) return false;
    // Either test is enough. A widget inside a hidden panel does not count as visible, so the mode
    // flag still answers while the panel is closed.
    if (m_otherStrip->isVisible() || otherItemsMode()) return true;
    // In a daily receipt only lines that did not come from the daily collection take typing, and
    // only while other items are being added.
    return m_addingOther && !m_state.lines().at(line).daily();
}

// --- other-items receipts ------------------------------------------------------------

void ReceiptPanel::otherItemsClicked()
{
    // One button opens and closes the strip, and the mode flag decides which. The question about
    // stopping comes before any change, so answering no leaves the daily collection untouched.
    if (!otherItemsMode()) {
        if (!m_state.lines().isEmpty() && m_state.dailyCollectionInProgress()) {
            if (!Messages::askYesNo(QStringLiteral("您正在处理日常收费，是否要终止日常收费处理？"), Messages::appTitle(), MsgIcon::Warning))
                return;
            if (abandonDaily) abandonDaily();
            m_state.clearLines();
            m_lines->hideEditors();
            m_lines->showLines();
        }
        m_otherStrip->show();
        m_otherStrip->raise();
        if (lockReceivables) lockReceivables();
        setOtherItems(true);
        m_otherStrip->newItemLineClicked();
        // A daily collection cannot be confirmed while the strip is open; closeStrip opens the
        // button again.
        m_confirmButton->setEnabled(false);
        if (payerText) m_choices->setBuyerText(BuyerBox::Name, payerText());
        m_choices->setNoPayerLinkEnabled(true);
        m_addOtherButton->setEnabled(false);
        m_lines->enableLineButtons(false);
        m_printButton->setEnabled(!m_choices->values().noPrint);
        return;
    }
    // With the fixed-amount panel over the strip, only that panel closes: the strip
    // stays open with its lines.
    if (m_otherStrip->fixedAmountOn()) {
        m_otherStrip->setFixedAmountOn(false);
        m_choices->setNoPayerLink(false);
        m_choices->setNoPayerLinkEnabled(false);
        return;
    }
    // Only the first line's amount cell decides whether there is anything to keep.
    const QList<DeskLine>& shown = m_state.lines();
    if (!shown.isEmpty() && showsFigures(shown.first()) &&
        Messages::askYesNo(QStringLiteral("您是否要保存已处理其他收费项目票据数据？"), Messages::appTitle(), MsgIcon::Information)) {
        // A missing hook or a failed save keeps the strip and its lines. A successful save, or the
        // answer no, goes on to closeStrip, which discards the lines.
        if (!saveOtherItems || !saveOtherItems()) {
            Messages::info(QStringLiteral("其他收费项目票据数据未能保存，请处理后再保存其他收费项目票据数据"), Messages::appTitle(),
                           MsgIcon::None);
            return;
        }
    }
    closeStrip();
    if (!m_choices->values().noPrint) m_printButton->setEnabled(false);
    m_choices->setNoPayerLink(false);
    m_choices->setNoPayerLinkEnabled(false);
}

// Ends an other-items receipt without asking, so whatever is to be kept must be saved before this
// call. It also releases the receivables locked on opening, and draws the lines last, once the
// state is empty.
void ReceiptPanel::closeStrip()
{
    m_state.clearLines();
    m_lines->hideEditors();
    m_otherStrip->hide();
    setOtherItems(false);
    if (unlockReceivables) unlockReceivables();
    m_confirmButton->setEnabled(true);
    m_lines->showLines();
}

void ReceiptPanel::addOtherClicked()
{
    if (!m_addingOther) {
        // The flag is set before the line button is run, because lineEditable consults it for
        // lines entered by hand. With no lines yet, only the flag and caption change.
        setAddingOther(true);
        if (!m_state.lines().isEmpty()) {
            m_lines->lineButtonClicked(0);
            m_lines->enableLineButtons(true);
        }
        return;
    }
    setAddingOther(false);
    // Lines entered by hand stop being editable once the flag is down, so an editor still open on
    // one must go.
    m_lines->hideEditors();
    m_lines->enableLineButtons(true);
}

void ReceiptPanel::clearReceipt(bool keepPayer)
{
    m_state.clearLines();
    m_lines->hideEditors();
    if (!keepPayer) m_choices->clearBuyer();
    // A new payer, or the same one read again, starts with the no-payer-link box
    // unticked and closed: only the other-items strip opens it.
    m_choices->setNoPayerLink(false);
    m_choices->setNoPayerLinkEnabled(false);
    // Must precede the call to otherItemsClicked below, which would otherwise close just the
    // fixed-amount panel and return with the strip still open.
    m_otherStrip->setFixedAmountOn(false);
    m_printButton->setEnabled(false);
    // The lines are already cleared, so this closes the strip without asking whether to save them.
    if (otherItemsMode()) otherItemsClicked();
    m_lines->showLines();
}

// --- what the screen and its services reach ---------------------------------------

ReceiptChoiceValues ReceiptPanel::choiceValues() const
{
    // Returned by value: read it again after a handler has run, since an earlier copy does not
    // follow the controls.
    return m_choices->values();
}

void ReceiptPanel::setReceiptTypes(const QList<ReceiptTypeEntry>& types, int chosen)
{
    m_choices->setReceiptTypes(types, chosen);
}

void ReceiptPanel::setPaymentMethods(const QList<PaymentMethod>& methods)
{
    m_choices->setPaymentMethods(methods);
}

void ReceiptPanel::setStaff(const QStringList& staff, int me)
{
    m_choices->setStaff(staff, me);
}

const ReceiptTypeEntry* ReceiptPanel::chosenType() const
{
    // May be null, so callers test it before reading the kind, as the handlers above do.
    return m_choices->chosenType();
}

QString ReceiptPanel::chosenBook() const
{
    return m_choices->chosenBook();
}

QString ReceiptPanel::chosenSheet() const
{
    return m_choices->chosenSheet();
}

qint64 ReceiptPanel::chosenSheetId() const
{
    return m_choices->chosenSheetId();
}

void ReceiptPanel::dropChosenSheet()
{
    m_choices->dropChosenSheet();
}

void ReceiptPanel::setBuyerText(BuyerBox box, const QString& text)
{
    m_choices->setBuyerText(box, text);
}

void ReceiptPanel::takeBuyerTitle(const QString& name, const QString& taxNo, const QString& address, const QString& account)
{
    m_choices->takeBuyerTitle(name, taxNo, address, account);
}

void ReceiptPanel::focusBuyer(BuyerBox box)
{
    m_choices->focusBuyer(box);
}

void ReceiptPanel::focusReceiptType()
{
    m_choices->focusReceiptType();
}

void ReceiptPanel::setFeeItems(const QList<FeeItemTax>& items)
{
    m_lines->setFeeItems(items);
}

void ReceiptPanel::showLines()
{
    m_lines->showLines();
}

void ReceiptPanel::clearTotals()
{
    m_lines->clearTotals();
}

void ReceiptPanel::emptyTotals()
{
    m_lines->emptyTotals();
}

Decimal ReceiptPanel::shownTotal() const
{
    return m_lines->shownTotal();
}

void ReceiptPanel::showTotalInstead(const Decimal& total)
{
    m_lines->showTotalInstead(total);
}

bool ReceiptPanel::fixedAmountOn() const
{
    return m_otherStrip->fixedAmountOn();
}

void ReceiptPanel::setFixedAmountOn(bool on)
{
    m_otherStrip->setFixedAmountOn(on);
}

void ReceiptPanel::setStripCommandsEnabled(bool on)
{
    m_otherStrip->setCommandsEnabled(on);
}

void ReceiptPanel::insertServiceRow(QLayout* row)
{
    // Index 0 holds the title row, so the new row lands directly under it and pushes the choices
    // down. A second call places its row above the first one.
    if (auto* v = qobject_cast<QBoxLayout*>(layout())) v->insertLayout(1, row);
}

} // namespace collection
