/*
 * Shows the desk's receipt lines in a grid and lets the cashier type into those that lineEditable
 * allows. The lines live in FrontDeskState: an edit goes to the state first, and showLines then
 * redraws grid and totals from it. Clicks, Enter and new lines all meet in linesClicked, which
 * hides the floating editors and has placeEditor put the right one on the current cell. Grid row 0
 * is the heading, so line i stands on row i + 1.
 */
#include "collection/receiptlineseditor.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "collection/frontdesknodes.h"
#include "common/controls.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/module.h"

namespace collection {

namespace {

const QColor kLineMarker(255, 0, 0);

} // namespace

// Builds the texts in column order, one for each grid column, because showLines reads them by
// column index. placeEditor takes its starting text from here too, so a new column must be added
// here and in the enum at the same place.
QStringList lineCells(const DeskLine& d)
{
    const receipts::ReceiptLine& l = d.line;
    QStringList c;
    c.reserve(LineColumns);
    // Without figures the cells stay blank instead of showing 0.00. The rate does not follow this
    // flag: it shows as soon as the line has an item.
    const bool figures = showsFigures(d);
    c << (d.daily() ? l.项目.trimmed() : l.项目) << l.摘要 << l.单位;
    c << (figures ? quantityText(l.数量) : QString()) << (figures ? l.单价.toString(2) : QString())
      << (figures ? l.金额.toString(2) : QString());
    c << (d.hasItem() ? rateText(l.税率) : QString()) << (figures ? l.税额.toString(2) : QString());
    // The empty text holds the place of the marker column, which shows just its colour.
    c << QString() << l.科目代号 << l.收费项目代号 << l.应税科目 << l.goodsCode << l.goodsName;
    c << (figures ? netUnitPriceOf(l).toString(6) : QString()) << (figures ? netAmountOf(l).toString(2) : QString());
    return c;
}

ReceiptLinesEditor::ReceiptLinesEditor(FrontDeskState& state, QWidget* panel) : QWidget(panel), m_state(state), m_panel(panel)
{
    setObjectName(QStringLiteral("receiptLines"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    // The lines.
    m_lines = new Grid(this);
    m_lines->setObjectName(QStringLiteral("MSFlexGrid2"));
    m_lines->setCols(LineColumns);
    m_lines->setRows(1);
    m_lines->setFixedRows(1);
    const QStringList heads{QStringLiteral("项  目"),  QStringLiteral("摘  要"), QStringLiteral("单位"),
                            QStringLiteral("数量"),    QStringLiteral("单价"),   QStringLiteral("金额"),
                            QStringLiteral("税率"),    QStringLiteral("税额"),   QString(),
                            QStringLiteral("对应科目")};
    // Columns 10 to 15 have no heading and zero width: they carry codes, the goods name and the
    // net figures without being seen.
    const int widths[LineColumns] = {1700, 2400, 600, 600, 1100, 1200, 700, 1000, 45, 1100, 0, 0, 0, 0, 0, 0};
    for (int c = 0; c < LineColumns; ++c) {
        m_lines->setTextMatrix(0, c, c < heads.size() ? heads.at(c) : QString());
        m_lines->setColWidth(c, widths[c]);
        m_lines->setFixedAlignment(c, Grid::AlignCenter);
        m_lines->setColAlignment(c, c == ColUnit                        ? Grid::AlignCenter
                                        : (c >= ColQuantity && c <= ColTax) ? Grid::AlignRight
                                                                            : Grid::AlignLeft);
    }
    m_lines->setCellBackColor(0, ColMarker, kLineMarker);
    m_lines->setMinimumHeight(110);
    v->addWidget(m_lines, 1);
    // The editor and the item button lie in the grid and are hidden while focused to move
    // them on; Qt then hands the focus on through the grid, which with Tab navigation takes
    // that as a Tab and moves the current cell one column on before the editor is placed.
    // The editor moves between cells itself.
    m_lines->setTabKeyNavigation(false);
    // A child of the viewport, so the rectangles from visualRect place it without conversion.
    m_cellEditor = namedLineEdit(m_lines->viewport(), QStringLiteral("Text4"));
    m_cellEditor->hide();
    m_cellEditor->installEventFilter(this);
    m_itemArrow = namedButton(m_lines->viewport(), QStringLiteral("▼"), QStringLiteral("Command8"));
    m_itemArrow->setFixedWidth(22);
    m_itemArrow->hide();
    // The tree opens over the whole receipt panel, below the item cell.
    m_feeItemTree = new QTreeWidget(panel);
    m_feeItemTree->setObjectName(QStringLiteral("TreeView3"));
    m_feeItemTree->setHeaderHidden(true);
    m_feeItemTree->setWindowFlags(Qt::Widget);
    m_feeItemTree->resize(240, 220);
    m_feeItemTree->hide();

    // Line buttons and totals.
    auto* t = new QHBoxLayout;
    m_lineButtons[0] = namedButton(this, QStringLiteral("增行"), QStringLiteral("Command15_0"));
    m_lineButtons[1] = namedButton(this, QStringLiteral("删行"), QStringLiteral("Command15_1"));
    m_invoicingItems = namedButton(this, QStringLiteral("开票项目设置"), QStringLiteral("Command22"));
    // Both stay off until enableLineButtons turns them on.
    for (QPushButton* b : {m_lineButtons[0], m_lineButtons[1]}) b->setEnabled(false);
    t->addWidget(m_lineButtons[0]);
    t->addWidget(m_lineButtons[1]);
    t->addWidget(m_invoicingItems);
    t->addStretch(1);
    const char* totalLabels[4] = {"", "合计", "合计收入", "合计税额"};
    // Starts at 1 so that the index matches the names Text1_1 to Text1_3; m_totals[0] is not
    // created here.
    for (int i = 1; i < 4; ++i) {
        m_totals[i] = namedLineEdit(this, QStringLiteral("Text1_%1").arg(i));
        // The totals are the lines' sums: shown, never typed over.
        m_totals[i]->setReadOnly(true);
        m_totals[i]->setAlignment(Qt::AlignRight);
        m_totals[i]->setMaximumWidth(110);
        m_totals[i]->setText(QStringLiteral("0"));
        t->addWidget(new QLabel(QString::fromUtf8(totalLabels[i]), this));
        t->addWidget(m_totals[i]);
    }
    v->addLayout(t);

    connect(m_lineButtons[0], &QPushButton::clicked, this, [this] { lineButtonClicked(0); });
    connect(m_lineButtons[1], &QPushButton::clicked, this, [this] { lineButtonClicked(1); });
    connect(m_invoicingItems, &QPushButton::clicked, this, [this] { invoicingItemsClicked(); });
    connect(m_itemArrow, &QPushButton::clicked, this, [this] { itemArrowClicked(); });
    connect(m_feeItemTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { feeItemChosen(n); });
    connect(m_lines, &Grid::cellClickedAt, this, [this] { linesClicked(); });
}

// Enter is consumed here, so neither the line edit nor a default button of the window acts on it
// as well. The focus event is merely observed and goes on to the editor.
bool ReceiptLinesEditor::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_cellEditor && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cellEditorKey(key);
            return true;
        }
    }
    if (watched == m_cellEditor && e->type() == QEvent::FocusIn) m_cellEditor->selectAll();
    return QWidget::eventFilter(watched, e);
}

