/*
 * Lists one fee item's quantities for an office and month, one grid row per usage line, and lets
 * the user type, save, bill, delete, print and export them. A load fills m_lines and records its
 * office, item and month in m_loaded; the grid only displays m_lines, line i standing in grid row
 * i + 1 below the heading. One floating editor serves the quantity and date cells, and confirmed
 * text goes into the line first and from there back to the cells. Saving, billing and deleting
 * work on m_loaded, not on what the boxes show, so a load must come before them.
 */
#include "energy/frm使用数量输入.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/gridfit.h"
#include "common/controls.h"
#include "common/dateparse.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/gridformat.h"
#include "common/gridprint.h"
#include "common/inputfilters.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/reportframe.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "energy/frm使用数量输入_columns.h"
#include "energy/meterrules.h"
#include "energy/readings.h"
#include "energy/screenkit.h"

namespace energy {

// Lets a refused save find the cell at fault: the field number that comes with the refusal is cast
// to UsageField and turned into a column here. A number outside the enumeration gives -1.
int usagegrid::columnOf(UsageField field)
{
    switch (field) {
    case UsageField::Quantity: return Quantity;
    case UsageField::EntryDate: return EntryDate;
    case UsageField::Price: return Price;
    case UsageField::Amount: return Amount;
    case UsageField::Rate: return Rate;
    case UsageField::Surcharge: return Surcharge;
    }
    return -1;
}

// The grid and the question before a deletion both take the name from here, so an ended contract
// is marked the same way in both.
QString usagegrid::customerText(const UsageLine& l)
{
    return l.customer + (l.ended ? S(" *已中止*") : QString());
}

// Builds all cells of a row in column order; those not set here stay empty. No is the 1-based grid
// row, so the line at index 0 is passed 1.
QStringList usagegrid::cellsOf(const UsageLine& l, int no)
{
    QStringList c(Count);
    c[No] = QString::number(no);
    c[Place] = l.place;
    c[Customer] = customerText(l);
    c[Quantity] = l.quantity;
    c[EntryDate] = l.entryDate;
    c[Price] = l.price;
    c[Amount] = l.amount;
    c[SurchargeItemName] = l.surchargeItemName;
    c[Rate] = l.rate;
    c[Surcharge] = l.surcharge;
    if (l.billed) c[Billed] = S("√");
    c[Contract] = l.contract;
    // A line without a stored row has rowId 0 and shows a blank, not "0".
    if (l.rowId > 0) c[RowId] = QString::number(l.rowId);
    return c;
}

} // namespace energy

namespace {

using namespace energy;

// The headings as the screen has always shown them (the blank before 客户名称 and
// the two after 输入日期 widen their columns).
const char* const kQuantityHeadings[] = {"序", "座落", " 客户名称", "使用数", "输入日期  ", "单价", "应收金额", "附加费项目", "附加费费率", "附加费",
                                      "单据生成", "", ""};
// Runs parallel to the headings above: the constructor reads both arrays with the same index up to
// usagegrid::Count, so a new column needs an entry in each, at the same place.
const int kQuantityAlign[] = {Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignCenter, Grid::AlignLeft, Grid::AlignRight, Grid::AlignRight,
                           Grid::AlignCenter, Grid::AlignCenter, Grid::AlignCenter, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft};

// Wording for a database error that is not a refusal: the lead, the native code in brackets, then
// the description.
QString usageErrorText(const DbError& e)
{
    return e.plainLead() + S("出现一个错误：(") + e.nativeCode() + S(")") + e.description();
}

} // namespace

