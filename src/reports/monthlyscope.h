#pragma once
// The scope choices of a comprehensive monthly report screen and how they enable,
// disable and choose each other: which groupings the ticked offices allow, the
// sub-grouping box of the office grouping, the building and unit picker's button,
// the garage button and the run button. A plain state a test drives without a
// window; the screen applies it to its controls after each handler.
//
// Choosing an option by code runs its handler as a click does (so ticking two
// offices chooses the office grouping and shows its sub-grouping box); un-choosing
// one by code runs nothing.
namespace reports::monthlyform {

struct ScopeState {
    bool daily = true;   // fee kind: daily fees (else parking fees)
    int dailyGrouping = 2;   // 0 按管理项目, 1 按街坊(业委会), 2 按楼(门牌号), 3 按单元(室); -1 none chosen
    int parkingGrouping = 0; // 0 按管理处(小区)统计, 1 按小区车库统计, 2 按车主及车位产权人统计; -1 none
    bool onlyTicked = false; // "有选择统计": only the ticked buildings count
    bool unitTicked = false; // a unit-tree tick since the last change of grouping (the picker button's tag)

    bool dailyFrameEnabled = true;
    bool parkingFrameEnabled = false;
    bool runEnabled = false;          // "统计"
    bool finerGroupingsEnabled = true; // 按街坊, 按楼, 按单元
    bool onlyTickedEnabled = true;
    bool pickerEnabled = true;        // "门牌号/室选择"
    bool garageGroupingEnabled = true; // 按小区车库统计
    bool carGroupingEnabled = true;    // 按车主及车位产权人统计
    bool subGroupingShown = false;     // the box of 按管理项目's sub-grouping
    bool garageButtonEnabled = false;  // "选择车库"

    bool operator==(const ScopeState&) const = default;
};

// An office ticked or unticked; `ticked` offices are ticked now.
ScopeState officesTicked(ScopeState s, int ticked);
// "全部" of the offices clicked: every office takes the tick (each change as a
// click of the list), then the box's own rule. `offices` is the list's length,
// `tickedBefore` the offices ticked before the click.
ScopeState allOfficesClicked(ScopeState s, bool on, int offices, int tickedBefore);
// Daily (true) or parking fees chosen.
ScopeState feeKindChosen(ScopeState s, bool daily);
ScopeState dailyGroupingChosen(ScopeState s, int index);
// "有选择统计" ticked or unticked.
ScopeState onlyTickedClicked(ScopeState s, bool on);
ScopeState parkingGroupingChosen(ScopeState s, int index);
// A node of the unit tree ticked or unticked.
ScopeState unitTreeTicked(ScopeState s);
// The property-nature list clicked (report C): like a unit-tree tick, it keeps the
// building ticks at the picker's next opening.
ScopeState natureListClicked(ScopeState s);
// Opening the picker for the buildings drops their ticks unless a unit-tree tick
// came since the last change of grouping.
inline bool pickerDropsBuildingTicks(const ScopeState& s) { return !s.unitTicked; }

} // namespace reports::monthlyform
