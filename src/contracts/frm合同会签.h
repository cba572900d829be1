#pragma once
// The approval screen (合同会签): the contracts waiting for the signed-in user's
// department and post (or those it has answered), grouped by department; the
// chosen contract's header, units, route steps, fee periods with their
// receivables and attachments; and the decisions that answer the user's step.
#include <QWidget>

#include <functional>

#include "contracts/routepanel.h"

class ApprovalFeePanel;
class ApprovalUnitsPanel;
class ApprovalWorklist;
class Grid;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTreeWidgetItem;
namespace contracts {
struct DecisionOutcome;
class ContractAttachments;
}

class Frm合同会签 : public QWidget {
public:
    explicit Frm合同会签(QWidget* parent = nullptr);

    ApprovalWorklist* m_contracts = nullptr;                 // TreeView1: the contracts awaiting (or given) the user's decision
    QCheckBox* m_showAnswered = nullptr;                     // Check1: "显示已经审批的合同"
    QWidget* m_buttonBar = nullptr;                          // Picture1: button bar
    QWidget* decisionBar = nullptr;                          // Picture5: the decision buttons
    QFrame* rightArea = nullptr;                             // Picture2
    QFrame* contractPage = nullptr;                          // Picture3: the contract page
    QLineEdit* m_fields[11] = {};                            // Text1: 0 the title, 1 合同编号, 2 对方单位, 3 合同类型, 4 合同金额,
                                                             // 5 and 6 合同期 from and to, 8 and 9 the tenant's and our signer;
                                                             // 7 and 10 are the multi-line boxes below
    QPlainTextEdit* mainTerms = nullptr;                     // Text1_7 "主要条款"
    QPlainTextEdit* m_opinion = nullptr;                     // Text1_10: the opinion
    QLabel* m_qualifiedSupplier = nullptr;                   // Label1_16: 对方单位是合格供方
    QLabel* m_leaseLength = nullptr;                         // Label1_17: lease length
    QGroupBox* m_opinionFrame = nullptr;                     // Frame1: 您的审批意见
    contracts::ContractAttachments* m_attachments = nullptr; // Frame3: 合同资料或附件, shown only
    QPushButton* m_disagree = nullptr;                       // Command1: 不同意
    QPushButton* m_agree = nullptr;                          // Command2: 同意
    QPushButton* m_saveOpinion = nullptr;                    // Command3: 保存审批意见
    QPushButton* m_othersDecisions = nullptr;                // Command9: 他人审批情况
    QPushButton* closeButton = nullptr;                      // Command6 "退出"
    QPushButton* unitsButton = nullptr;                      // Command7 "租赁单元信息"
    QPushButton* feesButton = nullptr;                       // Command16 "租赁费用信息"
    ApprovalUnitsPanel* unitsPanel = nullptr;                // Picture8: the leased units
    contracts::RoutePanel m_route;                           // Picture10: the route's steps with their decisions (MSFlexGrid1), Command27 closes it
    ApprovalFeePanel* feePanel = nullptr;                    // Picture6: the fee periods and the chosen one's receivables
    QStatusBar* operatorStatus = nullptr;                    // StatusBar1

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
    void buildUi();
    void buildPanels();
    void loadWorklist(bool answered);
    void leaseDaysChanged();
    void afterDecision();
    bool shownIsCurrent() const;
    bool answer(const std::function<contracts::DecisionOutcome()>& run);
    void clearAttachments();
    void placePanelUnder(QFrame* panel, QWidget* button);
    void placeFeePanel();

    QString m_number;
    qint64 m_contractId = 0;
    bool m_loadedOnce = false;
};
