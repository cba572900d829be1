/*
 * Copies lines of an old receipt onto a new one, prices them and lets the cashier edit them cell
 * by cell. Each line stands both in m_lines and in the grid, so additions, edits and deletions go
 * to both. copyLine adds a line and opens the editor on its summary. Enter writes the cell and
 * moves on; at the quantity the line is recounted and the totals are summed again. linesChanged
 * then lets a stored receipt follow.
 */
#include "exchange/newreceiptlines.h"

#include <QHBoxLayout>

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/inputfilters.h"
#include "common/messages.h"
#include "common/text.h"
#include "exchange/exchangescreenparts.h"
#include "exchange/newreceiptchoices.h"

using namespace exchange;
using namespace exchange::exchangescreen;

NewReceiptLines::NewReceiptLines(NewReceiptChoices& choices, QFrame* panel, QVBoxLayout* column) : QObject(panel), m_choices(choices)
{
    setObjectName(S("newReceiptLines"));
    // The sum boxes start on the panel because the strip does not exist yet; placeOnStrip moves
    // them there.
    m_amountBox = namedLineEdit(panel, QStringLiteral("Text3_7"));
    m_taxBox = namedLineEdit(panel, QStringLiteral("Text3_19"));
    m_lineGrid = new Grid(panel);
    m_lineGrid->setObjectName(S("MSFlexGrid2"));
    declareColumns(m_lineGrid, lineColumns(kLineCols));
    column->addWidget(m_lineGrid, 1);
    m_cellEditor = new QLineEdit(m_lineGrid->viewport());
    m_cellEditor->setObjectName(S("Text5"));
    hideEditor();
    m_cellEditor->installEventFilter(this);
    m_lineGrid->installEventFilter(this);

    connect(m_lineGrid, &Grid::cellClickedAt, this, [this](int row, int) {
        if (row > 0) MSFlexGrid2_Click();
    });
    // Scrolled either way, the editor would stand over another cell.
    for (QScrollBar* bar : {m_lineGrid->verticalScrollBar(), m_lineGrid->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] { hideEditor(); });
}

// Must run before the pager lays out its paging row, which takes in the deletion button made here.
void NewReceiptLines::placeOnStrip(QFrame* strip, QGridLayout* rows)
{
    const struct {
        const char* caption;
        int labelIndex;
        QLineEdit* box;
        int col;
    } sums[] = {{"金额", 3, m_amountBox, 0}, {"税额", 30, m_taxBox, 2}};
    for (const auto& s : sums) {
        s.box->setParent(strip);
        s.box->setReadOnly(true);
        s.box->setAlignment(Qt::AlignRight);
        rows->addWidget(namedLabel(strip, S(s.caption), QStringLiteral("Label1"), s.labelIndex), 1, s.col);
        rows->addWidget(s.box, 1, s.col + 1);
    }
    m_deleteLine = namedButton(strip, S("删除一行"), S("Command7"));
    connect(m_deleteLine, &QPushButton::clicked, this, [this] { Command7_Click(); });
}

// --- the lines ------------------------------------------------------------------------

void NewReceiptLines::clear()
{
    m_lineGrid->setRows(1);
    m_lines.clear();
}

void NewReceiptLines::clearTotals()
{
    m_amountBox->clear();
    m_taxBox->clear();
}

void NewReceiptLines::startNew()
{
    clear();
    m_amountBox->setText(S("0"));
    m_taxBox->setText(S("0"));
}

void NewReceiptLines::showLines(const QList<QStringList>& lines)
{
    m_lineGrid->setRedraw(false);
    clear();
    for (const QStringList& l : lines) addLine(l);
    m_lineGrid->setRedraw(true);
}

int NewReceiptLines::addLine(const QStringList& cells)
{
    // A line holds the grid's columns, no more and no fewer, as the grid shows it.
    QStringList line = cells.mid(0, kLineCols);
    while (line.size() < kLineCols) line << QString();
    m_lines << line;
    const int row = m_lineGrid->AddItem(line);
    m_lineGrid->setCellBackColor(row, ColAccount, kAccountBack);
    m_lineGrid->setCellBackColor(row, ColTaxAccount, kAccountBack);
    return row;
}

