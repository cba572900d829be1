#pragma once
// The frame of the two detail summary screens (明细汇总表, 综合月明细汇总表): the chosen
// offices' rows under a three-row header, a click that marks an office row and puts
// "…" on the figure, the list of the receivables behind it on a panel laid over the
// grid (DetailListPanel, export through the export window), and the workbook panel
// that writes the grid as the month's sheet of a workbook (SummaryWorkbookPanel). The
// screen keeps the conditions of the run shown, the row marked and the figure clicked,
// and wires the panels. Each screen names its report; the rules and reads are
// reports/detailsummary.h.
#include "common/reportframe.h"
#include "reports/detailsummary.h"

class DetailListPanel;
class QCheckBox;
class QListWidget;
class QToolButton;
class SummaryWorkbookPanel;

class DetailSummaryScreen : public ReportScreen {
public:
    DetailSummaryScreen(reports::detailsummary::Kind kind, const QString& formName, const QString& caption, QWidget* parent = nullptr);

    reports::detailsummary::Kind kind() const { return m_kind; }
    // The choices standing in the condition panel.
    reports::detailsummary::Conditions panelConditions() const;
    // Those of the run whose rows the grid shows (empty before the first).
    const reports::detailsummary::Conditions& shown() const { return m_shown; }

    bool runClicked();                    // Command1: 统计: false when nothing started
    void figureClicked(int row, int col); // MSFlexGrid1
    bool showListClicked();               // Command2: "…": false when no list was shown
    void exportListClicked();             // Command11: the list to the export window
    void openWorkbookClicked();           // Command13: 输出: the workbook panel
    bool writeWorkbookClicked();          // Command8: 确定: false when nothing was written
    int markedRow() const { return m_markedRow; }

protected:
    void fillGrid(const report::Rows& rows) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The controls by role, each with its form control name (its object name) beside it.
    // Conditions and commands
    // Combo1: offices ("选择区域"), code in the item data; chosen by selection, ticked in 综合月明细汇总表
    QListWidget* m_offices = nullptr;
    QCheckBox* m_allOffices = nullptr;       // Check3: offices: "全部"
    TickTree* m_feeItems = nullptr;          // TreeView2: fee items ("选择收费项目"), ticked, leaves keyed "X" + code
    QCheckBox* m_allFeeItems = nullptr;      // Check6: fee items: "全部"
    DateBox* m_month = nullptr;              // DTPicker1: month ("统计年月"): the header's months and the run's
    QPushButton* m_runButton = nullptr;      // Command1: run: "统计"
    QPushButton* m_workbookButton = nullptr; // Command13: workbook: "输出", opens Frame3
    QPushButton* m_exitButton = nullptr;     // Command4: close: "退出"
    QToolButton* m_listButton = nullptr;     // Command2: "…" on the clicked figure: lists the receivables behind it

    void loadChoices();
    void runShown(bool shown);
    reports::detailsummary::TextTwips screenTextTwips() const;
    bool hasRun() const { return !m_shown.offices.isEmpty(); }
    reports::detailsummary::Kind m_kind;
    DetailListPanel* m_list = nullptr;          // Picture2
    SummaryWorkbookPanel* m_workbook = nullptr; // Frame3
    reports::detailsummary::Conditions m_pending;
    reports::detailsummary::Conditions m_shown;
    int m_markedRow = 0;
    int m_clickRow = -1;
    int m_clickCol = -1;
    bool m_listing = false;
};
