/*
 * Shows the meter readings of one office, kind and month in a grid and edits them through a single
 * line edit laid over the current cell. The values live in m_rows, and grid row r, counted from 1
 * below the headings, shows m_rows[r - 1]; cells are redrawn from there after a change.
 * gridClicked() opens the editor on the current cell, and confirmEditor() takes its text into the
 * line and moves on to the next cell. Edits stay in memory until save() checks and writes the
 * lines together, whereas deleteChosen() removes a stored reading from the database at once.
 */
#include "energy/meterreadinggrid.h"

#include <QApplication>
#include <QDate>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/dateparse.h"
#include "common/frmtoexcel.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/gridfit.h"
#include "common/guarded.h"
#include "common/inputfilters.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/text.h"
#include "energy/frm表具抄见数输入_columns.h"
#include "energy/readingrules.h"
#include "energy/screenkit.h"

using namespace energy;

namespace {

// One heading per column in the order of metergrid. The constructor indexes the column list up to
// metergrid::Count, so fewer headings than that would run past its end.
const char* const kMeterHeadings[] = {"序 ",         "表具编号",           "上月见抄数     ", "本月见抄数     ", "抄表日期      ",
                                      "倍率   ",     "耗量        ",       "金额          ", "帐单金额          ", "分摊", "", ""};

} // namespace

MeterReadingGrid::MeterReadingGrid(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("meterReadings"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    grid = new Grid(this);
    grid->setObjectName(S("MSFlexGrid2"));
    layout->addWidget(grid);
    QList<GridColumn> columns;
    for (const char* h : kMeterHeadings) columns << GridColumn{S(h), -1, Grid::AlignCenter};
    // The columns from Spare on carry data, such as the row id, and are given no width.
    for (int c = metergrid::Spare; c < metergrid::Count; ++c) columns[c].width = 0;
    declareColumns(grid, columns);
    grid->setFixedCols(1);
    grid->setColAlignment(-1, Grid::AlignCenter);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A date column holds a whole date.
    const int dateWidth = QFontMetrics(grid->font()).horizontalAdvance(S("0000-00-00")) * Grid::kTwipsPerPixel + 180;
    // Widens the column if its heading is narrower than a date, and never narrows it.
    grid->setColWidth(metergrid::Date, std::max(grid->ColWidth(metergrid::Date), dateWidth));
    // A child of the viewport shares the coordinates of the cells and is clipped at the edge of
    // the cell area.
    editor = new QLineEdit(grid->viewport());
    editor->setObjectName(S("Text3"));
    editor->hide();
    editor->installEventFilter(this);

    connect(grid, &Grid::cellClickedAt, this, [this](int, int) { gridClicked(); });
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (onScrolled) onScrolled();
    });
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (onScrolled) onScrolled();
    });
}

bool MeterReadingGrid::load(const QString& office, const QString& kind, const QString& month)
{
    // Emptied before the read, so a failed load leaves no lines of the previous choice on show or
    // in m_rows.
    fillWideningGrid(grid, metergrid::Spare, {});
    m_rows.clear();
    m_loaded = LoadedChoices{};
    QList<MeterReading> lines;
    // A failed load is told as the error's number, one blank and its description, in a
    // plain box (a month that is no month by its own sentence).
    const auto tellLoadFailure = [](const DbError& e) {
        Messages::info(e.isRefusal() ? e.text() : e.plainLead() + e.nativeCode() + S(" ") + e.description(), Messages::appTitle(), MsgIcon::None);
    };
    if (!runGuarded([&] { lines = meterLines(Db::shared(), office, kind, month); }, tellLoadFailure)) return false;
    QList<QStringList> rows;
    rows.reserve(lines.size());
    for (int i = 0; i < lines.size(); ++i) rows << metergrid::cellsOf(lines.at(i), i + 1);
    fillWideningGrid(grid, metergrid::Spare, rows);
    m_rows = std::move(lines);
    m_loaded = LoadedChoices{office, kind, month, QString(), 0, true};
    return true;
}

