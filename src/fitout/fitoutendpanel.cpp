/*
 * Ends fit-out in two stages: the ticked units first get the chosen date, then the registration
 * itself is ended if no unit is still running. showUnits fills m_units, m_ticked and the grid in
 * the same order, and the click handlers change only the ticks of units without a completion date.
 * endUnitsClicked sends the ticked rows to the database, reads the outcome and, when the
 * registration has ended too, tells the screen through onEnded and closes.
 */
#include "fitout/fitoutendpanel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/dateparse.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/text.h"
#include "fitout/feecolumns.h"
#include "fitout/fitoutscreenparts.h"

using namespace fitout::fitoutscreen;

FitoutEndPanel::FitoutEndPanel(QWidget* screen) : OverlayPanel(screen, S("Picture5"), S("装修结束处理"))
{
    auto* p5 = bodyLayout();
    m_unitGrid = namedGrid(body(), "MSFlexGrid4", {S("序"), S("选"), S("楼号"), S("单元号"), S("完工日期"), QString(), QString()});
    m_unitGrid->setColWidth(kEndBuilding, 2400);
    m_unitGrid->setColWidth(kEndFinished, 1300);
    m_unitGrid->setColWidth(kEndUnitId, 0);
    m_unitGrid->setColWidth(kEndRowId, 0);
    m_unitGrid->setFixedAlignment(kEndTick, Grid::AlignCenter);
    m_unitGrid->setMinimumSize(480, 200);
    p5->addWidget(m_unitGrid);
    auto* b5 = new QHBoxLayout;
    m_tickAllBox = new QCheckBox(S("选择全部"), body());
    m_tickAllBox->setObjectName(S("Check3"));
    b5->addWidget(m_tickAllBox);
    b5->addWidget(new QLabel(S("完工日期"), body()));
    m_finishedDate = new DateBox(body(), S("DTPicker2"));
    b5->addWidget(m_finishedDate);
    b5->addStretch(1);
    m_endButton = namedButton(body(), S("装修结束"), S("Command21"));
    m_closeButton = namedButton(body(), S("关闭"), S("Command22"));
    b5->addWidget(m_endButton);
    b5->addWidget(m_closeButton);
    p5->addLayout(b5);
    m_finishedDate->setDate(QDate::currentDate());
    connect(m_tickAllBox, &QCheckBox::clicked, this, [this] { tickAllClicked(); });
    connect(m_unitGrid, &Grid::cellClickedAt, this, [this](int r, int) { unitClicked(r); });
    connect(m_endButton, &QPushButton::clicked, this, [this] { endUnitsClicked(); });
    connect(m_closeButton, &QPushButton::clicked, this, [this] { close(); });
}

void FitoutEndPanel::setRegistration(std::function<qint64()> loaded)
{
    m_loaded = std::move(loaded);
}

void FitoutEndPanel::showUnits(qint64 registration)
{
    runGuarded([&] { m_units = fitout::unitRows(Db::shared(), registration); }, reportFitOutFailure);
    // Runs parallel to m_units: entry i belongs to grid row i + 1, as row 0 is the header. A click
    // on row 1 therefore ticks unit 0.
    m_ticked = QList<bool>(m_units.size(), false);
    m_unitGrid->setRows(1);
    const QColor ended = parentWidget()->palette().color(QPalette::Mid);
    for (int i = 0; i < m_units.size(); ++i) {
        const fitout::UnitRow& u = m_units[i];
        m_unitGrid->AddItem({QString::number(i + 1), QString(), u.building, u.unit, userDateText(u.finished), QString::number(u.unitId),
                           QString::number(u.rowId)});
        const bool done = u.finished.isValid();
        m_unitGrid->setCellPicture(i + 1, kEndTick, tickBox(!done, false));
        if (done)
            for (int c = kEndBuilding; c <= kEndFinished; ++c) m_unitGrid->setCellBackColor(i + 1, c, ended);
    }
}

void FitoutEndPanel::tickAllClicked()
{
    for (int i = 0; i < m_units.size(); ++i) {
        // Units that had ended when the list was loaded are passed over, so their entry in
        // m_ticked stays false and their row ID is not sent.
        if (m_units[i].finished.isValid()) continue;
        m_ticked[i] = m_tickAllBox->isChecked();
        m_unitGrid->setCellPicture(i + 1, kEndTick, tickBox(true, m_ticked[i]));
    }
}

void FitoutEndPanel::unitClicked(int row)
{
    // The header, a row past the last unit and an ended unit do not react; the range check must
    // come first, as it guards the index.
    if (row < 1 || row > m_units.size() || m_units[row - 1].finished.isValid()) return;
    m_ticked[row - 1] = !m_ticked[row - 1];
    m_unitGrid->setCellPicture(row, kEndTick, tickBox(true, m_ticked[row - 1]));
}

void FitoutEndPanel::endUnitsClicked()
{
    const qint64 registration = m_loaded ? m_loaded() : 0;
    if (registration == 0) return;
    const QDate date = m_finishedDate->date();
    if (!date.isValid()) {
        Messages::info(S("请选择完工日期"));
        return;
    }
    if (!Messages::askYesNo(S("确认所选单元装修完工日期为：") + userDateText(date) + S("？"))) return;
    QList<qint64> rows;
    // An empty selection is not stopped here; the call goes ahead and its outcome decides what
    // follows.
    for (int i = 0; i < m_units.size(); ++i)
        if (m_ticked[i]) rows << m_units[i].rowId;
    fitout::EndOutcome o;
    if (!runGuarded([&] { o = fitout::endUnits(Db::shared(), registration, rows, date); }, reportFitOutFailure)) return;
    if (o.alreadyEnded || o.openLeft != 0) return;
    // The units' dates are stored in a transaction of their own by now, so answering no keeps them
    // and leaves only the registration running.
    if (o.unsettled && !Messages::askYesNo(S("如未进行装修相关费用处理，请先进行相关费用处理\n是否要继续作装修结束处理？"))) return;
    bool ended = false;
    if (!runGuarded([&] { ended = fitout::endRegistration(Db::shared(), registration, QDate::currentDate()); }, reportFitOutFailure) ||
        !ended)
        return;
    // Reached only when this press ended the registration; a failure or a false result leaves the
    // panel open and the screen untold.
    if (onEnded) onEnded();
    close();
}
