/*
 * Implements a table widget whose fixed rows and columns are drawn by three helper views laid over
 * the places of the table's headers, while the table's own view shows the rest. All four views
 * share one model and one delegate, so a text or colour is stored once, whereas sizes, hidden
 * sections and spans belong to each view and have to be copied between them. Changes to rows,
 * columns or texts come back through model signals, which redo the fixed layout where needed and
 * queue one rebuild of the merged spans. The rebuild also records the runs it lays, and block
 * lookups read those records instead of the views. Pixel sizes are kept beside the twips they came
 * from, so that a size reads back as it was set.
 */
#include "common/grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWheelEvent>

namespace {
const QColor kFixedBack(236, 233, 216);
// Qt::UserRole itself holds the row data on column 0, so the alignment and the picture take the
// next two roles; sharing a role would overwrite one with the other.
constexpr int kOwnAlignRole = Qt::UserRole + 1;
constexpr int kPictureRole = Qt::UserRole + 2;

// Rounds to the nearest pixel in integers: 22 twips give (44 + 15) / 30 = 1 and 23 give (46 + 15)
// / 30 = 2. The 64-bit product keeps large widths from overflowing, and negative twips end as 0.
int toPixels(int twips)
{
    return qMax(0, static_cast<int>((static_cast<qint64>(twips) * 2 + Grid::kTwipsPerPixel) / (2 * Grid::kTwipsPerPixel)));
}
} // namespace

// Draws every cell of the grid and of its fixed strips: the alignment comes from
// the cell, else from its column's body or heading alignment; fixed cells without
// a colour of their own get the fixed background.
class GridDelegate : public QStyledItemDelegate {
public:
    // The grid is the parent as well as the back pointer, so the delegate is destroyed with the
    // grid it reads from.
    explicit GridDelegate(Grid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const int row = index.row();
        const int col = index.column();
        const QVariant own = index.data(kOwnAlignRole);
        // Only the row decides between heading and body alignment: a cell of a fixed column below
        // the fixed rows follows ColAlignment. CellAlignment() applies the same order, so the two
        // must be changed together or callers will read another side than the one drawn.
        const int code =
            own.isValid() ? own.toInt() : (row < m_grid->FixedRows() ? m_grid->FixedAlignment(col) : m_grid->ColAlignment(col));
        option->displayAlignment = m_grid->toQt(code, option->text);
        // The fixed background is a fallback applied at drawing time and is not stored in the
        // cell, so a colour set on the cell wins.
        if (m_grid->isFixed(row, col) && !index.data(Qt::BackgroundRole).isValid()) option->backgroundBrush = m_grid->BackColorFixed();
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The cell is drawn first and the picture after it, which puts the picture over the text.
        // For a merged block option.rect is the whole block, so the picture is centred in the
        // block, not in the part in view.
        if (!paintMergedInView(painter, option, index)) QStyledItemDelegate::paint(painter, option, index);
        const QVariant v = index.data(kPictureRole);
        if (!v.isValid()) return;
        const QPixmap picture = v.value<QPixmap>();
        const QSize size = picture.deviceIndependentSize().toSize();
        const QRect at(option.rect.x() + (option.rect.width() - size.width()) / 2,
                       option.rect.y() + (option.rect.height() - size.height()) / 2, size.width(), size.height());
        painter->save();
        // A picture larger than its cell gets a negative offset and would spill over the
        // neighbours; the clip cuts it at the cell's edges.
        painter->setClipRect(option.rect);
        painter->drawPixmap(at, picture);
        painter->restore();
    }

private:
    // A merged block wider or taller than the part of it in view: its text is laid in
    // the part the user sees, so that a heading over many columns is read wherever the
    // grid is scrolled. False for every other cell (drawn as usual).
    bool paintMergedInView(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        const auto* view = qobject_cast<const QTableView*>(option.widget);
        if (!view || (view->rowSpan(index.row(), index.column()) < 2 && view->columnSpan(index.row(), index.column()) < 2)) return false;
        const QRect shown = option.rect & view->viewport()->rect();
        // A block wholly in view needs no special drawing, and one wholly out of view has no part
        // to lay the text in; both go back to the usual painting.
        if (shown == option.rect || shown.isEmpty()) return false;
        QStyleOptionViewItem whole = option;
        initStyleOption(&whole, index);
        const QString text = whole.text;
        // Drawn in two passes: first the whole block without text, for its background, then the
        // text in the visible part. With the text left in, it would appear twice at different
        // places.
        whole.text.clear();
        QStyle* style = view->style();
        style->drawControl(QStyle::CE_ItemViewItem, &whole, painter, view);
        QStyleOptionViewItem part = option;
        initStyleOption(&part, index);
        part.rect = shown;
        part.text = text;
        // The first pass has already drawn any focus frame around the block; a second one would
        // outline just the visible part.
        part.state &= ~QStyle::State_HasFocus;
        style->drawControl(QStyle::CE_ItemViewItem, &part, painter, view);
        return true;
    }

