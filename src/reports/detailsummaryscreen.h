#pragma once
// The frame of the two detail summary screens (明细汇总表, 综合月明细汇总表): the chosen
// offices' rows under a three-row header, a click that marks an office row and puts
// "…" on the figure, the list of the receivables behind it on a panel laid over the
// grid (export through the export window), and the workbook panel that writes the
// grid as the month's sheet of a workbook. Each screen names its report; the rules
// and reads are reports/detailsummary.h.
#include <functional>

#include "common/reportframe.h"
#include "reports/detailsummary.h"

class OverlayPanel;
class QCheckBox;
class QFileDialog;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QToolButton;

class DetailSummaryScreen : public ReportScreen {
public:
    DetailSummaryScreen(reports::detailsummary::Kind kind, const QString& formName, const QString& caption, QWidget* parent = nullptr);

    reports::detailsummary::Kind kind() const { return m_kind; }
    // The choices standing in the condition panel.
    reports::detailsummary::Conditions panelConditions() const;
    // Those of the run whose rows the grid shows (empty before the first).
    const reports::detailsummary::Conditions& shown() const { return m_shown; }

    bool Command1_Click(); // 统计: false when nothing started
    void MSFlexGrid1_Click(int row, int col);
    bool Command2_Click(); // "…": false when no list was shown
    void Command11_Click(); // the list to the export window
    void Command12_Click(); // 关闭 the list
    void Command13_Click(); // 输出: the workbook panel
    void Command3_Click();  // 浏览
    // The "浏览" dialog as 明细汇总表 opens it: the program folder, no name, one file type,
    // no question when an existing workbook is picked (only the month's sheet is replaced).
    static void setUpWorkbookDialog(QFileDialog& dialog);
    bool Command8_Click();  // 确定: false when nothing was written
    int markedRow() const { return m_markedRow; }

    // Opens a written workbook with the desktop's program ("启动Excel"); tests replace it.
    static std::function<void(const QString&)>& workbookOpener();

    // The controls keep the form's names (tests reach most of them by these names).
    // Conditions and commands
    QListWidget* Combo1 = nullptr; // offices ("选择区域"), code in the item data; chosen by selection, ticked in 综合月明细汇总表
    QCheckBox* Check3 = nullptr;   // offices: "全部"
    TickTree* TreeView2 = nullptr;    // fee items ("选择收费项目"), ticked, leaves keyed "X" + code
    QCheckBox* Check6 = nullptr;      // fee items: "全部"
    DateBox* DTPicker1 = nullptr;     // month ("统计年月"): the header's months and the run's
    QPushButton* Command1 = nullptr;  // run: "统计"
    QPushButton* Command13 = nullptr; // workbook: "输出", opens Frame3
    QPushButton* Command4 = nullptr;  // close: "退出"
    QToolButton* Command2 = nullptr;  // "…" on the clicked figure: lists the receivables behind it
    // The list panel over the grid ("统计详细信息")
    OverlayPanel* Picture2 = nullptr;              // the panel, laid over the grid as large as it
    QRadioButton* Option5[2] = {nullptr, nullptr}; // list order: 0 "按年月排序", 1 "按项目排序"
    QPushButton* Command11 = nullptr;              // list export: "输出EXCEL" ("输出Excel" in 综合月明细汇总表)
    QPushButton* Command12 = nullptr;              // list close: "关闭"
    Grid* MSFlexGrid2 = nullptr;                   // the list of receivables
    // The workbook panel ("输出至Excel")
    OverlayPanel* Frame3 = nullptr;  // the panel, opened by "输出"
    QLineEdit* Text2 = nullptr;      // workbook path ("输出Excel路径文件名")
    QPushButton* Command3 = nullptr; // browse: "浏览"
    QLineEdit* Text1 = nullptr;      // title ("用户名（标题）"): shown, not read by the write
    QCheckBox* Check1 = nullptr;     // open the workbook when written: "启动Excel"
    QPushButton* Command8 = nullptr; // write: "确定"
    QPushButton* Command7 = nullptr; // close the panel: "取消"

protected:
    void fillGrid(const report::Rows& rows) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void loadChoices();
    void runShown(bool shown);
    reports::detailsummary::TextTwips screenTextTwips() const;
    bool hasRun() const { return !m_shown.offices.isEmpty(); }
    reports::detailsummary::Kind m_kind;
    reports::detailsummary::Conditions m_pending;
    reports::detailsummary::Conditions m_shown;
    int m_markedRow = 0;
    int m_clickRow = -1;
    int m_clickCol = -1;
    bool m_listing = false;
};
