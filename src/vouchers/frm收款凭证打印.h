#pragma once
// The print window of a stored voucher: the voucher screen hands over the voucher's
// ID and the header texts it shows; the window reads the lines, previews the voucher
// sheet by sheet as it prints and prints every sheet. It writes nothing.
#include <QDialog>

#include "vouchers/voucherpages.h"
#include "vouchers/voucherprint.h"

class PrintSurface;
class PrinterSurface;
class QLabel;
class QPrinter;
class QPushButton;
class SurfacePageView;

class frm收款凭证打印 : public QDialog {
public:
    explicit frm收款凭证打印(QWidget* parent = nullptr);
    ~frm收款凭证打印() override;

    // The hand-over of the voucher screen: the voucher's ID and what its page shows.
    void setVoucher(qint64 voucherId, const vouchers::StoredVoucherHeader& header);

    void Form_Activate();          // reads the lines and shows sheet 1
    void Command4_Click(int index); // 0 "<", 1 ">", 2 "|<", 3 ">|"
    void Command1_Click();          // 打印
    void Command2_Click();          // 打印设置
    void Command3_Click();          // 取消
    void ShowCertificate(int page);

    int currentPage() const { return m_page; }
    int pageCount() const { return m_count; }
    const vouchers::VoucherPages& pages() const { return m_pages; }
    // Where "打印" prints: a surface set here (tests), the printer chosen with
    // "打印设置", else the program's printer.
    void setPrintSurface(PrintSurface* surface) { m_testSurface = surface; }

    SurfacePageView* Picture1 = nullptr;
    QPushButton* Command4[4] = {};
    QLabel* Label1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command3 = nullptr;

private:
    qint64 m_id = 0;
    vouchers::StoredVoucherHeader m_header;
    vouchers::VoucherPages m_pages;
    int m_page = 1;
    int m_count = 1;
    PrintSurface* m_testSurface = nullptr;
    bool m_activated = false;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<PrinterSurface> m_printerSurface;
    PrintSurface& printSurface();
};
