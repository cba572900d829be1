#pragma once
// The scan-to-pay panel: it covers the front desk while the cashier scans the
// payer's payment code; Enter in the code box sends the receipt's total to the
// scan-to-pay service. One request at a time: the boxes and buttons wait with it.
#include <QFrame>
#include <functional>

#include "collection/scanpay.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace collection {

struct ScanPayContext {
    QString url;                   // the service's address
    QString office;                // the chosen office's code
    QString method;                // the payment method's text
    QString goods;                 // the goods description of the receipt
    Decimal total;                 // the receipt's total
    bool plainHttpAllowed = false; // servicesAllowPlainHttp: else an http address is refused
};

class ScanPayPanel : public QFrame {
    Q_OBJECT
public:
    explicit ScanPayPanel(QWidget* screen);

    // "扫码收款": shows the panel over the screen with the receipt's total.
    void open();
    // Enter in the code box: one request; returns its outcome.
    ScanPayReply::Outcome send(const QString& barcode);
    bool isWaiting() const { return m_waiting; }

    std::function<ScanPayContext()> context;
    // A payment the service took and that is recorded; the screen stamps its order
    // number on the receivables when the collection is confirmed.
    std::function<void(const ScanPayment&)> onPaid;
    // While a request waits (true) and after (false): the screen disables its own buttons.
    std::function<void(bool)> onWaiting;
    int timeoutMs = -1; // -1: the setting

protected:
    // Covers its screen whenever the screen is resized.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QLineEdit* m_boxes[2] = {};            // Text12: 0 the payer's code ("条码", Enter sends), 1 the total ("金额", read only)
    QPushButton* m_cancelButton = nullptr; // Command19: cancel: "取消"

    void setWaiting(bool on);
    bool m_waiting = false;
};

} // namespace collection
