/*
 * Lays one text box over whichever grid cell is being edited: editCell places and fills it, typing
 * and Enter reach the screen through its callbacks, and finish puts it away.
 */
#include "property/propertyui.h"

#include <QKeyEvent>

#include "common/grid.h"

CellEditor::CellEditor(Grid* grid, QWidget* parent) : QLineEdit(parent), m_grid(grid)
{
    hide();
    setFrame(false);
    // textEdited fires for typing but not for setText, so filling the box in editCell reports no
    // change.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (m_row >= 0 && edited) edited(m_row, m_col, t);
    });
}

void CellEditor::editCell(int row, int col, const QString& text)
{
    m_row = row;
    m_col = col;
    m_grid->setRow(row);
    m_grid->setCol(col);
    const QModelIndex index = m_grid->model()->index(row, col);
    // Scroll first: visualRect must measure the cell where it ends up.
    m_grid->scrollTo(index);
    const QRect r = m_grid->visualRect(index);
    const QPoint topLeft = m_grid->viewport()->mapTo(parentWidget(), r.topLeft());
    setGeometry(QRect(topLeft, r.size()));
    setText(text);
    show();
    raise();
    setFocus();
    selectAll();
}

void CellEditor::finish()
{
    hide();
    m_row = m_col = -1;
}

void CellEditor::keyPressEvent(QKeyEvent* e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && enterPressed && m_row >= 0) {
        enterPressed(m_row, m_col);
        return;
    }
    QLineEdit::keyPressEvent(e);
}
