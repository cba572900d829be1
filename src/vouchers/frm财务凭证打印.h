#pragma once
// The payment voucher dialog: one or several payment claims previewed on the voucher
// form and printed, each claim stamped with its print date once the job is handed
// over. The opener names the mode: "报销单" (or "支付确认清单") with one claim, or
// "报销支付确认" with the claims a payment confirmation ticked for the payment way
// ("现金" or "网上银行") that it puts in Command1Tag.
#include <QDialog>

#include "vouchers/claimvoucher.h"

class PrintSurface;
class PrinterSurface;
class QLabel;
class QPrinter;
class QPushButton;
class SurfacePageView;

namespace vouchers {
// The claims a payment confirmation ticked, per payment way, in its lists' order.
struct PaymentConfirmation {
    QList<qint64> cash;       // "现金"
    QList<qint64> onlineBank; // "网上银行"
};
} // namespace vouchers

class frm财务凭证打印 : public QDialog {
public:
    explicit frm财务凭证打印(QWidget* parent = nullptr);
    ~frm财务凭证打印() override;

    // The opener's hand-over (a window made through the screen registry takes the
    // same from its properties "Tag", "Command1Tag" and "claimId" when it opens).
    QString Tag;         // the mode word
    QString Command1Tag; // the payment way of "报销支付确认"
    QString Command4_1Tag; // the claim ID of the single-claim modes
    void setPaymentConfirmation(const vouchers::PaymentConfirmation& c) { m_confirmation = c; }
    // Mode "报销单" with this claim.
    void openClaim(qint64 claimId);

    void Form_Activate();
    void Command4_Click(int index); // 0 "<", 1 ">", 2 "|<", 3 ">|"
    void Command1_Click();          // 打印
    void Command2_Click();          // 打印设置
    void Command3_Click();          // 取消
    void ShowCertificate();

    const QList<qint64>& claimIds() const { return ClaimIds; }
    int currentSheet() const { return m_current; }
    int sheetCount() const { return int(m_sheets.size()); }
    void setPrintSurface(PrintSurface* surface) { m_testSurface = surface; }

    SurfacePageView* Picture1 = nullptr;
    QPushButton* Command4[4] = {};
    QLabel* Label1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command3 = nullptr;

private:
    QList<qint64> ClaimIds;
    // Every sheet of every claim, in print order; paging goes over them.
    QList<vouchers::VoucherSheet> m_sheets;
    int m_current = 0;
    vouchers::PaymentConfirmation m_confirmation;
    PrintSurface* m_testSurface = nullptr;
    bool m_activated = false;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<PrinterSurface> m_printerSurface;
    PrintSurface& printSurface();
    void loadClaims();
    void showLabel();
};
