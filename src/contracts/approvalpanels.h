#pragma once
// The panels the approval screen opens over its contract page, each under its button:
// the leased units of the contract in view (Picture8, "租赁单元信息") and its fee periods
// with the receivables of the chosen period (Picture6, "租赁费用信息"). A panel lists
// what it shows itself; the screen hands it the contract and places it.
#include <QFrame>

class Grid;
class QLabel;
class QPushButton;

class ApprovalUnitsPanel : public QFrame {
    Q_OBJECT
public:
    explicit ApprovalUnitsPanel(QWidget* page);

    // Lists the units the contract leases today, the link's ID in row data.
    void listUnits(qint64 contractId);
    // No units listed.
    void clearUnits();

private:
    // Controls by role, the control name beside each.
    Grid* units = nullptr;              // MSFlexGrid2: the leased units
    QPushButton* closeButton = nullptr; // Command22: "关闭"
};

class ApprovalFeePanel : public QFrame {
    Q_OBJECT
public:
    explicit ApprovalFeePanel(QWidget* page);

    // Lists the contract's fee periods and the first one's receivables (none when it
    // has no period); false, told, when they could not be read.
    bool listPeriods(const QString& contractNo);
    void periodClicked(); // MSFlexGrid3: the chosen period's receivables
    // Nothing of a contract left in the lists.
    void clear();

private:
    // Controls by role, the control name beside each.
    Grid* periods = nullptr;           // MSFlexGrid3: the fee periods, the period's ID in row data
    QLabel* receivableCount = nullptr; // Label4: "生成了n份应收帐"
    Grid* receivables = nullptr;       // MSFlexGrid4: "应收帐款列表"
    QPushButton* closeButton = nullptr; // Command5: "关闭"
};
