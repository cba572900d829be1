#pragma once
// What a new fee row of the fit-out fee grid chooses from, each in a list opened by
// the arrow over its cell: the fee items (List1), the receipt types (List2), the
// department's books of the row's type (List3) and the blank sheets of the chosen
// book (List4). The choices keep the items and types they offer and the IDs of the
// sheets they list; the grid applies what is chosen to its row.
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

#include "fitout/fitoutdata.h"

class Grid;
class QListWidget;
class QPushButton;
class QWidget;

class FitoutFeeChoices : public QObject {
    Q_OBJECT
public:
    // The lists on `screen`, the arrows on the viewport of `grid`; a list opens under
    // the grid's current cell.
    FitoutFeeChoices(QWidget* screen, Grid* grid, QObject* parent);

    // The fee items (List1) and receipt types (List2) the new rows choose from.
    void setChoices(const QList<fitout::FeeItem>& items, const QList<fitout::ReceiptType>& types);
    // The entry at `index` of List1 and List2; none outside the list.
    const fitout::FeeItem* item(int index) const;
    const fitout::ReceiptType* type(int index) const;
    // The name of a fee item's account (empty when no item offered has it).
    QString accountName(const QString& account) const;

    // The department's books of a receipt type code in List3.
    void listBooks(const QString& typeCode);
    QString book(int index) const;
    // The blank sheets of a book in List4, a sheet another row of the grid holds too.
    void listSheets(const QString& book);
    int sheetCount() const { return int(m_listedSheetIds.size()); }
    QString sheetNumber(int index) const;
    qint64 sheetId(int index) const { return m_listedSheetIds[index]; }

    // The four lists, in the order above.
    enum List { Items, Types, Books, Sheets };
    // A list's arrow over the right edge of the grid's cell at row, col, shown; with
    // `focus` it takes the focus.
    void showArrow(List list, int row, int col, bool focus);
    // A list closed, once its entry is chosen.
    void hideList(List list);
    // Told with the row of the entry the user clicks in a list.
    std::function<void(List list, int index)> onChosen;

    // The lists and arrows hidden.
    void hide();
    // Opens `list` under the cell at row, col (or closes it when open).
    void showListUnder(QListWidget* list, int row, int col);

private:
    QListWidget* m_itemList = nullptr;  // List1: fee items
    QListWidget* m_typeList = nullptr;  // List2: receipt types
    QListWidget* m_bookList = nullptr;  // List3: books, each book as item data
    QListWidget* m_sheetList = nullptr; // List4: sheets, each number as item data (the ID in m_listedSheetIds)
    QPushButton* m_itemArrow = nullptr; // Command7: the fee item list's arrow
    QPushButton* m_typeArrow = nullptr; // Command11: the receipt type list's arrow
    QPushButton* m_bookArrow = nullptr; // Command12: the book list's arrow
    QPushButton* m_sheetArrow = nullptr; // Command13: the sheet list's arrow

    QWidget* m_screen;
    Grid* m_grid;
    QList<fitout::FeeItem> m_items;
    QList<fitout::ReceiptType> m_types;
    QList<qint64> m_listedSheetIds;
};
