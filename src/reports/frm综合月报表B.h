#pragma once
// The screen of comprehensive monthly report B (caption "综合月报表"): the offices and
// fee items on the left, the report grid, the conditions panel under it (month, fee
// kind, groupings, the building and unit picker, garages, table numbers), the button
// bar and a status bar of ten panels. "统计" runs the report off the screen's thread;
// a click on a figure of a data row offers the drill-down, whose detail panel lies
// over the grid; "输出" writes the month's sheet into a workbook.
#include <optional>

#include "reports/monthlyb.h"
#include "reports/monthlyscreen.h"

class frm综合月报表B : public reports::monthlyform::MonthlyScreen {
public:
    explicit frm综合月报表B(QWidget* parent = nullptr);
    ~frm综合月报表B() override;

    // The choices as the controls hold them now.
    reports::monthlyb::Choices choices() const;
    // The choices of the run that filled the grid; none before the first run.
    const std::optional<reports::monthlyb::Choices>& lastRun() const { return m_lastRun; }

    void runClicked() override;        // 统计
    void drillClicked() override;      // the drill-down of the current cell
    void pickPlacesClicked() override; // the building and unit picker
    void conditionsToggleClicked();    // Label2: the conditions panel shown or hidden
    void leftToggleClicked();          // Label6: the left panel shown or hidden

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    // Clickable captions that show or hide a part of the screen, worded for what a click does next
    QLabel* m_leftToggle = nullptr; // Label6: left panel toggle: "隐藏条件" / "显示条件", written top to bottom in the strip at the left
    QLabel* m_conditionsToggle = nullptr; // Label2: conditions panel toggle: "显示选择条件" to start with, then "隐藏条件" / "显示条件"

    void buildControls();
    void loadLists() override;
    std::optional<QList<reports::monthlyform::PlaceChoice>> officeBuildingList(const QString& office) const override;
    const reports::monthlyb::Choices* lastChoices() const override;
    void gridFilled() override;
    // The detail panel, while shown, takes the grid's left and width.
    void drillPanelOverGrid();
    void showDrill(const QList<QStringList>& table) override;
    std::optional<reports::monthlyb::Choices> m_lastRun;
    reports::monthlyb::Choices m_running;
};
