#pragma once
// A list the deposit screen's receipt lines come from (the open deposits, the
// receivables a conversion settles): the rows listed, one per grid row with its id
// in row data, and their ticks. The grid only shows them.
#include <QList>

#include "collection/depositrules.h"

class Grid;

namespace collection {

class TickedSourceRows {
public:
    explicit TickedSourceRows(Grid* grid) : m_grid(grid) {}

    // The rows listed afresh, none ticked.
    void show(const QList<deposits::SourceRow>& rows);
    // The rows forgotten and the grid emptied.
    void clear();
    int count() const { return int(m_rows.size()); }
    const deposits::SourceRow& at(int index) const { return m_rows.at(index); }
    bool ticked(int index) const { return m_ticks.at(index); }
    // A row (counted from 0) ticked or unticked, its tick cell with it.
    void setTicked(int index, bool on);
    // The ids of the ticked rows, in list order.
    QList<qint64> tickedIds() const;
    // The ticked rows dropped, the others listed again.
    void removeTicked();

private:
    void showRows();
    Grid* m_grid;
    QList<deposits::SourceRow> m_rows;
    QList<bool> m_ticks; // one per row
};

} // namespace collection
