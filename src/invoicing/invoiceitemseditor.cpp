/*
 * Shows fee-item rows in a grid and edits one cell at a time through a single line edit laid over
 * it. m_shown holds the texts and the grid only pictures them: opening a cell reads from m_shown,
 * and Enter writes back to it and then repaints the cell. openEditor sets m_editRow and m_editCol,
 * which tell the key filter and editorEntered which cell is meant. Grid row 0 is the heading, so
 * grid row n stands for m_shown[n - 1].
 */
#include "invoicing/invoiceitemseditor.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/grid.h"
#include "common/listscreen.h"

using namespace invoicing;

namespace {

// The order is relied on: headings and widths are listed in it, openEditorIfEditable tests the
// range ColAccount to ColRate, and Enter moves on by adding one.
enum ItemCol { ColNo, ColFee, ColDisplay, ColAccount, ColCode, ColName, ColRate, ColId, ItemColCount };

// The text of a row that a column of the items grid shows and its editor changes.
QString* invoiceItemCell(InvoiceItemRow& r, int col)
{
    // The number, fee and id columns have no editable text and give nullptr, which callers must
    // test for.
    switch (col) {
    case ColDisplay: return &r.displayName;
    case ColAccount: return &r.account;
    case ColCode: return &r.goodsCode;
    case ColName: return &r.goodsName;
    case ColRate: return &r.rate;
    default: return nullptr;
    }
}

} // namespace

InvoiceItemsEditor::InvoiceItemsEditor(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("itemsEditor")); // the grid with its cell editor
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    grid = new Grid(this);
    grid->setObjectName(QStringLiteral("MSFlexGrid1"));
    grid->setCols(ItemColCount);
    grid->setRows(1);
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    const QStringList heads{QStringLiteral("序"),
                            QStringLiteral("收费项目"),
                            QStringLiteral("显示名称"),
                            QStringLiteral("应税科目"),
                            QStringLiteral("税控盘对应项目编号"),
                            QStringLiteral("税控盘对应项目名称"),
                            QStringLiteral("税率（%）"),
                            QString()};
    const int widths[] = {500, 1800, 1500, 2400, 2400, 2400, 1100, 0};
    for (int c = 0; c < ItemColCount; ++c) {
        grid->setTextMatrix(0, c, heads[c]);
        grid->setFixedAlignment(c, Grid::AlignCenter);
        grid->setColWidth(c, widths[c]);
        grid->setColAlignment(c, c == ColRate ? Grid::AlignRight : c == ColNo ? Grid::AlignCenter : Grid::AlignLeft);
    }
    layout->addWidget(grid);

    // Child of the viewport, because visualRect gives cell positions in viewport coordinates.
    cellEditor = new QLineEdit(grid->viewport());
    cellEditor->setObjectName(QStringLiteral("Text1"));
    cellEditor->hide();
    cellEditor->installEventFilter(this);
    accountPickerButton = new QToolButton(grid->viewport());
    accountPickerButton->setObjectName(QStringLiteral("Command3"));
    accountPickerButton->setText(QStringLiteral("…"));
    accountPickerButton->hide();

    // The editor is placed only when a cell opens, so after a scroll it would lie over another
    // cell. Hiding it commits nothing.
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { hideEditor(); });
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { hideEditor(); });
    connect(accountPickerButton, &QToolButton::clicked, this, [this] {
        if (onPickAccount) onPickAccount();
    });
    connect(grid, &Grid::cellClickedAt, this, [this](int r, int c) {
        if (onCellClicked) onCellClicked(r, c);
    });
}

void InvoiceItemsEditor::setGridEnabled(bool enabled)
{
    grid->setEnabled(enabled);
}

QString InvoiceItemsEditor::editorText() const
{
    return cellEditor->text();
}

void InvoiceItemsEditor::setEditorText(const QString& text)
{
    cellEditor->setText(text);
}

void InvoiceItemsEditor::showRows(const QList<InvoiceItemRow>& rows)
{
    grid->setRedraw(false);
    // Drops the old data rows and keeps the heading.
    grid->setRows(1);
    m_shown = rows;
    for (int i = 0; i < rows.size(); ++i) {
        const InvoiceItemRow& r = rows[i];
        // An id of 0 means no stored row yet, and is shown as an empty text in the zero-width last
        // column.
        appendGridRow(grid, r.id,
                      {QString::number(i + 1), r.feeText(), r.displayName, r.account, r.goodsCode, r.goodsName, r.rate,
                       r.id ? QString::number(r.id) : QString()});
    }
    grid->setRedraw(true);
}

