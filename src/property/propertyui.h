#pragma once
// Small pieces the property screens share: the status bar with the operator, and the
// text box laid over a grid cell for editing in place.
#include <QLineEdit>
#include <QPointer>
#include <functional>

class Grid;
class QStatusBar;
class QWidget;

// A status bar showing "操作员", "部门" and "岗位" of the signed-in user, then the date and time.
QStatusBar* makeOperatorStatusBar(QWidget* parent);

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
