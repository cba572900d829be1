/*
 * Finds the receipt book a typed sheet number belongs to and lets the user void the free sheets
 * passed over below it. 领用票据簿列表 fills the book box with the department's books. Enter in the
 * number box runs 票据定位, which narrows that box to the matching books, and 跳号票据列表 then lists the
 * free sheets of the current one. m_sheetId holds the ID of the typed sheet, or 0 while none is
 * matched. The print and export buttons only emit signals, and the receiver acts on them.
 */
#include "invoicing/sheetlocationpanel.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "collection/deskchoices.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "invoicing/invoicesheets.h"

using namespace invoicing;

SheetLocationPanel::SheetLocationPanel(QWidget* window) : QGroupBox(QStringLiteral("票据定位"), window)
{
    setObjectName(QStringLiteral("Picture1"));
    auto* p = new QGridLayout(this);
    importFile = namedLabel(this, QStringLiteral("自动定位票据为："), QStringLiteral("Label1_3"));
    importFile->setWordWrap(true);
    hint = namedLabel(this, QStringLiteral("自动定位票据为："), QStringLiteral("Label1_5"));
    auto* bookCaption = namedLabel(this, QStringLiteral("票据入库单"), QStringLiteral("Label1_8"));
    book = namedComboBox(this, QStringLiteral("Combo2"));
    auto* sheetCaption = namedLabel(this, QStringLiteral("票据"), QStringLiteral("Label1_4"));
    sheetNumber = namedLineEdit(this, QStringLiteral("Text1"));
    // Sends the box's key presses through eventFilter first, where Enter starts the search.
    sheetNumber->installEventFilter(this);
    typeHint = namedLabel(this, QStringLiteral("如果未能自动定位您可以输入票据编号。"), QStringLiteral("Label1_7"));
    auto* sheetsCaption = namedLabel(this, QStringLiteral("可能是废票处理"), QStringLiteral("Label1_6"));
    sheets = new QListWidget(this);
    sheets->setObjectName(QStringLiteral("List1"));
    // In this mode each click switches one row on or off, so several sheets can be voided in one
    // go.
    sheets->setSelectionMode(QAbstractItemView::MultiSelection);
    markVoid = namedButton(this, QStringLiteral("标志为废票"), QStringLiteral("Command4"));
    printed = namedButton(this, QStringLiteral("打印完成"), QStringLiteral("Command2"));
    exportSucceeded = namedButton(this, QStringLiteral("导出成功"), QStringLiteral("Command6"));
    exportFailed = namedButton(this, QStringLiteral("导出失败"), QStringLiteral("Command7"));
    p->addWidget(importFile, 0, 0, 1, 4);
    p->addWidget(hint, 1, 0, 1, 4);
    p->addWidget(bookCaption, 2, 0);
    p->addWidget(book, 2, 1);
    p->addWidget(sheetCaption, 2, 2);
    p->addWidget(sheetNumber, 2, 3);
    p->addWidget(typeHint, 3, 0, 1, 4);
    p->addWidget(sheetsCaption, 4, 0, 1, 2);
    p->addWidget(sheets, 5, 0, 3, 2);
    p->addWidget(markVoid, 5, 2, 1, 2);
    p->addWidget(exportSucceeded, 6, 2);
    p->addWidget(exportFailed, 6, 3);
    p->addWidget(printed, 7, 2, 1, 2);
    markVoid->setEnabled(false);
    printed->setEnabled(false);
    exportSucceeded->hide();
    exportFailed->hide();
    hide();

    // m_filling mutes the handler while code refills the box; without it the first item added,
    // which Qt makes current, would already start a database read.
    connect(book, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        if (!m_filling) 跳号票据列表();
    });
    connect(markVoid, &QPushButton::clicked, this, [this] { markVoidClicked(); });
    connect(printed, &QPushButton::clicked, this, &SheetLocationPanel::printedClicked);
    connect(exportSucceeded, &QPushButton::clicked, this, &SheetLocationPanel::exportSucceededClicked);
    connect(exportFailed, &QPushButton::clicked, this, &SheetLocationPanel::exportFailedClicked);
}

bool SheetLocationPanel::hasBook() const
{
    return book->currentIndex() >= 0;
}

void SheetLocationPanel::showImportFile(const QString& text, bool typeHintShown)
{
    importFile->setText(text);
    typeHint->setVisible(typeHintShown);
}

void SheetLocationPanel::setHint(const QString& text)
{
    hint->setText(text);
}

QString SheetLocationPanel::sheetNumberText() const
{
    return sheetNumber->text();
}

void SheetLocationPanel::setSheetNumber(const QString& number)
{
    sheetNumber->setText(number);
}

void SheetLocationPanel::clearSheetNumber()
{
    sheetNumber->clear();
}

void SheetLocationPanel::focusSheetNumber()
{
    sheetNumber->setFocus();
}

void SheetLocationPanel::setPrintedEnabled(bool enabled)
{
    printed->setEnabled(enabled);
}

void SheetLocationPanel::showExportResultButtons()
{
    exportSucceeded->show();
    exportFailed->show();
}

