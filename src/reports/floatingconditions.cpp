/*
 * Moves a report screen's condition panel into a hidden overlay, and makes and places a "…" button
 * among a grid's cells.
 */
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
    // The panel's own width limits are lifted so that the overlay's layout can decide its width.
    panel->setMinimumWidth(0);
    panel->setMaximumWidth(QWIDGETSIZE_MAX);
    overlay->bodyLayout()->addWidget(panel);
    // Moving a widget to a new parent hides it. It is shown again here, but is seen only once the
    // overlay opens.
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

void placeOverCell(QPushButton* button, Grid* grid, int row, int col, CellButtonWidth width)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, col));
    if (width == CellButtonWidth::Cell) {
        // makeCellButton fixed the width, which would otherwise hold against setGeometry.
        button->setMinimumWidth(0);
        button->setMaximumWidth(QWIDGETSIZE_MAX);
        button->setGeometry(cell);
    } else {
        button->setGeometry(cell.left(), cell.top(), qMin(cell.width(), button->width()), cell.height());
    }
    button->show();
    button->raise();
}

void showFromStart(Grid* grid)
{
    grid->clearSelection();
    grid->horizontalScrollBar()->setValue(0);
    grid->verticalScrollBar()->setValue(0);
}

int paddedHeadWidth(const QFont& font, const QString& padded)
{
    // A head 60 pixels wide gives 76 pixels, turned into the twips that setColWidth takes.
    return (QFontMetrics(font).horizontalAdvance(padded) + 16) * Grid::kTwipsPerPixel;
}

void setPaddedHeadWidths(Grid* grid, const QStringList& paddedHeads)
{
    // Stops at the shorter of the two; columns without a head keep their width.
    for (int c = 0; c < paddedHeads.size() && c < grid->Cols(); ++c) grid->setColWidth(c, paddedHeadWidth(grid->font(), paddedHeads.at(c)));
}

} // namespace reports
