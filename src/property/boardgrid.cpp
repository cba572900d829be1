/*
 * Draws a board layout onto a Grid and builds the widgets that surround it. newBoard makes an
 * empty grid, and fill sizes it from the layout, draws the building header rows and unused cells
 * itself, and hands each unit cell to the caller's paintCell, for which paintUnit does the usual
 * drawing. fill takes the column count from the layout and never measures the grid, so a layout
 * built with the result of columnsFor is one that fits the visible width. Nothing is remembered
 * between calls; the picked unit is passed in each time.
 */
#include "property/boardgrid.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QStringList>
#include <QTableWidgetItem>

#include "common/grid.h"
#include "common/mousewheel.h"
#include "common/session.h"
#include "common/statusbar.h"

namespace property::boardgrid {

int columnsFor(const Grid* grid)
{
    // Works in twips because fill sets each column to 700 of them. 200 are held back first: a
    // width of 7200 gives 7000 / 700 = 10 columns, and one of 800 gives 600 / 700 = 0, raised to
    // 1.
    const int widthTwips = grid->viewport()->width() * Grid::kTwipsPerPixel;
    return qMax(1, (widthTwips - 200) / 700);
}

QString buildingListText(const QList<int>& ids)
{
    QStringList out;
    for (int id : ids) out << QString::number(id);
    return out.join(QLatin1Char(','));
}

// paintCell gets grid coordinates, which are also the indexes into layout.rows and that row's
// cells. It is called only for cells that exist, so it needs no range check of its own.
void fill(Grid* g, const property::board::Layout& layout, const QColor& blank, const std::function<void(int, int)>& paintCell)
{
    const int columns = layout.columns;
    g->setRedraw(false);
    g->setMergeCells(false);
    g->setRows(0);
    g->setCols(columns);
    g->setRows(int(layout.rows.size()));
    for (int c = 0; c < columns; ++c) g->setColWidth(c, 700);
    const QColor header = property::board::headerColour();
    for (int r = 0; r < layout.rows.size(); ++r) {
        const property::board::Row& row = layout.rows.at(r);
        g->setRowData(r, row.buildingId);
        if (row.kind == property::board::Row::Header) {
            g->setRowHeight(r, 300);
            g->setMergeRow(r, true);
            for (int c = 0; c < columns; ++c) {
                // The address goes into every column, so that the merged row shows it as one band
                // across the board.
                g->setTextMatrix(r, c, row.address);
                g->setCellBackColor(r, c, header);
                g->setCellAlignment(r, c, Grid::AlignLeft);
                g->setCellFontBold(r, c, true);
            }
            continue;
        }
        g->setRowHeight(r, 650);
        // Unit rows stay unmerged, or neighbours with equal text, such as the blank cells at the
        // end, could run together.
        g->setMergeRow(r, false);
        for (int c = 0; c < columns; ++c) {
            if (c < row.cells.size()) {
                paintCell(r, c);
            } else {
                g->setTextMatrix(r, c, QString());
                g->setCellBackColor(r, c, blank);
            }
        }
    }
    g->setMergeCells(true);
    g->setRedraw(true);
}

void paintUnit(Grid* g, int r, int c, const property::board::Cell& cell, bool picked, const QColor& pickBack, const QColor& back,
               const QString& extraTip)
{
    g->setTextMatrix(r, c, cell.unitNo);
    g->setCellAlignment(r, c, Grid::AlignCenter);
    g->setCellBackColor(r, c, picked ? pickBack : back);
    g->setCellForeColor(r, c, picked ? QColor(Qt::white) : QColor(Qt::black));
    g->setCellFontBold(r, c, picked);
    // The tip hangs on the table item, which is null for a cell that has none. extraTip is
    // appended as it stands, so the caller brings its own separator or line break.
    if (QTableWidgetItem* it = g->item(r, c)) {
        QString tip = cell.unitNo + QStringLiteral("  ") + property::board::areaText(cell.area) + QStringLiteral("M²");
        if (!cell.lettingState.isEmpty()) tip += QStringLiteral("  ") + cell.lettingState;
        if (cell.hasContract()) tip += QStringLiteral("\n") + cell.customerName;
        tip += extraTip;
        it->setToolTip(tip);
    }
}

void setBoardFont(QWidget* screen)
{
    QFont f(QStringLiteral("Microsoft YaHei"), 9);
    f.setFamilies({QStringLiteral("Microsoft YaHei"), QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans SC")});
    screen->setFont(f);
}

Grid* newBoard(QWidget* parent, const std::function<void(int, int)>& click, const std::function<void(int, int)>& rightClick)
{
    auto* grid = new Grid(parent);
    grid->setObjectName(QStringLiteral("MSFlexGrid1"));
    grid->setFixedRows(0);
    grid->setFixedCols(0);
    grid->setRows(0);
    grid->setCols(0);
    grid->setShowGrid(true);
    grid->setStyleSheet(QStringLiteral("QTableWidget { gridline-color: rgb(192,192,192); background: rgb(224,224,224); }"));
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::StrongFocus);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setMergeCells(true);
    attachBoardWheel(grid);
    QObject::connect(grid, &Grid::cellClickedAt, parent, click);
    // The requested point is in viewport coordinates, as indexAt expects. A click beyond the last
    // cell gives an invalid index and is dropped.
    QObject::connect(grid, &QWidget::customContextMenuRequested, parent, [grid, rightClick](const QPoint& p) {
        const QModelIndex idx = grid->indexAt(p);
        if (idx.isValid()) rightClick(idx.row(), idx.column());
    });
    return grid;
}

QStatusBar* newBoardStatusBar(QWidget* parent, QLabel** areaPanel)
{
    QStatusBar* bar = newStatusBar(parent);
    // The empty text appended last creates the panel handed back through areaPanel, so it must
    // stay at the end of the list.
    const QList<QLabel*> panels = addStatusPanels(bar, operatorPanelTexts(Session::current()) << QString(), 6);
    *areaPanel = panels.last();
    (*areaPanel)->setObjectName(QStringLiteral("pickedArea"));
    // The date and the time, each in its own panel.
    auto* date = new QLabel(bar);
    bar->addPermanentWidget(date);
    runStatusClock(date, QStringLiteral("yyyy-MM-dd"), 30000);
    auto* time = new QLabel(bar);
    bar->addPermanentWidget(time);
    runStatusClock(time, QStringLiteral("HH:mm"), 30000);
    return bar;
}

int px(int twips)
{
    // Dividing as double lets qRound see the fraction; integer division would cut it off.
    return qRound(twips / double(Grid::kTwipsPerPixel));
}

QLineEdit* lockedBox(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, QColor(240, 240, 240));
    e->setPalette(p);
    return e;
}

QLabel* swatch(const QColor& colour, QWidget* parent, int w, int h)
{
    auto* l = new QLabel(parent);
    l->setFixedSize(w, h);
    // A label does not paint its palette's Window colour unless it fills its own background.
    l->setAutoFillBackground(true);
    l->setFrameShape(QFrame::Box);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, colour);
    l->setPalette(p);
    return l;
}

// labels must hold keys 0 to 5 and unitNoAt, since a missing key yields a null pointer that is
// used at once.
void fillPickedArea(const QHash<int, QLabel*>& labels, const property::board::Cell& cell, int unitNoAt)
{
    labels.value(0)->setText(cell.area.toPlainString());
    labels.value(1)->setText(cell.customerName);
    labels.value(5)->setText(QStringLiteral("【客户编号】  ") + cell.customerNo);
    labels.value(2)->setText(cell.floor);
    labels.value(3)->setText(cell.underFitOut ? QStringLiteral("正在装修中") : QString());
    QString letting = QStringLiteral("单元不可出租");
    // The order decides: a lettable unit with a customer reads as let even during fit-out, while
    // label 3 still reports the fit-out.
    if (cell.lettable)
        letting = !cell.customerName.isEmpty() ? QStringLiteral("单元已出租")
                  : cell.underFitOut           ? QStringLiteral("单元装修之中")
                                               : QStringLiteral("单元可出租");
    labels.value(4)->setText(letting);
    labels.value(unitNoAt)->setText(cell.unitNo);
}

} // namespace property::boardgrid
