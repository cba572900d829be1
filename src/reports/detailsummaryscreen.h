#pragma once
// The frame of the two detail summary screens (明细汇总表, 综合月明细汇总表): the chosen
// offices' rows under a three-row header, a click that marks an office row and puts
// "…" on the figure, the list of the receivables behind it on a panel laid over the
// grid (DetailListPanel, export through the export window), and the workbook panel
// that writes the grid as the month's sheet of a workbook. The screen keeps the
// conditions of the run shown, the row marked and the figure clicked, and wires the
// list. Each screen names its report; the rules and reads are reports/detailsummary.h.
#include <functional>

#include "common/reportframe.h"
#include "reports/detailsummary.h"

class DetailListPanel;
class OverlayPanel;
class QCheckBox;
class QFileDialog;
class QLineEdit;
class QListWidget;
class QToolButton;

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
    void browseClicked();                 // Command3: 浏览
    // The "浏览" dialog as 明细汇总表 opens it: the program folder, no name, one file type,
    // no question when an existing workbook is picked (only the month's sheet is replaced).
    static void setUpWorkbookDialog(QFileDialog& dialog);
    bool writeWorkbookClicked(); // Command8: 确定: false when nothing was written
    int markedRow() const { return m_markedRow; }

    // Opens a written workbook with the desktop's program ("启动Excel"); tests replace it.
    static std::function<void(const QString&)>& workbookOpener();

    // The list over the grid (Picture2).
    DetailListPanel* listPanel() const { return m_list; }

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
    // The workbook panel ("输出至Excel")
    OverlayPanel* m_workbookPanel = nullptr;      // Frame3: the panel, opened by "输出"
    QLineEdit* m_workbookPath = nullptr;          // Text2: workbook path ("输出Excel路径文件名")
    QPushButton* m_browseButton = nullptr;        // Command3: browse: "浏览"
    QLineEdit* m_sheetTitle = nullptr;            // Text1: title ("用户名（标题）"): shown, not read by the write
    QCheckBox* m_openWhenWritten = nullptr;       // Check1: open the workbook when written: "启动Excel"
    QPushButton* m_writeButton = nullptr;         // Command8: write: "确定"
    QPushButton* m_workbookCloseButton = nullptr; // Command7: close the panel: "取消"

protected:
    void fillGrid(const report::Rows& rows) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void loadChoices();
    void runShown(bool shown);
    reports::detailsummary::TextTwips screenTextTwips() const;
    bool hasRun() const { return !m_shown.offices.isEmpty(); }
    reports::detailsummary::Kind m_kind;
    DetailListPanel* m_list = nullptr; // Picture2
    reports::detailsummary::Conditions m_pending;
    reports::detailsummary::Conditions m_shown;
    int m_markedRow = 0;
    int m_clickRow = -1;
    int m_clickCol = -1;
    bool m_listing = false;
};
