#pragma once
// The text-matrix grid every screen lists its rows in.
//
// The grid is a matrix of text cells numbered from 0, fixed rows and fixed
// columns included: with one fixed row, TextMatrix(0, c) is the heading of column
// c and the data start at row 1. Fixed cells are drawn as headings and stay in
// view while the body scrolls. Measures are in twips (1/1440 inch, 15 twips to a
// pixel on the screen), as stored layouts and printouts use them. Alignments use
// the codes 1 left, 4 centred, 7 right, 9 general (text left, numbers right).
//
// How the fixed cells stay in view: the grid's own view shows the body only (its
// fixed rows and columns are hidden); three small views over the same model show
// the fixed rows (top strip), the fixed columns (left strip) and their crossing
// (corner). They sit where the table's headers would be, so the body scrolls
// underneath them. Clicks on them arrive through the same signals as body clicks.
#include <QColor>
#include <QPixmap>
#include <QMap>
#include <QTableWidget>

class QTableView;
class GridDelegate;

class Grid : public QTableWidget {
    Q_OBJECT
public:
    enum Align { AlignLeft = 1, AlignCenter = 4, AlignRight = 7, AlignGeneral = 9 };
    static constexpr int kTwipsPerPixel = 15;

    explicit Grid(QWidget* parent = nullptr);
    ~Grid() override;

    // Size of the matrix, fixed rows and columns included. Growing keeps the
    // existing cells; shrinking drops the rows/columns beyond.
    int Rows() const;
    void setRows(int n);
    int Cols() const;
    void setCols(int n);
    int FixedRows() const { return m_fixedRows; }
    void setFixedRows(int n);
    int FixedCols() const { return m_fixedCols; }
    void setFixedCols(int n);

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // Appends a row; `cells` fill its columns from column 0. Returns its index.
    int AddItem(const QStringList& cells);
    // Removes one row (a body row).
    void RemoveItem(int row);
    // Keeps the fixed rows, removes every body row.
    void clearBody();

    // Current cell (row, column in matrix numbers); -1 when none.
    int Row() const;
    void setRow(int row);
    int Col() const;
    void setCol(int col);
    // End column of the selection.
    int ColSel() const;
    void setColSel(int col);
    // First selected and last selected body rows (in matrix numbers).
    int RowSel() const;

