/*
 * Edits the fees of a registration in a grid, where saved rows can only be selected and new rows
 * are filled in cell by cell. m_rows holds the data and the grid mirrors it, with row i shown in
 * grid row i + 1. A click, or clickFeeCell standing in for one, runs feeGridClicked, which sets
 * the buttons and opens the editor or arrow of the cell; what is typed or chosen goes into m_rows
 * and then the grid. Saving checks the rows, prints the ticked ones, stores them and writes the
 * new IDs back. buildEditors must run before the grid is used.
 */
#include "fitout/fitoutfeepanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/reportframe.h"
#include "common/text.h"
#include "fitout/feecolumns.h"
#include "fitout/fitoutfeechoices.h"
#include "fitout/fitoutrules.h"
#include "fitout/fitoutscreenparts.h"

using namespace fitout::fitoutscreen;

FitoutFeePanel::FitoutFeePanel(QWidget* screen) : QWidget(screen), m_screen(screen), m_printRun(screen)
{
    setObjectName(S("feePanel"));
    // Asked anew each time it is called, so printing works with the registration loaded at that
    // moment and not with the one at construction.
    m_printRun.context = [this] { return context(); };
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addWidget(namedLabel(this, S("相关收费清单")));
    m_feeGrid = namedGrid(this, "MSFlexGrid1",
                        {S("序"), S("收费项目"), S("科目编号"), S("数量"), S("单价"), S("金额"), S("票据类型"), S("打印"), S("票据簿编号"),
                         S("票据编号"), QString(), QString()});
    m_feeGrid->setColWidth(kNo, 400);
    m_feeGrid->setColWidth(kItem, 1600);
    m_feeGrid->setColWidth(kAccount, 1000);
    m_feeGrid->setColWidth(kType, 1700);
    m_feeGrid->setColWidth(kPrint, 500);
    m_feeGrid->setColWidth(kBook, 1200);
    m_feeGrid->setColWidth(kSheet, 1250); // a whole sheet number beside its arrow
    for (int c : {kQty, kPrice}) m_feeGrid->setColWidth(c, 900);
    m_feeGrid->setColWidth(kAmount, 1000);
    m_feeGrid->setColWidth(kEnded, 0);
    m_feeGrid->setColWidth(kId, 0);
    rows->addWidget(m_feeGrid, 1);
    auto* feeButtons = new QHBoxLayout;
    m_addRow = namedButton(this, S("新增一行"), S("Command20"));
    m_deleteRow = namedButton(this, S("删除一行"), S("Command8"));
    m_printSave = namedButton(this, S("票据打印/保存相关收费数据"), S("Command9"));
    m_refund = namedButton(this, S("退款处理"), S("Command10"));
    for (QPushButton* b : {m_addRow, m_deleteRow, m_printSave, m_refund}) feeButtons->addWidget(b);
    feeButtons->addStretch(1);
    rows->addLayout(feeButtons);
    // No registration loaded yet: one empty new row, nothing to delete, save or refund.
    for (QPushButton* b : {m_deleteRow, m_printSave, m_refund}) b->setEnabled(false);
    // Passes false because marking a row needs m_rowMarker, which does not exist until
    // buildEditors has run.
    startEmpty(false);
}

