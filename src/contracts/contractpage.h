#pragma once
// The contract page (Picture3) of the contract screen: the contract's boxes bound
// once to the typed form, the number typed or given at the save ("采用自动编号"), the
// lease length, the main terms with their template, the fee standards of the
// contract, and the parts laid into the page: the attachments ("合同资料") and the
// status frame ("合同状态信息"). It keeps the tenant's customer number beside the
// tenant box. The buttons that open the panels over the screen are the page's, wired
// by the screen, which keeps the contract on screen and the mode.
#include <QFrame>
#include <QHash>
#include <functional>

#include "common/binder.h"
#include "contracts/contractattachments.h"
#include "contracts/contractrules.h"
#include "contracts/contractstatusframe.h"
#include "contracts/openers.h"

class DateBox;
class OverlayPanel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace contracts {

class TenantPicker;

class ContractPage : public QFrame {
    Q_OBJECT
public:
    // The page laid into the screen's page area (Picture2).
    explicit ContractPage(QWidget* area);

    // Whether the screen is adding a contract: the number box follows "采用自动编号"
    // only then. The screen hands it in once.
    void setAdding(std::function<bool()> adding) { m_adding = std::move(adding); }

    // No contract: empty boxes, no tenant, the lease length blank, the panel buttons
    // off, the chosen dates' calendars hidden, no attachments, no state.
    void clear();
    // A stored contract in the boxes, its number fixed, its state in the status frame.
    void showContract(const ContractHeader& c);
    // What the contract's state allows on the page: the boxes that may change, the
    // calendars, the tenant choice, the attachments and the status frame's commands.
    void applyCommands(const Commands& k);
    // An empty contract to type: the number as "采用自动编号" says, the boxes open,
    // the focus in the name, the main terms from the template.
    void openForNew();
    // A contract just saved: its attachments and the panels of its fees and units.
    void openSaved();

    // The boxes as typed, with the tenant's customer number.
    ContractForm typedForm() const;
    // Whether the number is given at the save.
    bool automaticNumber() const;
    // Puts the focus in the box a refusal names by its control name ("Text1_4"), if any.
    void focusBox(const QString& name);
    // The lease start as typed.
    QString leaseStart() const;
    QString leaseEnd() const;
    // The status frame (signing, entry into force, termination) and the attachments.
    // The status frame asks the screen for the contract on screen; it tells when it
    // terminated a contract or changed one (signed it, put it into force).
    void setStatusPage(std::function<ContractStatusFrame::Page()> page);
    void listAttachments(qint64 contractId);
    // The tenant box and the customer number beside it (chosen in the tenant panel).
    void setTenant(const QString& name, const QString& customerNo);
    QString tenantNo() const { return m_tenantNo; }
    // The units panel's hand-back: the leased units and their area.
    void showLeasedUnits(const LeasedUnitsText& t);
    // What the contract document is filled with, as the boxes show it.
    ContractPrintFields printFields() const;

    void autoNumberClicked();     // Check1
    void fieldChanged(int index); // Text1_Change
    void feesClicked();           // Command7: the fee standards of the contract
    void saveTemplateClicked();   // Command17: the main terms as the template

signals:
    // Passed on from the status frame (Frame1).
    void contractChanged(const QString& number);
    void terminated(const QString& number);

public:

    // What the panel buttons ask of the screen: 选择商户 (Command16), 租赁商铺信息
    // (Command5), 基本租金设置 (Command35), 支付方式设置 (Command20).
    struct Requests {
        std::function<void()> tenant, units, baseRent, paymentModes;
    };
    void setRequests(const Requests& requests);
    // Opens the tenant panel for the office, and a panel, below the button that asks for it.
    void openTenantPicker(TenantPicker* picker, const QString& office);
    void openBelowUnits(OverlayPanel* panel);
    void openBelowPaymentModes(OverlayPanel* panel);

private:
    // The page's other controls, the control name beside each.
    QPushButton* tenantButton = nullptr;       // Command16 "选择商户": the tenant panel
    QPushButton* unitsButton = nullptr;        // Command5 "租赁商铺信息": the units panel
    QPushButton* feesButton = nullptr;         // Command7 "租赁费用设置": the fee standards
    QPushButton* baseRentButton = nullptr;     // Command35 "基本租金设置": the base-rent panel
    QPushButton* paymentModesButton = nullptr; // Command20 "支付方式设置": the payment-mode panel
    QPushButton* saveTemplateButton = nullptr; // Command17 "主要条款保存为模板"
    // The date boxes Text1(6), (7), (11), (12) and (14); their calendar buttons:
    QHash<int, DateBox*> dateBoxes;
    QToolButton* leaseStartCalendar = nullptr;  // Command13, Text1(6)
    QToolButton* leaseEndCalendar = nullptr;    // Command14, Text1(7)
    QToolButton* signedOnCalendar = nullptr;    // Command15, Text1(11)
    QToolButton* effectiveOnCalendar = nullptr; // Command26, Text1(14)
    QToolButton* endedOnCalendar = nullptr;     // Command12, Text1(12)

    void bindBoxes();

    // The boxes by role, the control name beside each.
    // 0 合同名称, 1 合同编号, 2 承租方, 3 承租商铺, 4 租赁面积, 5 合同金额, 6 and 7 承租期 from and to,
    // 9 承租方签字人, 10 本方经办人, 11 签订日期, 12 中止日期, 14 生效日期, 15 中止原因, 16 正式合同编号;
    // 8 is the main-terms box below, 13 does not exist
    QLineEdit* m_fields[17] = {};                 // Text1
    QPlainTextEdit* m_mainTerms = nullptr;        // Text1_8: "主要条款"
    QCheckBox* m_autoNumber = nullptr;            // Check1: 采用自动编号
    QLabel* m_leaseLength = nullptr;              // Label1_17: the lease length ("共承租  天")
    ContractAttachments* m_attachments = nullptr; // Frame3: the attachments ("合同资料")
    ContractStatusFrame* m_statusFrame = nullptr; // Frame1: "合同状态信息": signing, entry into force, termination

    std::function<bool()> m_adding;
    Requests m_requests;
    QString m_tenantNo;
    // The boxes: shown from a stored contract, read back as typed.
    RecordBinder<ContractForm> m_binder;
};

} // namespace contracts
