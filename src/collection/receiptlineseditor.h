#pragma once
// The lines of the cashier's receipt with their tax, the totals under them, and the
// editing of lines entered by hand: the in-grid cell editor, the fee-item tree a
// line's item is chosen from, the line buttons and the invoicing items. The lines
// live in the screen's FrontDeskState; the editor shows them, keeps the office's fee
// items its tree lists and the total it shows, and writes what the cashier types into
// the state. Which lines may be edited is the receipt panel's.
#include <QList>
#include <QWidget>
#include <functional>

#include "collection/deskchoices.h"
#include "collection/frontdesk.h"

class Grid;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace collection {

// Columns of the receipt-line grid.
enum LineColumn {
    ColItem = 0,
    ColSummary = 1,
    ColUnit = 2,
    ColQuantity = 3,
    ColPrice = 4,
    ColAmount = 5,
    ColRate = 6,
    ColTax = 7,
    ColMarker = 8,
    ColAccount = 9,
    ColItemCode = 10,
    ColTaxAccount = 11,
    ColGoodsCode = 12,
    ColGoodsName = 13,
    ColNetPrice = 14,
    ColNetAmount = 15,
    LineColumns = 16
};
// The cells of one line as the grid shows them.
QStringList lineCells(const DeskLine& l);

class ReceiptLinesEditor : public QWidget {
    Q_OBJECT
public:
    // `panel`: the receipt panel, over which the fee-item tree opens.
    ReceiptLinesEditor(FrontDeskState& state, QWidget* panel);

    // Hooks the receipt panel sets.
    std::function<bool(int line)> lineEditable; // whether a line (from 0) takes typing
    std::function<void()> lastCellTyped;        // the last line's price typed in
    std::function<void()> invoicingItems;       // the office's invoicing items read again (may change the tax)

    void setFeeItems(const QList<FeeItemTax>& items);
    // The lines and totals shown again from the state.
    void showLines();
    // The receipt total the 合计 box shows: the lines' sum in cents, or the figure shown
    // in its place (the fixed-amount sheets' value; nothing once the totals are cleared).
    Decimal shownTotal() const { return m_shownTotal; }
    void showTotalInstead(const Decimal& total);
    // The three totals back to "0".
    void clearTotals();
    // The totals' boxes left empty (no figure at all, as before any payer); the shown
    // total is kept.
    void emptyTotals();
    // The line chosen in the grid, from 0; -1 when none.
    int currentLine() const;
    // The grid's current cell on a line (from 0) and its editor opened there.
    void editAt(int line, int col);
    void hideEditors();
    // Both line buttons on or off.
    void enableLineButtons(bool on);

    // Handlers.
    void lineButtonClicked(int index);         // Command15
    void invoicingItemsClicked();              // Command22
    void itemArrowClicked();                   // Command8
    void feeItemChosen(QTreeWidgetItem* node); // TreeView3
    void linesClicked();                       // MSFlexGrid2
    void cellEditorKey(int key);               // Text4

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The controls, by role, each with its control name.
    Grid* m_lines = nullptr;                 // MSFlexGrid2: the receipt lines (LineColumn)
    QLineEdit* m_cellEditor = nullptr;       // Text4: the in-grid cell editor
    QPushButton* m_itemArrow = nullptr;      // Command8 "▼": opens the fee-item tree at the cell
    QTreeWidget* m_feeItemTree = nullptr;    // TreeView3: fee items of a line entered by hand
    QPushButton* m_lineButtons[2] = {};      // Command15(0) "增行", Command15(1) "删行"
    QPushButton* m_invoicingItems = nullptr; // Command22: invoicing items: "开票项目设置"
    QLineEdit* m_totals[4] = {};             // Text1: [1] 合计, [2] 合计收入, [3] 合计税额; [0] is the screen's

    bool editable(int line) const;
    void placeEditor();

    FrontDeskState& m_state;
    QWidget* m_panel = nullptr;
    QList<FeeItemTax> m_items;
    Decimal m_shownTotal;
};

} // namespace collection