// Builds the widgets first, then connects them, then fills the lists. The boxes are connected
// through activated, which Qt emits for a user's choice only, so filling and resetting them at the
// end starts no load.
frm使用数量输入::frm使用数量输入(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("frm使用数量输入"));
    setWindowTitle(S("使用数量输入"));
    maximiseOnActivation(this);
    QFont f(S("微软雅黑"));
    f.setPointSizeF(9);
    setFont(f);
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_officeBox = addOfficeChoice(this, top, S("区域"), S("Combo1"), 150);
    m_buildingBox = addNamedChoice(this, top, S("楼域"), S("CbLou"), 180);
    m_feeItemBox = addOfficeChoice(this, top, S("数量项目"), S("Combo2"), 150);
    top->addWidget(new QLabel(S("年月"), this));
    m_monthBox = addMonthStepper(this, top, m_monthSteps);
    top->addStretch(1);
    outer->addLayout(top);

    auto* options = new QHBoxLayout;
    m_showEnded = new QCheckBox(S("显示合同终止客户"), this);
    m_showEnded->setObjectName(S("Check1"));
    options->addWidget(m_showEnded);
    QGroupBox* precisionBox = makePrecisionBox(this, S("金额精度"), m_precisionChoice);
    options->addWidget(precisionBox);
    options->addStretch(1);
    outer->addLayout(options);

    m_quantityGrid = new Grid(this);
    m_quantityGrid->setObjectName(S("MSFlexGrid1"));
    QList<GridColumn> columns;
    for (int c = 0; c < usagegrid::Count; ++c) columns << GridColumn{S(kQuantityHeadings[c]), -1, kQuantityAlign[c]};
    columns[usagegrid::Contract].width = 0;
    columns[usagegrid::RowId].width = 0;
    declareColumns(m_quantityGrid, columns);
    m_quantityGrid->setFixedCols(0);
    m_quantityGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A date column holds a whole date, also while the editor offers one in an empty cell.
    const int dateWidth = QFontMetrics(m_quantityGrid->font()).horizontalAdvance(S("0000-00-00")) * Grid::kTwipsPerPixel + 180;
    m_quantityGrid->setColWidth(usagegrid::EntryDate, std::max(m_quantityGrid->ColWidth(usagegrid::EntryDate), dateWidth));
    outer->addWidget(m_quantityGrid, 1);
    // A child of the viewport, so its position is counted in the same coordinates as the cells it
    // covers.
    m_cellEditor = new QLineEdit(m_quantityGrid->viewport());
    m_cellEditor->setObjectName(S("Text2"));
    m_cellEditor->hide();
    m_cellEditor->installEventFilter(this);
    // Both boxes send their keys through eventFilter: Enter in the month box loads the list, Enter
    // in the cell editor confirms the cell.
    m_monthBox->installEventFilter(this);

    auto* commands = new QHBoxLayout;
    m_saveButton = namedButton(this, S("存盘"), S("Command1"));
    m_billButton = namedButton(this, S("生成应收帐"), S("Command4"));
    m_deleteButton = namedButton(this, S("删除"), S("Command5"));
    m_printButton = namedButton(this, S("打印"), S("Command2"));
    m_exportButton = namedButton(this, S("输出至Excel"), S("Command3"));
    m_exitButton = namedButton(this, S("退出"), S("Command6"));
    commands->addStretch(1);
    for (QPushButton* b : {m_saveButton, m_billButton, m_deleteButton, m_printButton, m_exportButton, m_exitButton}) commands->addWidget(b);
    outer->addLayout(commands);

    m_operatorStatus = newStatusBar(this);
    QStringList panels = operatorPanelTexts(Session::current());
    // The extra empty panel comes last and becomes the progress text that setProgress writes to.
    panels << QString();
    progressPanel = addStatusPanels(m_operatorStatus, panels, panels.size() - 1).constLast();
    progressPanel->setObjectName(S("StatusBar1_7"));
    outer->addWidget(m_operatorStatus);
    resize(1000, 600);

    connect(m_officeBox, &QComboBox::activated, this, [this](int) { officeChosen(); });
    connect(m_buildingBox, &QComboBox::activated, this, [this](int) { fillQuantities(); });
    connect(m_feeItemBox, &QComboBox::activated, this, [this](int) { fillQuantities(); });
    connect(m_monthSteps[0], &QPushButton::clicked, this, [this] { monthStepClicked(0); });
    connect(m_monthSteps[1], &QPushButton::clicked, this, [this] { monthStepClicked(1); });
    connect(m_quantityGrid, &Grid::cellClickedAt, this, [this](int, int) { quantityGridClicked(); });
    // The editor does not move with the cells, so any scrolling hides it rather than leave it over
    // another row.
    connect(m_quantityGrid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { m_cellEditor->hide(); });
    connect(m_quantityGrid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { m_cellEditor->hide(); });
    // Each valid date shown in the date editor becomes the one offered next. The signal also comes
    // from setText, which is why m_editColumn must be set before the editor is filled; otherwise a
    // quantity could be judged as a date.
    connect(m_cellEditor, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_editColumn == usagegrid::EntryDate && parseUserDate(text).isValid()) m_defaultDate = text;
    });
    connect(m_saveButton, &QPushButton::clicked, this, [this] { saveClicked(); });
    connect(m_billButton, &QPushButton::clicked, this, [this] { billClicked(); });
    connect(m_deleteButton, &QPushButton::clicked, this, [this] { deleteClicked(); });
    connect(m_printButton, &QPushButton::clicked, this, [this] { printClicked(); });
    connect(m_exportButton, &QPushButton::clicked, this, [this] { exportClicked(); });
    connect(m_exitButton, &QPushButton::clicked, this, [this] { closeScreen(this); });

    runGuarded([&] { addUserOffices(m_officeBox, Db::shared()); }, reportFailure);
    // The fee items are the run's list as the main window loaded it, in its order; the
    // one blank entry of an empty catalogue is no item.
    for (const FeeItem& i : AppContext::current().FeeItems)
        if (!i.DH.trimmed().isEmpty()) m_feeItemBox->addCoded(i.DH.trimmed(), i.XM.trimmed(), i.ID);
    if (m_feeItemBox->count() == 0) Messages::info(S("请在[基本信息设置]中设置收费项目!"), S("使用数量输入"), MsgIcon::Warning);
    // Nothing is chosen at the start, and fillQuantities returns early until both an office and a
    // fee item are.
    m_officeBox->setCurrentIndex(-1);
    m_feeItemBox->setCurrentIndex(-1);
    m_buildingBox->setCurrentIndex(-1);
    m_monthBox->setText(monthKeyOf(QDate::currentDate()));
    m_defaultDate = userDateText(QDate::currentDate());
}

