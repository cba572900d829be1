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

using namespace fitoutscreen;

FitoutFeeChoices::FitoutFeeChoices(QWidget* screen, Grid* grid, QObject* parent) : QObject(parent), m_screen(screen), m_grid(grid)
{
    QListWidget** lists[] = {&itemList, &typeList, &bookList, &sheetList};
    for (int i = 0; i < 4; ++i) {
        *lists[i] = new QListWidget(m_screen);
        (*lists[i])->setObjectName(S("List%1").arg(i + 1));
        (*lists[i])->hide();
    }
    QPushButton** arrows[] = {&itemArrow, &typeArrow, &bookArrow, &sheetArrow};
    const char* arrowNames[] = {"Command7", "Command11", "Command12", "Command13"};
    for (int i = 0; i < 4; ++i) {
        *arrows[i] = namedButton(m_grid->viewport(), S("▼"), S(arrowNames[i]));
        (*arrows[i])->setFixedWidth(18);
        (*arrows[i])->hide();
    }
    connect(itemArrow, &QPushButton::clicked, this, [this] { showListUnder(itemList, m_grid->Row(), m_grid->Col()); });
    connect(typeArrow, &QPushButton::clicked, this, [this] { showListUnder(typeList, m_grid->Row(), m_grid->Col()); });
    connect(bookArrow, &QPushButton::clicked, this, [this] { showListUnder(bookList, m_grid->Row(), m_grid->Col()); });
    connect(sheetArrow, &QPushButton::clicked, this, [this] { showListUnder(sheetList, m_grid->Row(), m_grid->Col()); });
}

void FitoutFeeChoices::setChoices(const QList<fitout::FeeItem>& items, const QList<fitout::ReceiptType>& types)
{
    m_items = items;
    m_types = types;
    for (const fitout::FeeItem& i : m_items) itemList->addItem(i.name);
    for (const fitout::ReceiptType& t : m_types) typeList->addItem(t.text());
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
    for (const fitout::FeeItem& i : m_items)
        if (i.account == account) return i.accountName;
    return QString();
}

void FitoutFeeChoices::listBooks(const QString& typeCode)
{
    bookList->clear();
    QList<collection::ReceiptBook> books;
    runGuarded([&] { books = collection::receiptBooks(Db::shared(), Session::current().CurrentDeptNo, typeCode); }, reportFitOutFailure);
    for (const collection::ReceiptBook& b : books) {
        auto* item = new QListWidgetItem(b.book, bookList);
        item->setData(Qt::UserRole, b.book);
    }
}

QString FitoutFeeChoices::book(int index) const
{
    return bookList->item(index)->data(Qt::UserRole).toString();
}

void FitoutFeeChoices::listSheets(const QString& book)
{
    sheetList->clear();
    m_listedSheetIds.clear();
    QList<collection::BlankSheet> sheets;
    runGuarded([&] { sheets = collection::blankSheets(Db::shared(), book); }, reportFitOutFailure);
    // A sheet another row of the grid holds is offered too: rows on one sheet go on one receipt.
    for (const collection::BlankSheet& s : sheets) {
        auto* item = new QListWidgetItem(s.number, sheetList);
        item->setData(Qt::UserRole, s.number);
        m_listedSheetIds << s.id;
    }
}

QString FitoutFeeChoices::sheetNumber(int index) const
{
    return sheetList->item(index)->data(Qt::UserRole).toString();
}

void FitoutFeeChoices::hide()
{
    for (QWidget* w : {static_cast<QWidget*>(itemList), static_cast<QWidget*>(typeList), static_cast<QWidget*>(bookList),
                       static_cast<QWidget*>(sheetList), static_cast<QWidget*>(itemArrow), static_cast<QWidget*>(typeArrow),
                       static_cast<QWidget*>(bookArrow), static_cast<QWidget*>(sheetArrow)})
        w->hide();
}

void FitoutFeeChoices::showListUnder(QListWidget* list, int row, int col)
{
    if (list->isVisible()) {
        list->hide();
        return;
    }
    const QRect cell = m_grid->visualRect(m_grid->model()->index(row, col));
    const QPoint below = m_grid->viewport()->mapTo(m_screen, cell.bottomLeft());
    const int w = std::max(cell.width(), 160);
    int x = list == typeList ? below.x() + cell.width() - w : below.x();
    // Wholly inside the screen: a list under the last column opens to its left.
    x = std::max(0, std::min(x, m_screen->width() - w));
    list->setGeometry(x, below.y() + 1, w, 150);
    list->show();
    list->raise();
    list->setFocus();
}
