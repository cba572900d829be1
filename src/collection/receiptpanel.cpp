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
    setAutoFillBackground(true);
    build();
    hide();
}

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
    typeNote = new QLabel(this);
    typeNote->setObjectName(QStringLiteral("Label1_25"));
    typeNote->setStyleSheet(QStringLiteral("color: #a00000;"));
    head->addWidget(typeNote, 1);
    closeMark = namedButton(this, QStringLiteral("×"), QStringLiteral("Image4"));
    closeMark->setFixedWidth(28);
    head->addWidget(closeMark);
    v->addLayout(head);

    // Receipt type, book and sheet; dates, method and people.
    choices = new ReceiptChoices(this);
    v->addWidget(choices);
    extraRow = new QHBoxLayout;
    v->addLayout(extraRow);

    // The lines, with the line buttons and the totals under them.
    lines = new ReceiptLinesEditor(m_state, this);
    v->addWidget(lines, 1);
    lines->lineEditable = [this](int line) { return lineEditable(line); };
    lines->invoicingItems = [this] {
        if (invoicingItems) invoicingItems();
    };

    // The other-items strip, shown over the buttons while an other-items receipt is open.
    otherStrip = new OtherItemsStrip(m_state, *lines, this);
    v->addWidget(otherStrip);
    otherStrip->noPrint = [this] { return choices->values().noPrint; };
    otherStrip->save = [this] { return saveOtherItems && saveOtherItems(); };
    otherStrip->saved = [this] { closeStrip(); };
    lines->lastCellTyped = [this] { otherStrip->focusNewItem(); };

    buttonRow = new QHBoxLayout;
    m_otherItemsButton = namedButton(this, kDailyMode, QStringLiteral("Command4"));
    m_addOtherButton = namedButton(this, kAddOther, QStringLiteral("Command2"));
    m_issuedButton = namedButton(this, QStringLiteral("已开票据查询"), QStringLiteral("Command3"));
    m_printButton = namedButton(this, QStringLiteral("票据打印"), QStringLiteral("Command16"));
    m_confirmButton = namedButton(this, QStringLiteral("收款确定"), QStringLiteral("Command1"));
    m_addOtherButton->setEnabled(false);
    m_printButton->setEnabled(false);
    buttonRow->addWidget(m_otherItemsButton);
    buttonRow->addWidget(m_addOtherButton);
    buttonRow->addWidget(m_issuedButton);
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_printButton);
    buttonRow->addWidget(m_confirmButton);
    v->addLayout(buttonRow);

    connect(closeMark, &QPushButton::clicked, this, &QWidget::hide);
    connect(choices, &ReceiptChoices::receiptTypeActivated, this, [this] { chooseReceiptType(); });
    connect(choices, &ReceiptChoices::noPrintClicked, this, [this] { noPrintClicked(); });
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
    choices->clearBooks();
    const ReceiptTypeEntry* e = choices->chosenType();
    ReceiptChoice c;
    if (e && e->kind == 0) {
        m_printButton->setEnabled(false);
        if (!choices->values().noPrint) {
            choices->setNoPrint(true);
            noPrintClicked();
        }
        choices->setNoPrintEnabled(false);
        choices->setBookChoiceEnabled(false);
        for (QWidget* w : std::initializer_list<QWidget*>{m_otherItemsButton, m_addOtherButton}) w->setEnabled(false);
        c.recordsReceipt = false;
        m_state.setReceiptChoice(c);
        return;
    }
    if (choices->values().noPrint) {
        choices->setNoPrint(false);
        noPrintClicked();
    }
    choices->setNoPrintEnabled(true);
    m_otherItemsButton->setEnabled(true);
    m_addOtherButton->setEnabled(true);
    if (e && e->kind == 1) {
        std::optional<int> device;
        const bool read = runGuarded([&] { device = receiptLines(Db::shared(), receiptTypeCode(*e), Session::current().CurrentDeptNo); });
        if (device) c.maxLines = *device;
        // Only a type the department has no printing device for gets the note; a device
        // of 200 lines is a device all the same.
        if (read && !device) typeNote->setText(QStringLiteral("【注】未设置票据打印软件，只能用无需打印票据模式处理。"));
    } else if (e && e->kind == 2) {
        typeNote->setText(QStringLiteral("【注】自定义票据格式，将采用打印票据模式处理。"));
    }
    m_state.setReceiptChoice(c);
    setPrintMode();
}

