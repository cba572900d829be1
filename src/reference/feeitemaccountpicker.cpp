/*
 * Shows the chart of accounts in a tree above the box that asks for it, without writing to that
 * box itself. load() fills the tree and m_accounts from the same nodes, and toggle() opens or
 * closes the tree and notes which of the two accounts it serves. On a double-click the owner's
 * callback runs and can ask currentEntry() and forTaxAccount() what was chosen and where it
 * belongs.
 */
#include "reference/feeitemaccountpicker.h"

#include <QLineEdit>
#include <QStyle>
#include <QTreeWidget>

#include "common/db.h"
#include "common/inputfilters.h"
#include "reference/hierarchytree.h"

namespace accounts = reference::accounts;

FeeItemAccountPicker::FeeItemAccountPicker(QWidget* screen) : QObject(screen), m_screen(screen)
{
    setObjectName(QStringLiteral("accountPicker"));
    m_accountTree = new QTreeWidget(screen);
    m_accountTree->setObjectName(QStringLiteral("TreeView1"));
    m_accountTree->setHeaderHidden(true);
    m_accountTree->setToolTip(QStringLiteral("双击选中"));
    m_accountTree->hide();
    connect(m_accountTree, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (doubleClicked) doubleClicked();
    });
}

std::optional<QString> FeeItemAccountPicker::currentEntry() const
{
    const QTreeWidgetItem* it = m_accountTree->currentItem();
    if (!it) return std::nullopt;
    return it->text(0);
}

void FeeItemAccountPicker::load()
{
    constexpr int kAccountKeyNotUnique = 35602;
    m_accountTree->clear();
    const HierarchyBuild chart = buildHierarchyUntilRepeat(accounts::load(Db::shared()));
    m_accounts = chart.nodes;
    fillHierarchyTree(m_accountTree, m_accounts, m_screen->style()->standardIcon(QStyle::SP_DirIcon),
                      m_screen->style()->standardIcon(QStyle::SP_FileIcon));
    // Reported after the tree is filled, so the accounts placed before the repeated code are
    // already there when the message comes.
    if (!chart.repeated.isEmpty()) ShowErrorNumber(kAccountKeyNotUnique, QStringLiteral("Form_Load"), m_screen->windowTitle());
}

QString FeeItemAccountPicker::显示科目(const QString& code) const
{
    return accounts::displayText(m_accounts, code);
}

bool FeeItemAccountPicker::toggle(const QRect& box, const QString& boxText, bool forTaxAccount)
{
    const int w = qMax(320, box.width());
    const int h = 260;
    const QPoint at = box.topLeft();
    // With the box's top at 300 the tree runs from 38 to 298, two pixels above the box. At 200 its
    // top stops at 0 and its height shrinks to 198; the height does not go below 120.
    m_accountTree->setGeometry(at.x(), qMax(0, at.y() - h - 2), w, qMin(h, qMax(120, at.y() - 2)));
    m_accountTree->setVisible(m_accountTree->isHidden());
    m_accountTree->raise();
    m_treeForTax = forTaxAccount;
    if (m_accountTree->isHidden()) return false;
    const QList<QTreeWidgetItem*> found = m_accountTree->findItems(boxText, Qt::MatchExactly | Qt::MatchRecursive);
    // Empty text could match a node without text, so it leaves the current node as it was.
    if (!boxText.isEmpty() && !found.isEmpty()) {
        m_accountTree->setCurrentItem(found.first());
        m_accountTree->scrollToItem(found.first());
    }
    m_accountTree->setFocus();
    return true;
}

bool FeeItemAccountPicker::isShown() const
{
    return !m_accountTree->isHidden();
}

void FeeItemAccountPicker::hide()
{
    m_accountTree->hide();
}
