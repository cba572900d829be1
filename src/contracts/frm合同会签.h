#pragma once
// The approval screen (合同会签): the contracts waiting for the signed-in user's
// department and post (or those it has answered), grouped by department
// (ApprovalWorklist); the chosen contract on its page with its attachments and the
// opinion box (ApprovalContractPage), and over the page its units (ApprovalUnitsPanel),
// route steps (RoutePanel) and fee periods with their receivables (ApprovalFeePanel).
// The screen keeps the contract in view and answers the user's step with the decisions.
#include <QWidget>

#include <functional>

#include "contracts/routepanel.h"

class ApprovalContractPage;
class ApprovalFeePanel;
class ApprovalUnitsPanel;
class ApprovalWorklist;
class QCheckBox;
class QFrame;
class QPoint;
class QPushButton;
class QStatusBar;
class QTreeWidgetItem;
namespace contracts {
struct DecisionOutcome;
}

class Frm合同会签 : public QWidget {
public:
    explicit Frm合同会签(QWidget* parent = nullptr);

    // Handlers (also driven by tests).
    void showAnsweredClicked(); // Check1
    void 待审合同列表();
    void 已审合同列表();
    void contractClicked(QTreeWidgetItem* node); // TreeView1_NodeClick
    void 合同显示清空();
    void 合同资料显示(const QString& number);
    void 审批列表(const QString& number);
    void agreeClicked();           // Command2: 同意
    void disagreeClicked();        // Command1: 不同意
    void saveOpinionClicked();     // Command3: 保存审批意见
    void unitsClicked();           // Command7
    void othersDecisionsClicked(); // Command9
    void feesClicked();            // Command16

    // The contract in view (empty when none).
    QString contractInView() const { return m_number; }

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Controls by role, the control name beside each.
    QWidget* decisionBar = nullptr;               // Picture5: the decision buttons
    QFrame* rightArea = nullptr;                  // Picture2
    ApprovalContractPage* contractPage = nullptr; // Picture3: the contract in view, its attachments and the opinion box
    QPushButton* closeButton = nullptr;           // Command6 "退出"
    ApprovalUnitsPanel* unitsPanel = nullptr;     // Picture8: the leased units
    ApprovalFeePanel* feePanel = nullptr;         // Picture6: the fee periods and the chosen one's receivables
    QStatusBar* operatorStatus = nullptr;         // StatusBar1
    ApprovalWorklist* m_contracts = nullptr;  // TreeView1: the contracts awaiting (or given) the user's decision
    QCheckBox* m_showAnswered = nullptr;      // Check1: "显示已经审批的合同"
    QWidget* m_buttonBar = nullptr;           // Picture1: button bar
    QPushButton* m_disagree = nullptr;        // Command1: 不同意
    QPushButton* m_agree = nullptr;           // Command2: 同意
    QPushButton* m_saveOpinion = nullptr;     // Command3: 保存审批意见
    QPushButton* m_othersDecisions = nullptr; // Command9: 他人审批情况
    contracts::RoutePanel m_route;            // Picture10: the route's steps with their decisions (MSFlexGrid1), Command27 closes it

    void buildUi();
    void buildPanels();
    void loadWorklist(bool answered);
    void afterDecision();
    bool shownIsCurrent() const;
    bool answer(const std::function<contracts::DecisionOutcome()>& run);
    void placePanelUnder(QFrame* panel, const QPoint& corner);
    void placeFeePanel();

    QString m_number;
    qint64 m_contractId = 0;
    bool m_loadedOnce = false;
};