// The list is kept besides filling the tree because the tree nodes get no account; feeItemChosen
// looks it up here by code.
void ReceiptLinesEditor::setFeeItems(const QList<FeeItemTax>& items)
{
    m_items = items;
    QList<collection::desknodes::FeeItemNode> nodes;
    nodes.reserve(items.size());
    for (const FeeItemTax& f : items) nodes.append({f.category, f.code, f.name});
    collection::desknodes::fillFeeItemTree(m_feeItemTree, nodes);
}

// Without the lineEditable callback no line can be edited.
bool ReceiptLinesEditor::editable(int line) const
{
    return lineEditable && lineEditable(line);
}

// Turns the grid row into a line index. With three lines, row 3 gives 2, while the heading and any
// row past the last line give -1.
int ReceiptLinesEditor::currentLine() const
{
    const int row = m_lines->Row();
    const int n = int(m_state.lines().size());
    return row >= 1 && row <= n ? row - 1 : -1;
}

void ReceiptLinesEditor::showLines()
{
    const QList<DeskLine>& lines = m_state.lines();
    // Row and column are read before the body is cleared and put back afterwards if the row still
    // exists. After the last of five lines is deleted, row 5 is gone and the position is not
    // restored.
    const int row = m_lines->Row();
    const int col = m_lines->Col();
    m_lines->clearBody();
    m_lines->setRows(int(lines.size()) + 1);
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList cells = lineCells(lines.at(i));
        for (int c = 0; c < LineColumns; ++c) m_lines->setTextMatrix(i + 1, c, cells.at(c));
        m_lines->setRowData(i + 1, lines.at(i).daily() ? 1 : 0);
        m_lines->setCellBackColor(i + 1, ColMarker, kLineMarker);
    }
    if (row >= 1 && row <= lines.size()) {
        m_lines->setRow(row);
        m_lines->setCol(col);
    }
    // The totals are always the sums of the lines shown.
    const ReceiptTotals t = m_state.totals();
    m_shownTotal = t.total.round(2);
    m_totals[1]->setText(t.total.toString(2));
    m_totals[2]->setText(t.net.toString(2));
    m_totals[3]->setText(t.tax.toString(2));
}

