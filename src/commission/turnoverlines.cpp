/*
 * Keeps a list of turnover lines and a grid in step, and moves what is typed in one floating line
 * edit into the line behind the edited cell. An edit starts in openEditor and ends through the
 * event filter, on Enter or on loss of focus. Both ways change the kept line first and then
 * repaint its row from it, so the cells only mirror the list. A typed turnover is also handed to
 * the onTurnoverTyped callback, and takeCommission writes a computed result back to the row. Grid
 * row r stands for list entry r - 1, which every method here relies on.
 */
#include "commission/turnoverlines.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "commission/frm商户营业额输入_columns.h"
#include "commission/commissionframe.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/text.h"

using namespace commission;

namespace {

// Gives the number with two decimals, or an empty string for blank or unparsable text; the editor
// methods take empty as the sign to refuse the input.
QString typedNumber(const QString& text)
{
    const std::optional<Decimal> d = text.trimmed().isEmpty() ? std::nullopt : Decimal::parse(text);
    return d ? d->toString(2) : QString();
}

} // namespace

TurnoverLines::TurnoverLines(Grid* grid) : QObject(grid->viewport()), m_grid(grid)
{
    setObjectName(QStringLiteral("turnoverLines"));
    cellEditor = new QLineEdit(m_grid->viewport());
    cellEditor->setObjectName(QStringLiteral("Text2"));
    cellEditor->hide();
    cellEditor->installEventFilter(this);
}

// The highlighted row must be forgotten too, or the next highlight would start from a row that is
// gone.
void TurnoverLines::clear()
{
    m_grid->clearBody();
    m_lines.clear();
    m_highlighted = -1;
}

void TurnoverLines::append(const QList<turnover::TurnoverLine>& rows)
{
    // Redraw is held back until every row is in.
    m_grid->setRedraw(false);
    for (const turnover::TurnoverLine& l : rows) {
        const int row = m_grid->AddItem(turnover::cellsOf(l));
        m_lines << l;
        m_grid->setCellForeColor(row, turnover::ColStandard, QColor(0, 0, 255));
        commission::widenColumns(m_grid, row, turnover::kLastShownCol);
    }
    m_grid->setRedraw(true);
}

void TurnoverLines::showLine(int row)
{
    const QStringList cells = turnover::cellsOf(m_lines.at(row - 1));
    for (int c = 0; c < turnover::ColCount; ++c) m_grid->setTextMatrix(row, c, cells.at(c));
}

void TurnoverLines::highlight(int row)
{
    if (m_highlighted != row) m_highlighted = commission::moveHighlight(m_grid, m_highlighted, row, turnover::ColCount - 1);
}

void TurnoverLines::forgetHighlight()
{
    m_highlighted = -1;
}

// A row without a kept line, or a column beyond its cells, opens the editor empty. The row and
// column are remembered because the edit ends later, in editorEntered or editorLeft.
void TurnoverLines::openEditor(int row, int col, bool formatted)
{
    const QStringList shown = holds(row) ? turnover::cellsOf(lineAt(row)) : QStringList();
    const QString text = col < shown.size() ? shown.at(col) : QString();
    编辑行号 = row;
    编辑列号 = col;
    cellEditor->setText(formatted ? typedNumber(text) : text);
    cellEditor->setGeometry(m_grid->visualRect(m_grid->model()->index(row, col)));
    cellEditor->show();
    cellEditor->raise();
    cellEditor->setFocus();
    cellEditor->selectAll();
}

void TurnoverLines::hideEditor()
{
    // Hiding a focused widget makes it lose the focus; the busy flag keeps that event from
    // reaching editorLeft and storing the text a second time.
    m_editorBusy = true;
    cellEditor->hide();
    m_editorBusy = false;
}

bool TurnoverLines::editorEntered()
{
    const int row = 编辑行号, col = 编辑列号;
    // The lines may have been emptied since the editor opened, so the remembered row is checked
    // before line() indexes the list.
    if (row < 1 || row >= m_grid->Rows() || row > m_lines.size()) return true;
    const QString typed = cellEditor->text();
    if (col == turnover::ColRemark) {
        line(row).remark = typed;
        showLine(row);
        hideEditor();
        return true;
    }
    const QString number = typedNumber(typed);
    if (number.isEmpty()) {
        // The message takes the focus from the editor, which must not count as leaving the cell.
        m_editorBusy = true;
        Messages::tell(S("请输入数字！"));
        m_editorBusy = false;
        cellEditor->setFocus();
        return false;
    }
    setTypedFigure(row, col, number);
    // Hidden before the callback runs, so anything the callback shows cannot trigger editorLeft
    // for this edit.
    hideEditor();
    if (col == turnover::ColTurnover && onTurnoverTyped) onTurnoverTyped(row, number);
    return true;
}

