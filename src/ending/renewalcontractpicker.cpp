/*
 * Fills the tree with contracts and steps through the nodes whose text contains the search text.
 * Search state is the pair m_searchNext and m_searchPosition, which change together: the button
 * goes on to the next match exactly while a position above 0 is kept. Clicks and search hits reach
 * the screen through two separate callbacks, each of which may be left unset.
 */
#include "ending/renewalcontractpicker.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "common/controls.h"
#include "common/messages.h"
#include "common/text.h"

namespace {

const QColor kFound(255, 229, 153);
const QColor kHit(217, 233, 253);

} // namespace

RenewalContractPicker::RenewalContractPicker(QWidget* column) : QObject(column)
{
    setObjectName(S("contractPicker"));
    m_contracts = new QTreeWidget(column);
    m_contracts->setObjectName(S("TreeView1"));
    m_contracts->setHeaderHidden(true);
    connect(m_contracts, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) {
        if (contractClicked) contractClicked(node);
    });
}

// Must run before searchClicked and placeSearch, which use the box and button made here.
void RenewalContractPicker::buildSearch(QWidget* bar)
{
    m_searchText = namedLineEdit(bar, S("Text13"));
    m_search = namedButton(bar, S("查询"), S("Command4"));
    connect(m_search, &QPushButton::clicked, this, [this] { searchClicked(); });
}

void RenewalContractPicker::show(const QList<ending::renewal::TreeContract>& contracts)
{
    m_contracts->hide();
    // Clearing deletes the old nodes, so a node pointer handed out by a callback must not be kept
    // beyond this call.
    m_contracts->clear();
    for (const ending::renewal::TreeContract& c : contracts) {
        auto* item = new QTreeWidgetItem(m_contracts, {c.number + QLatin1Char(' ') + c.tenant});
        item->setData(0, Qt::UserRole, S("H") + c.number);
        item->setIcon(0, m_contracts->style()->standardIcon(QStyle::SP_FileIcon));
    }
    m_contracts->show();
}

void RenewalContractPicker::setSearchNext(bool on)
{
    m_searchNext = on;
    m_search->setText(on ? S("下一个") : S("查询"));
}

void RenewalContractPicker::searchClicked()
{
    if (m_searchText->text().isEmpty()) return;
    const QString wanted = m_searchText->text().trimmed();
    QList<QTreeWidgetItem*> nodes;
    for (QTreeWidgetItemIterator it(m_contracts); *it; ++it) nodes << *it;
    auto plain = [](QTreeWidgetItem* n) {
        n->setSelected(false);
        n->setForeground(0, QBrush(Qt::black));
        QFont f = n->font(0);
        f.setBold(false);
        n->setFont(0, f);
    };
    // With matches at places 2 and 5, the first click stops at 2, the second at 5, and the third
    // finds nothing above 5, clears the marks and resets the place to 0, so a fourth starts again
    // at 2.
    const bool next = m_searchNext;
    int hit = 0;
    // The loop runs on after the hit so that all matches get the found colour.
    for (int i = 0; i < nodes.size(); ++i) {
        if (!nodes[i]->text(0).contains(wanted)) continue;
        nodes[i]->setBackground(0, kFound);
        if (hit == 0 && (!next || i + 1 > m_searchPosition)) hit = i + 1;
    }
    if (hit > 0) {
        // The place may date from an earlier filling of the tree, hence the check against the
        // present number of nodes.
        if (next && m_searchPosition > 0 && m_searchPosition <= nodes.size()) plain(nodes[m_searchPosition - 1]);
        QTreeWidgetItem* n = nodes[hit - 1];
        n->setBackground(0, kHit);
        QFont f = n->font(0);
        f.setBold(true);
        n->setFont(0, f);
        m_contracts->setCurrentItem(n);
        n->setSelected(true);
        setSearchNext(true);
        m_searchPosition = hit;
        // Called last, so the screen already sees the new searchPosition().
        if (contractFound) contractFound(n);
        return;
    }
    if (m_searchPosition != 0) {
        for (QTreeWidgetItem* n : nodes)
            if (n->text(0).contains(wanted)) n->setBackground(0, QColor(255, 255, 255));
        if (m_searchPosition <= nodes.size()) plain(nodes[m_searchPosition - 1]);
        m_searchPosition = 0;
        setSearchNext(false);
        Messages::info(S("查询结束！"), Messages::programName());
        return;
    }
    Messages::info(S("未能定位到您所查询的客户信息！"), Messages::programName());
}

void RenewalContractPicker::placeTree(QBoxLayout* column, int stretch)
{
    column->addWidget(m_contracts, stretch);
}

void RenewalContractPicker::placeSearch(QBoxLayout* bar)
{
    bar->addWidget(m_searchText);
    bar->addWidget(m_search);
}
