/*
 * Lays out the list of receivables with its confirm button and passes row clicks and the
 * confirmation to the owner's callbacks, while rows keeps the listed receivables and their ticks.
 */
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
    m_confirmButton = namedButton(this, QStringLiteral("转换确定"), QStringLiteral("Command7"));
    p1t->addWidget(l2);
    p1t->addStretch(1);
    p1t->addWidget(m_confirmButton);
    p1->addLayout(p1t);
    m_list = depositview::newGrid(this, QStringLiteral("MSFlexGrid5"), depositview::sourceColumns(), 2);
    depositview::narrow(m_list, {500, 450});
    p1->addWidget(m_list, 1);
    // The grid doesn't exist yet when the members are initialised, so rows starts on a null grid
    // and is bound here. It must not be used before this line.
    rows = TickedSourceRows(m_list);
    connect(m_list, &Grid::cellClickedAt, this, [this](int row, int) {
        // The callbacks are optional: a click with none set does nothing.
        if (rowClicked) rowClicked(row);
    });
    connect(m_confirmButton, &QPushButton::clicked, this, [this] {
        if (confirmRequested) confirmRequested();
    });
}

void DepositConversionPanel::showList()
{
    m_list->setVisible(true);
}

} // namespace collection
