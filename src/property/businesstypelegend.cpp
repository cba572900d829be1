/*
 * Shows the business types as coloured rows in a floating panel. The constructor builds an empty
 * grid and the close button; load fills the grid from the shared database and starts again from no
 * rows, so it can be repeated. Errors are caught and told inside load, so a DbError does not reach
 * the caller.
 */
#include "property/businesstypelegend.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "property/board.h"
#include "property/boardgrid.h"
#include "property/boardstats.h"
#include "property/units.h"

using namespace property;

BusinessTypeLegend::BusinessTypeLegend(QWidget* screen) : OverlayPanel(screen, QStringLiteral("Picture12"), QStringLiteral("业态图例"))
{
    resize(boardgrid::px(3195), boardgrid::px(4200));
    // Dragged wherever the user likes, as the boards' panels are.
    setDragLimited(false);
    auto* v = bodyLayout();
    v->setContentsMargins(2, 0, 2, 0);
    typeList = new Grid(body());
    typeList->setObjectName(QStringLiteral("MSFlexGrid4"));
    // No fixed rows or columns: the grid has no heading, and row 0 is already a type.
    typeList->setFixedRows(0);
    typeList->setFixedCols(0);
    typeList->setCols(1);
    typeList->setRows(0);
    typeList->setColWidth(0, 2700);
    // A selection highlight would cover the colours the legend is there to show.
    typeList->setSelectionMode(QAbstractItemView::NoSelection);
    v->addWidget(typeList, 1);
    auto* h = new QHBoxLayout;
    h->addStretch();
    closeButton = namedButton(body(), QStringLiteral("关闭"), QStringLiteral("Command3"));
    connect(closeButton, &QPushButton::clicked, this, &OverlayPanel::close);
    h->addWidget(closeButton);
    v->addLayout(h);
}

void BusinessTypeLegend::load()
{
    // The business types report their own failure; the board's load goes on without them.
    // A type without a colour ends the list there: the types before it stay listed.
    try {
        // The read comes before the grid is emptied, which is why a failed read keeps the earlier
        // rows.
        const QList<BusinessType> types = property::units::businessTypes(Db::shared());
        typeList->setRedraw(false);
        typeList->setRows(0);
        for (const BusinessType& t : types) {
            // Handled by the same catch as a database error. If the second of three types has no
            // colour, the first stays listed, the third is not reached, and the message names the
            // second.
            if (!t.hasColour) throw DbError(QStringLiteral("业态【%1】的颜色为空或不是数字").arg(t.entryText()));
            const int r = typeList->Rows();
            typeList->setRows(r + 1);
            typeList->setTextMatrix(r, 0, t.name);
            typeList->setCellBackColor(r, 0, property::board::colourFromNumber(QString::number(t.colour)));
            typeList->setCellAlignment(r, 0, Grid::AlignCenter);
            typeList->setRowHeight(r, 330);
        }
        typeList->setRedraw(true);
    } catch (const DbError& e) {
        // The exception may come after drawing was switched off, and without this line the grid
        // would stay frozen.
        typeList->setRedraw(true);
        Messages::tell(e.plainLead() + QStringLiteral("加载业态颜色出错！\r\n错误代码：%1 错误描述：%2").arg(e.nativeCode(), e.description()));
    }
}