    Grid* m_grid;
};

// The order matters: the delegate and the default row height must be in place before makeStrip()
// copies them, and the strips must exist before the resize, model and scroll handlers that use
// them are connected. The first row and column counts come last, so that they already pass through
// those handlers.
Grid::Grid(QWidget* parent) : QTableWidget(parent), m_fixedBack(kFixedBack)
{
    m_delegate = new GridDelegate(this);
    setItemDelegate(m_delegate);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    // Texts wider than their cell are clipped at the edge, never shortened with an ellipsis.
    setTextElideMode(Qt::ElideNone);
    // With Qt's own minimum section size, narrow columns would come out wider than they were set;
    // 0 lets a column shrink to nothing.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(qMax(20, fontMetrics().height() + 6));

    m_top = makeStrip();
    m_left = makeStrip();
    m_corner = makeStrip();

    // The real headers keep the places of the fixed strips: their fixed sizes are
    // the margins the table leaves around its body.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    // Hiding a section reports it resized to 0: that is no size to copy.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        // Copies a resize of the body to the strips. Resizes caused by applyFixedLayout() are
        // ignored, and a strip that hides the column is passed over because its size there is not
        // the one shown.
        if (m_layingOut || isColumnHidden(col)) return;
        for (QTableView* v : strips())
            if (v->columnWidth(col) != size && !v->isColumnHidden(col)) v->setColumnWidth(col, size);
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int row, int, int size) {
        if (m_layingOut || isRowHidden(row)) return;
        for (QTableView* v : strips())
            if (v->rowHeight(row) != size && !v->isRowHidden(row)) v->setRowHeight(row, size);
    });
    auto rowsMoved = [this](const QModelIndex&, int first, int last) {
        // Hidden flags move with their rows, so an insertion or removal near the top can leave the
        // wrong rows hidden. With one fixed row, inserting a row at 0 pushes the hidden one to 1
        // and 0 < 1 + 1 redoes the layout; appending one row at 10 fails 10 < 2 and skips it.
        if (first < qMax(m_fixedRows, m_hiddenRows) + (last - first + 1)) applyFixedLayout();
        scheduleMerges();
    };
    auto colsMoved = [this](const QModelIndex&, int first, int last) {
        if (first < qMax(m_fixedCols, m_hiddenCols) + (last - first + 1)) applyFixedLayout();
        scheduleMerges();
    };
    connect(model(), &QAbstractItemModel::rowsInserted, this, rowsMoved);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, rowsMoved);
    connect(model(), &QAbstractItemModel::columnsInserted, this, colsMoved);
    connect(model(), &QAbstractItemModel::columnsRemoved, this, colsMoved);
    // Every item change counts, colours and row data included; scheduleMerges() folds a burst of
    // them into one rebuild.
    connect(this, &QTableWidget::itemChanged, this, [this] { scheduleMerges(); });

    connect(this, &QTableWidget::currentCellChanged, this, [this](int r, int c, int, int) { emit cellEntered(r, c); });
    connect(this, &QTableWidget::cellClicked, this, [this](int r, int c) { emit cellClickedAt(r, c); });
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) { emit cellDoubleClickedAt(r, c); });
    // A merged block is laid in the part of it in view (paintMergedInView), which a
    // scroll moves: the views are painted again whole rather than shifted, so that no
    // text of the block's earlier place stays on the screen.
    const auto repaintMerged = [this] {
        if (!m_mergeCells) return;
        viewport()->update();
        for (QTableView* v : strips()) v->viewport()->update();
    };
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this, repaintMerged] {
        // The strips scroll by pixel while the body may scroll by whole columns or rows, so the
        // header's pixel offset is passed on rather than the scroll bar's value, which may be a
        // count.
        m_top->horizontalScrollBar()->setValue(horizontalHeader()->offset());
        repaintMerged();
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this, repaintMerged] {
        m_left->verticalScrollBar()->setValue(verticalHeader()->offset());
        repaintMerged();
    });

    setRowCount(2);
    setColumnCount(2);
    applyFixedLayout();
}

Grid::~Grid() = default;