void FitoutFeePanel::buildEditors()
{
    // The editor and the marker are children of the viewport, so the cell rectangles from
    // visualRect fit them without mapping.
    m_cellEditor = namedLineEdit(m_feeGrid->viewport(), S("Text2"));
    m_choices = new FitoutFeeChoices(m_screen, m_feeGrid, this);
    m_rowMarker = new QLabel(S("▶"), m_feeGrid->viewport());
    m_rowMarker->setObjectName(S("Picture1"));
    m_rowMarker->hide();
    m_cellEditor->hide();

    connect(m_addRow, &QPushButton::clicked, this, [this] { addRowClicked(); });
    connect(m_deleteRow, &QPushButton::clicked, this, [this] { deleteRowClicked(); });
    connect(m_printSave, &QPushButton::clicked, this, [this] { printSaveClicked(); });
    connect(m_refund, &QPushButton::clicked, this, [this] { refundClicked(); });
    connect(m_feeGrid, &Grid::cellClickedAt, this, [this](int, int) { feeGridClicked(); });
    // textEdited fires for the user's typing but not for setText, so opening the editor on a cell
    // does not write back. Each keystroke goes straight into the row and the grid, which is why
    // hiding the editor needs no commit step.
    connect(m_cellEditor, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int r = m_feeGrid->Row(), c = m_feeGrid->Col();
        if (r < 1 || r > m_rows.size()) return;
        QString* field = typedField(m_rows[r - 1], c);
        if (!field) return;
        *field = t;
        m_feeGrid->setTextMatrix(r, c, t);
    });
    connect(m_cellEditor, &QLineEdit::returnPressed, this, [this] { cellEntered(); });
    m_choices->onChosen = [this](FitoutFeeChoices::List list, int index) {
        switch (list) {
        case FitoutFeeChoices::Items: feeItemChosen(index); break;
        case FitoutFeeChoices::Types: receiptTypeChosen(index); break;
        case FitoutFeeChoices::Books: bookChosen(index); break;
        case FitoutFeeChoices::Sheets: sheetChosen(index); break;
        }
    };
    // Editors and arrows are placed at fixed viewport positions; after scrolling they would lie
    // over a different cell, so they are closed.
    connect(m_feeGrid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { hideCellEditors(); });
    connect(m_feeGrid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { hideCellEditors(); });
}

void FitoutFeePanel::startEmpty(bool current)
{
    // The grid has one row more than m_rows, for the header: one new row makes two grid rows.
    m_rows = {fitout::FeeRow()};
    m_feeGrid->setRows(2);
    showFeeRow(0);
    if (!current) return;
    // The empty fee row is made current and marked; its cells open when clicked.
    m_feeGrid->setRow(1);
    m_feeGrid->setCol(0);
    markFeeRow(1);
}

void FitoutFeePanel::clear()
{
    // The editors go before the rows they write to are dropped.
    hideCellEditors();
    m_rowMarker->hide();
    m_feeGrid->setEnabled(false);
    m_feeGrid->setRows(1);
    m_rows.clear();
    for (QPushButton* b : {m_deleteRow, m_printSave, m_refund, m_addRow}) b->setEnabled(false);
}

void FitoutFeePanel::showRegistration(qint64 id, bool running)
{
    m_refund->setEnabled(true);
    m_printSave->setEnabled(running);
    m_feeGrid->setEnabled(true);
    // loadFees needs the grid and m_rows only; the marker is placed afterwards by showLoaded, once
    // the rows exist.
    loadFees(id, running);
    showLoaded(running);
}

void FitoutFeePanel::startNew()
{
    m_printSave->setEnabled(true);
    m_feeGrid->setEnabled(true);
    startEmpty(true);
}

void FitoutFeePanel::worksEnded(qint64 id)
{
    hideCellEditors();
    // Reloading as not running leaves out the blank entry row, so only saved rows remain.
    loadFees(id, false);
    m_printSave->setEnabled(false);
}

bool FitoutFeePanel::listsFee(qint64 fee) const
{
    for (const fitout::FeeRow& f : m_rows)
        if (f.id == fee) return true;
    return false;
}

void FitoutFeePanel::markRefunded(qint64 fee)
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].id == fee) {
            // Only the copy on screen is changed here. The flag keeps the refund button off when
            // the row is clicked again.
            m_rows[i].ended = true;
            showFeeRow(i);
        }
}

