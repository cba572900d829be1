/*
 * Fills a grid with the stored periods of a contract's fee item and keeps the same periods in
 * m_rows, so that a row number leads back to its period. Grid row 0 is the heading, which makes
 * list row r the entry m_rows[r - 1]; the lookups and setMode() rest on this. clear() empties
 * grid, rows and totals together, while list() only appends, so call clear() before listing
 * afresh. Clicks and changes of the current cell go out through two callbacks, which may stay
 * unset.
 */
#include "commission/feeperiodlist.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>

#include "commission/frm收费标准设置_columns.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/gridformat.h"
#include "common/guarded.h"
#include "receivables/feestandardgrids.h"

namespace feestandard = receivables::feestandard;
using namespace commission::feestandardscreen;

FeePeriodList::FeePeriodList(QObject* owner) : QObject(owner)
{
    grid = new Grid;
    grid->setObjectName(QStringLiteral("MSFlexGrid1"));
    feestandard::setHeadings(grid, {QStringLiteral("序"), QStringLiteral("起始日期    "), QStringLiteral("终止日期    "),
                                    QStringLiteral("收费方式                     "), QStringLiteral("金额    "),
                                    QStringLiteral("减免月份"), QStringLiteral("减免天数"), QStringLiteral("计费间隔"),
                                    QStringLiteral("计费日期"), QStringLiteral("账期"), QStringLiteral("滞纳金"),
                                    QStringLiteral("打印月数"), QStringLiteral("打印起始月"), QStringLiteral("首月独立"),
                                    QString(), QString(), QString()});
    grid->setFixedCols(1);
    for (int c : {PeriodColAmount, PeriodColRentFreeMonths, PeriodColInterval, PeriodColPaymentTerm, PeriodColLateFee})
        grid->setColAlignment(c, Grid::AlignRight);
    grid->setColAlignment(PeriodColNumber, Grid::AlignCenter);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    totalBox = new QLabel;
    totalBox->setObjectName(QStringLiteral("Text6"));
    daysBox = new QLabel;
    daysBox->setObjectName(QStringLiteral("Label3"));
    for (QLabel* l : {totalBox, daysBox}) {
        l->setMinimumWidth(70);
        l->setStyleSheet(QStringLiteral("color: rgb(0, 0, 160); font-weight: bold;"));
    }
    connect(grid, &Grid::cellClickedAt, this, [this](int row, int) {
        if (onRowClicked) onRowClicked(row);
    });
    // Qt sends this signal for moves made by code and for a change of column within a row too, so
    // the handler can run again for the same period.
    connect(grid, &QTableWidget::currentCellChanged, this, [this] {
        if (onCurrentChanged) onCurrentChanged();
    });
}

int FeePeriodList::lastRow() const
{
    return grid->Rows() - 1;
}

int FeePeriodList::currentRow() const
{
    return grid->Row();
}

void FeePeriodList::setCurrentRow(int row)
{
    grid->setRow(row);
}

void FeePeriodList::select(int row)
{
    grid->setRow(row);
    grid->setCol(1);
}

void FeePeriodList::addListTo(QBoxLayout* column) const
{
    column->addWidget(grid, 1);
}

void FeePeriodList::addTotalsTo(QBoxLayout* row) const
{
    row->addWidget(buddyCaption(QStringLiteral("合计金额：")));
    row->addWidget(totalBox);
    row->addWidget(buddyCaption(QStringLiteral("总天(月)数：")));
    row->addWidget(daysBox);
}

void FeePeriodList::clear()
{
    grid->clearBody();
    m_rows.clear();
    totalBox->clear();
    daysBox->clear();
}

QList<QDate> FeePeriodList::list(const QString& contractNo, const QString& itemCode)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    grid->setRedraw(false);
    QList<QDate> ends;
    // The lines after the guarded read also run when the database fails, so the redraw and the
    // cursor come back; the caller then gets just the ends gathered so far.
    runGuarded([&] {
        Db& db = Db::shared();
        const Decimal area = contracts::contractLeaseArea(db, contractNo);
        QList<contracts::FeePeriod> all;
        for (const contracts::FeePeriod& p : contracts::readPeriods(db, contractNo, itemCode)) {
            m_rows << p;
            // Rows() is read before the row is added and so equals the row the period will take:
            // with only the heading there it is 1.
            const int row = grid->AddItem(contracts::periodListCells(p, grid->Rows()));
            feestandard::fitColumns(grid, row, PeriodColModeName);
            all << p;
            ends << p.end;
        }
        const contracts::PeriodTotals totals = contracts::periodTotals(all, area);
        totalBox->setText(totals.amount.toString(2));
        daysBox->setText(QString::number(totals.days));
    });
    StripeGrid(*grid, grid->Rows());
    grid->setColWidth(PeriodColId, 0);
    grid->setRedraw(true);
    QApplication::restoreOverrideCursor();
    return ends;
}

void FeePeriodList::clearDays()
{
    daysBox->clear();
}

const contracts::FeePeriod* FeePeriodList::periodAt(int row) const
{
    // The pointer goes into m_rows and holds only until clear() or list() changes it. With three
    // periods, rows 1 to 3 give m_rows[0] to m_rows[2]; the heading row 0, -1 and 4 give nullptr.
    return row >= 1 && row <= m_rows.size() ? &m_rows[row - 1] : nullptr;
}

qint64 FeePeriodList::currentPeriodId() const
{
    const contracts::FeePeriod* p = currentPeriod();
    return p ? p->id : 0;
}

const contracts::FeePeriod* FeePeriodList::currentPeriod() const
{
    return periodAt(grid->Row());
}

int FeePeriodList::rowOf(qint64 id) const
{
    for (int row = 1; row <= m_rows.size(); ++row)
        if (m_rows[row - 1].id == id) return row;
    return 0;
}

void FeePeriodList::setMode(int row, const QString& code, const QString& name)
{
    if (row < 1 || row > m_rows.size()) return;
    // The kept period and the grid cells change together, so periodAt() gives the new mode without
    // another read. Nothing is written to the database here.
    contracts::FeePeriod& p = m_rows[row - 1];
    p.modeCode = code;
    p.modeName = name;
    grid->setTextMatrix(row, PeriodColModeCode, code);
    grid->setTextMatrix(row, PeriodColModeName, name);
    feestandard::fitColumns(grid, row, PeriodColModeName);
}
