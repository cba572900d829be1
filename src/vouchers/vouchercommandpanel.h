#pragma once
// The command panel of the voucher screen (Frame1): the kind of voucher to draft
// ("收入凭证" or "转帐凭证"), for an income voucher the payment method with its
// handling fee and the closing date, for a transfer voucher the month, and the
// command buttons, which the screen wires. It keeps the payment methods it lists and
// the accounts of the method chosen, and reads them into the income draft's input.
#include <QDate>
#include <QList>
#include <QFrame>
#include <functional>

#include "vouchers/incomedraft.h"
#include "vouchers/voucherrecords.h"

class DateBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

class VoucherCommandPanel : public QFrame {
    Q_OBJECT

public:
    explicit VoucherCommandPanel(QWidget* screen);

    // The payment methods listed afresh, none chosen.
    void 收费方式刷新();
    void kindChosen(int index); // Option1
    void paymentMethodChosen(); // ImageCombo1

    // "收入凭证" is the kind chosen.
    bool incomeChosen() const;
    // The income draft's input from the choices; the refusal to tell, empty when it can
    // be drafted.
    QString incomeInput(vouchers::IncomeDraftInput* in) const;
    QDate transferMonth() const;
    // The chosen payment method's fee account ("科目*name"), as the draft reads it.
    const QString& methodAccount() const { return m_methodAccount; }

    // The commands offered for a draft just fetched: "确定" when it has lines, none of
    // the stored voucher's.
    void offerDraft(bool hasLines);
    // For a voucher just saved: submitted or voided, not saved again.
    void offerSaved();
    // For a stored voucher opened from the list: submitted or voided while it is not
    // submitted, printed either way.
    void offerStored(bool pending);
    // After a submit or void was tried: neither again.
    void offerNoStateChange();
    // A stored voucher's void is offered (the draft's own commands are then not).
    bool voidOffered() const;

    // The commands pressed, as the screen wires them.
    struct Requests {
        std::function<void()> fetch, confirm, submit, voidVoucher, printVoucher, printAttachments, exportAttachments;
    };
    void setRequests(const Requests& requests);

    QList<vouchers::PaymentMethodItem> HandlingFeeItems; // one per ImageCombo1 entry

private:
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

    QString m_methodAccount; // the chosen method's fee account
    QString m_feeAccount;    // the fee box's account
    QWidget* m_methodRows = nullptr; // the income draft's rows
    QStackedWidget* m_choices = nullptr; // the income draft's rows or the transfer month
};
