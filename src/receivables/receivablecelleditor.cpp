/*
 * Keeps one line edit for the whole list and moves it from cell to cell: openAt places, fills and
 * focuses it, and Enter calls onEnter, which leaves the box open unless the callback hides it.
 */
#include "receivables/receivablecelleditor.h"

#include <QLineEdit>

#include "common/inputfilters.h"

ReceivableCellEditor::ReceivableCellEditor(QWidget* listViewport, QObject* parent) : QObject(parent)
{
    m_edit = new QLineEdit(listViewport);
    m_edit->setObjectName(QStringLiteral("Text7"));
    m_edit->setStyleSheet(QStringLiteral("background: rgb(182, 250, 192);"));
    m_edit->hide();
    m_numberKeys = new NumberKeyFilter(m_edit, NumberKeyFilter::Decimal);
    connect(m_edit, &QLineEdit::returnPressed, this, [this] {
        // Calling an empty std::function throws, so Enter does nothing until a callback is set.
        if (onEnter) onEnter();
    });
}

void ReceivableCellEditor::openAt(const QRect& cell, const QString& text, bool numbers)
{
    // Taken off at each opening; otherwise a text cell would keep the number limit of the cell
    // edited before.
    m_edit->removeEventFilter(m_numberKeys);
    if (numbers) m_edit->installEventFilter(m_numberKeys);
    m_edit->setGeometry(cell);
    m_edit->setText(text);
    m_edit->show();
    m_edit->raise();
    m_edit->selectAll();
    m_edit->setFocus();
}

void ReceivableCellEditor::hide()
{
    m_edit->hide();
}

bool ReceivableCellEditor::isOpen() const
{
    return m_edit->isVisible();
}

QString ReceivableCellEditor::text() const
{
    return m_edit->text();
}

void ReceivableCellEditor::clear()
{
    m_edit->clear();
}
