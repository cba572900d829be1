/*
 * Shows meter links in a grid and edits them through one line edit laid over the chosen cell. The
 * lines in m_rows are the state that counts: typing, import, deleting and billing change a line
 * first, and showCells then writes its cells again. Grid row r stands for m_rows index r - 1,
 * because row 0 holds the headings. gridClicked opens the editor, confirmEditor takes its text and
 * moves on through gridClicked, and save and load work on the whole list. The precision and
 * acrossEntry callbacks must be set before Enter is handled, since they are called untested.
 */
#include "energy/linkreadinggrid.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/dateparse.h"
#include "common/frmtoexcel.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/gridfit.h"
#include "common/gridformat.h"
#include "common/gridprint.h"
#include "common/guarded.h"
#include "common/inputfilters.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/text.h"
#include "energy/frm表具抄见数输入_columns.h"
#include "energy/screenkit.h"

using namespace energy;

namespace {

// The position in this list is the column number. The constructor indexes the columns built from
// it up to linkgrid::Count, so a new linkgrid column needs an entry here at the same place, if
// only an empty one.
const char* const kLinkHeadings[] = {"序 ",     "座落   ", "客户",   "表具编号", "上月见抄数", "本月见抄数", "抄表日期", "耗量  ",
                                     "倍率",    "单价  ", "固定补额", "对应项目", "应收金额", "附加费率",  "附加费",   "对应附加费项目",
                                     "应收生成", "",       "",        "",        "",        "",         ""};

} // namespace

LinkReadingGrid::LinkReadingGrid(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("linkReadings"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    grid = new Grid(this);
    grid->setObjectName(S("MSFlexGrid1"));
    layout->addWidget(grid);
    QList<GridColumn> columns;
    for (const char* h : kLinkHeadings) columns << GridColumn{S(h), -1, Grid::AlignCenter};
    // Width 0 hides the columns from Contract on while their cells can still be written, as
    // showCells does with RowId.
    for (int c = linkgrid::Contract; c < linkgrid::Count; ++c) columns[c].width = 0;
    declareColumns(grid, columns);
    grid->setFixedCols(1);
    grid->setColAlignment(-1, Grid::AlignCenter);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setRowHeight(-1, 270);
    // A date column holds a whole date, also while the editor offers one in an empty cell.
    const int dateWidth = QFontMetrics(grid->font()).horizontalAdvance(S("0000-00-00")) * Grid::kTwipsPerPixel + 180;
    grid->setColWidth(linkgrid::Date, std::max(grid->ColWidth(linkgrid::Date), dateWidth));
    editor = new QLineEdit(grid->viewport());
    editor->setObjectName(S("Text2"));
    editor->hide();
    editor->installEventFilter(this);
    // The editor selects its whole text whenever it takes the focus back.
    selectAllOnFocus({editor});
    m_defaultDate = QDate::currentDate();

    connect(grid, &Grid::cellClickedAt, this, [this](int, int) { gridClicked(); });
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (onScrolled) onScrolled();
    });
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (onScrolled) onScrolled();
    });
}

bool LinkReadingGrid::load(const QString& office, const QString& kind, qint64 building, const QString& buildingText, const QString& month)
{
    // A failed read leaves the grid empty, not the previous choice's rows.
    fillWideningGrid(grid, linkgrid::Billed, {});
    // The lines and the loaded choices are emptied together with the grid and before the read, so
    // after a failure no old line can be saved or deleted under the new choice.
    m_rows.clear();
    m_loaded = LoadedChoices{};
    QList<LinkReading> lines;
    if (!runGuarded([&] { lines = linkLines(Db::shared(), building, buildingText, kind, month); }, reportFailure)) return false;
    QList<QStringList> rows;
    rows.reserve(lines.size());
    for (int i = 0; i < lines.size(); ++i) rows << linkgrid::cellsOf(lines.at(i), i + 1);
    grid->hide();
    fillWideningGrid(grid, linkgrid::Billed, rows);
    m_rows = std::move(lines);
    StripeGrid(*grid, int(m_rows.size()) + 1);
    // With no lines only the heading row is left, so the chosen row becomes 0, which the row
    // checks of the other methods turn away.
    grid->setRow(m_rows.isEmpty() ? 0 : 1);
    grid->setCol(1);
    m_loaded = LoadedChoices{office, kind, month, buildingText, building, true};
    return true;
}

void LinkReadingGrid::hideEditor()
{
    editor->hide();
}

void LinkReadingGrid::focusEditorIfShown()
{
    if (editor->isVisible()) editor->setFocus();
}

