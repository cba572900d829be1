#pragma once
// The chosen receipt (Picture1): its header fields, the void reason, the payment
// method it was collected by, its lines (a long summary wrapped in its row), and the
// collection of a pre-issued receipt: the payment method, the collector and the date.
#include <QDate>
#include <QFrame>

#include "receipts/receiptquery.h"

class DateBox;
class Grid;
class QComboBox;
class QLabel;
class QLineEdit;

class ReceiptDetailPanel : public QFrame {
public:
    explicit ReceiptDetailPanel(QWidget* parent);

    // Fills the payment methods and the department's collectors, the signed-in user chosen.
    void loadChoices(const QString& deptNo, const QString& userName);
    // Empties the header fields and the lines.
    void clearDetail();
    void clearLines();
    // Shows a receipt as read (a receipt with no lines leaves the fields as they are),
    // with one empty line at least.
    void showReceipt(const receipts::receiptquery::ReceiptDetail& d);
    // The payment method the receipt is now collected by.
    void showMethod(const QString& method);
    // No payment method or collector chosen.
    void clearCollection();

    // The collection as chosen (empty: none chosen).
    QString chosenMethod() const;
    QString chosenCollector() const;
    // The collection date chosen (a void is dated by it too), and the void reason typed.
    QDate chosenDate() const;
    QString voidReasonText() const;

private:
    // 0 付款人, 1 开票日期, 2 开票人, 3 合计金额, 4 企业税号, 5 地址、电话, 6 银行账号,
    // 7 备注, 8 税额, 9 收款日期, 10 收款人, 11 作废日期, 12 作废人 (all read only)
    QLineEdit* m_details[13] = {};        // Text3
    QComboBox* m_voidReason = nullptr;    // Combo1: the reason for a void ("作废原因"), editable
    QLabel* m_methodLabel = nullptr;      // Label5 "当前收款方式：…"
    Grid* m_linesGrid = nullptr;          // MSFlexGrid1: the receipt's lines
    QComboBox* m_paymentMethod = nullptr; // Combo2: the payment method ("收款方式")
    QComboBox* m_collector = nullptr;     // Combo3: the collector ("收款人")
    DateBox* m_collectionDate = nullptr;  // DTPicker1: the collection date ("收款日期")
};