bool SheetLocationPanel::eventFilter(QObject* watched, QEvent* e)
{
    // The main Enter key and the keypad's arrive as different codes, so both are tested. Returning
    // true keeps the key from the line edit; all other events take the normal path.
    if (watched == sheetNumber && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            票据定位();
            return true;
        }
    }
    return QGroupBox::eventFilter(watched, e);
}

QString SheetLocationPanel::chosenBook() const
{
    // Each book's number is stored as item data as well as text, and the data is what counts here;
    // with no current book the result is empty.
    return book->currentIndex() < 0 ? QString() : book->currentData().toString();
}

void SheetLocationPanel::showRaised()
{
    show();
    raise();
}

void SheetLocationPanel::领用票据簿列表()
{
    // Set before the clear and released only after the index is reset, because both can change the
    // current index.
    m_filling = true;
    book->clear();
    sheets->clear();
    m_sheetId = 0;
    runGuarded([&] {
        // findData gives -1 for a book not yet in the box, so a book that turns up twice is added
        // once.
        for (const collection::ReceiptBook& b : collection::receiptBooks(Db::shared(), Session::current().CurrentDeptNo, typeCode()))
            if (book->findData(b.book) < 0) book->addItem(b.book, b.book);
    });
    // Qt has made the first item current by now; this undoes it, so that no book counts as chosen
    // until the user or a search picks one.
    book->setCurrentIndex(-1);
    m_filling = false;
}

void SheetLocationPanel::票据定位()
{
    if (book->count() == 0) {
        Messages::info(QStringLiteral("没有领用过 ") + typeText() + QStringLiteral(" 票据"));
        return;
    }
    QStringList books;
    // The search covers only the books now in the box, and a hit narrows the box: after a match in
    // 2 of 5 books the next search looks in those 2, until 领用票据簿列表 fills it again.
    for (int i = 0; i < book->count(); ++i) books << book->itemData(i).toString();
    QStringList found;
    // A failed read ends here with the box and the sheet list as they were.
    if (!runGuarded([&] { found = booksWithFreeSheet(Db::shared(), sheetNumber->text(), books); })) return;
    if (found.isEmpty()) {
        Messages::info(QStringLiteral("票据定位失败，请核对票据的编号是否正确"));
        // Puts all the department's books back after a miss, so the next number is looked for in
        // each of them; this also empties the sheet list and resets m_sheetId.
        领用票据簿列表();
        return;
    }
    m_filling = true;
    book->clear();
    for (const QString& b : found) book->addItem(b, b);
    m_filling = false;
    book->setCurrentIndex(0);
    // Called directly because the first item was already current after the refill, so
    // setCurrentIndex(0) changes nothing and sends no signal.
    跳号票据列表();
    // Several books can match the number and the first one is simply taken, so the user is asked
    // to check it.
    Messages::info(QStringLiteral("请核对票据入库单编号"));
    printed->setEnabled(true);
}

void SheetLocationPanel::跳号票据列表()
{
    // All results are reset before the first return, so with no book or a failed read no old sheet
    // or ID remains and voiding stays off.
    sheets->clear();
    m_sheetId = 0;
    markVoid->setEnabled(false);
    if (book->currentIndex() < 0) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QList<FreeSheet> freeSheets;
    const bool ok = runGuarded([&] { freeSheets = freeSheetsUpTo(Db::shared(), chosenBook(), sheetNumber->text()); });
    // Restored before the result is tested, so that a failed read does not leave the wait cursor
    // on.
    QApplication::restoreOverrideCursor();
    if (!ok) return;
    // The highest free number is the printed sheet only when it is the typed one;
    // the free sheets below it are those the printer passed over.
    if (!freeSheets.isEmpty() && freeSheets.last().number == sheetNumber->text().trimmed()) m_sheetId = freeSheets.takeLast().id;
    // With 105 typed and 101, 103 and 105 free, the rows are 101 and 103, and m_sheetId holds the
    // ID of 105. If 105 is not free, the rows are the same but m_sheetId stays 0.
    for (const FreeSheet& s : freeSheets) {
        auto* item = new QListWidgetItem(s.number, sheets);
        item->setData(Qt::UserRole, s.id);
    }
    markVoid->setEnabled(sheets->count() > 0);
}

void SheetLocationPanel::markVoidClicked()
{
    QList<qint64> ids;
    // The IDs were put on the rows by 跳号票据列表; the text shown is only the sheet number.
    for (QListWidgetItem* item : sheets->selectedItems()) ids << item->data(Qt::UserRole).toLongLong();
    if (ids.isEmpty()) {
        Messages::info(QStringLiteral("您没有选择任何要标志为作废的票据"));
        return;
    }
    // On failure the rows and their selection stay, so the user can try again without choosing
    // anew.
    if (!runGuarded([&] { voidSkippedSheets(Db::shared(), ids, Session::current().CurrentUserNo); })) return;
    // Reads the list again instead of taking rows out, which also sets m_sheetId and the void
    // button from the current data.
    跳号票据列表();
    Messages::info(QStringLiteral("作废处理完成"));
}