// Builds one view over the grid's own model and delegate, as a child the grid owns. It takes no
// focus or selection and has no visible scroll bars: clicks are turned into signals by
// onStripClicked(), and scrolling follows the body. It stays hidden until updateGeometries() gives
// it a place.
QTableView* Grid::makeStrip()
{
    auto* v = new QTableView(this);
    v->setModel(model());
    v->setItemDelegate(m_delegate);
    v->horizontalHeader()->hide();
    v->verticalHeader()->hide();
    v->horizontalHeader()->setMinimumSectionSize(0);
    v->verticalHeader()->setMinimumSectionSize(0);
    v->horizontalHeader()->setDefaultSectionSize(horizontalHeader()->defaultSectionSize());
    v->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    v->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    v->setFrameShape(QFrame::NoFrame);
    v->setFocusPolicy(Qt::NoFocus);
    v->setSelectionMode(QAbstractItemView::NoSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setAutoScroll(false);
    v->setWordWrap(false);
    v->setTextElideMode(Qt::ElideNone);
    v->setFont(font());
    // Lets eventFilter() see the wheel events that arrive over the strip.
    v->viewport()->installEventFilter(this);
    v->hide();
    connect(v, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { onStripClicked(i, false); });
    connect(v, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { onStripClicked(i, true); });
    return v;
}

QList<QTableView*> Grid::strips() const
{
    return {m_top, m_left, m_corner};
}

// Hides the fixed rows and columns in the body views (the grid itself and the
// strip that shows the other direction) and sizes the strips' places.
void Grid::applyFixedLayout()
{
    const int rows = rowCount();
    const int cols = columnCount();
    // Hiding and showing sections emits resize signals; while this flag is up the handlers do not
    // copy those sizes to the strips. It is put back on leaving, whichever way that happens.
    const QScopedValueRollback<bool> guard(m_layingOut, true);
    // Looks 64 rows past the larger of the present and the last hidden count, so a long grid is
    // not walked to its end. Going from 3 fixed rows to 1 still reaches rows 1 and 2, which must
    // be shown again.
    const int rowEnd = qMin(rows, qMax(m_fixedRows, m_hiddenRows) + 64);
    for (int r = 0; r < rowEnd; ++r) {
        const bool hide = r < m_fixedRows;
        if (isRowHidden(r) != hide) setRowHidden(r, hide);
        if (m_left->isRowHidden(r) != hide) m_left->setRowHidden(r, hide);
    }
    m_hiddenRows = qMin(rows, m_fixedRows);
    const int colEnd = qMin(cols, qMax(m_fixedCols, m_hiddenCols) + 64);
    for (int c = 0; c < colEnd; ++c) {
        const bool hide = c < m_fixedCols;
        if (isColumnHidden(c) != hide) setColumnHidden(c, hide);
        if (m_top->isColumnHidden(c) != hide) m_top->setColumnHidden(c, hide);
    }
    m_hiddenCols = qMin(cols, m_fixedCols);
    syncStripSizes();
}

void Grid::syncStripSizes()
{
    int fixedH = 0;
    // Measured in the corner because the body hides these rows and would report 0. The count is
    // capped, as the number of fixed rows may exceed the rows that exist.
    for (int r = 0; r < qMin(rowCount(), m_fixedRows); ++r) fixedH += m_corner->rowHeight(r);
    int fixedW = 0;
    for (int c = 0; c < qMin(columnCount(), m_fixedCols); ++c) fixedW += m_corner->columnWidth(c);
    horizontalHeader()->setFixedHeight(fixedH);
    verticalHeader()->setFixedWidth(fixedW);
    horizontalHeader()->setVisible(fixedH > 0);
    verticalHeader()->setVisible(fixedW > 0);
    // The table sets its viewport margins from the header sizes, so the geometry is recomputed
    // here for the body to make room for the strips.
    updateGeometries();
}

void Grid::updateGeometries()
{
    QTableWidget::updateGeometries();
    // Qt can call this while the constructor is still running, before the strips are made.
    if (!m_top) return;
    const QRect hh = horizontalHeader()->isHidden() ? QRect() : horizontalHeader()->geometry();
    const QRect vh = verticalHeader()->isHidden() ? QRect() : verticalHeader()->geometry();
    m_top->setGeometry(hh);
    m_top->setVisible(!hh.isEmpty());
    m_left->setGeometry(vh);
    m_left->setVisible(!vh.isEmpty());
    // The corner takes its horizontal extent from the left header and its vertical extent from the
    // top one. If either is hidden its rectangle is empty, and the corner is hidden with it.
    const QRect corner(vh.x(), hh.y(), vh.width(), hh.height());
    m_corner->setGeometry(corner);
    m_corner->setVisible(!hh.isEmpty() && !vh.isEmpty());
    // The strips cover the real headers, so they have to stay above them in the stacking order.
    for (QTableView* v : strips()) v->raise();
    m_top->horizontalScrollBar()->setValue(horizontalHeader()->offset());
    m_left->verticalScrollBar()->setValue(verticalHeader()->offset());
}

void Grid::changeEvent(QEvent* e)
{
    QTableWidget::changeEvent(e);
    // Repeats the constructor's height rule, at least 20 pixels or the font height plus 6, in all
    // four views; if one were left out, the fixed columns would no longer line up with their rows.
    if (e->type() == QEvent::FontChange && m_top) {
        const int h = qMax(20, fontMetrics().height() + 6);
        verticalHeader()->setDefaultSectionSize(h);
        for (QTableView* v : strips()) {
            v->setFont(font());
            v->verticalHeader()->setDefaultSectionSize(h);
        }
        syncStripSizes();
    }
}

bool Grid::eventFilter(QObject* watched, QEvent* e)
{
    // The wheel over a fixed strip scrolls the body, as over the body itself.
    if (e->type() == QEvent::Wheel && watched != viewport()) {
        for (QTableView* v : strips())
            if (watched == v->viewport()) {
                QCoreApplication::sendEvent(viewport(), e);
                // Ends the event here; passed on, it would let the strip scroll by itself and fall
                // out of line with the body.
                return true;
            }
    }
    return QTableWidget::eventFilter(watched, e);
}

void Grid::onStripClicked(const QModelIndex& idx, bool twice)
{
    if (!idx.isValid()) return;
    const int r = idx.row();
    const int c = idx.column();
    // A double-click is only reported and leaves the current cell alone.
    if (twice) {
        emit cellDoubleClickedAt(r, c);
        return;
    }
    // A heading click makes its column current, a fixed-column click its row.
    if (r < m_fixedRows && c >= m_fixedCols) {
        const int cur = currentRow();
        // Keeps the current row if it is a body row, else takes the first body row, else the
        // clicked heading when there is no body. With one fixed row, data below and no current
        // cell, a click on heading 3 makes (1, 3) current. The cell is set before the click is
        // reported, so listeners read the new column.
        setCurrentCell(cur >= m_fixedRows ? cur : (rowCount() > m_fixedRows ? m_fixedRows : r), c);
    } else if (c < m_fixedCols && r >= m_fixedRows) {
        const int cur = currentColumn();
        setCurrentCell(r, cur >= m_fixedCols ? cur : (columnCount() > m_fixedCols ? m_fixedCols : c));
    }
    emit cellClickedAt(r, c);
}

bool Grid::inRange(int row, int col) const
{
    return row >= 0 && col >= 0 && row < rowCount() && col < columnCount();
}

int Grid::Rows() const
{
    return rowCount();
}
void Grid::setRows(int n)
{
    // The model signals raised here redo the fixed layout when the change reaches the fixed rows;
    // the strip sizes are then measured again, since a fixed row may have appeared or gone.
    setRowCount(qMax(0, n));
    syncStripSizes();
}
int Grid::Cols() const
{
    return columnCount();
}
void Grid::setCols(int n)
{
    setColumnCount(qMax(0, n));
    syncStripSizes();
}
void Grid::setFixedRows(int n)
{
    // The count may be larger than the number of rows; users of it cap it. Merges are queued again
    // because a run must end at the new edge of the fixed rows.
    m_fixedRows = qMax(0, n);
    applyFixedLayout();
    scheduleMerges();
    viewport()->update();
}
void Grid::setFixedCols(int n)
{
    m_fixedCols = qMax(0, n);
    applyFixedLayout();
    scheduleMerges();
    viewport()->update();
}

QTableWidgetItem* Grid::cell(int row, int col) const
{
    return item(row, col);
}

// Creates the missing item so that a colour, font or role can be stored on it. The table owns the
// item, and callers check the range first.
QTableWidgetItem* Grid::ensureCell(int row, int col)
{
    QTableWidgetItem* it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        setItem(row, col, it);
    }
    return it;
}

