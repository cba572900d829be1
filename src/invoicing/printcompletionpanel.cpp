/*
 * Lets the user choose a receipt book and, for a single receipt, one of its free sheets, which can
 * be voided or given its printed number. The screen must call buildDropList before listBooks,
 * since the sheet list does not exist until then. A picked book runs Combo1_Click, which lists its
 * sheets and then tells the screen through bookPicked; a picked sheet runs List4_Click, which
 * allows the void. The list widget and m_sheets are linked by row number alone, so they must be
 * refilled together.
 */
#include "invoicing/printcompletionpanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/text.h"
#include "invoicing/printcompletion.h"
#include "invoicing/printfilecontrols.h"

using namespace invoicing;
using namespace invoicing::printfilewindow;

PrintCompletionPanel::PrintCompletionPanel(QWidget* screen, bool batch)
    : OverlayPanel(screen, QStringLiteral("Picture6"), S("票据打印完成处理")), m_screen(screen)
{
    titleLabel()->setObjectName(QStringLiteral("Label1(4)"));
    auto* g = new QGridLayout;
    bodyLayout()->addLayout(g);
    QWidget* b = body();
    bookCaption = namedLabel(b, S("票据簿"), QStringLiteral("Label1(5)"));
    g->addWidget(bookCaption, 0, 0);
    bookChoice = new CodedCombo(b, QStringLiteral("Combo1"));
    bookChoice->setMinimumWidth(220);
    g->addWidget(bookChoice, 0, 1);
    freeCountLabel = namedLabel(b, S(""), QStringLiteral("Label1(7)"));
    // Reserves room for a five-digit count, so the layout does not shift when the empty label gets
    // its text.
    freeCountLabel->setMinimumWidth(freeCountLabel->fontMetrics().horizontalAdvance(S("票据剩余张数：00000")));
    g->addWidget(freeCountLabel, 0, 2);
    QLabel* sheetCaption = namedLabel(b, S("票据"), QStringLiteral("Label1(6)"));
    g->addWidget(sheetCaption, 1, 0);
    auto* sheet = new QWidget(b);
    auto* sh = new QHBoxLayout(sheet);
    sh->setContentsMargins(0, 0, 0, 0);
    sh->setSpacing(0);
    sheetBox = namedLineEdit(sheet, QStringLiteral("Text16"));
    sheetBox->setReadOnly(true);
    sheetDrop = namedButton(sheet, S("▼"), QStringLiteral("Command11"));
    sheetDrop->setFixedWidth(24);
    sh->addWidget(sheetBox, 1);
    sh->addWidget(sheetDrop);
    g->addWidget(sheet, 1, 1);
    numberCaption = namedLabel(b, S("输入打印完成的票据编号"), QStringLiteral("Label1(2)"));
    numberBox = namedLineEdit(b, QStringLiteral("Text2"));
    g->addWidget(numberCaption, 2, 0, 1, 2);
    g->addWidget(numberBox, 3, 1);
    // The printed number is unknown until the outside program has run, so its box stays hidden
    // until showNumberEntry.
    numberCaption->hide();
    numberBox->hide();
    auto* buttons = new QHBoxLayout;
    confirmButton = namedButton(b, S("确定"), QStringLiteral("Command10"));
    voidButton = namedButton(b, S("票据作废"), QStringLiteral("Command12"));
    voidButton->setEnabled(false);
    buttons->addStretch();
    buttons->addWidget(confirmButton);
    buttons->addWidget(voidButton);
    bodyLayout()->addLayout(buttons);
    adjustSize();
    // The single receipt picks its sheet here; a batch gets its sheets in order.
    if (batch) {
        sheet->hide();
        sheetCaption->hide();
        voidButton->hide();
    }

    // Qt emits activated for a choice by the user, not for setCurrentIndex, so code that changes
    // the book must call Combo1_Click itself.
    connect(bookChoice, &QComboBox::activated, this, [this] { Combo1_Click(); });
    // The lambda reads sheetList at the click, so connecting before buildDropList has made the
    // list does no harm.
    connect(sheetDrop, &QPushButton::clicked, this, [this] { toggleListUnder(m_screen, sheetList, sheetBox); });
    connect(voidButton, &QPushButton::clicked, this, [this] { Command12_Click(); });
    connect(confirmButton, &QPushButton::clicked, this, &PrintCompletionPanel::confirmClicked);
}