// Replaces just the grand total, leaving net and tax as they are; the next showLines puts the sum
// of the lines back.
void ReceiptLinesEditor::showTotalInstead(const Decimal& total)
{
    m_shownTotal = total.round(2);
    m_totals[1]->setText(total.toString(2));
}

void ReceiptLinesEditor::clearTotals()
{
    m_shownTotal = Decimal();
    for (int i = 1; i < 4; ++i) m_totals[i]->setText(QStringLiteral("0"));
}

// Blanks the boxes but leaves m_shownTotal alone, whereas clearTotals sets both to zero.
void ReceiptLinesEditor::emptyTotals()
{
    for (int i = 1; i < 4; ++i) m_totals[i]->clear();
}

// Stores nothing: text in the editor reaches the state through Enter alone, so clicking another
// cell drops what was typed.
void ReceiptLinesEditor::hideEditors()
{
    m_cellEditor->hide();
    m_itemArrow->hide();
    m_feeItemTree->hide();
}

void ReceiptLinesEditor::enableLineButtons(bool on)
{
    m_lineButtons[0]->setEnabled(on);
    m_lineButtons[1]->setEnabled(on);
}

// Takes a zero-based line and calls linesClicked itself, so the editor opens without a mouse
// click.
void ReceiptLinesEditor::editAt(int line, int col)
{
    m_lines->setRow(line + 1);
    m_lines->setCol(col);
    linesClicked();
}

void ReceiptLinesEditor::lineButtonClicked(int index)
{
    if (index == 0) {
        QString msg;
        // A refusal comes back as a message; a negative line without one ends the click silently.
        const int line = m_state.addHandLine(true, &msg);
        if (!msg.isEmpty()) {
            Messages::info(msg);
            return;
        }
        if (line < 0) return;
        showLines();
        editAt(line, ColItem);
        return;
    }
    const int line = currentLine();
    if (line < 0) return;
    if (!Messages::askYesNo(QStringLiteral("您是否要删除第 %1 数据？").arg(line + 1), Messages::appTitle(), MsgIcon::Information)) return;
    const QString refusal = m_state.removeHandLine(line);
    if (!refusal.isEmpty()) {
        Messages::info(refusal);
        return;
    }
    // The editors go first, as they may lie over the row that is about to disappear.
    hideEditors();
    showLines();
}

void ReceiptLinesEditor::invoicingItemsClicked()
{
    // The invoicing items screen belongs to the invoicing area, above this one.
    if (const ScreenRegistry* screens = ScreenRegistry::program()) {
        // The unique_ptr owns the screen and deletes it at the end of the block. Giving it a
        // parent does not clash with that, since a QWidget leaves its parent's children when
        // destroyed.
        std::unique_ptr<QWidget> w(screens->create(QStringLiteral("frm开票项目设置")));
        if (auto* dialog = qobject_cast<QDialog*>(w.get())) {
            // The flags are passed along because setParent with a parent alone resets them, and
            // the dialog would become an embedded child.
            dialog->setParent(window(), dialog->windowFlags());
            dialog->exec();
        }
    }
    // These steps run even if no dialog opened. The callback comes before refreshTax so that
    // anything it reloads is in place when the lines are worked out and redrawn.
    if (invoicingItems) invoicingItems();
    m_state.refreshTax();
    showLines();
}

