/*
 * Fills the office box and the contract tree and passes the user's picks to whoever set the two
 * callbacks. loadChoices has to run before listOffice, which refuses to query while the list of
 * building ids is empty. Each tree node carries its contract number as a key under one item role,
 * and numberOf and remove go by that key, since the visible text also holds the tenant.
 */
#include "ending/endedcontractlist.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/db.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/text.h"
#include "ending/settlementdata.h"
#include "property/buildingrange.h"
#include "reference/reference_data.h"

namespace {

constexpr int kContractKeyRole = Qt::UserRole;

// "HT33-0090" is stored as "HHT33-0090". numberOf cuts off exactly one character, so a prefix of
// another length needs a change there too.
QString contractKey(const QString& number)
{
    return QStringLiteral("H") + number;
}

} // namespace

EndedContractList::EndedContractList(QWidget* screen) : QWidget(screen)
{
    setObjectName(S("contractList"));
    auto* left = new QVBoxLayout;
    auto* officeRow = new QHBoxLayout;
    officeRow->addWidget(new QLabel(S("选择商场"), this));
    office = new QComboBox(this);
    office->setObjectName(S("Combo1"));
    officeRow->addWidget(office, 1);
    left->addLayout(officeRow);
    left->addWidget(new QLabel(S("已中止商户合同列表"), this));
    contracts = new QTreeWidget(this);
    contracts->setObjectName(S("TreeView1"));
    contracts->setHeaderHidden(true);
    contracts->setRootIsDecorated(false);
    left->addWidget(contracts, 1);
    setLayout(left);
    setMinimumWidth(220);
    setMaximumWidth(320);
    // QComboBox emits activated only for a choice by the user, so filling the box or calling
    // chooseNoOffice starts no listing.
    connect(office, &QComboBox::activated, this, [this] {
        if (officeActivated) officeActivated();
    });
    connect(contracts, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) {
        if (contractClicked) contractClicked(n);
    });
}

void EndedContractList::chooseNoOffice()
{
    office->setCurrentIndex(-1);
}

bool EndedContractList::hasOffice() const
{
    return office->currentIndex() >= 0;
}

QString EndedContractList::officeCode() const
{
    return office->currentData().toString();
}

void EndedContractList::loadChoices(Db& db, const Session& user)
{
    // The first item added to an empty box becomes current, so a caller that wants no office
    // chosen calls chooseNoOffice afterwards.
    for (const reference::OfficeChoice& o : reference::userOffices(db, user)) office->addItem(o.text(), o.code);
    m_buildings = property::buildingrange::buildingIds(db, user.CurrentUserNo);
}

QString EndedContractList::BuildingRangeList() const
{
    QStringList ids;
    for (qint64 id : m_buildings) ids << QString::number(id);
    return ids.join(QLatin1Char(','));
}

bool EndedContractList::listOffice()
{
    if (m_buildings.isEmpty()) {
        Messages::info(S("尚未设置该操作人员对应的楼域范围，请先设置楼域范围！"), Messages::programName());
        return false;
    }
    const QString code = office->currentData().toString();
    QList<ending::settlement::ContractEntry> entries;
    // The read goes into a local list before the tree is cleared, so a failure leaves the old
    // contracts on show.
    if (!runGuarded([&] { entries = ending::settlement::terminatedContracts(Db::shared(), code, m_buildings); })) return false;
    contracts->setUpdatesEnabled(false);
    contracts->clear();
    for (const ending::settlement::ContractEntry& c : entries) {
        auto* n = new QTreeWidgetItem(contracts);
        n->setText(0, c.number + QLatin1Char(' ') + c.tenant);
        n->setData(0, kContractKeyRole, contractKey(c.number));
        n->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_FileIcon));
    }
    contracts->setUpdatesEnabled(true);
    return true;
}

QString EndedContractList::numberOf(const QTreeWidgetItem* node)
{
    return node->data(0, kContractKeyRole).toString().mid(1);
}

void EndedContractList::markChosen(QTreeWidgetItem* node)
{
    // The earlier choice is not remembered, so every node is reset before the new one is coloured.
    for (QTreeWidgetItemIterator it(contracts); *it; ++it) (*it)->setBackground(0, palette().base());
    node->setBackground(0, QColor(0, 192, 192));
}

void EndedContractList::remove(const QString& number)
{
    for (QTreeWidgetItemIterator it(contracts); *it; ++it) {
        if ((*it)->data(0, kContractKeyRole).toString() == contractKey(number)) {
            // Deleting an item also takes it out of its tree. The loop ends there, so at most one
            // node goes, and a number that is not listed changes nothing.
            delete *it;
            break;
        }
    }
}
