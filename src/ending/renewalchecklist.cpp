/*
 * Keeps one check row per fee period in m_rows and in the grid, so the question whether all are
 * ticked is answered from the stored marks and not from cell texts. A check empties the list, asks
 * the renewal functions for each period's row under the tolerance set before, and adds the rows
 * one by one. The checked flag and the ticks answer different questions: a check that broke off
 * can leave nothing but ticked rows, so a caller needs both.
 */
#include "ending/renewalchecklist.h"

#include <QBoxLayout>
#include <QLabel>

#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/gridfit.h"
#include "common/guarded.h"
#include "common/listscreen.h"
#include "common/text.h"

namespace {

// The check list's columns.
enum CheckCol { kCheckNo, kCheckItem, kCheckSpan, kCheckDue, kCheckBilled, kCheckCollected, kCheckDifference, kCheckMark, kCheckPeriod };

} // namespace

RenewalCheckList::RenewalCheckList(QWidget* frame) : QObject(frame)
{
    setObjectName(S("checkList"));
    m_receivables = new Grid(frame);
    m_receivables->setObjectName(S("MSFlexGrid2"));
    // The columns stand in the order of CheckCol, and addRow lists its texts in that same order; a
    // change to one needs the other two changed as well.
    declareColumns(m_receivables, {{S("序")},
                                   {S("收费项目")},
                                   {S("结账时段")},
                                   {S("自动计算应收金额"), -1, Grid::AlignRight},
                                   {S("生成应收"), -1, Grid::AlignRight},
                                   {S("实收金额"), -1, Grid::AlignRight},
                                   {S("差额"), -1, Grid::AlignRight},
                                   {S("处理"), -1, Grid::AlignCenter},
                                   {QString(), 0}});
    m_receivables->setFixedCols(1);
    checkNote = namedLabel(frame, S("说明：在应收账款信息的处理列中，数据核对后全部打勾的数据才能做续签处理。"));
    checkNote->setObjectName(S("Label2"));
    checkNote->setStyleSheet(S("color: #c00000"));
    toleranceLabel = namedLabel(frame, QString());
    toleranceLabel->setObjectName(S("Label1(16)"));
    toleranceLabel->hide();
}

// Rows already listed keep the marks they got; a new tolerance counts from the next check on.
void RenewalCheckList::setTolerance(const Decimal& tolerance)
{
    m_tolerance = tolerance;
    if (!m_tolerance.isZero()) {
        toleranceLabel->setText(S("差额基数：") + m_tolerance.toString(2));
        toleranceLabel->show();
    } else {
        toleranceLabel->hide();
    }
}

void RenewalCheckList::clear()
{
    m_receivables->clearBody();
    m_rows.clear();
}

void RenewalCheckList::check(const QList<qint64>& periods, const Decimal& area)
{
    clear();
    // Rows added before a failure stay listed while the flag turns false. A period that is gone
    // adds no row and does not stop the rest.
    m_checked = runGuarded([&] {
        for (qint64 id : periods)
            if (const std::optional<ending::renewal::CheckRow> r = ending::renewal::checkPeriod(Db::shared(), id, area, m_tolerance)) addRow(*r);
    });
}

bool RenewalCheckList::allTicked() const
{
    for (const ending::renewal::CheckRow& r : m_rows)
        if (r.mark != S("√")) return false;
    return true;
}

void RenewalCheckList::addRow(const ending::renewal::CheckRow& r)
{
    m_rows << r;
    m_receivables->setRedraw(false);
    const int row = appendGridRow(m_receivables, r.periodId,
                                  {QString::number(m_receivables->Rows()), r.item, r.span, r.due.toString(2), r.billed.toString(2),
                                   r.collected.toString(2), r.difference.toString(2), r.mark, QString::number(r.periodId)});
    if (r.mark != S("√")) m_receivables->setCellForeColor(row, kCheckMark, QColor(192, 0, 0));
    // Cols() - 2 stops before the last column, which holds the period id and is declared with
    // width 0; widening it would bring the id into view.
    widenToRow(m_receivables, row, 0, m_receivables->Cols() - 2, 90);
    m_receivables->setRedraw(true);
}

void RenewalCheckList::placeList(QBoxLayout* frame, int stretch)
{
    frame->addWidget(m_receivables, stretch);
}

void RenewalCheckList::placeNotes(QBoxLayout* line)
{
    line->addWidget(checkNote, 1);
    line->addWidget(toleranceLabel);
}
