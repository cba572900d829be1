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

RoutePanel makeRoutePanel(QWidget* page, int width)
{
    RoutePanel p;
    p.frame = new QFrame(page);
    p.frame->setObjectName(QStringLiteral("Picture10"));
    p.frame->setFrameShape(QFrame::Box);
    p.frame->setAutoFillBackground(true);
    p.frame->resize(width, 240);
    p.frame->hide();
    auto* l = new QVBoxLayout(p.frame);
    p.grid = new Grid(p.frame);
    p.grid->setObjectName(QStringLiteral("MSFlexGrid1"));
    struct Column {
        const char* header;
        int width;
    };
    const Column cols[kRouteCols] = {{"序", 450}, {"部门", 2300}, {"审批人", 1000}, {"日期", 2200}, {"意见", 2500}, {"同意", 700}};
    p.grid->setFixedCols(0);
    p.grid->setCols(kRouteCols);
    p.grid->setRows(1);
    p.grid->setFixedRows(1);
    for (int c = 0; c < kRouteCols; ++c) {
        p.grid->setTextMatrix(0, c, QString::fromUtf8(cols[c].header));
        p.grid->setColWidth(c, cols[c].width);
        p.grid->setColAlignment(c, Grid::AlignLeft);
        p.grid->setFixedAlignment(c, Grid::AlignLeft);
    }
    l->addWidget(p.grid);
    p.close = namedButton(p.frame, QStringLiteral("关闭"), QStringLiteral("Command27"));
    l->addWidget(p.close, 0, Qt::AlignRight);
    QObject::connect(p.close, &QPushButton::clicked, p.frame, &QWidget::hide);
    return p;
}

QString fillRouteGrid(Grid* grid, const QWidget* window, const QList<StepView>& steps, const Session& user, bool unsetDisagrees)
{
    grid->clearBody();
    const QFontMetrics fm(window->font());
    QString own;
    int n = 0;
    for (const StepView& st : steps) {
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
    p.frame->move(2, std::max(0, page->contentsRect().height() - p.frame->height() - 3));
    p.frame->show();
    p.frame->raise();
}

} // namespace contracts
