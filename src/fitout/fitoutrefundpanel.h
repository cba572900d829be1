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
public:
    explicit FitoutRefundPanel(QWidget* screen);

    // Whether the fee is still one the screen lists (its refund is saved only then), handed in once.
    std::function<bool(qint64 fee)> listsFee;
    // Called with the fee once its refund is saved.
    std::function<void(qint64 fee)> onRefunded;

    // Opens at `at` on the fee's refund: the stored one, or a new one with the payee,
    // the fee's item, account (with its name) and amount filled in.
    void openFor(const fitout::FeeRow& fee, const QString& payee, const QString& accountName, const QPoint& at);

    QLabel* voucherLabel = nullptr;      // Label1_19: voucher number
    QLabel* makerLabel = nullptr;        // Label1_23
    DateBox* refundDate = nullptr;       // DTPicker1
    QRadioButton* budgetKind[2] = {};    // Option2: 预算, 非预算
    QLineEdit* payeeBox = nullptr;       // Text5
    QLineEdit* explanationBox = nullptr; // Text6
    QLineEdit* lineBoxes[4] = {};        // Text3: summary, account, account name, amount
    QPushButton* saveButton = nullptr;   // Command6
    QPushButton* closeButton = nullptr;  // Command14
    QPushButton* printButton = nullptr;  // Command15: the claim printed

    void saveClicked();  // Command6
    void printClicked(); // Command15

private:
    qint64 m_fee = 0;
    QString m_item; // the refunded fee's item
};
