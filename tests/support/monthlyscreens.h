#pragma once
// Helpers of the tests of the comprehensive monthly report screens (B and C).
#include <QString>
#include <QWidget>

#include "reports/monthlyconditions.h"
#include "reports/monthlylists.h"
#include "reports/monthlypanels.h"
#include "support/findcontrol.h"

class MessageRecorder;
class QListWidget;

namespace reports::monthlyform {
class MonthlyScreen;
}

// A screen's controls and parts found by their form names, as the tests reach them.
namespace monthlyscreens::byname {

// The control of type T named `name` on `w`; `ctlAt` names one of an array: ("Option1_", 2).
template <class T> T* ctl(const QWidget& w, const char* name)
{
    return ui::control<T>(&w, QString::fromUtf8(name));
}
template <class T> T* ctlAt(const QWidget& w, const char* name, int index)
{
    return ui::control<T>(&w, QString::fromUtf8(name) + QString::number(index));
}

// The parts: the office (Frame5), fee item (Frame4) and, in C, nature (Frame6) frames, the
// conditions panel (Frame7), the picker (Frame2), the detail panel (Picture1) and the
// month sheet panel (Frame3).
inline reports::monthlyform::TickListFrame* officeFrame(const QWidget& w)
{
    return ctl<reports::monthlyform::TickListFrame>(w, "Frame5");
}
inline reports::monthlyform::FeeItemFrame* feeItemFrame(const QWidget& w)
{
    return ctl<reports::monthlyform::FeeItemFrame>(w, "Frame4");
}
inline reports::monthlyform::TickListFrame* natureFrame(const QWidget& w)
{
    return ctl<reports::monthlyform::TickListFrame>(w, "Frame6");
}
inline reports::monthlyform::ConditionsPanel* conditionsPanel(const QWidget& w)
{
    return ctl<reports::monthlyform::ConditionsPanel>(w, "Frame7");
}
inline reports::monthlyform::PlacePicker* placePicker(const QWidget& w)
{
    return ctl<reports::monthlyform::PlacePicker>(w, "Frame2");
}
inline reports::monthlyform::DrillPanel* drillPanel(const QWidget& w)
{
    return ctl<reports::monthlyform::DrillPanel>(w, "Picture1");
}
inline reports::monthlyform::MonthSheetPanel* monthSheetPanel(const QWidget& w)
{
    return ctl<reports::monthlyform::MonthSheetPanel>(w, "Frame3");
}

} // namespace monthlyscreens::byname

namespace monthlyscreens {

// Ticks or unticks an entry of a list as a click does (its handlers run).
void tickEntryOf(QListWidget* list, int index, bool on = true);
// The same for the office at `index`.
void tickOffice(reports::monthlyform::MonthlyScreen& w, int index, bool on = true);
// Runs the report and waits for it.
bool runAndWait(reports::monthlyform::MonthlyScreen& w);
// Runs the report and checks that it ended with no message, "统计完成" on the status
// bar and a grid of data rows over its totals row. A failure fails the calling test.
void runToTotals(reports::monthlyform::MonthlyScreen& w, const MessageRecorder& rec);
// The state both screens open in: offices and fee items listed, no office ticked (so no
// run), the building and the office parking groupings chosen, this month, the header
// alone with `columns` columns, the table numbers' defaults, ten status panels. A
// failure fails the calling test (check QTest::currentTestFailed()).
void checkOpening(reports::monthlyform::MonthlyScreen& w, int columns);

} // namespace monthlyscreens
