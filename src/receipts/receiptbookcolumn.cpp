#include "receipts/receiptbookcolumn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/text.h"

using namespace receiptquery;

namespace {

// A sheet line of List1 keeps its number and state word beside the text it shows.
constexpr int kSheetNumberRole = Qt::UserRole;
constexpr int kSheetWordRole = Qt::UserRole + 1;

} // namespace

ReceiptBookColumn::ReceiptBookColumn(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("bookColumn"));
    auto* left = new QVBoxLayout(this);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(new QLabel(S("票据簿"), this));
    books = new QComboBox(this);
    books->setObjectName(S("Combo4"));
    books->setMinimumWidth(240);
    left->addWidget(books);
    auto* paging = new QHBoxLayout;
    const char* tips[] = {"首页", "上一页", "下一页", "尾页"};
    const char* marks[] = {"|<", "<", ">", ">|"};
    for (int i = 0; i < 4; ++i) {
        groupPages[i] = new QToolButton(this);
        groupPages[i]->setObjectName(QStringLiteral("Image2_%1").arg(i));
        groupPages[i]->setText(QString::fromLatin1(marks[i]));
        groupPages[i]->setToolTip(S(tips[i]));
        paging->addWidget(groupPages[i]);
        connect(groupPages[i], &QToolButton::clicked, this, [this, i] { groupPageClicked(i); });
    }
    groupPosition = new QLabel(S("第 000 组 共 000 组"), this);
    groupPosition->setObjectName(S("Label19"));
    paging->addWidget(groupPosition);
    paging->addStretch();
    left->addLayout(paging);
    groupSizeLabel = new QLabel(S("每组500个票据簿"), this);
    groupSizeLabel->setObjectName(S("Label7"));
    left->addWidget(groupSizeLabel);
    FaceValue = new QLabel(S("面值："), this);
    FaceValue->setObjectName(S("Label1_10"));
    left->addWidget(FaceValue);
    onlyUsed = new QCheckBox(S("只显示已使用票据"), this);
    onlyUsed->setObjectName(S("Check1"));
    left->addWidget(onlyUsed);
    sheets = new QListWidget(this);
    sheets->setObjectName(S("List1"));
    left->addWidget(sheets, 1);
    auto* find = new QHBoxLayout;
    findNumber = new QLineEdit(this);
    findNumber->setObjectName(S("Text1"));
    findNumber->setPlaceholderText(S("票据编号"));
    findButton = noDefaultButton(this, S("查询"), S("Command5"));
    find->addWidget(findNumber, 1);
    find->addWidget(findButton);
    left->addLayout(find);

    connect(books, &QComboBox::currentIndexChanged, this, [this] { bookChosen(); });
    connect(onlyUsed, &QCheckBox::toggled, this, [this] {
        if (books->currentIndex() >= 0) bookChosen();
    });
    connect(findButton, &QPushButton::clicked, this, [this] { findClicked(); });
    connect(findNumber, &QLineEdit::returnPressed, this, [this] {
        if (!findNumber->text().isEmpty()) findClicked();
    });
}

QString ReceiptBookColumn::chosenBook() const
{
    return bookAt(books->currentIndex());
}

QString ReceiptBookColumn::bookAt(int index) const
{
    // The combo's entries carry their book's entry number (1-based); the number as the
    // line shows it, blanks around it dropped.
    const int entry = index < 0 ? 0 : books->itemData(index).toInt();
    return entry < 1 || entry > ReceiptBooks.size() ? QString() : ReceiptBooks[entry - 1].BookNo.trimmed();
}

QString ReceiptBookColumn::chosenNumber() const
{
    const QListWidgetItem* it = sheets->currentItem();
    return it ? it->data(kSheetNumberRole).toString() : QString();
}

QListWidgetItem* ReceiptBookColumn::chosenSheet() const
{
    return sheets->currentItem();
}

QString ReceiptBookColumn::sheetWord(const QListWidgetItem* item)
{
    return item->data(kSheetWordRole).toString();
}

void ReceiptBookColumn::showSheet(QListWidgetItem* item, const QString& number, const QString& word)
{
    item->setText(sheetLine(number, word));
    item->setData(kSheetNumberRole, number);
    item->setData(kSheetWordRole, word);
}

void ReceiptBookColumn::dropSheet(QListWidgetItem* item)
{
    const QSignalBlocker block(sheets);
    delete sheets->takeItem(sheets->row(item));
    sheets->setCurrentRow(-1);
}

