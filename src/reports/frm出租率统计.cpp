#include "reports/frm出租率统计.h"

#include <QGroupBox>
#include <QRadioButton>

#include "common/db.h"
#include "common/reportframe.h"
#include "common/session.h"
#include "reference/reference_data.h"

frm出租率统计::frm出租率统计(QWidget* parent)
    : StatisticsWindow(QStringLiteral("frm出租率统计"), QStringLiteral("出租率统计"), reports::chart::occupancyTexts(), parent)
{
    QWidget* inner = Frame1_0->parentWidget();
    Frame1_1 = new QGroupBox(inner);
    Frame1_1->setObjectName(QStringLiteral("Frame1(1)"));
    Frame1_1->setGeometry(9555 / 15, 2760 / 15, 1335 / 15, 975 / 15);
    Option1_2 = new QRadioButton(QStringLiteral("实际出租率"), Frame1_1);
    Option1_2->setObjectName(QStringLiteral("Option1(2)"));
    Option1_2->setGeometry(45 / 15, 270 / 15, 1275 / 15, 285 / 15);
    Option1_2->setChecked(true);
    Option1_3 = new QRadioButton(QStringLiteral("理论出租率"), Frame1_1);
    Option1_3->setObjectName(QStringLiteral("Option1(3)"));
    Option1_3->setGeometry(45 / 15, 630 / 15, 1275 / 15, 285 / 15);
    guarded([this] { loadOffices(reference::userOffices(Db::shared(), Session::current(), false)); });
}

StatisticsWindow::Compute frm出租率统计::compute(const QDate& from, const QDate& to, bool byArea)
{
    const QStringList offices = tickedCodes();
    return [offices, from, to, byArea](Db& db, report::RunControl& run) {
        const reports::OccupancySeries s = reports::occupancyRun(db, offices, from, to, byArea, run);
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
