/*
 * Builds the open-deposits group box on the shared grid helpers and passes clicks on its list and
 * button to the two callbacks the screen sets. Rows and ticks are left to `rows`, which works on
 * the same grid, so the panel handles no tick itself.
 */
#include "collection/depositopenpanel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "collection/depositgrid.h"
#include "common/controls.h"
#include "common/grid.h"

namespace collection {

DepositOpenPanel::DepositOpenPanel(QWidget* screen) : QGroupBox(QStringLiteral("押金列表"), screen), rows(nullptr)
{
    setObjectName(QStringLiteral("Frame3"));
    setStyleSheet(QStringLiteral("QGroupBox#Frame3 { font-weight: bold; }"));
    auto* f3 = new QVBoxLayout(this);
    f3->setContentsMargins(4, 2, 4, 4);
    m_list = depositview::newGrid(this, QStringLiteral("MSFlexGrid1"), depositview::sourceColumns(), 2);
    depositview::narrow(m_list, {500, 450});
    m_list->setFont(screen->font());
    f3->addWidget(m_list, 1);
    m_statusButton = namedButton(this, QStringLiteral("收款情况查询"), QStringLiteral("Command20"));
    m_statusButton->setFont(screen->font());
    auto* f3b = new QHBoxLayout;
    f3b->addStretch(1);
    f3b->addWidget(m_statusButton);
    f3->addLayout(f3b);
    // Bound only now because the grid must exist first. The callbacks below are tested at each
    // click, so they may be set later or left empty.
    rows = TickedSourceRows(m_list);
    connect(m_list, &Grid::cellClickedAt, this, [this](int row, int) {
        if (rowClicked) rowClicked(row);
    });
    connect(m_statusButton, &QPushButton::clicked, this, [this] {
        if (statusRequested) statusRequested();
    });
}

void DepositOpenPanel::showList()
{
    m_list->setVisible(true);
}

} // namespace collection