// The middle choice is the default: Jiao also applies when no button is checked. The value is read
// when a cell is confirmed, for the amount and the surcharge alike.
energy::Precision frm使用数量输入::precision() const
{
    if (m_precisionChoice[0]->isChecked()) return Precision::Yuan;
    if (m_precisionChoice[2]->isChecked()) return Precision::Fen;
    return Precision::Jiao;
}

void frm使用数量输入::setProgress(const QString& text)
{
    progressPanel->setText(text);
}

QString frm使用数量输入::subtitle() const
{
    return S("区域：") + m_officeBox->currentText() + S(" 项目：") + m_feeItemBox->currentText() + S(" 楼域：") + m_buildingBox->currentText() + S(" 月份：") +
           m_monthBox->text();
}

// Renews the building list only. The listed rows and m_loaded stay as they are, so a save at this
// point still goes to the office that was listed.
void frm使用数量输入::officeChosen()
{
    fillReadingBuildings(m_buildingBox, m_officeBox->code());
}

// Loads the lines for the boxes' choice and replaces grid, m_lines and m_loaded together. A
// missing choice, a malformed month or a failed read returns before that, leaving the earlier list
// usable with its own scope.
void frm使用数量输入::fillQuantities()
{
    // m_editRow is not reset here; the hidden editor is what stops keepShownDate from writing an
    // old date into a newly loaded line.
    m_cellEditor->hide();
    if (m_officeBox->code().isEmpty() || m_feeItemBox->code().isEmpty()) return;
    QElapsedTimer clock;
    clock.start();
    const UsageScope scope{m_officeBox->code(), m_feeItemBox->code(), m_monthBox->text()};
    if (!isMonthText(scope.month)) {
        Messages::info(monthFormatRefusal(), Messages::appTitle(), MsgIcon::None);
        return;
    }
    QList<UsageLine> lines;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = runGuarded([&] { lines = usageLines(Db::shared(), scope, m_showEnded->isChecked()); }, reportFailure);
    QApplication::restoreOverrideCursor();
    if (!ok) return;
    QList<QStringList> rows;
    rows.reserve(lines.size());
    for (int i = 0; i < lines.size(); ++i) rows << usagegrid::cellsOf(lines.at(i), i + 1);
    fillWideningGrid(m_quantityGrid, usagegrid::Contract, rows);
    StripeGrid(*m_quantityGrid, int(lines.size()) + 1);
    // Row 0 is the heading, so an empty list leaves the current row there, which the click and
    // delete handlers ignore.
    m_quantityGrid->setRow(lines.isEmpty() ? 0 : 1);
    m_quantityGrid->setCol(0);
    m_loaded = scope;
    m_lines = std::move(lines);
    // A click on a billed row may have disabled the button, and that row is no longer listed.
    m_deleteButton->setEnabled(true);
    // Milliseconds become seconds with three decimals: 1234 ms reads "1.234秒".
    setProgress(S("%1记录数 耗时").arg(m_lines.size()) + QString::number(clock.elapsed() / 1000.0, 'f', 3) + S("秒"));
}