void FitoutFeePanel::loadFees(qint64 id, bool running)
{
    runGuarded([&] { m_rows = fitout::feeRows(Db::shared(), id); }, reportFitOutFailure);
    // While the works go on, the list ends with a blank row to type the next fee into.
    if (running) m_rows << fitout::FeeRow();
    // Shrinking to the header first drops the old cells. showFeeRow does not touch the number
    // cell, so an old number would otherwise stay beside a new row.
    m_feeGrid->setRows(1);
    m_feeGrid->setRows(int(m_rows.size()) + 1);
    for (int i = 0; i < m_rows.size(); ++i) {
        showFeeRow(i);
        if (!m_rows[i].isNew()) m_feeGrid->setTextMatrix(i + 1, kNo, QString::number(i + 1));
    }
    if (running) {
        m_feeGrid->setRow(int(m_rows.size()));
        m_feeGrid->setCol(kItem);
    }
}

void FitoutFeePanel::showLoaded(bool running)
{
    m_feeGrid->setCol(0);
    if (running) markFeeRow(m_feeGrid->Rows() - 1);
}

QString* FitoutFeePanel::typedField(fitout::FeeRow& f, int col)
{
    // Gives the row's text behind a column, or null where nothing is typed. The four columns must
    // agree with those feeGridClicked opens the editor for, as it uses the result without a null
    // check.
    return col == kItem ? &f.item : col == kQty ? &f.quantity : col == kPrice ? &f.unitPrice : col == kAmount ? &f.amount : nullptr;
}

void FitoutFeePanel::showFeeRow(int i)
{
    const fitout::FeeRow& f = m_rows[i];
    const int r = i + 1;
    // The number cell is left as it stands: loading numbers the saved rows, a deletion
    // the rows below it; a new row, saved or not, keeps what it had.
    m_feeGrid->setTextMatrix(r, kItem, f.item);
    m_feeGrid->setTextMatrix(r, kAccount, f.account);
    m_feeGrid->setTextMatrix(r, kQty, f.quantity);
    m_feeGrid->setTextMatrix(r, kPrice, f.unitPrice);
    m_feeGrid->setTextMatrix(r, kAmount, f.amount);
    m_feeGrid->setTextMatrix(r, kType, f.typeText);
    m_feeGrid->setTextMatrix(r, kBook, f.book);
    m_feeGrid->setTextMatrix(r, kSheet, f.number);
    m_feeGrid->setTextMatrix(r, kEnded, f.ended ? S("OK") : QString());
    m_feeGrid->setTextMatrix(r, kId, f.isNew() ? QString() : QString::number(f.id));
    // A new row shows whether it is to be printed, a saved one whether it was.
    m_feeGrid->setCellPicture(r, kPrint, f.isNew() ? tickBox(true, f.ticked) : tickBox(false, f.printed));
}

// --- the cell editors ---------------------------------------------------------------------

void FitoutFeePanel::hideCellEditors()
{
    m_cellEditor->hide();
    m_choices->hide();
}

void FitoutFeePanel::placeOverCell(QWidget* w, int row, int col, bool rightEdge)
{
    const QRect cell = m_feeGrid->visualRect(m_feeGrid->model()->index(row, col));
    if (rightEdge)
        w->setGeometry(cell.right() - w->width() + 1, cell.top(), w->width(), cell.height());
    else
        w->setGeometry(cell);
    w->show();
    w->raise();
}

// Follows the same path as a click by the user, side effects included: on the print column it
// would flip the tick.
void FitoutFeePanel::clickFeeCell(int row, int col)
{
    m_feeGrid->setRow(row);
    m_feeGrid->setCol(col);
    feeGridClicked();
}

void FitoutFeePanel::markFeeRow(int row)
{
    const QRect cell = m_feeGrid->visualRect(m_feeGrid->model()->index(row, 0));
    // Centres a marker of 14 by 14 pixels in the number cell: in a cell 30 wide it starts (30 -
    // 14) / 2 = 8 pixels from the left.
    m_rowMarker->setGeometry(cell.left() + (cell.width() - 14) / 2, cell.top() + (cell.height() - 14) / 2, 14, 14);
    m_rowMarker->show();
    m_rowMarker->raise();
}

