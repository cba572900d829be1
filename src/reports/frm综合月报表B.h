#pragma once
// The screen of comprehensive monthly report B (caption "综合月报表"): the offices and
// fee items on the left, the report grid, the conditions panel under it (month, fee
// kind, groupings, the building and unit picker, garages, table numbers), the button
// bar and a status bar of ten panels. "统计" runs the report off the screen's thread;
// a click on a figure of a data row offers the drill-down, whose detail panel lies
// over the grid; "输出" writes the month's sheet into a workbook.
#include <QWidget>
#include <optional>

#include "reports/monthlyb.h"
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

class frm综合月报表B : public QWidget {
public:
    explicit frm综合月报表B(QWidget* parent = nullptr);
    ~frm综合月报表B() override;

    // The choices as the controls hold them now.
    monthlyb::Choices choices() const;
    // The choices of the run that filled the grid; none before the first run.
    const std::optional<monthlyb::Choices>& lastRun() const { return m_lastRun; }
    const monthlyform::ScopeState& scope() const { return m_scope; }
    bool isRunning() const;

    void Command1_Click();  // 统计
    void Command10_Click(); // the drill-down of the current cell
    void Command8_Click();  // the month sheet's 确定
    void Command13_Click(); // 输出
    void Command2_Click();  // 保存编号
    void Label2_Click();    // the conditions panel shown or hidden
    void Label6_Click();    // the left panel shown or hidden
    void MSFlexGrid1_Click(int row, int col);
    void Command5_Click();  // the building and unit picker
    void Command9_Click();  // the garage list shown or hidden

    int MarkedRow = 0;

    QFrame* Picture3 = nullptr;
    QLabel* Label6 = nullptr;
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
    monthlyform::TableNumbersBox* Frame10 = nullptr;
    QFrame* Picture5 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command13 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* cancelButton = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* Label2 = nullptr;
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
    void apply();
    void officesClicked();
    void allOfficesClicked(bool on);
    void dailyChosen(int index);
    void parkingChosen(int index);
    int tickedOffices() const;
    QString firstTickedOffice() const;
    void placeDrillButton(int row, int col);
    void showDrill(const QList<QStringList>& table);
    void runEnded();
    void setStatus(const QString& text);
    QString groupingHead() const;
    enum class Work { None, Report, Drill };
    monthlyform::ScopeState m_scope;
    std::optional<monthlyb::Choices> m_lastRun;
    monthlyb::Choices m_running;
    Work m_work = Work::None;
    ReportRunner* m_runner = nullptr;
    QButtonGroup* m_daily = nullptr;
    QButtonGroup* m_parking = nullptr;
    bool m_applying = false;
};