// Index 0 steps one month back, the other button one month forward. If the load that follows
// fails, the box keeps the new month while the old rows stay listed; scopeRefused then compares
// the two.
void frm使用数量输入::monthStepClicked(int index)
{
    const std::optional<QString> month = stepMonth(m_monthBox->text(), index == 0 ? -1 : 1);
    if (!month) {
        Messages::info(monthFormatRefusal(), Messages::appTitle(), MsgIcon::None);
        return;
    }
    m_monthBox->setText(*month);
    m_cellEditor->hide();
    fillQuantities();
}

// Takes a grid row, not an index. The heading and rows past the lines count as not billed, so
// callers that go on to change a line check the range themselves.
bool frm使用数量输入::rowBilled(int row) const
{
    return row >= 1 && row <= m_lines.size() && m_lines.at(row - 1).billed;
}

// Also called by code after it has set the current cell, to open the editor as a click would. The
// pending date must be taken first, while the editor is still visible and m_editRow and
// m_editColumn still name the old cell.
void frm使用数量输入::quantityGridClicked()
{
    // A date left for another cell is kept as shown; one that is no date is dropped.
    keepShownDate();
    m_cellEditor->hide();
    // Stays -1 unless the editor is really placed below, so a click on another column leaves no
    // row for keepShownDate to write to.
    m_editRow = -1;
    const int row = m_quantityGrid->Row();
    const int col = m_quantityGrid->Col();
    if (m_quantityGrid->Rows() <= 1 || row < 1 || row > m_lines.size()) return;
    const bool billed = rowBilled(row);
    // A billed row still opens the editor, so its text can be read and Enter still moves on, but
    // it takes no typing and the row cannot be deleted.
    m_cellEditor->setReadOnly(billed);
    m_deleteButton->setEnabled(!billed);
    m_editColumn = col;
    // The clicked row is selected whole; the editor keeps its cell.
    m_quantityGrid->clearSelection();
    m_quantityGrid->setRangeSelected(QTableWidgetSelectionRange(row, 0, row, usagegrid::Count - 1), true);
    if (col != usagegrid::Quantity && col != usagegrid::EntryDate) return;
    const UsageLine& line = m_lines.at(row - 1);
    QString text = col == usagegrid::Quantity ? line.quantity : line.entryDate;
    // An empty date cell is offered the last valid date seen: after a date is typed in row 1, row
    // 2 opens with the same one.
    if (col == usagegrid::EntryDate && text.isEmpty()) text = m_defaultDate;
    m_cellEditor->setText(text);
    placeCellEditor(m_cellEditor, m_quantityGrid, row, col);
    m_editRow = row;
    // Kept so that keepShownDate can tell a text the user changed from one that was merely
    // offered.
    m_offered = text;
}

