#pragma once
// The new receipts of an exchange (Picture2): the receipt on the panel (type, book and
// sheet, the payer's boxes, the lines copied from the old receipt and edited in their
// cell editor, remark and drawer) and the set of receipts stored so far, paged through
// one by one with their totals. The panel keeps the set, the fee-item tax mapping of
// its office, the line limit of the chosen type and the chosen sheet.
#include <QFrame>
#include <QList>
#include <QStringList>
#include <functional>

#include "exchange/exchangedata.h"
#include "exchange/exchangerules.h"
#include "exchange/taxmapping.h"

class Grid;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

class NewReceiptPanel : public QFrame {
public:
    explicit NewReceiptPanel(QWidget* screen);

    // Whether the exchange is recorded without printing (sheets chosen by hand), asked when a receipt is stored.
    std::function<bool()> noPrint;
    // Fills what a stored receipt takes from the rest of the screen (payment method, dates).
    std::function<void(exchange::NewReceipt&)> completeRecord;
    // Shows a stored receipt's issue date where the screen shows the exchange date.
    std::function<void(const QString&)> showIssueDate;

    // The sheet and drawer lists over the screen, made once the screen's own controls are.
    void buildPopups();
    // The types Combo4 offers, in their order.
    void setTypes(const QList<exchange::TypeEntry>& types);
    // The drawers (List2), the user chosen when listed.
    void listDrawers();
    // The department's offices (Combo6), the first chosen.
    void listOffices();
    // The old receipt's payer, address, account, tax number and remark as the new receipt's.
    void takeOldReceipt(const exchange::OldReceipt& old);
    // The old receipt's line `old` onto the receipt (or the same line chosen), its cell editor opened.
    void copyLine(const QStringList& old);

    void clearBoxes();  // every box but the drawer
    void clearLines();  // the receipt's lines
    void clearSet();    // the stored receipts, the panel back on the first
    void hidePopups();  // the sheet and drawer lists
    void hideEditor();
    // Print mode chosen or left: the sheet list closes, and without printing the sheet is chosen by hand.
    void printModeChanged(bool noPrint);
    int lineLimit() const { return m_lineLimit; }
    Decimal currentRate(const QString& code);

    void 显示数据(int p);
    bool 新增票据数据();
    bool 修改票据数据(int p);
    void 下一张();

    void Combo6_Click();
    void Combo4_Click();
    void Combo1_Click();
    void List1_Click();
    void List2_Click();
    void Command2_Click();
    void Command5_Click();
    void Command3_Click(int index); // 0 下一张, 1 上一张
    void Command7_Click();          // 删除一行
    void Command8_Click();          // 删除一张
    void MSFlexGrid2_Click();
    // A key typed into the cell editor; false when it was refused.
    bool Text5_KeyPress(int code);

    exchange::FeeItemTaxTable taxes; // the fee-item tax mapping of the office in Combo6
    exchange::NewReceiptSet receipts; // the receipts stored so far, with the one on the panel

    QComboBox* typeChoice = nullptr;      // Combo4: 新票据类型, its kind as item data
    QComboBox* bookChoice = nullptr;      // Combo1: 票据簿编号
    QLineEdit* numberBox = nullptr;       // Text4: 票据编号
    QToolButton* numberPick = nullptr;    // Command2: opens the sheet list
    QComboBox* officeChoice = nullptr;    // Combo6: 税率标准, the office code as item data, its name as CodedCombo::NameRole
    QLineEdit* payerBox = nullptr;        // Text3(6)
    QLineEdit* taxNoBox = nullptr;        // Text3(17): 纳税税号
    QLineEdit* accountBox = nullptr;      // Text3(16): 开户账号
    QLineEdit* addressBox = nullptr;      // Text3(15): 地址、电话
    Grid* lineGrid = nullptr;             // MSFlexGrid2
    QLineEdit* cellEditor = nullptr;      // Text5
    QFrame* strip = nullptr;              // Picture4: remark, drawer, totals and paging
    QLineEdit* remarkBox = nullptr;       // Text3(22)
    QLineEdit* drawerBox = nullptr;       // Text3(4): 开票人
    QToolButton* drawerPick = nullptr;    // Command5: opens the drawer list
    QLineEdit* amountBox = nullptr;       // Text3(7): the receipt's 金额
    QLineEdit* taxBox = nullptr;          // Text3(19): the receipt's 税额
    QLineEdit* setAmountBox = nullptr;    // Text3(9): 换票金额合计
    QLineEdit* setTaxBox = nullptr;       // Text3(20): 换票税额合计
    QLabel* positionLabel = nullptr;      // Label1(13): 第 p 份共 n 份
    QPushButton* deleteLine = nullptr;    // Command7: 删除一行
    QPushButton* deleteReceipt = nullptr; // Command8: 删除一张
    QPushButton* pager[2] = {};           // Command3(0) 下一张, Command3(1) 上一张
    QListWidget* sheetList = nullptr;     // List1: the book's blank sheets
    QListWidget* drawerList = nullptr;    // List2: the drawers

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    exchange::NewReceipt panelRecord() const;
    void showLines(const QList<QStringList>& lines);
    // A line onto the receipt and the grid; its grid row.
    int addLine(const QStringList& cells);
    // A cell of a line (row in grid numbers) written into the line and the grid; read from the line.
    void setLineCell(int row, int col, const QString& text);
    QString lineCell(int row, int col) const;
    void receiptTotals();
    void exchangeTotals();
    void startNewReceipt();
    void openSheetList();
    void placeEditor();
    QString chosenBook() const;

    QWidget* m_screen;
    QList<exchange::TypeEntry> m_types; // Combo4's entries
    int m_lineLimit = 12;    // lines a new receipt of the chosen type may hold
    qint64 m_newSheetId = 0; // the sheet chosen for the new receipt's number
    // The receipt's lines as MSFlexGrid2 shows them (row r is m_lines[r - 1]), kLineCols texts each:
    // copied from the old receipt, priced, and what was typed into the cell editor.
    QList<QStringList> m_lines;
};
