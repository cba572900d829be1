/*
 * Keeps one receipt line and draws it as the single body row of a grid, with a floating text box
 * for editing. The member line is the truth and the grid a picture of it: setLine stores a line, a
 * click puts the text box over a cell, Enter writes the typed value into the line, and the row is
 * drawn again from there. placeTotals must run before a line is set or the totals are cleared,
 * because the total boxes do not exist until then.
 */
#include "collection/bulklineeditor.h"
#include "collection/frm大业主收款处理_columns.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "common/controls.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/text.h"

namespace collection {

namespace {

// The red of the receipt line mark column, in its heading and on the line.
const QColor kRed(255, 0, 0);

} // namespace

// The controls are created on the layout's parent widget, so the layout must already be installed
// on one.
BulkLineEditor::BulkLineEditor(QGridLayout* g, int row, QObject* parent) : QObject(parent)
{
    setObjectName(S("lineEditor"));
    QWidget* w = g->parentWidget();
    m_lineGrid = new Grid(w);
    m_lineGrid->setObjectName(S("MSFlexGrid2"));
    m_lineGrid->setCols(bulkview::kLineCols);
    m_lineGrid->setRows(1);
    m_lineGrid->setFixedRows(1);
    m_lineGrid->setFixedCols(0);
    const char* headings[] = {"项  目", "摘  要", "单位", "数量", "单价", "金额", "税率", "税额", "", "对应科目", "", "", "", ""};
    // Widths are in twips. The last four columns have width 0: they carry the item code, taxable
    // account and goods codes without showing them.
    const int widths[] = {1600, 1800, 600, 600, 1100, 1100, 700, 900, 30, 1100, 0, 0, 0, 0};
    for (int c = 0; c < bulkview::kLineCols; ++c) {
        m_lineGrid->setTextMatrix(0, c, S(headings[c]));
        m_lineGrid->setFixedAlignment(c, Grid::AlignCenter);
        m_lineGrid->setColWidth(c, widths[c]);
        m_lineGrid->setColAlignment(c, c == bulkview::kLineUnit                                    ? Grid::AlignCenter
                                       : (c >= bulkview::kLineQuantity && c <= bulkview::kLineTax) ? Grid::AlignRight
                                                                                                   : Grid::AlignLeft);
    }
    m_lineGrid->setCellBackColor(0, bulkview::kLineMark, kRed);
    m_lineGrid->setMinimumSize(720, 90);
    g->addWidget(m_lineGrid, row, 0, 1, 6);
    // A child of the viewport, so that a cell's visual rectangle, given in viewport coordinates,
    // can serve directly as the editor's geometry.
    m_cellEditor = namedLineEdit(m_lineGrid->viewport(), S("Text4"));
    m_cellEditor->hide();

    connect(m_lineGrid, &Grid::cellClickedAt, this, [this](int r, int col) { MSFlexGrid2_Click(r, col); });
    connect(m_cellEditor, &QLineEdit::returnPressed, this, [this] { Text4_Enter(); });
}

void BulkLineEditor::placeTotals(QGridLayout* g, int row)
{
    QWidget* w = g->parentWidget();
    const char* totals[] = {"合计", "合计收入", "合计税额"};
    auto* totalRow = new QHBoxLayout;
    for (int i = 1; i <= 3; ++i) {
        totalRow->addWidget(namedLabel(w, S(totals[i - 1])));
        m_totalBox[i] = namedLineEdit(w, S("Text1(%1)").arg(i));
        m_totalBox[i]->setAlignment(Qt::AlignRight);
        m_totalBox[i]->setReadOnly(true);
        m_totalBox[i]->setText(S("0.00"));
        totalRow->addWidget(m_totalBox[i]);
    }
    // Created but left out of the row layout; clearTotals walks all four boxes and needs this one
    // to exist.
    m_totalBox[0] = namedLineEdit(w, S("Text1(0)"));
    m_totalBox[0]->hide();
    g->addLayout(totalRow, row, 0, 1, 6);

    connect(m_totalBox[1], &QLineEdit::editingFinished, this, [this] { Text1_LostFocus(); });
}

void BulkLineEditor::clearTotals()
{
    for (QLineEdit* e : m_totalBox) e->clear();
}

void BulkLineEditor::setLine(const receipts::ReceiptLine& line)
{
    m_line = line;
    m_hasLine = true;
    // Texts typed for the previous line would otherwise be shown in place of the new line's price
    // and amount.
    m_priceText.clear();
    m_amountText.clear();
    showLine();
}

bool BulkLineEditor::lineShown() const
{
    // Row 0 is the heading, so a shown line means at least two rows.
    return m_hasLine && m_lineGrid->Rows() >= 2;
}

// Rebuilds the row from the line after every change, which also closes the cell editor. A typed
// text wins over the formatted figure, so a price typed as 12.5 stays "12.5" and does not turn
// into "12.50".
void BulkLineEditor::showLine()
{
    m_cellEditor->hide();
    m_lineGrid->clearBody();
    if (!m_hasLine) return;
    const receipts::ReceiptLine& l = m_line;
    // The values must stand in the column order of the headings; the empty one fills the red mark
    // column.
    const int row =
        m_lineGrid->AddItem({l.项目, l.摘要, l.单位, l.数量.toPlainString(), m_priceText.isEmpty() ? l.单价.toString(2) : m_priceText,
                             m_amountText.isEmpty() ? l.金额.toString(2) : m_amountText, rateText(l.税率), l.税额.toString(2), QString(),
                             l.科目代号, l.收费项目代号, l.应税科目, l.goodsCode, l.goodsName});
    m_lineGrid->setRowData(row, 1);
    m_lineGrid->setCellBackColor(row, bulkview::kLineMark, kRed);
    const QFontMetrics fm(m_lineGrid->font());
    // Columns grow to fit their text and are not narrowed again here. A text 100 pixels wide asks
    // for 106 pixels in twips plus 180. The loop stops at the account column so that the
    // zero-width columns after it stay hidden.
    for (int c = 0; c <= bulkview::kLineAccount; ++c) {
        if (c == bulkview::kLineMark) continue;
        const int need = (fm.horizontalAdvance(m_lineGrid->TextMatrix(row, c)) + 6) * Grid::kTwipsPerPixel + 180;
        if (need > m_lineGrid->ColWidth(c)) m_lineGrid->setColWidth(c, need);
    }
    m_totalBox[1]->setText(l.金额.toString(2));
    m_totalBox[3]->setText(l.税额.toString(2));
    m_totalBox[2]->setText(incomeOf(l).toString(2));
}

void BulkLineEditor::MSFlexGrid2_Click(int row, int col)
{
    // Hidden before the checks, so a click on another cell drops an edit that was not confirmed
    // with Enter.
    m_cellEditor->hide();
    if (!m_hasLine || row != 1 || (col != bulkview::kLineSummary && col != bulkview::kLinePrice && col != bulkview::kLineAmount)) return;
    m_lineGrid->setRow(row);
    m_lineGrid->setCol(col);
    // Set before the text, since QLineEdit cuts text to the limit in force. The larger value lifts
    // the summary's limit of 20 when a figure is edited next.
    m_cellEditor->setMaxLength(col == bulkview::kLineSummary ? 20 : 32767);
    m_cellEditor->setGeometry(m_lineGrid->visualItemRect(m_lineGrid->item(row, col)));
    m_cellEditor->setText(m_lineGrid->TextMatrix(row, col));
    m_editColumn = col;
    m_cellEditor->show();
    m_cellEditor->raise();
    m_cellEditor->setFocus();
    m_cellEditor->selectAll();
}

// Commits the cell editor into the line. Text that is no number leaves the line untouched and the
// editor open with its text selected. A new summary changes no figures and keeps the typed price
// and amount texts.
void BulkLineEditor::Text4_Enter()
{
    const int col = m_editColumn;
    const QString typed = m_cellEditor->text();
    if (col == bulkview::kLineSummary) {
        m_line.摘要 = typed.left(20);
    } else {
        const std::optional<Decimal> v = Decimal::parse(typed);
        if (!v) {
            Messages::info(S("只能输入金额"));
            m_cellEditor->selectAll();
            return;
        }
        // Done before the price or amount is set, so that the line handed on for recalculation
        // already carries the current rate. An item without settings gets a zero rate and empty
        // codes; with no taxOf installed the line keeps what it had.
        if (taxOf) {
            const FeeItemTax* t = taxOf(m_line.收费项目代号);
            m_line.税率 = t ? t->rate() : Decimal();
            m_line.应税科目 = t ? t->taxAccount : QString();
            m_line.goodsCode = t ? t->goodsCode : QString();
            m_line.goodsName = t ? t->goodsName : QString();
        }
        // The typed cell keeps the text as typed; an amount typed is the price too.
        if (col == bulkview::kLinePrice) {
            setLinePrice(m_line, *v);
            m_priceText = typed;
            // The amount now follows from the price, so an earlier typed amount must not cover it.
            m_amountText.clear();
        } else {
            setLineAmount(m_line, *v);
            // Typing 500 as the amount shows "500" in both cells, while the total boxes go on
            // formatting the line's own figures to two places.
            m_priceText = m_amountText = typed;
        }
    }
    showLine();
}

// Checks the text of the total box and clears it when it is no number; an empty box passes. The
// line itself is not changed from here.
void BulkLineEditor::Text1_LostFocus()
{
    const QString t = m_totalBox[1]->text().trimmed();
    if (!t.isEmpty() && !Decimal::parse(t)) {
        Messages::info(S("只能输入金额"));
        m_totalBox[1]->clear();
    }
}

} // namespace collection
