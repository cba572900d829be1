/*
 * Runs a report query away from the screen's thread and turns its rows into a grid, a worksheet or
 * a printout. ReportScreen hands the work to ReportRunner, which runs it on a worker thread with a
 * database connection of its own and posts progress and the outcome back as queued calls. The
 * screen then declares the columns, if the run brought new ones, and fills the grid through
 * shownRows, which also builds the totals row. The two threads share a State object: its cancel
 * flag is atomic, and its connection handles are touched under its mutex. Exports and printouts
 * read the filled grid, not the query, so they carry what is shown there.
 */
#include "common/reportframe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QStatusBar>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <utility>
#include <sqlite3.h>

#include "common/controls.h"
#include "common/db.h"
#include "common/decimal.h"
#include "common/fields.h"
#include "common/frmtoexcel.h"
#include "common/gridformat.h"
#include "common/gridprint.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/session.h"
#include "common/spreadsheet.h"
#include "common/statusbar.h"
#include "common/windowhost.h"

// ---------------------------------------------------------------- rows and columns

namespace report {

namespace {

class QuietRun : public RunControl {
public:
    void step(const QString&) override {}
    bool isCancelled() const override { return false; }
};

QStringList headingParts(const QString& title)
{
    return title.split(QLatin1Char('|'));
}

} // namespace

// Lets a report's work be called directly, with no runner behind it: progress is dropped and the
// run is never cancelled. The object holds no data, so callers on different threads can share it.
RunControl& quietRun()
{
    static QuietRun run;
    return run;
}

// Returns SQL for a sum delivered as text, so no floating-point total reaches the program. Each
// value is rounded to the wanted places before it is added, which makes the total agree with a
// column of rounded values. Over no rows SUM is NULL and so is the whole expression.
QString exactSum(const Dialect& dialect, const QString& expr, int places)
{
    // Ten-thousandths are the finest unit the integer branch works in, so more than four places
    // could not be delivered.
    places = std::clamp(places, 0, 4);
    if (dialect.isPostgres())
        return QStringLiteral("CAST(CAST(SUM(ROUND(CAST(%1 AS NUMERIC), %2)) AS NUMERIC(24,%2)) AS TEXT)").arg(expr).arg(places);
    // Whole ten-thousandths of each value (money keeps four decimals), then whole units
    // of the last place kept, rounded half away from zero in integer arithmetic.
    const QString tenThousandths = QStringLiteral("CAST(round((%1) * 10000) AS INTEGER)").arg(expr);
    QString units = tenThousandths;
    if (places < 4) {
        const int step = int(std::pow(10, 4 - places));
        // Half a step is added away from zero and the integer division then cuts towards zero. For
        // two places the step is 100: 1.005 is 10050, plus 50 is 10100, divided by 100 is 101
        // hundredths; -1.005 gives -101 in the same way.
        units = QStringLiteral("((%1 + CASE WHEN %1 < 0 THEN -%2 ELSE %2 END) / %3)").arg(tenThousandths).arg(step / 2).arg(step);
    }
    const QString sum = QStringLiteral("SUM(%1)").arg(units);
    const int scale = int(std::pow(10, places));
    // The sign is written separately because integer division loses it for totals between -1 and
    // 0: -50 hundredths would give 0 before the point, where the text must read -0.50.
    QString text = QStringLiteral("(CASE WHEN %1 < 0 THEN '-' ELSE '' END || (abs(%1) / %2)").arg(sum).arg(scale);
    // The zeros in front keep short remainders at full length: for 107 hundredths the remainder 7
    // becomes 00007, of which the last two characters give 1.07 and not 1.7.
    if (places > 0) text += QStringLiteral(" || '.' || substr('0000' || (abs(%1) % %2), -%3)").arg(sum).arg(scale).arg(places);
    return text + QLatin1Char(')');
}

// On PostgreSQL the values are added as they are and the total alone is cast to four places; the
// other branch adds each value as whole ten-thousandths through exactSum.
QString storedMoneySum(const Dialect& dialect, const QString& expr)
{
    if (dialect.isPostgres()) return QStringLiteral("CAST(CAST(SUM(%1) AS NUMERIC(24,4)) AS TEXT)").arg(expr);
    return exactSum(dialect, expr, 4);
}

// A title's parts, divided by a bar, stand one below the other, and the column with the most parts
// decides for the whole grid. The result lies between 1 and 3, also for an empty column list, so a
// grid keeps at least one heading row.
int headingRows(const QList<ReportColumn>& columns)
{
    int n = 1;
    for (const ReportColumn& c : columns) n = qMax(n, int(headingParts(c.title).size()));
    return qMin(n, 3);
}

QString cellText(const ReportColumn& column, const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return QString();
    // The column's decimals go before the value's own type, so a number that the database delivers
    // as text is formatted like any other. A null has already left as empty text and does not show
    // as zero.
    if (column.decimals >= 0) return Decimal::fromVariant(value).toString(column.decimals);
    switch (value.typeId()) {
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime: return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default: break;
    }
    if (value.typeId() == qMetaTypeId<Decimal>()) return value.value<Decimal>().toString(2);
    return value.toString();
}

bool hasTotals(const QList<ReportColumn>& columns)
{
    for (const ReportColumn& c : columns)
        if (c.total != Total::None) return true;
    return false;
}

Rows textRows(const QList<QStringList>& texts)
{
    Rows rows;
    rows.reserve(texts.size());
    for (const QStringList& t : texts) {
        QVariantList cells;
        cells.reserve(t.size());
        for (const QString& s : t) cells << s;
        rows << cells;
    }
    return rows;
}

QList<QStringList> shownRows(const QList<ReportColumn>& columns, const Rows& rows)
{
    QList<QStringList> out;
    out.reserve(rows.size() + 1);
    QList<Decimal> sums(columns.size());
    for (const QVariantList& r : rows) {
        QStringList cells;
        cells.reserve(columns.size());
        for (int c = 0; c < columns.size(); ++c) {
            // A row shorter than the column list is filled up with empty cells, and values beyond
            // the last column are left out.
            const QVariant v = c < r.size() ? r.at(c) : QVariant();
            cells << cellText(columns.at(c), v);
            const ReportColumn& col = columns.at(c);
            if (col.total == Total::Sum)
                sums[c] += Decimal::fromVariant(v);
            else if (col.total == Total::SumShown)
                sums[c] += col.decimals >= 0 ? Decimal::fromVariant(v).round(col.decimals) : shownNumber(cells.last());
        }
        out << cells;
    }
    if (hasTotals(columns)) {
        QStringList total;
        for (int c = 0; c < columns.size(); ++c) {
            const ReportColumn& col = columns.at(c);
            switch (col.total) {
            case Total::None: total << QString(); break;
            case Total::Label: total << QStringLiteral("合计"); break;
            case Total::Sum:
            // The column's own decimals serve when no totalDecimals is set; if both are negative
            // the total is shown without decimals.
            case Total::SumShown: total << sums.at(c).toString(qMax(0, col.totalDecimals >= 0 ? col.totalDecimals : col.decimals)); break;
            }
        }
        out << total;
    }
    return out;
}

// Sets the grid up for a new set of columns and cuts it down to its heading rows, so the rows of
// an earlier result go. It has to run before showReportRows, which takes the number of heading
// rows from the grid.
void declareReportColumns(Grid* grid, const QList<ReportColumn>& columns)
{
    const int heads = headingRows(columns);
    grid->setRedraw(false);
    grid->setCols(int(columns.size()));
    grid->setRows(heads);
    grid->setFixedRows(heads);
    grid->setFixedCols(0);
    const QFontMetrics fm(grid->font());
    for (int c = 0; c < columns.size(); ++c) {
        const ReportColumn& col = columns.at(c);
        const QStringList parts = headingParts(col.title);
        int widest = 0;
        for (int r = 0; r < heads; ++r) {
            // A title with fewer parts than there are heading rows repeats its last part
            // downwards: with two heading rows, a plain title stands in both of them.
            const QString text = parts.at(qMin(r, int(parts.size()) - 1));
            grid->setTextMatrix(r, c, text);
            widest = qMax(widest, fm.horizontalAdvance(text));
        }
        grid->setFixedAlignment(c, col.headingAsColumn ? col.align : Grid::AlignCenter);
        grid->setColAlignment(c, col.align);
        // A negative width asks for a fitted column: the widest heading part plus 16 pixels,
        // turned into twips. Body texts are not measured, so long values need a width given by the
        // report.
        grid->setColWidth(c, col.width >= 0 ? col.width : (widest + 16) * Grid::kTwipsPerPixel);
    }
    // Equal headings side by side in a heading row show as one cell; the body never merges.
    grid->setMergeCells(heads > 1);
    for (int r = 0; r < heads; ++r) grid->setMergeRow(r, heads > 1);
    grid->setRedraw(true);
}

void showReportRows(Grid* grid, const QList<ReportColumn>& columns, const Rows& rows, RowBands bands)
{
    const QList<QStringList> shown = shownRows(columns, rows);
    grid->setRedraw(false);
    const int first = grid->FixedRows();
    // The body is cut to nothing before it grows again, so no row of the previous result is
    // carried over into the new one.
    grid->setRows(first);
    grid->setRows(first + int(shown.size()));
    for (int i = 0; i < shown.size(); ++i) {
        const QStringList& cells = shown.at(i);
        for (int c = 0; c < cells.size() && c < grid->Cols(); ++c) grid->setTextMatrix(first + i, c, cells.at(c));
    }
    if (bands == RowBands::Striped) StripeGrid(*grid, grid->Rows());
    // shownRows puts the totals last, so the grid's last row is the one to set in bold.
    if (hasTotals(columns) && !shown.isEmpty())
        for (int c = 0; c < grid->Cols(); ++c) grid->setCellFontBold(grid->Rows() - 1, c, true);
    grid->setRedraw(true);
}

namespace {

void showExportWindow(frmToExcel* w, Showing showing)
{
    // The export window is shared between reports, so its modality is set at each call; Qt takes a
    // change of modality into account when a window is shown, which is why this comes before
    // showing it.
    w->setWindowModality(showing == Showing::Modal ? Qt::ApplicationModal : Qt::NonModal);
    showChildWindow(w);
}

} // namespace

void exportGrid(Grid* grid, const QString& sheetName, const QString& title, const QString& conditionLine, Showing showing)
{
    frmToExcel* w = frmToExcel::shared();
    // The shared window would otherwise still carry the condition line of the report exported
    // before.
    w->Tag = conditionLine;
    w->Config(grid, sheetName, title);
    showExportWindow(w, showing);
}

void exportGridOwnList(Grid* grid, const QString& sheetName, const QString& title, const QString& conditionLine, Showing showing)
{
    frmToExcel* w = frmToExcel::shared();
    w->Tag = conditionLine;
    w->ConfigAsShown(grid, sheetName, title);
    showExportWindow(w, showing);
}

QString dateRangeText(const QDate& from, const QDate& to)
{
    const QString form = QStringLiteral("yyyy年MM月dd日");
    return QStringLiteral("日期范围:") + from.toString(form) + QStringLiteral("至") + to.toString(form);
}

void selectAll(QListWidget* list, bool on)
{
    for (int i = 0; i < list->count(); ++i) list->item(i)->setSelected(on);
}

QListWidgetItem* addCodedEntry(QListWidget* list, const QString& text, const QString& code, const QString& name)
{
    auto* item = new QListWidgetItem(text, list);
    // The code sits under Qt::UserRole, where selectedCodes looks for it, and the plain name under
    // its own role, so the visible text can be worded freely.
    item->setData(Qt::UserRole, code);
    item->setData(kEntryNameRole, name);
    return item;
}

void addCodedItem(QComboBox* box, const QString& text, const QString& code, const QString& name)
{
    // addItem stores the code under Qt::UserRole, the role that currentData() reads by default in
    // chosenCode. The name has to be set afterwards on the entry just appended, the last one.
    box->addItem(text, code);
    box->setItemData(box->count() - 1, name, kEntryNameRole);
}

QString chosenCode(const QComboBox* box)
{
    // With nothing chosen the result is an empty string, which a caller cannot tell from an entry
    // whose code is empty.
    return box->currentIndex() < 0 ? QString() : box->currentData().toString();
}

QString chosenName(const QComboBox* box)
{
    return box->currentIndex() < 0 ? QString() : box->currentData(kEntryNameRole).toString();
}

QStringList selectedCodes(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected()) out << list->item(i)->data(Qt::UserRole).toString();
    return out;
}

