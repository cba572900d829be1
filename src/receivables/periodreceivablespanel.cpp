/*
 * Shows the receivables of a fee period in a grid and lets the user generate, type over, save,
 * delete and export them and assign due months. Each grid row has its partner in m_rows, so adding
 * or removing a row must touch both. Text confirmed in the cell editor goes into the grid and into
 * the row's edit copy, and the editor moves from field to field until the last one starts a save.
 * Generating, deleting a stored row and assigning due months read the list again, while a save
 * updates the rows in place. Nothing is written while m_periodId is 0.
 */
#include "receivables/periodreceivablespanel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/dateparse.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/frmtoexcel.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/gridformat.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "receivables/duemonthpanel.h"
#include "receivables/feestandardgrids.h"
#include "receivables/monthclosing.h"
#include "receivables/periodreceivables_columns.h"
#include "receivables/periodwriter.h"
#include "receivables/receivablecelleditor.h"
#include "receivables/receivablecommandbar.h"

namespace feestandard = receivables::feestandard;
using namespace feestandard;

PeriodReceivablesPanel::PeriodReceivablesPanel(QWidget* screen) : QGroupBox(QStringLiteral("应收帐款列表"))
{
    setObjectName(QStringLiteral("Frame4"));
    m_list = new Grid;
    m_list->setObjectName(QStringLiteral("MSFlexGrid2"));
    setHeadings(m_list, {QStringLiteral("序  "), QStringLiteral("应收年月"), QStringLiteral("收费年月"), QStringLiteral("起止日期     "),
                         QStringLiteral("收费金额 "), QStringLiteral("单价   "), QStringLiteral("数量(天)"),
                         QStringLiteral("说明          "), QStringLiteral("收费日期"), QStringLiteral("票据簿编号"),
                         QStringLiteral("票据编号"), QStringLiteral("退款日期"), QStringLiteral("核对结果"), QString()});
    m_list->setColWidth(ColCheck, 0);
    m_list->setColAlignment(ColNumber, Grid::AlignCenter);
    for (int c : {ColAmount, ColUnitPrice, ColQuantity}) m_list->setColAlignment(c, Grid::AlignRight);
    // The grid's own editing stays off because typed text has to pass through editorEnter, which
    // keeps m_rows in step with the cells and marks the row as edited.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The editor gets the viewport because visualRect, which places it, returns cell rectangles in
    // viewport coordinates.
    m_cellEditor = new ReceivableCellEditor(m_list->viewport(), this);
    m_dueMonths = new DueMonthPanel(screen, m_list->viewport(), this);

    m_rowCount = new QLabel;
    m_rowCount->setObjectName(QStringLiteral("Label4(0)"));
    m_rowTotal = new QLabel;
    m_rowTotal->setObjectName(QStringLiteral("Label4(1)"));
    auto* labels = new QHBoxLayout;
    labels->addWidget(m_rowCount);
    labels->addWidget(m_rowTotal);
    labels->addStretch(1);

    m_commands = new ReceivableCommandBar;
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(m_list, 1);
    l->addLayout(labels);
    l->addWidget(m_commands);
    wire();

    // Until a period is loaded the list stays closed.
    setEnabled(false);
    m_commands->disableRowCommands();
}

