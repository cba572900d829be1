#pragma once
// How the deposit screen and its panels make and size their lists, the tick marks of
// their rows and the columns of the lists the receipt lines come from.
#include <QFontMetrics>
#include <QList>
#include <QString>
#include <utility>

#include "common/grid.h"

namespace collection::depositview {

inline const QString kUnticked = QStringLiteral("☐");
inline const QString kTicked = QStringLiteral("☑");

// The columns of the lists the receipt lines come from (open deposits, convertible receivables).
inline QList<std::pair<QString, int>> sourceColumns()
{
    return {{QStringLiteral("序"), Grid::AlignLeft},
            {QStringLiteral("收"), Grid::AlignCenter},
            {QStringLiteral("项目").leftJustified(17), Grid::AlignLeft},
            {QStringLiteral("应收年月"), Grid::AlignLeft},
            {QStringLiteral("应收金额"), Grid::AlignRight},
            {QStringLiteral("对应科目").leftJustified(11), Grid::AlignLeft},
            {QStringLiteral("拆分"), Grid::AlignLeft},
            {QStringLiteral("备注").leftJustified(42), Grid::AlignLeft}};
}

// A list with one heading row: the headings with their alignments, `fixedCols` fixed.
inline Grid* newGrid(QWidget* parent, const QString& name, const QList<std::pair<QString, int>>& columns, int fixedCols)
{
    auto* g = new Grid(parent);
    g->setObjectName(name);
    g->setCols(int(columns.size()));
    g->setRows(1);
    g->setFixedRows(1);
    g->setFixedCols(fixedCols);
    for (int c = 0; c < columns.size(); ++c) {
        g->setTextMatrix(0, c, columns[c].first);
        g->setColAlignment(c, columns[c].second);
    }
    return g;
}

// The first columns (row number, ticks, marks) at their own small widths.
inline void narrow(Grid* g, const QList<int>& twips)
{
    for (int c = 0; c < twips.size(); ++c) g->setColWidth(c, twips[c]);
}

// Widens columns from..to to their texts (never narrower).
inline void widen(Grid* g, int from, int to)
{
    const QFontMetrics fm(g->font());
    for (int c = from; c <= to && c < g->Cols(); ++c) {
        int w = g->ColWidth(c);
        for (int r = 0; r < g->Rows(); ++r) w = qMax(w, fm.horizontalAdvance(g->TextMatrix(r, c)) * Grid::kTwipsPerPixel + 150);
        g->setColWidth(c, w);
    }
}

} // namespace collection::depositview
