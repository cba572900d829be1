#pragma once
// The screen of comprehensive monthly report C, the VAT edition (caption
// "综合月报表C(营改增)"): the report grid over the whole window, a left panel of
// offices, fee items and property natures and a bottom panel of the month, fee kind,
// groupings, pickers and table numbers, each opened by its chevron and lying over the
// grid; a button bar and a status bar of ten panels. "统计确定" runs the report off
// the screen's thread; a click on a figure of a data row offers the drill-down, whose
// detail panel lies over the grid; "输出Excel" writes the month's sheet into a workbook.
#include <optional>

#include "reports/monthlyc.h"
#include "reports/monthlyscreen.h"

class frm综合月报表C : public monthlyform::MonthlyScreen {
public:
    explicit frm综合月报表C(QWidget* parent = nullptr);
    ~frm综合月报表C() override;

    // The choices as the controls hold them now.
    monthlyc::Choices choices() const;
    // The choices of the run that filled the grid; none before the first run.
    const std::optional<monthlyc::Choices>& lastRun() const { return m_lastRun; }

    void Command1_Click() override;  // 统计确定
    void Command10_Click() override; // the drill-down of the cell under the button
    void Command5_Click() override;  // the building and unit picker
    void Image1_Click(int index); // 0 opens, 1 closes the left panel
    void Image2_Click(int index); // 0 opens, 1 closes the bottom panel

    int& HighlightedRow = MarkedRow;

    // The left panel's chevrons, on the left strip (Picture3): 0 "»" opens it ("显示选择条件"),
    // 1 "«" closes it ("隐藏选择条件"); one of the two shows at a time
    QToolButton* Image1[2] = {};
    // The property natures of the left panel, under the offices and fee items
    QGroupBox* Frame6 = nullptr;   // natures frame: "请选择房屋性质"
    QListWidget* List1 = nullptr;  // natures, each ticked or not, the code in the item data
    QCheckBox* Check7 = nullptr;   // ticks or clears every nature of List1: "全部"
    QFrame* Picture4 = nullptr;       // the button bar; Picture5 is its chevron strip
    // The bottom panel's chevrons, on Picture5: 0 "︽" opens it ("显示统计条件"),
    // 1 "︾" closes it ("隐藏统计条件"); one of the two shows at a time
    QToolButton* Image2[2] = {};

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildControls();
    void loadLists() override;
    std::optional<QList<monthlyform::PlaceChoice>> officeBuildingList(const QString& office) const override;
    const monthlyb::Choices* lastChoices() const override;
    void layOut();
    void gridFilled() override;
    void showDrill(const QList<QStringList>& table) override;
    void closeDrill();
    std::optional<monthlyc::Choices> m_lastRun;
    monthlyc::Choices m_running;
};