    // Widths and heights in twips. Column/row -1 sets every column/row.
    // A width read back is the one set, as long as nothing resized the column since.
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);

    // Body alignment of a column, and the alignment of its fixed (heading) cells.
    // Column -1 sets every column.
    int ColAlignment(int col) const;
    void setColAlignment(int col, int align);
    int FixedAlignment(int col) const;
    void setFixedAlignment(int col, int align);
    // Alignment of one cell (overrides the column's).
    void setCellAlignment(int row, int col, int align);
    // The alignment code a cell is drawn with: its own, else its column's body or
    // heading alignment. General (9) stays 9; see DisplayAlignment for the side.
    int CellAlignment(int row, int col) const;
    // The side a cell's text is drawn on (general resolved by the text).
    Qt::Alignment DisplayAlignment(int row, int col) const;

    QColor CellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, const QColor& c);
    QColor CellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, const QColor& c);
    void setCellFontBold(int row, int col, bool bold);
    bool CellFontBold(int row, int col) const;
    // A picture shown centred in the cell (over the whole block when the cell heads a
    // merged block), drawn over its text; a null pixmap removes it.
    void setCellPicture(int row, int col, const QPixmap& picture);
    QPixmap CellPicture(int row, int col) const;
    // Background of the fixed cells that have no colour of their own.
    QColor BackColorFixed() const { return m_fixedBack; }

    // Merging: with MergeCells on, runs of equal adjacent texts in a column whose
    // MergeCol flag is set (and in a row whose MergeRow flag is set) show as one cell.
    // Empty texts never merge, and a run never crosses the edge of the fixed rows
    // or fixed columns. Column runs are laid first; a row run stops at a cell that
    // a column run already covers.
    //
    // The merge mode says how the column runs are laid: MergeFree lays each flagged
    // column on its own; MergeRestrictColumns lets a cell join the cell above only when
    // every cell to its left in a flagged column joins its own cell above too, so a
    // column's runs never cross a run boundary of a flagged column to its left (two
    // consecutive records with one equal name stay two cells). setMergeCells(true)
    // is MergeFree.
    enum MergeMode { MergeNever = 0, MergeFree = 1, MergeRestrictColumns = 3 };
    bool MergeCells() const { return m_mergeCells; }
    void setMergeCells(bool on);
    MergeMode mergeMode() const;
    void setMergeMode(MergeMode mode);
    bool MergeCol(int col) const;
    void setMergeCol(int col, bool on);
    bool MergeRow(int row) const;
    void setMergeRow(int row, bool on);
    // Re-applies the merged spans after texts changed. Text changes schedule it
    // for the next turn of the event loop; call it to have the spans at once.
    void refreshMerges();
    // The merged block a cell belongs to, in matrix numbers (x = column, y = row);
    // a 1x1 rectangle for a cell that is not merged.
    QRect MergedRange(int row, int col) const;

    // Cell text wrapping: off by default (texts wider than their cell are clipped on
    // one line). On, a text wraps inside its cell, at word boundaries where it has them,
    // and a row made taller shows every line; in the fixed strips as in the body.
    bool CellWordWrap() const { return wordWrap(); }
    void setCellWordWrap(bool on);

    // First scrollable row shown at the top, and whether a row is in view.
    // Fixed rows are always in view; a body row counts when it is shown whole.
    int TopRow() const;
    void setTopRow(int row);
    bool RowIsVisible(int row) const;

    // Arbitrary data per row (a screen keeps its row identity here, never a position).
    QVariant RowData(int row) const;
    void setRowData(int row, const QVariant& v);

    // Suspends repainting while many cells change (Redraw = false), as screens do when filling.
    void setRedraw(bool on);
    bool Redraw() const { return m_redraw; }

    // The views that show the fixed rows / fixed columns / their crossing (for
    // screenshots and tests; screens do not need them).
    QTableView* fixedRowsView() const { return m_top; }
    QTableView* fixedColsView() const { return m_left; }

signals:
    // The current cell changed by the user or by setRow/setCol.
    void cellEntered(int row, int col);
    // A click on a cell (matrix numbers) and a double-click.
    void cellClickedAt(int row, int col);
    void cellDoubleClickedAt(int row, int col);

protected:
    void updateGeometries() override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    friend class GridDelegate;
    QTableWidgetItem* cell(int row, int col) const;
    QTableWidgetItem* ensureCell(int row, int col);
    bool inRange(int row, int col) const;
    bool isFixed(int row, int col) const { return row < m_fixedRows || col < m_fixedCols; }
    Qt::Alignment toQt(int align, const QString& text) const;
    QTableView* makeStrip();
    QList<QTableView*> strips() const;
    void applyFixedLayout();
    void syncStripSizes();
    void scheduleMerges();
    void onStripClicked(const QModelIndex& idx, bool twice);
    QTableView* viewFor(int row, int col) const;

    int m_fixedRows = 1;
    int m_fixedCols = 0;
    int m_hiddenRows = 0; // rows hidden in the body views for the current fixed rows
    int m_hiddenCols = 0;
    bool m_mergeCells = false;
    bool m_restrictColumns = false;
    bool m_mergesPending = false;
    bool m_redraw = true;
    bool m_layingOut = false;
    QColor m_fixedBack;
    QHash<int, int> m_colAlign;
    QHash<int, int> m_fixedAlign;
    QHash<int, bool> m_mergeCol;
    QHash<int, bool> m_mergeRow;
    // The merged runs as laid: per column (first row -> rows) and per row (first column -> columns).
    QHash<int, QMap<int, int>> m_colRuns;
    QHash<int, QMap<int, int>> m_rowRuns;
    // Twips as set, with the pixel size they were set to (read back exactly while it holds).
    QHash<int, QPair<int, int>> m_colTwips;
    QHash<int, QPair<int, int>> m_rowTwips;
    QTableView* m_top = nullptr;
    QTableView* m_left = nullptr;
    QTableView* m_corner = nullptr;
    GridDelegate* m_delegate = nullptr;
};
