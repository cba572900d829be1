/*
 * Shows the receipts a search finds, displays the one clicked with its lines and totals, and keeps
 * the list of receipts chosen for exchange. find() stores the result in m_found, a click copies
 * one entry to m_shown, and listShown() appends that to rows. The grid is a picture of rows:
 * changes are made in rows and showRows() redraws it. For rows marked red, an editor laid over the
 * grid cell lets the operator choose a book and then a blank sheet from it. The listing and
 * removal buttons are passed on as signals, and the public methods carry out the steps.
 */
#include "invoicing/internalworkarea.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "collection/deskchoices.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/text.h"

using namespace invoicing::internalexchange;

namespace {

// The exchange list's columns (MSFlexGrid2); the rows are InternalWorkArea::rows.
enum ListedColumn {
    // The values are grid column numbers, so their order has to match the declared columns of
    // listGrid and the cell list in showRows(). The five columns after these have no name here.
    kListedNo,
    kListedBook,
    kListedNumber,
    kListedPayer,
    kListedIssued,
    kListedAmount,
    kListedTax,
    kListedRedMark,
    kListedRedBook,
    kListedRedNumber,
};

// The red mark: a red check on white (marked) and an empty box (not marked).
QPixmap redMarkPicture(bool marked)
{
    QPixmap p(14, 14);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setPen(QPen(Qt::darkGray, 1));
    // A one-pixel outline reaches one pixel past the given width and height, so 13 fills the
    // 14-pixel picture to its edge.
    g.drawRect(0, 0, 13, 13);
    if (marked) {
        g.setPen(QPen(Qt::red, 2));
        // Two strokes meeting at (6,10) form the check.
        g.drawLine(3, 7, 6, 10);
        g.drawLine(6, 10, 11, 3);
    }
    return p;
}

QToolButton* cellDropButton(QWidget* parent, const char* name)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(S(name));
    b->setArrowType(Qt::DownArrow);
    // Stays hidden until openEditor() places it over a cell.
    b->hide();
    return b;
}

} // namespace

QListWidget* internalPopupList(QWidget* parent, const char* name)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(S(name));
    // Hidden at first; the arrow button beside the editor opens and closes it.
    l->hide();
    l->resize(160, 140);
    return l;
}

QList<GridColumn> internalLineColumns()
{
    // Fourteen columns, in the order in which TreeView1_NodeClick() builds its cells. The last
    // three have no caption and width 0; the first of them receives the line's fee item.
    return {{S("序"), 400, Grid::AlignCenter},   {S("项  目"), 1300, Grid::AlignLeft}, {S("摘  要"), 1800, Grid::AlignLeft},
            {S("单位"), 500, Grid::AlignCenter}, {S("数量"), 700, Grid::AlignRight},   {S("单价"), 900, Grid::AlignRight},
            {S("金额"), 1100, Grid::AlignRight}, {S("税率"), 600, Grid::AlignRight},   {S("税额"), 900, Grid::AlignRight},
            {S("对应科目"), 1000, Grid::AlignLeft}, {S("应税科目"), 1000, Grid::AlignLeft}, {QString(), 0},
            {QString(), 0},                      {QString(), 0}};
}

