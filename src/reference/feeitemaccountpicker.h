#pragma once
// "TreeView1" of the fee item screen: the chart of accounts an item's account or tax
// account is picked from ("双击选中"), dropped over the box it picks for. It keeps the
// chart it shows, which gives an account code its box text ("code name").
#include <QList>
#include <QObject>
#include <functional>
#include <optional>

#include "reference/hierarchy.h"

class QRect;
class QTreeWidget;

class FeeItemAccountPicker : public QObject {
    Q_OBJECT
public:
    explicit FeeItemAccountPicker(QWidget* screen);

    // Reads the chart again into the tree. A code the chart holds twice ends the load
    // there (the accounts placed before it stay) and is reported.
    void load();
    // The box text of an account code; empty when it has no node.
    QString 显示科目(const QString& code) const;

    // Drops the tree over the box lying at `box` (in the screen's coordinates) or takes it
    // away again; when dropped, the node of the box's text is current and the tree has the
    // focus. True when it is now shown.
    bool toggle(const QRect& box, const QString& boxText, bool forTaxAccount);
    bool isShown() const;
    void hide();
    // Whether the tree was last dropped for the tax account.
    bool forTaxAccount() const { return m_treeForTax; }
    // The current node's text ("code name"); none when no node is current.
    std::optional<QString> currentEntry() const;
    // A node double-clicked.
    std::function<void()> doubleClicked;

private:
    QTreeWidget* m_accountTree = nullptr; // TreeView1: the account tree, shown over the box it picks for
    QWidget* m_screen = nullptr;
    QList<HierarchyNode> m_accounts;
    bool m_treeForTax = false;
};
