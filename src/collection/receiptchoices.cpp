/*
 * Builds the panel where the cashier picks receipt type, book, sheet, dates, method, staff and
 * buyer texts, and hands the choices out as plain values. The choices narrow step by step: the
 * type decides which books are listed, the chosen book decides which blank sheets are listed, and
 * locating a sheet by number sets book and sheet together. Rows of the type and book boxes are
 * matched by index to m_types and m_books, so each box and its list must be refilled together.
 * Database reads go through runGuarded.
 */
#include "collection/receiptchoices.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "collection/sheetentries.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"

namespace collection {

namespace {

// Shows the wait cursor for the length of a scope. Qt keeps override cursors on a stack, so the
// destructor's restore pairs with the constructor's set on each way out, early returns included.
struct ChoicesBusyPointer {
    ChoicesBusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~ChoicesBusyPointer() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// Without a code of its own, an entry uses its text up to the first space: "03 abc" gives "03",
// and a text without a space is returned whole.
QString receiptTypeCode(const ReceiptTypeEntry& e)
{
    return e.code.isEmpty() ? e.text.section(QLatin1Char(' '), 0, 0) : e.code;
}

// Creates the controls, lays them out on a grid of eight columns and connects them last, so that
// filling in the starting dates raises none of the panel's handlers.
ReceiptChoices::ReceiptChoices(QWidget* panel) : QWidget(panel)
{
    setObjectName(QStringLiteral("receiptChoices"));
    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);
    m_receiptType = namedComboBox(this, QStringLiteral("Combo2"));
    m_receiptType->setMinimumContentsLength(10);
    m_noPrint = new QCheckBox(QStringLiteral("无需打印票据"), this);
    m_noPrint->setObjectName(QStringLiteral("Check6"));
    m_preIssued = new QCheckBox(QStringLiteral(" 预开票据"), this);
    m_preIssued->setObjectName(QStringLiteral("Check2"));
    m_bookLabel = new QLabel(QStringLiteral("票据簿"), this);
    m_bookLabel->setObjectName(QStringLiteral("Label1_18"));
    m_book = namedComboBox(this, QStringLiteral("Combo5"));
    m_book->setMinimumContentsLength(10);
    m_sheetLabel = new QLabel(QStringLiteral("票据"), this);
    m_sheetLabel->setObjectName(QStringLiteral("Label1_19"));
    m_sheet = namedComboBox(this, QStringLiteral("Combo8"));
    m_sheet->setMinimumContentsLength(8);
    m_locateSheet = namedLineEdit(this, QStringLiteral("Text10"));
    m_collectionDate = new DateBox(this, QStringLiteral("DTPicker1"));
    m_issueDate = new DateBox(this, QStringLiteral("DTPicker2"));
    m_collectionDate->setDate(QDate::currentDate());
    m_issueDate->setDate(QDate::currentDate());
    m_paymentMethod = namedComboBox(this, QStringLiteral("Combo1"));
    m_payee = namedComboBox(this, QStringLiteral("Combo7"));
    m_issuer = namedComboBox(this, QStringLiteral("Combo6"));
    g->addWidget(rightCaption(this, QStringLiteral("票据类型")), 0, 0);
    g->addWidget(m_receiptType, 0, 1);
    g->addWidget(m_noPrint, 0, 2);
    g->addWidget(m_preIssued, 0, 3);
    g->addWidget(m_bookLabel, 0, 4, Qt::AlignRight);
    g->addWidget(m_book, 0, 5);
    g->addWidget(m_sheetLabel, 0, 6, Qt::AlignRight);
    g->addWidget(m_sheet, 0, 7);
    g->addWidget(rightCaption(this, QStringLiteral("收款日期")), 1, 0);
    g->addWidget(m_collectionDate, 1, 1);
    g->addWidget(rightCaption(this, QStringLiteral("开票日期")), 1, 2);
    g->addWidget(m_issueDate, 1, 3);
    g->addWidget(rightCaption(this, QStringLiteral("收款方式")), 1, 4);
    g->addWidget(m_paymentMethod, 1, 5);
    auto* locate = new QLabel(QStringLiteral("定位票据"), this);
    locate->setObjectName(QStringLiteral("Label2"));
    g->addWidget(locate, 1, 6, Qt::AlignRight);
    g->addWidget(m_locateSheet, 1, 7);
    g->addWidget(rightCaption(this, QStringLiteral("收款人")), 2, 0);
    g->addWidget(m_payee, 2, 1);
    g->addWidget(rightCaption(this, QStringLiteral("开票人")), 2, 2);
    g->addWidget(m_issuer, 2, 3);
    const char* payerLabels[5] = {"付款人", "税号", "地址电话", "银行账号", "备注"};
    for (int i = 0; i < 5; ++i) {
        QLineEdit* t = m_payerTexts[i] = namedLineEdit(this, QStringLiteral("Text5_%1").arg(i));
        // A text filled in for the cashier shows from its beginning in a narrow box.
        connect(t, &QLineEdit::textChanged, t, [t] {
            // With the focus in the box the user is typing, and a jump to position 0 after each
            // key would put the next character in front of the last.
            if (!t->hasFocus()) t->setCursorPosition(0);
        });
    }
    g->addWidget(rightCaption(this, QString::fromUtf8(payerLabels[0])), 2, 4);
    g->addWidget(m_payerTexts[0], 2, 5, 1, 3);
    g->addWidget(rightCaption(this, QString::fromUtf8(payerLabels[1])), 3, 0);
    g->addWidget(m_payerTexts[1], 3, 1);
    // A buyer's tax number (18 characters) shows whole.
    m_payerTexts[1]->setMinimumWidth(m_payerTexts[1]->fontMetrics().horizontalAdvance(QStringLiteral("91330100MA2F678XXW")) + 14);
    g->addWidget(rightCaption(this, QString::fromUtf8(payerLabels[2])), 3, 2);
    g->addWidget(m_payerTexts[2], 3, 3);
    g->addWidget(rightCaption(this, QString::fromUtf8(payerLabels[3])), 3, 4);
    g->addWidget(m_payerTexts[3], 3, 5, 1, 3);
    g->addWidget(rightCaption(this, QString::fromUtf8(payerLabels[4])), 4, 0);
    g->addWidget(m_payerTexts[4], 4, 1, 1, 3);
    m_noPayerLink = new QCheckBox(QStringLiteral("开具无付款人关联信息票据"), this);
    m_noPayerLink->setObjectName(QStringLiteral("Check4"));
    // Starts disabled; it can be ticked by hand only after setNoPayerLinkEnabled(true).
    m_noPayerLink->setEnabled(false);
    g->addWidget(m_noPayerLink, 4, 4, 1, 4);
    // Spare width goes to the columns that mostly hold inputs, so the captions stay close to their
    // boxes.
    for (int c : {1, 3, 5, 7}) g->setColumnStretch(c, 1);

