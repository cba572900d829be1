/*
 * Shows the department's books one group at a time and lists the sheets of the chosen book.
 * ReceiptBooks holds the whole list, and each combo entry carries a 1-based entry number into it.
 * A change of the combo's index runs bookChosen, which refills the sheets; code that refills the
 * combo therefore blocks its signals and sets the index afterwards. LoadReceiptBooks has to run
 * before paging or choosing has anything to work on. A search goes the same way down: group, then
 * book, then sheet.
 */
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

using namespace receipts::receiptquery;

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
    m_books = new QComboBox(this);
    m_books->setObjectName(S("Combo4"));
    m_books->setMinimumWidth(240);
    left->addWidget(m_books);
    auto* paging = new QHBoxLayout;
    const char* tips[] = {"首页", "上一页", "下一页", "尾页"};
    const char* marks[] = {"|<", "<", ">", ">|"};
    for (int i = 0; i < 4; ++i) {
        m_groupPages[i] = new QToolButton(this);
        m_groupPages[i]->setObjectName(QStringLiteral("Image2_%1").arg(i));
        m_groupPages[i]->setText(QString::fromLatin1(marks[i]));
        m_groupPages[i]->setToolTip(S(tips[i]));
        paging->addWidget(m_groupPages[i]);
        // The position i is what groupPageClicked switches on, so the order of the tips and marks
        // has to match its cases.
        connect(m_groupPages[i], &QToolButton::clicked, this, [this, i] { groupPageClicked(i); });
    }
    m_groupPosition = new QLabel(S("第 000 组 共 000 组"), this);
    m_groupPosition->setObjectName(S("Label19"));
    paging->addWidget(m_groupPosition);
    paging->addStretch();
    left->addLayout(paging);
    m_groupSizeLabel = new QLabel(S("每组500个票据簿"), this);
    m_groupSizeLabel->setObjectName(S("Label7"));
    left->addWidget(m_groupSizeLabel);
    m_faceValue = new QLabel(S("面值："), this);
    m_faceValue->setObjectName(S("Label1_10"));
    left->addWidget(m_faceValue);
    m_onlyUsed = new QCheckBox(S("只显示已使用票据"), this);
    m_onlyUsed->setObjectName(S("Check1"));
    left->addWidget(m_onlyUsed);
    m_sheets = new QListWidget(this);
    m_sheets->setObjectName(S("List1"));
    left->addWidget(m_sheets, 1);
    auto* find = new QHBoxLayout;
    m_findNumber = new QLineEdit(this);
    m_findNumber->setObjectName(S("Text1"));
    m_findNumber->setPlaceholderText(S("票据编号"));
    m_findButton = noDefaultButton(this, S("查询"), S("Command5"));
    find->addWidget(m_findNumber, 1);
    find->addWidget(m_findButton);
    left->addLayout(find);

    // The list's signal is passed straight on, so wherever m_sheets is blocked below,
    // sheetRowChanged stays silent too.
    connect(m_sheets, &QListWidget::currentRowChanged, this, &ReceiptBookColumn::sheetRowChanged);
    connect(m_books, &QComboBox::currentIndexChanged, this, [this] { bookChosen(); });
    // Relists the chosen book under the new filter. setOnlyUsed comes through here as well, and
    // only when it really changes the tick.
    connect(m_onlyUsed, &QCheckBox::toggled, this, [this] {
        if (m_books->currentIndex() >= 0) bookChosen();
    });
    connect(m_findButton, &QPushButton::clicked, this, [this] { findClicked(); });
    connect(m_findNumber, &QLineEdit::returnPressed, this, [this] {
        if (!m_findNumber->text().isEmpty()) findClicked();
    });
}

QString ReceiptBookColumn::chosenBook() const
{
    return bookAt(m_books->currentIndex());
}

QString ReceiptBookColumn::bookAt(int index) const
{
    // The combo's entries carry their book's entry number (1-based); the number as the
    // line shows it, blanks around it dropped.
    const int entry = index < 0 ? 0 : m_books->itemData(index).toInt();
    // Entry 501 is ReceiptBooks[500]. No selection, or a number outside the list, gives an empty
    // string.
    return entry < 1 || entry > ReceiptBooks.size() ? QString() : ReceiptBooks[entry - 1].BookNo.trimmed();
}

QString ReceiptBookColumn::chosenNumber() const
{
    const QListWidgetItem* it = m_sheets->currentItem();
    return it ? it->data(kSheetNumberRole).toString() : QString();
}

QListWidgetItem* ReceiptBookColumn::chosenSheet() const
{
    return m_sheets->currentItem();
}

QString ReceiptBookColumn::sheetWord(const QListWidgetItem* item)
{
    return item->data(kSheetWordRole).toString();
}

// Sets the text and both roles together. chosenNumber and findClicked read the stored number, not
// the displayed line, so a change of state should go through here to keep them in step.
void ReceiptBookColumn::showSheet(QListWidgetItem* item, const QString& number, const QString& word)
{
    item->setText(sheetLine(number, word));
    item->setData(kSheetNumberRole, number);
    item->setData(kSheetWordRole, word);
}

void ReceiptBookColumn::dropSheet(QListWidgetItem* item)
{
    // Taking out the current row would make a neighbour current and announce it. With signals
    // blocked, listeners hear neither that nor the reset to -1, so the caller has to deal with the
    // receipt still shown.
    const QSignalBlocker block(m_sheets);
    // takeItem hands the item over to the caller, hence the delete; `item` must not be used
    // afterwards.
    delete m_sheets->takeItem(m_sheets->row(item));
    m_sheets->setCurrentRow(-1);
}