Worksheet gridWorksheet(const Grid& grid, const QList<ReportColumn>& columns, const QString& sheetName)
{
    Worksheet ws;
    ws.name = sheetName;
    const int heads = grid.FixedRows();
    // Twips are divided by 120 and capped: a column of 1440 twips gets the width 12, and from
    // 16800 twips on it stays at 140.
    for (int c = 0; c < grid.Cols(); ++c) ws.setColumnWidth(c, qMin(140.0, grid.ColWidth(c) / 120.0));
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c) {
            const QString t = grid.TextMatrix(r, c);
            // Only body cells of columns with a number of decimals are written as values.
            // Headings, empty cells and all other columns go in as text, so a code that looks like
            // a number is not handed over as one.
            const bool number = r >= heads && c < columns.size() && columns.at(c).decimals >= 0;
            if (number && !t.isEmpty())
                ws.setValue(r, c, t);
            else
                ws.setText(r, c, t);
        }
    // Merged headings as one cell each.
    QSet<QPair<int, int>> done;
    // Every cell of a merged heading can report the same range, so ranges already merged are
    // remembered by their top-left corner, row first, and each is merged once.
    for (int r = 0; r < heads; ++r)
        for (int c = 0; c < grid.Cols(); ++c) {
            const QRect m = grid.MergedRange(r, c);
            if ((m.width() > 1 || m.height() > 1) && !done.contains({m.y(), m.x()})) {
                done.insert({m.y(), m.x()});
                ws.merge(m.y(), m.x(), m.y() + m.height() - 1, m.x() + m.width() - 1);
            }
        }
    // An empty grid has no last row or column, and the range would end at -1.
    if (grid.Cols() > 0 && grid.Rows() > 0)
        ws.format(0, 0, grid.Rows() - 1, grid.Cols() - 1, [](SheetFormat& f) { f.border = true; });
    return ws;
}

