#pragma once
// The voucher screen: the department's vouchers in a list with their states, the
// voucher page view below it, and the command panel that drafts, saves, submits,
// voids and prints vouchers. Transfer vouchers are drafted here from prepaid
// receivables; the page knows which kind of draft it holds.
#include <QWidget>
#include <functional>

#include "vouchers/incomedraft.h"
#include "vouchers/transfer.h"
#include "vouchers/voucherpages.h"
#include "vouchers/voucherprint.h"
#include "vouchers/voucherrecords.h"

class DateBox;
class Grid;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QStatusBar;
class frm收款凭证打印;

class frm收入凭证 : public QWidget {
public:
    explicit frm收入凭证(QWidget* parent = nullptr);

    void 收费方式刷新();
    void fillList(); // ShouDataToGrid1
    void kindChosen(int index); // Option1
    void paymentMethodChosen(); // ImageCombo1
    void fetchClicked(); // Command2: 获取数据
    void confirmClicked(); // Command3: 确定
    void submitClicked(); // Command4: 提交审核
    void voidClicked(); // Command5: 作废
    void printVoucherClicked(); // Command6: 凭证打印
    void refreshClicked(); // Command7: 刷新
    void printAttachmentsClicked(); // Command8: 附件打印
    void exportAttachmentsClicked(); // Command9: 导出附件
    void turnPageClicked(int index); // Command1: paging
    void voucherClicked(); // MSFlexGrid1
    void ShowVoucherPage(int n);
    void 转帐凭证数据获取();
    void 转帐凭证确定();
    void 收入凭证数据获取();
    void 收入凭证确定();

    // What the page holds: nothing, a draft of either kind (which "确定" saves as
    // that kind), or a stored voucher.
    enum class PageHolds { Nothing, IncomeDraft, TransferDraft, Stored };
    PageHolds pageHolds() const { return m_holds; }
    const vouchers::VoucherPages& pages() const { return m_pages; }
    int shownPage() const { return m_page; }
    const vouchers::IncomeDraft& incomeDraft() const { return m_income; }

    // Filter strip.
    QRadioButton* m_statusFilter[5] = {}; // Option4: "查询条件：": 0 默认, 1 未提交审批, 2 审批中, 3 审批通过, 4 审批未通过
    DateBox* m_dateRange[2] = {}; // Text11: "日期范围": 0 from, 1 to
    QPushButton* m_refresh = nullptr; // Command7: "刷新"
    QLabel* m_transferLegend = nullptr; // Label1_11: the legend: "转帐凭证" in its colour
    QPushButton* m_exit = nullptr; // Command11: "退出"
    // Voucher list.
    Grid* m_vouchers = nullptr; // MSFlexGrid1: the vouchers listed
    // Page view.
    QFrame* m_voucherPage = nullptr; // Picture1: the voucher page
    QLabel* m_headFields[6] = {}; // Label5: 0 凭证编号, 1 生成日期, 2 收款部门, 3 收款方式, 4 交审日期, 5 附件数量
    QLineEdit* m_summaries[8] = {}; // Text1: the page's lines, one per row: 0-6 摘要, 7 "合计："
    QLineEdit* m_accountCodes[7] = {}; // Text2: 科目代码, one per line
    QLineEdit* m_accountNames[7] = {}; // Text3: 科目名称, one per line
    QLineEdit* m_debits[8] = {}; // Text4: 借方金额, one per line, 7 the page total
    QLineEdit* m_credits[8] = {}; // Text5: 贷方金额, one per line, 7 the page total
    QLabel* m_totalsCaptions[2] = {}; // Label6: 0 "贷方总计：", 1 "借方总计："
    QLabel* m_maker = nullptr; // Label4: "制单人"
    QPushButton* m_pageTurners[4] = {}; // Command1: the page turners: 0 "<<", 1 "<", 2 ">", 3 ">>"
    QLabel* m_pageShown = nullptr; // Label3: the page shown of how many
    Grid* m_attachments = nullptr; // MSFlexGrid3: "附件清单": the receipts attached
    // Command panel.
    QFrame* m_commands = nullptr; // Frame1: the commands
    QRadioButton* m_kind[2] = {}; // Option1: 0 "收入凭证", 1 "转帐凭证"
    QComboBox* m_paymentMethod = nullptr; // ImageCombo1: "收款方式"
    DateBox* m_untilDate = nullptr; // DTPicker1: "截止日期"
    QLabel* m_feeRateCaption = nullptr; // Label1_7: the fee rate caption ("手续费费率")
    QLineEdit* m_feeRate = nullptr; // Text6: the handling fee rate
    QFrame* m_transferMonthBox = nullptr; // Picture2: the transfer month ("转帐年月"), shown while "转帐凭证" is chosen
    QDateEdit* m_transferMonth = nullptr; // DTPicker2: the transfer month, shown "yyyy年MM月"
    QPushButton* m_fetch = nullptr; // Command2: "获取数据"
    QPushButton* m_confirm = nullptr; // Command3: "确定"
    QPushButton* m_printVoucher = nullptr; // Command6: "凭证打印"
    QPushButton* m_exportAttachments = nullptr; // Command9: "导出附件"
    QPushButton* m_printAttachments = nullptr; // Command8: "附件打印"
    QPushButton* m_submit = nullptr; // Command4: "提交审核"
    QPushButton* m_void = nullptr; // Command5: "作废"
    QStatusBar* m_statusBar = nullptr; // StatusBar2: the status bar