InternalWorkArea::InternalWorkArea(QWidget* screen) : QFrame(screen)
{
    setObjectName(S("Picture3"));
    auto* p3 = new QVBoxLayout(this);
    p3->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    auto* title = namedLabel(this, S("票据调换处理"), QStringLiteral("Label1"), 32);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    bar->addWidget(title);
    openSearch = namedButton(this, S("票据检索"), S("Command12"));
    bar->addWidget(openSearch);
    bar->addStretch();
    exitButton = namedButton(this, S("退出"), S("Command6"));
    bar->addWidget(exitButton);
    p3->addLayout(bar);

    finder = new ReceiptFinder({S("Label1_1"), 300, QString(), internalLineColumns(), {}}, this);
    p3->addWidget(finder, 1);
    auto* head = new QWidget(finder->view());
    auto* view = new QGridLayout(head);
    view->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char* caption;
        int labelIndex, row, col;
    } boxes[] = {{"票据类型", 12, 0, 0}, {"入库单", 13, 0, 1},   {"编号", 3, 0, 2},  {"开票日期", 36, 0, 3},
                 {"付款人", 26, 1, 0},   {"企业税号", 27, 1, 1}, {"地址", 28, 1, 2}, {"银行账号", 29, 1, 3}};
    // Boxes 0 to 7 show the receipt's head and match the captions above by index. Boxes 8 and 9
    // are the totals, which are created here too and moved to the foot below.
    for (int i = 0; i < 10; ++i) {
        shownBoxes[i] = namedLineEdit(head, QStringLiteral("Text2_%1").arg(i));
        shownBoxes[i]->setReadOnly(true);
    }
    for (int i = 0; i < 8; ++i) {
        // Each caption and its box take two grid columns: the entry with col 3 puts its label in
        // column 6 and its box in column 7.
        view->addWidget(namedLabel(head, S(boxes[i].caption), QStringLiteral("Label1"), boxes[i].labelIndex), boxes[i].row,
                        boxes[i].col * 2);
        view->addWidget(shownBoxes[i], boxes[i].row, boxes[i].col * 2 + 1);
    }
    // The odd columns hold the boxes, so spare width goes to them and not to the labels.
    for (int c : {1, 3, 5, 7}) view->setColumnStretch(c, 1);
    // The issue time is read whole.
    shownBoxes[3]->setMinimumWidth(fontMetrics().horizontalAdvance(S("2026-12-31 23:59:59")) + 12);
    auto* foot = new QWidget(finder->view());
    auto* sums = new QHBoxLayout(foot);
    sums->setContentsMargins(0, 0, 0, 0);
    sums->addWidget(namedLabel(foot, S("合计金额"), QStringLiteral("Label1"), 11));
    // Reparented from head to foot, while its place in shownBoxes stays the same for the code that
    // fills and clears it.
    shownBoxes[8]->setParent(foot);
    sums->addWidget(shownBoxes[8]);
    sums->addWidget(namedLabel(foot, S("合计税额"), QStringLiteral("Label1"), 19));
    shownBoxes[9]->setParent(foot);
    sums->addWidget(shownBoxes[9]);
    addToList = namedButton(foot, S("↓   添加至换票列表中"), S("Command3"));
    removeOne = namedButton(foot, S("移除票据"), S("Command2"));
    removeEvery = namedButton(foot, S("移除全部票据"), S("Command4"));
    sums->addStretch();
    sums->addWidget(addToList);
    sums->addWidget(removeOne);
    sums->addWidget(removeEvery);
    finder->setReceiptParts(head, foot);
    finder->setViewStretch(2);

    listFrame = new QFrame(finder);
    listFrame->setObjectName(S("Picture5"));
    finder->addBelow(listFrame, 3);
    auto* p5 = new QVBoxLayout(listFrame);
    p5->setContentsMargins(0, 0, 0, 0);
    auto* p5head = new QHBoxLayout;
    p5head->addWidget(namedLabel(listFrame, S("换票票据列表"), QStringLiteral("Label1"), 9));
    p5head->addStretch();
    mergeItems = new QCheckBox(S("按收费项目合并"), listFrame);
    mergeItems->setObjectName(S("Check3"));
    p5head->addWidget(mergeItems);
    p5->addLayout(p5head);
    listGrid = new Grid(listFrame);
    listGrid->setObjectName(S("MSFlexGrid2"));
    // Fifteen columns; showRows() supplies a cell for each by position, including the uncaptioned
    // ones at the end.
    declareColumns(listGrid, {{S("序"), 400, Grid::AlignCenter},
                              {S("入库单编号"), 1100, Grid::AlignLeft},
                              {S("票据编号"), 1100, Grid::AlignLeft},
                              {S("付款人"), 2200, Grid::AlignLeft},
                              {S("开票日期"), 1100, Grid::AlignLeft},
                              {S("金额"), 1000, Grid::AlignRight},
                              {S("税额"), 900, Grid::AlignRight},
                              {S("负票红冲"), 900, Grid::AlignCenter},
                              {S("负票入库单"), 1100, Grid::AlignLeft},
                              {S("负票号码"), 1100, Grid::AlignLeft},
                              {QString(), 0},
                              {QString(), 0},
                              {QString(), 0},
                              {QString(), 0},
                              {QString(), 0}});
    p5->addWidget(listGrid, 1);
    // The editor and its arrows are children of the viewport, so the cell rectangle from
    // visualRect() can be used for them without conversion.
    redEditor = namedLineEdit(listGrid->viewport(), S("Text8"));
    redEditor->setReadOnly(true);
    redEditor->hide();
    bookArrow = cellDropButton(listGrid->viewport(), "Command8");
    sheetArrow = cellDropButton(listGrid->viewport(), "Command9");
    // The lists belong to the frame instead, so they can extend beyond the grid's viewport.
    redBooks = internalPopupList(listFrame, "List2");
    redSheets = internalPopupList(listFrame, "List3");

    finder->nodeClicked = [this](QTreeWidgetItem* n) { TreeView1_NodeClick(n); };
    connect(listGrid, &Grid::cellClickedAt, this, [this](int row, int col) { MSFlexGrid2_Click(row, col); });
    connect(bookArrow, &QToolButton::clicked, this, [this] {
        // Editor and list have different parents, so the position goes through global coordinates.
        // The list's right edge is aligned with the editor's: an editor 100 wide and a list 160
        // wide give an offset of -60.
        redBooks->move(listFrame->mapFromGlobal(redEditor->mapToGlobal(QPoint(redEditor->width() - redBooks->width(), redEditor->height()))));
        redBooks->setVisible(!redBooks->isVisible());
        redBooks->raise();
    });
    connect(sheetArrow, &QToolButton::clicked, this, [this] {
        redSheets->move(listFrame->mapFromGlobal(redEditor->mapToGlobal(QPoint(0, redEditor->height()))));
        // The list is as wide as the editor but at least 120, so a narrow column still gives
        // readable numbers.
        redSheets->resize(std::max(redEditor->width(), 120), redSheets->height());
        redSheets->setVisible(!redSheets->isVisible());
        redSheets->raise();
    });
    connect(redBooks, &QListWidget::itemClicked, this, [this] { List2_Click(); });
    connect(redSheets, &QListWidget::itemClicked, this, [this] { List3_Click(); });
    connect(openSearch, &QPushButton::clicked, this, &InternalWorkArea::openSearchClicked);
    connect(exitButton, &QPushButton::clicked, this, &InternalWorkArea::exitClicked);
    connect(addToList, &QPushButton::clicked, this, &InternalWorkArea::addToListClicked);
    connect(removeOne, &QPushButton::clicked, this, &InternalWorkArea::removeOneClicked);
    connect(removeEvery, &QPushButton::clicked, this, &InternalWorkArea::removeEveryClicked);
}

