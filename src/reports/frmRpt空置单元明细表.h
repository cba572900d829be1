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

    TickTree* List1 = nullptr;
    DateBox* DTPicker1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;

private:
    QStringList m_detailNames;
    QDate m_shownWarning; // the warning day of the rows shown; invalid before a run
    QDate m_runWarning;   // that of the run going
};
