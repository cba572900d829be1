/*
 * Builds the receipt controls and the line grid, and keeps the choices in step along a chain: the
 * type leads to the no-print box, the box to the books, and a book to its blank sheets. Choosing a
 * recorded type continues through noPrintClicked, so the books are reloaded for the new type while
 * the box is ticked. Book and sheet can be used only while it is ticked. `changed` is called at
 * the end of a type or tick change, after the controls have their new state.
 */
#include "ending/settlementreceiptpage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <optional>

#include "collection/deskchoices.h"
#include "collection/sheetentries.h"
#include "common/db.h"
#include "common/guarded.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/text.h"
#include "ending/frm合同中止结账处理_columns.h"

SettlementReceiptPage::SettlementReceiptPage()
{
    setObjectName(S("Picture1"));
    auto* p1 = new QVBoxLayout(this);
    p1->setContentsMargins(3, 3, 3, 3);
    auto* receiptRow = new QHBoxLayout;
    receiptRow->addWidget(new QLabel(S("收款方式"), this));
    receiptMethods = new QComboBox(this);
    receiptMethods->setObjectName(S("Combo3"));
    receiptRow->addWidget(receiptMethods);
    receiptRow->addWidget(new QLabel(S("票据类型"), this));
    receiptType = new QComboBox(this);
    receiptType->setObjectName(S("Combo2"));
    // The order of these entries carries meaning: recorded() takes the last one as "not recorded",
    // and LoadReceiptBooks maps indexes 0 to 2 to book kinds. A new type has to be fitted into
    // both.
    receiptType->addItems({S("税控发票"), S("非税控发票"), S("收据"), S("不记录票据信息!")});
    receiptRow->addWidget(receiptType);
    noReceiptPrint = new QCheckBox(S("无需打印票据"), this);
    noReceiptPrint->setObjectName(S("Check6"));
    receiptRow->addWidget(noReceiptPrint);
    receiptBookLabel = new QLabel(S("票据簿"), this);
    receiptBookLabel->setObjectName(S("Label1_18"));
    receiptRow->addWidget(receiptBookLabel);
    receiptBook = new QComboBox(this);
    receiptBook->setObjectName(S("Combo5"));
    receiptBook->setMinimumWidth(150);
    receiptRow->addWidget(receiptBook);
    receiptLabel = new QLabel(S("票据"), this);
    receiptLabel->setObjectName(S("Label1_19"));
    receiptRow->addWidget(receiptLabel);
    receiptSheet = new QComboBox(this);
    receiptSheet->setObjectName(S("Combo8"));
    receiptSheet->setMinimumWidth(110);
    receiptRow->addWidget(receiptSheet);
    receiptRow->addStretch();
    p1->addLayout(receiptRow);
    lines = new Grid(this);
    lines->setObjectName(S("MSFlexGrid3"));
    p1->addWidget(lines, 1);

    ending::settlementview::setupGrid(lines, {S("项  目"), S("摘  要"), S("单位"), S("数量"), S("单价"), S("金额"), QString(), S("对应科目"), QString()},
              {Grid::AlignLeft, Grid::AlignLeft, Grid::AlignCenter, Grid::AlignRight, Grid::AlignRight, Grid::AlignRight, Grid::AlignLeft,
               Grid::AlignLeft},
              1);
    lines->setColWidth(ending::settlementview::kReceiptMarker, 150);
    lines->setCellBackColor(0, ending::settlementview::kReceiptMarker, QColor(255, 128, 128));

    // Book and sheet start disabled to match the unticked box, as noPrintClicked would leave them.
    receiptBook->setEnabled(false);
    receiptSheet->setEnabled(false);
    receiptBookLabel->setEnabled(false);
    receiptLabel->setEnabled(false);

    // activated and clicked fire on user action only. Code that sets a type or the tick itself
    // must call the matching method to get the same effects.
    connect(receiptType, &QComboBox::activated, this, [this] { typeChosen(); });
    connect(noReceiptPrint, &QCheckBox::clicked, this, [this] { noPrintClicked(); });
    connect(receiptBook, &QComboBox::activated, this, [this] { bookChosen(); });
}

void SettlementReceiptPage::tellChanged()
{
    if (changed) changed();
}

bool SettlementReceiptPage::recorded() const
{
    // With no type chosen the index is -1, which differs from the last index, so the result is
    // then true as well.
    return receiptType->currentIndex() != receiptType->count() - 1;
}

bool SettlementReceiptPage::unprinted() const
{
    // A tick survives when typeChosen disables the box, so the enabled state is tested too.
    // Otherwise an old tick would still count after the type was changed to the unrecorded one.
    return noReceiptPrint->isChecked() && noReceiptPrint->isEnabled();
}

void SettlementReceiptPage::typeChosen()
{
    if (!recorded()) {
        for (QWidget* w : QList<QWidget*>{receiptBookLabel, receiptLabel, receiptBook, receiptSheet, noReceiptPrint}) w->setEnabled(false);
        tellChanged();
        return;
    }
    noReceiptPrint->setEnabled(true);
    // Run even though the tick itself has not changed: it sets the four book and sheet controls
    // again after an unrecorded type, and reloads the books because their kind depends on the
    // type.
    noPrintClicked();
}

void SettlementReceiptPage::noPrintClicked()
{
    const bool ticked = noReceiptPrint->isChecked();
    for (QWidget* w : QList<QWidget*>{receiptBookLabel, receiptLabel, receiptBook, receiptSheet}) w->setEnabled(ticked);
    // Unticking only disables the lists and leaves their entries and choice in place, so hasBook()
    // and hasSheet() can still be true afterwards.
    if (ticked) LoadReceiptBooks();
    tellChanged();
}

