/*
 * Creates the report's widgets on the screen, fills the grid, and turns a click on a figure into a
 * marked row with a button laid over the cell. buildTitleAndGrid must run before buildDrillButton,
 * which connects to the grid and its scroll bars. resetHeader cuts the grid back to its headings,
 * and showRows then appends the body and keeps its texts for shownRow. reportCellClicked leaves
 * the clicked column in the drill tag, which the screen can read when the button is pressed.
 */
#include "reports/monthlyreportview.h"

#include <QFontMetrics>
#include <QLabel>
#include <QBoxLayout>
#include <QLayout>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>

#include "common/grid.h"
#include "common/text.h"
#include "reports/monthlyform.h"
#include "reports/monthlysheet.h"

namespace reports::monthlyform {

// The descriptor is held by reference, so it must outlive the view. The widget pointers stay null
// until the build methods run.
ReportView::ReportView(QWidget* screen, const Descriptor& form) : m_screen(screen), m_form(form)
{
}

void ReportView::buildTitleAndGrid(const QString& title)
{
    m_titleLabel = new QLabel(title, m_screen);
    m_titleLabel->setObjectName(QStringLiteral("Label1_0"));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    QFont titleFont = m_titleLabel->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    m_titleLabel->setFont(titleFont);
    m_reportGrid = new Grid(m_screen);
    m_reportGrid->setObjectName(QStringLiteral("MSFlexGrid1"));
    m_reportGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void ReportView::buildDrillButton()
{
    m_drillButton = new QToolButton(m_screen);
    m_drillButton->setObjectName(QStringLiteral("Command10"));
    m_drillButton->setAutoFillBackground(true);
    m_drillButton->setStyleSheet(QStringLiteral("QToolButton { background: rgb(0, 0, 160); border: 1px solid white; }"));
    m_drillButton->setToolTip(S("统计详细信息"));
    m_drillButton->setFixedWidth(11);
    m_drillButton->hide();
    QObject::connect(m_reportGrid, &Grid::cellClickedAt, m_screen, [this](int r, int c) { reportCellClicked(r, c); });
    // The button is a child of the screen, not of the grid's viewport, so scrolling would leave it
    // over a different figure; hiding it avoids that.
    QObject::connect(m_reportGrid->verticalScrollBar(), &QScrollBar::valueChanged, m_drillButton, &QWidget::hide);
    QObject::connect(m_reportGrid->horizontalScrollBar(), &QScrollBar::valueChanged, m_drillButton, &QWidget::hide);
}

void ReportView::placeIn(QBoxLayout* column)
{
    column->addWidget(m_titleLabel);
    column->addWidget(m_reportGrid, 1);
}

void ReportView::placeAt(const QRect& grid, int titleTop)
{
    m_reportGrid->setGeometry(grid);
    m_titleLabel->adjustSize();
    // Needs the label's adjusted size: a grid at x 10, 800 wide, with a 200 wide title puts the
    // title at 310.
    m_titleLabel->move(grid.x() + (m_reportGrid->width() - m_titleLabel->width()) / 2, titleTop);
}

void ReportView::setTitle(const QString& title)
{
    m_titleLabel->setText(title);
}

void ReportView::resetHeader(const Descriptor& form, const QString& groupingWord)
{
    layoutHeader(m_reportGrid, form, groupingWord);
    m_reportGrid->setRows(3);
}

void ReportView::leaveTotalsRowCurrent()
{
    Grid* g = m_reportGrid;
    // Auto-scroll is off only for the move, then returns to its earlier setting.
    const bool autoScroll = g->hasAutoScroll();
    g->setAutoScroll(false);
    g->setRow(g->Rows() - 1);
    g->setAutoScroll(autoScroll);
}

void ReportView::refreshMerges()
{
    m_reportGrid->refreshMerges();
}

void ReportView::hideDrillButton()
{
    m_drillButton->hide();
}

void ReportView::whenDrillClicked(QObject* context, std::function<void()> clicked)
{
    // Each call adds a connection, so a second call makes one click run both callbacks. Destroying
    // the context ends the connection.
    QObject::connect(m_drillButton, &QToolButton::clicked, context, [clicked = std::move(clicked)] { clicked(); });
}

int ReportView::currentRow() const
{
    return m_reportGrid->Row();
}

int ReportView::currentCol() const
{
    return m_reportGrid->Col();
}

int ReportView::rowCount() const
{
    return m_reportGrid->Rows();
}

QRect ReportView::gridGeometry() const
{
    return m_reportGrid->geometry();
}

QRect ReportView::gridRectOn(const QWidget* ancestor) const
{
    return QRect(m_reportGrid->mapTo(ancestor, QPoint(0, 0)), m_reportGrid->size());
}

int ReportView::titleTop() const
{
    return m_titleLabel->y();
}

QList<QStringList> ReportView::sheetRows(const Descriptor& form) const
{
    return gridRowsForSheet(*m_reportGrid, form);
}

void ReportView::showRows(const QList<QStringList>& rows)
{
    m_shownRows = rows;
    m_reportGrid->setRedraw(false);
    // The label column widens to its longest label, so that no office or address is cut.
    const QFontMetrics fm(m_reportGrid->font());
    // Starting from the present width means the column can grow here but never shrink.
    int labelWidth = m_reportGrid->ColWidth(1);
    for (const QStringList& cells : rows) {
        m_reportGrid->AddItem(cells);
        // Text is measured in pixels and the column set in twips: a 100 pixel label asks for 112
        // times kTwipsPerPixel. A row without a second cell measures as empty text.
        labelWidth = std::max(labelWidth, (fm.horizontalAdvance(cells.value(1)) + 12) * Grid::kTwipsPerPixel);
    }
    m_reportGrid->setColWidth(1, labelWidth);
    m_reportGrid->setRedraw(true);
}

void ReportView::reportCellClicked(int row, int col)
{
    Grid* g = m_reportGrid;
    if (g->Rows() <= 3 || row < 3)
        return;
    // A click on the totals row keeps the earlier mark and current cell.
    if (row == g->Rows() - 1) {
        m_drillButton->hide();
        return;
    }
    const int last = m_form.lastFigure();
    // The bound skips a mark left from a longer grid. Clearing comes before painting, so clicking
    // the same row again keeps it marked.
    if (MarkedRow != 0 && MarkedRow < g->Rows())
        for (int c = 2; c <= last; ++c)
            g->setCellBackColor(MarkedRow, c, QColor());
    for (int c = 2; c <= last; ++c)
        g->setCellBackColor(row, c, QColor(192, 192, 255));
    MarkedRow = row;
    g->setRow(row);
    g->setCol(col);
    if (!m_form.isDrillColumn(col)) {
        m_drillButton->hide();
        return;
    }
    // A panel shown or hidden just before moves the grid only when the layout runs.
    if (m_screen->layout())
        m_screen->layout()->activate();
    QTableWidgetItem* item = g->item(row, col);
    const QRect cell = item ? g->visualItemRect(item) : QRect();
    if (!cell.isValid()) {
        m_drillButton->hide();
        return;
    }
    m_drillTag = QString::number(col);
    // The item's rectangle is in viewport coordinates, so it is mapped from the viewport rather
    // than from the grid.
    const QPoint at = g->viewport()->mapTo(m_screen, cell.topLeft());
    m_drillButton->setGeometry(at.x(), at.y(), m_drillButton->width(), cell.height());
    m_drillButton->show();
    m_drillButton->raise();
}

} // namespace reports::monthlyform
