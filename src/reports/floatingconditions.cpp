#include "reports/floatingconditions.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/grid.h"
#include "common/overlaypanel.h"
#include "common/reportframe.h"

namespace reports {

OverlayPanel* floatConditions(ReportScreen* screen, const QString& objectName, const QString& title, const QSize& size)
{
    auto* overlay = new OverlayPanel(screen, objectName, title);
    QWidget* panel = screen->conditionPanel();
    panel->setMinimumWidth(0);
    panel->setMaximumWidth(QWIDGETSIZE_MAX);
    overlay->bodyLayout()->addWidget(panel);
    panel->show();
    overlay->resize(size);
    overlay->hide();
    return overlay;
}

QPushButton* makeCellButton(Grid* grid, const QString& objectName)
{
    auto* button = new QPushButton(QStringLiteral("…"), grid->viewport());
    button->setObjectName(objectName);
    button->setFixedWidth(24);
    button->hide();
    return button;
}

void placeOverCell(QPushButton* button, Grid* grid, int row, int col)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, col));
    button->setGeometry(cell.left(), cell.top(), qMin(cell.width(), button->width()), cell.height());
    button->show();
    button->raise();
}

void widenToTexts(Grid* grid, int extra)
{
    const QFontMetrics fm(grid->font());
    for (int c = 0; c < grid->Cols(); ++c) {
        if (grid->ColWidth(c) == 0) continue;
        int widest = 0;
        for (int r = 0; r < grid->Rows(); ++r) widest = qMax(widest, fm.horizontalAdvance(grid->TextMatrix(r, c)));
        const int need = widest * Grid::kTwipsPerPixel + extra;
        if (need > grid->ColWidth(c)) grid->setColWidth(c, need);
    }
}

void showFromStart(Grid* grid)
{
    grid->clearSelection();
    grid->horizontalScrollBar()->setValue(0);
    grid->verticalScrollBar()->setValue(0);
}

} // namespace reports
