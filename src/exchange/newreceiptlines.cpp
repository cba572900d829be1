#include "exchange/newreceiptlines.h"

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
using namespace exchangescreen;

NewReceiptLines::NewReceiptLines(NewReceiptChoices& choices, QFrame* panel, QVBoxLayout* column) : QObject(panel), m_choices(choices)
{
    amountBox = namedLineEdit(panel, QStringLiteral("Text3_7"));
    taxBox = namedLineEdit(panel, QStringLiteral("Text3_19"));
    lineGrid = new Grid(panel);
    lineGrid->setObjectName(S("MSFlexGrid2"));
    declareColumns(lineGrid, lineColumns(kLineCols));
    column->addWidget(lineGrid, 1);
    cellEditor = new QLineEdit(lineGrid->viewport());
    cellEditor->setObjectName(S("Text5"));
    hideEditor();
    cellEditor->installEventFilter(this);
    lineGrid->installEventFilter(this);

    connect(lineGrid, &Grid::cellClickedAt, this, [this](int row, int) {
        if (row > 0) MSFlexGrid2_Click();
    });
    // Scrolled either way, the editor would stand over another cell.
    for (QScrollBar* bar : {lineGrid->verticalScrollBar(), lineGrid->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] { hideEditor(); });
}

void NewReceiptLines::placeOnStrip(QFrame* strip, QGridLayout* rows)
{
    const struct {
        const char* caption;
        int labelIndex;
        QLineEdit* box;
        int col;
    } sums[] = {{"金额", 3, amountBox, 0}, {"税额", 30, taxBox, 2}};
    for (const auto& s : sums) {
        s.box->setParent(strip);
        s.box->setReadOnly(true);
        s.box->setAlignment(Qt::AlignRight);
        rows->addWidget(namedLabel(strip, S(s.caption), QStringLiteral("Label1"), s.labelIndex), 1, s.col);
        rows->addWidget(s.box, 1, s.col + 1);
    }
    deleteLine = namedButton(strip, S("删除一行"), S("Command7"));
    connect(deleteLine, &QPushButton::clicked, this, [this] { Command7_Click(); });
}

// --- the lines ------------------------------------------------------------------------

void NewReceiptLines::clear()
{
    lineGrid->setRows(1);
    m_lines.clear();
}

void NewReceiptLines::clearTotals()
{
    amountBox->clear();
    taxBox->clear();
}

void NewReceiptLines::startNew()
{
    clear();
    amountBox->setText(S("0"));
    taxBox->setText(S("0"));
}

void NewReceiptLines::showLines(const QList<QStringList>& lines)
{
    lineGrid->setRedraw(false);
    clear();
    for (const QStringList& l : lines) addLine(l);
    lineGrid->setRedraw(true);
}

int NewReceiptLines::addLine(const QStringList& cells)
{
    // A line holds the grid's columns, no more and no fewer, as the grid shows it.
    QStringList line = cells.mid(0, kLineCols);
    while (line.size() < kLineCols) line << QString();
    m_lines << line;
    const int row = lineGrid->AddItem(line);
    lineGrid->setCellBackColor(row, ColAccount, kAccountBack);
    lineGrid->setCellBackColor(row, ColTaxAccount, kAccountBack);
    return row;
}

void NewReceiptLines::setLineCell(int row, int col, const QString& text)
{
    m_lines[row - 1][col] = text;
    lineGrid->setTextMatrix(row, col, text);
}

QString NewReceiptLines::lineCell(int row, int col) const
{
    return m_lines.value(row - 1).value(col);
}

