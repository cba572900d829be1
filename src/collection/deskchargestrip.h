#pragma once
// "收费处理" of the cashier's collection screen (Frame4): the total of the ticked
// receivables, the step on to the receipt details and the way out of the screen. (The
// two boxes the e-invoice takes the buyer's phone and e-mail from, Text1(4) and
// Text1(5), are the desk services', under the receipt's payer texts.)
#include <QGroupBox>
#include <functional>

class QLineEdit;
class QPushButton;

namespace collection {

class DeskChargeStrip : public QGroupBox {
public:
    explicit DeskChargeStrip(QWidget* screen);

    // What the strip's buttons ask of the screen.
    struct Requests {
        std::function<void()> receiptDetails; // Command27
        std::function<void()> quit;           // Command18
    };
    void setRequests(const Requests& requests);

    // The ticked total as Text1(0) shows it.
    void showTotal(const QString& text);
    // Every box of the strip emptied.
    void clear();

private:
    QLineEdit* m_total = nullptr;          // Text1(0): the ticked total: "合计金额", read only
    QPushButton* m_receiptButton = nullptr; // Command27 "下一步    票据信息"
    QPushButton* m_quitButton = nullptr;    // Command18 "退出日常收费"
};

} // namespace collection