void MeterReadingGrid::hideEditor()
{
    editor->hide();
}

// Redraws the named cells from m_rows, so the line must be changed first. Rows without a line are
// ignored.
void MeterReadingGrid::showCells(int row, std::initializer_list<int> columns)
{
    if (row < 1 || row > m_rows.size()) return;
    const QStringList cells = metergrid::cellsOf(m_rows.at(row - 1), row);
    for (int c : columns) grid->setTextMatrix(row, c, cells.at(c));
}

// Also called by confirmEditor() and save() after they move the current cell, to open the editor
// there.
void MeterReadingGrid::gridClicked()
{
    // A date left for another cell is kept as shown; one that is no date is dropped.
    keepShownDate();
    editor->hide();
    // No cell is being edited until one is placed below, and keepShownDate() goes by this when a
    // click ends on a cell without an editor.
    m_editRow = -1;
    const int row = grid->Row();
    const int col = grid->Col();
    if (grid->Rows() <= 1 || row < 1 || row > m_rows.size()) return;
    // A line marked as shares can be looked at in the editor but not typed into.
    editor->setReadOnly(m_rows.at(row - 1).shares);
    if (col < metergrid::Last || col > metergrid::Bill) return;
    // The date cell offers today's date, whatever it holds.
    const QString text = col == metergrid::Date ? userDateText(QDate::currentDate()) : metergrid::textOf(m_rows.at(row - 1), *metergrid::fieldOf(col));
    editor->setText(text);
    placeCellEditor(editor, grid, row, col);
    m_editColumn = col;
    m_editRow = row;
    // Remembered so that keepShownDate() can tell a date the user typed from one merely offered.
    m_offered = text;
}

// Returns false only when the date cell shows something that is no date. gridClicked() ignores
// that and drops the text, while save() stops on it.
bool MeterReadingGrid::keepShownDate()
{
    // isHidden() asks about the editor's own state, so an open date still counts while the whole
    // widget is out of view.
    if (editor->isHidden() || editor->isReadOnly() || m_editColumn != metergrid::Date || m_editRow < 1 || m_editRow > m_rows.size() ||
        m_editRow >= grid->Rows())
        return true;
    MeterReading& line = m_rows[m_editRow - 1];
    switch (shownDate(line.date, editor->text(), editor->text() != m_offered)) {
    case ShownDate::Leave: return true;
    case ShownDate::NoDate: return false;
    case ShownDate::Keep: break;
    }
    metergrid::take(line, MeterField::Date, editor->text());
    showCells(m_editRow, {metergrid::Date});
    return true;
}

// Enter in the editor ends up here. It returns false when there is no line or the date cannot be
// read, and the current cell then stays where it is.
bool MeterReadingGrid::confirmEditor()
{
    using namespace metergrid;
    const int row = grid->Row();
    const int t = m_editColumn;
    if (row < 1 || row >= grid->Rows() || row > m_rows.size()) return false;
    if (t == Date && !parseUserDate(editor->text()).isValid()) {
        Messages::info(S("输入非法的抄表日期"), Messages::appTitle(), MsgIcon::None);
        editor->setFocus();
        return false;
    }
    if (const std::optional<MeterField> field = fieldOf(t)) {
        MeterReading& line = m_rows[row - 1];
        take(line, *field, editor->text());
        // A typed consumption stands only until another cell of the line is confirmed, which works
        // it out anew from both readings and the multiplier.
        if (t != Consumption) line.consumption = meterConsumption(line.last, line.current, line.multiplier);
        showCells(row, {t, Consumption});
    }
    widenToRow(grid, row, 0, Share, 90);
    if (t < Bill) {
        // After the multiplier the calculated consumption is passed over, and the amount comes
        // next.
        grid->setCol(t == Multiplier ? Amount : t + 1);
    } else {
        // The heading counts as a row: with three lines Rows() is 4, so row 3 is the last and
        // there is nowhere further to go.
        if (grid->Rows() == row + 1) {
            editor->hide();
            if (onLastLineDone) onLastLineDone();
            return true;
        }
        grid->setRow(row + 1);
        // A new line starts at the current reading, as the last month's reading before it seldom
        // needs typing.
        grid->setCol(Current);
    }
    gridClicked();
    return true;
}