// A cell that was never filled has no item and reads as an empty text, the same as a blank one.
QString Grid::TextMatrix(int row, int col) const
{
    const QTableWidgetItem* it = cell(row, col);
    return it ? it->text() : QString();
}

void Grid::setTextMatrix(int row, int col, const QString& text)
{
    if (!inRange(row, col)) return;
    if (QTableWidgetItem* it = item(row, col)) {
        // An equal text is not written again, which spares an item change and the merge rebuild it
        // would queue.
        if (it->text() != text) it->setText(text);
    } else {
        // Clearing a cell that has no item leaves it without one, so blank cells cost nothing.
        if (text.isEmpty()) return;
        setItem(row, col, new QTableWidgetItem(text));
    }
    scheduleMerges();
}

// Texts beyond the last column are dropped and empty ones create no item. When the grid had fewer
// rows than fixed rows, the new row is a heading, and the strips have to grow for it.
int Grid::AddItem(const QStringList& cells)
{
    const int r = rowCount();
    setRowCount(r + 1);
    for (int c = 0; c < cells.size() && c < columnCount(); ++c)
        if (!cells.at(c).isEmpty()) setItem(r, c, new QTableWidgetItem(cells.at(c)));
    if (r < m_fixedRows) syncStripSizes();
    return r;
}

