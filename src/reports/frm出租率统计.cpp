/*
 * Supplies the occupancy-rate parts of the shared statistics window: the office list, the
 * calculation of the two series and the text of a reading. compute only prepares the work; the
 * function it returns does the calculation with the Db and RunControl passed to it.
 */
#include "reports/frm出租率统计.h"

#include <QGroupBox>
#include <QRadioButton>

#include "common/db.h"
#include "common/reportframe.h"
#include "common/session.h"
#include "reference/reference_data.h"
#include "reports/statoffices.h"
#include "reports/statperiod.h"

frm出租率统计::frm出租率统计(QWidget* parent)
    : StatisticsWindow(QStringLiteral("frm出租率统计"), QStringLiteral("出租率统计"), reports::chart::occupancyTexts(), parent)
{
    m_seriesFrame = makeOnSurface<QGroupBox>();
    m_seriesFrame->setObjectName(QStringLiteral("Frame1(1)"));
    // Dividing by 15 turns twips into pixels: the frame sits at 637, 184 and is 89 by 65.
    m_seriesFrame->setGeometry(9555 / 15, 2760 / 15, 1335 / 15, 975 / 15);
    m_actualRate = new QRadioButton(QStringLiteral("实际出租率"), m_seriesFrame);
    m_actualRate->setObjectName(QStringLiteral("Option1(2)"));
    m_actualRate->setGeometry(45 / 15, 270 / 15, 1275 / 15, 285 / 15);
    m_actualRate->setChecked(true);
    m_theoreticalRate = new QRadioButton(QStringLiteral("理论出租率"), m_seriesFrame);
    m_theoreticalRate->setObjectName(QStringLiteral("Option1(3)"));
    m_theoreticalRate->setGeometry(45 / 15, 630 / 15, 1275 / 15, 285 / 15);
    guarded([this] { offices->load(reference::userOffices(Db::shared(), Session::current(), false)); });
}

StatisticsWindow::Compute frm出租率统计::compute(const QDate& from, const QDate& to, bool byArea)
{
    // The ticks are read here and captured by value, so the returned function needs no widget and
    // later ticking does not alter it.
    const QStringList ticked = offices->tickedCodes();
    return [ticked, from, to, byArea](Db& db, report::RunControl& run) {
        const reports::OccupancySeries s = reports::occupancyRun(db, ticked, from, to, byArea, run);
        Result r;
        r.theoretical = s.theoretical;
        r.actual = s.actual;
        return r;
    };
}

QString frm出租率统计::readout(float v) const
{
    return report::formatNumber(Decimal::fromDouble(v), QStringLiteral("#0.00%"));
}
