/*
 * Drives the screen where a contract's fee periods, their receivables and their commission
 * standards are kept. Choosing a contract and a fee item leads to listPeriods, which fills the
 * period list and hands the current period to loadPeriod; that fills the editor and then the
 * receivables grid. The selected row of m_periods identifies the period that the later commands
 * work on, through the id in a hidden column. m_addingPeriod decides whether a save creates or
 * updates a period, and m_settled keeps the locked commands off through enableLocked.
 */
#include "receivables/frm收费标准设置.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/dateparse.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/frmtoexcel.h"
#include "common/grid.h"
#include "common/gridformat.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "receivables/feeperiodpanel.h"
#include "receivables/feestandardrules.h"
#include "receivables/frm收费标准设置_columns.h"
#include "receivables/monthclosing.h"
#include "receivables/periodrows.h"
#include "receivables/periodwriter.h"
#include "receivables/feestandardtexts.h"

using namespace feestandard;
using namespace feestandardscreen;

namespace {

// The hidden column of m_periods that holds the period's id. It must agree with the cell order of
// periodListCells, since currentPeriodId reads the id back from here.
constexpr int kPeriodIdCol = 16;
// The commission mode's code and name: loadPeriod reads them from the list, and
// saveCommissionClicked writes them back after a save.
constexpr int kModeCodeCol = 14;
constexpr int kModeNameCol = 15;

// Turns 202403 into 2024-03; text of another length, such as an empty month, is returned
// unchanged.
QString monthText(const QString& yyyymm)
{
    return yyyymm.size() == 6 ? yyyymm.left(4) + QLatin1Char('-') + yyyymm.right(2) : yyyymm;
}

// The code before the first blank of a "code name" entry.
QString codeOf(const QString& entry)
{
    // An entry without a blank comes back whole.
    return entry.section(QLatin1Char(' '), 0, 0);
}

} // namespace

// ---------------------------------------------------------------- contract and items

void frm收费标准设置::setContract(const QString& contractNo, const QString& description)
{
    // Set before the reads below, because the settled check and both listings take the contract
    // from this member.
    m_contractNo = contractNo;
    m_contract->setText(contractNo);
    m_summary->setText(description.isEmpty() ? QStringLiteral("【%1】").arg(contractNo) : description);
    // The opening steps run for every contract handed over, so the lists and the lock
    // of a settled contract always belong to the contract on screen.
    runGuarded([this] { m_settled = contracts::contractSettled(Db::shared(), m_contractNo); });
    // A settled contract keeps its eight period and receivable commands disabled for as
    // long as it is on screen; the next contract starts from the commands as laid out.
    for (QPushButton* b : {m_newPeriod, m_delete, m_generate, m_check, m_addRow}) b->setEnabled(!m_settled);
    // These wait for a choice: saving a period needs one loaded or being added, and the two row
    // commands need a receivable that receivableClicked accepts.
    for (QPushButton* b : {m_save, m_deleteRow, m_saveRows}) b->setEnabled(false);
    listContractItems();
    // The user chooses the fee item; one already chosen is listed again for this contract.
    if (m_items->currentIndex() >= 0) listPeriods();
}

void frm收费标准设置::listContractItems()
{
    m_setItems->clear();
    runGuarded([this] {
        for (const auto& [code, name] : contracts::contractPeriodItems(Db::shared(), m_contractNo))
            m_setItems->addItem(code + QLatin1Char(' ') + name, code);
    });
    // QComboBox selects the first entry added to an empty box, so the selection is taken off again
    // after filling.
    m_setItems->setCurrentIndex(-1);
}

// A code that is not in the list leaves the chosen item and its periods as they are.
void frm收费标准设置::chooseItem(const QString& code)
{
    const int i = m_items->findData(code);
    if (i < 0) return;
    m_items->setCurrentIndex(i);
    listPeriods();
}

// Enables a widget unless the contract is settled and the widget is one of the locked commands;
// disabling always goes through. The lock goes by object name, so a renamed button would drop out
// of it.
void frm收费标准设置::enableLocked(QWidget* w, bool on)
{
    static const QStringList locked = {QStringLiteral("Command1"), QStringLiteral("Command2"), QStringLiteral("Command4"),
                                       QStringLiteral("Command6"), QStringLiteral("Command7"), QStringLiteral("Command8"),
                                       QStringLiteral("Command9"), QStringLiteral("Command10")};
    w->setEnabled(on && !(m_settled && locked.contains(w->objectName())));
}

// The index of the checked button is the number of decimals, 0 to 2, with 2 when none is checked.
int frm收费标准设置::precision() const
{
    for (int i = 0; i < 3; ++i)
        if (m_precision[i]->isChecked()) return i;
    return 2;
}

// Returns 0 when no period row is selected, as with row -1 or the heading. Callers take 0 as
// nothing to work on.
qint64 frm收费标准设置::currentPeriodId() const
{
    const int r = m_periods->Row();
    return r >= 1 && r < m_periods->Rows() ? m_periods->TextMatrix(r, kPeriodIdCol).toLongLong() : 0;
}

bool frm收费标准设置::addingPeriod() const
{
    return m_addingPeriod;
}

// Widens columns to fit one row's text and never narrows them. A text 60 pixels wide asks for 60 *
// kTwipsPerPixel + 210 twips. A hidden column with text would be widened too, so it must lie past
// lastColumn or have its width set to 0 afterwards.
void frm收费标准设置::fitColumns(Grid* grid, int row, int lastColumn)
{
    const QFontMetrics fm(grid->font());
    for (int c = 0; c <= lastColumn; ++c) {
        const QString text = grid->TextMatrix(row, c);
        if (text.isEmpty()) continue;
        const int want = fm.horizontalAdvance(text) * Grid::kTwipsPerPixel + 90 + 120;
        if (want > grid->ColWidth(c)) grid->setColWidth(c, want);
    }
}