void FitoutFeePanel::feeGridClicked()
{
    hideCellEditors();
    // Both row buttons start disabled, and the cases below enable what fits the current row. A
    // click on the header therefore leaves neither usable.
    m_deleteRow->setEnabled(false);
    m_refund->setEnabled(false);
    const Context now = context();
    m_printSave->setEnabled(now.registration != 0 && now.running);
    const int r = m_feeGrid->Row(), c = m_feeGrid->Col();
    if (m_feeGrid->Rows() <= 1 || r < 1 || r > m_rows.size()) return;
    fitout::FeeRow& f = m_rows[r - 1];
    markFeeRow(r);
    if (!f.isNew()) {
        m_refund->setEnabled(!f.ended);
        // The whole row is selected, from its number to its hidden ID.
        m_feeGrid->setCol(0);
        m_feeGrid->setColSel(kFeeCols - 1);
        return;
    }
    // The last row is the entry row and offers no deletion here; the rows above it do.
    if (r - 1 != lastIndex()) m_deleteRow->setEnabled(true);
    if (c == kItem || c == kQty || c == kPrice || c == kAmount) {
        m_cellEditor->setText(*typedField(f, c));
        placeOverCell(m_cellEditor, r, c, false);
        m_cellEditor->setFocus();
        m_cellEditor->selectAll();
    }
    // The arrow comes after the editor because both share this cell: it has to lie on top of the
    // editor's right end, and it takes the focus from it.
    if (c == kItem) {
        m_choices->showArrow(FitoutFeeChoices::Items, r, c, true);
    }
    if (c == kType) {
        m_choices->showArrow(FitoutFeeChoices::Types, r, c, true);
    }
    if (c == kPrint) {
        f.ticked = !f.ticked;
        // A ticked row gets its sheet from printing, so the lock closes the book and sheet columns
        // and a sheet chosen by hand is dropped. Unticking opens the columns again but does not
        // bring that sheet back.
        f.printLocked = f.ticked;
        if (f.ticked) {
            f.book.clear();
            f.number.clear();
            f.sheetId = 0;
        }
        showFeeRow(r - 1);
    }
    if (c == kBook && !f.printLocked) {
        // Filled at each click, since the books depend on the type of the row that is current now.
        fillBooks(r - 1);
        m_choices->showArrow(FitoutFeeChoices::Books, r, c, false);
    }
    if (c == kSheet && !f.printLocked) {
        if (f.book.isEmpty())
            Messages::info(S("请选择票据簿编号"));
        else
            m_choices->showArrow(FitoutFeeChoices::Sheets, r, c, false);
    }
}

void FitoutFeePanel::cellEntered()
{
    const int r = m_feeGrid->Row(), c = m_feeGrid->Col();
    if (r < 1 || r > m_rows.size()) return;
    fitout::FeeRow& f = m_rows[r - 1];
    if (c == kPrice) {
        // Both cells read by their leading number, as typed ("2件" is 2, an empty
        // quantity 0): a price other than 0 gives the amount.
        const Decimal price = report::shownNumber(f.unitPrice);
        // Without a price the amount typed by hand stays. A price of 12.5 with a quantity of 3
        // gives 37.50. Only Enter in the price cell calculates, so after a change of quantity the
        // amount follows once Enter has been pressed there too.
        if (!price.isZero()) {
            QString amount;
            if (!runGuarded([&] { amount = (price * report::shownNumber(f.quantity)).toString(2); }, reportFitOutFailure)) return;
            f.amount = amount;
            m_feeGrid->setTextMatrix(r, kAmount, f.amount);
        }
    }
    // Enter moves one column to the right: from quantity to price, then to amount, then to the
    // receipt type with its arrow. A failed calculation has returned above and stays in the price
    // cell.
    if (c < kType) clickFeeCell(r, c + 1);
}

