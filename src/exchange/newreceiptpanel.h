#pragma once
// The new receipts of an exchange (Picture2): what the receipt is issued as and to
// whom (NewReceiptChoices: type, book and sheet, office, payer's boxes, remark and
// drawer), the lines copied from the old receipt and edited in their cell editor, and
// the set of receipts stored so far, paged through one by one with their totals. The
// panel keeps the set and the lines.
#include <QFrame>
#include <QList>
#include <QStringList>
#include <functional>

#include "exchange/exchangerules.h"
#include "exchange/newreceiptchoices.h"

class Grid;
class QLabel;
class QLineEdit;
class QPushButton;

class NewReceiptPanel : public QFrame {
public:
    explicit NewReceiptPanel(QWidget* screen);

    // Whether the exchange is recorded without printing (sheets chosen by hand), asked when a receipt is stored.
    std::function<bool()> noPrint;
    // Fills what a stored receipt takes from the rest of the screen (payment method, dates).
    std::function<void(exchange::NewReceipt&)> completeRecord;
    // Shows a stored receipt's issue date where the screen shows the exchange date.
    std::function<void(const QString&)> showIssueDate;

    // The old receipt's line `old` onto the receipt (or the same line chosen), its cell editor opened.
    void copyLine(const QStringList& old);

    void clearBoxes();  // every box but the drawer
    void clearLines();  // the receipt's lines
    void clearSet();    // the stored receipts, the panel back on the first
    void hideEditor();

    void 显示数据(int p);
    bool 新增票据数据();
    bool 修改票据数据(int p);
    void 下一张();

    void Command3_Click(int index); // 0 下一张, 1 上一张
    void Command7_Click();          // 删除一行
    void Command8_Click();          // 删除一张
    void MSFlexGrid2_Click();
    // A key typed into the cell editor; false when it was refused.
    bool Text5_KeyPress(int code);

    exchange::NewReceiptSet receipts; // the receipts stored so far, with the one on the panel

    NewReceiptChoices* choices = nullptr; // Combo4, Combo1, Text4, Command2, Combo6, Text3(4/6/15/16/17/22), Command5, List1/2
    Grid* lineGrid = nullptr;             // MSFlexGrid2
    QLineEdit* cellEditor = nullptr;      // Text5
    QFrame* strip = nullptr;              // Picture4: remark, drawer, totals and paging
    QLineEdit* amountBox = nullptr;       // Text3(7): the receipt's 金额
    QLineEdit* taxBox = nullptr;          // Text3(19): the receipt's 税额
    QLineEdit* setAmountBox = nullptr;    // Text3(9): 换票金额合计
    QLineEdit* setTaxBox = nullptr;       // Text3(20): 换票税额合计
    QLabel* positionLabel = nullptr;      // Label1(13): 第 p 份共 n 份
    QPushButton* deleteLine = nullptr;    // Command7: 删除一行
    QPushButton* deleteReceipt = nullptr; // Command8: 删除一张
    QPushButton* pager[2] = {};           // Command3(0) 下一张, Command3(1) 上一张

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
    void placeEditor();

    // The receipt's lines as MSFlexGrid2 shows them (row r is m_lines[r - 1]), kLineCols texts each:
    // copied from the old receipt, priced, and what was typed into the cell editor.
    QList<QStringList> m_lines;
};
