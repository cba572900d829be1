/*
 * Offers the choices for one fee row in four popup lists, each opened by an arrow button laid over
 * a grid cell. The grid's owner decides which arrow to show and fills the book and sheet lists as
 * the row's type and book become known; a click on an entry goes back to it through onChosen as
 * list and index. It then reads the entry by that index, so the kept items, types and sheet IDs
 * must stay in the same order as the lists they belong to.
 */
#include "fitout/fitoutfeechoices.h"

#include <QListWidget>
#include <QPushButton>

#include "collection/deskchoices.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/session.h"
#include "common/text.h"
#include "fitout/fitoutscreenparts.h"

using namespace fitout::fitoutscreen;

FitoutFeeChoices::FitoutFeeChoices(QWidget* screen, Grid* grid, QObject* parent) : QObject(parent), m_screen(screen), m_grid(grid)
{
    // The order must match the List enum: the loop index is cast to List when an entry is clicked,
    // and showArrow and hideList index their arrays by it.
    QListWidget** lists[] = {&m_itemList, &m_typeList, &m_bookList, &m_sheetList};
    for (int i = 0; i < 4; ++i) {
        *lists[i] = new QListWidget(m_screen);
        (*lists[i])->setObjectName(S("List%1").arg(i + 1));
        (*lists[i])->hide();
    }
    QPushButton** arrows[] = {&m_itemArrow, &m_typeArrow, &m_bookArrow, &m_sheetArrow};
    const char* arrowNames[] = {"Command7", "Command11", "Command12", "Command13"};
    // The arrows are children of the viewport, so cell coordinates place them directly and the
    // grid's edge clips them. The lists are children of the screen and can reach beyond the grid.
    for (int i = 0; i < 4; ++i) {
        *arrows[i] = namedButton(m_grid->viewport(), S("▼"), S(arrowNames[i]));
        (*arrows[i])->setFixedWidth(18);
        (*arrows[i])->hide();
    }
    connect(m_itemArrow, &QPushButton::clicked, this, [this] { showListUnder(m_itemList, m_grid->Row(), m_grid->Col()); });
    connect(m_typeArrow, &QPushButton::clicked, this, [this] { showListUnder(m_typeList, m_grid->Row(), m_grid->Col()); });
    connect(m_bookArrow, &QPushButton::clicked, this, [this] { showListUnder(m_bookList, m_grid->Row(), m_grid->Col()); });
    connect(m_sheetArrow, &QPushButton::clicked, this, [this] { showListUnder(m_sheetList, m_grid->Row(), m_grid->Col()); });
    for (int i = 0; i < 4; ++i) {
        QListWidget* list = *lists[i];
        connect(list, &QListWidget::itemClicked, this, [this, list, i](QListWidgetItem* item) {
            if (onChosen) onChosen(List(i), list->row(item));
        });
    }
}

void FitoutFeeChoices::showArrow(List list, int row, int col, bool focus)
{
    QPushButton* arrows[] = {m_itemArrow, m_typeArrow, m_bookArrow, m_sheetArrow};
    QPushButton* arrow = arrows[list];
    const QRect cell = m_grid->visualRect(m_grid->model()->index(row, col));
    // QRect::right() is the last pixel inside the cell, hence the + 1. A cell from x 100 with
    // width 80 has right 179, so an arrow 18 wide starts at 162 and ends at 179.
    arrow->setGeometry(cell.right() - arrow->width() + 1, cell.top(), arrow->width(), cell.height());
    arrow->show();
    arrow->raise();
    if (focus) arrow->setFocus();
}

void FitoutFeeChoices::hideList(List list)
{
    QListWidget* lists[] = {m_itemList, m_typeList, m_bookList, m_sheetList};
    lists[list]->hide();
}