// `row` must belong to an existing line, since the list is written by index: grid row 3 is
// m_lines[2]. lineCell is more lenient and reads empty text outside the lines.
void NewReceiptLines::setLineCell(int row, int col, const QString& text)
{
    m_lines[row - 1][col] = text;
    m_lineGrid->setTextMatrix(row, col, text);
}

QString NewReceiptLines::lineCell(int row, int col) const
{
    return m_lines.value(row - 1).value(col);
}

void NewReceiptLines::receiptTotals()
{
    m_amountBox->setText(columnSum(m_lines, ColAmount).toString(2));
    m_taxBox->setText(columnSum(m_lines, ColTax).toString(2));
}

// The sums come from the lines, so the record does not depend on the two decimals shown in the
// boxes.
void NewReceiptLines::fillRecord(NewReceipt& r) const
{
    r.amount = columnSum(m_lines, ColAmount).toPlainString();
    r.tax = columnSum(m_lines, ColTax).toPlainString();
    r.lines = packLines(m_lines);
}

void NewReceiptLines::showRecord(const NewReceipt& r)
{
    showLines(unpackLines(r.lines));
    receiptTotals();
}

void NewReceiptLines::Command7_Click()
{
    const int lines = int(m_lines.size());
    if (lines == 0) {
        Messages::tell(S("无票据项目行可删除!"));
        return;
    }
    if (lines == 1) {
        Messages::tell(S("每张票据至少有一个项目，不能删除这一行"));
        return;
    }
    // With no line current, or the heading row, the first line is the one deleted.
    const int row = std::max(1, m_lineGrid->Row());
    if (!Messages::ask(S("确认要删除【") + lineCell(row, ColItem) + S("】这一行吗?"), MsgIcon::Warning)) return;
    const QList<QStringList> before = m_lines;
    m_lineGrid->RemoveItem(row);
    if (row <= m_lines.size()) m_lines.removeAt(row - 1);
    // Called only once the line is gone, because the stored receipt is rebuilt from m_lines as
    // they stand at that moment.
    if (linesChanged && !linesChanged()) {
        // The stored receipt keeps its lines and remark; the panel shows them again.
        showLines(before);
    }
    receiptTotals();
    hideEditor();
}

// --- line entry -----------------------------------------------------------------

void NewReceiptLines::copyLine(const QStringList& old)
{
    if (!m_choices.typeChosen()) {
        Messages::tell(S("请先确定新票据的票据类型"));
        return;
    }
    int row = -1;
    if (!m_lines.isEmpty()) {
        for (int i = 0; i < m_lines.size(); ++i) {
            const QStringList& l = m_lines.at(i);
            // Item, summary and price together identify a line. Once its summary or price has been
            // retyped, a line no longer matches, and copying the old one again adds a second line.
            if (l.at(ColItem) == old.value(ColItem) && l.at(ColSummary) == old.value(ColSummary) && l.at(ColPrice) == old.value(ColPrice)) {
                row = i + 1;
                break;
            }
        }
        const int limit = m_choices.lineLimit();
        // Only a line to be added meets the limit: with 12 lines and a limit of 12, a matching
        // line is still opened for editing.
        if (row < 0 && m_lines.size() >= limit) {
            Messages::tell(S("【") + m_choices.typeText() + S("】类票据最多可输入") + QString::number(limit) + S("行，请新建一张票据"));
            return;
        }
    }
    if (row < 0) {
        QStringList cells;
        for (int c = 0; c < kLineCols; ++c) cells << QString();
        for (int c : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11}) cells[c] = old.value(c);
        // currentRate has to come first: it makes this item's account and goods the current ones,
        // which are then read from `taxes`.
        const Decimal r = m_choices.currentRate(cells.at(ColFeeItem));
        const FeeItemTaxTable& taxes = m_choices.taxes;
        cells[ColTaxAccount] = taxes.ItemTaxableAccount;
        cells[ColGoodsCode] = taxes.ItemTaxCode;
        cells[ColGoodsName] = taxes.ItemTaxName;
        priceCopiedLine(cells, r);
        row = addLine(cells);
    }
    m_lineGrid->setRow(row);
    m_lineGrid->setCol(ColSummary);
    MSFlexGrid2_Click();
}