void InternalWorkArea::setAddEnabled(bool enabled)
{
    addToList->setEnabled(enabled);
}

void InternalWorkArea::setRemoveEnabled(bool enabled)
{
    removeOne->setEnabled(enabled);
    removeEvery->setEnabled(enabled);
}

void InternalWorkArea::clearShownNumber()
{
    shownBoxes[2]->clear();
}

void InternalWorkArea::clearFoundLines()
{
    finder->clearLines();
}

QStringList InternalWorkArea::shownPayer() const
{
    QStringList payer;
    // Boxes 4 to 7 hold payer, tax number, address and account, returned in that order.
    for (int i = 0; i < 4; ++i) payer << shownBoxes[4 + i]->text();
    return payer;
}

bool InternalWorkArea::find(const SearchRequest& r)
{
    return finder->find([&] {
        // The full keys are kept because the finder gets just an id and texts;
        // TreeView1_NodeClick() looks the rest up here by id.
        m_found = findReceipts(Db::shared(), r);
        QList<ReceiptFinder::Found> listed;
        for (const ReceiptKey& k : m_found) listed.append({k.id, QString(), k.text()});
        return listed;
    });
}

void InternalWorkArea::TreeView1_NodeClick(QTreeWidgetItem* node)
{
    const qint64 id = finder->receiptOf(node);
    const ReceiptKey* k = nullptr;
    for (const ReceiptKey& f : m_found)
        if (f.id == id) k = &f;
    // A node whose id matches no found receipt is ignored, and the receipt shown before stays as
    // it is.
    if (!k) return;
    // A copy, so the receipt shown does not depend on m_found, which the next search replaces.
    m_shown = *k;
    // -1 stands for an unknown kind and remains if the type code is not in m_types; the type box
    // is then blank.
    m_shownKind = -1;
    shownBoxes[0]->clear();
    if (auto t = typeOfCode(m_types, k->typeCode)) {
        shownBoxes[0]->setText(t->text);
        m_shownKind = t->kind;
    }
    shownBoxes[1]->setText(k->book);
    shownBoxes[2]->setText(k->number);
    shownBoxes[3]->setText(k->issuedText());
    shownBoxes[4]->setText(k->payer);
    shownBoxes[5]->setText(k->taxNo);
    shownBoxes[6]->setText(k->address);
    shownBoxes[7]->setText(k->account);
    // Emptied before the read, so that a failed read cannot leave the previous receipt's lines to
    // be totalled below.
    m_shownLines.clear();
    const bool read = finder->showLines([&] {
        m_shownLines = receiptLines(Db::shared(), k->book, k->number);
        QList<QStringList> cells;
        // A value the line does not have gives an empty cell, which keeps it distinct from a
        // stored zero.
        for (const StoredLine& l : m_shownLines)
            cells.append({QString::number(cells.size() + 1), l.item, l.summary, l.unit,
                          l.quantity ? l.quantity->toPlainString() : QString(), l.unitPrice ? l.unitPrice->toString(2) : QString(),
                          l.amount ? l.amount->toString(2) : QString(), l.rate ? collection::rateText(*l.rate) : QString(),
                          l.tax ? l.tax->toString(2) : QString(), l.account, l.taxAccount, l.feeItem, QString(), QString()});
        return cells;
    });
    if (!read) finder->clearLines();
    Decimal amount, tax;
    for (const StoredLine& l : m_shownLines) {
        // Missing amounts count as zero: lines of 100.00, none and 20.50 total 120.50.
        amount += l.amount.value_or(Decimal());
        tax += l.tax.value_or(Decimal());
    }
    shownBoxes[8]->setText(amount.toString(2));
    shownBoxes[9]->setText(tax.toString(2));
    // A receipt without lines, or one whose lines could not be read, cannot be added to the list.
    addToList->setEnabled(!m_shownLines.isEmpty());
    if (finder->widened()) finder->widenClicked();
}

