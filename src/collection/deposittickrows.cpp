/*
 * Keeps the listed rows and their ticks in two parallel lists and redraws the grid from them. Row
 * i of the lists is grid row i + 1, below the heading, so both lists must change together.
 */
#include "collection/deposittickrows.h"

#include "collection/depositgrid.h"
#include "collection/frm押金处理_columns.h"
#include "common/grid.h"

namespace collection {

void TickedSourceRows::show(const QList<deposits::SourceRow>& rows)
{
    m_rows = rows;
    m_ticks = QList<bool>(m_rows.size(), false);
    showRows();
}

void TickedSourceRows::clear()
{
    m_rows.clear();
    m_ticks.clear();
    m_grid->clearBody();
}

void TickedSourceRows::setTicked(int index, bool on)
{
    // The index must lie within the list. Only the one cell is rewritten, which spares a redraw.
    m_ticks[index] = on;
    m_grid->setTextMatrix(index + 1, depositview::kSrcTick, on ? depositview::kTicked : depositview::kUnticked);
}

QList<qint64> TickedSourceRows::tickedIds() const
{
    QList<qint64> ids;
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_ticks[i]) ids << m_rows[i].id;
    return ids;
}

void TickedSourceRows::removeTicked()
{
    // Runs backwards so that a removal doesn't shift rows still to be visited. With rows 1 and 3
    // of three ticked, the second remains and showRows numbers it 1.
    for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
        if (m_ticks[i]) {
            m_rows.removeAt(i);
            m_ticks.removeAt(i);
        }
    }
    showRows();
}

void TickedSourceRows::showRows()
{
    m_grid->setVisible(false);
    m_grid->clearBody();
    for (int i = 0; i < m_rows.size(); ++i) {
        const deposits::SourceRow& r = m_rows[i];
        const int row = m_grid->AddItem({QString::number(i + 1), m_ticks.value(i) ? depositview::kTicked : depositview::kUnticked, r.item, r.month,
                                         deposits::amountText(r.amount), r.account, QStringLiteral("…"), r.dateRange + r.remark});
        m_grid->setRowData(row, r.id);
    }
    depositview::widen(m_grid, depositview::kSrcItem, depositview::kSrcRemark);
    m_grid->setVisible(true);
}

} // namespace collection