void LinkReadingGrid::showCells(int row, std::initializer_list<int> columns)
{
    // Row 0 is the headings and valid rows run from 1 to the number of lines: row 3 is written
    // from m_rows.at(2). A row outside that range is ignored.
    if (row < 1 || row > m_rows.size()) return;
    const QStringList cells = linkgrid::cellsOf(m_rows.at(row - 1), row);
    for (int c : columns) grid->setTextMatrix(row, c, cells.at(c));
}

void LinkReadingGrid::gridClicked()
{
    // A date left for another cell is kept as shown; one that is no date is dropped.
    keepShownDate();
    editor->hide();
    // This must come after keepShownDate, which needs the old cell. From here until the editor is
    // placed again, -1 means that no cell is being edited.
    m_editRow = -1;
    const int row = grid->Row();
    const int col = grid->Col();
    if (grid->Rows() <= 1 || row < 1 || row > m_rows.size()) return;
    if (billed(row)) return;
    // The editor opens only from Last to Subsidy. fieldOf has to give a field for each column of
    // that range, as its result is dereferenced unchecked below.
    if (col < linkgrid::Last || col > linkgrid::Subsidy) return;
    QString text = linkgrid::textOf(m_rows.at(row - 1), *linkgrid::fieldOf(col));
    if (col == linkgrid::Date && text.isEmpty()) text = userDateText(m_defaultDate);
    editor->setText(text);
    placeCellEditor(editor, grid, row, col);
    m_editRow = row;
    m_editCol = col;
    // The offered text is remembered so that keepShownDate can tell a date somebody typed from the
    // default that was merely shown.
    m_offered = text;
}

// Works on m_editRow and m_editCol, not on the grid's chosen cell: when a click is handled, the
// grid already stands on the new cell while the text still belongs to the old one.
bool LinkReadingGrid::keepShownDate()
{
    // isHidden tells whether the editor itself was hidden; isVisible would also be false while
    // just a parent is out of sight, and the date would then be passed over. With no open date
    // cell there is nothing to keep, which counts as success.
    if (editor->isHidden() || m_editCol != linkgrid::Date || m_editRow < 1 || m_editRow > shownLines() || billed(m_editRow)) return true;
    LinkReading& line = m_rows[m_editRow - 1];
    switch (shownDate(line.date, editor->text(), editor->text() != m_offered)) {
    case ShownDate::Leave: return true;
    case ShownDate::NoDate: return false;
    case ShownDate::Keep: break;
    }
    linkgrid::take(line, LinkField::Date, editor->text());
    showCells(m_editRow, {linkgrid::Date});
    return true;
}

// Takes the text into the line of the grid's chosen cell, has the figures worked out again at the
// chosen precision, and then chooses the next cell. A text that is no date is refused before the
// line is touched, and the editor stays open on it.
bool LinkReadingGrid::confirmEditor()
{
    using namespace linkgrid;
    const int row = grid->Row();
    const int col = grid->Col();
    if (row < 1 || row >= grid->Rows() || row > m_rows.size()) return false;
    if (col == Date && !parseUserDate(editor->text()).isValid()) {
        Messages::info(S("输入日期格式不正确"), Messages::appTitle(), MsgIcon::None);
        editor->setFocus();
        return false;
    }
    // The editor serves the figure columns alone; its text is taken as typed.
    if (const std::optional<LinkField> field = fieldOf(col)) {
        LinkReading& line = m_rows[row - 1];
        take(line, *field, editor->text());
        confirmLinkCell(line.figures, *field, precision());
        // One confirmed figure can alter the others, so the computed cells are written again along
        // with the edited one.
        showCells(row, {col, Consumption, Amount, Surcharge, Current});
    }
    // Moving on.
    const bool across = acrossEntry();
    const bool lastRow = row >= grid->Rows() - 1;
    int nextRow = row, nextCol = col;
    // Across the line, Date goes to Multiplier, over the Consumption column between them, and
    // Price goes to Current of the next line. Price in row 4 thus leads to Current in row 5. From
    // Subsidy, col + 1 is past the editable range, so gridClicked closes the editor. Down the
    // column just the row changes.
    if (across) {
        if (col == Date)
            nextCol = Multiplier;
        else if (col == Price) {
            nextRow = row + 1;
            nextCol = Current;
        } else
            nextCol = col + 1;
    } else {
        nextRow = row + 1;
    }
    // Only a step to a further row ends at the last line; moves within that line still go on.
    if (nextRow > row && lastRow) {
        editor->hide();
        return true;
    }
    grid->setRow(nextRow);
    grid->setCol(nextCol);
    // Applies the same checks as a mouse click, so a billed next line leaves the editor closed.
    gridClicked();
    return true;
}

