/*
 * Charts average rent, theoretical and actual, over a period for the ticked offices, between two
 * rent bounds typed by the user. StatisticsWindow drives the run and this class supplies its
 * hooks. extraChecks validates the bounds and stores them for scale(), compute packs the query
 * into a job, and runEnded shows the average let area.
 */
#include "reports/frm租金单价统计.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "common/db.h"
#include "common/messages.h"
#include "common/reportframe.h"
#include "common/session.h"
#include "reference/reference_data.h"
#include "reports/statnodes.h"
#include "reports/statoffices.h"
#include "reports/statperiod.h"
#include "reports/rent.h"

namespace {
// Converts design units to pixels at 15 to one. Integer division drops the remainder, so 9570
// becomes 638 and 1100 becomes 73.
QRect rentTwips(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}
} // namespace

frm租金单价统计::frm租金单价统计(QWidget* parent)
    : StatisticsWindow(QStringLiteral("frm租金单价统计"), QStringLiteral("平均租金统计"), reports::chart::rentTexts(), parent)
{
    period->placeBasis(rentTwips(9570, 1590, 1335, 2205), rentTwips(165, 180, 1100, 285), rentTwips(165, 465, 1100, 285));
    const auto make = [](QWidget* w, const QString& name, const QRect& r) {
        w->setObjectName(name);
        w->setGeometry(r);
    };
    m_topRentCaption = period->makeInBasis<QLabel>(QStringLiteral("最高租金"));
    make(m_topRentCaption, QStringLiteral("Label1(3)"), rentTwips(150, 810, 1100, 255));
    m_topRent = period->makeInBasis<QLineEdit>(QStringLiteral("5000"));
    make(m_topRent, QStringLiteral("Text4"), rentTwips(120, 1080, 1095, 375));
    m_bottomRentCaption = period->makeInBasis<QLabel>(QStringLiteral("最低租金"));
    make(m_bottomRentCaption, QStringLiteral("Label1(4)"), rentTwips(120, 1500, 1100, 255));
    m_bottomRent = period->makeInBasis<QLineEdit>(QStringLiteral("0"));
    make(m_bottomRent, QStringLiteral("Text5"), rentTwips(90, 1740, 1095, 375));
    nodes->placeNodeValue(rentTwips(9585, 5520, 900, 255), rentTwips(9585, 5775, 1335, 375));
    m_letAreaCaption = makeOnSurface<QLabel>(QStringLiteral("平均已出租面积"));
    make(m_letAreaCaption, QStringLiteral("Label1(5)"), rentTwips(9570, 6285, 1350, 255));
    m_averageLetArea = makeOnSurface<QLineEdit>();
    m_averageLetArea->setReadOnly(true);
    make(m_averageLetArea, QStringLiteral("Text6"), rentTwips(9585, 6570, 1275, 375));
    guarded([this] { offices->load(reference::userOffices(Db::shared(), Session::current(), false)); });
}

// Returning false refuses the run. The question is asked before the refusal is shown, and
// answering no ends the check there.
bool frm租金单价统计::extraChecks()
{
    const reports::RentBoundsCheck c = reports::rentBoundsCheck(m_topRent->text(), m_bottomRent->text(), period->byArea());
    if (!c.question.isEmpty() && !Messages::askYesNo(c.question, Messages::appTitle(), MsgIcon::None)) return false;
    if (!c.refusal.isEmpty()) {
        Messages::info(c.refusal, Messages::appTitle(), MsgIcon::None);
        return false;
    }
    // Stored only after both checks pass, so a refused attempt keeps the previous bounds and later
    // typing does not move the scale of a chart already drawn.
    m_top = reports::leadingNumber(m_topRent->text());
    m_bottom = reports::leadingNumber(m_bottomRent->text());
    return true;
}

StatisticsWindow::Compute frm租金单价统计::compute(const QDate& from, const QDate& to, bool byArea)
{
    // Ticks are read here, while the job is being built, and captured by value. The job therefore
    // touches no widget and ignores ticks changed after the start.
    const QList<qint64> ticked = offices->tickedIds();
    return [ticked, from, to, byArea](Db& db, report::RunControl& run) {
        const reports::RentSeries s = reports::rentRun(db, ticked, from, to, byArea, run);
        Result r;
        r.theoretical = s.theoretical;
        r.actual = s.actual;
        r.letAreaAverage = s.letAreaAverage;
        return r;
    };
}

// Four decimals are always shown, so 35.5 reads as 35.5000.
QString frm租金单价统计::readout(float v) const
{
    return report::formatNumber(Decimal::fromDouble(v), QStringLiteral("#0.0000"));
}

// The bottom bound goes before the top one. Until a check has passed these are the header's
// defaults, 0 and 5000.
reports::chart::Scale frm租金单价统计::scale() const
{
    return {false, m_bottom, m_top};
}

void frm租金单价统计::runEnded(const Result& r)
{
    m_averageLetArea->setText(report::formatNumber(Decimal::fromDouble(r.letAreaAverage), QStringLiteral("0.000")));
}

// Clears the figures of the previous run, so that they are not taken for results of the new
// attempt.
void frm租金单价统计::attemptStarted()
{
    nodes->clearNodeValue();
    m_averageLetArea->clear();
}
