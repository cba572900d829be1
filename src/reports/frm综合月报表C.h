#pragma once
// The screen of comprehensive monthly report C, the VAT edition (caption
// "综合月报表C(营改增)"): the report grid over the whole window, a left panel of
// offices, fee items and property natures and a bottom panel of the month, fee kind,
// groupings, pickers and table numbers, each opened by its chevron and lying over the
// grid; a button bar and a status bar of ten panels. "统计确定" runs the report off
// the screen's thread; a click on a figure of a data row offers the drill-down, whose
// detail panel lies over the grid; "输出Excel" writes the month's sheet into a workbook.
#include <QStringList>
#include <optional>

#include "reports/monthlyc.h"
#include "reports/monthlyscreen.h"

class QListWidgetItem;

class frm综合月报表C : public reports::monthlyform::MonthlyScreen {
public:
    explicit frm综合月报表C(QWidget* parent = nullptr);
    ~frm综合月报表C() override;

    // The choices as the controls hold them now.
    reports::monthlyc::Choices choices() const;
    // The choices of the run that filled the grid; none before the first run.
    const std::optional<reports::monthlyc::Choices>& lastRun() const { return m_lastRun; }

    void runClicked() override;           // 统计确定
    void drillClicked() override;         // the drill-down of the cell under the button
    void pickPlacesClicked() override;    // the building and unit picker
    void leftChevronClicked(int index);   // Image1: 0 opens, 1 closes the left panel
    void bottomChevronClicked(int index); // Image2: 0 opens, 1 closes the bottom panel

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    // The left panel's chevrons, on the left strip (Picture3): 0 "»" opens it ("显示选择条件"),
    // 1 "«" closes it ("隐藏选择条件"); one of the two shows at a time
    QToolButton* m_leftChevrons[2] = {}; // Image1
    // The property natures of the left panel, under the offices and fee items
    reports::monthlyform::TickListFrame* m_natureFrame = nullptr; // Frame6: natures (List1, Check7): "请选择房屋性质"
    QFrame* m_bottomBar = nullptr;      // Picture4: the button bar; Picture5 is its chevron strip
    // The bottom panel's chevrons, on Picture5: 0 "︽" opens it ("显示统计条件"),
    // 1 "︾" closes it ("隐藏统计条件"); one of the two shows at a time
    QToolButton* m_bottomChevrons[2] = {}; // Image2

    void buildControls();
    void loadLists() override;
    std::optional<QList<reports::monthlyform::PlaceChoice>> officeBuildingList(const QString& office) const override;
    const reports::monthlyb::Choices* lastChoices() const override;
    QStringList sheetItemNames() const override;
    void layOut();
    void gridFilled() override;
    void showDrill(const QList<QStringList>& table) override;
    void closeDrill();
    std::optional<reports::monthlyc::Choices> m_lastRun;
    reports::monthlyc::Choices m_running;
    QStringList m_sheetItemNames;             // the fee items of the last run that got past the offices
};