void NewReceiptLines::placeEditor()
{
    const int row = m_lineGrid->Row(), col = m_lineGrid->Col();
    // The rectangle is in the viewport's coordinates, which fit the editor because it is the
    // viewport's child.
    const QRect cell = m_lineGrid->visualRect(m_lineGrid->model()->index(row, col));
    m_cellEditor->setGeometry(cell);
}

// Hiding the focused editor would hand the focus on with a tab, which moves the
// grid's current cell; the grid takes it first.
void NewReceiptLines::hideEditor()
{
    if (m_cellEditor->hasFocus()) m_lineGrid->setFocus();
    m_cellEditor->hide();
}

// Works on the grid's current cell, so callers set row and column first. Hiding the editor drops
// text not confirmed with Enter; it opens again only for the columns from ColSummary to
// ColQuantity.
void NewReceiptLines::MSFlexGrid2_Click()
{
    hideEditor();
    m_cellEditor->raise();
    const int col = m_lineGrid->Col();
    if (m_lines.isEmpty() || col < ColSummary || col > ColQuantity) return;
    m_cellEditor->setText(lineCell(m_lineGrid->Row(), col));
    placeEditor();
    m_cellEditor->show();
    m_cellEditor->selectAll();
    m_cellEditor->setFocus();
}

// `code` is 13 for Enter, which confirms the cell, and otherwise the character typed. For a
// character, the return value tells eventFilter whether the editor may take it.
bool NewReceiptLines::Text5_KeyPress(int code)
{
    const int row = m_lineGrid->Row(), col = m_lineGrid->Col();
    if (code != 13) {
        if (code == kLineMark.unicode() || code == kCellMark.unicode()) {
            Messages::tell(S("不能输入“┓”或“┃”"));
            return false;
        }
        if (col > ColUnit) return FilterDecimalKey(code, m_cellEditor) != 0;
        return true;
    }
    if (row < 1 || row > m_lines.size()) return true;
    // Pasted text does not arrive key by key, so the whole text is checked for the two marks
    // before the line takes it.
    if (holdsPackMark(m_cellEditor->text())) {
        Messages::tell(S("不能输入“┓”或“┃”"));
        return false;
    }
    // The one place typed text comes in: the line takes it, then the grid shows the line.
    setLineCell(row, col, m_cellEditor->text());
    // The typed quantity is already in the line here, so the recount uses it. The rate is looked
    // up again, so the line follows an office chosen after it was copied.
    if (col == ColQuantity) {
        QStringList cells = m_lines.at(row - 1);
        const Decimal r = m_choices.currentRate(cells.at(ColFeeItem));
        const FeeItemTaxTable& taxes = m_choices.taxes;
        cells[ColTaxAccount] = taxes.ItemTaxableAccount;
        cells[ColGoodsCode] = taxes.ItemTaxCode;
        cells[ColGoodsName] = taxes.ItemTaxName;
        recountLine(cells, r);
        for (int c : {ColAmount, ColTax, ColTaxAccount, ColGoodsCode, ColGoodsName, ColExTaxAmount})
            setLineCell(row, c, cells.at(c));
    }
    if (col < ColQuantity) {
        // Enter walks right through the editable columns. Opening the next cell replaces the
        // editor's text, so the typed text must be written before this.
        m_lineGrid->setCol(col + 1);
        MSFlexGrid2_Click();
    } else {
        // The amount is brought to two decimals, 12.5 to 12.50, before the totals are summed.
        setLineCell(row, ColAmount, leadingNumber(lineCell(row, ColAmount)).toString(2));
        receiptTotals();
        hideEditor();
    }
    // Runs after each confirmed cell, not just at the end of the line.
    if (linesChanged) linesChanged();
    return true;
}

bool NewReceiptLines::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == m_lineGrid) shareWidth(m_lineGrid, static_cast<QResizeEvent*>(event)->size().width());
    if (watched == m_cellEditor && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            Text5_KeyPress(13);
            return true;
        }
        const QString t = k->text();
        // Keys without text, such as the arrows, and control characters below 32, such as
        // backspace, skip the check and reach the editor.
        if (!t.isEmpty() && t.at(0).unicode() >= 32 && !Text5_KeyPress(t.at(0).unicode())) return true;
    }
    return QObject::eventFilter(watched, event);
}

void NewReceiptLines::placeDeleteButton(QHBoxLayout* row)
{
    row->addWidget(m_deleteLine);
}
