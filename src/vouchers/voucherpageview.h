#pragma once
// The voucher page of the voucher screen (Picture1): the head of the voucher shown
// (number with its page, dates, department, payment method, attachments), seven lines
// a page with the page's totals, the voucher's totals and its maker, the page turners,
// and beside them the receipts attached (VoucherAttachmentList). It keeps the pages it
// shows, the page shown, the voucher's number and the head as shown, which is what the
// print of a stored voucher takes.
#include <QFrame>

#include "vouchers/voucherpages.h"
#include "vouchers/incomedraft.h"
#include "vouchers/voucherprint.h"
#include "vouchers/voucherrecords.h"

class QLabel;
class QLineEdit;
class QPushButton;
class VoucherAttachmentList;

class VoucherPageView : public QFrame {
    Q_OBJECT

public:
    explicit VoucherPageView(QWidget* screen);

    // Puts a voucher's pages on the view with the whole voucher's totals in the head and
    // shows page 1 (an empty page without lines, the number field left as it is).
    void showPages(const vouchers::VoucherPages& pages, const QString& number);
    void ShowVoucherPage(int n);
    void turnPageClicked(int index); // Command1: paging
    // The head kept and shown (Label5 1-5, Label4, Label6).
    void setHead(const vouchers::StoredVoucherHeader& head);
    // The number of a voucher just saved, kept and shown with the page shown.
    void showSavedNumber(const QString& number);
    // The number field (Label5 0) alone, as a voucher without lines shows it.
    void setNumberField(const QString& text);

    const vouchers::VoucherPages& pages() const { return m_pages; }
    int shownPage() const { return m_page; }
    const QString& number() const { return m_number; }
    // What the page's head shows; its number and kind are not kept there.
    const vouchers::StoredVoucherHeader& head() const { return m_head; }

    // The receipts attached, in the list beside the page: emptied; a draft's; a stored
    // voucher's after those shown; printed under a title; handed to the export window.
    void clearAttachments();
    void showDraftAttachments(const QList<vouchers::DraftAttachment>& rows);
    void appendStoredAttachments(const QList<vouchers::AttachmentRow>& rows);
    void printAttachments(const QString& title);
    void exportAttachments();

private:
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
    VoucherAttachmentList* m_attachments = nullptr; // MSFlexGrid3: "附件清单": the receipts attached

    void showHead();
    void setPagingEnabled(bool on);

    vouchers::VoucherPages m_pages;
    QString m_number;
    int m_page = 0;
    vouchers::StoredVoucherHeader m_head;
};
