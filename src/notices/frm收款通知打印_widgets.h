/*
 * Supplies the item data roles used by the selection trees and a helper that resets a grid to a
 * single heading row.
 */
#pragma once

// Small widget helpers shared by the receipt-notice printing screen's source files.

#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include "common/grid.h"

namespace {

constexpr int KeyRole = Qt::UserRole;
constexpr int TagRole = Qt::UserRole + 1;

inline void setupGrid(Grid* g, const QStringList& heads, const QList<int>& widths, const QList<int>& aligns)
{
    g->setRows(1);
    g->setCols(heads.size());
    g->setFixedRows(1);
    g->setFixedCols(0);
    for (int c = 0; c < heads.size(); ++c) {
        g->setTextMatrix(0, c, heads[c]);
        // value(c) gives 0 past the end of a list, so one shorter than heads does not fail.
        g->setColWidth(c, widths.value(c));
        g->setColAlignment(c, aligns.value(c));
    }
}

} // namespace
