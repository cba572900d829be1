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

BulkSheetChoice::BulkSheetChoice(QGridLayout* g, int firstRow, QObject* parent) : QObject(parent)
{
    QWidget* w = g->parentWidget();
    auto label = [&](const char* text, int row, int col) {
        QLabel* l = namedLabel(w, S(text));
        g->addWidget(l, row, col);
        return l;
    };
    const int row = firstRow;
    label("票据类型", row, 0);
    receiptType = namedComboBox(w, S("Combo2"));
    receiptType->setMinimumWidth(200);
    g->addWidget(receiptType, row, 1);
    noPrintSwitch = new QCheckBox(S("无需打印票据"), w);
    noPrintSwitch->setObjectName(S("Check6"));
    g->addWidget(noPrintSwitch, row, 2);
    auto* locate = label("定位票据", row, 4);
    locate->setStyleSheet(S("color: red;"));
    locateBox = namedLineEdit(w, S("Text10"));
    g->addWidget(locateBox, row, 5);
    bookLabel = label("票据簿", row + 1, 0);
    bookLabel->setObjectName(S("Label1(18)"));
    bookChoice = namedComboBox(w, S("Combo5"));
    g->addWidget(bookChoice, row + 1, 1);
    sheetLabel = label("票据", row + 1, 2);
    sheetLabel->setObjectName(S("Label1(19)"));
    sheetChoice = namedComboBox(w, S("Combo8"));
    sheetChoice->setMinimumWidth(140);
    g->addWidget(sheetChoice, row + 1, 3);

    connect(receiptType, qOverload<int>(&QComboBox::activated), this, [this] { Combo2_Click(); });
    connect(noPrintSwitch, &QCheckBox::clicked, this, [this] { Check6_Click(); });
    connect(bookChoice, qOverload<int>(&QComboBox::activated), this, [this] { Combo5_Click(); });
    connect(locateBox, &QLineEdit::returnPressed, this, [this] { Text10_Enter(); });
    selectAllOnFocus({locateBox});
}

bool BulkSheetChoice::runWork(const QString& what, const std::function<void()>& work)
{
    return guard ? guard(what, work) : (work(), true);
}

void BulkSheetChoice::setTypes(const QList<BulkReceiptType>& types, int chosen)
{
    m_types = types;
    receiptType->clear();
    for (const BulkReceiptType& t : m_types) receiptType->addItem(t.text, t.code);
    receiptType->setCurrentIndex(chosen);
    applySwitch();
    if (receiptType->currentIndex() >= 0) Combo2_Click();
}

const BulkReceiptType* BulkSheetChoice::chosenType() const
{
    const int i = receiptType->currentIndex();
    return i >= 0 && i < m_types.size() ? &m_types.at(i) : nullptr;
}

void BulkSheetChoice::setBookChoiceEnabled(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(bookChoice), static_cast<QWidget*>(sheetChoice), static_cast<QWidget*>(bookLabel),
                       static_cast<QWidget*>(sheetLabel)})
        w->setEnabled(on);
}

void BulkSheetChoice::Combo2_Click()
{
    const BulkReceiptType* t = chosenType();
    if (!t) return;
    if (receiptType->currentIndex() == receiptType->count() - 1) {
        noPrintSwitch->setChecked(true);
        applySwitch();
        noPrintSwitch->setEnabled(false);
        bookChoice->setCurrentIndex(-1);
        sheetChoice->setCurrentIndex(-1);
        setBookChoiceEnabled(false);
        return;
    }
    noPrintSwitch->setEnabled(true);
    if ((t->code == 2 || t->code == 3 || t->code == 4) && noPrintSwitch->isChecked()) {
        noPrintSwitch->setChecked(false);
        applySwitch();
    }
    if (noPrintSwitch->isChecked()) {
        setBookChoiceEnabled(true);
        if (t->code == 1 || t->code == 3 || t->code == 4)
            refreshBooks();
        else {
            bookChoice->clear();
            sheetChoice->clear();
        }
    } else {
        setBookChoiceEnabled(false);
    }
}

void BulkSheetChoice::Check6_Click()
{
    applySwitch();
    if (!noPrintSwitch->isChecked()) return;
    const BulkReceiptType* t = chosenType();
    if (!t || receiptType->currentIndex() == receiptType->count() - 1) return;
    if (t->code == 1 || t->code == 3 || t->code == 4)
        refreshBooks();
    else {
        bookChoice->clear();
        sheetChoice->clear();
    }
}

void BulkSheetChoice::applySwitch()
{
    const bool on = noPrintSwitch->isChecked();
    setBookChoiceEnabled(on);
    if (switched) switched(on);
}

void BulkSheetChoice::refreshBooks()
{
    const BulkReceiptType* t = chosenType();
    bookChoice->clear();
    sheetChoice->clear();
    if (!t) return;
    runWork(S("读取票据簿"), [&] {
        for (const QString& book : bulkBooks(Db::shared(), Session::current().CurrentDeptNo, t->word()))
            bookChoice->addItem(book + QLatin1Char(' ') + t->name(), book);
    });
    bookChoice->setCurrentIndex(-1);
}

void BulkSheetChoice::Combo5_Click()
{
    refreshSheets();
}

void BulkSheetChoice::refreshSheets()
{
    sheetChoice->clear();
    const QString book = bookChoice->currentData().toString();
    if (book.isEmpty()) return;
    runWork(S("读取票据"), [&] {
        for (const BlankSheet& s : blankSheets(Db::shared(), book)) addSheetEntry(sheetChoice, s.number, s.id);
    });
    sheetChoice->setCurrentIndex(sheetChoice->count() > 0 ? 0 : -1);
}

void BulkSheetChoice::Text10_Enter()
{
    // A sheet number repeats from book to book: the sheet sought is the one of a listed
    // book, whatever type is chosen now (the books stay listed, disabled, after "不记录票据信息").
    std::optional<SheetPlace> place;
    runWork(S("定位票据"), [&] { place = locateListedSheet(Db::shared(), locateBox->text(), listedBooks()); });
    bool found = false;
    if (place) {
        for (int i = 0; i < bookChoice->count(); ++i)
            if (bookChoice->itemData(i).toString() == place->book) {
                bookChoice->setCurrentIndex(i);
                refreshSheets();
                const int s = sheetChoice->findText(place->number);
                if (s >= 0) {
                    sheetChoice->setCurrentIndex(s);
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
    for (int i = 0; i < bookChoice->count(); ++i) books << bookChoice->itemData(i).toString();
    return books;
}

bool BulkSheetChoice::noPrint() const
{
    return noPrintSwitch->isChecked();
}

std::optional<SheetRef> BulkSheetChoice::chosenSheet() const
{
    if (sheetChoice->currentIndex() < 0) return std::nullopt;
    return SheetRef{bookChoice->currentData().toString().trimmed(), chosenSheetNumber(sheetChoice), sheetChoice->currentData().toLongLong()};
}

void BulkSheetChoice::dropChosenSheet()
{
    sheetChoice->removeItem(sheetChoice->currentIndex());
    sheetChoice->setCurrentIndex(sheetChoice->count() > 0 ? 0 : -1);
}

} // namespace collection
