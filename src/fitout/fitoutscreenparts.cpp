/*
 * Small helpers shared by the fit-out widgets: tick pictures painted on demand, the session's user
 * as an operator, one way to report database failures, and a grid set up with its headings. None
 * of them keeps state between calls.
 */
#include "fitout/fitoutscreenparts.h"

#include <QPainter>

#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/text.h"

namespace fitout::fitoutscreen {

QPixmap tickBox(bool blue, bool ticked)
{
    QPixmap p(13, 13);
    // A new pixmap's contents are undefined until filled, so this must come before painting.
    p.fill(Qt::white);
    QPainter g(&p);
    g.setPen(blue ? QColor(0, 0, 192) : QColor(128, 128, 128));
    // With a one-pixel pen the outline ends at x + width, so 12 reaches the last of the 13 pixels.
    g.drawRect(0, 0, 12, 12);
    if (ticked) {
        g.setPen(QPen(blue ? QColor(220, 0, 0) : QColor(96, 96, 96), 2));
        g.drawLine(3, 6, 5, 9);
        g.drawLine(5, 9, 10, 3);
    }
    return p;
}

fitout::Operator currentOperator()
{
    const Session& s = Session::current();
    return {s.CurrentUserNo, s.CurrentUserName, s.CurrentDeptNo, s.CurrentPostClassNo};
}

void reportFitOutFailure(const DbError& e)
{
    if (e.isRefusal())
        Messages::info(e.text());
    else
        Messages::error(e.text());
}

Grid* namedGrid(QWidget* parent, const char* name, const QStringList& headers)
{
    auto* g = new Grid(parent);
    g->setObjectName(S(name));
    g->setCols(int(headers.size()));
    g->setRows(1);
    g->setFixedRows(1);
    g->setFixedCols(0);
    // The cell editor hides while focused: the grid must not take that as a Tab to the next cell.
    g->setTabKeyNavigation(false);
    for (int c = 0; c < headers.size(); ++c) {
        g->setTextMatrix(0, c, headers[c]);
        // Four characters give 4 * 240 + 200 = 1160; a single one gives 440 and is raised to 500.
        g->setColWidth(c, std::max(500, int(headers[c].size()) * 240 + 200));
    }
    return g;
}

} // namespace fitout::fitoutscreen