// Takes over a date left in the editor without Enter. False means the text is no date; a click
// ignores that and the text is lost, while a save stops on it. With no date editor open, or on a
// billed row, there is nothing to keep and the answer is true.
bool frm使用数量输入::keepShownDate()
{
    const int row = m_editRow;
    if (m_cellEditor->isHidden() || m_editColumn != usagegrid::EntryDate || row < 1 || row >= m_quantityGrid->Rows() || row > m_lines.size() ||
        rowBilled(row))
        return true;
    UsageLine& line = m_lines[row - 1];
    switch (shownDate(line.entryDate, m_cellEditor->text(), m_cellEditor->text() != m_offered)) {
    case ShownDate::Leave: return true;
    case ShownDate::NoDate: return false;
    case ShownDate::Keep: break;
    }
    line.entryDate = m_cellEditor->text();
    showCells(row, {usagegrid::EntryDate});
    widenToRow(m_quantityGrid, row, 0, usagegrid::Billed, 90);
    return true;
}

// Enter in the cell editor: stores the text, recalculates the row and moves from quantity to date,
// then to the quantity of the next row. A typed quantity reaches its line only here. An invalid
// date keeps the editor open and returns false.
bool frm使用数量输入::confirmEditor()
{
    using namespace usagegrid;
    const int row = m_quantityGrid->Row();
    const int col = m_editColumn;
    if (row < 1 || row >= m_quantityGrid->Rows() || row > m_lines.size() || (col != Quantity && col != EntryDate)) return false;
    // A billed row's cells are shown, never changed.
    if (!rowBilled(row)) {
        if (col == EntryDate && !parseUserDate(m_cellEditor->text()).isValid()) {
            Messages::info(S("输入非法的抄表日期"), Messages::appTitle(), MsgIcon::None);
            m_cellEditor->setFocus();
            return false;
        }
        // The typed text is kept as typed; the amount and the surcharge follow it.
        UsageLine& line = m_lines[row - 1];
        (col == Quantity ? line.quantity : line.entryDate) = m_cellEditor->text();
        // Recalculated after a date as well as after a quantity, so either one applies the
        // precision chosen now. The amount must come before the surcharge, which is a rate on it.
        line.amount = usageAmount(line.price, line.quantity, precision());
        if (!line.surchargeItemName.isEmpty()) line.surcharge = usageSurcharge(line.amount, line.rate, precision());
        showCells(row, {col, Amount, Surcharge});
        widenToRow(m_quantityGrid, row, 0, Billed, 90);
    }
    if (col == Quantity) {
        m_quantityGrid->setCol(EntryDate);
    } else {
        // Rows() includes the heading: with three lines it is 4, and row 3 is the last. There the
        // editor closes and the focus goes to the save button, so one more Enter does not wrap
        // round.
        if (row >= m_quantityGrid->Rows() - 1) {
            m_cellEditor->hide();
            m_saveButton->setFocus();
            return true;
        }
        m_quantityGrid->setRow(row + 1);
        m_quantityGrid->setCol(Quantity);
    }
    // The date editor is still open on the old row here, so the call keeps that date once more,
    // which changes nothing as the line already holds it.
    quantityGridClicked();
    return true;
}

// Returning true swallows the key and false lets the box handle it; other widgets and events go to
// the base class.
bool frm使用数量输入::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress || (watched != m_monthBox && watched != m_cellEditor)) return QWidget::eventFilter(watched, e);
    auto* key = static_cast<QKeyEvent*>(e);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == m_monthBox) {
        if (!enter) return false;
        fillQuantities();
        return true;
    }
    if (enter) {
        confirmEditor();
        return true;
    }
    const int code = NumberKeyFilter::characterCode(key->key(), key->modifiers(), key->text());
    if (code == 0) return false; // cursor and editing keys
    // The decimal filter is meant for numbers, so the slash of a date is let through before it is
    // asked, and only in the date column.
    if (m_editColumn == usagegrid::EntryDate && code == '/') return false;
    return FilterDecimalKey(code, m_cellEditor) == 0;
}

