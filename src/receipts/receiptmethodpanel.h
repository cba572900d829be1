#pragma once
// "更改收款方式" (Frame1): the receipt chosen and the payment method it is to be
// collected by instead; the screen changes it on "确定".
#include <QString>

#include "common/overlaypanel.h"

class QComboBox;
class QLabel;
class QPushButton;

class ReceiptMethodPanel : public OverlayPanel {
    Q_OBJECT
public:
    explicit ReceiptMethodPanel(QWidget* screen);

    // Lists the payment methods, the first chosen, and opens.
    void openWithMethods();
    // The receipt the change is for.
    void showReceipt(const QString& number);
    // The method chosen (empty: none).
    QString chosenMethod() const;

signals:
    void changeRequested(); // Command7 "确定"

private:
    QLabel* m_receiptNumber = nullptr;     // Label4: the receipt's number ("当前票据编号")
    QComboBox* m_newMethod = nullptr;      // Combo5: the new payment method ("新收款方式")
    QPushButton* m_changeButton = nullptr; // Command7 "确定"
    QPushButton* m_closeButton = nullptr;  // Command8 "关闭"
};