void ReceiptPanel::setPrintMode()
{
    choices->setBookChoiceEnabled(false);
    otherStrip->setBookedAtOnce(false);
}

void ReceiptPanel::noPrintClicked()
{
    if (choices->values().noPrint) {
        m_printButton->setEnabled(false);
        choices->setBookChoiceEnabled(true);
        choices->setDatesEnabled(true);
        otherStrip->setBookedAtOnce(true);
        const ReceiptTypeEntry* e = choices->chosenType();
        if (!e || e->kind != 0) choices->listBooks();
        return;
    }
    m_printButton->setEnabled(otherItemsMode());
    setPrintMode();
    choices->resetDates();
    choices->setDatesEnabled(false);
}

// --- lines by hand ------------------------------------------------------------------

bool ReceiptPanel::lineEditable(int line) const
{
    if (line < 0 || line >= m_state.lines().size()) return false;
    if (otherStrip->isVisible() || otherItemsMode()) return true;
    return m_addingOther && !m_state.lines().at(line).daily;
}

// --- other-items receipts ------------------------------------------------------------

void ReceiptPanel::otherItemsClicked()
{
    if (!otherItemsMode()) {
        if (!m_state.lines().isEmpty() && m_state.dailyCollectionInProgress()) {
            if (!Messages::askYesNo(QStringLiteral("您正在处理日常收费，是否要终止日常收费处理？"), Messages::appTitle(), MsgIcon::Warning))
                return;
            if (abandonDaily) abandonDaily();
            m_state.clearLines();
            lines->hideEditors();
            lines->showLines();
        }
        otherStrip->show();
        otherStrip->raise();
        if (lockReceivables) lockReceivables();
        setOtherItems(true);
        otherStrip->newItemLineClicked();
        m_confirmButton->setEnabled(false);
        if (payerText) choices->setBuyerText(BuyerBox::Name, payerText());
        choices->setNoPayerLinkEnabled(true);
        for (QPushButton* b : {m_addOtherButton, lines->lineButtons[0], lines->lineButtons[1]}) b->setEnabled(false);
        m_printButton->setEnabled(!choices->values().noPrint);
        return;
    }
    // With the fixed-amount panel over the strip, only that panel closes: the strip
    // stays open with its lines.
    if (otherStrip->fixedAmountOn()) {
        otherStrip->setFixedAmountOn(false);
        choices->setNoPayerLink(false);
        choices->setNoPayerLinkEnabled(false);
        return;
    }
    // Only the first line's amount cell decides whether there is anything to keep.
    const QList<ReceiptLine>& shown = m_state.lines();
    if (!shown.isEmpty() && showsFigures(shown.first()) &&
        Messages::askYesNo(QStringLiteral("您是否要保存已处理其他收费项目票据数据？"), Messages::appTitle(), MsgIcon::Information)) {
        if (!saveOtherItems || !saveOtherItems()) {
            Messages::info(QStringLiteral("其他收费项目票据数据未能保存，请处理后再保存其他收费项目票据数据"), Messages::appTitle(),
                           MsgIcon::None);
            return;
        }
    }
    closeStrip();
    if (!choices->values().noPrint) m_printButton->setEnabled(false);
    choices->setNoPayerLink(false);
    choices->setNoPayerLinkEnabled(false);
}

void ReceiptPanel::closeStrip()
{
    m_state.clearLines();
    lines->hideEditors();
    otherStrip->hide();
    setOtherItems(false);
    if (unlockReceivables) unlockReceivables();
    m_confirmButton->setEnabled(true);
    lines->showLines();
}

void ReceiptPanel::addOtherClicked()
{
    if (!m_addingOther) {
        setAddingOther(true);
        if (!m_state.lines().isEmpty()) {
            lines->lineButtonClicked(0);
            lines->enableLineButtons(true);
        }
        return;
    }
    setAddingOther(false);
    lines->hideEditors();
    lines->enableLineButtons(true);
}

void ReceiptPanel::clearReceipt(bool keepPayer)
{
    m_state.clearLines();
    lines->hideEditors();
    if (!keepPayer) choices->clearBuyer();
    choices->setNoPayerLink(false);
    otherStrip->setFixedAmountOn(false);
    m_printButton->setEnabled(false);
    if (otherItemsMode()) otherItemsClicked();
    lines->showLines();
}

} // namespace collection