    QList<vouchers::PaymentMethodItem> HandlingFeeItems;

    // Tests: runs instead of showing the print window modally.
    static std::function<void(frm收款凭证打印&)>& printWindowHook();

    // The chosen payment method's fee account ("科目*name"), as the draft reads it.
    const QString& methodAccount() const { return m_methodAccount; }

private:
    QString m_methodAccount; // the chosen method's fee account
    QString m_feeAccount;    // the fee box's account
    PageHolds m_holds = PageHolds::Nothing;
    vouchers::TransferDraft m_transfer;
    vouchers::IncomeDraft m_income;
    vouchers::VoucherPages m_pages;
    QString m_number;
    qint64 m_shownId = 0; // the stored voucher the page shows
    bool m_shownTransfer = false;
    // What the page's head shows (Label5 1-5, Label4, Label6): written there by showHead,
    // and what the print of a stored voucher takes (its number and kind are set there).
    vouchers::StoredVoucherHeader m_head;
    int m_page = 0;
    QWidget* m_methodRows = nullptr;
    QStackedWidget* m_choices = nullptr;

    void buildFilterStrip(QWidget* host);
    void buildPageView();
    void buildCommandPanel();
    // Puts a voucher's pages on the page view and shows page 1 (an empty page
    // without lines), with the totals labels.
    void showPages(const vouchers::VoucherPages& pages, const QString& number);
    void setPagingEnabled(bool on);
    void writeListRow(int row, const vouchers::VoucherRow& v);
    int currentListRow() const;
    qint64 listRowId(int row) const;
    // The kept voucher of a list row; nullptr for none.
    const vouchers::VoucherRow* listedAt(int row) const;
    QList<vouchers::VoucherRow> m_listed; // the listed vouchers, one per MSFlexGrid1 row
    void clearAttachments();
    // One attachment row at the list's end (row value kept with it); the totals row
    // "合计" of the amounts shown.
    int appendAttachment(const vouchers::AttachmentRow& a, int rowValue);
    void appendAttachmentTotals(const QList<vouchers::AttachmentRow>& rows);
    void forgetDrafts();
    // A saved voucher: appended to the list and chosen, its heading on the page, ready
    // to be submitted or voided.
    void showSaved(const vouchers::VoucherRow& stored);
    void showHead();
    // Submits or voids the voucher of the list's row; the row shows what is stored
    // after, and a refusal is told.
    void changeState(int row, const std::function<vouchers::StateChange()>& work);
};
