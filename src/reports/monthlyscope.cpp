/*
 * Works out how a click on one scope control changes the others. Each function takes a ScopeState
 * by value and returns the changed copy, so a result counts only once the caller stores it.
 * Handlers call each other where one choice sets off another: officesTicked runs the daily and
 * parking handlers, and allOfficesClicked replays officesTicked before applying its own rule.
 */
#include "reports/monthlyscope.h"

namespace reports::monthlyform {

namespace {

// What the daily grouping enables: "only the ticked" for the third, the picker for the
// third when only the ticked are kept and always for the fourth.
void enableForDailyGrouping(ScopeState& s)
{
    switch (s.dailyGrouping) {
    case 0:
    case 1:
        s.onlyTickedEnabled = false;
        s.pickerEnabled = false;
        break;
    case 2:
        s.onlyTickedEnabled = true;
        s.pickerEnabled = s.onlyTicked;
        break;
    case 3:
        s.onlyTickedEnabled = false;
        s.pickerEnabled = true;
        break;
    // With -1, no grouping chosen, both flags stay as the caller left them.
    default:
        break;
    }
}

} // namespace

ScopeState dailyGroupingChosen(ScopeState s, int index)
{
    s.dailyGrouping = index;
    // Clearing the mark makes pickerDropsBuildingTicks true, so ticks made under the former
    // grouping do not carry over.
    s.unitTicked = false;
    s.subGroupingShown = index == 0;
    enableForDailyGrouping(s);
    return s;
}

ScopeState parkingGroupingChosen(ScopeState s, int index)
{
    s.parkingGrouping = index;
    s.garageButtonEnabled = index == 2;
    return s;
}

ScopeState officesTicked(ScopeState s, int ticked)
{
    s.dailyFrameEnabled = true;
    if (ticked == 1) {
        s.finerGroupingsEnabled = true;
        s.garageGroupingEnabled = true;
        s.carGroupingEnabled = true;
        s = parkingGroupingChosen(s, 0);
        enableForDailyGrouping(s);
        s.runEnabled = true;
    } else if (ticked == 0) {
        s.runEnabled = false;
        s.pickerEnabled = false;
        // The choice is dropped by setting -1 directly, not through dailyGroupingChosen, so
        // unitTicked and subGroupingShown keep their values.
        if (s.dailyGrouping == 0)
            s.dailyGrouping = -1;
        s.finerGroupingsEnabled = false;
        s.onlyTickedEnabled = false;
        s.garageGroupingEnabled = false;
        if (s.parkingGrouping == 0 || s.parkingGrouping == 2)
            s.parkingGrouping = -1;
    } else {
        s = dailyGroupingChosen(s, 0);
        s.finerGroupingsEnabled = false;
        s.onlyTickedEnabled = false;
        s.runEnabled = true;
        s.pickerEnabled = false;
        s.garageGroupingEnabled = false;
        s = parkingGroupingChosen(s, 0);
        s.carGroupingEnabled = false;
    }
    return s;
}

ScopeState allOfficesClicked(ScopeState s, bool on, int offices, int tickedBefore)
{
    // Each office whose tick changes runs the list's click with the count so far.
    if (on) {
        // With 3 offices and 1 ticked before, this runs for 2 and 3. The lines after the loop
        // matter for a list of one office, where officesTicked(s, 1) alone would leave the finer
        // groupings enabled.
        for (int n = tickedBefore + 1; n <= offices; ++n)
            s = officesTicked(s, n);
        s = dailyGroupingChosen(s, 0);
        s.finerGroupingsEnabled = false;
        s.onlyTickedEnabled = false;
        s.runEnabled = true;
        s.pickerEnabled = false;
    } else {
        // With 3 ticked before, this runs for 2, 1 and 0. The step at 1 enables the car grouping
        // again, which the branch for 0 does not touch.
        for (int n = tickedBefore - 1; n >= 0; --n)
            s = officesTicked(s, n);
        s.runEnabled = false;
        s.pickerEnabled = false;
        if (s.dailyGrouping == 0)
            s.dailyGrouping = -1;
        s.finerGroupingsEnabled = false;
        s.onlyTickedEnabled = false;
    }
    return s;
}

ScopeState feeKindChosen(ScopeState s, bool daily)
{
    s.daily = daily;
    s.dailyFrameEnabled = daily;
    s.parkingFrameEnabled = !daily;
    return s;
}

ScopeState onlyTickedClicked(ScopeState s, bool on)
{
    s.onlyTicked = on;
    s.pickerEnabled = on;
    return s;
}

ScopeState unitTreeTicked(ScopeState s)
{
    s.unitTicked = true;
    return s;
}

ScopeState natureListClicked(ScopeState s)
{
    s.unitTicked = true;
    return s;
}

} // namespace reports::monthlyform
