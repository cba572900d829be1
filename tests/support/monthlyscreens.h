#pragma once
// Helpers of the tests of the comprehensive monthly report screens (B and C).
class MessageRecorder;
class QListWidget;

namespace monthlyform {
class MonthlyScreen;
}

namespace monthlyscreens {

// Ticks or unticks an entry of a list as a click does (its handlers run).
void tickEntryOf(QListWidget* list, int index, bool on = true);
// The same for the office at `index`.
void tickOffice(monthlyform::MonthlyScreen& w, int index, bool on = true);
// Runs the report and waits for it.
bool runAndWait(monthlyform::MonthlyScreen& w);
// Runs the report and checks that it ended with no message, "统计完成" on the status
// bar and a grid of data rows over its totals row. A failure fails the calling test.
void runToTotals(monthlyform::MonthlyScreen& w, const MessageRecorder& rec);
// The state both screens open in: offices and fee items listed, no office ticked (so no
// run), the building and the office parking groupings chosen, this month, the header
// alone with `columns` columns, the table numbers' defaults, ten status panels. A
// failure fails the calling test (check QTest::currentTestFailed()).
void checkOpening(monthlyform::MonthlyScreen& w, int columns);

} // namespace monthlyscreens
