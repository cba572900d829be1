#pragma once
// What the statistics and monthly report screens share.
//
// A report is a plain function (Db&, its conditions) -> rows, in its area's data
// access, made of a fixed number of set-based statements; it tells its progress and
// learns of a cancel through a RunControl. A screen declares its conditions and its
// columns (ReportColumn: heading, width, alignment, number format, total rule) and
// hands the function to a ReportRunner, which runs it on a connection of its own off
// the screen's thread. ReportScreen is the usual screen around it: condition panel,
// run and cancel buttons, progress line, result grid with its headings and totals
// row, status line with the run time and the row count.
#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <QVariant>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "common/decimal.h"
#include "common/grid.h"

class Db;
class Dialect;
class DateBox;
class QComboBox;
class QListWidgetItem;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QThread;
class QVBoxLayout;
class QHBoxLayout;
class PrintSurface;
class QCheckBox;
class QListWidget;
class Worksheet;

namespace report {

// The rows a report gives: one cell per declared column; amounts as Decimal, counts
// as integers, dates as QDate, the rest as text. A null cell shows empty.
using Rows = QList<QVariantList>;

// What the totals row shows in a column.
enum class Total {
    None,
    Label,   // the word "合计"
    Sum,     // the exact sum of the column's values, shown in the column's format
    SumShown // the sum of the figures as shown (each already rounded to the column's decimals)
};

// Told of a cancel: thrown out of RunControl::step, never shown as a failure.
class Cancelled : public std::exception {
public:
    const char* what() const noexcept override { return "report cancelled"; }
};

// A report's link to whoever runs it: step() before each statement names what it
// does (the status text shown in the progress line) and throws Cancelled once the
// user has cancelled. A statement running when the user cancels is interrupted and
// fails; the runner reports that as the cancel.
class RunControl {
public:
    virtual ~RunControl() = default;
    virtual void step(const QString& statusText) = 0;
    virtual bool isCancelled() const = 0;
};

// A control that shows nothing and never cancels (tests, checks and benchmarks).
RunControl& quietRun();

// The exact sum of an amount expression ({money}: four decimals) as text with `places`
// decimals (0..4), each value first rounded half away from zero to `places`; NULL when
// there is nothing to add. It belongs to the dialect layer: PostgreSQL adds NUMERIC;
// SQLite, whose amounts are doubles, adds each value as whole ten-thousandths in
// integers. Both back ends give the same text, read exactly by Decimal::fromVariant.
// With places 2, three lines of 0.004 give "0.00" (each line a cent figure of its own);
// their sum as they stand, shown with two decimals, is "0.01".
QString exactSum(const Dialect& dialect, const QString& expr, int places = 4);
// The same at four decimals for money values as stored (a column, or a choice among
// columns): PostgreSQL's are NUMERIC(18,4) already and are added as they stand, without
// a rounding of each value; SQLite's as exactSum adds them.
QString storedMoneySum(const Dialect& dialect, const QString& expr);

} // namespace report

// One column of a report: its heading ("|" divides it over the heading rows: a text
// with fewer parts than rows repeats its last part in the rows below, and equal
// headings side by side in a heading row merge), width in twips (-1: the heading's, 0: hidden),
// alignment (Grid::Align…), the decimals amounts are shown with (-1: not a number
// column) and the rule of its totals-row cell.
struct ReportColumn {
    QString title;
    int width = -1;
    int align = Grid::AlignLeft;
    int decimals = -1;
    report::Total total = report::Total::None;
    // Decimals of the totals-row cell; -1: the column's. A text column (decimals -1)
    // with SumShown adds the numbers its cells show (report::shownNumber).
    int totalDecimals = -1;
    // The heading cells align as the column (left, right, general) rather than centred.
    bool headingAsColumn = false;
};

