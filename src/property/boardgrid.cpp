#include "property/boardgrid.h"

#include <QStringList>
#include <QTableWidgetItem>

#include "common/grid.h"

namespace boardgrid {

int columnsFor(const Grid* grid)
{
    const int widthTwips = grid->viewport()->width() * Grid::kTwipsPerPixel;
    return qMax(1, (widthTwips - 200) / 700);
}

QString buildingListText(const QList<int>& ids)
{
    QStringList out;
    for (int id : ids) out << QString::number(id);
    return out.join(QLatin1Char(','));
}

void fill(Grid* g, const board::Layout& layout, const QColor& blank, const std::function<void(int, int)>& paintCell)
{
    const int columns = layout.columns;
    g->setRedraw(false);
    g->setMergeCells(false);
    g->setRows(0);
    g->setCols(columns);
    g->setRows(int(layout.rows.size()));
    for (int c = 0; c < columns; ++c) g->setColWidth(c, 700);
    const QColor header = board::headerColour();
    for (int r = 0; r < layout.rows.size(); ++r) {
        const board::Row& row = layout.rows.at(r);
        g->setRowData(r, row.buildingId);
        if (row.kind == board::Row::Header) {
            g->setRowHeight(r, 300);
            g->setMergeRow(r, true);
            for (int c = 0; c < columns; ++c) {
                g->setTextMatrix(r, c, row.address);
                g->setCellBackColor(r, c, header);
                g->setCellAlignment(r, c, Grid::AlignLeft);
                g->setCellFontBold(r, c, true);
            }
            continue;
        }
        g->setRowHeight(r, 650);
        g->setMergeRow(r, false);
        for (int c = 0; c < columns; ++c) {
            if (c < row.cells.size()) {
                paintCell(r, c);
            } else {
                g->setTextMatrix(r, c, QString());
                g->setCellBackColor(r, c, blank);
            }
        }
    }
    g->setMergeCells(true);
    g->setRedraw(true);
}

void paintUnit(Grid* g, int r, int c, const board::Cell& cell, bool picked, const QColor& pickBack, const QColor& back,
               const QString& extraTip)
{
    g->setTextMatrix(r, c, cell.unitNo);
    g->setCellAlignment(r, c, Grid::AlignCenter);
    g->setCellBackColor(r, c, picked ? pickBack : back);
    g->setCellForeColor(r, c, picked ? QColor(Qt::white) : QColor(Qt::black));
    g->setCellFontBold(r, c, picked);
    if (QTableWidgetItem* it = g->item(r, c)) {
        QString tip = cell.unitNo + QStringLiteral("  ") + board::areaText(cell.area) + QStringLiteral("M²");
        if (!cell.lettingState.isEmpty()) tip += QStringLiteral("  ") + cell.lettingState;
        if (cell.hasContract()) tip += QStringLiteral("\n") + cell.customerName;
        tip += extraTip;
        it->setToolTip(tip);
    }
}

} // namespace boardgrid