    // activated fires only when the user picks an entry. Code that selects a book itself, as
    // locateSheetKey does, has to call chooseBook too, or the sheets of the earlier book stay
    // listed.
    connect(m_book, &QComboBox::activated, this, [this] { chooseBook(); });
    connect(m_locateSheet, &QLineEdit::returnPressed, this, [this] { locateSheetKey(Qt::Key_Return); });
    connect(m_receiptType, &QComboBox::activated, this, &ReceiptChoices::receiptTypeActivated);
    connect(m_noPrint, &QCheckBox::clicked, this, &ReceiptChoices::noPrintClicked);
    // Unlike activated and clicked, currentIndexChanged also fires when code changes the index, so
    // refilling the methods reaches paymentMethodChanged as well.
    connect(m_paymentMethod, &QComboBox::currentIndexChanged, this, &ReceiptChoices::paymentMethodChanged);
}

// Takes a snapshot of the panel; later edits do not reach it. With no method selected,
// methodChosen is false and the method is a null string.
ReceiptChoiceValues ReceiptChoices::values() const
{
    ReceiptChoiceValues v;
    v.methodChosen = m_paymentMethod->currentIndex() >= 0;
    v.method = v.methodChosen ? m_paymentMethod->currentText() : QString();
    v.collector = m_payee->currentText();
    v.issuer = m_issuer->currentText();
    v.collectionDate = m_collectionDate->date();
    v.issueDate = m_issueDate->date();
    v.noPrint = m_noPrint->isChecked();
    v.preIssued = m_preIssued->isChecked();
    v.noPayerLink = m_noPayerLink->isChecked();
    v.buyer = Buyer{m_payerTexts[0]->text(), m_payerTexts[1]->text(), m_payerTexts[2]->text(), m_payerTexts[3]->text(), m_payerTexts[4]->text()};
    return v;
}

void ReceiptChoices::setReceiptTypes(const QList<ReceiptTypeEntry>& types, int chosen)
{
    // The list is replaced before the box is filled, since chosenType uses the box's index to look
    // into it. chosen is an index into types, and -1 selects nothing.
    m_types = types;
    m_receiptType->clear();
    for (const ReceiptTypeEntry& e : types) m_receiptType->addItem(e.text, e.kind);
    m_receiptType->setCurrentIndex(chosen);
}

void ReceiptChoices::setPaymentMethods(const QList<PaymentMethod>& methods)
{
    m_paymentMethod->clear();
    for (const PaymentMethod& m : methods) m_paymentMethod->addItem(m.name, m.id);
    // Adding the first item to an empty combo box selects it. Setting the index back to -1 makes
    // the cashier choose a method instead of silently taking the first.
    m_paymentMethod->setCurrentIndex(-1);
}

// Payee and issuer get the same names and both start at index me; -1 leaves both without a
// selection.
void ReceiptChoices::setStaff(const QStringList& staff, int me)
{
    for (QComboBox* box : {m_payee, m_issuer}) {
        box->clear();
        box->addItems(staff);
        box->setCurrentIndex(me);
    }
}

// setChecked does not emit clicked, so noPrintClicked follows only a click by the user, not this
// call.
void ReceiptChoices::setNoPrint(bool on)
{
    m_noPrint->setChecked(on);
}

void ReceiptChoices::setNoPrintEnabled(bool on)
{
    m_noPrint->setEnabled(on);
}

void ReceiptChoices::setBookChoiceEnabled(bool on)
{
    // The element type is spelled out because labels and combo boxes have no common type that
    // could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{m_bookLabel, m_sheetLabel, m_book, m_sheet}) w->setEnabled(on);
}

void ReceiptChoices::setDatesEnabled(bool on)
{
    m_collectionDate->setEnabled(on);
    m_issueDate->setEnabled(on);
}

void ReceiptChoices::resetDates()
{
    m_collectionDate->setDate(QDate::currentDate());
    m_issueDate->setDate(QDate::currentDate());
}

void ReceiptChoices::setNoPayerLink(bool on)
{
    m_noPayerLink->setChecked(on);
}

void ReceiptChoices::setNoPayerLinkEnabled(bool on)
{
    m_noPayerLink->setEnabled(on);
}

void ReceiptChoices::setBuyerText(BuyerBox box, const QString& text)
{
    // The enum value is the index of the text box, so its order has to agree with the order in
    // which values() reads the boxes into the Buyer.
    m_payerTexts[int(box)]->setText(text);
}

void ReceiptChoices::clearBuyer()
{
    for (QLineEdit* t : m_payerTexts) t->clear();
}

// A null string leaves its box as it is, while an empty one clears it. For example name "A", a
// null tax number and an empty address set the name, keep the tax number and clear the address.
// The remark box is never touched.
void ReceiptChoices::takeBuyerTitle(const QString& name, const QString& taxNo, const QString& address, const QString& account)
{
    const QString values[4] = {name, taxNo, address, account};
    for (int i = 0; i < 4; ++i)
        if (!values[i].isNull()) m_payerTexts[i]->setText(values[i]);
}

void ReceiptChoices::focusBuyer(BuyerBox box)
{
    m_payerTexts[int(box)]->setFocus();
}

void ReceiptChoices::focusReceiptType()
{
    m_receiptType->setFocus();
}

// Returns null when nothing is selected. The pointer leads into m_types and is good only until
// setReceiptTypes replaces that list, so it should be used at once and not kept.
const ReceiptTypeEntry* ReceiptChoices::chosenType() const
{
    const int i = m_receiptType->currentIndex();
    return i >= 0 && i < m_types.size() ? &m_types.at(i) : nullptr;
}

// An empty result means no book is chosen; chooseBook relies on that to do nothing.
QString ReceiptChoices::chosenBook() const
{
    const int i = m_book->currentIndex();
    return i < 0 || i >= m_books.size() ? QString() : m_books.at(i).book;
}

QString ReceiptChoices::chosenSheet() const
{
    return chosenSheetNumber(m_sheet);
}

// 0 stands for no sheet selected; otherwise the id is the one stored with the entry by
// addSheetEntry.
qint64 ReceiptChoices::chosenSheetId() const
{
    return m_sheet->currentIndex() < 0 ? 0 : m_sheet->currentData().toLongLong();
}

// Takes the selected sheet off the list and moves on to the first one left, or to no selection
// when the list is empty. It changes the box only, not the database.
void ReceiptChoices::dropChosenSheet()
{
    const int i = m_sheet->currentIndex();
    if (i < 0) return;
    m_sheet->removeItem(i);
    m_sheet->setCurrentIndex(m_sheet->count() > 0 ? 0 : -1);
}

void ReceiptChoices::clearBooks()
{
    m_book->clear();
    m_sheet->clear();
    // Cleared along with the box, so that no index can point to a book that is no longer shown.
    m_books.clear();
}

// Lists the books of the current department for the chosen type. Without a type it only shows a
// message and leaves the present lists alone.
void ReceiptChoices::listBooks()
{
    const ReceiptTypeEntry* e = chosenType();
    if (!e) {
        Messages::info(QStringLiteral("请选择票据类型"));
        return;
    }
    m_book->clear();
    m_sheet->clear();
    runGuarded([&] { m_books = receiptBooks(Db::shared(), Session::current().CurrentDeptNo, receiptTypeCode(*e)); });
    for (const ReceiptBook& b : m_books) m_book->addItem(b.text());
    // No book is preselected, and the sheet box stays empty until one is chosen.
    m_book->setCurrentIndex(-1);
}

// Loads the blank sheets of the chosen book and selects the first. The sheet box is cleared only
// after the read has succeeded, so a failed read leaves the entries that were there.
void ReceiptChoices::chooseBook()
{
    const QString book = chosenBook();
    if (book.isEmpty()) return;
    ChoicesBusyPointer busy;
    QList<BlankSheet> sheets;
    if (!runGuarded([&] { sheets = blankSheets(Db::shared(), book); })) return;
    m_sheet->clear();
    for (const BlankSheet& s : sheets) addSheetEntry(m_sheet, s.number, s.id);
    m_sheet->setCurrentIndex(sheets.isEmpty() ? -1 : 0);
}

void ReceiptChoices::locateSheetKey(int key)
{
    // Lets a caller pass on any key press; keys other than Return and Enter are ignored.
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
    const ReceiptTypeEntry* e = chosenType();
    std::optional<SheetPlace> place;
    // Without a receipt type the search is skipped and place stays empty, which ends in the
    // not-found message below.
    if (e) runGuarded([&] { place = locateSheet(Db::shared(), m_locateSheet->text(), receiptTypeCode(*e)); });
    bool found = false;
    if (place) {
        for (int i = 0; i < m_book->count() && !found; ++i)
            if (i < m_books.size() && m_books.at(i).book == place->book) {
                // The book is selected first because chooseBook reads the current index, and the
                // sheet can be looked up only once chooseBook has filled the box.
                m_book->setCurrentIndex(i);
                chooseBook();
                // Exact matching keeps a search for 12 from stopping at 123. The sheet may belong
                // to the book and still be missing here, since the box holds blank sheets only;
                // that counts as not found.
                const int s = m_sheet->findText(place->number, Qt::MatchExactly);
                if (s >= 0) m_sheet->setCurrentIndex(s);
                found = s >= 0;
                break;
            }
    }
    if (!found) Messages::info(QStringLiteral("未找到匹配的票据本和票据，请核对！"), QStringLiteral("提醒"));
}

} // namespace collection
