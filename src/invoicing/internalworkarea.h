#pragma once
// The work area of the internal receipt exchange (Picture3): its bar (票据检索, 退出),
// the found receipts with the one shown (its head, lines and totals, "添加至换票列表中")
// and the exchange list below (Picture5: the receipts gathered for one new invoice,
// each marked for a red invoice or not, with the red sheet chosen by hand in its cell
// editor when nothing is printed). The area keeps the receipts found, the one shown
// with its lines and the rows of the exchange list.
#include <QFrame>
#include <QList>
#include <functional>

#include "exchange/exchangedata.h"
#include "common/listscreen.h"
#include "exchange/receiptfinder.h"
#include "invoicing/internalexchange.h"

class Grid;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The lines of a receipt and of the new invoice.
QList<GridColumn> internalLineColumns();
// A hidden 160 × 140 pick list of the screen, named `name`, that drops down under a box.
QListWidget* internalPopupList(QWidget* parent, const char* name);

class InternalWorkArea : public QFrame {
    Q_OBJECT

public:
    explicit InternalWorkArea(QWidget* screen);

    // Whether the exchange is recorded without printing: red sheets are then chosen by hand.
    std::function<bool()> noPrint;

    // The receipt types the receipts are shown with.
    void setTypes(const QList<exchange::TypeEntry>& types) { m_types = types; }
    // Runs the search and lists what it found; false when it failed.
    bool find(const invoicing::internalexchange::SearchRequest& r);
    // The shown receipt onto the exchange list, marked red by default as its type and age say; the new row current.
    void listShown();
    // The shown receipt leaves the found list; its boxes and lines are emptied.
    void takeShownOff();
    // "移除票据": the current row back to the found list; false when none was removed.
    bool removeCurrent();
    // "移除全部票据": every row back to the found list; false when none was removed.
    bool removeAll();
    // Every red sheet chosen by hand forgotten (printing again).
    void clearRedSheets();
    void showRows();
    void hideEditor();
    // The shown receipt's boxes and lines emptied.
    void clearShown();
    // The red sheet editor over a row's cell (8: book, 9: number).
    void openEditor(int row, int col);
    const invoicing::internalexchange::ReceiptKey& shown() const { return m_shown; }

    void TreeView1_NodeClick(QTreeWidgetItem* node);
    void MSFlexGrid2_Click(int row, int col);
    void List2_Click();
    void List3_Click();

    QList<invoicing::internalexchange::ListedReceipt> rows; // the exchange list, one per MSFlexGrid2 row

    // Command3 takes clicks, or not (a receipt is shown to add).
    void setAddEnabled(bool enabled);
    // Command2 and Command4 take clicks, or not (the exchange list has rows).
    void setRemoveEnabled(bool enabled);
    // The shown receipt's number box (Text2(2)) emptied.
    void clearShownNumber();
    // The shown receipt's lines (MSFlexGrid1) emptied.
    void clearFoundLines();
    // The shown receipt's payer, tax number, address and account (Text2(4) … Text2(7)).
    QStringList shownPayer() const;

signals:
    void openSearchClicked();  // Command12
    void exitClicked();        // Command6
    void addToListClicked();   // Command3
    void removeOneClicked();   // Command2
    void removeEveryClicked(); // Command4

private:
    QPushButton* openSearch = nullptr;   // Command12: 票据检索
    QPushButton* exitButton = nullptr;   // Command6: 退出
    ReceiptFinder* finder = nullptr;     // the found receipts (TreeView1) and the shown receipt's lines (MSFlexGrid1)
    // Text2(0) … Text2(9): type, book, number, issue time, payer, tax number, address, account, amount, tax.
    QLineEdit* shownBoxes[10] = {};
    QPushButton* addToList = nullptr;    // Command3: 添加至换票列表中
    QPushButton* removeOne = nullptr;    // Command2: 移除票据
    QPushButton* removeEvery = nullptr;  // Command4: 移除全部票据
    QFrame* listFrame = nullptr;         // Picture5
    QCheckBox* mergeItems = nullptr;     // Check3: 按收费项目合并
    Grid* listGrid = nullptr;            // MSFlexGrid2
    QLineEdit* redEditor = nullptr;      // Text8: the red sheet's cell editor
    QToolButton* bookArrow = nullptr;    // Command8: opens the red book list
    QToolButton* sheetArrow = nullptr;   // Command9: opens the red sheet list
    QListWidget* redBooks = nullptr;     // List2: each book as item data
    QListWidget* redSheets = nullptr;    // List3: each sheet's ID as item data, its number beside it (UserRole + 1)

    QList<exchange::TypeEntry> m_types;
    QList<invoicing::internalexchange::ReceiptKey> m_found;
    invoicing::internalexchange::ReceiptKey m_shown;
    int m_shownKind = -1; // kind of the shown receipt's type
    QList<invoicing::internalexchange::StoredLine> m_shownLines;
    int m_editRow = -1;
};