void printGrid(const Grid& grid, const QString& title, const QString& subtitle)
{
    printGrid(grid, title, subtitle, PrintSurface::shared());
}

void printGrid(const Grid& grid, const QString& title, const QString& subtitle, PrintSurface& printer)
{
    PrintGridReport(grid, UnitTwips, title, subtitle, false, 0, QString(), printer);
}

// Reads a typed month and returns its first day, or a null date for anything else. 202403, 2024-3
// and 2024.03 all give 1 March 2024.
QDate monthOf(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{4})[-.]?(\\d{1,2})\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return QDate();
    const int month = m.captured(2).toInt();
    // A month of one digit needs a separator. Without this test 20243, perhaps a month not yet
    // typed to its end, would pass as March 2024.
    if (m.captured(2).size() == 1 && !text.contains(QLatin1Char('-')) && !text.contains(QLatin1Char('.'))) return QDate();
    if (month < 1 || month > 12) return QDate();
    return QDate(m.captured(1).toInt(), month, 1);
}

// Covers a small set of number patterns and falls back to two decimals for any other. The special
// forms are tested first, because the general rule for counting zeros does not know about their
// missing zero, blank or percent sign.
QString formatNumber(const Decimal& value, const QString& pattern)
{
    if (pattern.isEmpty()) return value.toPlainString();
    // The factor is applied before rounding, so the two decimals belong to the percentage: 0.125
    // becomes 12.50%.
    if (pattern == QLatin1String("#0.00%")) return (value * Decimal::fromText(QStringLiteral("100"))).toString(2) + QLatin1Char('%');
    const QString twoPlaces = value.toString(2);
    if (pattern == QLatin1String("#.00")) {
        // No integer digit below one: 0.50 is .50, -0.50 is -.50, zero .00.
        if (twoPlaces.startsWith(QLatin1String("0."))) return twoPlaces.mid(1);
        if (twoPlaces.startsWith(QLatin1String("-0."))) return QLatin1Char('-') + twoPlaces.mid(2);
        return twoPlaces;
    }
    if (pattern == QLatin1String(" #0.00")) return QLatin1Char(' ') + twoPlaces;
    // "0.000", "#0.0000": as many decimals as the pattern has zeros after its point.
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    // Holds for up to four places, two excepted, and only if nothing but zeros follows the point.
    // "0.000" has its point at 1 and length 5, so 5 - 1 - 1 = 3 places; "#0.0#" has one zero in
    // two places and ends at the two-decimal fallback.
    if (point > 0 && pattern.size() - point - 1 != 2 && pattern.size() - point - 1 <= 4 &&
        (pattern.startsWith(QLatin1String("0.")) || pattern.startsWith(QLatin1String("#0."))) &&
        pattern.mid(point + 1).count(QLatin1Char('0')) == pattern.size() - point - 1)
        return value.toString(int(pattern.size() - point - 1));
    return twoPlaces; // "0.00", "#0.00"
}