namespace report {

// The number of heading rows the columns ask for (1 to 3).
int headingRows(const QList<ReportColumn>& columns);
// The text of one cell as the column shows it.
QString cellText(const ReportColumn& column, const QVariant& value);
// The body rows as shown, and the totals row after them when a column asks for one.
QList<QStringList> shownRows(const QList<ReportColumn>& columns, const Rows& rows);
// Rows already made as text, one text cell per column.
Rows textRows(const QList<QStringList>& texts);
// True when a column has a total rule.
bool hasTotals(const QList<ReportColumn>& columns);
// Sets the grid to the columns under their heading rows (merged where equal) and
// leaves the body empty.
void declareReportColumns(Grid* grid, const QList<ReportColumn>& columns);
// Fills the body with the rows as shown (totals row in bold after them), striped, or
// in the grid's own colours where the report's rows carry none.
enum class RowBands { Striped, Plain };
void showReportRows(Grid* grid, const QList<ReportColumn>& columns, const Rows& rows, RowBands bands = RowBands::Striped);

// How the export window is shown: beside the report (the user goes on working), or
// modal (the report waits until the export window closes).
enum class Showing { Modeless, Modal };
// The spreadsheet export of a report grid: the export window (frmToExcel) set to
// the grid (its Config: heads, alignments, widths; empty heads hidden), with the
// condition line for A2, shown as a child window. The grid goes as it stands.
void exportGrid(Grid* grid, const QString& sheetName, const QString& title, const QString& conditionLine,
                Showing showing = Showing::Modeless);
// The same with the column chooser filled here instead of by Config: one chooser
// column per grid column with its head (row 0), the head's alignment and the column's
// width, every column chosen ("√"), none hidden.
void exportGridOwnList(Grid* grid, const QString& sheetName, const QString& title, const QString& conditionLine,
                       Showing showing = Showing::Modeless);
// The condition line of a date range: "日期范围:2024年03月01日至2024年03月15日"
// (no blanks, months and days with two digits; one day repeats its date).
QString dateRangeText(const QDate& from, const QDate& to);

// Selects (on) or deselects every entry of a multi-select list.
void selectAll(QListWidget* list, bool on);
// A condition entry ("32 东区") keeps what it stands for beside its text: its code as
// Qt::UserRole, its name as kEntryNameRole.
inline constexpr int kEntryNameRole = Qt::UserRole + 1;
QListWidgetItem* addCodedEntry(QListWidget* list, const QString& text, const QString& code, const QString& name = QString());
void addCodedItem(QComboBox* box, const QString& text, const QString& code, const QString& name = QString());
// The chosen entry's code and name; empty when none is chosen.
QString chosenCode(const QComboBox* box);
QString chosenName(const QComboBox* box);
// The codes of the selected entries (their Qt::UserRole), in list order.
QStringList selectedCodes(const QListWidget* list);
// The grid as it stands (heading rows and body) as one worksheet, for a report that
// writes its sheet into a fixed workbook (writeWorksheet replaces only that sheet):
// cells of number columns as numbers, merged headings merged.
Worksheet gridWorksheet(const Grid& grid, const QList<ReportColumn>& columns, const QString& sheetName);
// Prints the grid on the program's printer (the preview shows first): a ruled table
// with the title, the subtitle (the conditions) and the header rows on every page.
void printGrid(const Grid& grid, const QString& title, const QString& subtitle);
void printGrid(const Grid& grid, const QString& title, const QString& subtitle, PrintSurface& printer);

// A month typed as "yyyyMM", "yyyy-MM" or "yyyy.MM": its first day; invalid otherwise.
QDate monthOf(const QString& text);

// How report cells write a figure (point, no grouping, "-" for negatives, rounded half
// away from zero): "0.00" and "#0.00" two decimals (0.50); "#.00" no integer digit below
// one (.50, zero .00); " #0.00" the same as "#0.00" after one space; "#0.00%" the value
// times 100 with a percent sign (98.50%); "0.000", "#0.0000" three or four decimals;
// "" the plain number (1500, 1234.5, 0).
QString formatNumber(const Decimal& value, const QString& pattern);
// The number a shown cell stands for: its leading number after any leading blanks
// (" 0.50" 0.5, "98.50%" 98.5, ".50" 0.5); an empty or unreadable text is 0.
Decimal shownNumber(const QString& text);

} // namespace report