void PrintCompletionPanel::buildDropList()
{
    sheetList = dropList(m_screen, QStringLiteral("List4"), {}, nullptr);
    connect(sheetList, &QListWidget::itemClicked, this, [this] { List4_Click(); });
}

void PrintCompletionPanel::listBooks(const QString& typeCode, const QString& typeText)
{
    // Everything of the previous receipt type is emptied before the query, so a database error
    // leaves no old book or sheet to pick.
    bookChoice->clear();
    sheetList->clear();
    m_sheets.clear();
    sheetBox->clear();
    freeCountLabel->clear();
    runGuarded(
        [&] {
            for (const printfile::CompletionBook& b : printfile::completionBooks(Db::shared(), Session::current().CurrentDeptNo, typeCode))
                bookChoice->addCoded(b.book, typeText, b.freeSheets);
        },
        [](const DbError& e) { Messages::info(e.nativeCode() + QLatin1Char(' ') + e.text(), Messages::programName()); });
    // A combo box selects its first entry when it is filled from empty; resetting to -1 keeps
    // bookChosen false until a book is really picked.
    bookChoice->setCurrentIndex(-1);
}

bool PrintCompletionPanel::bookChosen() const
{
    return bookChoice->currentIndex() >= 0;
}

QString PrintCompletionPanel::chosenBook() const
{
    return bookChoice->code();
}

QString PrintCompletionPanel::bookText() const
{
    const QString type = bookChoice->name();
    return type.isEmpty() ? bookChoice->code() : bookChoice->code() + QLatin1Char(' ') + type;
}

void PrintCompletionPanel::chooseNextBook()
{
    // With three books, index 0 moves to 1 and index 2 stays. With none chosen (-1) the first book
    // is taken, and an empty list does nothing because -1 is not below -1.
    if (bookChoice->currentIndex() < bookChoice->count() - 1) {
        bookChoice->setCurrentIndex(bookChoice->currentIndex() + 1);
        Combo1_Click();
    }
}

std::optional<collection::BlankSheet> PrintCompletionPanel::chosenSheet() const
{
    const int row = sheetList->currentRow();
    // The row is -1 when nothing is selected; the upper bound keeps at() inside m_sheets.
    if (row < 0 || row >= m_sheets.size()) return std::nullopt;
    return m_sheets.at(row);
}

QString PrintCompletionPanel::printedNumber() const
{
    return numberBox->text().trimmed();
}

void PrintCompletionPanel::showNumberEntry()
{
    numberCaption->show();
    numberBox->show();
}

void PrintCompletionPanel::listSheets()
{
    m_sheets = listFreeSheets(sheetList, chosenBook());
}

void PrintCompletionPanel::Combo1_Click()
{
    if (bookChoice->currentIndex() < 0) return;
    // This count was stored by listBooks and is not queried again here; Command12_Click keeps it
    // current after a void.
    freeCountLabel->setText(S("票据剩余张数：") + bookChoice->extra().toString());
    listSheets();
    // Runs last so that the listener finds the new book's sheets in place. The test is needed
    // because calling an empty std::function throws.
    if (bookPicked) bookPicked(chosenBook());
}

void PrintCompletionPanel::List4_Click()
{
    const std::optional<collection::BlankSheet> sheet = chosenSheet();
    if (!sheet) return;
    sheetBox->setText(sheet->number);
    sheetList->hide();
    voidButton->setEnabled(true);
}

void PrintCompletionPanel::Command12_Click()
{
    const std::optional<collection::BlankSheet> sheet = chosenSheet();
    if (!sheet) return;
    if (!Messages::ask(S("确定要作废 ") + sheetBox->text() + S(" 这张票据？"), MsgIcon::Information)) return;
    // A refusal is shown and returned as false, which skips the refresh below and leaves the list
    // and count as they were.
    if (!runGuarded([&] {
            const QString refusal = printfile::voidSheet(Db::shared(), sheet->id, Session::current().CurrentUserNo);
            if (!refusal.isEmpty()) {
                Messages::tell(refusal);
                return false;
            }
            return true;
        }))
        return;
    listSheets();
    // The count stored with the book is replaced too, since Combo1_Click shows it when the book is
    // picked again: after one void, 12 must become 11 there as well as in the label.
    bookChoice->setItemData(bookChoice->currentIndex(), sheetList->count(), CodedCombo::ExtraRole);
    freeCountLabel->setText(S("票据剩余张数：") + QString::number(sheetList->count()));
    sheetBox->clear();
    voidButton->setEnabled(false);
}