// Reads the number a text begins with and ignores what follows: " -12.5%" gives -12.5, while
// "1,234" gives 1 because the comma ends the number.
Decimal shownNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace()) ++i;
    const qsizetype start = i;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) ++i;
    bool point = false;
    // Only the first point belongs to the number, so "1.2.3" is read as 1.2.
    while (i < text.size() && (text.at(i).isDigit() || (!point && text.at(i) == QLatin1Char('.')))) {
        if (text.at(i) == QLatin1Char('.')) point = true;
        ++i;
    }
    QString number = text.mid(start, i - start);
    // Rewrites short forms before parsing: ".5" becomes "0.5", "-.5" becomes "-0.5", and "12."
    // loses its point.
    if (number.startsWith(QLatin1Char('.'))) number.prepend(QLatin1Char('0'));
    else if (number.startsWith(QLatin1String("-.")) || number.startsWith(QLatin1String("+.")))
        number.insert(1, QLatin1Char('0'));
    if (number.endsWith(QLatin1Char('.'))) number.chop(1);
    return Decimal::fromText(number);
}

} // namespace report

// ---------------------------------------------------------------- TickTree

TickTree::TickTree(QWidget* parent, const QString& objectName) : QTreeWidget(parent)
{
    setObjectName(objectName);
    setHeaderHidden(true);
    // Qt sends itemChanged for any change to an item's data, whether by the user or by code, so
    // the methods that set many items raise m_ticking to keep onChanged out.
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) { onChanged(item); });
}

// The new node is unticked even under a ticked parent, since ticks are passed on only when the
// parent's item changes.
QTreeWidgetItem* TickTree::addNode(QTreeWidgetItem* parent, const QString& key, const QString& text)
{
    auto* item = parent ? new QTreeWidgetItem(parent, {text}) : new QTreeWidgetItem(this, {text});
    m_ticking = true;
    item->setData(0, kKeyRole, key);
    item->setCheckState(0, Qt::Unchecked);
    m_ticking = false;
    return item;
}

// Walks the tree from the top and returns the first node with the key, so keys should be unique;
// nullptr when there is none.
QTreeWidgetItem* TickTree::node(const QString& key) const
{
    for (QTreeWidgetItemIterator it(const_cast<TickTree*>(this)); *it; ++it)
        if ((*it)->data(0, kKeyRole).toString() == key) return *it;
    return nullptr;
}