void NewReceiptLines::receiptTotals()
{
    amountBox->setText(columnSum(m_lines, ColAmount).toString(2));
    taxBox->setText(columnSum(m_lines, ColTax).toString(2));
}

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
    const int row = std::max(1, lineGrid->Row());
    if (!Messages::ask(S("确认要删除【") + lineCell(row, ColItem) + S("】这一行吗?"), MsgIcon::Warning)) return;
    const QList<QStringList> before = m_lines;
    lineGrid->RemoveItem(row);
    if (row <= m_lines.size()) m_lines.removeAt(row - 1);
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
            if (l.at(ColItem) == old.value(ColItem) && l.at(ColSummary) == old.value(ColSummary) && l.at(ColPrice) == old.value(ColPrice)) {
                row = i + 1;
                break;
            }
        }
        const int limit = m_choices.lineLimit();
        if (row < 0 && m_lines.size() >= limit) {
            Messages::tell(S("【") + m_choices.typeText() + S("】类票据最多可输入") + QString::number(limit) + S("行，请新建一张票据"));
            return;
        }
    }
    if (row < 0) {
        QStringList cells;
        for (int c = 0; c < kLineCols; ++c) cells << QString();
        for (int c : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11}) cells[c] = old.value(c);
        const Decimal r = m_choices.currentRate(cells.at(ColFeeItem));
        const FeeItemTaxTable& taxes = m_choices.taxes;
        cells[ColTaxAccount] = taxes.ItemTaxableAccount;
        cells[ColGoodsCode] = taxes.ItemTaxCode;
        cells[ColGoodsName] = taxes.ItemTaxName;
        priceCopiedLine(cells, r);
        row = addLine(cells);
    }
    lineGrid->setRow(row);
    lineGrid->setCol(ColSummary);
    MSFlexGrid2_Click();
}

void NewReceiptLines::placeEditor()
{
    const int row = lineGrid->Row(), col = lineGrid->Col();
    const QRect cell = lineGrid->visualRect(lineGrid->model()->index(row, col));
    cellEditor->setGeometry(cell);
}

// Hiding the focused editor would hand the focus on with a tab, which moves the
// grid's current cell; the grid takes it first.
void NewReceiptLines::hideEditor()
{
    if (cellEditor->hasFocus()) lineGrid->setFocus();
    cellEditor->hide();
}

void NewReceiptLines::MSFlexGrid2_Click()
{
    hideEditor();
    cellEditor->raise();
    const int col = lineGrid->Col();
    if (m_lines.isEmpty() || col < ColSummary || col > ColQuantity) return;
    cellEditor->setText(lineCell(lineGrid->Row(), col));
    placeEditor();
    cellEditor->show();
    cellEditor->selectAll();
    cellEditor->setFocus();
}

bool NewReceiptLines::Text5_KeyPress(int code)
{
    const int row = lineGrid->Row(), col = lineGrid->Col();
    if (code != 13) {
        if (code == kLineMark.unicode() || code == kCellMark.unicode()) {
            Messages::tell(S("不能输入“┓”或“┃”"));
            return false;
        }
        if (col > ColUnit) return FilterDecimalKey(code, cellEditor) != 0;
        return true;
    }
    if (row < 1 || row > m_lines.size()) return true;
    if (holdsPackMark(cellEditor->text())) {
        Messages::tell(S("不能输入“┓”或“┃”"));
        return false;
    }
    // The one place typed text comes in: the line takes it, then the grid shows the line.
    setLineCell(row, col, cellEditor->text());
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
        lineGrid->setCol(col + 1);
        MSFlexGrid2_Click();
    } else {
        setLineCell(row, ColAmount, leadingNumber(lineCell(row, ColAmount)).toString(2));
        receiptTotals();
        hideEditor();
    }
    if (linesChanged) linesChanged();
    return true;
}

bool NewReceiptLines::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == lineGrid)
        shareWidth(lineGrid, static_cast<QResizeEvent*>(event)->size().width());
    if (watched == cellEditor && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            Text5_KeyPress(13);
            return true;
        }
        const QString t = k->text();
        if (!t.isEmpty() && t.at(0).unicode() >= 32 && !Text5_KeyPress(t.at(0).unicode())) return true;
    }
    return QObject::eventFilter(watched, event);
}
