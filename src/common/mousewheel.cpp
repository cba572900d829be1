/*
 * Turns vertical wheel events over one hooked grid into moves of the top row of WheelGrid. A click
 * puts the shared event filter on the grid and makes it WheelGrid; a focus loss takes the filter
 * off but leaves WheelGrid set. Both grid pointers are QPointers, so they read as null once their
 * grid is destroyed.
 */
#include "common/mousewheel.h"

#include <QScrollBar>
#include <QWheelEvent>

#include "common/grid.h"

QPointer<Grid> WheelGrid;

namespace {

class WheelHook : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::Wheel) return false;
        const auto* w = static_cast<QWheelEvent*>(e);
        const int dy = w->angleDelta().y();
        // A sideways tilt is no wheel turn; it scrolls as it always does.
        if (dy == 0 && w->angleDelta().x() != 0) return false;
        // Without a wheel grid the event passes on, so the widget under the pointer scrolls in its
        // own way.
        if (!WheelGrid) return false;
        MouseWheelStep(*WheelGrid, dy);
        return true;
    }
};

QPointer<Grid> s_hooked;

WheelHook* hook()
{
    static WheelHook* h = new WheelHook;
    return h;
}

QList<QObject*> wheelTargets(Grid* g)
{
    return {g->viewport(), g->verticalScrollBar(), g->horizontalScrollBar()};
}

} // namespace

Grid* HookedWheelGrid()
{
    return s_hooked.data();
}

void HookMouseWheel(Grid* grid)
{
    if (!grid || s_hooked == grid) return;
    if (s_hooked) UnhookMouseWheel(s_hooked);
    for (QObject* o : wheelTargets(grid)) o->installEventFilter(hook());
    s_hooked = grid;
}

void UnhookMouseWheel(Grid* grid)
{
    // A late focus loss of an earlier grid must not clear s_hooked while another grid holds the
    // hook.
    if (!grid || s_hooked != grid) return;
    for (QObject* o : wheelTargets(grid)) o->removeEventFilter(hook());
    s_hooked = nullptr;
}

void MouseWheelStep(Grid& grid, int distance)
{
    const int top = grid.TopRow();
    if (distance < 0) {
        const int last = grid.Rows() - 1;
        int hidden = -1;
        for (int r = top; r <= last; ++r)
            if (!grid.RowIsVisible(r)) {
                hidden = r;
                break;
            }
        // A row the grid cannot put at the top is refused quietly (setTopRow
        // ignores it); a move already made stays.
        grid.setTopRow(grid.TopRow() + 1);
        // When the last row is the only one hidden, a second move follows. With 10 rows, top 4 and
        // rows 4 to 8 visible, hidden is 9, so the top becomes 5, then 6; were row 8 hidden too,
        // it would stop at 5.
        if (hidden >= 0 && hidden == last) grid.setTopRow(grid.TopRow() + 1);
    } else if (top > 0) {
        grid.setTopRow(top - 1);
    }
}

namespace {
class BoardFocusWatch : public QObject {
public:
    // The grid is also the parent, so the watch dies with it and m_grid needs no guard.
    explicit BoardFocusWatch(Grid* g) : QObject(g), m_grid(g) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut) UnhookMouseWheel(m_grid);
        return false;
    }

private:
    Grid* m_grid;
};
} // namespace

void attachBoardWheel(Grid* grid)
{
    if (!grid) return;
    grid->installEventFilter(new BoardFocusWatch(grid));
    QObject::connect(grid, &Grid::cellClickedAt, grid, [grid](int, int) {
        HookMouseWheel(grid);
        WheelGrid = grid;
    });
}