// Returning true swallows the key, returning false lets the editor have it. Enter is swallowed
// even when the text is refused.
bool LinkReadingGrid::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != editor || e->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, e);
    auto* key = static_cast<QKeyEvent*>(e);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        confirmEditor();
        return true;
    }
    const int code = NumberKeyFilter::characterCode(key->key(), key->modifiers(), key->text());
    if (code == 0) return false; // cursor and editing keys
    // Date separators are let through before the decimal filter sees them, and only in the date
    // column.
    if (grid->Col() == linkgrid::Date && (code == '/' || code == '-')) return false;
    return FilterDecimalKey(code, editor) == 0;
}

bool LinkReadingGrid::billed(int row) const
{
    // A mark that was never set counts as not billed, and so does a row outside the lines.
    return row >= 1 && row <= m_rows.size() && m_rows.at(row - 1).billed.value_or(false);
}

bool LinkReadingGrid::save(const ReadingScope& scope)
{
    // Comes before the check of the lines, so that a date typed but not confirmed with Enter is
    // checked and saved too.
    if (!keepShownDate()) {
        Messages::info(S("输入日期格式不正确"), Messages::appTitle(), MsgIcon::None);
        editor->setFocus();
        return false;
    }
    const ReadingRefusal refusal = checkLinkLines(m_rows);
    if (!refusal.ok()) {
        Messages::tell(refusal.message);
        // refusal.line is used as a grid row, counted from 1, unlike the keys of saved.rowIds
        // below.
        grid->setRow(refusal.line);
        grid->setCol(linkgrid::columnOf(LinkField(refusal.field)));
        gridClicked();
        return false;
    }
    SaveResult saved;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = runGuarded([&] { saved = saveLinkLines(Db::shared(), scope, m_rows); }, reportFailure);
    QApplication::restoreOverrideCursor();
    if (!ok) return false;
    // The keys are indexes into m_rows, counted from 0: key 0 belongs to grid row 1. Without the
    // new id, deleteChosen would take the line for one never stored and clear it on the screen
    // only.
    for (auto it = saved.rowIds.cbegin(); it != saved.rowIds.cend(); ++it) {
        m_rows[it.key()].rowId = it.value();
        showCells(it.key() + 1, {linkgrid::RowId});
    }
    return true;
}

void LinkReadingGrid::deleteChosen()
{
    using namespace linkgrid;
    const int r = grid->Row();
    if (r < 1 || r >= grid->Rows() || r > m_rows.size()) return;
    if (!Messages::askYesNo(S("是否要删除") + meterText(m_rows.at(r - 1)) + S("的数据？"), Messages::appTitle(), MsgIcon::Warning)) return;
    if (billed(r)) {
        Messages::info(S("单据已经生成,不能删除!"), S("提醒"));
        return;
    }
    // An id of 0 means the line has no stored reading; the database is then left alone and only
    // the typed figures are cleared.
    const qint64 id = m_rows.at(r - 1).rowId;
    bool billedMeanwhile = false;
    // The billed mark checked above is as old as the last load or billing, so the database can
    // still refuse. A refusal marks the line billed here as well; other errors are reported and
    // leave it unchanged.
    if (id > 0 && !runGuarded([&] { deleteLinkReading(Db::shared(), id); }, [&](const DbError& e) {
            if (e.isRefusal()) {
                billedMeanwhile = true;
                Messages::info(e.text(), S("提醒"));
            } else {
                reportFailure(e);
            }
        })) {
        if (billedMeanwhile) {
            m_rows[r - 1].billed = true;
            showCells(r, {Billed});
        }
        return;
    }
    LinkReading& line = m_rows[r - 1];
    for (LinkField f : {LinkField::Current, LinkField::Date, LinkField::Consumption, LinkField::Amount, LinkField::Surcharge}) take(line, f, QString());
    // With the id back at 0, a second delete does not go to the database for a row already gone.
    line.rowId = 0;
    showCells(r, {Current, Date, Consumption, Amount, Surcharge, RowId});
    editor->hide(); // what it showed of the line is gone with it
}

int LinkReadingGrid::shownLines() const
{
    // Takes the smaller of grid rows and kept lines, and never less than 0, so callers may index
    // m_rows with each row up to it.
    return std::max(0, std::min(grid->Rows() - 1, int(m_rows.size())));
}

QList<qint64> LinkReadingGrid::shownLinks() const
{
    QList<qint64> links;
    for (int r = 1; r <= shownLines(); ++r) links << m_rows.at(r - 1).linkId;
    return links;
}

