#pragma once
// The print window of a stored voucher: the voucher screen hands over the voucher's
// ID and the header texts it shows; the window reads the lines, previews the voucher
// sheet by sheet as it prints and prints every sheet. It writes nothing.
#include "vouchers/voucherpages.h"
#include "vouchers/voucherprint.h"
#include "vouchers/voucherprintwindow.h"

class frm收款凭证打印 : public VoucherPrintWindow {
public:
    explicit frm收款凭证打印(QWidget* parent = nullptr);

    // The hand-over of the voucher screen: the voucher's ID and what its page shows.
    void setVoucher(qint64 voucherId, const vouchers::StoredVoucherHeader& header);

    void Form_Activate() override;          // reads the lines and shows sheet 1
    void turnPageClicked(int index) override; // Command4: 0 "<", 1 ">", 2 "|<", 3 ">|"
    void printClicked() override;             // Command1: 打印
    void ShowCertificate(int page);

    int currentPage() const { return m_page; }
    int pageCount() const { return m_count; }
    const vouchers::VoucherPages& pages() const { return m_pages; }

private:
    qint64 m_id = 0;
    vouchers::StoredVoucherHeader m_header;
    vouchers::VoucherPages m_pages;
    int m_page = 1;
    int m_count = 1;
};