void TurnoverLines::editorLeft()
{
    const int row = 编辑行号, col = 编辑列号;
    // Leaving the editor blank abandons the edit and keeps the line as it was, remarks included;
    // Enter, by contrast, stores an empty remark.
    if (row < 1 || row >= m_grid->Rows() || row > m_lines.size() || cellEditor->text().trimmed().isEmpty()) {
        hideEditor();
        return;
    }
    if (col == turnover::ColRemark) {
        line(row).remark = cellEditor->text();
        showLine(row);
        hideEditor();
        return;
    }
    // Without a typed basis the amount is a computed figure, so what stands in the editor is
    // dropped.
    if (col == turnover::ColAmount && !(amountIsTyped && amountIsTyped())) {
        hideEditor();
        return;
    }
    const QString number = typedNumber(cellEditor->text());
    if (number.isEmpty()) {
        m_editorBusy = true;
        Messages::tell(S("请输入数字！"));
        cellEditor->clear();
        m_editorBusy = false;
        cellEditor->setFocus();
        return;
    }
    setTypedFigure(row, col, number);
    hideEditor();
    if (col == turnover::ColTurnover && onTurnoverTyped) onTurnoverTyped(row, number);
}

void TurnoverLines::setTypedFigure(int row, int col, const QString& number)
{
    turnover::TurnoverLine& l = line(row);
    (col == turnover::ColAmount ? l.amount : l.turnover) = number;
    showLine(row);
}

bool TurnoverLines::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == cellEditor && !m_editorBusy) {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                editorEntered();
                // Enter is consumed here, while a focus-out goes on to the line edit, which needs
                // it for its own state.
                return true;
            }
        } else if (e->type() == QEvent::FocusOut && cellEditor->isVisible()) {
            editorLeft();
        }
    }
    return QObject::eventFilter(watched, e);
}

// Without a standard only the turnover is dropped and the amount stays; the other faults clear
// both. The standard's terms already in the line are left alone on any fault.
void TurnoverLines::takeCommission(int row, const turnover::Commission& c)
{
    switch (c.fault) {
    case turnover::CommissionFault::NoStandard:
        cellEditor->clear();
        hideEditor();
        line(row).turnover.clear();
        showLine(row);
        return;
    case turnover::CommissionFault::OutOfRange: cellEditor->clear(); [[fallthrough]];
    case turnover::CommissionFault::Negative:
    case turnover::CommissionFault::Zero:
        line(row).turnover.clear();
        line(row).amount.clear();
        showLine(row);
        return;
    case turnover::CommissionFault::None: break;
    }
    // A term the computation left unset becomes an empty cell, not a zero.
    const auto plain = [](const std::optional<Decimal>& d) { return d ? d->toPlainString() : QString(); };
    turnover::TurnoverLine& l = line(row);
    l.amount = c.amount.toString(2);
    l.cap = c.cap.toPlainString();
    l.takeHigher = c.takeHigherCodes;
    l.rate = plain(c.rate);
    l.fixed = plain(c.fixedFee);
    l.upper = plain(c.upper);
    l.lower = plain(c.lower);
    l.mode = c.modeCode;
    showLine(row);
    commission::widenColumns(m_grid, row, turnover::kLastShownCol);
}

// The row stays listed with its contract and month; id 0 marks it as not stored.
void TurnoverLines::forgetRecord(int row)
{
    turnover::TurnoverLine& l = line(row);
    l.turnover.clear();
    l.amount.clear();
    l.remark.clear();
    l.id = 0;
    l.settled = false;
    showLine(row);
}

void TurnoverLines::markSettled(int row, qint64 receivableId)
{
    turnover::TurnoverLine& l = line(row);
    l.settled = true;
    l.receivableId = receivableId;
    showLine(row);
}
