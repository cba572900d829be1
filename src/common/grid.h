#pragma once
// The text-matrix grid every screen lists its rows in.
//
// The grid is a matrix of text cells numbered from 0, fixed rows and fixed
// columns included: with one fixed row, TextMatrix(0, c) is the heading of column
// c and the data start at row 1. Fixed cells are drawn as headings and stay in
// view while the body scrolls. Measures are in twips (1/1440 inch, 15 twips to a
// pixel on the screen), as stored layouts and printouts use them. Alignments use
// the codes 1 left, 4 centred, 7 right, 9 general (text left, numbers right).
#include <QColor>
#include <QTableWidget>

class Grid : public QTableWidget {
    Q_OBJECT
public:
    enum Align { AlignLeft = 1, AlignCenter = 4, AlignRight = 7, AlignGeneral = 9 };
    static constexpr int kTwipsPerPixel = 15;

    explicit Grid(QWidget* parent = nullptr);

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

    // Widths and heights in twips.
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);

    // Body alignment of a column, and the alignment of its fixed (heading) cells.
    int ColAlignment(int col) const;
    void setColAlignment(int col, int align);
    int FixedAlignment(int col) const;
    void setFixedAlignment(int col, int align);
    // Alignment of one cell (overrides the column's).
    void setCellAlignment(int row, int col, int align);

    QColor CellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, const QColor& c);
    QColor CellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, const QColor& c);
    void setCellFontBold(int row, int col, bool bold);

    // Merging: with MergeCells on, runs of equal adjacent texts in a column whose
    // MergeCol flag is set (and in a row whose MergeRow flag is set) show as one cell.
    bool MergeCells() const { return m_mergeCells; }
    void setMergeCells(bool on);
    bool MergeCol(int col) const;
    void setMergeCol(int col, bool on);
    bool MergeRow(int row) const;
    void setMergeRow(int row, bool on);
    // Re-applies the merged spans after texts changed (called by the setters that need it).
    void refreshMerges();

    // First scrollable row shown at the top, and whether a row is in view.
    int TopRow() const;
    void setTopRow(int row);
    bool RowIsVisible(int row) const;

    // Arbitrary data per row (a screen keeps its row identity here, never a position).
    QVariant RowData(int row) const;
    void setRowData(int row, const QVariant& v);

    // Suspends repainting while many cells change (Redraw = false), as screens do when filling.
    void setRedraw(bool on);

signals:
    // The current cell changed by the user or by setRow/setCol.
    void cellEntered(int row, int col);
    // A click on a cell (matrix numbers) and a double-click.
    void cellClickedAt(int row, int col);
    void cellDoubleClickedAt(int row, int col);

private:
    QTableWidgetItem* cell(int row, int col) const;
    QTableWidgetItem* ensureCell(int row, int col);
    void styleFixed();
    Qt::Alignment toQt(int align, const QString& text) const;
    void applyAlignment(int row, int col);

    int m_fixedRows = 1;
    int m_fixedCols = 0;
    bool m_mergeCells = false;
    QHash<int, int> m_colAlign;
    QHash<int, int> m_fixedAlign;
    QHash<int, bool> m_mergeCol;
    QHash<int, bool> m_mergeRow;
};