void PeriodReceivablesPanel::wire()
{
    connect(m_commands, &ReceivableCommandBar::generateClicked, this, [this] { generate(); });
    connect(m_commands, &ReceivableCommandBar::checkClicked, this, [this] { listReceivables(); });
    connect(m_commands, &ReceivableCommandBar::addClicked, this, [this] { addReceivable(); });
    connect(m_commands, &ReceivableCommandBar::saveClicked, this, [this] { saveReceivables(); });
    connect(m_commands, &ReceivableCommandBar::deleteClicked, this, [this] { deleteReceivableClicked(); });
    connect(m_commands, &ReceivableCommandBar::exportClicked, this, [this] { exportReceivables(); });
    m_dueMonths->onAssign = [this] { assignDueMonthsClicked(); };
    connect(m_list, &Grid::cellClickedAt, this, [this](int row, int column) { receivableClicked(row, column); });
    m_cellEditor->onEnter = [this] { editorEnter(); };
    // The editor lies over a fixed rectangle, so it would cover the wrong cell once the list
    // scrolls. Text not confirmed with Enter does not reach the row.
    for (QScrollBar* bar : {m_list->verticalScrollBar(), m_list->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, m_cellEditor, [this] { hideCellEditor(); });
}

// ---------------------------------------------------------------- state

void PeriodReceivablesPanel::setSettled(bool settled)
{
    m_commands->setSettled(settled);
}

int PeriodReceivablesPanel::precision() const
{
    return m_commands->precision();
}

void PeriodReceivablesPanel::clear()
{
    hideCellEditor();
    m_dueMonths->close();
    clearBoxes();
    clearList();
    m_rowCount->clear();
    m_rowTotal->clear();
}

void PeriodReceivablesPanel::clearList()
{
    // Grid body and m_rows are emptied together, which keeps their indexes matched. Typed changes
    // that were not saved go with them.
    m_list->clearBody();
    m_rows.clear();
}

void PeriodReceivablesPanel::clearBoxes()
{
    m_cellEditor->clear();
    m_dueMonths->clearBoxes();
}

void PeriodReceivablesPanel::setCommandsEnabled(bool on)
{
    setEnabled(on);
    m_commands->enableListCommands(on);
}

void PeriodReceivablesPanel::disableRowCommands()
{
    m_commands->disableRowCommands();
}

void PeriodReceivablesPanel::hideCellEditor()
{
    m_cellEditor->hide();
}

void PeriodReceivablesPanel::hideRowButton()
{
    m_list->setColWidth(ColCheck, 0);
    m_dueMonths->hideRowButton();
}

PeriodReceivablesPanel::Row* PeriodReceivablesPanel::rowAt(int gridRow)
{
    // Grid row 0 is the heading, so grid row 3 belongs to m_rows[2]; the heading and rows outside
    // the list give null. The pointer leads into m_rows itself and must not be used after a row is
    // added or removed or the list is read again.
    return gridRow >= 1 && gridRow <= m_rows.size() ? &m_rows[gridRow - 1] : nullptr;
}

// Reads the edit copy and not the cell, because the two can differ: a description cell read from
// the database may also show a remark that is not part of the editable text.
QString PeriodReceivablesPanel::typedText(const Row& r, int column) const
{
    switch (column) {
    case ColChargeMonth: return r.edit.chargeMonth;
    case ColDateRange: return r.edit.dateRange;
    case ColAmount: return r.edit.amount;
    case ColUnitPrice: return r.edit.unitPrice;
    case ColQuantity: return r.edit.quantity;
    case ColDescription: return r.edit.description;
    default: return {};
    }
}

void PeriodReceivablesPanel::setTypedText(Row& r, int column, const QString& text)
{
    switch (column) {
    case ColChargeMonth: r.edit.chargeMonth = text; break;
    case ColDateRange: r.edit.dateRange = text; break;
    case ColAmount: r.edit.amount = text; break;
    case ColUnitPrice: r.edit.unitPrice = text; break;
    case ColQuantity: r.edit.quantity = text; break;
    case ColDescription: r.edit.description = text; break;
    default: break;
    }
}

// ---------------------------------------------------------------- the list

void PeriodReceivablesPanel::listReceivables()
{
    hideCellEditor();
    disableRowCommands();
    clearList();
    // The list has been emptied by now, so without a period no rows of an earlier one stay on
    // show.
    if (m_periodId == 0) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_list->setRedraw(false);
    Decimal total;
    int n = 0;
    const bool ok = runGuarded(
        [&] {
            for (const receivables::PeriodRowView& r : receivables::readPeriodRows(Db::shared(), m_periodId)) {
                Row row;
                row.edit.id = r.id;
                row.edit.chargeMonth = feestandard::monthCellText(r.chargeMonth);
                row.edit.dateRange = r.dateRange;
                row.edit.amount = nullableMoneyText(r.amount);
                row.edit.unitPrice = nullableMoneyText(r.unitPrice);
                // A null quantity becomes blank text, which keeps it distinct from a stored 0.
                row.edit.quantity = r.quantity.isNull() ? QString() : r.quantity.value<Decimal>().toPlainString();
                // The remark shown after the description is not the row's to edit.
                row.edit.description = r.plainDescription;
                // A collection date or a receipt number is enough to count as collected, and
                // receivableClicked then refuses to open the row.
                row.collected = !userDateText(r.collected).isEmpty() || !r.receiptNo.isEmpty();
                row.refunded = !userDateText(r.refunded).isEmpty();
                const int at = m_list->AddItem({QString::number(++n), feestandard::monthCellText(r.dueMonth), row.edit.chargeMonth, r.dateRange,
                                                row.edit.amount, row.edit.unitPrice, row.edit.quantity, r.description,
                                                userDateText(r.collected), r.receiptBook, r.receiptNo, userDateText(r.refunded), QString(),
                                                QString::number(r.id)});
                m_rows << row;
                fitColumns(m_list, at, ColRefunded);
                if (!r.amount.isNull()) total += r.amount.value<Decimal>();
            }
        },
        [](const DbError& e) { Messages::tell(failureWithCode(QStringLiteral("应收账核对出错！"), e)); });
    if (n > 0) {
        StripeGrid(*m_list, m_list->Rows());
        // Row -1 is outside what rowAt accepts, so after a reload a delete finds no row until the
        // user picks one.
        m_list->setRow(-1);
    }
    m_list->setColWidth(ColCheck, 0);
    m_list->setColWidth(ColId, 0);
    // Redraw and cursor are restored before the result is looked at, so a failed read does not
    // leave the list frozen or the wait cursor showing.
    m_list->setRedraw(true);
    QApplication::restoreOverrideCursor();
    if (!ok) return;
    m_rowCount->setText(QStringLiteral("生成了%1份应收帐").arg(n));
    // There is no tolerance: rows adding up to 999.99 against a period amount of 1000.00 turn the
    // total red and add the warning.
    const bool matches = m_periodAmount == total;
    m_rowTotal->setText(QStringLiteral("总金额:") + total.toString(2) + (matches ? QString() : QStringLiteral("与该时段金额不符！")));
    m_rowTotal->setStyleSheet(matches ? QString() : QStringLiteral("color: rgb(255, 0, 0);"));
}

void PeriodReceivablesPanel::generate()
{
    if (m_periodId == 0) return;
    hideCellEditor();
    if (hasRows() && !Messages::ask(QStringLiteral("已经生成了应收帐数据，是否要重新生成？"))) return;
    receivables::GenerationResult r;
    if (!runGuarded([&] { r = receivables::regenerateReceivables(Db::shared(), m_periodId, precision(), Session::current().CurrentDeptNo); },
                    [](const DbError& e) { Messages::tell(QStringLiteral("生成租金模式应收账出错！\n") + e.text()); }))
        return;
    // A period already processed gets its own advice to work by hand; other refusals show the
    // message that came with the result.
    if (r.status == receivables::GenerationResult::Processed)
        Messages::tell(QStringLiteral("已经做过收费处理，不能重新生成应收帐！\n您可以用手工处理方式添加或删除应收帐！"));
    else if (!r.ok)
        Messages::tell(r.message);
    // The list is read again after a refusal too, so the screen shows what is stored. This must
    // come before the labels below are set, because listReceivables writes its own count and total
    // into them.
    listReceivables();
    if (!r.ok) return;
    // A generation reports what it wrote: the count and the total of the new rows.
    m_rowCount->setText(QStringLiteral("本时段生成了 %1 份应收帐").arg(r.rowCount));
    // Only the text is replaced. The colour chosen by listReceivables stays, so red still marks a
    // total that differs from the period's amount.
    m_rowTotal->setText(QStringLiteral("总计金额：") + r.total.toString(2));
}

// ---------------------------------------------------------------- hand edits

void PeriodReceivablesPanel::openCellEditor(int row, int column)
{
    const Row* r = rowAt(row);
    const QRect cell = m_list->visualRect(m_list->model()->index(row, column));
    if (!r || !cell.isValid()) return;
    // The current cell has to be set before the editor opens, because editorEnter takes the row
    // and column from the grid and not from the editor.
    m_list->setRow(row);
    m_list->setCol(column);
    const std::optional<ReceivableField> f = fieldOf(column);
    m_cellEditor->openAt(cell, typedText(*r, column), f && receivableNumberField(*f));
}

// Runs for a mouse click, for the step to the next field after Enter and for a newly added row, so
// all three meet the same tests. The order matters: a collected row is refused without reading the
// database, then a closed month is refused, and after that the row commands are enabled and the
// cell may open.
void PeriodReceivablesPanel::receivableClicked(int row, int column)
{
    // The popups go before any early return, so none placed for another row stays behind when this
    // one is refused.
    m_dueMonths->hideRowButton();
    m_dueMonths->close();
    hideCellEditor();
    const Row* r = rowAt(row);
    if (!r) return;
    m_list->setRow(row);
    m_list->setCol(column);
    if (r->collected) {
        disableRowCommands();
        return;
    }
    // A month shown as 2024-03 becomes 202403, the form the closing test compares as text.
    const QString month = QString(r->edit.chargeMonth).remove(QLatin1Char('-'));
    bool closed = false;
    // A row just added has no charge month yet, so there is nothing to test and it can be opened
    // for typing.
    if (!month.isEmpty()) {
        if (!runGuarded([&] { closed = MonthClosing::readForSignedInDepartment(Db::shared()).blocksPeriodRow(month); })) return;
    }
    if (closed) {
        Messages::info(MonthClosing::anyActionRefused(), QStringLiteral("提醒"));
        disableRowCommands();
        return;
    }
    // An id of 0 marks a row that exists on the screen only. It gets no due-month button, since
    // due months are assigned by stored id.
    const bool stored = r->edit.id != 0;
    if (stored) {
        if (const QRect cell = m_list->visualRect(m_list->model()->index(row, ColNumber)); cell.isValid()) m_dueMonths->showRowButton(cell);
    }
    m_commands->enableRowCommands(true);
    // This test follows the enabling of the row commands, so a settled period stops the typing
    // here but not that step.
    if (m_commands->settled()) return;
    if (!cellEditable(column, stored, r->refunded)) return;
    openCellEditor(row, column);
}

void PeriodReceivablesPanel::editorEnter()
{
    const int row = m_list->Row(), column = m_list->Col();
    Row* r = rowAt(row);
    if (!r || !m_cellEditor->isOpen()) return;
    const QString text = m_cellEditor->text();
    setTypedText(*r, column, text);
    m_list->setTextMatrix(row, column, text);
    // Enter counts as an edit even when the text is unchanged, so the row goes into the next save.
    r->edited = true;
    const bool stored = r->edit.id != 0;
    const std::optional<ReceivableField> field = fieldOf(column);
    const std::optional<ReceivableField> next = field ? nextReceivableField(*field, stored) : std::nullopt;
    hideCellEditor();
    // After the last field, or in a column that holds no typed figure, Enter saves all edited rows
    // and not just this one.
    if (!next) {
        saveReceivables();
        return;
    }
    // Going through receivableClicked tests the closing again with the text just entered: if the
    // charge month was changed to one that is closed, the next field does not open.
    receivableClicked(row, columnOf(*next));
}

void PeriodReceivablesPanel::addReceivable()
{
    if (m_periodId == 0) return;
    // A blank row added before and not typed into yet is used again.
    int row = int(m_rows.size());
    // The size of m_rows is also the grid row number of its last entry. The test for row >= 1
    // comes first because last() must not be called on an empty list.
    if (!(row >= 1 && !m_rows.last().edited && m_rows.last().edit.id == 0)) {
        row = m_list->AddItem({QString()}); // a row added here has no number
        m_rows << Row{};
    }
    m_list->scrollToItem(m_list->item(row, ColChargeMonth));
    receivableClicked(row, ColChargeMonth);
}

void PeriodReceivablesPanel::saveReceivables()
{
    hideCellEditor();
    if (m_periodId == 0) return;
    QList<receivables::ReceivableEdit> edits;
    QList<int> gridRows;
    // gridRows runs parallel to edits and leads back to the grid. If rows 2 and 5 are edited, a
    // refusal for index 1 of the edits belongs to grid row 5.
    for (int i = 0; i < m_rows.size(); ++i) {
        if (!m_rows[i].edited) continue;
        receivables::ReceivableEdit e = m_rows[i].edit;
        e.rowNumber = i + 1;
        edits << e;
        gridRows << i + 1;
    }
    if (edits.isEmpty()) return;
    receivables::PeriodRowsResult r;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = runGuarded([&] { r = receivables::saveReceivableEdits(Db::shared(), m_periodId, edits, Session::current().CurrentDeptNo); },
                               [](const DbError& e) { Messages::tell(failureWithCode(QStringLiteral("保存租金模式应收账出错！"), e)); });
    QApplication::restoreOverrideCursor();
    if (!ok) return;
    // A refusal leaves the edited marks in place, so the same rows are sent again by the next
    // save. The editor reopens on the refused field, or on the charge month when no field is
    // named.
    if (!r.ok) {
        Messages::tell(r.message);
        if (r.row >= 0 && r.row < gridRows.size()) {
            const int row = gridRows[r.row];
            const bool stored = m_rows[row - 1].edit.id != 0;
            const ReceivableField field = r.field.value_or(ReceivableField::ChargeMonth);
            if (receivableFieldEditable(field, stored, false)) openCellEditor(row, columnOf(field));
        }
        return;
    }
    // New rows keep the ID they were stored under, so a second save updates them.
    for (int i = 0; i < gridRows.size(); ++i) {
        // insertedIds is matched to the edits by position; a 0 leaves the row's id as it was.
        if (i < r.insertedIds.size() && r.insertedIds[i] != 0) {
            m_rows[gridRows[i] - 1].edit.id = r.insertedIds[i];
            m_list->setTextMatrix(gridRows[i], ColId, QString::number(r.insertedIds[i]));
        }
    }
    // The total covers all rows on the screen, not just those saved now, because it is compared
    // with the amount of the whole period.
    Decimal total;
    for (Row& row : m_rows) {
        total += Decimal::fromText(row.edit.amount);
        row.edited = false;
    }
    m_rowCount->setText(QStringLiteral("本时段生成了 %1 份应收帐").arg(m_rows.size()));
    const bool matches = m_periodAmount == total;
    m_rowTotal->setText(QStringLiteral("总计金额：") + total.toString(2) +
                        (matches ? QString() : QStringLiteral(" 与时段应收金额不符，请核对！")));
    m_rowTotal->setStyleSheet(matches ? QString() : QStringLiteral("color: rgb(255, 0, 0);"));
    Messages::tell(QStringLiteral("应收账保存成功！"));
}

void PeriodReceivablesPanel::deleteReceivableClicked()
{
    const int row = m_list->Row();
    const Row* r = rowAt(row);
    if (!r || m_periodId == 0) return;
    hideCellEditor();
    const auto deleteFailed = [](const DbError& e) { Messages::tell(failureWithCode(QStringLiteral("删除租金模式应收账出错！"), e)); };
    // A closed month refuses before the question is put.
    const QString month = QString(r->edit.chargeMonth).remove(QLatin1Char('-'));
    bool closed = false;
    if (!month.isEmpty() &&
        !runGuarded([&] { closed = MonthClosing::readForSignedInDepartment(Db::shared()).blocksPeriodRow(month); }, deleteFailed))
        return;
    if (closed) {
        Messages::info(MonthClosing::collectionRefused());
        return;
    }
    if (!Messages::askYesNo(QStringLiteral("确认要删除") + r->edit.dateRange + QStringLiteral(" 的金额为：") + r->edit.amount +
                                QStringLiteral("的应收帐？"),
                            Messages::appTitle(), MsgIcon::None))
        return;
    // The id is copied because r points into m_rows and is no longer valid once the row has been
    // removed or the list read again.
    const qint64 id = r->edit.id;
    if (id == 0) {
        // Nothing is stored for a row added on the screen: it goes, so that no later
        // save stores the row the user chose to delete. Only added rows follow it, and
        // they carry no number.
        m_list->RemoveItem(row);
        m_rows.removeAt(row - 1);
        return;
    }
    receivables::PeriodRowsResult out;
    if (!runGuarded([&] { out = receivables::deleteReceivable(Db::shared(), m_periodId, id, Session::current().CurrentDeptNo); },
                    deleteFailed))
        return;
    if (!out.ok) {
        Messages::info(out.message, Messages::appTitle(), out.monthClosed ? MsgIcon::Information : MsgIcon::None);
        return;
    }
    m_dueMonths->hideRowButton();
    listReceivables();
}

void PeriodReceivablesPanel::exportReceivables()
{
    frmToExcel* x = frmToExcel::shared();
    x->Config(m_list, QStringLiteral("应收帐款明细"), QStringLiteral("应收帐款明细"));
    showChildWindow(x);
}

// ---------------------------------------------------------------- due months

void PeriodReceivablesPanel::assignDueMonthsClicked()
{
    const int from = m_list->Row();
    if (m_periodId == 0 || m_rows.isEmpty() || from < 1) return;
    QList<qint64> ids;
    // The assignment runs from the current row to the end of the list: with grid row 3 of 5
    // current, rows 3, 4 and 5 are sent in list order. Rows without a stored id are left out.
    for (int i = from - 1; i < m_rows.size(); ++i)
        if (const qint64 id = m_rows[i].edit.id; id != 0) ids << id;
    const std::optional<int> skipped = m_dueMonths->assign(m_periodId, ids);
    // No value means that no assignment took place, so the list stays as it is; 0 means that no
    // row was skipped.
    if (!skipped) return;
    listReceivables();
    m_dueMonths->hideRowButton();
    if (*skipped > 0) Messages::tell(QStringLiteral("有%1份应收帐已经处理或所在月份已封帐，没有设置应收年月。").arg(*skipped));
}