// Appends the receipt shown. It has to run before takeShownOff(), which resets the m_shownKind
// that the default red mark is worked out from.
void InternalWorkArea::listShown()
{
    ListedReceipt row;
    row.key = m_shown;
    row.red = redByDefault(m_shownKind, m_shown.issued.date(), QDate::currentDate());
    rows << row;
    // A row of a type that is not a tax invoice reads "否", marked or not.
    showRows();
    // Grid row 0 is the header, so the last entry of rows sits at grid row rows.size(). The
    // selection follows showRows(), which rebuilds the body.
    listGrid->setRow(int(rows.size()));
}

// Takes the receipt out of the finder once it is listed, so it is not offered there a second time.
// The add button is disabled until another receipt is shown.
void InternalWorkArea::takeShownOff()
{
    finder->remove(m_shown.id);
    addToList->setEnabled(false);
    clearShown();
}

// Returns true only when a row was really removed. The grid itself is not redrawn here, so it goes
// on showing the old row until showRows() runs.
bool InternalWorkArea::removeCurrent()
{
    const int row = listGrid->Row();
    // Row 0 is the header, and the grid's current row may also lie beyond the list.
    if (rows.isEmpty() || row < 1 || row > rows.size()) return false;
    const ListedReceipt r = rows.at(row - 1);
    if (!Messages::ask(S("确定要移除编号为") + r.key.number + S("的内部票据数据？"))) return false;
    // The receipt goes back to the finder, where it can be chosen again.
    finder->add({r.key.id, QString(), r.key.text()});
    rows.removeAt(row - 1);
    return true;
}

