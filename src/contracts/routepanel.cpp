/*
 * Builds and fills a framed list of a contract's route steps that lies over the lower part of a
 * page. The constructor creates the frame, grid and close button once and leaves them hidden;
 * filling and showing are separate calls, so rows can be replaced while the panel stays open or
 * closed. The work of filling sits in a free function that takes a bare grid, and the panel's own
 * method passes its grid to it.
 */
#include "contracts/routepanel.h"

#include <QFontMetrics>
#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/grid.h"
#include "common/session.h"
#include "contracts/route.h"

namespace contracts {

namespace {

// The route list's columns.
enum RouteCol { kRouteSeq, kRouteDeptPost, kRouteApprover, kRouteDate, kRouteOpinion, kRouteAgreed, kRouteCols };

} // namespace

RoutePanel::RoutePanel(QWidget* page, int width)
{
    // The page is the Qt parent, so it deletes the frame and everything inside it; a panel must
    // not be used after its page is gone.
    frame = new QFrame(page);
    frame->setObjectName(QStringLiteral("Picture10"));
    frame->setFrameShape(QFrame::Box);
    frame->setAutoFillBackground(true);
    frame->resize(width, 240);
    frame->hide();
    auto* l = new QVBoxLayout(frame);
    grid = new Grid(frame);
    grid->setObjectName(QStringLiteral("MSFlexGrid1"));
    struct Column {
        const char* header;
        int width;
    };
    // Entries follow the order of RouteCol, and widths are in twips, the unit the widening in
    // fillRouteGrid compares against.
    const Column cols[kRouteCols] = {{"序", 450}, {"部门", 2300}, {"审批人", 1000}, {"日期", 2200}, {"意见", 2500}, {"同意", 700}};
    grid->setFixedCols(0);
    grid->setCols(kRouteCols);
    grid->setRows(1);
    grid->setFixedRows(1);
    for (int c = 0; c < kRouteCols; ++c) {
        grid->setTextMatrix(0, c, QString::fromUtf8(cols[c].header));
        grid->setColWidth(c, cols[c].width);
        grid->setColAlignment(c, Grid::AlignLeft);
        grid->setFixedAlignment(c, Grid::AlignLeft);
    }
    l->addWidget(grid);
    close = namedButton(frame, QStringLiteral("关闭"), QStringLiteral("Command27"));
    l->addWidget(close, 0, Qt::AlignRight);
    QObject::connect(close, &QPushButton::clicked, frame, &QWidget::hide);
}

RoutePanel makeRoutePanel(QWidget* page, int width)
{
    return RoutePanel(page, width);
}

// Returns the opinion on the step of the user's department and post, answered or open. If several
// steps match, the last one wins; if none does, the result is empty.
QString fillRouteGrid(Grid* grid, const QWidget* window, const QList<StepView>& steps, const Session& user, bool unsetDisagrees)
{
    grid->clearBody();
    const QFontMetrics fm(window->font());
    QString own;
    int n = 0;
    for (const StepView& st : steps) {
        // The first column is a running count, not the step's own number, so it has no gaps when
        // routeSteps leaves steps out.
        const int row = grid->AddItem({QString::number(++n), st.deptPost, st.approver, st.dateText(), st.opinion, st.agreedText(unsetDisagrees)});
        grid->setRowData(row, st.id);
        // Columns only widen, to the widest text plus 90 twips; a long opinion keeps
        // "同意" in view and shows whole as the cell's tip.
        if (QTableWidgetItem* cell = grid->item(row, kRouteOpinion)) cell->setToolTip(st.opinion);
        for (int c = kRouteDeptPost; c <= kRouteDate; ++c) {
            const int need = (fm.horizontalAdvance(grid->TextMatrix(row, c)) + 12) * Grid::kTwipsPerPixel + 90;
            if (need > grid->ColWidth(c)) grid->setColWidth(c, need);
        }
        if (st.dept == user.CurrentDeptNo && st.post == user.CurrentPostCode) own = st.opinion;
    }
    return own;
}

void showRoutePanel(const RoutePanel& p, QWidget* page)
{
    p.showOn(page);
}

QString RoutePanel::fill(const QWidget* window, const QList<StepView>& steps, const Session& user, bool unsetDisagrees) const
{
    return fillRouteGrid(grid, window, steps, user, unsetDisagrees);
}

void RoutePanel::clear() const
{
    grid->clearBody();
}

bool RoutePanel::isShown() const
{
    return frame->isVisible();
}

void RoutePanel::showOn(QWidget* page) const
{
    // Keeps 3 pixels below the frame: a page 600 high puts a 240 high frame at y = 357, while one
    // 200 high gives -43, raised to 0 so the top stays visible.
    frame->move(2, std::max(0, page->contentsRect().height() - frame->height() - 3));
    frame->show();
    frame->raise();
}

} // namespace contracts