void ReceiptLinesEditor::itemArrowClicked()
{
    if (m_feeItemTree->isVisible()) {
        m_feeItemTree->hide();
        return;
    }
    const int row = m_lines->Row();
    const QRect cell = m_lines->visualRect(m_lines->model()->index(row, ColItem));
    const QPoint below = m_lines->viewport()->mapTo(m_panel, cell.bottomLeft());
    // Keeps the tree's lower edge inside the panel. In a panel 500 high with the tree at 220, a
    // cell ending at 400 gets the tree at 280 instead of 401; a panel lower than the tree gives 0.
    m_feeItemTree->move(below.x(), std::min(below.y() + 1, std::max(0, m_panel->height() - m_feeItemTree->height())));
    m_feeItemTree->show();
    m_feeItemTree->raise();
    m_feeItemTree->setFocus();
}

void ReceiptLinesEditor::feeItemChosen(QTreeWidgetItem* node)
{
    if (!node) return;
    const QString key = node->data(0, desknodes::kKeyRole).toString();
    // Keys starting with X stand for fee items, with the code behind the letter: X012 gives 012.
    // Clicks on other nodes do nothing and leave the tree open.
    if (!key.startsWith(QLatin1Char('X'))) return;
    const int line = currentLine();
    if (!editable(line)) return;
    const QString code = key.mid(1);
    QString account;
    for (const FeeItemTax& f : m_items)
        if (f.code == code) account = f.account;
    m_state.setHandItem(line, code, node->text(0), account);
    showLines();
    // Goes on to the summary cell; the linesClicked call in there also hides the tree.
    editAt(line, ColSummary);
}

void ReceiptLinesEditor::linesClicked()
{
    // Hidden before the checks, so a click on a line that cannot be edited leaves no editor
    // behind.
    hideEditors();
    const int line = currentLine();
    if (line < 0 || !editable(line)) return;
    placeEditor();
}

// Puts the item button on the item cell, or the editor over a typed cell; rate, tax
// and the figures the item gives are never typed.
void ReceiptLinesEditor::placeEditor()
{
    const int row = m_lines->Row();
    const int col = m_lines->Col();
    const QRect cell = m_lines->visualRect(m_lines->model()->index(row, col));
    if (col == ColItem) {
        // Sets the button flush with the cell's right edge. QRect::right() is the last pixel
        // inside, hence the + 1: with right at 199 and a width of 22 it starts at 178.
        m_itemArrow->setGeometry(cell.right() - m_itemArrow->width() + 1, cell.top(), m_itemArrow->width(), cell.height());
        m_itemArrow->show();
        m_itemArrow->raise();
        m_itemArrow->setFocus();
        return;
    }
    const int line = currentLine();
    if (col < ColSummary || col > ColAmount || line < 0) return;
    m_cellEditor->setGeometry(cell);
    // The editor starts with the text as the grid shows it, so a figure left blank there is blank
    // here too.
    m_cellEditor->setText(lineCells(m_state.lines().at(line)).at(col));
    m_cellEditor->show();
    m_cellEditor->raise();
    m_cellEditor->setFocus();
    m_cellEditor->selectAll();
}

// Stores the typed cell and moves on: summary, unit, quantity, price, then the item cell of the
// next line. After the amount the column stays, and the editor reopens on the redrawn value.
void ReceiptLinesEditor::cellEditorKey(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
    const int line = currentLine();
    if (!editable(line)) return;
    int col = m_lines->Col();
    const QString refusal = m_state.setHandCell(line, col, m_cellEditor->text());
    // The editor stays open on the same cell with its text selected, so the refused value can be
    // typed over.
    if (!refusal.isEmpty()) {
        Messages::info(refusal);
        m_cellEditor->selectAll();
        return;
    }
    showLines();
    const int last = int(m_state.lines().size()) - 1;
    if (col == ColQuantity || col <= ColUnit) {
        ++col;
    } else if (col == ColPrice) {
        // Price on the last line ends the typing: the editor closes and lastCellTyped, if set,
        // takes over. No new line is added here.
        if (line == last) {
            m_cellEditor->hide();
            if (lastCellTyped) lastCellTyped();
            return;
        }
        // The current line is on row line + 1, so the next one is on line + 2.
        m_lines->setRow(line + 2);
        col = ColItem;
    }
    m_lines->setCol(col);
    linesClicked();
}

} // namespace collection