void TickTree::setTicked(const QString& key, bool on)
{
    // m_ticking is not raised here, so with cascading on the tick spreads to the node's children
    // as if the user had clicked. An unknown key is ignored.
    if (QTreeWidgetItem* n = node(key)) n->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

void TickTree::tickAll(bool on)
{
    // Each item is set by this loop itself; cascading from every parent would walk the same
    // subtrees again.
    m_ticking = true;
    for (QTreeWidgetItemIterator it(this); *it; ++it) (*it)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    m_ticking = false;
}

// With a prefix, only keys that start with it are returned, and without it: prefix "D" turns the
// ticked keys D12 and P7 into the single entry 12. Ticked parents count as well as leaves.
QStringList TickTree::tickedKeys(const QString& prefix) const
{
    QStringList keys;
    for (QTreeWidgetItemIterator it(const_cast<TickTree*>(this)); *it; ++it) {
        if ((*it)->checkState(0) != Qt::Checked) continue;
        const QString key = (*it)->data(0, kKeyRole).toString();
        if (prefix.isEmpty())
            keys << key;
        else if (key.startsWith(prefix))
            keys << key.mid(prefix.size());
    }
    return keys;
}

// Copies the changed item's state to its whole subtree when cascading is on. Parents are left as
// they are, so unticking one child does not untick the node above it.
void TickTree::onChanged(QTreeWidgetItem* item)
{
    if (m_ticking || !m_cascade) return;
    // Setting the children sends itemChanged again; the flag stops each of them from starting a
    // pass of its own.
    m_ticking = true;
    const Qt::CheckState state = item->checkState(0);
    std::function<void(QTreeWidgetItem*)> down = [&](QTreeWidgetItem* n) {
        for (int i = 0; i < n->childCount(); ++i) {
            n->child(i)->setCheckState(0, state);
            down(n->child(i));
        }
    };
    down(item);
    m_ticking = false;
}

// ---------------------------------------------------------------- ReportRunner

struct ReportRunner::State {
    // Atomic because the worker reads it at each step without taking the mutex.
    std::atomic<bool> cancelled{false};
    // The run's connection while it is open, for an interrupt from the screen's thread.
    std::mutex mutex;
    // Set only while the worker's connection is open. Whoever uses it must hold the mutex, since
    // the worker clears it under the same mutex before closing.
    sqlite3* sqliteHandle = nullptr;
    qint64 serverPid = 0;
    // Read on the screen's thread only.
    QPointer<ReportRunner> runner;
};

namespace {

std::atomic<int> reportRunSerial{0};

// Hands a call to the screen's thread, where the runner (if it still exists) takes it.
void postToRunner(const std::shared_ptr<ReportRunner::State>& state, std::function<void(ReportRunner*)> call)
{
    // The call is queued on the application object, not on the runner, which may be deleted before
    // the call is delivered. The runner pointer is looked at only when the call runs on the
    // screen's thread. Calls from one worker arrive in the order posted, so progress comes before
    // the outcome.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [state, call = std::move(call)] {
            if (ReportRunner* r = state->runner) call(r);
        },
        Qt::QueuedConnection);
}

class WorkerControl : public report::RunControl {
public:
    explicit WorkerControl(std::shared_ptr<ReportRunner::State> state) : m_state(std::move(state)) {}
    void step(const QString& statusText) override
    {
        // A cancel leaves the work by exception, so a report stops only where it calls step or
        // where its running statement is interrupted.
        if (m_state->cancelled) throw report::Cancelled();
        postToRunner(m_state, [statusText](ReportRunner* r) { emit r->progress(statusText); });
    }
    bool isCancelled() const override { return m_state->cancelled; }

private:
    std::shared_ptr<ReportRunner::State> m_state;
};

} // namespace

ReportRunner::ReportRunner(QObject* parent) : QObject(parent) {}

// Waits for the worker, so destruction can take as long as the work needs to notice the cancel. An
// outcome posted meanwhile finds the runner pointer empty and is dropped.
ReportRunner::~ReportRunner()
{
    cancel();
    if (m_thread) m_thread->wait();
}