// Rewrites the named cells of a grid row from its line, so the line has to be changed before this
// is called.
void frm使用数量输入::showCells(int row, std::initializer_list<int> columns)
{
    if (row < 1 || row > m_lines.size()) return;
    const QStringList cells = usagegrid::cellsOf(m_lines.at(row - 1), row);
    for (int c : columns) m_quantityGrid->setTextMatrix(row, c, cells.at(c));
}

// True means the action must stop and the user has already been told why. m_loaded.office is empty
// until the first successful load.
bool frm使用数量输入::scopeRefused()
{
    if (m_loaded.office.isEmpty() || m_quantityGrid->Rows() <= 1) {
        Messages::info(S("请选择区域和数量项目!"), Messages::appTitle(), MsgIcon::None);
        return true;
    }
    // The rows are written under the month listed, which the box must still show.
    const QString month = shownMonthRefusal(m_loaded.month, m_monthBox->text());
    if (month.isEmpty()) return false;
    Messages::info(month, Messages::appTitle(), MsgIcon::None);
    return true;
}

// Takes the open date, checks every line, then writes them all under the loaded scope. The date
// has to be taken before the lines are copied, or the copy would miss it.
void frm使用数量输入::saveClicked()
{
    if (scopeRefused()) return;
    if (!keepShownDate()) {
        Messages::info(S("输入非法的抄表日期"), Messages::appTitle(), MsgIcon::None);
        m_cellEditor->setFocus();
        return;
    }
    const QList<UsageLine> lines = m_lines;
    const ReadingRefusal refusal = checkUsageLines(m_loaded, lines);
    if (!refusal.ok()) {
        Messages::info(refusal.message, Messages::appTitle(), MsgIcon::None);
        // The line in a refusal is a grid row counted from 1; 0 means the refusal concerns no
        // single row.
        if (refusal.line > 0) {
            m_quantityGrid->setRow(refusal.line);
            m_quantityGrid->setCol(usagegrid::columnOf(UsageField(refusal.field)));
            // Selects the row at fault; the editor opens only if the field is the quantity or the
            // date.
            quantityGridClicked();
        }
        return;
    }
    SaveResult saved;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = runGuarded([&] { saved = saveUsage(Db::shared(), m_loaded, lines); }, [this](const DbError& e) {
        // Override cursors are a stack: the wait cursor is exchanged for an arrow while the
        // message is open, and the restore after runGuarded then removes that arrow.
        QApplication::restoreOverrideCursor();
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        Messages::info(e.isRefusal() ? e.text() : usageErrorText(e), Messages::appTitle(), MsgIcon::None);
        setProgress(S("存在错误！"));
    });
    QApplication::restoreOverrideCursor();
    if (!ok) return;
    // The keys are indexes into the saved list, so key 2 is grid row 3. Without the stored ID a
    // later billing would pass the row over, and a deletion would clear only the grid.
    for (auto it = saved.rowIds.cbegin(); it != saved.rowIds.cend(); ++it) {
        m_lines[it.key()].rowId = it.value();
        showCells(it.key() + 1, {usagegrid::RowId});
    }
    m_cellEditor->hide();
    Messages::info(S("存盘成功！"), Messages::appTitle(), MsgIcon::None);
}

