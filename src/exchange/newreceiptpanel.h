#pragma once
// The new receipts of an exchange (Picture2): what the receipt is issued as and to
// whom (NewReceiptChoices: type, book and sheet, office, payer's boxes, remark and
// drawer), its lines copied from the old receipt and edited in their cell editor with
// the receipt's totals (NewReceiptLines), and the set of receipts stored so far,
// paged through one by one with their totals. The panel keeps the set.
#include <QFrame>
#include <functional>

#include "exchange/exchangerules.h"
#include "exchange/newreceiptchoices.h"
#include "exchange/newreceiptlines.h"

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

    void clearBoxes(); // every box but the drawer
    void clearSet();   // the stored receipts, the panel back on the first

    void 显示数据(int p);
    bool 新增票据数据();
    bool 修改票据数据(int p);
    void 下一张();

    void Command3_Click(int index); // 0 下一张, 1 上一张
    void Command8_Click();          // 删除一张

    exchange::NewReceiptSet receipts; // the receipts stored so far, with the one on the panel

    NewReceiptChoices* choices = nullptr; // Combo4, Combo1, Text4, Command2, Combo6, Text3(4/6/15/16/17/22), Command5, List1/2
    NewReceiptLines* lines = nullptr;     // MSFlexGrid2, Text5, Text3(7), Text3(19), Command7
    QLineEdit* setAmountBox = nullptr;    // Text3(9): 换票金额合计
    QLineEdit* setTaxBox = nullptr;       // Text3(20): 换票税额合计
    QLabel* positionLabel = nullptr;      // Label1(13): 第 p 份共 n 份
    QPushButton* deleteReceipt = nullptr; // Command8: 删除一张
    QPushButton* pager[2] = {};           // Command3(0) 下一张, Command3(1) 上一张

private:
    exchange::NewReceipt panelRecord() const;
    void exchangeTotals();
    void startNewReceipt();
};
