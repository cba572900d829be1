/*
 * Lets the cashier pick a book and one of its free sheets, then confirm the sheet or void it.
 * setStock must come before 票据簿列表, which reads the books and goes on to 票据编号列表 for the first one;
 * choosing another book rereads the sheets. Confirming hides the panel and calls onConfirmed,
 * after which chosenSheetId still gives the choice. Database errors end in a message box here and
 * do not reach the owner.
 */
#include "receipts/sheetchoicepanel.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "common/controls.h"
#include "common/db.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/text.h"

namespace {

// A listed sheet's number, beside its ID.
constexpr int kListedSheetNumberRole = Qt::UserRole + 1;

// The hourglass while a list is read.
struct BusyPointer {
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. The destructor
    // gives it even when a query throws, and copying is barred because a copy would restore twice.
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

// The panel's boxes, like the dialog's, carry neither a title nor an icon of their own.
void panelSay(const QString& text)
{
    Messages::info(text, Messages::appTitle(), MsgIcon::None);
}
bool panelAsk(const QString& text)
{
    return Messages::askYesNo(text, Messages::appTitle(), MsgIcon::None);
}
} // namespace

// The number is part of the text because the sheet stays unvoided, and the cashier needs it to
// void the sheet later.
QString receipts::voidFailedText(const QString& number, const DbError& e)
{
    return S("票据") + number + S("没有作废成功：") + e.text() + S("\n请记住本票据的编号，等系统恢复运行后作废该票据，切记！");
}

SheetChoicePanel::SheetChoicePanel(QWidget* screen) : QWidget(screen)
{
    setObjectName(S("Picture4"));
    setAutoFillBackground(true);
    // The selector uses the object name set above, which keeps the border off the labels and boxes
    // inside; renaming the panel means changing both.
    setStyleSheet(S("#Picture4 { border: 1px solid gray; }"));
    auto* grid = new QGridLayout(this);
    auto* heading = new QLabel(S("请选择票据编号"), this);
    heading->setObjectName(S("Label3_0"));
    grid->addWidget(heading, 0, 0, 1, 2);
    grid->addWidget(new QLabel(S("票据簿编号"), this), 1, 0);
    m_books = namedComboBox(this, S("Combo1"));
    m_books->setMinimumWidth(200);
    grid->addWidget(m_books, 1, 1);
    grid->addWidget(new QLabel(S("票据编号"), this), 2, 0);
    m_sheets = namedComboBox(this, S("Combo2"));
    grid->addWidget(m_sheets, 2, 1);
    m_confirmButton = namedButton(this, S("确定"), S("Command5"));
    m_voidButton = namedButton(this, S("作废票据"), S("Command6"));
    grid->addWidget(m_voidButton, 3, 0);
    grid->addWidget(m_confirmButton, 3, 1);
    hide();
    // Hidden on its own account, so showing the panel does not bring the button up; offerVoid has
    // to be called for that.
    m_voidButton->hide();
    m_voidButton->setEnabled(false);

    connect(m_confirmButton, &QPushButton::clicked, this, [this] { 确定编号(); });
    connect(m_voidButton, &QPushButton::clicked, this, [this] { 票据作废(); });
    connect(m_books, &QComboBox::currentIndexChanged, this, [this] { 票据编号列表(); });
    // Clearing the list moves the index to -1, which also disables voiding while no sheet is
    // selected.
    connect(m_sheets, &QComboBox::currentIndexChanged, this, [this] { m_voidButton->setEnabled(m_sheets->currentIndex() >= 0); });
}

void SheetChoicePanel::setStock(const QString& layoutCode, const QString& layoutName, const receipts::Issuer& who)
{
    m_layoutCode = layoutCode;
    m_layoutName = layoutName;
    m_who = who;
}

void SheetChoicePanel::offerVoid()
{
    m_voidButton->show();
}

// Zero means that nothing is chosen; storeOnSheet refuses it as well.
qint64 SheetChoicePanel::chosenSheetId() const
{
    return m_sheets->currentIndex() >= 0 ? m_sheets->currentData().toLongLong() : 0;
}

void SheetChoicePanel::票据簿列表()
{
    // The first item added to an empty box becomes current and would trigger a read of its sheets.
    // Signals stay blocked during filling, so the sheets are read once, by the explicit call at
    // the end.
    m_books->blockSignals(true);
    m_books->clear();
    m_sheets->clear();
    runGuarded(
        [&] {
            // The item's data is the bare book number used for queries, while the type name is
            // only in the visible text. A book without a type name shows the layout's name.
            for (const receipts::BookEntry& b : receipts::openBooks(Db::shared(), m_layoutCode, m_who.deptNo))
                m_books->addItem(b.book + S(" ") + (b.typeName.isEmpty() ? m_layoutName : b.typeName), b.book);
        },
        [&](const DbError& e) { panelSay(e.text()); });
    m_books->blockSignals(false);
    if (m_books->count() > 0) {
        m_books->setCurrentIndex(0);
        票据编号列表();
    }
}

void SheetChoicePanel::票据编号列表()
{
    m_sheets->clear();
    const QString book = m_books->currentData().toString();
    // With no book selected the data is empty, and the sheet list simply stays cleared.
    if (book.isEmpty()) return;
    if (!runGuarded(
            [&] {
                // Scoped to this lambda, so the normal pointer is back before the error handler
                // opens its box.
                const BusyPointer busy;
                QList<receipts::SheetEntry> listed = receipts::freeSheets(Db::shared(), book);
                // The sheet printed wrongly a moment ago may be chosen again.
                const receipts::StoredReceipt misprinted = pending ? pending() : receipts::StoredReceipt{};
                // The misprinted sheet is already issued, so freeSheets leaves it out. It is
                // offered only under its own book, and at the front, where it becomes the
                // preselected entry.
                if (misprinted.id && misprinted.book == book) listed.prepend(receipts::SheetEntry{misprinted.id, misprinted.number});
                for (const receipts::SheetEntry& s : listed) {
                    m_sheets->addItem(s.number, s.id);
                    m_sheets->setItemData(m_sheets->count() - 1, s.number, kListedSheetNumberRole);
                }
            },
            [&](const DbError& e) { panelSay(e.text()); }))
        return;
    if (m_sheets->count() > 0) m_sheets->setCurrentIndex(0);
    m_voidButton->setEnabled(m_sheets->count() > 0);
}

void SheetChoicePanel::确定编号()
{
    if (chosenSheetId() == 0) {
        panelSay(S("请确定票据编号"));
        return;
    }
    // The panel closes before the callback runs; hiding does not clear the selection.
    hide();
    if (onConfirmed) onConfirmed();
}

void SheetChoicePanel::票据作废()
{
    const qint64 id = chosenSheetId();
    if (!id) return;
    // Read before the void, because the failure message needs it too.
    const QString number = m_sheets->currentData(kListedSheetNumberRole).toString();
    if (!panelAsk(S("确认要作废") + number + S(" 这张单据"))) return;
    if (!runGuarded(
            [&] {
                // The returned false, for a sheet somebody else has already voided, is treated
                // like success: onVoided runs and the list is read again.
                receipts::voidSheetRetrying(Db::shared(), id, S("打印错误"), m_who);
                if (onVoided) onVoided(id);
            },
            [&](const DbError& e) { panelSay(receipts::voidFailedText(number, e)); }))
        return;
    票据编号列表();
}
