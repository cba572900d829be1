#include "energy/charts/chartresults.h"

#include <QFontMetrics>

#include "common/grid.h"
#include "common/text.h"

using namespace energycharts;

QStringList layOutChartGrid(Grid* grid, const QString& format)
{
    const QList<GridColumn> cols = parseGridFormat(format);
    QStringList headings;
    grid->setRows(1);
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    grid->setCols(int(cols.size()));
    const QFontMetrics fm(grid->font());
    for (int j = 0; j < cols.size(); ++j) {
        grid->setTextMatrix(0, j, cols[j].caption);
        headings << cols[j].caption;
        const QString spaced = format.split(QLatin1Char('|')).value(j).mid(1);
        grid->setColWidth(j, (fm.horizontalAdvance(spaced) + 16) * Grid::kTwipsPerPixel);
        grid->setColAlignment(j, cols[j].align == 0 ? Grid::AlignLeft : cols[j].align == 1 ? Grid::AlignCenter : Grid::AlignRight);
        grid->setFixedAlignment(j, Grid::AlignCenter);
    }
    grid->setRow(0);
    return headings;
}

ChartResultGrid::ChartResultGrid(ChartKind kind, QWidget* screen) : QFrame(screen)
{
    setObjectName(S("Picture3"));
    setFrameShape(QFrame::Box);
    grid = new Grid(this);
    grid->setObjectName(S("MSFlexGrid1"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (kind == ChartKind::Pie) grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    layOutChartGrid(grid, emptyGridFormat(kind));
}

void ChartResultGrid::showTable(const ChartTable& table)
{
    grid->setRedraw(false);
    grid->setRows(1);
    for (int i = 0; i < table.rows.size(); ++i) {
        grid->AddItem(table.rows[i]);
        const QColor c = table.colours.value(i);
        if (c.isValid())
            for (int j = 1; j < grid->Cols(); ++j) grid->setCellBackColor(i + 1, j, c);
        grid->setRowData(i + 1, table.colourIndexes.value(i, -1));
    }
    grid->setRedraw(true);
}

bool ChartResultGrid::hasRows() const
{
    return grid->Rows() > 1;
}

void ChartResultGrid::layOut()
{
    const int gridW = width() - 2 - 3, gridInnerH = height() - 2 - 3;
    if (gridW >= 0 && gridInnerH >= 0) grid->setGeometry(1, 1, gridW, gridInnerH);
}
