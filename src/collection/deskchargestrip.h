#pragma once
// "收费处理" of the cashier's collection screen (Frame4): the total of the ticked
// receivables, the step on to the receipt details and the way out of the screen; it
// also holds the two boxes the e-invoice takes the buyer's phone and e-mail from,
// which are never shown.
#include <QGroupBox>

class QLineEdit;
class QPushButton;

namespace collection {

class DeskChargeStrip : public QGroupBox {
public:
    explicit DeskChargeStrip(QWidget* screen);

    // The ticked total as Text1(0) shows it.
    void showTotal(const QString& text);
    // Every box of the strip emptied.
    void clear();

    QLineEdit* m_total = nullptr;          // Text1(0): the ticked total: "合计金额", read only
    QLineEdit* m_contact[2] = {};          // Text1(4), Text1(5): the buyer's phone and e-mail (hidden)
    QPushButton* receiptButton = nullptr;  // Command27 "下一步    票据信息"
    QPushButton* quitButton = nullptr;     // Command18 "退出日常收费"
};

} // namespace collection
