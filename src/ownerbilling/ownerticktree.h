#pragma once
// The owners of the chosen office as a tick tree under its caption and "选择全部" box,
// on both pages of the owner billing screen (frm业主应收管理). Each node keeps its key as
// item data: "Y" and the owner's code, or, in the tree with household accounts, "Z" and
// the account's number under its owner, with the holding's area beside it. There an
// owner's accounts are read when the owner is clicked or ticked, and an owner's tick
// ticks its accounts.
#include <QHash>
#include <QObject>

#include "ownerbilling/billingdata.h"

class QCheckBox;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class QWidget;

namespace ownerbilling {

class OwnerTickTree : public QObject {
    Q_OBJECT
public:
    struct Names {
        const char* caption; // the caption's label
        const char* all;     // the "选择全部" box
        const char* tree;
    };
    // The caption row and the tree go into `column`, their parent is `parent`.
    OwnerTickTree(QWidget* parent, QVBoxLayout* column, Names names, bool withAccounts);

    // Handlers, public so that a test drives them as a user would.
    void ownerClicked(QTreeWidgetItem* node); // NodeClick: the owner's accounts read and opened
    void ownerTicked(QTreeWidgetItem* node);  // NodeCheck: the owner's accounts ticked as the owner
    void allClicked();                        // "选择全部": every node present ticked or not

    // The office's owners listed afresh, none ticked; ended ones shaded.
    void listOwners(const QList<Owner>& owners);
    bool isEmpty() const;
    // The codes of the ticked owners, in tree order.
    QStringList tickedOwners() const;
    // Whether any node is ticked, and the ticked accounts in the order they were loaded.
    bool anyTicked() const;
    QList<TickedAccount> tickedAccounts() const;
    // The text of each listed owner ("code name") by its code.
    QHash<QString, QString> ownerTexts() const;
    // The name of a listed owner; empty for one not listed.
    QString ownerName(const QString& code) const { return m_names.value(code); }

private:
    QCheckBox* all = nullptr;    // Check1 / Check3: "选择全部"
    QTreeWidget* tree = nullptr; // TreeView1 / TreeView2: the owners "业主列表"

    void loadAccounts(QTreeWidgetItem* owner);

    const bool m_withAccounts;
    int m_accountsLoaded = 0; // account nodes added since the owners were listed
    QHash<QString, QString> m_names; // the listed owners' names by code
    // While the tree sets ticks itself, its tick handler stays quiet.
    bool m_settingChecks = false;
};

} // namespace ownerbilling