bool MeterReadingGrid::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != editor || e->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, e);
    auto* key = static_cast<QKeyEvent*>(e);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // The key is consumed even if the text was refused, so it goes no further than the editor.
        confirmEditor();
        return true;
    }
    const int code = NumberKeyFilter::characterCode(key->key(), key->modifiers(), key->text());
    if (code == 0) return false; // cursor and editing keys
    // Dates may be typed with slashes, which are let through in this column without asking the
    // decimal filter.
    if (m_editColumn == metergrid::Date && code == '/') return false;
    // A result of 0 means the character is refused, and returning true swallows the key.
    return FilterDecimalKey(code, editor) == 0;
}

bool MeterReadingGrid::save(const ReadingScope& scope)
{
    // A date still open in the editor is saved without Enter. Text open in another cell is not
    // taken until it is confirmed.
    if (!keepShownDate()) {
        Messages::info(S("输入非法的抄表日期"), Messages::appTitle(), MsgIcon::None);
        editor->setFocus();
        return false;
    }
    const ReadingRefusal refusal = checkMeterLines(m_rows);
    if (!refusal.ok()) {
        Messages::tell(refusal.message);
        // The refusal counts lines from 1, which is the grid row as it stands.
        grid->setRow(refusal.line);
        grid->setCol(metergrid::columnOf(MeterField(refusal.field)));
        gridClicked();
        return false;
    }
    SaveResult saved;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = runGuarded([&] { saved = saveMeterLines(Db::shared(), scope, m_rows); }, reportFailure);
    QApplication::restoreOverrideCursor();
    if (!ok) return false;
    for (auto it = saved.rowIds.cbegin(); it != saved.rowIds.cend(); ++it) {
        // The ids are keyed by index in m_rows, so key 0 belongs to grid row 1. Without the id, a
        // later delete would take the line for one never stored.
        m_rows[it.key()].rowId = it.value();
        showCells(it.key() + 1, {metergrid::RowId});
    }
    return true;
}

// The line itself stays in the grid with its meter and last reading; what was entered for the
// month is emptied.
void MeterReadingGrid::deleteChosen()
{
    using namespace metergrid;
    const int r = grid->Row();
    if (r < 1 || r >= grid->Rows() || r > m_rows.size()) return;
    if (!Messages::askYesNo(S("是否要删除总表编号为 ") + cellsOf(m_rows.at(r - 1), r).at(Meter) + S("的抄表数据？"), Messages::appTitle(),
                            MsgIcon::Warning))
        return;
    const qint64 id = m_rows.at(r - 1).rowId;
    // A line with id 0 was never stored and is only cleared. If the database delete fails, the
    // method returns before touching the line, so the screen still matches what is stored.
    if (id > 0 && !runGuarded([&] { deleteMeterReading(Db::shared(), id); }, [](const DbError& e) {
            if (e.isRefusal())
                Messages::info(e.text(), S("提醒"));
            else
                reportFailure(e);
        }))
        return;
    MeterReading& m = m_rows[r - 1];
    for (MeterField f : {MeterField::Current, MeterField::Date, MeterField::Multiplier, MeterField::Consumption, MeterField::Amount, MeterField::Bill})
        take(m, f, QString());
    // With the id back at 0, deleting the line again does not reach the database.
    m.rowId = 0;
    showCells(r, {Current, Date, Multiplier, Consumption, Amount, Bill, RowId});
    editor->hide(); // what it showed of the line is gone with it
}

bool MeterReadingGrid::showsLines() const
{
    return grid->Rows() > 1;
}

void MeterReadingGrid::configExport(frmToExcel* w, const QString& sheetName, const QString& title) const
{
    w->Config(grid, sheetName, title);
}