void Grid::RemoveItem(int row)
{
    // Fixed rows and numbers outside the grid are ignored.
    if (row >= m_fixedRows && row < rowCount()) removeRow(row);
}

void Grid::clearBody()
{
    setRowCount(qMin(rowCount(), m_fixedRows));
}

int Grid::Row() const
{
    return currentRow();
}
void Grid::setRow(int row)
{
    // Keeps the current column, or uses column 0 when there is no current cell yet; setCol() does
    // the same for the row.
    setCurrentCell(row, qMax(0, currentColumn()));
}
int Grid::Col() const
{
    return currentColumn();
}
void Grid::setCol(int col)
{
    setCurrentCell(qMax(0, currentRow()), col);
}

int Grid::ColSel() const
{
    const auto ranges = selectedRanges();
    if (ranges.isEmpty()) return currentColumn();
    const auto& r = ranges.first();
    // Returns the end of the first selected range that is not the current column: with columns 2
    // to 5 selected it is 5 when the current column is 2, and 2 when it is 5.
    return r.leftColumn() == currentColumn() ? r.rightColumn() : r.leftColumn();
}

void Grid::setColSel(int col)
{
    const int r = currentRow();
    const int c = currentColumn();
    if (r < 0 || c < 0 || col < 0 || col >= columnCount()) return;
    // Selects the stretch of the current row between the current column and the given one, in
    // either direction. The current cell stays where it is, which ColSel() relies on to tell the
    // two ends apart.
    clearSelection();
    setRangeSelected(QTableWidgetSelectionRange(r, qMin(c, col), r, qMax(c, col)), true);
}

int Grid::RowSel() const
{
    const auto ranges = selectedRanges();
    return ranges.isEmpty() ? currentRow() : ranges.first().bottomRow();
}

// Sizes: the body views hold the body sizes, the corner (which hides nothing)
// holds them all; every view gets every change so they stay in line.
int Grid::ColWidth(int col) const
{
    if (col < 0 || col >= columnCount()) return 0;
    const int px = col < m_fixedCols ? m_corner->columnWidth(col) : columnWidth(col);
    const auto it = m_colTwips.constFind(col);
    // Pixels lose the exact twips, so the stored value is returned while the pixel size still
    // matches: 100 twips become 7 pixels and read back as 100. Once the column is resized to, say,
    // 10 pixels the pair no longer fits and the answer is 10 * 15 = 150.
    return (it != m_colTwips.cend() && it->second == px) ? it->first : px * kTwipsPerPixel;
}

void Grid::setColWidth(int col, int twips)
{
    if (col == -1) {
        for (int c = 0; c < columnCount(); ++c) setColWidth(c, twips);
        return;
    }
    if (col < 0 || col >= columnCount()) return;
    const int px = toPixels(twips);
    m_colTwips.insert(col, {qMax(0, twips), px});
    setColumnWidth(col, px);
    // The resize handler skips columns hidden in the body, so a fixed column reaches the strips
    // only through this loop.
    for (QTableView* v : strips()) v->setColumnWidth(col, px);
    if (col < m_fixedCols) syncStripSizes();
}

int Grid::RowHeight(int row) const
{
    if (row < 0 || row >= rowCount()) return 0;
    const int px = row < m_fixedRows ? m_corner->rowHeight(row) : rowHeight(row);
    const auto it = m_rowTwips.constFind(row);
    return (it != m_rowTwips.cend() && it->second == px) ? it->first : px * kTwipsPerPixel;
}

void Grid::setRowHeight(int row, int twips)
{
    if (row == -1) {
        const int px = toPixels(twips);
        // The default height applies to rows added later as well, which the loop below cannot
        // reach.
        verticalHeader()->setDefaultSectionSize(px);
        for (QTableView* v : strips()) v->verticalHeader()->setDefaultSectionSize(px);
        m_rowTwips.clear();
        for (int r = 0; r < rowCount(); ++r) setRowHeight(r, twips);
        return;
    }
    if (row < 0 || row >= rowCount()) return;
    const int px = toPixels(twips);
    m_rowTwips.insert(row, {qMax(0, twips), px});
    // The base class is named because it takes pixels; an unqualified call would come back to this
    // method, which takes twips.
    QTableWidget::setRowHeight(row, px);
    for (QTableView* v : strips()) v->setRowHeight(row, px);
    if (row < m_fixedRows) syncStripSizes();
}