// Starts the work on a new thread and returns at once; false means a run is still in progress. The
// work gets a connection opened for this run and must not touch widgets, because it runs outside
// the screen's thread.
bool ReportRunner::start(Work work)
{
    if (m_state) return false;
    auto state = std::make_shared<State>();
    state->runner = this;
    m_state = state;
    // Copied on the calling thread, so the worker does not reach into the shared connection.
    const DbParams params = Db::shared().params();
    // Qt keeps database connections by name, and the serial number stops a new run from taking
    // over the name of one that is still closing.
    const QString connection = QStringLiteral("report-run-%1").arg(++reportRunSerial);
    QThread* thread = QThread::create([state, params, connection, work = std::move(work)] {
        QElapsedTimer clock;
        clock.start();
        const auto ended = [&](std::function<void(ReportRunner*)> call) { postToRunner(state, std::move(call)); };
        Db db(connection);
        QString error;
        if (!db.open(params, &error)) {
            ended([error](ReportRunner* r) {
                // The run is ended before the signal goes out, so a slot connected to it can start
                // the next run straight away. The other outcomes keep the same order.
                r->end();
                emit r->failed(error);
            });
            return;
        }
        try {
            // A cancel arriving now waits until both handles are in place. One that came earlier
            // found nothing to interrupt, but its flag is set and takes effect at the next step.
            std::lock_guard lock(state->mutex);
            const QVariant h = db.handle().driver()->handle();
            // The driver hands its handle over in a variant, and the type name is checked before
            // the cast because other drivers store other pointers there.
            if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0) state->sqliteHandle = *static_cast<sqlite3* const*>(h.constData());
            if (db.dialect().isPostgres()) state->serverPid = db.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
        } catch (const DbError&) {} // no interrupt: the cancel still stops at the next step
        WorkerControl control(state);
        std::function<void(ReportRunner*)> outcome;
        try {
            report::Rows rows = work(db, control);
            // Work that never called step after the cancel can still return rows; they are
            // dropped, so a cancelled run does not report success.
            if (state->cancelled) throw report::Cancelled();
            const qint64 ms = clock.elapsed();
            outcome = [rows = std::move(rows), ms](ReportRunner* r) {
                r->end();
                emit r->finished(rows, ms);
            };
        } catch (const report::Cancelled&) {
            outcome = [](ReportRunner* r) {
                r->end();
                emit r->cancelled();
            };
        } catch (const DbError& e) {
            // An interrupted statement fails; that is the cancel, not a failure.
            if (state->cancelled)
                outcome = [](ReportRunner* r) {
                    r->end();
                    emit r->cancelled();
                };
            else
                outcome = [text = e.text()](ReportRunner* r) {
                    r->end();
                    emit r->failed(text);
                };
        } catch (const std::exception& e) {
            outcome = [text = QString::fromUtf8(e.what())](ReportRunner* r) {
                r->end();
                emit r->failed(text);
            };
        }
        {
            // Clearing the handles before closing keeps a late cancel from interrupting a closed
            // connection or a server process that no longer belongs to this run.
            std::lock_guard lock(state->mutex);
            state->sqliteHandle = nullptr;
            state->serverPid = 0;
        }
        db.close();
        // Posted last, so the connection is already closed when the screen learns of the outcome.
        ended(std::move(outcome));
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    m_thread = thread;
    thread->start();
    return true;
}

// Asks the current run to stop and returns without waiting for it; the cancelled signal follows
// later. It does nothing when no run is active and may be called repeatedly.
void ReportRunner::cancel()
{
    if (!m_state) return;
    const std::shared_ptr<State> state = m_state;
    std::lock_guard lock(state->mutex);
    // The flag goes up before the interrupt. The interrupted statement throws a DbError in the
    // worker, which is told apart from a real failure by this flag alone.
    state->cancelled = true;
    // SQLite allows this call from another thread as long as the connection stays open, and the
    // mutex held here sees to that.
    if (state->sqliteHandle) sqlite3_interrupt(state->sqliteHandle);
    if (state->serverPid != 0) {
        // The server stops the statement at once; its connection stays open to the worker.
        try {
            // Goes through the program's own connection, because the worker's is busy with the
            // statement to be stopped.
            Db::shared().exec(QStringLiteral("SELECT pg_cancel_backend(?)"), {state->serverPid});
        } catch (const DbError&) {} // the run still stops at its next step
    }
}

void ReportRunner::end()
{
    // An empty m_state is what lets start accept another run. The worker holds its own reference,
    // so the State lives on as long as it needs it.
    m_state.reset();
}

// ---------------------------------------------------------------- ReportScreen

ReportScreen::ReportScreen(const QString& formName, const QString& caption, QWidget* parent, Placement placement) : QWidget(parent)
{
    setObjectName(formName);
    setWindowTitle(caption);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(4, 4, 4, 4);
    // The body row must stay the first item of the root layout: addPanelToggle finds it by that
    // position.
    root->addLayout(body, 1);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("reportConditions"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFixedWidth(260);
    m_panel = panel;
    m_panelLayout = new QVBoxLayout(panel);
    m_panelLayout->setContentsMargins(4, 4, 4, 4);
    // The stretch and the button row remain the last two items of the panel. Conditions are
    // inserted at count - 2, so anything appended after them would shift the conditions to the
    // wrong place.
    m_panelLayout->addStretch(1);
    m_buttonRow = new QHBoxLayout;
    m_panelLayout->addLayout(m_buttonRow);
    body->addWidget(panel);

    auto* right = new QVBoxLayout;
    m_resultLayout = right;
    m_title = new QLabel(caption, this);
    m_title->setObjectName(QStringLiteral("reportTitle"));
    QFont big = m_title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    m_title->setFont(big);
    m_title->setAlignment(Qt::AlignCenter);
    right->addWidget(m_title);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("reportGrid"));
    right->addWidget(m_grid, 1);
    auto* runLine = new QHBoxLayout;
    m_progress = new QLabel(this);
    m_progress->setObjectName(QStringLiteral("reportProgress"));
    runLine->addWidget(m_progress, 1);
    m_cancel = namedButton(this, QStringLiteral("取消"), QStringLiteral("reportCancel"));
    m_cancel->setEnabled(false);
    runLine->addWidget(m_cancel);
    right->addLayout(runLine);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("reportStatus"));
    right->addWidget(m_status);
    body->addLayout(right, 1);
    m_operatorBar = makeOperatorStatusBar(this);
    root->addWidget(m_operatorBar);

    m_runner = new ReportRunner(this);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_progress->setText(QStringLiteral("正在取消…"));
        m_runner->cancel();
    });
    connect(m_runner, &ReportRunner::progress, this, [this](const QString& text) { m_progress->setText(text); });
    connect(m_runner, &ReportRunner::finished, this, [this](const report::Rows& rows, qint64 ms) {
        setRunning(false);
        // New columns wait until the rows are there and are applied before them, because filling
        // the grid uses m_columns. The exchange empties the member, so they are applied once.
        if (m_runColumns) setColumns(*std::exchange(m_runColumns, std::nullopt));
        showResult(rows, ms);
        emit runEnded(true);
    });
    connect(m_runner, &ReportRunner::cancelled, this, [this] {
        setRunning(false);
        // The grid is not touched, so the previous result stays on show with its own columns.
        m_progress->setText(cancelledText());
        emit runEnded(false);
    });
    connect(m_runner, &ReportRunner::failed, this, [this](const QString& message) {
        // The cancel button goes off before the message is shown, as there is nothing left to
        // cancel while the user reads it.
        setRunning(false);
        m_progress->setText(failedText());
        showRunFailure(message);
        emit runEnded(false);
    });
    if (placement == Placement::Maximised) {
        resize(1100, 700);
        maximiseOnActivation(this);
        return;
    }
    // Room for the conditions and a wide grid, as far as the main window has it.
    QSize size(1100, 700);
    // With an inner size of 1024 by 768 the limit is 1004 by 728, so the screen becomes 1004 by
    // 700.
    if (WindowHost* host = WindowHost::instance(); host && host->mainWindow()) size = size.boundedTo(host->innerSize() - QSize(20, 40));
    resize(size);
    centreWhenFirstShown(this);
}

