#pragma once
// The new receipts of an exchange stored so far and the paging through them: the
// receipt on the panel stored when the next one is asked for (or rewritten when it
// is a stored one), a stored receipt shown again, a receipt deleted, the position
// (第 p 份共 n 份) and the set's totals. The pager keeps the set; what a receipt
// holds is the receipt choices' and the lines'.
#include <QObject>
#include <functional>

#include "exchange/exchangerules.h"

class NewReceiptChoices;
class NewReceiptLines;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

class NewReceiptPager : public QObject {
    Q_OBJECT
public:
    // The set's totals go on the second row of the strip, beside the receipt's.
    NewReceiptPager(NewReceiptChoices& choices, NewReceiptLines& lines, QFrame* strip, QGridLayout* rows);

    // Whether the exchange is recorded without printing (sheets chosen by hand), asked when a receipt is stored.
    std::function<bool()> noPrint;
    // Fills what a stored receipt takes from the rest of the screen (payment method, dates).
    std::function<void(exchange::NewReceipt&)> completeRecord;
    // Shows a stored receipt's issue date where the screen shows the exchange date.
    std::function<void(const QString&)> showIssueDate;

    void clearSet();    // the stored receipts, the panel back on the first
    void clearTotals(); // the set's totals emptied
    // The stored receipt shown rewritten from the panel; true when none is shown.
    bool rewriteShown();

    void 显示数据(int p);
    bool 新增票据数据();
    bool 修改票据数据(int p);
    void 下一张();

    void Command3_Click(int index); // 0 下一张, 1 上一张
    void Command8_Click();          // 删除一张

    // The paging row: the position, then "删除一行" (the lines'), "删除一张", "上一张", "下一张".
    void layPaging(QHBoxLayout* paging);
    // The position caption (Label1(13)) and the set's amount total as it reads (Text3(9)).
    void showPosition(const QString& caption);
    QString setAmountText() const;

    exchange::NewReceiptSet receipts; // the receipts stored so far, with the one on the panel

private:
    QLineEdit* m_setAmountBox = nullptr;    // Text3(9): 换票金额合计
    QLineEdit* m_setTaxBox = nullptr;       // Text3(20): 换票税额合计
    QLabel* m_positionLabel = nullptr;      // Label1(13): 第 p 份共 n 份
    QPushButton* m_deleteReceipt = nullptr; // Command8: 删除一张
    QPushButton* m_pageButtons[2] = {};     // Command3(0) 下一张, Command3(1) 上一张

    exchange::NewReceipt panelRecord() const;
    // The receipt on the panel checked before it is stored (over record `rewriting`); false, told, when refused.
    bool storable(const exchange::NewReceipt& r, int rewriting);
    void exchangeTotals();
    void startNewReceipt();

    NewReceiptChoices& m_choices;
    NewReceiptLines& m_lines;
};
