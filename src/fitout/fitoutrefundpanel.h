#pragma once
// "退款凭证": the refund of one collected fit-out fee as a payment claim, entered
// once and printed from then on.
#include <QString>
#include <functional>

#include "common/overlaypanel.h"
#include "fitout/fitoutdata.h"

class DateBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class FitoutRefundPanel : public OverlayPanel {
    Q_OBJECT
public:
    explicit FitoutRefundPanel(QWidget* screen);

    // Whether the fee is still one the screen lists (its refund is saved only then), handed in once.
    std::function<bool(qint64 fee)> listsFee;
    // Called with the fee once its refund is saved.
    std::function<void(qint64 fee)> onRefunded;

    // Opens at `at` on the fee's refund: the stored one, or a new one with the payee,
    // the fee's item, account (with its name) and amount filled in.
    void openFor(const fitout::FeeRow& fee, const QString& payee, const QString& accountName, const QPoint& at);

    void saveClicked();  // Command6
    void printClicked(); // Command15

private:
    QLabel* m_voucherLabel = nullptr;      // Label1_19: voucher number
    QLabel* m_makerLabel = nullptr;        // Label1_23
    DateBox* m_refundDate = nullptr;       // DTPicker1
    QRadioButton* m_budgetKind[2] = {};    // Option2: 预算, 非预算
    QLineEdit* m_payeeBox = nullptr;       // Text5
    QLineEdit* m_explanationBox = nullptr; // Text6
    QLineEdit* m_lineBoxes[4] = {};        // Text3: summary, account, account name, amount
    QPushButton* m_saveButton = nullptr;   // Command6
    QPushButton* m_closeButton = nullptr;  // Command14
    QPushButton* m_printButton = nullptr;  // Command15: the claim printed

    qint64 m_fee = 0;
    QString m_item; // the refunded fee's item
};
