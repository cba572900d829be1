#pragma once
// The text box laid over a grid cell for editing in place, which the property
// screens share.
#include <QLineEdit>
#include <QPointer>
#include <functional>

class Grid;
class QWidget;

// A one-line box laid over a grid cell. Every change is written into the cell at once,
// so nothing typed is lost when the user clicks elsewhere or saves.
class CellEditor : public QLineEdit {
public:
    CellEditor(Grid* grid, QWidget* parent);
    // Lays the box over (row, col), gives it the cell's text and the focus.
    void editCell(int row, int col);
    void finish(); // hides the box
    int row() const { return m_row; }
    int col() const { return m_col; }
    // Called after each change (row, col) and on Enter.
    std::function<void(int, int)> changed;
    std::function<void(int, int)> enterPressed;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    Grid* m_grid;
    int m_row = -1;
    int m_col = -1;
};
