/*
 * Shows the accounts as a tree, copies the text of the node clicked into a read-only box, and
 * hands that text to onChosen on confirmation. 科目列表 fills the tree and has to run before openOn
 * can find an account in it. Accounts are matched and handed over by their displayed text, while
 * the key is only kept as item data.
 */
#include "invoicing/accountpickerpanel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/guarded.h"
#include "reference/hierarchy.h"

namespace accounts = reference::accounts;

AccountPickerPanel::AccountPickerPanel(QWidget* screen)
    : OverlayPanel(screen, QStringLiteral("Picture5"), QStringLiteral("应税科目选择"), QStringLiteral("Image5"))
{
    accountTree = new QTreeWidget(body());
    accountTree->setObjectName(QStringLiteral("TreeView1"));
    accountTree->setHeaderHidden(true);
    accountTree->setMinimumSize(300, 280);
    bodyLayout()->addWidget(accountTree);
    chosenAccount = namedLineEdit(body(), QStringLiteral("Text6"));
    chosenAccount->setReadOnly(true);
    bodyLayout()->addWidget(chosenAccount);
    confirmButton = namedButton(body(), QStringLiteral("确定"), QStringLiteral("Command11"));
    bodyLayout()->addWidget(confirmButton, 0, Qt::AlignRight);
    connect(accountTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { chosenAccount->setText(n->text(0)); });
    connect(confirmButton, &QPushButton::clicked, this, [this] {
        if (onChosen) onChosen(chosenAccount->text());
    });
}

void AccountPickerPanel::科目列表()
{
    accountTree->clear();
    // The assignment comes last, so if the load or the build throws, m_accounts keeps the list it
    // had.
    runGuarded([&] { m_accounts = buildHierarchy(accounts::load(Db::shared())); });
    QList<QTreeWidgetItem*> items;
    for (const HierarchyNode& n : m_accounts) {
        // items grows in step with m_accounts, so parentNode indexes both. A parent has to come
        // before its children: value() gives null for an index not reached yet, and the node would
        // then land at the top level.
        QTreeWidgetItem* parent = n.parentNode >= 0 ? items.value(n.parentNode) : nullptr;
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(accountTree);
        item->setText(0, n.text());
        item->setData(0, Qt::UserRole, n.key());
        items << item;
    }
    accountTree->collapseAll();
}

void AccountPickerPanel::openOn(const QString& account)
{
    chosenAccount->setText(account);
    // Clearing first means that an account the tree does not have leaves no earlier node
    // highlighted, though the box still shows its text.
    accountTree->clearSelection();
    if (!chosenAccount->text().isEmpty()) {
        // The search covers all depths but needs the whole text to match. Where several nodes
        // share a text, the first hit is taken.
        const QList<QTreeWidgetItem*> hit = accountTree->findItems(chosenAccount->text(), Qt::MatchExactly | Qt::MatchRecursive);
        if (!hit.isEmpty()) {
            accountTree->setCurrentItem(hit.first());
            // Scrolling to the node also expands its collapsed parents, which 科目列表 left closed.
            accountTree->scrollToItem(hit.first());
        }
    }
    openCentred();
    raise();
}