// Asks once for the whole list. An empty list or a refusal returns false and changes nothing.
bool InternalWorkArea::removeAll()
{
    if (rows.isEmpty()) return false;
    if (!Messages::ask(S("确定要移除全部所选票据数据？"))) return false;
    for (const ListedReceipt& r : rows) finder->add({r.key.id, QString(), r.key.text()});
    rows.clear();
    showRows();
    return true;
}

// Drops the book and sheet chosen in every row but leaves the red marks as they are.
void InternalWorkArea::clearRedSheets()
{
    for (ListedReceipt& r : rows) {
        r.redBook.clear();
        r.redNumber.clear();
    }
    showRows();
}

// Rebuilds the grid body from rows. Each call reads the lines of every listed receipt again from
// the database, so the cost grows with the length of the list.
void InternalWorkArea::showRows()
{
    // The editor lies over a cell of the old layout and would be left over the wrong content.
    hideEditor();
    listGrid->clearBody();
    for (int i = 0; i < rows.size(); ++i) {
        const ListedReceipt& r = rows.at(i);
        const auto kind = typeOfCode(m_types, r.key.typeCode);
        // A type code that is not found counts as not being an invoice.
        const bool invoice = kind && kind->kind == exchange::KindInvoice;
        const int row = appendGridRow(listGrid, r.key.id,
                                      {QString::number(i + 1), r.key.book, r.key.number, r.key.payer, r.key.issuedText(), QString(),
                                       QString(), invoice ? QString() : S("否"), r.redBook, r.redNumber, QString(),
                                       kind ? kind->text : QString(), r.key.key(), QString(), r.key.text()});
        // An invoice shows the box with or without its check. Other types show a picture only when
        // marked, and otherwise just the text in the cell.
        listGrid->setCellPicture(row, kListedRedMark, invoice || r.red ? redMarkPicture(r.red) : QPixmap());
    }
    // Amounts from the receipts' own lines.
    runGuarded([&] {
        // A second pass, so the rows already stand in the grid before any lines are read; their
        // amount cells are blank until then.
        for (int i = 0; i < rows.size(); ++i) {
            Decimal amount, tax;
            for (const StoredLine& l : receiptLines(Db::shared(), rows.at(i).key.book, rows.at(i).key.number)) {
                amount += l.amount.value_or(Decimal());
                tax += l.tax.value_or(Decimal());
            }
            // Entry i of rows is grid row i + 1, below the header.
            listGrid->setTextMatrix(i + 1, kListedAmount, amount.toString(2));
            listGrid->setTextMatrix(i + 1, kListedTax, tax.toString(2));
        }
    });
}

void InternalWorkArea::hideEditor()
{
    redEditor->hide();
    bookArrow->hide();
    sheetArrow->hide();
    redBooks->hide();
    redSheets->hide();
}

// Empties the display and the kind but leaves m_shown in place, so the cleared boxes do not mean
// that the last receipt's key is gone.
void InternalWorkArea::clearShown()
{
    for (QLineEdit* t : shownBoxes) t->clear();
    m_shownKind = -1;
    m_shownLines.clear();
    finder->clearLines();
}

void InternalWorkArea::MSFlexGrid2_Click(int row, int col)
{
    // Any click in the grid first closes an editor left open on another cell.
    hideEditor();
    if (row < 1 || row > rows.size()) return;
    ListedReceipt& r = rows[row - 1];
    // Zero-based, unlike the grid row. List2_Click() and List3_Click() use it later to find the
    // row being edited.
    m_editRow = row - 1;
    if (col == kListedRedMark) {
        // The click toggles the mark for a row of any type. Removing it also drops the book and
        // sheet, so marking the row again starts with both blank.
        r.red = !r.red;
        if (!r.red) {
            r.redBook.clear();
            r.redNumber.clear();
        }
        showRows();
        return;
    }
    // The editor opens only if the noPrint callback is set and returns true, the click is in the
    // book or sheet column, and the row is marked red.
    if (!(noPrint && noPrint()) || (col != kListedRedBook && col != kListedRedNumber) || !r.red) return;
    if (col == kListedRedNumber && r.redBook.isEmpty()) {
        // Sheets are listed by book, so without one the operator is told to choose it and the book
        // column is opened instead.
        Messages::tell(S("请选择票据簿"));
        col = kListedRedBook;
    }
    openEditor(row, col);
}

