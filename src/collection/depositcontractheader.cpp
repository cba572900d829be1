/*
 * Shows one contract in read-only boxes and keeps the header and renewal chain behind them, so
 * that callers read the kept values and not the box texts. show and showRenewed each fill their
 * own part, and clear empties both together.
 */
#include "collection/depositcontractheader.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "common/controls.h"
#include "common/dateparse.h"

namespace collection {

DepositContractHeader::DepositContractHeader(QWidget* screen) : QGroupBox(QStringLiteral("合同信息"), screen)
{
    setObjectName(QStringLiteral("Frame10"));
    // The selector names the group box, but its bold font would still pass to the children. The
    // two helpers below therefore give each box and caption the screen's font.
    setStyleSheet(QStringLiteral("QGroupBox#Frame10 { font-weight: bold; }"));
    auto* hl = new QGridLayout(this);
    hl->setContentsMargins(6, 4, 6, 4);
    hl->setVerticalSpacing(3);
    // The index goes into the object name, so box(10) makes Text2_10. It has nothing to do with
    // the place in the grid.
    auto box = [&](int index) {
        auto* e = namedLineEdit(this, QStringLiteral("Text2_%1").arg(index));
        e->setReadOnly(true);
        e->setFont(screen->font());
        return e;
    };
    auto label = [&](const QString& t) {
        QLabel* l = namedLabel(this, t);
        l->setFont(screen->font());
        return l;
    };
    hl->addWidget(label(QStringLiteral("合同编号")), 0, 0);
    hl->addWidget(m_contractNoBox = box(10), 0, 1);
    hl->addWidget(label(QStringLiteral("客户名称")), 0, 2);
    // The grid has six columns, 0 to 5; the party box spans columns 3 to 5 to leave room for long
    // names.
    hl->addWidget(m_partyBox = box(11), 0, 3, 1, 3);
    hl->addWidget(label(QStringLiteral("座    落")), 1, 0);
    hl->addWidget(m_locationBox = box(12), 1, 1, 1, 3);
    hl->addWidget(label(QStringLiteral("租赁面积")), 1, 4);
    hl->addWidget(m_areaBox = box(0), 1, 5);
    hl->addWidget(label(QStringLiteral("合同金额")), 2, 0);
    hl->addWidget(m_amountBox = box(1), 2, 1);
    // Two captions before the start date: the period, then "from".
    auto* period = new QHBoxLayout;
    period->setContentsMargins(0, 0, 0, 0);
    period->addWidget(label(QStringLiteral("承租期")));
    period->addWidget(label(QStringLiteral("从")));
    hl->addLayout(period, 2, 2);
    hl->addWidget(m_startBox = box(2), 2, 3);
    hl->addWidget(label(QStringLiteral("至")), 2, 4);
    hl->addWidget(m_endBox = box(3), 2, 5);
    hl->addWidget(label(QStringLiteral("原对应合同编号")), 3, 0);
    hl->addWidget(m_renewedBox = box(4), 3, 1, 1, 5);
}

void DepositContractHeader::clear()
{
    // Once the header is reset, contractNo() and party() give empty strings, which is how callers
    // see that no contract is chosen.
    m_header.reset();
    m_renewed.clear();
    for (QLineEdit* e : {m_areaBox, m_amountBox, m_startBox, m_endBox, m_renewedBox, m_contractNoBox, m_partyBox, m_locationBox})
        e->clear();
}

// Leaves the renewal chain and its box as they were. When the contract changes, call showRenewed
// or clear as well, or the numbers of the previous contract stay beside the new one.
void DepositContractHeader::show(const deposits::ContractHeader& h)
{
    m_header = h;
    m_contractNoBox->setText(h.contractNo);
    m_partyBox->setText(h.party);
    m_locationBox->setText(h.location);
    m_areaBox->setText(h.area);
    m_amountBox->setText(h.amount);
    m_startBox->setText(userDateText(h.start));
    m_endBox->setText(userDateText(h.end));
}

void DepositContractHeader::showRenewed(const QStringList& contractNos)
{
    m_renewed = contractNos;
    // Joined by commas in the order given, so A2 and A1 read "A2,A1"; an empty list empties the
    // box.
    m_renewedBox->setText(m_renewed.join(QLatin1Char(',')));
}

} // namespace collection
