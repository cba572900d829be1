/*
 * Builds the panel where the user picks a receipt type, a book and merging options, and passes its
 * button clicks to the screen through callbacks. listReceiptTypes fills the type list, choosing a
 * type reloads the books, and choosing a book reloads the hidden blank sheets. A row of the type
 * box is also the index into m_receiptTypes, so the two must stay in the same order. The screen
 * runs readyToPrint or readyToReprint first, then reads the choices out with takeMerge, bookOrType
 * and describe.
 */
#include "ownerbilling/billprintbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "collection/deskchoices.h"
#include "collection/receipttypefile.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/text.h"
#include "ownerbilling/billprint.h"
#include "ownerbilling/billscreenparts.h"

namespace ownerbilling {

// The widgets are children of this panel, so Qt deletes them with it.
BillPrintBox::BillPrintBox(QWidget* screen) : QWidget(screen)
{
    setObjectName(S("Picture8"));
    auto* p8 = new QGridLayout(this);
    p8->setContentsMargins(4, 4, 4, 4);
    auto* title = new QLabel(S("打印通知单"), this);
    title->setStyleSheet(S("color: blue; font-weight: bold;"));
    p8->addWidget(title, 0, 0, 1, 2);
    p8->addWidget(new QLabel(S("票据类型"), this), 1, 0);
    receiptTypeBox = new QComboBox(this);
    receiptTypeBox->setObjectName(S("Combo1"));
    receiptTypeBox->setMinimumWidth(200);
    p8->addWidget(receiptTypeBox, 1, 1);
    p8->addWidget(new QLabel(S("票据簿"), this), 1, 2);
    receiptBook = new CodedCombo(this, S("Combo4"));
    receiptBook->setMinimumWidth(160);
    p8->addWidget(receiptBook, 1, 3);
    blankSheets = new QComboBox(this);
    blankSheets->setObjectName(S("Combo5"));
    blankSheets->hide(); // the sheets are kept, never shown
    mergeMonths = new QCheckBox(S("按月份合并打印"), this);
    mergeMonths->setObjectName(S("Check5"));
    p8->addWidget(mergeMonths, 2, 0, 1, 2);
    auto* merge = new QHBoxLayout;
    merge->addWidget(new QLabel(S("合并月份数"), this));
    monthsPerBill = narrowBox(this, S("Text7"), 50);
    merge->addWidget(monthsPerBill);
    merge->addWidget(new QLabel(S("个月"), this));
    merge->addStretch(1);
    p8->addLayout(merge, 2, 2, 1, 2);
    differenceOnly = new QCheckBox(S("只打印差额（备注为差额的应收）"), this);
    differenceOnly->setObjectName(S("Check8"));
    p8->addWidget(differenceOnly, 3, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    printButton = namedButton(this, S("打印通知单"), S("CmdPrint"));
    openReprint = namedButton(this, S("重打通知单"), S("Command6"));
    openDeletion = namedButton(this, S("通知单删除"), S("Command1"));
    exitButton = namedButton(this, S("退出"), S("Command5"));
    for (QPushButton* b : {printButton, openReprint, openDeletion, exitButton}) buttons->addWidget(b);
    buttons->addStretch(1);
    p8->addLayout(buttons, 4, 0, 1, 4);
    note = new QLabel(S("说明:生成应收账后,才能打印通知单!"), this);
    note->setObjectName(S("labText"));
    note->setStyleSheet(S("color: darkred;"));
    p8->addWidget(note, 5, 0, 1, 4);
    // The empty fifth column takes the spare width and keeps the controls together on the left.
    p8->setColumnStretch(4, 1);

    // activated fires only on a choice by the user, not on setCurrentIndex, so code that selects a
    // type itself has to call receiptTypeChosen afterwards.
    connect(receiptTypeBox, qOverload<int>(&QComboBox::activated), this, [this](int) { receiptTypeChosen(); });
    connect(receiptBook, qOverload<int>(&QComboBox::activated), this, [this](int) { bookChosen(); });
    // Each callback is tested at the moment of the click, so the screen can set it after
    // construction, and a button without one does nothing.
    connect(printButton, &QPushButton::clicked, this, [this] {
        if (onPrint) onPrint();
    });
    connect(openReprint, &QPushButton::clicked, this, [this] {
        if (onReprint) onReprint();
    });
    connect(openDeletion, &QPushButton::clicked, this, [this] {
        if (onDeletion) onDeletion();
    });
    connect(exitButton, &QPushButton::clicked, this, [this] {
        if (onExit) onExit();
    });
}

bool BillPrintBox::differenceOnlyTicked() const
{
    return differenceOnly->isChecked();
}

void BillPrintBox::setCommandsEnabled(bool on)
{
    // The exit button is left out, so the user can still leave while the other commands are
    // disabled.
    for (QPushButton* b : {printButton, openReprint, openDeletion}) b->setEnabled(on);
}

QPoint BillPrintBox::reprintCorner(const QWidget* screen) const
{
    // The point is the top right corner of the reprint button in the coordinates of `screen`,
    // which must be an ancestor of this panel, as mapTo requires.
    return openReprint->mapTo(screen, QPoint(openReprint->width(), 0));
}

void BillPrintBox::listReceiptTypes(const QList<BillReceiptEntry>& types)
{
    m_receiptTypes = types;
    // Rows go in by list order into a box expected to be empty, which is what makes row i stand
    // for entry i.
    for (const BillReceiptEntry& e : m_receiptTypes) receiptTypeBox->addItem(e.text, e.kind);
    receiptTypeBox->setCurrentIndex(defaultBillReceiptType(m_receiptTypes, collection::defaultReceiptTypeFile().value_or(QString())));
    // Selecting the default in code sends no activated signal, so its note and books are loaded
    // here. With no default the index is -1 and nothing is loaded.
    if (receiptTypeBox->currentIndex() >= 0) receiptTypeChosen();
}

void BillPrintBox::receiptTypeChosen()
{
    const int i = receiptTypeBox->currentIndex();
    if (i < 0 || i >= m_receiptTypes.size()) return;
    const BillReceiptEntry& e = m_receiptTypes.at(i);
    note->setText(receiptKindNote(e.kind));
    // Both lists are emptied before the type is examined, so books and sheets of the previous type
    // cannot linger when the new one needs no book.
    receiptBook->clear();
    blankSheets->clear();
    if (e.needsBook())
        runGuarded([&] {
            for (const BillBook& b : billReceiptBooks(Db::shared(), Session::current().CurrentDeptNo, e)) receiptBook->addCoded(b.book, b.typeName);
            // A combo box selects its first row by itself when filled. Clearing that makes the
            // user pick a book; otherwise the index check in readyToReprint would pass on a book
            // nobody chose.
            receiptBook->setCurrentIndex(-1);
        });
}

void BillPrintBox::bookChosen()
{
    runGuarded([&] {
        // Clearing before the read means that a failed query leaves no sheets of the previously
        // chosen book behind.
        blankSheets->clear();
        for (const collection::BlankSheet& sheet : collection::blankSheets(Db::shared(), receiptBook->code())) blankSheets->addItem(sheet.number, sheet.id);
        if (blankSheets->count()) blankSheets->setCurrentIndex(0);
    });
}

// Tells the user when nothing is selected and returns null, so callers just stop. The pointer
// leads into m_receiptTypes and is good only until that list is replaced.
const BillReceiptEntry* BillPrintBox::chosenType()
{
    const int i = receiptTypeBox->currentIndex();
    if (i < 0) {
        Messages::tell(S("请选择票据类型！"));
        return nullptr;
    }
    return &m_receiptTypes.at(i);
}

bool BillPrintBox::readyToPrint()
{
    const BillReceiptEntry* type = chosenType();
    if (!type) return false;
    // Printing asks only that the type has some book listed, not that one is selected; a reprint
    // is stricter and needs the selection.
    if (receiptBook->count() == 0 && type->needsBook()) {
        Messages::tell(S("所选票据类型无可使用的票据簿，请先作票据入库处理！"));
        return false;
    }
    return true;
}

bool BillPrintBox::readyToReprint()
{
    const BillReceiptEntry* type = chosenType();
    if (!type) return false;
    if (type->needsBook() && receiptBook->currentIndex() < 0) {
        Messages::tell(S("请选择票据簿！"));
        return false;
    }
    return true;
}

bool BillPrintBox::takeMerge(BillRequest& r)
{
    // Without the tick the request's merge value stays as the caller set it, and the typed count
    // is not looked at.
    if (!mergeMonths->isChecked()) return true;
    r.merge = mergeCount(monthsPerBill->text());
    // A count below 1, such as 0, is refused and the cursor goes back to the box. r.merge already
    // holds the refused value then, so the request must not be used after a false return.
    if (r.merge < 1) {
        Messages::tell(S("合并月份数必须大于等于1"));
        monthsPerBill->setFocus();
        return false;
    }
    return true;
}

QString BillPrintBox::bookOrType() const
{
    // A type must be selected, since at() does not accept -1; call this only after one of the
    // ready checks has returned true.
    const BillReceiptEntry& type = m_receiptTypes.at(receiptTypeBox->currentIndex());
    return type.needsBook() ? receiptBook->code() : type.code;
}

void BillPrintBox::describe(BillPrintRequest& p) const
{
    // Unlike bookOrType this copes with no selection, giving kind 0. It fills only the receipt
    // choice; the bills, office fields and reprint numbers are left for the caller.
    const int i = receiptTypeBox->currentIndex();
    p.receiptEntry = receiptTypeBox->currentText();
    p.kind = i >= 0 ? m_receiptTypes.at(i).kind : 0;
    p.receiptTypes = m_receiptTypes;
}

} // namespace ownerbilling
