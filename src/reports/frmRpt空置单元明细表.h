#pragma once
// Vacant units (caption "空置单元明细表"): the units of the chosen offices vacant on the
// cut-off day, and those whose contract ends within the day count after it, with the
// unit details the template file SXX.INI names (read once, when the screen opens).
#include <QDate>

#include "common/reportframe.h"
#include "reports/vacancy.h"

class DateBox;
class QLineEdit;

class frmRpt空置单元明细表 : public ReportScreen {
public:
    explicit frmRpt空置单元明细表(QWidget* parent = nullptr);

    reports::VacancyConditions conditions() const;
    // "统计": false when nothing started (refused, or a run is going).
    bool runClicked();
    // "导出EXCEL": the grid as it stands, tagged with the warning day of the rows shown.
    void exportClicked();
    // The names the screen read from the template when it opened.
    const QStringList& detailNames() const { return m_detailNames; }

protected:
    // A failed run is told without an icon, OK only, under the application's title.
    void showRunFailure(const QString& message) override;

private:
    // The controls by role, each with its form control name (its object name) beside it.
    TickTree* m_offices = nullptr;         // List1: offices ("选择管理项目"), ticked, every commercial office
    DateBox* m_cutOff = nullptr;           // DTPicker1: cut-off day ("截止日期")
    QLineEdit* m_dayCount = nullptr;       // Text1: day count after it ("天    数"): contracts ending within it
    QPushButton* m_runButton = nullptr;    // Command1: run: "统计"
    QPushButton* m_exportButton = nullptr; // Command2: export: "导出EXCEL"
    QPushButton* m_exitButton = nullptr;   // Command3: close: "退出"

    QStringList m_detailNames;
    QDate m_shownWarning; // the warning day of the rows shown; invalid before a run
    QDate m_runWarning;   // that of the run going
};