void ReportScreen::showRunFailure(const QString& message)
{
    Messages::error(message);
}

QString ReportScreen::runningText()
{
    return QStringLiteral("正在统计，请稍候…");
}

QString ReportScreen::cancelledText()
{
    return QStringLiteral("已取消统计");
}

QString ReportScreen::failedText()
{
    return QStringLiteral("统计失败");
}

QString ReportScreen::doneText(int rowCount, qint64 ms)
{
    return QStringLiteral("共%1行　用时%2秒").arg(rowCount).arg(double(ms) / 1000.0, 0, 'f', 1);
}

void ReportScreen::setColumns(const QList<ReportColumn>& columns)
{
    m_columns = columns;
    report::declareReportColumns(m_grid, columns);
}

bool ReportScreen::runReport(const QString& refusal, ReportRunner::Work work)
{
    return startRun(refusal, std::move(work), std::nullopt);
}

bool ReportScreen::runReport(const QString& refusal, const QList<ReportColumn>& columns, ReportRunner::Work work)
{
    return startRun(refusal, std::move(work), columns);
}

// Common path of both runReport forms. A run in progress is left alone without a message;
// otherwise a non-empty refusal is shown and nothing starts.
bool ReportScreen::startRun(const QString& refusal, ReportRunner::Work work, std::optional<QList<ReportColumn>> columns)
{
    if (m_runner->isRunning()) return false;
    if (!refusal.isEmpty()) {
        Messages::info(refusal);
        return false;
    }
    if (!m_runner->start(std::move(work))) return false;
    // Stored after the start, so a rejected start leaves the columns of the active run in place.
    // The outcome is a queued call and cannot arrive before this function returns. Every started
    // run overwrites the member, which also clears columns left by a cancelled or failed one.
    m_runColumns = std::move(columns);
    setRunning(true);
    return true;
}

void ReportScreen::setRunning(bool on)
{
    m_cancel->setEnabled(on);
    // Only the start sets a text here; at the end each outcome handler writes its own.
    if (on) m_progress->setText(runningText());
}

void ReportScreen::fillGrid(const report::Rows& rows)
{
    report::showReportRows(m_grid, m_columns, rows, m_rowBands);
}

void ReportScreen::showResult(const report::Rows& rows, qint64 ms)
{
    m_rows = rows;
    fillGrid(rows);
    m_progress->clear();
    // The count is that of the data rows; the totals row added for display is not in it.
    m_status->setText(doneText(int(rows.size()), ms));
}

TickTree* ReportScreen::addTickTree(const QString& objectName, const QString& caption, bool withTickAll)
{
    auto* box = new QGroupBox(caption, m_panel);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* tree = new TickTree(box, objectName);
    if (withTickAll) {
        auto* all = new QCheckBox(QStringLiteral("全选"), box);
        // tickAllBox finds the box by this name, the tree's name with "All" appended, so the two
        // must change together.
        all->setObjectName(objectName + QStringLiteral("All"));
        // clicked is sent for the user's clicks and not for setChecked, so code can set the box
        // without ticking the whole tree.
        connect(all, &QCheckBox::clicked, tree, [tree](bool on) { tree->tickAll(on); });
        layout->addWidget(all);
    }
    layout->addWidget(tree);
    m_panelLayout->insertWidget(m_panelLayout->count() - 2, box, 1);
    return tree;
}

// Returns nullptr for a tree that was added without the box.
QCheckBox* ReportScreen::tickAllBox(const TickTree* tree) const
{
    if (!tree || !tree->parentWidget()) return nullptr;
    return tree->parentWidget()->findChild<QCheckBox*>(tree->objectName() + QStringLiteral("All"), Qt::FindDirectChildrenOnly);
}

QListWidget* ReportScreen::addPickList(const QString& objectName, const QString& caption, const QString& allName, QCheckBox** allBox)
{
    auto* box = new QGroupBox(caption, m_panel);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* all = new QCheckBox(QStringLiteral("全选"), box);
    all->setObjectName(allName);
    if (allBox) *allBox = all;
    auto* list = new QListWidget(box);
    list->setObjectName(objectName);
    // In this mode a plain click switches one entry on or off and leaves the others selected.
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    connect(all, &QCheckBox::clicked, list, [list](bool on) { report::selectAll(list, on); });
    layout->addWidget(all);
    layout->addWidget(list);
    m_panelLayout->insertWidget(m_panelLayout->count() - 2, box, 1);
    return list;
}

namespace {

// A label that answers a click (the panel toggle).
class ClickLabel : public QLabel {
public:
    ClickLabel(const QString& text, QWidget* parent, std::function<void()> onClick) : QLabel(text, parent), m_onClick(std::move(onClick)) {}

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && m_onClick) m_onClick();
        QLabel::mousePressEvent(e);
    }

private:
    std::function<void()> m_onClick;
};

QString panelShownCaption()
{
    return QStringLiteral("隐藏条件");
}

QString panelHiddenCaption()
{
    return QStringLiteral("显示条件");
}

} // namespace

