/*
 * Floats a method list or a text box over a grid cell and passes what is entered to the screen's
 * callbacks. open() picks the editor by column and notes the cell and its text in m_row, m_col and
 * m_old; the commits write to that noted cell. eventFilter() turns Enter and focus loss into
 * commits. Hiding an editor or showing a message can itself move the focus, so hideAll() and the
 * commits raise m_busy meanwhile, which makes the filter stand aside.
 */
#include "commission/bandeditor.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "commission/modes.h"
#include "common/grid.h"
#include "common/messages.h"

BandCellEditor::BandCellEditor(Grid* grid, const QStringList& methods) : QObject(grid), m_grid(grid)
{
    setObjectName(QStringLiteral("bandCellEditor"));
    m_combo = new QComboBox(grid->viewport());
    m_combo->setObjectName(QStringLiteral("Combo2"));
    m_combo->hide();
    m_text = new QLineEdit(grid->viewport());
    m_text->setObjectName(QStringLiteral("Text2"));
    m_text->hide();
    setMethods(methods);
    m_combo->installEventFilter(this);
    m_text->installEventFilter(this);
    connect(m_combo, &QComboBox::activated, this, [this] {
        // The flag is read when an entry is chosen, so the screen may set it after construction.
        if (!commitMethodOnFocusLoss) commitMethod();
    });
}

void BandCellEditor::setMethods(const QStringList& methods)
{
    m_combo->clear();
    m_combo->addItems(methods);
    // Filling an empty combo box makes its first entry current; this takes that back.
    m_combo->setCurrentIndex(-1);
}

void BandCellEditor::place(QWidget* editor, int row, int col, bool fullHeight)
{
    const QRect cell = m_grid->visualRect(m_grid->model()->index(row, col));
    if (fullHeight) {
        editor->setGeometry(cell);
    } else {
        const int h = editor->sizeHint().height();
        // A cell from y 40 to 69 has its centre at 54, so a list 22 high starts at 43.
        editor->setGeometry(cell.left(), cell.center().y() - h / 2, cell.width(), h);
    }
    editor->show();
    editor->raise();
    editor->setFocus();
}

bool BandCellEditor::open(int row, int col)
{
    if (row < m_grid->FixedRows() || row >= m_grid->Rows()) return false;
    const QString text = valueOf ? valueOf(row, col) : QString();
    if (col == methodColumn) {
        m_row = row;
        m_col = col;
        m_old = text;
        const int at = m_combo->findText(text);
        // A text that is not in the list shows the first entry. A commit then stores that entry,
        // and as m_old keeps the cell's text it counts as a change.
        m_combo->setCurrentIndex(at >= 0 ? at : (m_combo->count() > 0 ? 0 : -1));
        place(m_combo, row, col, false);
        return true;
    }
    if (!numberColumns.contains(col) && !textColumns.contains(col)) return false;
    // Asked before the noted cell is replaced, so a refusal leaves m_row and m_col as they were.
    if (opens && !opens(row, col)) return false;
    m_row = row;
    m_col = col;
    m_old = text;
    m_text->setText(text);
    place(m_text, row, col, true);
    m_text->selectAll();
    return true;
}

void BandCellEditor::hideAll()
{
    m_busy = true;
    m_combo->hide();
    m_text->hide();
    m_busy = false;
}

void BandCellEditor::hideTextBox()
{
    m_text->hide();
}

bool BandCellEditor::isOpen() const
{
    return m_combo->isVisible() || m_text->isVisible();
}

void BandCellEditor::commitMethod()
{
    if (!m_combo->isVisible() || m_row < 0 || m_row >= m_grid->Rows()) return;
    const QString method = m_combo->currentText();
    m_busy = true;
    m_combo->hide();
    m_busy = false;
    // The method goes into the row first, so methodWritten finds it there when it adjusts the
    // other values.
    if (store) store(m_row, methodColumn, method);
    if (methodWritten) methodWritten(m_row, method);
    if (method != m_old && changed) changed();
}

bool BandCellEditor::commitText()
{
    // True also when nothing is open, so a caller asking whether it may go on is not held up.
    if (!m_text->isVisible() || m_row < 0 || m_row >= m_grid->Rows()) return true;
    const QString typed = m_text->text();
    QString value = typed;
    if (!textColumns.contains(m_col)) {
        const commission::CellNumber n = commission::readCellNumber(typed);
        if (!n.refusal.isEmpty()) {
            // The message takes the focus from the box; without the flag the same text would be
            // committed and refused again.
            m_busy = true;
            Messages::tell(n.refusal);
            m_busy = false;
            m_text->setFocus();
            return false;
        }
        value = n.text;
    }
    if (store) store(m_row, m_col, value);
    m_busy = true;
    m_text->clear();
    m_text->hide();
    m_busy = false;
    // Compared after formatting: typing 5 over "5.00" gives "5.00" and is no change.
    if (value != m_old && changed) changed();
    return true;
}

bool BandCellEditor::eventFilter(QObject* watched, QEvent* e)
{
    if (m_busy) return QObject::eventFilter(watched, e);
    if (watched == m_text && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            commitText();
            return true;
        }
    }
    if (e->type() == QEvent::FocusOut) {
        // Dropping the list down also takes the focus from the combo box; that is not leaving it.
        if (watched == m_combo && commitMethodOnFocusLoss && m_combo->isVisible() && !m_combo->view()->isVisible()) commitMethod();
        if (watched == m_text && commitTextOnFocusLoss && m_text->isVisible()) {
            // Blanks left behind are stored as an empty text without readCellNumber, so no message
            // appears on leaving. Enter goes through commitText() and its check.
            if (m_text->text().trimmed().isEmpty()) {
                if (m_row >= 0 && m_row < m_grid->Rows() && store) store(m_row, m_col, QString());
                m_busy = true;
                m_text->hide();
                m_busy = false;
            } else {
                commitText();
            }
        }
    }
    return QObject::eventFilter(watched, e);
}