// Empties the parts of the screen that depend on a period before reading, so nothing of the
// previous item or contract stays beside the new list. It then either waits for a first period or
// loads the current one.
void frm收费标准设置::listPeriods()
{
    hideReceivableEditor();
    m_duePanel->close();
    clearEditor();
    m_periods->clearBody();
    m_rows->clearBody();
    m_total->clear();
    m_totalDays->clear();
    m_periodAmount->clear();
    m_periodCount->clear();
    m_rowCount->clear();
    m_rowTotal->clear();
    setReceivablesEnabled(false);
    const QString item = m_items->currentData().toString();
    if (m_contractNo.isEmpty() || item.isEmpty()) return;
    // The rent tiers are offered for this one entry, recognised by its full text of code and name.
    m_tiers->setEnabled(m_items->currentText() == QStringLiteral("01 租金"));
    m_commission->setEnabled(true);
    m_periodFrame->setEnabled(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_periods->setRedraw(false);
    QList<QDate> ends;
    runGuarded([&] {
        Db& db = Db::shared();
        const Decimal area = contracts::contractLeaseArea(db, m_contractNo);
        QList<contracts::PeriodTerms> all;
        for (const contracts::StoredPeriod& p : contracts::readPeriods(db, m_contractNo, item)) {
            // Rows() counts the heading, so before the row is added it equals the new row's
            // number: 1 for an empty list.
            const int row = m_periods->AddItem(contracts::periodListCells(p, m_periods->Rows()));
            fitColumns(m_periods, row, kModeNameCol);
            all << p.terms;
            // Kept in the order of the grid rows, ends[0] belonging to row 1, so that the index
            // found below can be turned into a row.
            ends << p.terms.end;
        }
        const contracts::PeriodTotals totals = contracts::periodTotals(all, area);
        m_total->setText(totals.amount.toString(2));
        m_totalDays->setText(QString::number(totals.days));
    });
    StripeGrid(*m_periods, m_periods->Rows());
    // The id stays readable through TextMatrix at width 0.
    m_periods->setColWidth(kPeriodIdCol, 0);
    m_periods->setRedraw(true);
    QApplication::restoreOverrideCursor();

    if (ends.isEmpty()) {
        // The item waits for its first period.
        m_newPeriod->setText(kCancelNew);
        // From here savePeriodClicked creates a period. Deleting, generating and the commission
        // standard need a stored one, so they are switched off.
        m_addingPeriod = true;
        enableLocked(m_save, true);
        m_delete->setEnabled(false);
        enableLocked(m_generate, false);
        m_commission->setEnabled(false);
        return;
    }
    // The index counts from 0 and the grid's periods from 1, so index 2 loads row 3. A negative
    // index means no period was picked for today; no row is then selected and currentPeriodId
    // returns 0.
    const int current = currentPeriodIndex(ends, QDate::currentDate());
    if (current >= 0)
        loadPeriod(current + 1);
    else
        m_periods->setRow(-1);
}

// ---------------------------------------------------------------- the period editor

void frm收费标准设置::clearEditor()
{
    // Every box of the screen: the period's own, the receivable cell editor, the due-month
    // boxes and the commission period's dates, so that nothing typed for one period is
    // still there for the next.
    m_panel->clear();
    for (QLineEdit* e : {m_cellEditor, m_dueStart, m_dueMonths, m_bandStart, m_bandEnd})
        if (e) e->clear();
}

// The panel supplies the typed terms, while contract and fee item come from the screen's own
// selection.
contracts::PeriodInput frm收费标准设置::editorInput() const
{
    contracts::PeriodInput in = m_panel->input();
    in.contractNo = m_contractNo;
    in.itemCode = m_items->currentData().toString();
    // Keeps everything after the first blank, so "01 租金" gives 租金 and a name with blanks of its
    // own stays whole.
    in.itemName = m_items->currentText().section(QLatin1Char(' '), 1);
    return in;
}

// Works from the stored terms, not from what is typed in the editor. listReceivables compares its
// total with the text set here, so this has to run first when a period is loaded.
void frm收费标准设置::showPeriodAmount(qint64 periodId)
{
    m_periodAmount->setText(QStringLiteral("0.00"));
    m_periodCount->setText(QStringLiteral("0.00"));
    runGuarded([&] {
        const std::optional<contracts::PeriodTerms> t = contracts::readPeriodTerms(Db::shared(), periodId);
        if (!t) return;
        const contracts::PeriodAmount a =
            contracts::periodAmount(*t, contracts::contractLeaseArea(Db::shared(), m_contractNo), precision());
        // A method that generates no receivables keeps the 0.00 set above.
        if (!contracts::methodGeneratesReceivables(contracts::periodMethod(*t))) return;
        m_periodAmount->setText(a.amount.toString(precision()));
        m_periodCount->setText(QString::number(a.count));
    });
}

// The commands go through enableLocked one by one, so that switching the frame on does not release
// them for a settled contract.
void frm收费标准设置::setReceivablesEnabled(bool on)
{
    m_rowsFrame->setEnabled(on);
    enableLocked(m_generate, on);
    enableLocked(m_check, on);
    enableLocked(m_addRow, on);
}

// Selects a period row and fills the editor, the amount and the receivables from the database,
// ending the adding state.
void frm收费标准设置::loadPeriod(int row)
{
    m_rows->setColWidth(ColCheck, 0);
    m_rowButton->hide();
    // toggleNewPeriod relies on this return when the list is empty: row 1 is then out of range and
    // the adding state stays.
    if (row < 1 || row >= m_periods->Rows()) return;
    clearEditor();
    // Selected before the rest, because listReceivables finds its period through the selected row.
    m_periods->setRow(row);
    m_periods->setCol(1);
    const qint64 id = m_periods->TextMatrix(row, kPeriodIdCol).toLongLong();
    std::optional<contracts::EditorPeriod> p;
    runGuarded([&] { p = contracts::readEditorPeriod(Db::shared(), id); });
    if (!p) {
        Messages::tell(QStringLiteral("该收费时段已不存在，请刷新后重试！"));
        return;
    }
    m_panel->showPeriod(p->input);
    m_newPeriod->setText(kNewPeriod);
    m_addingPeriod = false;
    enableLocked(m_newPeriod, true);
    enableLocked(m_delete, true);
    enableLocked(m_save, true);
    m_commission->setEnabled(true);
    // The amount must be on screen before the receivables are listed, as their total is checked
    // against it.
    showPeriodAmount(id);
    listReceivables();
    // Whether the receivables can be worked on follows from the loaded terms, not from whether
    // rows exist already.
    const EditorSwitches s = editorSwitches(p->input.usageBased, p->input.usage, p->input.quantityIsDays);
    setReceivablesEnabled(s.receivables);
    m_modeCode = m_periods->TextMatrix(row, kModeCodeCol);
    // Without a code the name is dropped as well, so openCommission sees the period as having no
    // mode.
    m_modeName = m_modeCode.isEmpty() ? QString() : m_periods->TextMatrix(row, kModeNameCol);
}

// One button starts and cancels adding, and m_addingPeriod, not the caption, tells which. The
// selected row of m_periods is left alone while adding, which is how cancelling finds the period
// to load again.
void frm收费标准设置::toggleNewPeriod()
{
    if (!addingPeriod()) {
        m_newPeriod->setText(kCancelNew);
        m_addingPeriod = true;
        m_delete->setEnabled(false);
        enableLocked(m_save, true);
        clearEditor();
        m_panel->startBox()->edit()->setFocus();
        hideReceivableEditor();
        m_deleteRow->setEnabled(false);
        m_saveRows->setEnabled(false);
        setReceivablesEnabled(false);
        m_commission->setEnabled(false);
        m_tiers->setEnabled(m_items->currentText() == QStringLiteral("01 租金"));
        return;
    }
    // Back to the current period; with none in the list the editor keeps waiting for one.
    m_commission->setEnabled(m_periods->Rows() > 1);
    // With no row selected the first period is loaded.
    loadPeriod(m_periods->Row() >= 1 ? m_periods->Row() : 1);
}

// Runs the confirmation, the checks and the questions in turn, and a refusal at one of them leaves
// the typed values in the editor. After a save the list is read again and the saved period is
// looked up by its id.
void frm收费标准设置::savePeriodClicked()
{
    if (m_items->currentIndex() < 0) {
        Messages::tell(QStringLiteral("请选择收费项目！"));
        return;
    }
    const bool adding = addingPeriod();
    // An update needs a selected row, and there is none after a delete or when no period was
    // picked for today.
    if (!adding && currentPeriodId() == 0) {
        Messages::tell(QStringLiteral("请先选择一个收费时段！"));
        return;
    }
    if (!Messages::ask(adding ? QStringLiteral("您确定要保存新增的收费时段设置吗？") : QStringLiteral("您确定要保存收费标准设置吗？")))
        return;
    // Not const: checkPeriodInput tidies this copy, and the tidied copy is what gets saved.
    contracts::PeriodInput in = editorInput();
    // The questions come before the save opens its transaction: the dates and the
    // interval are checked first, then a zero amount is asked about, then the rest.
    if (const QString refusal = contracts::checkPeriodDatesAndInterval(in); !refusal.isEmpty()) {
        Messages::tell(refusal);
        return;
    }
    // Declining leads back to the amount in question, the unit price for a usage-based period and
    // the fixed amount otherwise.
    if (const QString q = contracts::zeroAmountQuestion(in); !q.isEmpty() && !Messages::ask(q)) {
        (in.usageBased ? m_panel->unitPriceBox() : m_panel->fixedAmountBox())->setFocus();
        return;
    }
    // The check tidies the rent-free lists; the boxes show them tidied either way.
    const QString refusal = contracts::checkPeriodInput(in);
    m_panel->term(0)->setText(in.rentFreeMonths);
    m_panel->term(5)->setText(in.rentFreeDays);
    if (!refusal.isEmpty()) {
        Messages::tell(refusal);
        return;
    }
    contracts::PeriodSaveResult r;
    // An id of 0 asks for a new period; another id updates that one.
    if (!runGuarded([&] { r = contracts::savePeriod(Db::shared(), in, adding ? 0 : currentPeriodId()); })) return;
    if (!r.ok) {
        Messages::tell(r.message);
        return;
    }
    Messages::tell(QStringLiteral("收费标准保存成功！"));
    // The list is read again, so that it shows what is stored; the saved period is loaded.
    if (m_setItems->findData(in.itemCode) < 0) listContractItems();
    // This may load the period for today. The loop after it then selects the saved period by id,
    // since its row can differ from before.
    listPeriods();
    for (int row = 1; row < m_periods->Rows(); ++row)
        if (m_periods->TextMatrix(row, kPeriodIdCol).toLongLong() == r.id) loadPeriod(row);
}

void frm收费标准设置::deletePeriodClicked()
{
    const qint64 id = currentPeriodId();
    if (id == 0) return;
    const QString range =
        QStringLiteral("【从") + m_panel->startText() + QStringLiteral("至") + m_panel->endText() + QStringLiteral("】");
    if (!Messages::ask(QStringLiteral("是否要删除") + range + QStringLiteral("时段的设置？"))) return;
    // A second question, put when receivables are listed, because they are deleted along with the
    // period.
    if (m_rows->Rows() > 1 &&
        !Messages::ask(QStringLiteral("删除") + range + QStringLiteral("时段的设置，\n将删除该时段的应收帐，您确认要删除吗？")))
        return;
    receivables::PeriodRowsResult r;
    if (!runGuarded([&] { r = receivables::deleteFeePeriod(Db::shared(), id, Session::current().CurrentDeptNo); })) return;
    if (!r.ok) {
        Messages::tell(r.message);
        // The list shows what stopped the delete (a collection made meanwhile, say).
        listReceivables();
        return;
    }
    // The fee item may have lost its last period, so the list of set items is read again too.
    listContractItems();
    listPeriods();
    // With the last period gone the total of days is left empty.
    if (m_periods->Rows() <= 1) m_totalDays->clear();
    if (m_periods->Rows() > 1) {
        // No period is loaded after a delete: the user picks the next one.
        clearEditor();
        // With no row selected currentPeriodId returns 0, and the commands that need a period
        // return at once.
        m_periods->setRow(-1);
        m_rows->clearBody();
        m_delete->setEnabled(false);
        m_save->setEnabled(false);
        setReceivablesEnabled(false);
        m_periodAmount->clear();
        m_periodCount->clear();
    }
}

// ---------------------------------------------------------------- receivables

void frm收费标准设置::listReceivables()
{
    // The editor and the row commands refer to a row that is about to be cleared, so they are put
    // away first. The rows are then read anew and their total compared with the period's amount.
    hideReceivableEditor();
    m_deleteRow->setEnabled(false);
    m_saveRows->setEnabled(false);
    m_rows->clearBody();
    const qint64 period = currentPeriodId();
    if (period == 0) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_rows->setRedraw(false);
    Decimal total;
    int n = 0;
    const bool ok = runGuarded(
        [&] {
            for (const receivables::PeriodRowView& r : receivables::readPeriodRows(Db::shared(), period)) {
                const int row = m_rows->AddItem({QString::number(++n), monthText(r.dueMonth), monthText(r.chargeMonth), r.dateRange,
                                                 nullableMoneyText(r.amount), nullableMoneyText(r.unitPrice),
                                                 r.quantity.isNull() ? QString() : r.quantity.value<Decimal>().toPlainString(),
                                                 r.description, userDateText(r.collected), r.receiptBook, r.receiptNo,
                                                 userDateText(r.refunded), QString(), QString::number(r.id)});
                // Holds what the cells do not show: mark is 1 for a row waiting to be saved and 0
                // otherwise, and desc is the plain description that rowDescription prefers to the
                // cell's text.
                m_rows->setRowData(row, QVariantMap{{QStringLiteral("mark"), 0}, {QStringLiteral("desc"), r.plainDescription}});
                fitColumns(m_rows, row, ColRefunded);
                // A receivable without an amount is listed and counted but adds nothing to the
                // total.
                if (!r.amount.isNull()) total += r.amount.value<Decimal>();
            }
        },
        [](const DbError& e) { Messages::tell(QStringLiteral("应收账核对出错！\n") + e.text()); });
    if (n > 0) {
        StripeGrid(*m_rows, m_rows->Rows());
        // No receivable is preselected, so deleting and assigning due months wait for a click.
        m_rows->setRow(-1);
    }
    m_rows->setColWidth(ColCheck, 0);
    m_rows->setColWidth(ColId, 0);
    m_rows->setRedraw(true);
    QApplication::restoreOverrideCursor();
    if (!ok) return;
    m_rowCount->setText(QStringLiteral("生成了%1份应收帐").arg(n));
    // Compares with the amount shown on screen: for a period of 3000.00, rows of 1000.00 and
    // 1500.00 give 2500.00, which adds the warning and turns the text red.
    const bool matches = Decimal::fromText(m_periodAmount->text()) == total;
    m_rowTotal->setText(QStringLiteral("总金额:") + total.toString(2) + (matches ? QString() : QStringLiteral("与该时段金额不符！")));
    m_rowTotal->setStyleSheet(matches ? QString() : QStringLiteral("color: rgb(255, 0, 0);"));
}

// Passes on just the period's id, the decimals and the department, so terms typed but not saved
// play no part in the result.
void frm收费标准设置::generate()
{
    const qint64 period = currentPeriodId();
    if (period == 0) return;
    hideReceivableEditor();
    if (m_rows->Rows() > 1 && !Messages::ask(QStringLiteral("已经生成了应收帐数据，是否要重新生成？"))) return;
    receivables::GenerationResult r;
    if (!runGuarded([&] { r = receivables::regenerateReceivables(Db::shared(), period, precision(), Session::current().CurrentDeptNo); },
                    [](const DbError& e) { Messages::tell(QStringLiteral("生成租金模式应收账出错！\n") + e.text()); }))
        return;
    if (r.status == receivables::GenerationResult::Processed)
        Messages::tell(QStringLiteral("已经做过收费处理，不能重新生成应收帐！\n您可以用手工处理方式添加或删除应收帐！"));
    else if (!r.ok)
        Messages::tell(r.message);
    // Listed again after a refusal too, so the grid shows what is stored.
    listReceivables();
    // Set after the listing, which writes its own count to the same label.
    if (r.ok) m_rowCount->setText(QStringLiteral("本时段生成了 %1 份应收帐").arg(r.rowCount));
}

// A row without data reads as mark 0, that is, unchanged.
int frm收费标准设置::rowMark(int row) const
{
    return m_rows->RowData(row).toMap().value(QStringLiteral("mark")).toInt();
}

// Changes the mark inside the existing map, so the description kept beside it survives.
void frm收费标准设置::setRowMark(int row, int mark)
{
    QVariantMap m = m_rows->RowData(row).toMap();
    m.insert(QStringLiteral("mark"), mark);
    m_rows->setRowData(row, m);
}

// A row without desc, such as one just added, falls back on the cell. An empty desc counts as
// present, so a description the user has cleared does not come back from the cell.
QString frm收费标准设置::rowDescription(int row) const
{
    const QVariantMap m = m_rows->RowData(row).toMap();
    return m.contains(QStringLiteral("desc")) ? m.value(QStringLiteral("desc")).toString() : m_rows->TextMatrix(row, ColDescription);
}

void frm收费标准设置::hideReceivableEditor()
{
    if (m_cellEditor) m_cellEditor->hide();
}

// Lays the button over the row's number cell; the due-month panel opens next to it.
void frm收费标准设置::placeRowButton(int row)
{
    const QRect cell = m_rows->visualRect(m_rows->model()->index(row, ColNumber));
    if (!cell.isValid()) return;
    m_rowButton->setGeometry(cell.adjusted(0, 0, -1, -1));
    m_rowButton->show();
    m_rowButton->raise();
}

void frm收费标准设置::openReceivableEditor(int row, int column)
{
    const QRect cell = m_rows->visualRect(m_rows->model()->index(row, column));
    if (!cell.isValid()) return;
    // editorEnter finds the cell to write through the grid's current row and column, so they must
    // match the cell under the editor.
    m_rows->setRow(row);
    m_rows->setCol(column);
    // One editor serves text and number columns. The filter left from the previous cell is taken
    // off first and put on again for number fields, or a description would be filtered like a
    // number.
    m_cellEditor->removeEventFilter(m_cellFilter);
    if (const auto f = fieldOf(column); f && receivableNumberField(*f)) m_cellEditor->installEventFilter(m_cellFilter);
    m_cellEditor->setGeometry(cell);
    // The description is edited in its plain form, which can differ from the text in the cell.
    m_cellEditor->setText(column == ColDescription ? rowDescription(row) : m_rows->TextMatrix(row, column));
    m_cellEditor->show();
    m_cellEditor->raise();
    m_cellEditor->selectAll();
    m_cellEditor->setFocus();
}

// Decides what may be done with a receivable: a collected or receipted row, or one in a closed
// month, gets no row commands and no editor. After that a settled contract and the column itself
// can still keep the editor shut.
void frm收费标准设置::receivableClicked(int row, int column)
{
    m_rowButton->hide();
    m_duePanel->close();
    hideReceivableEditor();
    if (row < 1 || row >= m_rows->Rows()) return;
    m_rows->setRow(row);
    m_rows->setCol(column);
    if (!m_rows->TextMatrix(row, ColCollected).isEmpty() || !m_rows->TextMatrix(row, ColReceiptNo).isEmpty()) {
        m_deleteRow->setEnabled(false);
        m_saveRows->setEnabled(false);
        return;
    }
    // The cell shows 2024-03 and the closing check takes 202403. A new row has no month yet and
    // skips the check.
    const QString month = m_rows->TextMatrix(row, ColChargeMonth).remove(QLatin1Char('-'));
    bool closed = false;
    if (!month.isEmpty()) {
        if (!runGuarded([&] { closed = MonthClosing::readForSignedInDepartment(Db::shared()).blocksPeriodRow(month); })) return;
    }
    if (closed) {
        Messages::info(MonthClosing::anyActionRefused(), QStringLiteral("提醒"));
        m_deleteRow->setEnabled(false);
        m_saveRows->setEnabled(false);
        return;
    }
    const bool stored = !m_rows->TextMatrix(row, ColId).isEmpty();
    // Due months are assigned by stored id, so a row not yet saved gets no button.
    if (stored) placeRowButton(row);
    enableLocked(m_deleteRow, true);
    enableLocked(m_saveRows, true);
    if (m_settled) return;
    // What can be edited depends on the column, on whether the row is stored and on whether it has
    // been refunded.
    if (!cellEditable(column, stored, !m_rows->TextMatrix(row, ColRefunded).isEmpty())) return;
    openReceivableEditor(row, column);
}

// Takes the typed text into the row, marks the row for saving and moves on to the next field.
// After the last field the marked rows are saved.
void frm收费标准设置::editorEnter()
{
    const int row = m_rows->Row(), column = m_rows->Col();
    if (row < 1 || row >= m_rows->Rows() || !m_cellEditor->isVisible()) return;
    const QString text = m_cellEditor->text();
    // rowDescription reads desc before the cell, so without this step the save would send the old
    // description.
    if (column == ColDescription) {
        QVariantMap m = m_rows->RowData(row).toMap();
        m.insert(QStringLiteral("desc"), text);
        m_rows->setRowData(row, m);
    }
    m_rows->setTextMatrix(row, column, text);
    setRowMark(row, 1);
    const bool stored = !m_rows->TextMatrix(row, ColId).isEmpty();
    const std::optional<ReceivableField> field = fieldOf(column);
    const std::optional<ReceivableField> next = field ? nextReceivableField(*field, stored) : std::nullopt;
    hideReceivableEditor();
    if (!next) {
        saveReceivables();
        return;
    }
    // Goes through the click handler so that the locks are tested again: a charge month just typed
    // may belong to a closed month, and then the next field does not open.
    receivableClicked(row, columnOf(*next));
}

void frm收费标准设置::addReceivable()
{
    if (currentPeriodId() == 0) return;
    const int last = m_rows->Rows() - 1;
    int row = last;
    // A last row that is neither stored nor marked is used again, so pressing the button
    // repeatedly does not pile up blank rows.
    if (!(last >= 1 && rowMark(last) != 1 && m_rows->TextMatrix(last, ColId).isEmpty())) {
        // With the heading and two receivables Rows() is 3, which is both the number and the index
        // of the new row.
        row = m_rows->AddItem({QString::number(m_rows->Rows())});
        m_rows->setRowData(row, QVariantMap{{QStringLiteral("mark"), 0}});
    }
    // Scrolled into view first, because the editor is laid over the cell's rectangle on screen.
    m_rows->scrollToItem(m_rows->item(row, ColChargeMonth));
    receivableClicked(row, ColChargeMonth);
}

// Sends the marked rows in one call and then updates the grid in place, without reading it again.
void frm收费标准设置::saveReceivables()
{
    hideReceivableEditor();
    const qint64 period = currentPeriodId();
    if (period == 0) return;
    QList<receivables::ReceivableEdit> edits;
    // Runs parallel to edits and leads back to the grid: with rows 2 and 5 marked, a result for
    // index 1 belongs to row 5.
    QList<int> gridRows;
    for (int row = 1; row < m_rows->Rows(); ++row) {
        if (rowMark(row) != 1) continue;
        receivables::ReceivableEdit e;
        // A blank id cell reads as 0, which stands for a receivable not stored yet.
        e.id = m_rows->TextMatrix(row, ColId).toLongLong();
        e.chargeMonth = m_rows->TextMatrix(row, ColChargeMonth);
        e.dateRange = m_rows->TextMatrix(row, ColDateRange);
        e.amount = m_rows->TextMatrix(row, ColAmount);
        e.unitPrice = m_rows->TextMatrix(row, ColUnitPrice);
        e.quantity = m_rows->TextMatrix(row, ColQuantity);
        e.description = rowDescription(row);
        e.rowNumber = row;
        edits << e;
        gridRows << row;
    }
    if (edits.isEmpty()) return;
    receivables::PeriodRowsResult r;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = runGuarded([&] { r = receivables::saveReceivableEdits(Db::shared(), period, edits, Session::current().CurrentDeptNo); },
                               [](const DbError& e) { Messages::tell(QStringLiteral("保存租金模式应收账出错！\n") + e.text()); });
    QApplication::restoreOverrideCursor();
    if (!ok) return;
    if (!r.ok) {
        Messages::tell(r.message);
        // Opens the refused cell for correction, taking the charge month when no field is named.
        // An index outside the list opens nothing.
        if (r.row >= 0 && r.row < gridRows.size()) {
            const int row = gridRows[r.row];
            const bool stored = !m_rows->TextMatrix(row, ColId).isEmpty();
            const ReceivableField field = r.field.value_or(ReceivableField::ChargeMonth);
            if (receivableFieldEditable(field, stored, false)) openReceivableEditor(row, columnOf(field));
        }
        return;
    }
    // New rows keep the ID they were stored under, so a second save updates them.
    for (int i = 0; i < gridRows.size(); ++i) {
        if (i < r.insertedIds.size() && r.insertedIds[i] != 0) m_rows->setTextMatrix(gridRows[i], ColId, QString::number(r.insertedIds[i]));
    }
    // Added up from the cells, with the marks reset on the way, so the next save sends the rows
    // changed from now on.
    Decimal total;
    for (int row = 1; row < m_rows->Rows(); ++row) {
        total += Decimal::fromText(m_rows->TextMatrix(row, ColAmount));
        setRowMark(row, 0);
    }
    m_rowCount->setText(QStringLiteral("本时段生成了 %1 份应收帐").arg(m_rows->Rows() - 1));
    const bool matches = Decimal::fromText(m_periodAmount->text()) == total;
    m_rowTotal->setText(QStringLiteral("总计金额：") + total.toString(2) +
                        (matches ? QString() : QStringLiteral(" 与时段应收金额不符，请核对！")));
    m_rowTotal->setStyleSheet(matches ? QString() : QStringLiteral("color: rgb(255, 0, 0);"));
    Messages::tell(QStringLiteral("应收账保存成功！"));
}

void frm收费标准设置::deleteReceivableClicked()
{
    const int row = m_rows->Row();
    const qint64 period = currentPeriodId();
    if (row < 1 || row >= m_rows->Rows() || period == 0) return;
    hideReceivableEditor();
    if (!Messages::askYesNo(QStringLiteral("确认要删除") + m_rows->TextMatrix(row, ColDateRange) + QStringLiteral(" 的金额为：") +
                                m_rows->TextMatrix(row, ColAmount) + QStringLiteral("的应收帐？"),
                            Messages::appTitle(), MsgIcon::None))
        return;
    const qint64 id = m_rows->TextMatrix(row, ColId).toLongLong();
    if (id == 0) {
        // Nothing is stored for a row added on the screen: it simply goes.
        m_rows->RemoveItem(row);
        // The rows below move up by one, so they are numbered again: with row 2 of 4 gone, the
        // former 3 and 4 become 2 and 3.
        for (int r = row; r < m_rows->Rows(); ++r) m_rows->setTextMatrix(r, ColNumber, QString::number(r));
        return;
    }
    receivables::PeriodRowsResult r;
    if (!runGuarded([&] { r = receivables::deleteReceivable(Db::shared(), period, id, Session::current().CurrentDeptNo); },
                    [](const DbError& e) { Messages::tell(QStringLiteral("删除租金模式应收账出错！\n") + e.text()); }))
        return;
    if (!r.ok) {
        Messages::tell(r.message);
        return;
    }
    // The button lies over a row that may have just disappeared.
    m_rowButton->hide();
    listReceivables();
}

void frm收费标准设置::exportReceivables()
{
    frmToExcel* x = frmToExcel::shared();
    // The export window is shared, so it is set to this grid each time before it is shown.
    x->Config(m_rows, QStringLiteral("应收帐款明细"), QStringLiteral("应收帐款明细"));
    showChildWindow(x);
}

void frm收费标准设置::toggleDueMonthPanel()
{
    if (m_duePanel->isVisible()) {
        m_duePanel->close();
        return;
    }
    // Converts the button's upper right corner to this window's coordinates, so the panel opens
    // one pixel to its right.
    const QPoint at = m_rowButton->mapTo(this, QPoint(m_rowButton->width() + 1, 0));
    m_duePanel->openAt(at);
    m_duePanel->raise();
    m_dueStart->setFocus();
}

// Gives due months to the current row and the rows below it. With row 3 current in a grid of 5
// receivables, the ids of rows 3, 4 and 5 are sent, in that order.
void frm收费标准设置::assignDueMonthsClicked()
{
    const qint64 period = currentPeriodId();
    const int from = m_rows->Row();
    if (period == 0 || m_rows->Rows() <= 1 || from < 1) return;
    if (const QString m = receivables::checkDueMonthInput(m_dueStart->text(), m_dueMonths->text()); !m.isEmpty()) {
        Messages::tell(m);
        return;
    }
    if (!Messages::ask(QStringLiteral("确定要生成应收年月吗？"))) return;
    QList<qint64> ids;
    // Rows added on screen have no id yet and are left out.
    for (int row = from; row < m_rows->Rows(); ++row)
        if (const qint64 id = m_rows->TextMatrix(row, ColId).toLongLong(); id != 0) ids << id;
    receivables::PeriodRowsResult r;
    if (!runGuarded([&] {
            r = receivables::assignDueMonths(Db::shared(), period, ids, m_dueStart->text(), m_dueMonths->text(),
                                             Session::current().CurrentDeptNo);
        }))
        return;
    if (!r.ok) {
        Messages::tell(r.message);
        return;
    }
    m_duePanel->close();
    listReceivables();
    m_rowButton->hide();
    // Skipped receivables do not count as a failure: the others have their month, and the user is
    // told how many were passed over.
    if (r.skipped > 0) Messages::tell(QStringLiteral("有%1份应收帐已经处理或所在月份已封帐，没有设置应收年月。").arg(r.skipped));
}

// ---------------------------------------------------------------- commission standard

void frm收费标准设置::openCommission()
{
    // A commission standard belongs to a stored period, so without one the panel does not open.
    const qint64 period = currentPeriodId();
    if (period == 0) return;
    QList<contracts::CommissionMode> modes;
    QStringList header;
    // Both reads come before the panel is touched, so a failure leaves the screen as it was.
    if (!runGuarded([&] {
            modes = contracts::commissionModes(Db::shared());
            header = contracts::contractHeaderCells(Db::shared(), m_contractNo);
        }))
        return;
    if (modes.isEmpty()) {
        Messages::tell(QStringLiteral("收费提成模式没有设置，请先去设置！"));
        return;
    }
    m_modes->clear();
    // The take-higher flag travels with the entry, and chooseMode gets it back through extra().
    for (const contracts::CommissionMode& m : modes) m_modes->addCoded(m.code, m.name, m.takeHigher);
    m_modes->setCurrentIndex(-1);
    m_header->clearBody();
    if (!header.isEmpty()) {
        m_header->AddItem(header);
        fitColumns(m_header, 1, 6);
    }
    m_bands->clearBody();
    m_bandIds.clear();
    m_bandRule->setChecked(true);
    // The period's own dates are the starting values; chooseMode replaces them when a standard is
    // stored.
    m_bandStart->setText(m_panel->startText());
    m_bandEnd->setText(m_panel->endText());
    m_takeHigher->setChecked(false);
    m_takeHigher->setEnabled(false);
    m_takeHigherItem->setEnabled(false);
    fillTakeHigherItems();

    const QRect frame = m_periodFrame->geometry();
    // Leaves the same margin on both sides: a screen 1000 wide with the frame at 10 gives a panel
    // 980 wide.
    m_commissionPanel->resize(width() - 2 * frame.left(), frame.height());
    m_commissionPanel->openAt(frame.topLeft());
    m_commissionPanel->raise();

    // A stored code that setCode does not accept is handled like a period without a mode.
    // m_modeTag remembers the mode already set, so that saving a different one asks first.
    if (!m_modeCode.isEmpty() && m_modes->setCode(m_modeCode)) {
        m_modeTag = m_modeCode;
        chooseMode();
    } else {
        m_modeTag.clear();
        Messages::tell(QStringLiteral("选择的收费时段尚未设置对应的提成模式！"));
    }
}

void frm收费标准设置::fillTakeHigherItems()
{
    const QString keep = m_takeHigherItem->code();
    m_takeHigherItem->clear();
    runGuarded([this] {
        for (const auto& [code, name] : contracts::contractPeriodItems(Db::shared(), m_contractNo)) m_takeHigherItem->addCoded(code, name);
    });
    m_takeHigherItem->setCurrentIndex(-1);
    Q_UNUSED(keep);
}

// Fills the grid from a stored standard or from a mode's template, keeping m_bandIds in row order.
void frm收费标准设置::showBands(const QList<contracts::ShownBand>& bands)
{
    m_bands->setRedraw(false);
    m_bands->clearBody();
    m_bandIds.clear();
    const QString itemName = m_items->currentText().section(QLatin1Char(' '), 1);
    for (const contracts::ShownBand& b : bands) {
        // A band that names no fee item shows the one chosen on screen, and a band with id 0 gets
        // a blank id cell.
        const int row = m_bands->AddItem({QString::number(m_bands->Rows()), b.itemName.isEmpty() ? itemName : b.itemName,
                                          m_modes->currentText(), b.band.method, b.band.lower, b.band.upper, b.band.rate, b.band.fixedFee,
                                          b.takeHigherItems, b.id ? QString::number(b.id) : QString()});
        fitColumns(m_bands, row, 8);
        m_bandIds << b.id;
    }
    m_bands->setColWidth(9, 0);
    // The coloured row went with the old rows; a remembered number would now point at a different
    // band.
    m_bandMarked = 0;
    m_bands->setRedraw(true);
}

// Moves the highlight to the clicked row by recolouring just the old and the new one. Column 0
// keeps its own look.
void frm收费标准设置::bandClicked(int row)
{
    if (m_bands->Rows() <= 1 || row < 1 || row >= m_bands->Rows()) return;
    const int col = m_bands->Col();
    m_bands->setRedraw(false);
    const int last = m_bands->Cols() - 1;
    if (m_bandMarked != row && m_bandMarked >= 1 && m_bandMarked < m_bands->Rows())
        for (int c = 1; c <= last; ++c) m_bands->setCellBackColor(m_bandMarked, c, QColor());
    for (int c = 1; c <= last; ++c) m_bands->setCellBackColor(row, c, QColor(229, 248, 252));
    m_bandMarked = row;
    m_bands->setRedraw(true);
    m_bands->setRow(row);
    m_bands->setCol(col);
}

// Shows the standard stored for the period under the chosen mode or, when there is none, the
// mode's template with a notice that it has yet to be saved.
void frm收费标准设置::chooseMode()
{
    const QString mode = m_modes->code();
    if (mode.isEmpty()) return;
    m_takeHigher->setEnabled(true);
    contracts::ShownStandard stored;
    QList<contracts::ShownBand> bands;
    if (!runGuarded([&] {
            stored = contracts::readCommissionStandard(Db::shared(), currentPeriodId(), mode);
            // The template is read just when no band is stored, so a stored standard is not mixed
            // with it.
            if (stored.bands.isEmpty()) bands = contracts::modeTemplate(Db::shared(), mode);
        }))
        return;
    if (!stored.bands.isEmpty()) {
        showBands(stored.bands);
        (stored.progressive ? m_progressive : m_bandRule)->setChecked(true);
        m_bandStart->setText(userDateText(stored.periodStart));
        m_bandEnd->setText(userDateText(stored.periodEnd));
    } else {
        m_bandStart->setText(m_panel->startText());
        m_bandEnd->setText(m_panel->endText());
        const QString contractName = m_header->Rows() > 1 ? m_header->TextMatrix(1, 3) : QString();
        Messages::show(QStringLiteral("合同【") + m_contractNo + QLatin1Char(' ') + contractName + QStringLiteral("】\r\n收费项目【") +
                           m_items->currentText() + QStringLiteral("】\r\n收费时段【") + m_bandStart->text() + QStringLiteral("至") +
                           m_bandEnd->text() +
                           QStringLiteral("】\r\n没有设置收费提成标准，\r\n需要从设置模板中调入并保存！\r\n也可以直接新增收费提成标准！"),
                       Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
        m_bandRule->setChecked(true);
        showBands(bands);
    }
    // Taking the higher charge is switched on by the mode itself or by a stored standard that
    // names items for it.
    const bool takeHigher = m_modes->extra().toBool() || !stored.takeHigherCodes.isEmpty();
    m_takeHigher->setChecked(takeHigher);
    m_takeHigherItem->setEnabled(takeHigher);
    // The box holds one item, so the first code of the list is selected: "02,03" selects 02.
    if (!stored.takeHigherCodes.isEmpty()) m_takeHigherItem->setCode(codeOf(stored.takeHigherCodes.section(QLatin1Char(','), 0, 0)));
    if (!stored.bands.isEmpty())
        for (int r = 1; r < m_bands->Rows(); ++r) m_bands->setTextMatrix(r, 8, stored.bands[r - 1].takeHigherItems);
}

// Stores the bands as they stand in the grid, after asking about a change of mode and checking the
// whole standard. The period list is then updated in place, so the loaded period stays as it is.
void frm收费标准设置::saveCommissionClicked()
{
    const qint64 period = currentPeriodId();
    if (period == 0) return;
    if (m_bands->Rows() <= 1) {
        Messages::tell(QStringLiteral("请选择一个收费提成标准模板！"));
        m_modes->setFocus();
        return;
    }
    if (!Messages::askYesNo(QStringLiteral("您确定要保存当前的提成标准设置吗？"))) return;
    // Asked when the period already has another mode. Declining selects the earlier mode again and
    // reloads its bands in place of those on screen.
    if (!m_modeTag.isEmpty() && m_modeTag != m_modes->code()) {
        const int stored = m_modes->indexOfCode(m_modeTag);
        // A mode no longer in the list is shown by its bare code.
        const QString storedText = stored >= 0 ? m_modes->itemText(stored) : m_modeTag;
        if (!Messages::ask(QStringLiteral("该收费时段已设置对应提成标准【") + storedText + QStringLiteral("】\n您确定要替换为新的【") +
                           m_modes->currentText() + QStringLiteral("】提成标准吗？"))) {
            m_modes->setCode(m_modeTag);
            chooseMode();
            return;
        }
    }
    if (m_takeHigher->isChecked() && m_takeHigherItem->currentIndex() < 0) {
        Messages::tell(QStringLiteral("取高收费，必须选择对应的收费项目！"));
        m_takeHigherItem->setFocus();
        return;
    }
    contracts::CommissionStandard s;
    s.modeCode = m_modes->code();
    s.modeName = m_modes->name();
    s.takeHigher = m_takeHigher->isChecked();
    s.takeHigherCodes = m_takeHigherItem->code();
    s.takeHigherNames = m_takeHigherItem->name();
    s.progressive = m_progressive->isChecked();
    s.periodStart = parseUserDate(m_bandStart->text());
    s.periodEnd = parseUserDate(m_bandEnd->text());
    // Grid row r becomes s.bands[r - 1], which is why a refused band is looked up at refusal.row +
    // 1 below.
    for (int r = 1; r < m_bands->Rows(); ++r)
        s.bands << contracts::CommissionBand{m_bands->TextMatrix(r, BandColMethod), m_bands->TextMatrix(r, BandColLower),
                                             m_bands->TextMatrix(r, BandColUpper), m_bands->TextMatrix(r, BandColRate),
                                             m_bands->TextMatrix(r, BandColFixedAmount)};
    if (const contracts::CommissionRefusal refusal = contracts::checkCommission(s); !refusal.message.isEmpty()) {
        Messages::tell(refusal.message);
        // A negative row means the refusal is not tied to one band.
        if (refusal.row >= 0) {
            m_bands->setRow(refusal.row + 1);
            // Set before bandClicked, which keeps the column it finds.
            m_bands->setCol(bandColumnOf(refusal.field));
            bandClicked(refusal.row + 1);
        }
        return;
    }
    contracts::PeriodSaveResult r;
    if (!runGuarded([&] { r = contracts::saveCommission(Db::shared(), period, s, Session::current().CurrentUserNo); })) return;
    if (!r.ok) {
        Messages::tell(r.message);
        return;
    }
    const int row = m_periods->Row();
    m_periods->setTextMatrix(row, kModeCodeCol, s.modeCode);
    m_periods->setTextMatrix(row, kModeNameCol, s.modeName);
    fitColumns(m_periods, row, kModeNameCol);
    m_modeCode = s.modeCode;
    m_modeName = s.modeName;
    // The mode just saved is now the period's own, so saving it again does not ask about replacing
    // it.
    m_modeTag = s.modeCode;
    Messages::tell(QStringLiteral("收费时段提成标准保存成功！"));
}

void frm收费标准设置::closeCommission()
{
    m_commissionPanel->close();
}

// ---------------------------------------------------------------- base-rent tiers

void frm收费标准设置::openTiers()
{
    m_tierGrid->setRedraw(false);
    m_tierGrid->clearBody();
    runGuarded([this] {
        for (const contracts::RentTier& t : contracts::readRentTiers(Db::shared(), m_contractNo)) {
            const int row = m_tierGrid->AddItem({QString::number(m_tierGrid->Rows()), t.tier, userDateText(t.start), userDateText(t.end),
                                                 t.monthly.toString(2), nullableMoneyText(t.daily), t.remark, QString::number(t.id)});
            fitColumns(m_tierGrid, row, 6);
        }
    });
    m_tierGrid->setColWidth(7, 0);
    m_tierGrid->setRedraw(true);
    // A tier can be copied while a period is being added; for a stored period the list is there to
    // read.
    m_copyTier->setEnabled(m_tierGrid->Rows() > 1 && addingPeriod());
    // The panel's position counts from its frame, so the two are added: a frame at (10, 80) and a
    // panel at (5, 20) open the list at (15, 100).
    m_tierPanel->openAt(m_periodFrame->geometry().topLeft() + m_panel->pos());
    m_tierPanel->raise();
}

// With the rule ticked, the fixed amount is worked out from the lease area and the area price at
// the chosen decimals. Otherwise it stays as typed.
void frm收费标准设置::applyAreaRule()
{
    if (!m_panel->areaRuleChecked()) return;
    const Decimal area = contracts::contractLeaseArea(Db::shared(), m_contractNo);
    m_panel->fixedAmountBox()->setDecimal(
        contracts::monthlyAmountFromAreaPrice(area, Decimal::fromText(m_panel->areaPriceBox()->text()), precision()), precision());
}

void frm收费标准设置::copyTier()
{
    const int row = m_tierGrid->Row();
    // The adding state is tested again here, since copying fills the editor as for a new period.
    if (row < 1 || row >= m_tierGrid->Rows() || !addingPeriod()) return;
    // Columns 2 to 6 are the start, the end, the monthly and daily prices and the remark, in the
    // order openTiers fills them.
    m_panel->showTier(parseUserDate(m_tierGrid->TextMatrix(row, 2)), parseUserDate(m_tierGrid->TextMatrix(row, 3)),
                      m_tierGrid->TextMatrix(row, 4), m_tierGrid->TextMatrix(row, 5), m_tierGrid->TextMatrix(row, 6));
    // The copied unit price reaches the fixed amount as a typed one does.
    applyAreaRule();
    m_tierPanel->close();
}

void frm收费标准设置::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The editor was placed once over a cell's rectangle and would not follow the cell when the
    // grid changes size.
    hideReceivableEditor();
    // The pointer is tested because a resize can arrive before the panel exists.
    if (m_commissionPanel && m_commissionPanel->isVisible()) {
        const QRect frame = m_periodFrame->geometry();
        // Follows the new width with a floor of 200: a window 300 wide with a margin of 60 would
        // give 180, so 200 is used.
        m_commissionPanel->resize(qMax(200, width() - 2 * frame.left()), frame.height());
        m_commissionPanel->keepInside();
    }
}