void FitoutFeeChoices::setChoices(const QList<fitout::FeeItem>& items, const QList<fitout::ReceiptType>& types)
{
    m_items = items;
    m_types = types;
    // Entries are appended without clearing, so the lists must be empty beforehand for a list row
    // to be the index that item() and type() expect.
    for (const fitout::FeeItem& i : m_items) m_itemList->addItem(i.name);
    for (const fitout::ReceiptType& t : m_types) m_typeList->addItem(t.text());
}

const fitout::FeeItem* FitoutFeeChoices::item(int index) const
{
    return index >= 0 && index < m_items.size() ? &m_items[index] : nullptr;
}

const fitout::ReceiptType* FitoutFeeChoices::type(int index) const
{
    return index >= 0 && index < m_types.size() ? &m_types[index] : nullptr;
}

QString FitoutFeeChoices::accountName(const QString& account) const
{
    // The first item with the account gives the name when several items share it.
    for (const fitout::FeeItem& i : m_items)
        if (i.account == account) return i.accountName;
    return QString();
}

void FitoutFeeChoices::listBooks(const QString& typeCode)
{
    m_bookList->clear();
    // Stays empty when the read fails, which leaves no book to choose.
    QList<collection::ReceiptBook> books;
    runGuarded([&] { books = collection::receiptBooks(Db::shared(), Session::current().CurrentDeptNo, typeCode); }, reportFitOutFailure);
    for (const collection::ReceiptBook& b : books) {
        auto* item = new QListWidgetItem(b.book, m_bookList);
        item->setData(Qt::UserRole, b.book);
    }
}

QString FitoutFeeChoices::book(int index) const
{
    // The index must be a row of the list: QListWidget::item() gives null outside it, and the
    // result is used unchecked.
    return m_bookList->item(index)->data(Qt::UserRole).toString();
}

void FitoutFeeChoices::listSheets(const QString& book)
{
    m_sheetList->clear();
    // Cleared together with the list, so that row i of the list and ID i name the same sheet.
    m_listedSheetIds.clear();
    QList<collection::BlankSheet> sheets;
    runGuarded([&] { sheets = collection::blankSheets(Db::shared(), book); }, reportFitOutFailure);
    // A sheet another row of the grid holds is offered too: rows on one sheet go on one receipt.
    for (const collection::BlankSheet& s : sheets) {
        auto* item = new QListWidgetItem(s.number, m_sheetList);
        item->setData(Qt::UserRole, s.number);
        m_listedSheetIds << s.id;
    }
}

QString FitoutFeeChoices::sheetNumber(int index) const
{
    return m_sheetList->item(index)->data(Qt::UserRole).toString();
}

void FitoutFeeChoices::hide()
{
    for (QWidget* w : {static_cast<QWidget*>(m_itemList), static_cast<QWidget*>(m_typeList), static_cast<QWidget*>(m_bookList),
                       static_cast<QWidget*>(m_sheetList), static_cast<QWidget*>(m_itemArrow), static_cast<QWidget*>(m_typeArrow),
                       static_cast<QWidget*>(m_bookArrow), static_cast<QWidget*>(m_sheetArrow)})
        w->hide();
}

void FitoutFeeChoices::showListUnder(QListWidget* list, int row, int col)
{
    // A second press of the arrow closes the list.
    if (list->isVisible()) {
        list->hide();
        return;
    }
    const QRect cell = m_grid->visualRect(m_grid->model()->index(row, col));
    const QPoint below = m_grid->viewport()->mapTo(m_screen, cell.bottomLeft());
    const int w = std::max(cell.width(), 160);
    // The type list lines up with the cell's right edge, the others with its left. For a cell at x
    // 500 with width 100 the list is 160 wide, so the type list starts at 440 and another list at
    // 500.
    int x = list == m_typeList ? below.x() + cell.width() - w : below.x();
    // Wholly inside the screen: a list under the last column opens to its left.
    x = std::max(0, std::min(x, m_screen->width() - w));
    list->setGeometry(x, below.y() + 1, w, 150);
    list->show();
    list->raise();
    list->setFocus();
}