void ReceiptBookColumn::LoadReceiptBooks()
{
    // A failed read leaves ReceiptBooks as it was, and the code below then shows that earlier list
    // from its first group.
    runGuarded([&] { ReceiptBooks = loadBooks(Db::shared(), Session::current().CurrentDeptNo); });
    if (ReceiptBooks.isEmpty()) {
        // Nothing left to point at: both lists go empty.
        const QSignalBlocker block(m_books);
        m_books->clear();
        m_sheets->clear();
        if (onShownReceiptGone) onShownReceiptGone();
        m_groupPosition->setText(S("第 000 组 共 000 组"));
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
        const QSignalBlocker block(m_books);
        m_books->clear();
        m_sheets->clear();
        // With 620 books at 500 a group, group 2 starts at index 500 and ends with 619, where the
        // list runs out.
        const int first = (group - 1) * BooksPerGroup;
        for (int i = first; i < ReceiptBooks.size() && i < first + BooksPerGroup; ++i)
            m_books->addItem(bookLine(ReceiptBooks[i].BookNo, ReceiptBooks[i].TypeName), ReceiptBooks[i].EntryNo);
        // Adding to an empty combo makes its first entry current. Undoing that while signals are
        // blocked makes the setCurrentIndex(0) below a real change, which runs bookChosen once.
        m_books->setCurrentIndex(-1);
    }
    if (m_books->count() > 0) m_books->setCurrentIndex(0);
    m_groupPosition->setText(groupCaption(group, GroupCount));
}

void ReceiptBookColumn::groupPageClicked(int index)
{
    // No current book also covers an empty list, where GroupCount is 0 and the last-page button
    // would otherwise set CurrentGroup to 0.
    if (m_books->currentIndex() < 0) return;
    switch (index) {
    case 0: CurrentGroup = 1; break;
    case 1: CurrentGroup = qMax(1, CurrentGroup - 1); break;
    // At the last group this stays put: from 3 of 3 it gives 3 again. The group is still refilled
    // and its first book chosen.
    case 2: CurrentGroup = qMin(GroupCount, CurrentGroup + 1); break;
    default: CurrentGroup = GroupCount; break;
    }
    m_faceValue->setText(S("面值："));
    ShowBookGroup(CurrentGroup);
}

void ReceiptBookColumn::bookChosen()
{
    // Emptied before the checks, so no sheets of an earlier book remain when none is chosen.
    m_sheets->clear();
    if (m_books->currentIndex() < 0) return;
    const int entry = m_books->currentData().toInt();
    if (entry < 1 || entry > ReceiptBooks.size()) return;
    const ReceiptBookEntry& b = ReceiptBooks[entry - 1];
    m_faceValue->setText(faceValueCaption(b.FixedValue, bookLine(b.BookNo, b.TypeName), b.FaceValue));
    // Called before the sheets are read, so the listener learns of the tax control even if that
    // read fails; onShownReceiptGone runs only after a successful listing.
    if (onBookChosen) onBookChosen(b.TaxControl);
    // Without a department the whole book is asked for; with the tick, the current department is
    // passed as the filter.
    const std::optional<QString> dept = m_onlyUsed->isChecked() ? std::optional<QString>(Session::current().CurrentDeptNo) : std::nullopt;
    if (!runGuarded(
            [&] {
                // Keeps sheetRowChanged quiet while the list fills. Each item is created with
                // m_sheets as its parent, so the list owns it.
                const QSignalBlocker block(m_sheets);
                for (const SheetEntry& e : sheetsOfBook(Db::shared(), chosenBook(), dept))
                    showSheet(new QListWidgetItem(m_sheets), e.number, e.word);
            },
            [](const DbError& e) { Messages::info(e.text(), Messages::programName()); }))
        return;
    if (onShownReceiptGone) onShownReceiptGone();
}

void ReceiptBookColumn::find(const QString& number)
{
    m_findNumber->setText(number);
    findClicked();
}

void ReceiptBookColumn::setOnlyUsed(bool on)
{
    m_onlyUsed->setChecked(on);
}

void ReceiptBookColumn::findClicked()
{
    const QString number = m_findNumber->text();
    std::optional<QString> book;
    // On a failed read or an unknown number the method returns here or just below, with the group,
    // book and sheet still as they were.
    if (!runGuarded([&] { book = findReceiptBook(Db::shared(), Session::current().CurrentDeptNo, number); })) return;
    if (!book) {
        Messages::tell(S("未找到相应票据！"));
        return;
    }
    for (const ReceiptBookEntry& e : ReceiptBooks) {
        if (e.BookNo == *book) {
            // Entry 620 at 500 a group lies in group 2. ShowBookGroup then chooses that group's
            // first book, which the next loop corrects if need be.
            CurrentGroup = groupOfEntry(e.EntryNo, BooksPerGroup);
            ShowBookGroup(CurrentGroup);
            break;
        }
    }
    for (int i = 0; i < m_books->count(); ++i) {
        if (bookAt(i) == *book) {
            // Setting the index that is already current emits nothing, so bookChosen is called
            // directly; otherwise the index change calls it. Either way the sheets are listed
            // before the loop below searches them.
            if (m_books->currentIndex() == i)
                bookChosen();
            else
                m_books->setCurrentIndex(i);
            break;
        }
    }
    for (int i = 0; i < m_sheets->count(); ++i) {
        if (m_sheets->item(i)->data(kSheetNumberRole).toString() == number) {
            // Signals are not blocked here, so this announces the found sheet through
            // sheetRowChanged. If the tick keeps the sheet out of the list, no row is chosen.
            m_sheets->setCurrentRow(i);
            break;
        }
    }
}