void ReceiptBookColumn::LoadReceiptBooks()
{
    runGuarded([&] { ReceiptBooks = loadBooks(Db::shared(), Session::current().CurrentDeptNo); });
    if (ReceiptBooks.isEmpty()) {
        // Nothing left to point at: both lists go empty.
        const QSignalBlocker block(books);
        books->clear();
        sheets->clear();
        if (onShownReceiptGone) onShownReceiptGone();
        groupPosition->setText(S("第 000 组 共 000 组"));
        GroupCount = 0;
        CurrentGroup = 1;
        return;
    }
    GroupCount = groupCount(int(ReceiptBooks.size()), BooksPerGroup);
    CurrentGroup = 1;
    ShowBookGroup(CurrentGroup);
}

void ReceiptBookColumn::ShowBookGroup(int group)
{
    {
        const QSignalBlocker block(books);
        books->clear();
        sheets->clear();
        const int first = (group - 1) * BooksPerGroup;
        for (int i = first; i < ReceiptBooks.size() && i < first + BooksPerGroup; ++i)
            books->addItem(bookLine(ReceiptBooks[i].BookNo, ReceiptBooks[i].TypeName), ReceiptBooks[i].EntryNo);
        books->setCurrentIndex(-1);
    }
    if (books->count() > 0) books->setCurrentIndex(0);
    groupPosition->setText(groupCaption(group, GroupCount));
}

void ReceiptBookColumn::groupPageClicked(int index)
{
    if (books->currentIndex() < 0) return;
    switch (index) {
    case 0: CurrentGroup = 1; break;
    case 1: CurrentGroup = qMax(1, CurrentGroup - 1); break;
    case 2: CurrentGroup = qMin(GroupCount, CurrentGroup + 1); break;
    default: CurrentGroup = GroupCount; break;
    }
    FaceValue->setText(S("面值："));
    ShowBookGroup(CurrentGroup);
}

void ReceiptBookColumn::bookChosen()
{
    sheets->clear();
    if (books->currentIndex() < 0) return;
    const int entry = books->currentData().toInt();
    if (entry < 1 || entry > ReceiptBooks.size()) return;
    const ReceiptBookEntry& b = ReceiptBooks[entry - 1];
    FaceValue->setText(faceValueCaption(b.FixedValue, bookLine(b.BookNo, b.TypeName), b.FaceValue));
    if (onBookChosen) onBookChosen(b.TaxControl);
    const std::optional<QString> dept =
        onlyUsed->isChecked() ? std::optional<QString>(Session::current().CurrentDeptNo) : std::nullopt;
    if (!runGuarded(
            [&] {
                const QSignalBlocker block(sheets);
                for (const SheetEntry& e : sheetsOfBook(Db::shared(), chosenBook(), dept)) showSheet(new QListWidgetItem(sheets), e.number, e.word);
            },
            [](const DbError& e) { Messages::info(e.text(), Messages::programName()); }))
        return;
    if (onShownReceiptGone) onShownReceiptGone();
}

void ReceiptBookColumn::find(const QString& number)
{
    findNumber->setText(number);
    findClicked();
}

void ReceiptBookColumn::setOnlyUsed(bool on)
{
    onlyUsed->setChecked(on);
}

void ReceiptBookColumn::findClicked()
{
    const QString number = findNumber->text();
    std::optional<QString> book;
    if (!runGuarded([&] { book = findReceiptBook(Db::shared(), Session::current().CurrentDeptNo, number); })) return;
    if (!book) {
        Messages::tell(S("未找到相应票据！"));
        return;
    }
    for (const ReceiptBookEntry& e : ReceiptBooks) {
        if (e.BookNo == *book) {
            CurrentGroup = groupOfEntry(e.EntryNo, BooksPerGroup);
            ShowBookGroup(CurrentGroup);
            break;
        }
    }
    for (int i = 0; i < books->count(); ++i) {
        if (bookAt(i) == *book) {
            if (books->currentIndex() == i)
                bookChosen();
            else
                books->setCurrentIndex(i);
            break;
        }
    }
    for (int i = 0; i < sheets->count(); ++i) {
        if (sheets->item(i)->data(kSheetNumberRole).toString() == number) {
            sheets->setCurrentRow(i);
            break;
        }
    }
}
