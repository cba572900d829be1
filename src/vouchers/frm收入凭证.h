#pragma once
// The voucher screen: the department's vouchers in a list with their states
// (VoucherListPanel), the voucher page view below it (VoucherPageView, with the
// receipts attached), and the command panel (VoucherCommandPanel) whose commands
// draft, save, submit, void and print vouchers. Transfer vouchers are drafted here
// from prepaid receivables. The screen wires the panels and holds what they share:
// which kind of draft the page holds (and the draft itself), or which stored voucher.
#include <QWidget>
#include <functional>

#include "vouchers/incomedraft.h"
#include "vouchers/transfer.h"
#include "vouchers/voucherrecords.h"

class QStatusBar;
class VoucherCommandPanel;
class VoucherListPanel;
class VoucherPageView;
class frm收款凭证打印;

class frm收入凭证 : public QWidget {
public:
    explicit frm收入凭证(QWidget* parent = nullptr);

    void fetchClicked(); // Command2: 获取数据
    void confirmClicked(); // Command3: 确定
    void submitClicked(); // Command4: 提交审核
    void voidClicked(); // Command5: 作废
    void printVoucherClicked(); // Command6: 凭证打印
    void printAttachmentsClicked(); // Command8: 附件打印
    void exportAttachmentsClicked(); // Command9: 导出附件
    void voucherClicked(); // MSFlexGrid1
    void 转帐凭证数据获取();
    void 转帐凭证确定();
    void 收入凭证数据获取();
    void 收入凭证确定();

    // What the page holds: nothing, a draft of either kind (which "确定" saves as
    // that kind), or a stored voucher.
    enum class PageHolds { Nothing, IncomeDraft, TransferDraft, Stored };
    PageHolds pageHolds() const { return m_holds; }

    // Tests: runs instead of showing the print window modally.
    static std::function<void(frm收款凭证打印&)>& printWindowHook();

private:
    QStatusBar* m_statusBar = nullptr; // StatusBar2: the status bar

    // The panels, each with the controls it owns.
    VoucherListPanel* m_list = nullptr;         // voucherListPanel: the conditions strip and MSFlexGrid1
    VoucherPageView* m_page = nullptr;          // Picture1, with MSFlexGrid3
    VoucherCommandPanel* m_commands = nullptr;  // Frame1

    PageHolds m_holds = PageHolds::Nothing;
    vouchers::TransferDraft m_transfer;
    vouchers::IncomeDraft m_income;
    qint64 m_shownId = 0; // the stored voucher the page shows
    bool m_shownTransfer = false;

    void forgetDrafts();
    // A saved voucher: appended to the list and chosen, its heading on the page, ready
    // to be submitted or voided.
    void showSaved(const vouchers::VoucherRow& stored);
    // Submits or voids the voucher of the list's row; the row shows what is stored
    // after, and a refusal is told.
    void changeState(int row, const std::function<vouchers::StateChange()>& work);
};