void ReportScreen::addPanelToggle()
{
    // The toggle is built once; further calls change nothing.
    if (m_toggle) return;
    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("Picture4"));
    strip->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(strip);
    layout->setContentsMargins(2, 8, 2, 8);
    m_toggle = new ClickLabel(panelShownCaption(), strip, [this] { togglePanel(); });
    m_toggle->setObjectName(QStringLiteral("Label6"));
    m_toggle->setCursor(Qt::PointingHandCursor);
    m_toggle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // One character a line: the strip stays narrow.
    m_toggle->setWordWrap(true);
    // The label is fixed to just over one character's width, which forces the wrap after each
    // character.
    const int charWidth = m_toggle->fontMetrics().horizontalAdvance(QStringLiteral("隐"));
    m_toggle->setFixedWidth(charWidth + 2);
    layout->addWidget(m_toggle);
    layout->addStretch(1);
    strip->setFixedWidth(charWidth + 10);
    m_toggleStrip = strip;
    // The strip goes left of the panel, in the same row.
    if (auto* root = qobject_cast<QVBoxLayout*>(this->layout()))
        if (auto* row = qobject_cast<QHBoxLayout*>(root->itemAt(0)->layout())) row->insertWidget(0, strip);
}

void ReportScreen::togglePanel()
{
    if (!m_toggle) return;
    // m_panelHidden still holds the old state here, so a hidden panel is to be shown. The caption
    // names what the next click does.
    const bool show = m_panelHidden;
    m_panelHidden = !show;
    m_toggle->setText(show ? panelShownCaption() : panelHiddenCaption());
    m_panel->setVisible(show);
}

bool ReportScreen::conditionsShown() const
{
    // isVisible would be false as long as the screen itself is not shown; isHidden tells only
    // whether the panel was hidden on its own account.
    return !m_panel->isHidden();
}

void ReportScreen::useUserStrip(bool leadingBlank)
{
    // The message panel doubles as the mark that the strip has already been exchanged.
    if (m_messagePanel) return;
    const Session& s = Session::current();
    const QString lead = leadingBlank ? QStringLiteral(" ") : QString();
    QStatusBar* bar = newStatusBar(this);
    const QList<QLabel*> panels =
        addStatusPanels(bar,
                        {QStringLiteral("操作员"), lead + s.CurrentUserName, QStringLiteral("部门"), lead + s.CurrentDeptName,
                         QStringLiteral("岗位"), lead + s.CurrentPostName, QString(), QString(), QString()},
                        6);
    // Panels 0 to 5 hold three pairs of caption and value, read from the session once; 6 takes
    // messages, 7 the date and 8 the time.
    m_messagePanel = panels.at(6);
    m_messagePanel->setObjectName(QStringLiteral("messagePanel"));
    runStatusClock(panels.at(7), QStringLiteral("yyyy-MM-dd"), 60000);
    runStatusClock(panels.at(8), QStringLiteral("HH:mm:ss"), 1000);
    if (QLayout* root = layout()) {
        // replaceWidget gives back the old layout item, which the caller must delete; the old bar
        // itself is not deleted with it and goes in the next line.
        delete root->replaceWidget(m_operatorBar, bar);
        delete m_operatorBar;
    }
    m_operatorBar = bar;
}

QPair<DateBox*, DateBox*> ReportScreen::addDateRange(const QString& fromName, const QString& toName, const QString& caption)
{
    auto* box = new QGroupBox(caption, m_panel);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* from = new DateBox(box, fromName);
    auto* to = new DateBox(box, toName);
    for (DateBox* d : {from, to}) {
        d->setAlwaysDated(true);
        // Both ends start at today, so an untouched range covers a single day.
        d->setDate(QDate::currentDate());
    }
    layout->addWidget(from, 1);
    layout->addWidget(new QLabel(QStringLiteral("至"), box));
    layout->addWidget(to, 1);
    addCondition(box);
    return {from, to};
}

QPair<QLineEdit*, QLineEdit*> ReportScreen::addMonthRange(const QString& fromName, const QString& toName, const QString& caption)
{
    auto* box = new QGroupBox(caption, m_panel);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* from = namedLineEdit(box, fromName);
    auto* to = namedLineEdit(box, toName);
    const QString month = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
    for (QLineEdit* e : {from, to}) {
        e->setText(month);
        // Seven characters leave room for a separator, as in 2024-03, a form monthOf accepts
        // beside the six digits filled in here.
        e->setMaxLength(7);
    }
    layout->addWidget(from, 1);
    layout->addWidget(new QLabel(QStringLiteral("至"), box));
    layout->addWidget(to, 1);
    addCondition(box);
    return {from, to};
}

void ReportScreen::addCondition(QWidget* w)
{
    // The panel becomes the owner, and hiding it in togglePanel takes the condition along.
    w->setParent(m_panel);
    // Before the stretch and the button row.
    m_panelLayout->insertWidget(m_panelLayout->count() - 2, w);
}

void ReportScreen::addBelowGrid(QWidget* w)
{
    w->setParent(this);
    // Placed directly under the grid, so of several widgets the one added last stands highest.
    m_resultLayout->insertWidget(m_resultLayout->indexOf(m_grid) + 1, w);
}

QPushButton* ReportScreen::addButton(const QString& objectName, const QString& caption)
{
    QPushButton* b = namedButton(m_panel, caption, objectName);
    m_buttonRow->addWidget(b);
    // setRunning does not disable these buttons; a click that asks for a report during a run is
    // turned away in startRun.
    m_buttons << b;
    return b;
}
