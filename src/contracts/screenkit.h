#pragma once
// What the contract screen and its panels share: a panel grid of declared columns
// whose rows are picked whole, and the placing of a panel under the button that opens
// it.
#include <QList>
#include <QString>

#include "common/db.h"
#include "common/guarded.h"
#include "common/listscreen.h"
#include "common/overlaypanel.h"

namespace contracts {

// A grid named `objectName` with the declared columns, picked by whole rows.
inline Grid* panelGrid(QWidget* parent, const QString& objectName, const QList<GridColumn>& columns)
{
    auto* g = new Grid(parent);
    g->setObjectName(objectName);
    declareColumns(g, columns);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    return g;
}

// Opens the panel right-aligned under the button, moved inside its screen as far as needed.
inline void openBelow(OverlayPanel* panel, QWidget* button)
{
    QWidget* screen = panel->parentWidget();
    const QPoint br = button->mapTo(screen, QPoint(button->width(), button->height()));
    panel->openAt(QPoint(br.x() - panel->width(), br.y()));
}

} // namespace contracts