void FitoutFeePanel::feeItemChosen(int index)
{
    const int r = m_feeGrid->Row();
    const fitout::FeeItem* item = m_choices->item(index);
    if (!item || r < 1 || r > m_rows.size()) return;
    fitout::FeeRow& f = m_rows[r - 1];
    // Name, account and code are taken from one item together. Typing in the item cell changes
    // only the name and leaves the other two as they were.
    f.item = item->name;
    f.account = item->account;
    f.itemCode = item->code;
    showFeeRow(r - 1);
    // This also closes the item list, because every click hides the editors and lists first.
    clickFeeCell(r, kQty);
}

void FitoutFeePanel::receiptTypeChosen(int index)
{
    const int r = m_feeGrid->Row();
    const fitout::ReceiptType* type = m_choices->type(index);
    if (!type || r < 1 || r > m_rows.size()) return;
    fitout::FeeRow& f = m_rows[r - 1];
    f.typeText = type->text();
    f.taxControl = type->taxControl;
    showFeeRow(r - 1);
    // Closed explicitly, as no click follows when the last row is locked for printing.
    m_choices->hideList(FitoutFeeChoices::Types);
    if (r - 1 == lastIndex()) {
        if (!f.printLocked) {
            fillBooks(r - 1);
            clickFeeCell(r, kBook);
        }
    } else {
        // After a correction in an earlier row the cursor returns to the entry row in the same
        // column. With three rows lastIndex() is 2 and the grid row is 3.
        clickFeeCell(lastIndex() + 1, m_feeGrid->Col());
    }
}

void FitoutFeePanel::fillBooks(int index)
{
    m_choices->listBooks(m_rows[index].typeCode());
}

void FitoutFeePanel::bookChosen(int index)
{
    const int r = m_feeGrid->Row();
    if (index < 0 || r < 1 || r > m_rows.size()) return;
    fitout::FeeRow& f = m_rows[r - 1];
    f.book = m_choices->book(index);
    showFeeRow(r - 1);
    m_choices->hideList(FitoutFeeChoices::Books);
    // The sheets are listed as soon as the book is known, so the arrow in the sheet column has
    // them ready.
    m_choices->listSheets(f.book);
}

void FitoutFeePanel::sheetChosen(int index)
{
    const int r = m_feeGrid->Row();
    // Number and ID are read by the same index, and sheetId does not check it, so the range is
    // tested here.
    if (index < 0 || index >= m_choices->sheetCount() || r < 1 || r > m_rows.size()) return;
    fitout::FeeRow& f = m_rows[r - 1];
    f.number = m_choices->sheetNumber(index);
    f.sheetId = m_choices->sheetId(index);
    showFeeRow(r - 1);
    m_choices->hideList(FitoutFeeChoices::Sheets);
    if (r - 1 != lastIndex()) {
        clickFeeCell(lastIndex() + 1, kItem);
        return;
    }
    // Completing the last row adds a new entry row below it. The append may move the list's
    // elements, so f must not be used from here on.
    appendNewRow();
    // The row just filled stays current. Setting row and column directly, without clickFeeCell,
    // keeps the arrow from opening again; the row is no longer the last, so it may be deleted.
    m_feeGrid->setRow(r);
    m_feeGrid->setCol(kSheet);
    m_deleteRow->setEnabled(true);
}

// --- rows ---------------------------------------------------------------------------------

void FitoutFeePanel::appendNewRow()
{
    m_rows << fitout::FeeRow();
    m_feeGrid->setRows(int(m_rows.size()) + 1);
    showFeeRow(lastIndex());
}

void FitoutFeePanel::addRowClicked()
{
    // A last row that holds no text is used again, so repeated presses do not pile up blank rows.
    if (m_rows.isEmpty() || fitout::holdsText(m_rows.last())) appendNewRow();
    m_rows.last().printLocked = false;
    m_rows.last().ticked = false;
    showFeeRow(lastIndex());
    clickFeeCell(lastIndex() + 1, kItem);
}

