#pragma once
// "应税科目选择" (Picture5): the chart of accounts as a tree, the account chosen, and
// its confirmation, which hands the account to the cell that asked for it.
#include <QList>
#include <functional>

#include "common/overlaypanel.h"
#include "reference/hierarchy.h"

class QLineEdit;
class QPushButton;
class QTreeWidget;

class AccountPickerPanel : public OverlayPanel {
    Q_OBJECT

public:
    explicit AccountPickerPanel(QWidget* screen);

    // Reads the chart of accounts into the tree, collapsed.
    void 科目列表();
    // The accounts read, in the tree's order.
    const QList<HierarchyNode>& accounts() const { return m_accounts; }

    // Opens on `account` (the cell's account), its node chosen when the tree has it.
    void openOn(const QString& account);
    // Command11: called with the account chosen.
    std::function<void(const QString& account)> onChosen;

private:
    QTreeWidget* accountTree = nullptr;    // TreeView1: the accounts to choose from
    QLineEdit* chosenAccount = nullptr;    // Text6: the account chosen
    QPushButton* confirmButton = nullptr;  // Command11: "确定"

    QList<HierarchyNode> m_accounts;
};
