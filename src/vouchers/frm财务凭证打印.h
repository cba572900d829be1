#pragma once
// The payment voucher dialog: one or several payment claims previewed on the voucher
// form and printed, each claim stamped with its print date once the job is handed
// over. The opener names the mode: "报销单" (or "支付确认清单") with one claim, or
// "报销支付确认" with the claims a payment confirmation ticked for the payment way
// ("现金" or "网上银行") that it puts in Command1Tag.
#include "vouchers/claimvoucher.h"
#include "vouchers/voucherprintwindow.h"

namespace vouchers {
// The claims a payment confirmation ticked, per payment way, in its lists' order.
struct PaymentConfirmation {
    QList<qint64> cash;       // "现金"
    QList<qint64> onlineBank; // "网上银行"
};
} // namespace vouchers

class frm财务凭证打印 : public VoucherPrintWindow {
public:
    explicit frm财务凭证打印(QWidget* parent = nullptr);

    // The opener's hand-over (an area before this one reaches the window through
    // the claim print opener, collection/claimprint.h).
    QString Tag;         // the mode word
    QString Command1Tag; // the payment way of "报销支付确认"
    QString Command4_1Tag; // the claim ID of the single-claim modes
    void setPaymentConfirmation(const vouchers::PaymentConfirmation& c) { m_confirmation = c; }
    // Mode "报销单" with this claim.
    void openClaim(qint64 claimId);

    void Form_Activate() override;
    void turnPageClicked(int index) override; // Command4: 0 "<", 1 ">", 2 "|<", 3 ">|"
    void printClicked() override;             // Command1: 打印
    void ShowCertificate();

    const QList<qint64>& claimIds() const { return ClaimIds; }
    // The handed-over claims that could be read, in order: what "打印" prints.
    const QList<qint64>& printableClaimIds() const { return m_printable; }
    int currentSheet() const { return m_current; }
    int sheetCount() const { return int(m_sheets.size()); }

private:
    QList<qint64> ClaimIds;
    // Every sheet of every claim, in print order; paging goes over them.
    QList<vouchers::VoucherSheet> m_sheets;
    QList<qint64> m_printable;
    int m_current = 0;
    vouchers::PaymentConfirmation m_confirmation;
    void loadClaims();
    void showLabel();
};
