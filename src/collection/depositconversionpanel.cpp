#include "collection/depositconversionpanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "collection/depositgrid.h"
#include "common/controls.h"
#include "common/grid.h"

namespace collection {

DepositConversionPanel::DepositConversionPanel(QWidget* parent) : QWidget(parent), rows(nullptr)
{
    setObjectName(QStringLiteral("Picture1"));
    auto* p1 = new QVBoxLayout(this);
    p1->setContentsMargins(0, 0, 0, 0);
    auto* p1t = new QHBoxLayout;
    auto* l2 = namedLabel(this, QStringLiteral("请选择对应应收帐款"), QStringLiteral("Label2"));
    confirmButton = namedButton(this, QStringLiteral("转换确定"), QStringLiteral("Command7"));
    p1t->addWidget(l2);
    p1t->addStretch(1);
    p1t->addWidget(confirmButton);
    p1->addLayout(p1t);
    list = depositview::newGrid(this, QStringLiteral("MSFlexGrid5"), depositview::sourceColumns(), 2);
    depositview::narrow(list, {500, 450});
    p1->addWidget(list, 1);
    rows = TickedSourceRows(list);
}

} // namespace collection
