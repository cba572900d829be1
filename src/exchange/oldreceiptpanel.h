#pragma once
// The old receipt of an exchange: its head above its lines (book and number, drawer,
// payment method, issue date, payer and the payer's tax number, address and account)
// and its strip below them (Picture3: remark, amount and tax). The panel keeps the
// receipt it shows, with its links, and hands them to the exchange.
#include <QFrame>
#include <QWidget>

#include "exchange/exchangedata.h"

class QLineEdit;

class OldReceiptPanel : public QWidget {
public:
    // The head and the strip both go into `view`, the finder's frame round the receipt.
    explicit OldReceiptPanel(QWidget* view);

    // Every box emptied; the receipt shown forgotten.
    void clear();
    void forget();
    // A listed receipt chosen: its book and number shown before it is read.
    void showListed(const QString& book, const QString& number);
    // The receipt read: its boxes filled when it was found; kept with its links.
    void show(qint64 id, const exchange::OldReceipt& r);
    qint64 receiptId() const { return m_id; }
    const exchange::OldReceipt& receipt() const { return m_receipt; }
    // The old receipt's part of the exchange, from its boxes as shown and its links.
    void fillRequest(exchange::ExchangeRequest& r) const;

    QFrame* strip = nullptr;        // Picture3: remark and totals below the lines
    QLineEdit* payerBox = nullptr;   // Text3(0)
    QLineEdit* issuedBox = nullptr;  // Text3(1): 开票日期
    QLineEdit* drawerBox = nullptr;  // Text3(2): 开票人
    QLineEdit* amountBox = nullptr;  // Text3(3): 金额合计
    QLineEdit* methodBox = nullptr;  // Text3(8): 收款方式
    QLineEdit* bookBox = nullptr;    // Text3(10): 入库单编号
    QLineEdit* numberBox = nullptr;  // Text3(11): 原票据编号
    QLineEdit* addressBox = nullptr; // Text3(12): 地址、电话
    QLineEdit* accountBox = nullptr; // Text3(13): 开户账号
    QLineEdit* taxNoBox = nullptr;   // Text3(14): 纳税税号
    QLineEdit* taxBox = nullptr;     // Text3(18): 税额合计
    QLineEdit* remarkBox = nullptr;  // Text3(21): 备注

private:
    qint64 m_id = 0; // the receipt read, with its links
    exchange::OldReceipt m_receipt;
};
