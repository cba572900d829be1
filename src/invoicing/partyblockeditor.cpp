/*
 * Keeps a party block's texts in a list beside the grid and moves one shared line edit down the
 * value column. showTexts fills both, openAt places the editor over a row, and enter writes the
 * edit back and goes on to the next row.
 */
#include "invoicing/partyblockeditor.h"

#include <QLineEdit>

#include "common/grid.h"
#include "invoicing/frm百旺增值税发票打印_columns.h"

namespace invoicing {
namespace PG = taxinvoicewindow::partygrid;
} // namespace invoicing

using namespace invoicing;

PartyBlockEditor::PartyBlockEditor(Grid* g, QLineEdit* e, QWidget* surface) : QObject(surface), grid(g), editor(e), m_surface(surface)
{
}

void PartyBlockEditor::showTexts(const QStringList& texts)
{
    m_texts = texts;
    for (int i = 0; i < PG::RowCount; ++i) grid->setTextMatrix(i, PG::Value, m_texts.value(i));
}

void PartyBlockEditor::openAt(int row)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, PG::Value));
    // The cell rectangle is in viewport coordinates, but the editor is positioned on the surface,
    // so the corner is mapped across first.
    const QPoint at = grid->viewport()->mapTo(m_surface, cell.topLeft());
    editor->setGeometry(QRect(at, cell.size()));
    editor->setText(m_texts.value(row));
    // Selected whether the focus arrives now or stays on from the row above (Enter).
    editor->selectAll();
    editor->show();
    editor->raise();
    editor->setFocus();
    m_row = row;
}

void PartyBlockEditor::hideEditor()
{
    editor->hide();
}

void PartyBlockEditor::enter()
{
    const int r = m_row;
    if (r >= 0 && r < m_texts.size()) m_texts[r] = editor->text();
    grid->setTextMatrix(r, PG::Value, m_texts.value(r));
    // BankAccount ends the walk: Enter there stores the text and closes the editor.
    if (r >= PG::BankAccount) {
        editor->hide();
        return;
    }
    openAt(r + 1);
}