// Fills the list that belongs to the column and places the editor over the cell. The list stays
// hidden until its arrow is clicked.
void InternalWorkArea::openEditor(int row, int col)
{
    const ListedReceipt& r = rows.at(row - 1);
    listGrid->setRow(row);
    listGrid->setCol(col);
    const QString dept = Session::current().CurrentDeptNo;
    if (col == kListedRedBook) {
        redBooks->clear();
        const auto kind = typeOfCode(m_types, r.key.typeCode);
        runGuarded([&] {
            // If the type is not in m_types, the receipt's own type code is used for the query.
            for (const QString& book : redSheetBooks(Db::shared(), dept, kind ? kind->code : r.key.typeCode)) {
                auto* it = new QListWidgetItem(book, redBooks);
                it->setData(Qt::UserRole, book);
            }
        });
    } else {
        redSheets->clear();
        runGuarded([&] {
            for (const collection::BlankSheet& s : collection::blankSheets(Db::shared(), r.redBook)) {
                auto* it = new QListWidgetItem(s.number, redSheets);
                // The sheet's id and number are stored under separate roles; List3_Click() reads
                // the number.
                it->setData(Qt::UserRole, s.id);
                it->setData(Qt::UserRole + 1, s.number);
            }
        });
    }
    // The editor over the cell, its drop-down button at the right end.
    const QRect cell = listGrid->visualRect(listGrid->model()->index(row, col));
    redEditor->setGeometry(cell);
    redEditor->setText(col == kListedRedBook ? r.redBook : r.redNumber);
    redEditor->show();
    QToolButton* b = col == kListedRedBook ? bookArrow : sheetArrow;
    // A square as high as the cell, flush with its right edge. QRect::right() is the last pixel
    // inside, hence the + 1: a cell at x 100, 80 wide and 20 high puts the button at 160 to 179.
    b->setGeometry(cell.right() - cell.height() + 1, cell.top(), cell.height(), cell.height());
    b->show();
    // The editor covers the same spot, so the button has to be brought in front of it.
    b->raise();
}

void InternalWorkArea::List2_Click()
{
    // m_editRow is kept between clicks and rows may have shrunk since, so it is checked again
    // before use.
    if (m_editRow < 0 || m_editRow >= rows.size() || !redBooks->currentItem()) return;
    ListedReceipt& r = rows[m_editRow];
    const QString book = redBooks->currentItem()->data(Qt::UserRole).toString();
    // Another book clears the sheet chosen from the previous one.
    if (book != r.redBook) r.redNumber.clear();
    // Choosing the same book again keeps the sheet already chosen.
    r.redBook = book;
    redBooks->hide();
    showRows();
}

void InternalWorkArea::List3_Click()
{
    if (m_editRow < 0 || m_editRow >= rows.size() || !redSheets->currentItem()) return;
    ListedReceipt& r = rows[m_editRow];
    const QString number = redSheets->currentItem()->data(Qt::UserRole + 1).toString();
    // A sheet is identified by book and number together, so number 15 may be used once in each of
    // two books. The row being edited is skipped, which lets its own number be chosen again.
    for (int i = 0; i < rows.size(); ++i)
        if (i != m_editRow && rows.at(i).redBook == r.redBook && rows.at(i).redNumber == number) {
            Messages::tell(r.redBook + S(" 票据编号：") + number + S("已经选择，不能重复选择"));
            // Nothing is stored and the list stays open for another choice.
            return;
        }
    r.redNumber = number;
    redSheets->hide();
    // Redraws the row with its number and, through hideEditor(), closes the editor.
    showRows();
}
