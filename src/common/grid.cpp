#include "common/grid.h"

#include <QHeaderView>

namespace {
const QColor kFixedBack(236, 233, 216);
} // namespace

Grid::Grid(QWidget* parent) : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(20);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    setRowCount(2);
    setColumnCount(2);
    styleFixed();
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int r, int c, int, int) { emit cellEntered(r, c); });
    connect(this, &QTableWidget::cellClicked, this, [this](int r, int c) { emit cellClickedAt(r, c); });
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) { emit cellDoubleClickedAt(r, c); });
}

int Grid::Rows() const { return rowCount(); }
void Grid::setRows(int n)
{
    setRowCount(qMax(0, n));
    styleFixed();
}
int Grid::Cols() const { return columnCount(); }
void Grid::setCols(int n)
{
    setColumnCount(qMax(0, n));
    styleFixed();
}
void Grid::setFixedRows(int n)
{
    m_fixedRows = qMax(0, n);
    styleFixed();
}
void Grid::setFixedCols(int n)
{
    m_fixedCols = qMax(0, n);
    styleFixed();
}

QTableWidgetItem* Grid::cell(int row, int col) const
{
    return item(row, col);
}

QTableWidgetItem* Grid::ensureCell(int row, int col)
{
    QTableWidgetItem* it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        if (row < m_fixedRows || col < m_fixedCols) it->setBackground(kFixedBack);
        setItem(row, col, it);
    }
    return it;
}

QString Grid::TextMatrix(int row, int col) const
{
    const QTableWidgetItem* it = cell(row, col);
    return it ? it->text() : QString();
}

void Grid::setTextMatrix(int row, int col, const QString& text)
{
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount()) return;
    ensureCell(row, col)->setText(text);
    applyAlignment(row, col);
}

int Grid::AddItem(const QStringList& cells)
{
    const int r = rowCount();
    setRowCount(r + 1);
    for (int c = 0; c < cells.size() && c < columnCount(); ++c) setTextMatrix(r, c, cells.at(c));
    styleFixed();
    return r;
}

void Grid::RemoveItem(int row)
{
    if (row >= m_fixedRows && row < rowCount()) removeRow(row);
}

void Grid::clearBody()
{
    setRowCount(m_fixedRows);
}

int Grid::Row() const { return currentRow(); }
void Grid::setRow(int row) { setCurrentCell(row, qMax(0, currentColumn())); }
int Grid::Col() const { return currentColumn(); }
void Grid::setCol(int col) { setCurrentCell(qMax(0, currentRow()), col); }

int Grid::ColSel() const
{
    const auto ranges = selectedRanges();
    return ranges.isEmpty() ? currentColumn() : ranges.first().rightColumn();
}

void Grid::setColSel(int col)
{
    const int r = currentRow();
    const int c = currentColumn();
    if (r < 0 || c < 0) return;
    clearSelection();
    setRangeSelected(QTableWidgetSelectionRange(r, qMin(c, col), r, qMax(c, col)), true);
}

int Grid::RowSel() const
{
    const auto ranges = selectedRanges();
    return ranges.isEmpty() ? currentRow() : ranges.first().bottomRow();
}

int Grid::ColWidth(int col) const { return columnWidth(col) * kTwipsPerPixel; }
void Grid::setColWidth(int col, int twips) { setColumnWidth(col, qMax(0, twips / kTwipsPerPixel)); }
int Grid::RowHeight(int row) const { return rowHeight(row) * kTwipsPerPixel; }
void Grid::setRowHeight(int row, int twips) { QTableWidget::setRowHeight(row, qMax(0, twips / kTwipsPerPixel)); }

int Grid::ColAlignment(int col) const { return m_colAlign.value(col, AlignGeneral); }
void Grid::setColAlignment(int col, int align)
{
    m_colAlign.insert(col, align);
    for (int r = m_fixedRows; r < rowCount(); ++r) applyAlignment(r, col);
}
int Grid::FixedAlignment(int col) const { return m_fixedAlign.value(col, AlignGeneral); }
void Grid::setFixedAlignment(int col, int align)
{
    m_fixedAlign.insert(col, align);
    for (int r = 0; r < m_fixedRows && r < rowCount(); ++r) applyAlignment(r, col);
}

void Grid::setCellAlignment(int row, int col, int align)
{
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount()) return;
    QTableWidgetItem* it = ensureCell(row, col);
    it->setData(Qt::UserRole + 1, align);
    it->setTextAlignment(toQt(align, it->text()));
}

