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
    list = depositview::newGrid(this, QStringLiteral("MSFlexGrid1"), depositview::sourceColumns(), 2);
    depositview::narrow(list, {500, 450});
    list->setFont(screen->font());
    f3->addWidget(list, 1);
    statusButton = namedButton(this, QStringLiteral("收款情况查询"), QStringLiteral("Command20"));
    statusButton->setFont(screen->font());
    auto* f3b = new QHBoxLayout;
    f3b->addStretch(1);
    f3b->addWidget(statusButton);
    f3->addLayout(f3b);
    rows = TickedSourceRows(list);
}

} // namespace collection
