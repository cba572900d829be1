#pragma once
// The screen of comprehensive monthly report C, the VAT edition (caption
// "综合月报表C(营改增)"): the report grid over the whole window, a left panel of
// offices, fee items and property natures and a bottom panel of the month, fee kind,
// groupings, pickers and table numbers, each opened by its chevron and lying over the
// grid; a button bar and a status bar of ten panels. "统计确定" runs the report off
// the screen's thread; a click on a figure of a data row offers the drill-down, whose
// detail panel lies over the grid; "输出Excel" writes the month's sheet into a workbook.
#include <QWidget>
#include <optional>

#include "reports/monthlyc.h"
#include "reports/monthlyscope.h"

class Grid;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolButton;
class ReportRunner;
class TickTree;

namespace monthlyform {
class DrillPanel;
class MonthSheetPanel;
class PlacePicker;
class TableNumbersBox;
} // namespace monthlyform

class frm综合月报表C : public QWidget {
public:
    explicit frm综合月报表C(QWidget* parent = nullptr);
    ~frm综合月报表C() override;

    // The choices as the controls hold them now.
    monthlyc::Choices choices() const;
    // The choices of the run that filled the grid; none before the first run.
    const std::optional<monthlyc::Choices>& lastRun() const { return m_lastRun; }
    const monthlyform::ScopeState& scope() const { return m_scope; }
    bool isRunning() const;
    // The column the drill button was last offered for (its tag), empty before.
    QString drillTag() const;

    void Command1_Click();  // 统计确定
    void Command10_Click(); // the drill-down of the cell under the button
    void Command8_Click();  // the month sheet's 确定
    void Command13_Click(); // 输出Excel
    void Command2_Click();  // 保存编号
    void Command5_Click();  // the building and unit picker
    void Command9_Click();  // the garage list shown or hidden
    void Image1_Click(int index); // 0 opens, 1 closes the left panel
    void Image2_Click(int index); // 0 opens, 1 closes the bottom panel
    void MSFlexGrid1_Click(int row, int col);

    int HighlightedRow = 0;

    QFrame* Picture3 = nullptr;       // the left strip
    QToolButton* Image1[2] = {};
    QFrame* Picture6 = nullptr;       // the left panel
    QGroupBox* Frame5 = nullptr;
    QListWidget* Combo1 = nullptr;
    QCheckBox* Check3 = nullptr;
    QGroupBox* Frame4 = nullptr;
    TickTree* TreeView2 = nullptr;
    QCheckBox* Check6 = nullptr;
    QGroupBox* Frame6 = nullptr;
    QListWidget* List1 = nullptr;
    QCheckBox* Check7 = nullptr;
    QLabel* Label1 = nullptr;
    Grid* MSFlexGrid1 = nullptr;
    QFrame* Frame7 = nullptr;         // the bottom panel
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
    monthlyform::TableNumbersBox* Frame10 = nullptr;
    QFrame* Picture4 = nullptr;       // the button bar
    QFrame* Picture5 = nullptr;       // its chevron strip
    QToolButton* Image2[2] = {};
    QPushButton* Command1 = nullptr;
    QPushButton* Command13 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* cancelButton = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QList<QLabel*> StatusBar1;
    QToolButton* Command10 = nullptr;
    monthlyform::PlacePicker* Frame2 = nullptr;
    monthlyform::DrillPanel* Picture1 = nullptr;
    monthlyform::MonthSheetPanel* Frame3 = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildControls();
    void loadLists();
    void layOut();
    void apply();
    void officesClicked();
    void allOfficesClicked(bool on);
    void dailyChosen(int index);
    void parkingChosen(int index);
    int tickedOffices() const;
    QString firstTickedOffice() const;
    void showDrill(const QList<QStringList>& table);
    void closeDrill();
    void runEnded();
    void startWork(const std::function<QList<QStringList>(Db&, report::RunControl&)>& work, bool drill);
    void setStatus(const QString& text);
    QString groupingHead() const;
    enum class Work { None, Report, Drill };
    monthlyform::ScopeState m_scope;
    std::optional<monthlyc::Choices> m_lastRun;
    monthlyc::Choices m_running;
    Work m_work = Work::None;
    ReportRunner* m_runner = nullptr;
    QButtonGroup* m_daily = nullptr;
    QButtonGroup* m_parking = nullptr;
    bool m_applying = false;
};
