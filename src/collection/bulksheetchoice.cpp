/*
 * Drives the receipt type, the no-print switch, the book list and the sheet list as one chain: a
 * type decides what the switch may be, the switch enables the lists, a book fills the sheets.
 * setTypes() must come first, since chosenType() looks the current index up in the types stored
 * there. Database reads go through runWork(), and each change of the switch goes through
 * applySwitch(), which passes the state on to `switched`. The results are read back with noPrint()
 * and chosenSheet().
 */
#include "collection/bulksheetchoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "collection/deskchoices.h"
#include "collection/sheetentries.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/text.h"

namespace collection {

// The grid must already be installed on a widget, because that widget becomes the parent of the
// controls.
BulkSheetChoice::BulkSheetChoice(QGridLayout* g, int firstRow, QObject* parent) : QObject(parent)
{
    setObjectName(S("sheetChoice"));
    QWidget* w = g->parentWidget();
    auto label = [&](const char* text, int row, int col) {
        QLabel* l = namedLabel(w, S(text));
        g->addWidget(l, row, col);
        return l;
    };
    const int row = firstRow;
    label("票据类型", row, 0);
    m_receiptType = namedComboBox(w, S("Combo2"));
    m_receiptType->setMinimumWidth(200);
    g->addWidget(m_receiptType, row, 1);
    m_noPrintSwitch = new QCheckBox(S("无需打印票据"), w);
    m_noPrintSwitch->setObjectName(S("Check6"));
    g->addWidget(m_noPrintSwitch, row, 2);
    auto* locate = label("定位票据", row, 4);
    locate->setStyleSheet(S("color: red;"));
    m_locateBox = namedLineEdit(w, S("Text10"));
    g->addWidget(m_locateBox, row, 5);
    m_bookLabel = label("票据簿", row + 1, 0);
    m_bookLabel->setObjectName(S("Label1(18)"));
    m_bookChoice = namedComboBox(w, S("Combo5"));
    g->addWidget(m_bookChoice, row + 1, 1);
    m_sheetLabel = label("票据", row + 1, 2);
    m_sheetLabel->setObjectName(S("Label1(19)"));
    m_sheetChoice = namedComboBox(w, S("Combo8"));
    m_sheetChoice->setMinimumWidth(140);
    g->addWidget(m_sheetChoice, row + 1, 3);

    // `activated` and `clicked` fire for the user's actions only. Code that sets an index or the
    // switch itself must therefore call the follow-up step, as setTypes() and Text10_Enter() do.
    connect(m_receiptType, qOverload<int>(&QComboBox::activated), this, [this] { Combo2_Click(); });
    connect(m_noPrintSwitch, &QCheckBox::clicked, this, [this] { Check6_Click(); });
    connect(m_bookChoice, qOverload<int>(&QComboBox::activated), this, [this] { Combo5_Click(); });
    connect(m_locateBox, &QLineEdit::returnPressed, this, [this] { Text10_Enter(); });
    selectAllOnFocus({m_locateBox});
}

bool BulkSheetChoice::runWork(const QString& what, const std::function<void()>& work)
{
    // Without a guard the work runs bare and counts as done, and an exception from it reaches the
    // caller.
    return guard ? guard(what, work) : (work(), true);
}

void BulkSheetChoice::setTypes(const QList<BulkReceiptType>& types, int chosen)
{
    m_types = types;
    m_receiptType->clear();
    for (const BulkReceiptType& t : m_types) m_receiptType->addItem(t.text, t.code);
    m_receiptType->setCurrentIndex(chosen);
    // Applied even when no type is chosen, so the listener learns the switch's state at once.
    applySwitch();
    if (m_receiptType->currentIndex() >= 0) Combo2_Click();
}

// The pointer leads into m_types and is good only until the next setTypes(). Null when nothing is
// chosen.
const BulkReceiptType* BulkSheetChoice::chosenType() const
{
    const int i = m_receiptType->currentIndex();
    return i >= 0 && i < m_types.size() ? &m_types.at(i) : nullptr;
}

void BulkSheetChoice::setBookChoiceEnabled(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(m_bookChoice), static_cast<QWidget*>(m_sheetChoice), static_cast<QWidget*>(m_bookLabel),
                       static_cast<QWidget*>(m_sheetLabel)})
        w->setEnabled(on);
}

void BulkSheetChoice::Combo2_Click()
{
    const BulkReceiptType* t = chosenType();
    if (!t) return;
    // The last type is recognised by position, not by code: with five types it is index 4.
    // Reordering the list changes which type locks the switch.
    if (m_receiptType->currentIndex() == m_receiptType->count() - 1) {
        m_noPrintSwitch->setChecked(true);
        // Must run before the lines below: with the switch on it enables the book controls, which
        // this type then disables again. The books stay in the list, only deselected.
        applySwitch();
        m_noPrintSwitch->setEnabled(false);
        m_bookChoice->setCurrentIndex(-1);
        m_sheetChoice->setCurrentIndex(-1);
        setBookChoiceEnabled(false);
        return;
    }
    m_noPrintSwitch->setEnabled(true);
    // Codes 2, 3 and 4 start with the switch off. Going from code 1 with the switch on to code 3
    // turns it off and disables the lists, and the user has to tick it again to get books.
    if ((t->code == 2 || t->code == 3 || t->code == 4) && m_noPrintSwitch->isChecked()) {
        m_noPrintSwitch->setChecked(false);
        applySwitch();
    }
    if (m_noPrintSwitch->isChecked()) {
        setBookChoiceEnabled(true);
        if (t->code == 1 || t->code == 3 || t->code == 4)
            refreshBooks();
        else {
            m_bookChoice->clear();
            m_sheetChoice->clear();
        }
    } else {
        setBookChoiceEnabled(false);
    }
}

