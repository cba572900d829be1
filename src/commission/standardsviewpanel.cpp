/*
 * Builds a read-only overlay once, then refills it for each contract, period and mode it is asked
 * to show. Contract details go into the head boxes before the database read, while algorithm,
 * period and bands come from that read. The overlay opens only when the read succeeds and returns
 * at least one band.
 */
#include "commission/standardsviewpanel.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "commission/commissionframe.h"
#include "commission/dbfailuretext.h"
#include "commission/turnover.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/text.h"

TurnoverStandardsPanel::TurnoverStandardsPanel(QWidget* screen, const QList<QWidget*>& locked)
    : OverlayPanel(screen, QStringLiteral("Picture6"), S("收费时段对应提成标准"), QStringLiteral("Image1"))
{
    setLocked(locked);
    auto* heads = new QGridLayout;
    const char* labels[] = {"合同编号", "合同名称", "收费项目", "提成算法", "收费时段"};
    // Three label and box pairs fit on a line: i = 4 lands in row 1, columns 2 and 3. showFor
    // fills headBoxes by this same order.
    for (int i = 0; i < 5; ++i) {
        QLineEdit* e = namedLineEdit(body(), QStringLiteral("Text1(%1)").arg(i));
        e->setReadOnly(true);
        headBoxes << e;
        heads->addWidget(new QLabel(S(labels[i]), body()), i / 3, (i % 3) * 2);
        heads->addWidget(e, i / 3, (i % 3) * 2 + 1);
    }
    bandGrid = new Grid(body());
    bandGrid->setObjectName(QStringLiteral("MSFlexGrid2"));
    declareColumns(bandGrid, commission::standardPanelColumns());
    bandGrid->setFixedCols(1);
    bandGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    bandGrid->setMinimumSize(720, 150);
    closeButton = namedButton(body(), S("关闭"), QStringLiteral("Command9"));
    bodyLayout()->addLayout(heads);
    bodyLayout()->addWidget(bandGrid, 1);
    bodyLayout()->addWidget(closeButton, 0, Qt::AlignRight);
    // The callback is looked up at click time, so the owner may set it after construction; without
    // one this handler does nothing.
    connect(closeButton, &QPushButton::clicked, this, [this] {
        if (onCloseClicked) onCloseClicked();
    });
}

void TurnoverStandardsPanel::showFor(const QString& contractNo, const QString& contractName, const QString& feeItemName, qint64 periodId,
                                     const QString& modeCode)
{
    headBoxes[0]->setText(contractNo);
    headBoxes[1]->setText(contractName);
    headBoxes[2]->setText(feeItemName);
    // Emptied before the read, so an early return cannot leave the previous standard's algorithm
    // and period beside the new contract.
    headBoxes[3]->clear();
    headBoxes[4]->clear();
    commission::turnover::StandardsView v;
    if (!runGuarded([&] { v = commission::turnover::standardsView(Db::shared(), periodId, modeCode); },
                    [](const DbError& e) { Messages::tell(commission::dbFailureText(e)); }))
        return;
    bandGrid->clearBody();
    // Empty both when the mode code is not found and when the period has no bands under it.
    if (v.rows.isEmpty()) {
        Messages::tell(S("没有设置合同收费提成标准！"));
        return;
    }
    bandGrid->setRedraw(false);
    for (const QStringList& cells : v.rows) {
        // Rows() is evaluated before AddItem runs, so the leading cell holds the row count from
        // before this band was added.
        const int r = bandGrid->AddItem(QStringList{QString::number(bandGrid->Rows())} + cells);
        commission::widenColumns(bandGrid, r, 8);
    }
    bandGrid->setRedraw(true);
    headBoxes[3]->setText(v.algorithm);
    headBoxes[4]->setText(v.period);
    openCentred();
    raise();
}