int Grid::ColAlignment(int col) const
{
    return m_colAlign.value(col, AlignGeneral);
}
void Grid::setColAlignment(int col, int align)
{
    if (col == -1) {
        // -1 covers the columns that exist now; a column added later starts as general.
        for (int c = 0; c < columnCount(); ++c) m_colAlign.insert(c, align);
    } else {
        m_colAlign.insert(col, align);
    }
    viewport()->update();
}
int Grid::FixedAlignment(int col) const
{
    return m_fixedAlign.value(col, AlignGeneral);
}
void Grid::setFixedAlignment(int col, int align)
{
    if (col == -1) {
        for (int c = 0; c < columnCount(); ++c) m_fixedAlign.insert(c, align);
    } else {
        m_fixedAlign.insert(col, align);
    }
    for (QTableView* v : strips()) v->viewport()->update();
}

void Grid::setCellAlignment(int row, int col, int align)
{
    if (!inRange(row, col)) return;
    // The alignment is kept on the cell's item and therefore moves with it when rows are inserted
    // or removed.
    ensureCell(row, col)->setData(kOwnAlignRole, align);
}

int Grid::CellAlignment(int row, int col) const
{
    const QTableWidgetItem* it = cell(row, col);
    const QVariant own = it ? it->data(kOwnAlignRole) : QVariant();
    if (own.isValid()) return own.toInt();
    return row < m_fixedRows ? FixedAlignment(col) : ColAlignment(col);
}

Qt::Alignment Grid::DisplayAlignment(int row, int col) const
{
    return toQt(CellAlignment(row, col), TextMatrix(row, col));
}

// Each group of three codes differs only in vertical placement, which is not carried over: all of
// them are centred vertically. Other codes, 9 among them, go by the text: "1,234.5" loses its
// comma, parses as a number and goes right, while "12 pcs" and an empty text go left.
Qt::Alignment Grid::toQt(int align, const QString& text) const
{
    switch (align) {
    case 0:
    case 1:
    case 2: return Qt::AlignLeft | Qt::AlignVCenter;
    case 3:
    case 4:
    case 5: return Qt::AlignCenter;
    case 6:
    case 7:
    case 8: return Qt::AlignRight | Qt::AlignVCenter;
    default: {
        bool num = false;
        QString t = text;
        t.remove(QLatin1Char(','));
        t.toDouble(&num);
        return (num ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    }
}

QColor Grid::CellBackColor(int row, int col) const
{
    const QTableWidgetItem* it = cell(row, col);
    // An item without a brush counts as having no colour, so an item created only for its text
    // still reports the grid's background.
    if (!it || it->background().style() == Qt::NoBrush) return isFixed(row, col) ? m_fixedBack : palette().color(QPalette::Base);
    return it->background().color();
}
void Grid::setCellBackColor(int row, int col, const QColor& c)
{
    if (!inRange(row, col)) return;
    // No colour (QColor()) gives the cell back the grid's own background; as a brush it
    // would paint the cell black.
    ensureCell(row, col)->setBackground(c.isValid() ? QBrush(c) : QBrush());
}
QColor Grid::CellForeColor(int row, int col) const
{
    const QTableWidgetItem* it = cell(row, col);
    if (!it || it->foreground().style() == Qt::NoBrush) return palette().color(QPalette::Text);
    return it->foreground().color();
}
void Grid::setCellForeColor(int row, int col, const QColor& c)
{
    if (!inRange(row, col)) return;
    ensureCell(row, col)->setForeground(c);
}
void Grid::setCellFontBold(int row, int col, bool bold)
{
    if (!inRange(row, col)) return;
    QTableWidgetItem* it = ensureCell(row, col);
    QFont f = it->font();
    f.setBold(bold);
    it->setFont(f);
}
void Grid::setCellPicture(int row, int col, const QPixmap& picture)
{
    if (!inRange(row, col)) return;
    // A null pixmap is stored as an invalid value, which is what makes the delegate skip the
    // picture.
    ensureCell(row, col)->setData(kPictureRole, picture.isNull() ? QVariant() : QVariant::fromValue(picture));
}

QPixmap Grid::CellPicture(int row, int col) const
{
    const QTableWidgetItem* it = cell(row, col);
    return it ? it->data(kPictureRole).value<QPixmap>() : QPixmap();
}

bool Grid::CellFontBold(int row, int col) const
{
    const QTableWidgetItem* it = cell(row, col);
    return it && it->font().bold();
}
void Grid::setMergeCells(bool on)
{
    setMergeMode(on ? MergeFree : MergeNever);
}
Grid::MergeMode Grid::mergeMode() const
{
    if (!m_mergeCells) return MergeNever;
    return m_restrictColumns ? MergeRestrictColumns : MergeFree;
}
void Grid::setMergeMode(MergeMode mode)
{
    // The mode is kept as two flags that mergeMode() puts together again; the restriction has
    // meaning only while merging is on.
    m_mergeCells = mode != MergeNever;
    m_restrictColumns = mode == MergeRestrictColumns;
    refreshMerges();
}

void Grid::setCellWordWrap(bool on)
{
    setWordWrap(on);
    for (QTableView* v : strips()) v->setWordWrap(on);
}
bool Grid::MergeCol(int col) const
{
    return m_mergeCol.value(col, false);
}
void Grid::setMergeCol(int col, bool on)
{
    m_mergeCol.insert(col, on);
    // The spans are rebuilt at once with every flag change, not on the next turn of the event
    // loop.
    refreshMerges();
}
bool Grid::MergeRow(int row) const
{
    return m_mergeRow.value(row, false);
}
void Grid::setMergeRow(int row, bool on)
{
    m_mergeRow.insert(row, on);
    refreshMerges();
}

void Grid::scheduleMerges()
{
    // Only the first of many changes queues a rebuild: filling 500 cells in one go leads to one.
    // While merging is off nothing is queued.
    if (!m_mergeCells || m_mergesPending) return;
    m_mergesPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The flag is tested again because refreshMerges() may have run in the meantime,
            // through MergedRange() or setRedraw(), and lowers it.
            if (m_mergesPending) refreshMerges();
        },
        Qt::QueuedConnection);
}

