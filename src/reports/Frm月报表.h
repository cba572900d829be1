#pragma once
// The monthly report window (caption "月报表"): three tabs, by unit (refused: commercial
// property is not counted by unit), by building and by office; the fee items and the
// range of months at the side. "统计" runs the current tab's report in the background
// (it can be cancelled), "打印" prints the current tab's grid in the window's font,
// a right-click on a grid offers its export.
//
// The panels: the three tab pages (reports/monthwindowtabs.h), the fee items and
// months (monthwindowchoices.h), the printing (monthwindowprint.h) and the run
// (monthwindowrun.h). The window lists the offices and fee items into them, gathers
// a tab's conditions, refuses a run that lacks them and hands the current tab's grid
// to the run and to the printing; the status bar shows what both tell.
#include "common/listscreen.h"
#include "reports/monthlyreport.h"

class PrintSurface;
class QFont;
class QLabel;
class QTabWidget;

namespace reports::monthwindow {
class BuildingTab;
class GridTab;
class FeeItemsAndMonths;
class OfficeTab;
class Printing;
class Run;
class UnitTab;
} // namespace reports::monthwindow

class Frm月报表 : public ListScreen {
public:
    explicit Frm月报表(QWidget* parent = nullptr);
    ~Frm月报表() override;

    // "统计": false when nothing started (a refusal, tab 0, a run going).
    bool runClicked();
    // "打印": the current tab's grid on the program's printer, or on `printer`.
    void printClicked();
    void printTab(int tab, PrintSurface& printer);

    // The building and office tabs' conditions as the controls hold them.
    reports::monthly::BuildingConditions buildingConditions() const;
    reports::monthly::OfficeConditions officeConditions() const;
    // A run is going.
    bool isRunning() const;
    // The print font, the one the grids' cells are measured in too.
    const QFont& printFont() const;

private:
    QLabel* messagePanel = nullptr; // "StatusBar1_7": the run's and the printing's progress and result text
    reports::monthwindow::Run* m_run = nullptr;           // the run and its progress (cmd统计, ProgressBar1, cmdCancel)
    reports::monthwindow::Printing* m_printing = nullptr; // print title, font and printer (txt标题, cmd打印, Command1, Command2)
    QTabWidget* m_tabs = nullptr; // STab: tabs: 0 "按单元统计", 1 "按楼统计", 2 "按管理项目统计"
    reports::monthwindow::UnitTab* m_unitTab = nullptr;
    reports::monthwindow::BuildingTab* m_buildingTab = nullptr;
    reports::monthwindow::OfficeTab* m_officeTab = nullptr;
    reports::monthwindow::FeeItemsAndMonths* m_choices = nullptr; // Frame1: fee items and months, the commands under them

    // The tab page of index `tab` (0 unit, 1 building, else office).
    reports::monthwindow::GridTab& tabAt(int tab) const;
};
