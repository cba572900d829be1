#pragma once
// The refund claim on the early settlement screen (Picture2, the tab "退款凭证"): how the
// refund is paid, who makes the claim, the button to the payee's bank account, and the
// claim's voucher lines.
#include <QWidget>

#include "ending/settlementdata.h"

class Grid;
class QComboBox;
class QPushButton;

class SettlementRefundPage : public QWidget {
public:
    SettlementRefundPage();

    QComboBox* refundMethods = nullptr; // Combo4 "退款方式"
    QComboBox* claimMakers = nullptr;   // Combo9 "制单人" (editable)
    QPushButton* bankButton = nullptr;  // Command5 "开户银行信息"
    Grid* lines = nullptr;              // MSFlexGrid4: the refund voucher lines

    void showLines(const QList<settlement::RefundLine>& refund);
};
