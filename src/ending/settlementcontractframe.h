#pragma once
// The chosen contract on the early settlement screen (Frame1): its header in eight
// read-only boxes, its fee periods with "需结账" ticked, and the commands "结账" and
// "退出". It keeps the contract and the period lines read for it, which the settlement
// is computed from.
#include <QGroupBox>
#include <functional>
#include <optional>

#include "ending/settlementdata.h"

class Grid;
class QLineEdit;
class QPushButton;

class SettlementContractFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit SettlementContractFrame(QWidget* screen);

    // Told when "结账" (Command1) and "退出" (Command2) are clicked.
    std::function<void()> settle;
    std::function<void()> leave;

    // What the boxes show: Text1(0) the contract number, Text1(1) its name, Text1(5) the merchant.
    QString shownNumber() const;
    QString shownName() const;
    QString shownTenant() const;

    // Shows a contract read and its period lines, and keeps them.
    void showContract(const ending::settlement::ContractHeader& h, const QList<ending::settlement::PeriodListLine>& lines);
    // No contract: the boxes and the period list empty.
    void clear();

    const std::optional<ending::settlement::ContractHeader>& contract() const { return m_contract; }
    const QList<ending::settlement::PeriodListLine>& periodLines() const { return m_lines; }
    // The contract's lease area to the cent, as Text1(7) shows it (0 with no contract).
    Decimal leaseArea() const;
    // A fee period's amount as the period list shows it, with the lease area Text1(7) shows.
    Decimal 总金额(const contracts::FeePeriod& terms) const;

private:
    // Controls by role, the control name beside each.
    QLineEdit* fields[8];                // Text1: 0 合同编号, 1 合同名, 2 合同起始日期, 3 合同中止日期, 4 租赁天数, 5 商户名, 6 租赁商铺, 7 租赁面积
    Grid* feePeriods = nullptr;          // MSFlexGrid1: the contract's fee periods, "需结账" ticked
    QPushButton* settleButton = nullptr; // Command1 "结账": computes the settlement
    QPushButton* closeButton = nullptr;  // Command2 "退出"

    std::optional<ending::settlement::ContractHeader> m_contract;
    QList<ending::settlement::PeriodListLine> m_lines;
};