Qt::Alignment Grid::toQt(int align, const QString& text) const
{
    switch (align) {
    case AlignLeft: return Qt::AlignLeft | Qt::AlignVCenter;
    case AlignCenter: return Qt::AlignCenter;
    case AlignRight: return Qt::AlignRight | Qt::AlignVCenter;
    default: {
        bool num = false;
        QString t = text;
        t.remove(QLatin1Char(','));
        t.toDouble(&num);
        return (num ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    }
}

void Grid::applyAlignment(int row, int col)
{
    QTableWidgetItem* it = cell(row, col);
    if (!it) return;
    QVariant own = it->data(Qt::UserRole + 1);
    int align = own.isValid() ? own.toInt() : (row < m_fixedRows ? FixedAlignment(col) : ColAlignment(col));
    it->setTextAlignment(toQt(align, it->text()));
}

QColor Grid::CellBackColor(int row, int col) const
{
    const QTableWidgetItem* it = cell(row, col);
    if (!it || it->background().style() == Qt::NoBrush) return palette().color(QPalette::Base);
    return it->background().color();
}
void Grid::setCellBackColor(int row, int col, const QColor& c)
{
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount()) return;
    ensureCell(row, col)->setBackground(c);
}
QColor Grid::CellForeColor(int row, int col) const
{
    const QTableWidgetItem* it = cell(row, col);
    if (!it || it->foreground().style() == Qt::NoBrush) return palette().color(QPalette::Text);
    return it->foreground().color();
}
void Grid::setCellForeColor(int row, int col, const QColor& c)
{
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount()) return;
    ensureCell(row, col)->setForeground(c);
}
void Grid::setCellFontBold(int row, int col, bool bold)
{
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount()) return;
    QTableWidgetItem* it = ensureCell(row, col);
    QFont f = it->font();
    f.setBold(bold);
    it->setFont(f);
}

void Grid::setMergeCells(bool on)
{
    m_mergeCells = on;
    refreshMerges();
}
bool Grid::MergeCol(int col) const { return m_mergeCol.value(col, false); }
void Grid::setMergeCol(int col, bool on)
{
    m_mergeCol.insert(col, on);
    refreshMerges();
}
bool Grid::MergeRow(int row) const { return m_mergeRow.value(row, false); }
void Grid::setMergeRow(int row, bool on)
{
    m_mergeRow.insert(row, on);
    refreshMerges();
}

void Grid::refreshMerges()
{
    clearSpans();
    if (!m_mergeCells) return;
    const int rows = rowCount();
    const int cols = columnCount();
    for (int c = 0; c < cols; ++c) {
        if (!MergeCol(c)) continue;
        int start = 0;
        for (int r = 1; r <= rows; ++r) {
            if (r == rows || TextMatrix(r, c) != TextMatrix(start, c) || TextMatrix(start, c).isEmpty()) {
                if (r - start > 1 && !TextMatrix(start, c).isEmpty()) setSpan(start, c, r - start, 1);
                start = r;
            }
        }
    }
    for (int r = 0; r < rows; ++r) {
        if (!MergeRow(r)) continue;
        int start = 0;
        for (int c = 1; c <= cols; ++c) {
            if (c == cols || TextMatrix(r, c) != TextMatrix(r, start) || TextMatrix(r, start).isEmpty()) {
                if (c - start > 1 && !TextMatrix(r, start).isEmpty() && rowSpan(r, start) == 1)
                    setSpan(r, start, 1, c - start);
                start = c;
            }
        }
    }
}

int Grid::TopRow() const
{
    const int r = rowAt(0);
    return r < 0 ? 0 : r;
}
void Grid::setTopRow(int row)
{
    if (row < 0 || row >= rowCount()) return;
    scrollToItem(ensureCell(row, 0), QAbstractItemView::PositionAtTop);
}
bool Grid::RowIsVisible(int row) const
{
    const int y = rowViewportPosition(row);
    return y >= 0 && y + rowHeight(row) <= viewport()->height();
}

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
    setUpdatesEnabled(on);
}

void Grid::styleFixed()
{
    for (int r = 0; r < m_fixedRows && r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) ensureCell(r, c)->setBackground(kFixedBack);
    for (int r = m_fixedRows; r < rowCount(); ++r)
        for (int c = 0; c < m_fixedCols && c < columnCount(); ++c) ensureCell(r, c)->setBackground(kFixedBack);
}