void SettlementReceiptPage::LoadReceiptBooks()
{
    // AnyPlain stays in force when the index is none of 0 to 2, such as -1 for no type chosen.
    collection::BookKind kind = collection::BookKind::AnyPlain;
    switch (receiptType->currentIndex()) {
    case 0: kind = collection::BookKind::TaxControl; break;
    case 1: kind = collection::BookKind::PlainInvoice; break;
    case 2: kind = collection::BookKind::PlainReceipt; break;
    default: break;
    }
    receiptBook->clear();
    // The sheets belong to a book of the old list, so they go together with the books.
    receiptSheet->clear();
    QList<collection::ReceiptBook> books;
    runGuarded([&] { books = collection::receiptBooksOfKind(Db::shared(), Session::current().CurrentDeptNo, kind); },
               [](const DbError& e) { Messages::info(e.nativeCode() + QLatin1Char(' ') + e.text(), Messages::programName()); });
    for (const collection::ReceiptBook& b : books) receiptBook->addItem(b.text(), b.book);
    // Qt selects the first entry added to an empty combo box. Resetting to -1 makes the user pick
    // a book, and that pick is what loads its sheets.
    receiptBook->setCurrentIndex(-1);
}

void SettlementReceiptPage::bookChosen()
{
    LoadReceiptSheets();
}

void SettlementReceiptPage::LoadReceiptSheets()
{
    receiptSheet->clear();
    // Without a chosen book there is no code to query with, and the sheet list stays empty.
    if (receiptBook->currentIndex() < 0) return;
    QList<collection::BlankSheet> sheets;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A failure gives the normal pointer back first, then its text in a plain box.
    std::optional<QString> failure;
    // The error text is only stored here, because a message box opened at this point would appear
    // under the wait cursor.
    runGuarded([&] { sheets = collection::blankSheets(Db::shared(), receiptBook->currentData().toString()); },
               [&](const DbError& e) { failure = e.text(); });
    QApplication::restoreOverrideCursor();
    if (failure) Messages::show(*failure, Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
    for (const collection::BlankSheet& s : sheets) collection::addSheetEntry(receiptSheet, s.number, s.id);
    // Unlike the books, the first sheet is chosen at once, so picking a book is enough to have a
    // sheet whenever the book has one.
    receiptSheet->setCurrentIndex(sheets.isEmpty() ? -1 : 0);
}

void SettlementReceiptPage::showLines(const QList<ending::settlement::ReceiptEntry>& receipt)
{
    lines->setRedraw(false);
    lines->clearBody();
    for (const ending::settlement::ReceiptEntry& e : receipt) {
        // Unit, quantity and unit price stay blank because these lines carry just an amount. The
        // unnamed last column holds the fee item code.
        const int row = lines->AddItem({e.line.项目, e.line.摘要, QString(), QString(), QString(), e.line.金额.toString(2), QString(),
                                        e.accountText(), e.line.收费项目代号});
        lines->setCellBackColor(row, ending::settlementview::kReceiptMarker, QColor(255, 128, 128));
        ending::settlementview::fitColumns(lines, row, 1);
    }
    lines->setRedraw(true);
}

void SettlementReceiptPage::addMethod(const QString& name, const QVariant& id)
{
    receiptMethods->addItem(name, id);
}

void SettlementReceiptPage::chooseFirstMethod()
{
    receiptMethods->setCurrentIndex(receiptMethods->count() > 0 ? 0 : -1);
}

bool SettlementReceiptPage::hasMethod() const
{
    return receiptMethods->currentIndex() >= 0;
}

QString SettlementReceiptPage::methodText() const
{
    return receiptMethods->currentText();
}

void SettlementReceiptPage::chooseNoType()
{
    // setCurrentIndex does not emit activated, so typeChosen does not run and the enabled states
    // stay as they were.
    receiptType->setCurrentIndex(-1);
}

bool SettlementReceiptPage::noPrintTicked() const
{
    // The bare tick, whether or not the box is enabled; unprinted() is the test that also needs it
    // enabled.
    return noReceiptPrint->isChecked();
}

bool SettlementReceiptPage::hasBook() const
{
    return receiptBook->currentIndex() >= 0;
}

bool SettlementReceiptPage::hasSheet() const
{
    return receiptSheet->currentIndex() >= 0;
}

QString SettlementReceiptPage::bookCode() const
{
    // The code was stored as item data by LoadReceiptBooks. With no book chosen the result is an
    // empty string.
    return receiptBook->currentData().toString();
}

QString SettlementReceiptPage::sheetNumber() const
{
    return collection::chosenSheetNumber(receiptSheet);
}

qint64 SettlementReceiptPage::sheetId() const
{
    // Gives 0 when no sheet is chosen, so hasSheet() should be asked first.
    return receiptSheet->currentData().toLongLong();
}

void SettlementReceiptPage::focusBox(ending::settlement::ConfirmBox box)
{
    // A box that belongs to another page matches none of these tests and leaves the focus where it
    // is.
    if (box == ending::settlement::ConfirmBox::CollectionMethod) receiptMethods->setFocus();
    if (box == ending::settlement::ConfirmBox::Book) receiptBook->setFocus();
    if (box == ending::settlement::ConfirmBox::Sheet) receiptSheet->setFocus();
}