void FitoutFeePanel::deleteRowClicked()
{
    const int r = m_feeGrid->Row();
    if (r < 1 || r > m_rows.size() || !m_rows[r - 1].isNew()) return;
    // The last row is emptied and not removed, without a question, so that an entry row remains.
    if (r - 1 == lastIndex()) {
        m_rows[r - 1] = fitout::FeeRow();
        showFeeRow(r - 1);
        clickFeeCell(r, kItem);
        return;
    }
    if (!Messages::askYesNo(S("确认要删除第%1行收费数据？").arg(r))) return;
    hideCellEditors();
    m_rows.removeAt(r - 1);
    m_feeGrid->RemoveItem(r);
    // Row and grid line were removed together, so the rows below have moved up and need new
    // numbers. Deleting grid row 2 of 4 starts at i = 1, the former row 3, which now becomes
    // number 2.
    for (int i = r - 1; i < m_rows.size(); ++i) {
        showFeeRow(i);
        m_feeGrid->setTextMatrix(i + 1, kNo, QString::number(i + 1));
    }
    clickFeeCell(std::min(r, int(m_rows.size())), kItem);
}

void FitoutFeePanel::printSaveClicked()
{
    if (context().registration == 0 || m_rows.isEmpty()) return;
    hideCellEditors();
    const bool lastTakesPart = fitout::lastRowTakesPart(m_rows.last());
    // The part is m_rows with or without its last row, so an index means the same row in both. The
    // write-backs below rely on this.
    QList<fitout::FeeRow> part = lastTakesPart ? m_rows : m_rows.mid(0, lastIndex());
    const fitout::FeeRefusal refusal = fitout::feeRefusal(part);
    if (!refusal.ok()) {
        Messages::info(refusal.message);
        // The refusal counts rows from 0 and the grid from 1 after its header. Other kinds of
        // refusal name no row to jump to.
        if (refusal.kind == fitout::FeeRefusal::Kind::RowData) clickFeeCell(refusal.row + 1, kItem);
        return;
    }
    // With only saved rows there is nothing to print or store.
    if (std::none_of(part.cbegin(), part.cend(), [](const fitout::FeeRow& f) { return f.isNew(); })) return;
    // Print the ticked rows sheet by sheet, each printed sheet shown in its rows; a window
    // closed without a receipt ends the save.
    const bool allPrinted = m_printRun.printSheets(part, [&](int i) {
        m_rows[i].book = part[i].book;
        m_rows[i].number = part[i].number;
        m_rows[i].sheetId = part[i].sheetId;
        showFeeRow(i);
    });
    if (!allPrinted) return;
    const std::optional<QList<qint64>> saved = m_printRun.save(part);
    // The rows stay new after a failed save, but keep the sheets that printing gave them.
    if (!saved) return;
    const QList<qint64>& ids = *saved;
    for (int i = 0; i < ids.size(); ++i) {
        // A 0 stands for a row that was saved before; its ID must not be overwritten.
        if (ids[i] == 0) continue;
        m_rows[i].id = ids[i];
        m_rows[i].printed = m_rows[i].ticked;
        m_rows[i].printLocked = m_rows[i].ticked;
        showFeeRow(i);
    }
    // The current row may be saved now: its buttons follow.
    feeGridClicked();
}

void FitoutFeePanel::refundClicked()
{
    const int r = m_feeGrid->Row();
    // A new row has no stored fee to refund. The button is enabled when a registration is shown,
    // before a row is clicked, so the row is tested here.
    if (r < 1 || r > m_rows.size() || m_rows[r - 1].isNew()) return;
    const fitout::FeeRow& f = m_rows[r - 1];
    const QString accountName = m_choices->accountName(f.account);
    // The callback receives a reference into m_rows, valid only until the rows change. The point
    // is mapped to the screen widget's coordinates, 40 right of and 20 below the grid's corner.
    if (onRefund) onRefund(f, accountName, m_feeGrid->mapTo(m_screen, QPoint(40, 20)));
}

void FitoutFeePanel::setChoices(const QList<fitout::FeeItem>& items, const QList<fitout::ReceiptType>& types)
{
    // buildEditors creates m_choices, so it must have run before this call.
    m_choices->setChoices(items, types);
}