// Bills the listed rows that are stored and not yet billed. The button stays disabled during the
// call, and is enabled again before any of the returns that follow.
void frm使用数量输入::billClicked()
{
    if (scopeRefused()) return;
    m_billButton->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The grid's saved rows alone are billed.
    QList<qint64> shown;
    for (const UsageLine& l : std::as_const(m_lines))
        if (l.rowId > 0 && !l.billed) shown << l.rowId;
    UsageBilling billed;
    const bool ok = runGuarded([&] { billed = billUsage(Db::shared(), m_loaded, shown); }, [this](const DbError& e) {
        Messages::info(usageErrorText(e), Messages::appTitle(), MsgIcon::None);
        setProgress(S("存在错误！"));
    });
    QApplication::restoreOverrideCursor();
    m_billButton->setEnabled(true);
    if (!ok) return;
    // A refusal by the billing rules comes back as a result with its message, unlike a database
    // error, which the handler above has already reported.
    if (!billed.ok) {
        Messages::info(billed.message, S("警告"), MsgIcon::Warning);
        return;
    }
    // The billed marks as stored; quantities typed since the last save stay in the grid.
    QHash<QString, int> rowOfContract;
    // Runs from the last row up because insert replaces an earlier entry: a contract listed in
    // rows 5 and 2 ends up pointing to row 2, its first.
    for (int r = std::min(m_quantityGrid->Rows() - 1, int(m_lines.size())); r >= 1; --r) rowOfContract.insert(m_lines.at(r - 1).contract, r);
    QList<UsageLine> stored;
    runGuarded([&] { stored = usageLines(Db::shared(), m_loaded, false); }, reportFailure);
    for (const UsageLine& l : stored) {
        const int r = rowOfContract.value(l.contract, -1);
        if (r > 0 && l.billed) {
            m_lines[r - 1].billed = true;
            showCells(r, {usagegrid::Billed});
        }
    }
    setProgress(S("生成单据完成"));
    if (!billed.standing.isEmpty())
        Messages::info(S("以下合同本月已有该项目的应收帐，未生成：\r\n") + billed.standing.join(S("\r\n")), S("提醒"));
}

// Checks that the month is open, asks the user, deletes the stored row and only then clears the
// grid row. Any failure or refusal on the way leaves the line untouched.
void frm使用数量输入::deleteClicked()
{
    using namespace usagegrid;
    const int r = m_quantityGrid->Row();
    if (m_loaded.office.isEmpty() || r < 1 || r >= m_quantityGrid->Rows() || r > m_lines.size()) return;
    QString closed;
    if (!runGuarded([&] { closed = usageClosedRefusal(Db::shared(), m_loaded); }, reportFailure)) return;
    if (!closed.isEmpty()) {
        Messages::info(closed, S("警告"), MsgIcon::None);
        return;
    }
    if (!Messages::askYesNo(S("确定要删除 ") + customerText(m_lines.at(r - 1)) + S(" 的数据吗？"), S("警告"), MsgIcon::Warning)) return;
    const qint64 id = m_lines.at(r - 1).rowId;
    // A line that was never saved has no stored row, so only its typed figures are cleared.
    if (id > 0) {
        UsageRefusal refusal;
        if (!runGuarded([&] { refusal = deleteUsage(Db::shared(), m_loaded, id); }, reportFailure)) return;
        if (!refusal.isEmpty()) {
            Messages::info(refusal.message, refusal.monthClosed ? S("警告") : S("提醒"), MsgIcon::None);
            return;
        }
    }
    UsageLine& line = m_lines[r - 1];
    // Customer, price, rate and contract stay, so the row can be filled in again at once.
    for (QString* figure : {&line.quantity, &line.entryDate, &line.amount, &line.surcharge}) figure->clear();
    // With no ID the line counts as unsaved, and billing skips it until the next save.
    line.rowId = 0;
    line.billed = false;
    showCells(r, {Quantity, EntryDate, Amount, Surcharge, Billed, RowId});
    m_cellEditor->hide();
}

void frm使用数量输入::printClicked()
{
    // A single row is the heading alone, so there is nothing to print.
    if (m_quantityGrid->Rows() <= 1) {
        Messages::info(S("没有打印信息,不能设置打印!"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    // The width of a sample text in the window's font, converted from pixels to twips; it is
    // passed on whole and divided by the font size of 9.
    const double sample = QFontMetrics(font()).horizontalAdvance(S("测试123")) * Grid::kTwipsPerPixel;
    int rowsPerPage = 22;
    runGuarded([&] { PrintGrid(*m_quantityGrid, S("使用数一览表"), subtitle(), S("微软雅黑"), 9, sample, rowsPerPage, true, sample / 9, true); }, {},
               printFailureNote(MsgIcon::None));
}

// Exports the grid's cells as they stand, so confirmed entries that are not saved yet are
// included.
void frm使用数量输入::exportClicked()
{
    // Every column ticked, the two hidden ones too, and the window shown modally.
    report::exportGridOwnList(m_quantityGrid, S("使用数一览表"), AppContext::current().CompanyName, subtitle(), report::Showing::Modal);
}
