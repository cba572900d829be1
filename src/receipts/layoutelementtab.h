#pragma once
// One element tab of the receipt layout designer: the lines ("画线", Frame1), the texts
// ("文字", Frame2) or the data fields ("票据内容", Frame3) of the layout on the page. Its
// grid shows the elements one a row (the stored ID in the hidden last column) and keeps
// each row's cells as shown; a click on a cell opens the cell editor, or on a font cell
// the "…" button (on a field's "内容" the field-name list); a typed cell is committed by
// Enter into the layout, a refused one keeps what was shown. It adds and deletes rows.
#include <QFont>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "receipts/layoutdesign.h"
#include "receipts/receiptlayout.h"

class Grid;
class QLineEdit;
class QListWidget;
class QPushButton;

class LayoutElementTab : public QWidget {
    Q_OBJECT
public:
    // Each grid: its row number, then the element's cells (a text's text, a field's name first).
    static constexpr int kFirstCellCol = 1;

    // The tab of this kind's elements of `layout`, the layout on the page.
    LayoutElementTab(receipts::design::Kind kind, ReceiptLayout& layout);
    // Makes the "…" button of the text and field tabs and the field tab's name list; made
    // after the three tabs, where the tab order has them.
    void addCellButtons();

    // The layout's elements of the kind into the grid, none chosen.
    void fill();
    // Row `index` of the layout into the grid and its kept cells.
    void writeRow(int index);
    // A cell as the grid shows it (row in grid numbers, from column 1 on): the layout's
    // text, or what was typed into it; setShownCell writes the kept text and the cell.
    QString shownCell(int row, int col) const;
    void setShownCell(int row, int col, const QString& text);
    // A click on the grid: marks the current row on the page and opens the cell editor
    // or the "…" button on the current cell.
    void choose();
    // The "…" button: the field-name list on a field's "内容", else the font dialog.
    void dotsClicked();
    // A new element after the others, chosen.
    void addRow();
    // Deletes the current row after the question; a stored element goes at once.
    void deleteRow();
    // No cell editor, "…" button or name list open, nothing to delete.
    void hideCellButtons();
    void closeEditor();
    // Row `index` moved on the page: its cells again, and an open editor on it shows the moved value.
    void afterDrag(int index);
    // Element `index` pressed on the page: its row current, an editor left open on another
    // row hidden first (it must not write into that row).
    void pressedOnPage(int index);
    // Element `index` made the current row.
    void chooseElement(int index);

    // The current row `index` is to be marked on the page.
    std::function<void(receipts::design::Kind kind, int index)> marked;
    // The layout changed: the page repaints.
    std::function<void()> changed;
    // A row was deleted: no choice is left anywhere.
    std::function<void()> deleted;
    // The font dialog (nullopt: cancelled).
    std::function<std::optional<QFont>(const QFont& preset)> chooseFont;

private:
    Grid* m_grid = nullptr;          // MSFlexGrid1 to MSFlexGrid3: the elements, one a row
    QLineEdit* m_editor = nullptr;   // Text1, Text2, Text8: the cell editor laid over the current cell
    QPushButton* m_add = nullptr;    // Command1 "画线", Command3, Command5 "添加"
    QPushButton* m_delete = nullptr; // Command2 "删除线", Command4, Command6 "删除": enabled while a row is chosen
    QPushButton* m_dots = nullptr;   // Command15 (texts), Command16 (fields): "…" on a font cell; none on lines
    QListWidget* m_names = nullptr;  // List1 (fields only): the field names to pick from

    void commitEditor();
    QRect cellRect(int row, int col) const;

    receipts::design::Kind m_kind;
    ReceiptLayout& m_layout;
    // The grid rows as shown, from column 1 to the one before the ID (row r is [r - 1]).
    QList<QStringList> m_shownCells;
};
