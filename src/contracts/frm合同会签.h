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

    QTreeWidget* TreeView1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QWidget* Picture1 = nullptr; // button bar
    QWidget* Picture5 = nullptr; // decision buttons
    QFrame* Picture2 = nullptr;  // right area
    QFrame* Picture3 = nullptr;  // contract page
    QLineEdit* Text1[11] = {};   // 7 (main terms) is the multi-line box below
    QPlainTextEdit* Text1_7 = nullptr;
    QPlainTextEdit* Text1_10 = nullptr; // the opinion
    QLabel* Label1_16 = nullptr;        // 对方单位是合格供方
    QLabel* Label1_17 = nullptr;        // lease length
    QGroupBox* Frame1 = nullptr;        // 您的审批意见
    contracts::ContractAttachments* Frame3 = nullptr; // 合同资料或附件, shown only
    QPushButton* Command1 = nullptr;    // 不同意
    QPushButton* Command2 = nullptr;    // 同意
    QPushButton* Command3 = nullptr;    // 保存审批意见
    QPushButton* Command9 = nullptr;    // 他人审批情况
    QPushButton* Command6 = nullptr;    // 退出
    QPushButton* Command7 = nullptr;    // 租赁单元信息
    QPushButton* Command16 = nullptr;   // 租赁费用信息
    QFrame* Picture8 = nullptr;         // units panel
    Grid* MSFlexGrid2 = nullptr;
    QPushButton* Command22 = nullptr;
    QFrame* Picture10 = nullptr; // route steps panel
    Grid* MSFlexGrid1 = nullptr;
    QPushButton* Command27 = nullptr;
    QFrame* Picture6 = nullptr; // fee periods panel
    Grid* MSFlexGrid3 = nullptr;
    QLabel* Label4 = nullptr;
    Grid* MSFlexGrid4 = nullptr;
    QPushButton* Command5 = nullptr;
    QStatusBar* StatusBar1 = nullptr;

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
