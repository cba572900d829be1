#pragma once
// Row-by-row wheel scrolling for the board grids (the unit boards).
//
// A board hooks its grid when the grid is clicked and unhooks it when the grid
// loses the focus; while a grid is hooked, every vertical wheel turn over it moves
// the top row of WheelGrid by one row (two at the very end) and goes no further.
// One grid at a time is hooked.
#include <QPointer>

class Grid;

// The grid the wheel scrolls while a grid is hooked; boards set it at every click
// of their grid. Empty at start, never cleared by the hook itself.
extern QPointer<Grid> WheelGrid;

// Puts the wheel hook on a grid. Hooking the grid that is already hooked changes
// nothing; hooking another grid first takes the hook off the previous one.
void HookMouseWheel(Grid* grid);
// Takes the hook off a grid; a grid that is not the hooked one is left alone.
void UnhookMouseWheel(Grid* grid);
// The grid that is hooked now, nullptr when none.
Grid* HookedWheelGrid();

// One wheel message on a grid: distance below 0 (towards the user) scrolls down,
// 0 or above scrolls up. Every message moves by the same step, whatever its size.
void MouseWheelStep(Grid& grid, int distance);

// The board habit in one call: a click on the grid hooks it (once) and makes it
// the wheel grid; losing the focus unhooks it.
void attachBoardWheel(Grid* grid);
