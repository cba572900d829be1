#pragma once
// The monthly report window (caption "月报表"): three tabs, by unit (refused: commercial
// property is not counted by unit), by building and by office; the fee items and the
// range of months at the side. "统计" runs the current tab's report in the background
// (it can be cancelled), "打印" prints the current tab's grid in the window's font,
// a right-click on a grid offers its export.
#include <QList>
#include <functional>

#include "common/listscreen.h"
#include "reports/monthlyreport.h"

class Grid;
class PrintSurface;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class ReportRunner;

namespace reports::monthwindow {
class BuildingTab;
class FeeItemsAndMonths;
class OfficeTab;
class Printing;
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
    bool isRunning() const;
    void cancelRun();

    // The building and office tabs' conditions as the controls hold them.
    reports::monthly::BuildingConditions buildingConditions() const;
    reports::monthly::OfficeConditions officeConditions() const;

    // The controls by role, each with its form control name (its object name) beside it.
    reports::monthwindow::Printing* m_printing = nullptr; // print title, font and printer (txt标题, cmd打印, Command1, Command2)
    QTabWidget* m_tabs = nullptr;      // STab: tabs: 0 "按单元统计", 1 "按楼统计", 2 "按管理项目统计"
    reports::monthwindow::UnitTab* m_unitTab = nullptr;         // tab 0, by unit
    reports::monthwindow::BuildingTab* m_buildingTab = nullptr; // tab 1, by building
    reports::monthwindow::OfficeTab* m_officeTab = nullptr;     // tab 2, by office
    // The side: fee items, months and commands
    reports::monthwindow::FeeItemsAndMonths* m_choices = nullptr; // Frame1: fee items and months, the commands under them
    QPushButton* m_runButton = nullptr;          // cmd统计: run the current tab: "统计(&T)"
    // Under them: the run's progress
    QProgressBar* m_progress = nullptr;    // ProgressBar1: busy while a run goes
    QPushButton* m_cancelButton = nullptr; // cmdCancel: cancels the run going: "取消"
    QLabel* messagePanel = nullptr;       // "StatusBar1_7": the run's progress and result text

private:
    bool startRun(Grid* grid, const QString& operation, reports::monthly::BuildingConditions* building,
                  reports::monthly::OfficeConditions* office);
    Grid* gridOfTab(int tab) const;
    void Err_Msg(const QString& procedure, const QString& description);

    ReportRunner* m_runner = nullptr;
};