// Spans must be set in the view that draws the cell. One view is enough for a whole run, as runs
// end at the fixed edges.
QTableView* Grid::viewFor(int row, int col) const
{
    const bool fr = row < m_fixedRows;
    const bool fc = col < m_fixedCols;
    if (fr && fc) return m_corner;
    if (fr) return m_top;
    if (fc) return m_left;
    return const_cast<Grid*>(this);
}

// Drops all spans and lays them anew from the texts, columns first and then rows. The pending flag
// is lowered first, so a rebuild still in the queue does nothing when its turn comes, unless a
// later change raises it again.
void Grid::refreshMerges()
{
    m_mergesPending = false;
    clearSpans();
    for (QTableView* v : strips()) v->clearSpans();
    m_colRuns.clear();
    m_rowRuns.clear();
    if (!m_mergeCells) return;
    const int rows = rowCount();
    const int cols = columnCount();

    // Rows flagged for merging, with the cells a column run already covers.
    QHash<int, QVector<bool>> covered;
    for (auto it = m_mergeRow.cbegin(); it != m_mergeRow.cend(); ++it)
        if (it.value() && it.key() >= 0 && it.key() < rows) covered.insert(it.key(), QVector<bool>(cols, false));

    auto setSpanAt = [this](int r, int c, int rs, int cs) { viewFor(r, c)->setSpan(r, c, rs, cs); };

    // Restricted by columns: rows that begin anew (do not join the row above) in some
    // flagged column to the left; a column's run ends there too.
    QVector<bool> breaksLeft(rows + 1, false);
    // Columns must be taken from left to right, since each one adds its breaks for the columns
    // after it. If rows 1 to 3 hold A, A, B in one flagged column and X, X, X in the next, the
    // restricted mode merges rows 1 and 2 of the second and leaves row 3 alone.
    for (int c = 0; c < cols; ++c) {
        if (!MergeCol(c)) continue;
        QVector<bool> joins(rows + 1, false);
        int start = 0;
        QString startText = TextMatrix(0, c);
        // Runs one step past the last row, so that a run reaching the bottom is closed by the same
        // code as the others.
        for (int r = 1; r <= rows; ++r) {
            const QString t = r < rows ? TextMatrix(r, c) : QString();
            const bool edge = r == rows || r == m_fixedRows || (m_restrictColumns && breaksLeft.at(r));
            // An empty start text ends the run at every step, which keeps blank cells apart. With
            // one fixed row and the texts Name, A, A, B, the run from 0 ends at row 1, and the run
            // from 1 ends at row 3 with a span of 2 rows.
            if (edge || t != startText || startText.isEmpty()) {
                if (r - start > 1 && !startText.isEmpty()) {
                    for (int k = start + 1; k < r; ++k) joins[k] = true;
                    setSpanAt(start, c, r - start, 1);
                    m_colRuns[c].insert(start, r - start);
                    for (int k = start; k < r; ++k) {
                        // Marks the cells of this run in rows that are to be merged too, so that
                        // the row pass cannot lay a second span over them.
                        auto cv = covered.find(k);
                        if (cv != covered.end()) (*cv)[c] = true;
                    }
                }
                start = r;
                startText = t;
            }
        }
        // Done only after the column is finished: its own breaks limit the columns to its right,
        // not itself.
        for (int r = 1; r < rows; ++r)
            if (!joins.at(r)) breaksLeft[r] = true;
    }
    for (auto it = covered.cbegin(); it != covered.cend(); ++it) {
        const int r = it.key();
        const QVector<bool>& cov = it.value();
        int start = 0;
        QString startText = TextMatrix(r, 0);
        for (int c = 1; c <= cols; ++c) {
            const QString t = c < cols ? TextMatrix(r, c) : QString();
            // A run ends both before and after a covered cell. With equal texts in columns 1 to 4
            // and column 2 covered, column 1 stays single and columns 3 and 4 merge.
            const bool edge = c == cols || c == m_fixedCols || cov.at(c - 1) || (c < cols && cov.at(c));
            if (edge || t != startText || startText.isEmpty()) {
                if (c - start > 1 && !startText.isEmpty() && !cov.at(start)) {
                    setSpanAt(r, start, 1, c - start);
                    m_rowRuns[r].insert(start, c - start);
                }
                start = c;
                startText = t;
            }
        }
    }
}

