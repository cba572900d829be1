#pragma once
// The office's contracts on the contract screen: the office choice, the tree of its
// contracts under the chosen state ("合同状态") and the search in the button bar
// ("定位" by tenant or unit, "查询" / "下一个"). A contract clicked or found is handed
// to the screen, which shows it on the page.
#include <QFrame>
#include <QList>

class OverlayPanel;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace contracts {

class ContractListPanel : public QFrame {
    Q_OBJECT
public:
    // The left column (Picture5), with the offices the user serves and the buildings
    // of the operator's range loaded.
    explicit ContractListPanel(QWidget* screen);
    // The search controls, laid into the button bar's row.
    void buildSearch(QWidget* bar, QHBoxLayout* row);

    // The chosen office's code; empty when none is chosen.
    QString officeCode() const;
    bool hasOffice() const;
    // Whether the operator has a building range at all.
    bool hasBuildings() const { return !m_buildings.isEmpty(); }
    // Lists the office's contracts under the chosen state; false when the listing failed.
    bool list();
    // A contract just saved, put first in the tree and made current.
    void addSaved(const QString& number, const QString& tenantName);
    // A contract just terminated is shown so in the tree.
    void markTerminated(const QString& number);

    void searchClicked(); // Command4: 查询 / 下一个
    // Has `panel` lock `others`, then the contract tree and this whole list, while it is open.
    void lockWhileOpen(OverlayPanel* panel, const QList<QWidget*>& others);

signals:
    // The office or a state filter was chosen.
    void officeChosen();
    // A contract clicked or found, by its tree key ("H" and its number).
    void contractChosen(const QString& key);

private:
    // Controls by role, the control name beside each.
    QComboBox* m_office = nullptr;       // Combo1: 商场
    QTreeWidget* m_contracts = nullptr;  // TreeView1: the office's contracts under the chosen state
    QRadioButton* m_stateFilter[8] = {}; // Option2: "合同状态": 0 履行中, 1 已中止, 2 未提交, 3 审批中, 4 待签定,
                                         // 5 待生效, 6 审批未通过, 7 全部
    QComboBox* m_searchBy = nullptr;     // Combo6: "定位": 按客户名称 / 按单元名称
    QLineEdit* m_searchText = nullptr;   // Text13: "值": the text searched for
    QPushButton* m_search = nullptr;     // Command4: "查询" / "下一个"

    QList<qint64> m_buildings;
    int m_searchPos = 0;
    bool m_searchNext = false; // Command4 goes on to the next match ("下一个") instead of searching anew ("查询")
};

} // namespace contracts
