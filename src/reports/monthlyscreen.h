#pragma once
// What the screens of comprehensive monthly reports B and C have in common, each job
// a part with its own state: the office and fee item frames on the left (TickListFrame,
// FeeItemFrame), the report's title, grid and drill button (ReportView), the conditions
// panel (ConditionsPanel: the month, the table numbers, the groupings and garages), the
// button bar's buttons with the run off the screen's thread (RunControls), and the
// picker, detail panel and month sheet panel that float over the grid (monthlypanels.h).
// The screen holds the scope its parts share and applies it after each handler, wires
// the parts, keeps the status bar and hands the month sheet to its panel. Each edition
// lays the parts out, fills its lists, reads its choices and drills with its own
// computation.
#include <QStringList>
#include <QWidget>
#include <optional>

#include "common/messages.h"
#include "common/reportframe.h"
#include "reports/monthlyb.h"
#include "reports/monthlychoices.h"
#include "reports/monthlyconditions.h"
#include "reports/monthlylists.h"
#include "reports/monthlyreportview.h"
#include "reports/monthlyrun.h"
#include "reports/monthlyscope.h"
#include "reports/monthlysheet.h"

class QFrame;
class QLabel;
class QStatusBar;

namespace reports::monthlyform {
class DrillPanel;
class MonthSheetPanel;
class PlacePicker;
struct Descriptor;

class MonthlyScreen : public QWidget {
public:
    ~MonthlyScreen() override;

    const ScopeState& scope() const { return m_scope; }
    bool isRunning() const;

    virtual void runClicked() = 0;        // Command1: the run
    virtual void drillClicked() = 0;      // Command10: the drill-down
    virtual void pickPlacesClicked() = 0; // Command5: the building and unit picker
    void openMonthSheetClicked();         // Command13: the month sheet panel
    // MSFlexGrid1: a data row's figures marked, the drill button over a drill column's cell.
    void reportCellClicked(int row, int col);
    // The column the drill button was last offered for, empty before.
    QString drillTag() const;

protected:
    // The left side
    QFrame* m_leftStrip = nullptr;                // Picture3: the strip at the left that shows or hides the left panel
    QFrame* m_leftPanel = nullptr;                // Picture6: the left panel: offices and fee items (and, in C, property natures)
    TickListFrame* m_officeFrame = nullptr;       // Frame5: offices (Combo1, Check3), captioned by the edition
    FeeItemFrame* m_feeItemFrame = nullptr;       // Frame4: fee items (TreeView2, Check6), captioned by the edition
    ReportView m_report;                          // Label1(0), MSFlexGrid1, Command10: the title, the report grid and its drill button
    ConditionsPanel* m_conditionsPanel = nullptr; // Frame7: the conditions panel, hidden to start with
    // The button bar
    QFrame* m_buttonBar = nullptr; // Picture5: B: the button bar; C: the bar's chevron strip
    RunControls m_run;             // ProgressBar1, Command1, Command13, Command4, CommandCancel: the bar's buttons and the run they start
    // The status bar's ten panels: 0 "操作员", 1 the user, 2 "部门", 3 the department,
    // 4 "岗位", 5 the post, 6 "状态", 7 the run's status, 8 today's date, 9 the clock
    QList<QLabel*> m_statusPanels;
    // What floats over the grid
    PlacePicker* m_placePicker = nullptr;         // Frame2: the building and unit picker
    DrillPanel* m_drillPanel = nullptr;           // Picture1: the drill-down detail panel
    MonthSheetPanel* m_monthSheetPanel = nullptr; // Frame3: the month sheet's output panel

    using Work = RunControls::Work;

    MonthlyScreen(const Descriptor& form, QString (*messageTitle)(), QWidget* parent);

    // The office frame (Frame5) and the fee item frame (Frame4) on `panel`.
    void buildOfficeAndFeeFrames(QWidget* panel, const QString& officeCaption, const QString& feeCaption);
    QStatusBar* buildStatusBar();
    // The picker, the detail panel, the month sheet panel, the drill button and the runner's ends.
    void buildFloatingParts();
    // The handlers of the parts built here.
    void wireShared();
    // The user's details, the lists, the header and the table numbers on opening.
    void fillOnOpening();

    void apply();
    void officesClicked();
    void allOfficesClicked(bool on);
    QString firstTickedOffice() const;
    // The choices both editions read from the shared controls.
    void fillChoices(monthlyb::Choices& c) const;
    void setStatus(const QString& text);
    // The month sheet as the parts show it: the month, the last run's fee items, the
    // collections' table number, the grouping's head and the grid's rows.
    MonthSheetInput monthSheetInput() const;

    virtual void loadLists() = 0;
    // The buildings of an office for the picker; none when the read failed (the screen
    // has told it), and the office's handling then stops there.
    virtual std::optional<QList<PlaceChoice>> officeBuildingList(const QString& office) const = 0;
    // The run's choices that filled the grid, none before the first run.
    virtual const monthlyb::Choices* lastChoices() const = 0;
    // The fee items the month sheet names: by default those of the run that filled the grid.
    virtual QStringList sheetItemNames() const;
    // The run's rows are in the grid.
    virtual void gridFilled() = 0;
    virtual void showDrill(const QList<QStringList>& table) = 0;

    static QList<QStringList> rowTexts(const report::Rows& rows);

    const Descriptor& m_form;
    QString (*m_messageTitle)();
    QString m_drillFailurePrefix; // before a failed drill's message
    MsgIcon m_drillFailureIcon = MsgIcon::Information; // a failed drill's message
    ScopeState m_scope;
};

} // namespace reports::monthlyform
