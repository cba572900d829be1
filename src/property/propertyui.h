#pragma once
// The text box laid over a grid cell for editing in place, which the property
// screens share.
#include <QLineEdit>
#include <QPointer>
#include <functional>

class Grid;
class QWidget;

// A one-line box laid over a grid cell. The screen keeps the rows the grid shows: the
// box starts from the row's text and hands every change back at once (`edited`), so
// nothing typed is lost when the user clicks elsewhere or saves; the screen writes it
// into its row and the cell.
class CellEditor : public QLineEdit {
public:
    CellEditor(Grid* grid, QWidget* parent);
    // Lays the box over (row, col) with `text`, the row's value of that column, and
    // gives it the focus.
    void editCell(int row, int col, const QString& text);
    void finish(); // hides the box
    int row() const { return m_row; }
    int col() const { return m_col; }
    // Called after each change with the box's text (row, col, text), and on Enter (row, col).
    std::function<void(int, int, const QString&)> edited;
    std::function<void(int, int)> enterPressed;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    Grid* m_grid;
    int m_row = -1;
    int m_col = -1;
};
