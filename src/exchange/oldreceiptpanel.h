#pragma once
// The old receipt of an exchange: its head above its lines (book and number, drawer,
// payment method, issue date, payer and the payer's tax number, address and account)
// and its strip below them (Picture3: remark, amount and tax). The panel keeps the
// receipt it shows, with its links, and hands them to the exchange.
#include <QFrame>
#include <QWidget>

#include "exchange/exchangedata.h"

class ReceiptFinder;

class QLineEdit;

class OldReceiptPanel : public QWidget {
    Q_OBJECT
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
    // Its head and its strip (Picture3) laid into the finder's frame round the receipt.
    void joinFinder(ReceiptFinder& finder);
    // 收款方式 and 金额合计 as the boxes read.
    QString method() const;
    QString amountText() const;

private:
    QFrame* m_strip = nullptr;         // Picture3: remark and totals below the lines
    QLineEdit* m_payerBox = nullptr;   // Text3(0)
    QLineEdit* m_issuedBox = nullptr;  // Text3(1): 开票日期
    QLineEdit* m_drawerBox = nullptr;  // Text3(2): 开票人
    QLineEdit* m_amountBox = nullptr;  // Text3(3): 金额合计
    QLineEdit* m_methodBox = nullptr;  // Text3(8): 收款方式
    QLineEdit* m_bookBox = nullptr;    // Text3(10): 入库单编号
    QLineEdit* m_numberBox = nullptr;  // Text3(11): 原票据编号
    QLineEdit* m_addressBox = nullptr; // Text3(12): 地址、电话
    QLineEdit* m_accountBox = nullptr; // Text3(13): 开户账号
    QLineEdit* m_taxNoBox = nullptr;   // Text3(14): 纳税税号
    QLineEdit* m_taxBox = nullptr;     // Text3(18): 税额合计
    QLineEdit* m_remarkBox = nullptr;  // Text3(21): 备注

    qint64 m_id = 0; // the receipt read, with its links
    exchange::OldReceipt m_receipt;
};
