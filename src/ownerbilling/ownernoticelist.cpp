/*
 * Shows the found or generated notices in a grid and keeps the records behind its rows.
 * showNotices and clear change grid and m_records together, because notice finds a record by its
 * row number alone. Clicks go out through onHide and onRowClicked; the latter passes no row, so
 * its handler has to ask currentRow.
 */
#include "ownerbilling/ownernoticelist.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/text.h"
#include "ownerbilling/billscreenparts.h"

namespace ownerbilling {

OwnerNoticeList::OwnerNoticeList(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("Picture6"));
    auto* p6 = new QVBoxLayout(this);
    p6->setContentsMargins(0, 0, 0, 0);
    auto* listHead = new QHBoxLayout;
    listHead->addWidget(namedLabel(this, S("通知单列表"), S("Label1_11")));
    listHead->addStretch(1);
    hideButton = namedButton(this, S(" 隐藏 "), S("Label5"));
    hideButton->setFlat(true);
    hideButton->setStyleSheet(S("color: blue; background: rgb(212,208,200);"));
    listHead->addWidget(hideButton);
    p6->addLayout(listHead);
    grid = new Grid(this);
    grid->setObjectName(S("MSFlexGrid2"));
    // The last two columns have no heading and a width of 0. The fifth carries the notice's ID,
    // the fourth stays empty.
    declareColumns(grid, {{S("序"), 500, Grid::AlignLeft},
                          {S("业主"), 2700, Grid::AlignLeft},
                          {S("合计金额"), 1300, Grid::AlignRight},
                          {QString(), 0, Grid::AlignLeft},
                          {QString(), 0, Grid::AlignLeft}});
    p6->addWidget(grid, 1);
    connect(hideButton, &QPushButton::clicked, this, [this] {
        if (onHide) onHide();
    });
    connect(grid, &Grid::cellClickedAt, this, [this](int, int) {
        if (onRowClicked) onRowClicked();
    });
}

void OwnerNoticeList::showNotices(const QList<OwnerNoticeRecord>& records)
{
    m_records = records;
    // Redrawing is off while the rows are replaced and must be switched on again afterwards.
    grid->setRedraw(false);
    grid->clearBody();
    int n = 0;
    for (const OwnerNoticeRecord& r : records)
        grid->AddItem({QString::number(++n), r.owner + QLatin1Char(' ') + r.ownerName, r.amountDue, QString(), QString::number(r.id)});
    grid->setRedraw(true);
}

void OwnerNoticeList::clear()
{
    grid->clearBody();
    m_records.clear();
}

int OwnerNoticeList::count() const
{
    // Rows counts the heading row as well: 4 grid rows are 3 notices.
    return grid->Rows() - 1;
}

int OwnerNoticeList::currentRow() const
{
    return grid->Row();
}

void OwnerNoticeList::setCurrentRow(int row)
{
    grid->setRow(row);
}

OwnerNoticeRecord OwnerNoticeList::notice(int row) const
{
    // Grid row 1 is record 0. QList::value gives a default record for an index out of range, so
    // the heading row 0 and an empty list need no test here.
    return m_records.value(row - 1);
}

} // namespace ownerbilling