// A tree whose nodes carry a key and a tick box: office lists ("code name"), fee
// trees ("S" + category over "X" + item code), building trees. With cascade on,
// ticking a node ticks what is under it.
class TickTree : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr int kKeyRole = Qt::UserRole;
    explicit TickTree(QWidget* parent = nullptr, const QString& objectName = QString());

    // A node under `parent` (nullptr: at the top), unticked.
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& key, const QString& text);
    // The node of a key; nullptr when none.
    QTreeWidgetItem* node(const QString& key) const;
    void setTicked(const QString& key, bool on);
    void tickAll(bool on);
    bool cascade() const { return m_cascade; }
    void setCascade(bool on) { m_cascade = on; }
    // The keys of the ticked nodes in tree order; with a prefix, only the keys that
    // start with it, the prefix removed ("X" gives the ticked item codes).
    QStringList tickedKeys(const QString& prefix = QString()) const;

private:
    void onChanged(QTreeWidgetItem* item);
    bool m_cascade = true;
    bool m_ticking = false;
};

// Runs one report function at a time on a connection of its own (the parameters of
// Db::shared()) in a thread of its own. The screen stays responsive; progress,
// the rows, a failure and a cancel come back as signals on the screen's thread.
class ReportRunner : public QObject {
    Q_OBJECT
public:
    using Work = std::function<report::Rows(Db&, report::RunControl&)>;
    explicit ReportRunner(QObject* parent = nullptr);
    // Cancels a run still going and waits for its thread.
    ~ReportRunner() override;

    // Starts the work; false (and nothing starts) while a run is going.
    bool start(Work work);
    bool isRunning() const { return bool(m_state); }
    // Asks the running work to stop: a statement running is interrupted.
    void cancel();

signals:
    void progress(const QString& statusText);
    // The run ended with rows after `ms` milliseconds.
    void finished(const report::Rows& rows, qint64 ms);
    // The run failed: the database's description of the failure.
    void failed(const QString& message);
    void cancelled();

public:
    struct State;

private:
    void end();
    std::shared_ptr<State> m_state;
    QPointer<QThread> m_thread;
};

// A report screen: the condition panel on the left (the screen adds its conditions
// and buttons), the title, the result grid, the progress line with the cancel button
// and the status line on the right, the operator's status bar at the foot.
class ReportScreen : public QWidget {
    Q_OBJECT
public:
    // How the screen sits in the main window: maximised every time it becomes the
    // active child window, or opened centred at a size the main window holds and then
    // left at the size the user gives it.
    enum class Placement { Maximised, Centred };
    ReportScreen(const QString& formName, const QString& caption, QWidget* parent = nullptr, Placement placement = Placement::Maximised);

    // Declares the result columns (heading rows, widths, formats, totals).
    void setColumns(const QList<ReportColumn>& columns);
    const QList<ReportColumn>& columns() const { return m_columns; }
    // Runs a report: a refusal (the report's first message about its conditions) is
    // shown and nothing runs; otherwise the work runs in the background and its rows
    // replace the grid. A cancel or a failure leaves the grid as it was and says why.
    // False when nothing started (refused, or a run is going).
    bool runReport(const QString& refusal, ReportRunner::Work work);
    // The same for a report whose columns follow its conditions: the grid is laid out
    // with `columns` when the rows come, and keeps its old columns otherwise.
    bool runReport(const QString& refusal, const QList<ReportColumn>& columns, ReportRunner::Work work);
    bool isRunning() const { return m_runner->isRunning(); }
    // The rows last shown.
    const report::Rows& rows() const { return m_rows; }

