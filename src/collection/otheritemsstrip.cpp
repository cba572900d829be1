/*
 * Lets the cashier edit the hand-entered lines of an open receipt and store it without printing.
 * Each button handler changes or reads the shared FrontDeskState first and then has the lines
 * editor redraw and place the cursor, so the editor shows what the state holds. Storing runs
 * through the hooks in the order noPrint, save, saved, and stops at the first that is unset or
 * answers false. The strip starts hidden, with the save and the fixed-amount switch disabled until
 * setBookedAtOnce(true).
 */
#include "collection/otheritemsstrip.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "collection/receiptlineseditor.h"
#include "common/controls.h"
#include "common/messages.h"

namespace collection {

namespace {

// Shows the wait cursor for as long as the object lives. The destructor takes it back on any way
// out of the scope, so an early return cannot leave the override on the application's cursor
// stack.
struct StripBusyPointer {
    StripBusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~StripBusyPointer() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// Keeps references to the state and the editor, so both must outlive the strip.
OtherItemsStrip::OtherItemsStrip(FrontDeskState& state, ReceiptLinesEditor& lines, QWidget* panel) : QFrame(panel), m_state(state), m_lines(lines)
{
    setObjectName(QStringLiteral("Picture1"));
    setFrameShape(QFrame::StyledPanel);
    auto* p1 = new QHBoxLayout(this);
    p1->setContentsMargins(4, 2, 4, 2);
    m_newItemButton = namedButton(this, QStringLiteral("新增收费项目"), QStringLiteral("Command5"));
    m_removeItemButton = namedButton(this, QStringLiteral("删除收费项目"), QStringLiteral("Command6"));
    m_saveReceiptButton = namedButton(this, QStringLiteral("票据数据保存"), QStringLiteral("Command7"));
    m_fixedAmountSheets = new QCheckBox(QStringLiteral("采用定额发票"), this);
    m_fixedAmountSheets->setObjectName(QStringLiteral("Check3"));
    m_fixedAmountSheets->setEnabled(false);
    m_saveReceiptButton->setEnabled(false);
    p1->addWidget(m_newItemButton);
    p1->addWidget(m_removeItemButton);
    p1->addWidget(m_saveReceiptButton);
    p1->addWidget(m_fixedAmountSheets);
    p1->addStretch(1);
    // An explicitly hidden child stays hidden when its parent is shown, so the strip appears only
    // when it is asked for.
    hide();

    connect(m_newItemButton, &QPushButton::clicked, this, [this] { newItemLineClicked(); });
    connect(m_removeItemButton, &QPushButton::clicked, this, [this] { removeItemClicked(); });
    connect(m_saveReceiptButton, &QPushButton::clicked, this, [this] { saveOtherItemsClicked(); });
    // Toggled, not clicked: clearing the switch from the program must close the
    // fixed-amount panel as a click does.
    connect(m_fixedAmountSheets, &QCheckBox::toggled, this, &OtherItemsStrip::fixedAmountToggled);
}

void OtherItemsStrip::setBookedAtOnce(bool on)
{
    m_saveReceiptButton->setEnabled(on);
    // Unchecking emits fixedAmountToggled before this call returns, but only if the switch was on.
    if (!on) m_fixedAmountSheets->setChecked(false);
    m_fixedAmountSheets->setEnabled(on);
}

bool OtherItemsStrip::fixedAmountOn() const
{
    return m_fixedAmountSheets->isChecked();
}

void OtherItemsStrip::setFixedAmountOn(bool on)
{
    m_fixedAmountSheets->setChecked(on);
}

// Sets the save button too, without asking whether the receipt is booked at once: the later of
// this call and setBookedAtOnce decides its state.
void OtherItemsStrip::setCommandsEnabled(bool on)
{
    for (QPushButton* b : {m_newItemButton, m_removeItemButton, m_saveReceiptButton}) b->setEnabled(on);
}

void OtherItemsStrip::focusNewItem()
{
    if (m_newItemButton->isEnabled() && isVisible()) m_newItemButton->setFocus();
}

void OtherItemsStrip::newItemLineClicked()
{
    const int line = m_state.addHandLine(false);
    m_lines.showLines();
    m_lines.editAt(line, ColItem);
}

void OtherItemsStrip::removeItemClicked()
{
    const int line = m_lines.currentLine();
    if (line < 0) return;
    if (!Messages::askYesNo(QStringLiteral("是否要删除第 %1 行票据数据？").arg(line + 1), Messages::appTitle(), MsgIcon::Information))
        return;
    // The last remaining line is replaced by a new one, so the receipt keeps a line to type in.
    if (m_state.lines().size() == 1) {
        m_state.clearLines();
        newItemLineClicked();
        return;
    }
    m_state.removeHandLine(line);
    m_lines.showLines();
    // The cursor goes to the last line, not to the neighbour of the removed one.
    m_lines.editAt(int(m_state.lines().size()) - 1, ColItem);
}

void OtherItemsStrip::saveOtherItemsClicked()
{
    const QList<DeskLine>& lines = m_state.lines();
    if (lines.isEmpty()) return;
    // The amount check looks at the first line only.
    if (lines.first().line.金额.isZero()) {
        Messages::info(QStringLiteral("您没有输入金额"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    // An unset hook counts as a no, and the click then ends without a message.
    if (!noPrint || !noPrint()) return;
    const QString refusal = handLinesRefusal(lines);
    if (!refusal.isEmpty()) {
        Messages::info(refusal, Messages::appTitle(), MsgIcon::None);
        return;
    }
    // Set only after the checks, so no message box opens under the wait cursor; it lasts through
    // both hooks below.
    StripBusyPointer busy;
    if (!save || !save()) return;
    if (saved) saved();
}

} // namespace collection
