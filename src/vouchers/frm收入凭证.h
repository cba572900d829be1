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
    void ShouDataToGrid1();
    void Option1_Click(int index);
    void ImageCombo1_Click();
    void Command2_Click(); // 获取数据
    void Command3_Click(); // 确定
    void Command4_Click(); // 提交审核
    void Command5_Click(); // 作废
    void Command6_Click(); // 凭证打印
    void Command7_Click(); // 刷新
    void Command8_Click(); // 附件打印
    void Command9_Click(); // 导出附件
    void Command1_Click(int index); // paging
    void MSFlexGrid1_Click();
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
    QRadioButton* Option4[5] = {};
    DateBox* Text11[2] = {};
    QPushButton* Command7 = nullptr;
    QLabel* Label1_11 = nullptr;
    QPushButton* Command11 = nullptr;
    // Voucher list.
    Grid* MSFlexGrid1 = nullptr;
    // Page view.
    QFrame* Picture1 = nullptr;
    QLabel* Label5[6] = {};
    QLineEdit* Text1[8] = {};
    QLineEdit* Text2[7] = {};
    QLineEdit* Text3[7] = {};
    QLineEdit* Text4[8] = {};
    QLineEdit* Text5[8] = {};
    QLabel* Label6[2] = {};
    QLabel* Label4 = nullptr;
    QPushButton* Command1[4] = {};
    QLabel* Label3 = nullptr;
    Grid* MSFlexGrid3 = nullptr;
    // Command panel.
    QFrame* Frame1 = nullptr;
    QRadioButton* Option1[2] = {};
    QComboBox* ImageCombo1 = nullptr;
    DateBox* DTPicker1 = nullptr;
    QLabel* Label1_7 = nullptr;
    QLineEdit* Text6 = nullptr;
    QFrame* Picture2 = nullptr;
    QDateEdit* DTPicker2 = nullptr; // the transfer month, shown "yyyy年MM月"
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command9 = nullptr;
    QPushButton* Command8 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QStatusBar* StatusBar2 = nullptr;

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
    // Submits or voids the voucher of the list's row; the row shows what is stored
    // after, and a refusal is told.
    void changeState(int row, const std::function<vouchers::StateChange()>& work);
};
