#pragma once
// The approval screen (合同会签): the contracts waiting for the signed-in user's
// department and post (or those it has answered), grouped by department; the
// chosen contract's header, units, route steps, fee periods with their
// receivables and attachments; and the decisions that answer the user's step.
#include <QWidget>

#include <functional>

class Grid;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;
namespace contracts {
struct DecisionOutcome;
class ContractAttachments;
}

class Frm合同会签 : public QWidget {
public:
    explicit Frm合同会签(QWidget* parent = nullptr);

    QTreeWidget* TreeView1 = nullptr;   // the contracts awaiting (or given) the user's decision
    QCheckBox* Check1 = nullptr;        // "显示已经审批的合同"
    QWidget* Picture1 = nullptr;        // button bar
    QWidget* decisionBar = nullptr;     // Picture5: the decision buttons
    QFrame* rightArea = nullptr;        // Picture2
    QFrame* contractPage = nullptr;     // Picture3: the contract page
    QLineEdit* Text1[11] = {};          // 0 the title, 1 合同编号, 2 对方单位, 3 合同类型, 4 合同金额,
                                        // 5 and 6 合同期 from and to, 8 and 9 the tenant's and our signer;
                                        // 7 and 10 are the multi-line boxes below
    QPlainTextEdit* mainTerms = nullptr; // Text1_7 "主要条款"
    QPlainTextEdit* Text1_10 = nullptr; // the opinion
    QLabel* Label1_16 = nullptr;        // 对方单位是合格供方
    QLabel* Label1_17 = nullptr;        // lease length
    QGroupBox* Frame1 = nullptr;        // 您的审批意见
    contracts::ContractAttachments* Frame3 = nullptr; // 合同资料或附件, shown only
    QPushButton* Command1 = nullptr;    // 不同意
    QPushButton* Command2 = nullptr;    // 同意
    QPushButton* Command3 = nullptr;    // 保存审批意见
    QPushButton* Command9 = nullptr;    // 他人审批情况
    QPushButton* closeButton = nullptr; // Command6 "退出"
    QPushButton* unitsButton = nullptr; // Command7 "租赁单元信息"
    QPushButton* feesButton = nullptr;  // Command16 "租赁费用信息"
    QFrame* unitsPanel = nullptr;       // Picture8: the leased units panel
    Grid* MSFlexGrid2 = nullptr;        // the leased units
    QPushButton* closeUnitsButton = nullptr; // Command22 "关闭" (the units panel)
    QFrame* Picture10 = nullptr;        // route steps panel
    Grid* MSFlexGrid1 = nullptr;        // the route's steps with their decisions
    QPushButton* Command27 = nullptr;   // closes the route panel
    QFrame* Picture6 = nullptr;         // fee periods panel
    Grid* MSFlexGrid3 = nullptr;        // the fee periods; a click lists the period's receivables
    QLabel* Label4 = nullptr;           // "生成了n份应收帐"
    Grid* MSFlexGrid4 = nullptr;        // "应收帐款列表": the chosen period's receivables
    QPushButton* Command5 = nullptr;    // closes the fee periods panel: "关闭"
    QStatusBar* operatorStatus = nullptr; // StatusBar1

    // Handlers (also driven by tests).
    void Check1_Click();
    void 待审合同列表();
    void 已审合同列表();
    void TreeView1_NodeClick(QTreeWidgetItem* node);
    void 合同显示清空();
    void 合同资料显示(const QString& number);
    void 单元列表(qint64 contractId);
    void 审批列表(const QString& number);
    void Command2_Click(); // 同意
    void Command1_Click(); // 不同意
    void Command3_Click(); // 保存审批意见
    void Command7_Click();
    void Command9_Click();
    void Command16_Click();
    void MSFlexGrid3_Click();

    // The contract in view (empty when none) and the tree node of a contract.
    QString contractInView() const { return m_number; }
    QTreeWidgetItem* nodeOf(const QString& number) const;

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