int LinkReadingGrid::lineOfLink(qint64 link) const
{
    // The last line of the link, as the billing counts them.
    for (int r = shownLines(); r >= 1; --r)
        if (m_rows.at(r - 1).linkId == link) return r;
    return 0;
}

void LinkReadingGrid::markBilled(const QList<BilledReading>& billedLines)
{
    QHash<qint64, int> rowOfLink;
    // insert replaces an earlier entry, so for a link on rows 2 and 5 row 5 is marked, the same
    // row lineOfLink returns.
    for (int r = 1; r <= shownLines(); ++r) rowOfLink.insert(m_rows.at(r - 1).linkId, r);
    for (const BilledReading& b : billedLines) {
        // value gives 0 for a link that is not shown, and such a billed line is skipped.
        const int r = rowOfLink.value(b.linkId);
        if (r <= 0) continue;
        LinkReading& kept = m_rows[r - 1];
        kept.billed = true;
        kept.receivableId = b.receivableId;
        kept.rowId = b.rowId;
        showCells(r, {linkgrid::Billed, linkgrid::ReceivableId, linkgrid::RowId});
    }
}

bool LinkReadingGrid::chosenCellShown() const
{
    const int row = grid->Row();
    // value yields an empty string for a column outside the cells, so no column check is needed.
    return grid->Rows() > 1 && row >= 1 && row <= m_rows.size() && !linkgrid::cellsOf(m_rows.at(row - 1), row).value(grid->Col()).isEmpty();
}

QStringList LinkReadingGrid::shownMeters() const
{
    QStringList meters;
    for (int r = 1; r <= shownLines(); ++r) meters << linkgrid::meterText(m_rows.at(r - 1));
    return meters;
}

QList<bool> LinkReadingGrid::billedMarks() const
{
    QList<bool> marks;
    for (int r = 1; r <= shownLines(); ++r) marks << billed(r);
    return marks;
}

// Works in two passes: the first computes on copies and may refuse, the second writes. As the
// refusal returns before the second pass starts, no line is left half imported.
QString LinkReadingGrid::takeImport(const SheetPlan& plan, Precision p)
{
    using namespace linkgrid;
    // Every row's figures as the import leaves them, checked before the grid changes.
    const QString today = userDateText(QDate::currentDate());
    QHash<int, const SheetTake*> takenAt;
    // The map points into plan.taken, which outlives it here. If two entries name the same grid
    // row, the later one wins.
    for (const SheetTake& t : plan.taken) takenAt.insert(t.gridRow, &t);
    struct Changed {
        int row;
        EntryFigures figures;
        QString date;
    };
    QList<Changed> changed;
    const int lines = shownLines();
    for (int r = 1; r <= lines; ++r) {
        if (billed(r)) continue;
        const LinkReading& line = m_rows.at(r - 1);
        Changed c{r, line.figures, line.date};
        const SheetTake* t = takenAt.value(r);
        if (t) {
            // A reading or price of zero leaves the line's own value standing, whereas a missing
            // date is replaced by today's.
            if (!t->reading.reading.isZero()) c.figures.current = plainNumber(t->reading.reading);
            c.date = t->reading.date.isValid() ? userDateText(t->reading.date) : today;
            if (!t->reading.price.isZero()) c.figures.price = t->reading.price.toString(2);
            const QString tooLarge = importedFiguresRefusal(c.figures, t->sheetRow);
            if (!tooLarge.isEmpty()) return tooLarge;
        }
        // Runs for unbilled lines the sheet did not mention too, so the whole grid ends up on the
        // same precision.
        recomputeImported(c.figures, p);
        changed << c;
    }
    grid->setRedraw(false);
    for (const Changed& c : changed) {
        LinkReading& line = m_rows[c.row - 1];
        line.figures = c.figures;
        if (takenAt.contains(c.row)) {
            line.date = c.date;
            showCells(c.row, {Date, Price});
        }
        showCells(c.row, {Consumption, Amount, Surcharge, Current});
        if (takenAt.contains(c.row)) widenToRow(grid, c.row, 0, SurchargeItemName, 90);
    }
    grid->setRedraw(true);
    return QString();
}

bool LinkReadingGrid::showsLines() const
{
    return grid->Rows() > 1;
}

void LinkReadingGrid::configExport(frmToExcel* w, const QString& sheetName, const QString& title) const
{
    w->Config(grid, sheetName, title);
}

void LinkReadingGrid::printList(const QString& title, const QString& subtitle, double referenceWidth, int& rowsPerPage)
{
    PrintGrid(*grid, title, subtitle, S("微软雅黑"), 9, referenceWidth, rowsPerPage, true, referenceWidth / 9, true);
}
