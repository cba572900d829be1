#pragma once
// What the screens of comprehensive monthly reports B and C have in common: the
// office and fee item frames, the conditions panel (month, table numbers, daily and
// parking groupings, garages), the status bar, the picker, detail panel, month sheet
// panel and drill button that float over the grid, the scope handling, the run off
// the screen's thread and the month sheet. Each edition lays the parts out, fills its
// lists, reads its choices and drills with its own computation.
#include <QStringList>
#include <QWidget>
#include <optional>

#include "common/reportframe.h"
#include "reports/monthlyb.h"
#include "reports/monthlychoices.h"
#include "reports/monthlyscope.h"

class Grid;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QToolButton;
class TickTree;

namespace monthlyform {
class DrillPanel;
class MonthSheetPanel;
class PlacePicker;
class TableNumbersBox;
struct Descriptor;

class MonthlyScreen : public QWidget {
public:
    ~MonthlyScreen() override;

    const ScopeState& scope() const { return m_scope; }
    bool isRunning() const;
    // The column the drill button was last offered for (its tag), empty before.
    QString drillTag() const;

    virtual void Command1_Click() = 0;  // the run
    virtual void Command10_Click() = 0; // the drill-down
    virtual void Command5_Click() = 0;  // the building and unit picker
    void Command8_Click();  // the month sheet's 确定
    void Command13_Click(); // the month sheet panel
    void Command2_Click();  // 保存编号
    void Command9_Click();  // the garage list shown or hidden
    void MSFlexGrid1_Click(int row, int col);

    int MarkedRow = 0;

    QFrame* Picture3 = nullptr;
    QFrame* Picture6 = nullptr;
    QGroupBox* Frame5 = nullptr;
    QListWidget* Combo1 = nullptr;
    QCheckBox* Check3 = nullptr;
    QGroupBox* Frame4 = nullptr;
    TickTree* TreeView2 = nullptr;
    QCheckBox* Check6 = nullptr;
    QLabel* Label1 = nullptr;
    Grid* MSFlexGrid1 = nullptr;
    QFrame* Frame7 = nullptr;
    QLineEdit* Text1 = nullptr;
    QRadioButton* Option3[2] = {};
    QGroupBox* Frame1 = nullptr;
    QRadioButton* Option1[4] = {};
    QFrame* Picture2 = nullptr;
    QRadioButton* Option6[3] = {};
    QCheckBox* Check4 = nullptr;
    QPushButton* Command5 = nullptr;
    QGroupBox* Frame8 = nullptr;
    QRadioButton* Option4[3] = {};
    QRadioButton* Option2[3] = {};
    QPushButton* Command9 = nullptr;
    QListWidget* List3 = nullptr;
    QCheckBox* Check5 = nullptr;
    TableNumbersBox* Frame10 = nullptr;
    QFrame* Picture5 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command13 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* cancelButton = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QList<QLabel*> StatusBar1;
    QToolButton* Command10 = nullptr;
    PlacePicker* Frame2 = nullptr;
    DrillPanel* Picture1 = nullptr;
    MonthSheetPanel* Frame3 = nullptr;

protected:
    // The texts and arrangement of the conditions panel that differ by edition.
    struct Conditions {
        QStringList dailyTexts; // Option1, four
        QStringList subTexts;   // Option6, three
        bool monthStretch = false;      // the month box kept to the left of its row
        bool garagesOverParking = false; // the garage list lies over the parking frame
    };
    enum class Work { None, Report, Drill };

    // The texts of the report row shown on grid row `gridRow` (the body begins under the
    // three heading rows), as the run gave them; empty outside the body.
    QStringList shownRow(int gridRow) const { return m_shownRows.value(gridRow - 3); }

    MonthlyScreen(const Descriptor& form, QString (*messageTitle)(), QWidget* parent);

    // The title label and the grid.
    void buildTitleAndGrid(const QString& title);
    // The office frame (Frame5) and the fee item frame (Frame4) on `panel`.
    void buildOfficeAndFeeFrames(QWidget* panel, const QString& officeCaption, const QString& feeCaption);
    void buildConditions(const Conditions& texts);
    // The progress bar and the run, sheet, exit and cancel buttons on `bar`.
    void buildBarButtons(QWidget* bar, const QString& runText, const QString& sheetText);
    QStatusBar* buildStatusBar();
    // The picker, the detail panel, the month sheet panel, the drill button and the runner.
    void buildFloatingParts();
    // The handlers of the parts built here.
    void wireShared();
    // The user's details, the lists, the header and the table numbers on opening.
    void fillOnOpening();

    void apply();
    void officesClicked();
    void allOfficesClicked(bool on);
    void dailyChosen(int index);
    virtual void parkingChosen(int index);
    int tickedOffices() const;
    QString firstTickedOffice() const;
    // The choices both editions read from the shared controls.
    void fillChoices(monthlyb::Choices& c) const;
    void setStatus(const QString& text);
    void runEnded();
    // Runs `work` off the screen's thread with progress shown; nothing while a run is going.
    void startWork(ReportRunner::Work work, Work kind);
    QString groupingHead() const;

    virtual void loadLists() = 0;
    // The buildings of an office for the picker; none when the read failed (the screen
    // has told it), and the office's handling then stops there.
    virtual std::optional<QList<PlaceChoice>> officeBuildingList(const QString& office) const = 0;
    // The run's choices that filled the grid, none before the first run.
    virtual const monthlyb::Choices* lastChoices() const = 0;
    // The run's rows are in the grid.
    virtual void gridFilled() = 0;
    virtual void showDrill(const QList<QStringList>& table) = 0;

    static QList<QStringList> rowTexts(const report::Rows& rows);
    static QRadioButton* namedRadio(QWidget* parent, const QString& name, const QString& text);
    // A tickable, unticked entry at the end of a list, showing `text` and standing for
    // `code` (its Qt::UserRole).
    static QListWidgetItem* tickEntry(QListWidget* list, const QString& text, const QString& code);
    // The codes of the ticked entries, in list order.
    static QStringList tickedCodes(const QListWidget* list);
    // Un-chooses every button of an exclusive group (choosing none runs no handler).
    static void chooseNone(QButtonGroup* group);

    const Descriptor& m_form;
    QString (*m_messageTitle)();
    QString m_drillFailurePrefix; // before a failed drill's message
    ScopeState m_scope;
    Work m_work = Work::None;
    ReportRunner* m_runner = nullptr;
    QButtonGroup* m_daily = nullptr;
    QButtonGroup* m_parking = nullptr;
    bool m_applying = false;
    QList<QStringList> m_shownRows; // the body of the report shown
    QString m_drillTag; // the column the drill button was last offered for
};

} // namespace monthlyform