QString InvoiceItemsEditor::shownCell(int row, int col) const
{
    if (row < 1 || row > m_shown.size()) return QString();
    // Works on a copy because invoiceItemCell hands out a writable pointer and needs a non-const
    // row.
    InvoiceItemRow r = m_shown.at(row - 1);
    const QString* text = invoiceItemCell(r, col);
    return text ? *text : QString();
}

void InvoiceItemsEditor::hideEditor()
{
    cellEditor->hide();
    accountPickerButton->hide();
}

void InvoiceItemsEditor::openEditorIfEditable(int row, int col)
{
    if (grid->Rows() <= 1 || row < 1) return;
    if (col >= ColAccount && col <= ColRate) openEditor(row, col);
}

void InvoiceItemsEditor::openEditor(int row, int col)
{
    m_editRow = row;
    m_editCol = col;
    const QRect cell = grid->visualRect(grid->model()->index(row, col));
    cellEditor->setGeometry(cell);
    cellEditor->setText(shownCell(row, col));
    // An account enters the box only through setEditorText; Enter still commits it like typed
    // text.
    cellEditor->setReadOnly(col == ColAccount);
    cellEditor->show();
    cellEditor->raise();
    cellEditor->setFocus();
    // With everything selected, the first key typed replaces the old text.
    cellEditor->selectAll();
    if (col == ColAccount) {
        // The button is square up to 24 pixels wide and ends flush with the cell. QRect::right()
        // is left + width - 1, hence the + 1: a cell at x 100, 160 wide and 20 high, puts it at
        // 259 - 20 + 1 = 240, covering 240 to 259.
        const int w = std::min(cell.height(), 24);
        accountPickerButton->setGeometry(cell.right() - w + 1, cell.top(), w, cell.height());
        accountPickerButton->show();
        accountPickerButton->raise();
    } else {
        accountPickerButton->hide();
    }
}

bool InvoiceItemsEditor::editorKeyRefused(const QString& text) const
{
    // Keys that carry no text, such as the arrows, and backspace pass in every column.
    if (text.isEmpty() || text.at(0) == QLatin1Char('\b')) return false;
    const QChar ch = text.at(0);
    // isDigit also accepts digits of other scripts, full-width ones included; the bound of 127
    // leaves only 0 to 9.
    if (m_editCol == ColCode) return !ch.isDigit() || ch.unicode() > 127;
    if (m_editCol == ColRate) {
        // A second point is refused unless the selection about to be replaced holds the first.
        // With "6.5" and nothing selected "." is refused; with all of it selected it is accepted.
        if (ch == QLatin1Char('.')) return cellEditor->text().contains(QLatin1Char('.')) && !cellEditor->selectedText().contains(QLatin1Char('.'));
        return !ch.isDigit() || ch.unicode() > 127;
    }
    return false;
}

bool InvoiceItemsEditor::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == cellEditor && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Returning true consumes the key, so the line edit never handles Enter itself.
            editorEntered();
            return true;
        }
        if (editorKeyRefused(k->text())) return true;
    }
    return QWidget::eventFilter(watched, e);
}

void InvoiceItemsEditor::editorEntered()
{
    // m_editRow is -1 until a cell has been opened, so there is nothing to commit.
    if (m_editRow < 1) return;
    if (onEdited) onEdited();
    // What is typed goes into the row as it stands; the grid shows the row.
    if (m_editRow <= m_shown.size())
        if (QString* text = invoiceItemCell(m_shown[m_editRow - 1], m_editCol)) *text = cellEditor->text();
    grid->setTextMatrix(m_editRow, m_editCol, shownCell(m_editRow, m_editCol));
    // The rate is the last editable cell; going on would open the hidden id column.
    if (m_editCol == ColRate) {
        hideEditor();
        return;
    }
    const int next = m_editCol + 1;
    openEditor(m_editRow, next);
    // An empty goods name is offered the fee item's own name, selected so that typing replaces it.
    // It is a proposal in the box only: the row takes it when Enter commits this cell.
    if (next == ColName && cellEditor->text().isEmpty()) {
        cellEditor->setText(m_editRow <= m_shown.size() ? m_shown.at(m_editRow - 1).feeName : QString());
        cellEditor->selectAll();
    }
}
