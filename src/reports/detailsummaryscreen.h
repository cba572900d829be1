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

    QListWidget* Combo1 = nullptr;
    QCheckBox* Check3 = nullptr;
    TickTree* TreeView2 = nullptr;
    QCheckBox* Check6 = nullptr;
    DateBox* DTPicker1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command13 = nullptr;
    QPushButton* Command4 = nullptr;
    QToolButton* Command2 = nullptr;
    OverlayPanel* Picture2 = nullptr;
    QRadioButton* Option5[2] = {nullptr, nullptr};
    QPushButton* Command11 = nullptr;
    QPushButton* Command12 = nullptr;
    Grid* MSFlexGrid2 = nullptr;
    OverlayPanel* Frame3 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* Command3 = nullptr;
    QLineEdit* Text1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton* Command8 = nullptr;
    QPushButton* Command7 = nullptr;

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