void BulkSheetChoice::Check6_Click()
{
    applySwitch();
    if (!m_noPrintSwitch->isChecked()) return;
    const BulkReceiptType* t = chosenType();
    // The last type takes no book, so nothing is read for it.
    if (!t || m_receiptType->currentIndex() == m_receiptType->count() - 1) return;
    if (t->code == 1 || t->code == 3 || t->code == 4)
        refreshBooks();
    else {
        m_bookChoice->clear();
        m_sheetChoice->clear();
    }
}

void BulkSheetChoice::applySwitch()
{
    const bool on = m_noPrintSwitch->isChecked();
    setBookChoiceEnabled(on);
    // The listener is told on each call, changed or not, so it must bear being told the same state
    // twice.
    if (switched) switched(on);
}

void BulkSheetChoice::refreshBooks()
{
    const BulkReceiptType* t = chosenType();
    // Both lists are emptied before the read, so a failed read leaves no books of the former type
    // behind.
    m_bookChoice->clear();
    m_sheetChoice->clear();
    if (!t) return;
    runWork(S("读取票据簿"), [&] {
        for (const QString& book : bulkBooks(Db::shared(), Session::current().CurrentDeptNo, t->word()))
            m_bookChoice->addItem(book + QLatin1Char(' ') + t->name(), book);
    });
    // A combo box selects the first entry added to it by itself. Undoing that makes the user pick
    // a book, and the sheets stay empty until then.
    m_bookChoice->setCurrentIndex(-1);
}

void BulkSheetChoice::Combo5_Click()
{
    refreshSheets();
}

void BulkSheetChoice::refreshSheets()
{
    m_sheetChoice->clear();
    // The book number is the entry's data, as its text also carries the type's name. With no book
    // chosen the data is empty and the sheets stay cleared.
    const QString book = m_bookChoice->currentData().toString();
    if (book.isEmpty()) return;
    runWork(S("读取票据"), [&] {
        for (const BlankSheet& s : blankSheets(Db::shared(), book)) addSheetEntry(m_sheetChoice, s.number, s.id);
    });
    m_sheetChoice->setCurrentIndex(m_sheetChoice->count() > 0 ? 0 : -1);
}

void BulkSheetChoice::Text10_Enter()
{
    // A sheet number repeats from book to book: the sheet sought is the one of a listed
    // book, whatever type is chosen now (the books stay listed, disabled, after "不记录票据信息").
    std::optional<SheetPlace> place;
    runWork(S("定位票据"), [&] { place = locateListedSheet(Db::shared(), m_locateBox->text(), listedBooks()); });
    bool found = false;
    if (place) {
        for (int i = 0; i < m_bookChoice->count(); ++i)
            if (m_bookChoice->itemData(i).toString() == place->book) {
                m_bookChoice->setCurrentIndex(i);
                refreshSheets();
                // The book may be listed while the number is not among its blank sheets. The book
                // then stays chosen with its first sheet, and the message below still appears.
                const int s = m_sheetChoice->findText(place->number);
                if (s >= 0) {
                    m_sheetChoice->setCurrentIndex(s);
                    found = true;
                }
                break;
            }
    }
    if (!found) Messages::info(S("未找到匹配的票据本和票据，请核对！"), S("提醒"));
}

QStringList BulkSheetChoice::listedBooks() const
{
    QStringList books;
    for (int i = 0; i < m_bookChoice->count(); ++i) books << m_bookChoice->itemData(i).toString();
    return books;
}

bool BulkSheetChoice::noPrint() const
{
    return m_noPrintSwitch->isChecked();
}

std::optional<SheetRef> BulkSheetChoice::chosenSheet() const
{
    // A book without a sheet gives no result. The switch is not consulted here; noPrint() answers
    // for it.
    if (m_sheetChoice->currentIndex() < 0) return std::nullopt;
    return SheetRef{m_bookChoice->currentData().toString().trimmed(), chosenSheetNumber(m_sheetChoice),
                    m_sheetChoice->currentData().toLongLong()};
}

void BulkSheetChoice::dropChosenSheet()
{
    // Only the list entry goes; the database is not touched. The first entry left becomes current:
    // of 101, 102 and 103, dropping 101 selects 102, while dropping 102 selects 101.
    m_sheetChoice->removeItem(m_sheetChoice->currentIndex());
    m_sheetChoice->setCurrentIndex(m_sheetChoice->count() > 0 ? 0 : -1);
}

} // namespace collection