    Grid* resultGrid() const { return m_grid; }
    QWidget* conditionPanel() const { return m_panel; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* progressLine() const { return m_progress; }
    QLabel* statusLine() const { return m_status; }
    QPushButton* cancelButton() const { return m_cancel; }
    QStatusBar* operatorBar() const { return m_operatorBar; }
    ReportRunner* runner() const { return m_runner; }

    // The condition panel's toggle: a narrow strip left of the panel holding the label
    // "Label6", "隐藏条件" while the panel shows and "显示条件" while it is hidden; a
    // click on it hides or shows the panel, and the title and the grid take the width.
    // Call once, in the constructor; the panel starts shown.
    void addPanelToggle();
    QLabel* panelToggle() const { return m_toggle; }
    QWidget* toggleStrip() const { return m_toggleStrip; }
    // What a click on the toggle does.
    void togglePanel();
    bool conditionsShown() const;

    // The operator strip of nine panels in place of the one-line operator bar:
    // "操作员", the user's name, "部门", the department, "岗位", the post, the message
    // panel (empty; a report writes its progress and completion there), the date and
    // the time. `leadingBlank` puts one blank before the three names. Call once, in
    // the constructor.
    void useUserStrip(bool leadingBlank = false);
    // The message panel of the strip (panel 7); nullptr without the strip.
    QLabel* messagePanel() const { return m_messagePanel; }

    // The "全选" box of a tree added with one; nullptr when it has none. A click on the
    // box ticks or clears every node; the box never follows the tree.
    QCheckBox* tickAllBox(const TickTree* tree) const;

    // "正在统计，请稍候…", "已取消统计", "统计失败", and the status after a run.
    static QString runningText();
    static QString cancelledText();
    static QString failedText();
    static QString doneText(int rowCount, qint64 ms);

signals:
    // A run ended (rows shown, or not: cancelled or failed).
    void runEnded(bool shown);

protected:
    // Condition controls, in the panel from the top.
    TickTree* addTickTree(const QString& objectName, const QString& caption, bool withTickAll = true);
    // A multi-select list (offices: "code name") with its "全选" box named `allName`
    // above it; a click on the box selects or deselects every entry. The box is handed
    // to `allBox` where the screen keeps it.
    QListWidget* addPickList(const QString& objectName, const QString& caption, const QString& allName, QCheckBox** allBox = nullptr);
    QPair<DateBox*, DateBox*> addDateRange(const QString& fromName, const QString& toName, const QString& caption);
    QPair<QLineEdit*, QLineEdit*> addMonthRange(const QString& fromName, const QString& toName, const QString& caption);
    void addCondition(QWidget* w);
    // A button in the panel's button row (the run button among them).
    QPushButton* addButton(const QString& objectName, const QString& caption);
    // A widget right under the result grid (the button bar of a screen that hides its
    // condition panel).
    void addBelowGrid(QWidget* w);

    // Puts a run's rows on the grid; by default as the columns show them (totals row
    // last, striped unless setRowBands says plain). A screen whose rows carry their own
    // shapes (subtotal bands, coloured cells) writes them itself.
    virtual void fillGrid(const report::Rows& rows);
    // Tells a failed run's message (the database's words); by default as a trapped
    // error (Messages::error). Called before runEnded(false).
    virtual void showRunFailure(const QString& message);
    void setRowBands(report::RowBands bands) { m_rowBands = bands; }

private:
    bool startRun(const QString& refusal, ReportRunner::Work work, std::optional<QList<ReportColumn>> columns);
    void showResult(const report::Rows& rows, qint64 ms);
    void setRunning(bool on);
    QList<ReportColumn> m_columns;
    std::optional<QList<ReportColumn>> m_runColumns; // the running report's own columns
    report::Rows m_rows;
    QWidget* m_panel = nullptr;
    QVBoxLayout* m_panelLayout = nullptr;
    QHBoxLayout* m_buttonRow = nullptr;
    QList<QPushButton*> m_buttons;
    QLabel* m_title = nullptr;
    QVBoxLayout* m_resultLayout = nullptr;
    Grid* m_grid = nullptr;
    QLabel* m_progress = nullptr;
    QPushButton* m_cancel = nullptr;
    QLabel* m_status = nullptr;
    QStatusBar* m_operatorBar = nullptr;
    QLabel* m_messagePanel = nullptr;
    QWidget* m_toggleStrip = nullptr;
    QLabel* m_toggle = nullptr;
    bool m_panelHidden = false; // the side panel hidden by m_toggle, whose caption follows
    report::RowBands m_rowBands = report::RowBands::Striped;
    ReportRunner* m_runner = nullptr;
};
