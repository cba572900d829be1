#pragma once
// The refund claim on the early settlement screen (Picture2, the tab "退款凭证"): how the
// refund is paid, who makes the claim, the button to the payee's bank account, and the
// claim's voucher lines.
#include <QWidget>
#include <functional>

#include "ending/settlementdata.h"

class Grid;
class QComboBox;
class QPushButton;
class QVariant;
class RefundAccountPanel;

class SettlementRefundPage : public QWidget {
    Q_OBJECT
public:
    SettlementRefundPage();

    // Told when "开户银行信息" (Command5) is clicked.
    std::function<void()> bankClicked;

    void showLines(const QList<ending::settlement::RefundLine>& refund);

    // The refund methods ("退款方式"), the first chosen when there is one.
    void addMethod(const QString& name, const QVariant& id);
    void chooseFirstMethod();
    bool hasMethod() const;
    QString methodText() const;
    // The claim maker ("制单人"): shown, and the text typed, trimmed.
    void setClaimMaker(const QString& name);
    QString claimMaker() const;
    // Puts the focus in the box a refusal names when it is one of this page's.
    void focusBox(ending::settlement::ConfirmBox box);
    // Opens the payee's bank account beside "开户银行信息".
    void openBesideBank(RefundAccountPanel& panel);

private:
    // Controls by role, the control name beside each.
    QComboBox* refundMethods = nullptr; // Combo4 "退款方式"
    QComboBox* claimMakers = nullptr;   // Combo9 "制单人" (editable)
    QPushButton* bankButton = nullptr;  // Command5 "开户银行信息"
    Grid* lines = nullptr;              // MSFlexGrid4: the refund voucher lines
};