QRect Grid::MergedRange(int row, int col) const
{
    // Texts may have changed since the spans were laid; rebuilding first keeps the answer in line
    // with the present texts.
    if (m_mergesPending) const_cast<Grid*>(this)->refreshMerges();
    if (!inRange(row, col)) return {};
    auto within = [](const QMap<int, int>& runs, int at) -> std::optional<QPair<int, int>> {
        // Finds the last run that starts at or before the cell, then checks that it reaches that
        // far. For a run of 2 rows from row 1, row 2 passes 2 < 1 + 2 and row 3 does not.
        auto it = runs.upperBound(at);
        if (it == runs.cbegin()) return std::nullopt;
        --it;
        if (at < it.key() + it.value()) return qMakePair(it.key(), it.value());
        return std::nullopt;
    };
    // Column runs are looked up first, but the order cannot change the result: row runs leave out
    // cells that a column run covers.
    const auto cr = m_colRuns.constFind(col);
    if (cr != m_colRuns.cend())
        if (const auto run = within(*cr, row)) return QRect(col, run->first, 1, run->second);
    const auto rr = m_rowRuns.constFind(row);
    if (rr != m_rowRuns.cend())
        if (const auto run = within(*rr, col)) return QRect(run->first, row, run->second, 1);
    return QRect(col, row, 1, 1);
}

int Grid::TopRow() const
{
    // Without body rows the answer is the number of the first body row there would be, not -1.
    if (rowCount() <= m_fixedRows) return m_fixedRows;
    int r = rowAt(0);
    if (r < m_fixedRows) return m_fixedRows;
    // At the end of the scroll range the last row is aligned to the bottom and
    // the row at the top may be cut: the top row is the first one shown whole.
    if (rowViewportPosition(r) < 0) {
        const int next = rowAt(rowViewportPosition(r) + rowHeight(r));
        // rowAt() gives -1 when nothing lies below the cut row; the row then stays the answer
        // although it is not shown whole.
        if (next > r) r = next;
    }
    return r;
}

void Grid::setTopRow(int row)
{
    if (row < m_fixedRows || row >= rowCount()) return;
    // Rows are scrolled whole: the scroll value counts the shown rows above.
    int value = 0;
    // With one fixed row and no hidden ones, row 5 gives the value 4. A hidden row takes no scroll
    // step and must not be counted, or the grid would scroll too far.
    for (int r = m_fixedRows; r < row; ++r)
        if (!isRowHidden(r)) ++value;
    QScrollBar* bar = verticalScrollBar();
    // In pixel mode the bar counts pixels, so the row's position replaces the count.
    if (verticalScrollMode() == QAbstractItemView::ScrollPerPixel) value = verticalHeader()->sectionPosition(row);
    bar->setValue(qMin(value, bar->maximum()));
}

bool Grid::RowIsVisible(int row) const
{
    if (row < 0 || row >= rowCount()) return false;
    if (row < m_fixedRows) return true;
    if (isRowHidden(row)) return false;
    const int y = rowViewportPosition(row);
    return y >= 0 && y + rowHeight(row) <= viewport()->height();
}

// The data sits on the item of column 0 and so follows its row when others are inserted or
// removed. Setting a text keeps that item and the data with it; putting a new item there would
// lose them.
QVariant Grid::RowData(int row) const
{
    const QTableWidgetItem* it = cell(row, 0);
    return it ? it->data(Qt::UserRole) : QVariant();
}
void Grid::setRowData(int row, const QVariant& v)
{
    if (row < 0 || row >= rowCount() || columnCount() == 0) return;
    ensureCell(row, 0)->setData(Qt::UserRole, v);
}

void Grid::setRedraw(bool on)
{
    // This is a plain switch and does not count nested calls: the first call with true resumes
    // painting.
    m_redraw = on;
    setUpdatesEnabled(on);
    if (on) {
        // A rebuild that is still queued is done now, so that the first repaint already shows the
        // merged cells.
        if (m_mergesPending) refreshMerges();
        syncStripSizes();
        viewport()->update();
    }
}
