#pragma once
// Receivable statistics (caption "应收帐款综合统计"): contracts' receivables of a range of
// charge months summed by fee item within office, building or contract. No menu entry
// opens it; it is made by its form name. The conditions sit in a panel over the grid
// that "隐藏条件" hides; a run goes in the background with its progress and a cancel.
#include <QList>

#include "reports/receivablestats.h"

#include <QWidget>

class DateBox;
class Grid;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStatusBar;
class ReportRunner;
class TickTree;

class frm应收帐款统计 : public QWidget {
public:
    explicit frm应收帐款统计(QWidget* parent = nullptr);

    reports::StatGrouping grouping() const;
    reports::ReceivableStatConditions conditions() const;
    // "统计": false when refused or a run is going.
    bool runClicked();
    // "输出至Excel": the grid to the export window.
    void exportClicked();
    // "隐藏条件" / "显示条件".
    void toggleConditions();
    bool isRunning() const;
    ReportRunner* runner() const { return m_runner; }

private:
    // The controls by role, each with its form control name (its object name) beside it.
    // The condition panel
    QWidget* m_conditionsPanel = nullptr; // Picture2: the panel "隐藏条件" hides
    QGroupBox* m_groupingFrame = nullptr; // Frame2: grouping ("统计方式")
    QRadioButton* m_groupingChoice[3] =
        {}; // Option1: grouping: 0 "按区域", 1 "按楼号", 2 "按合同"; choosing one enables TreeView1 and "统计"
    TickTree* m_places = nullptr;            // TreeView1: offices (keys "Q" + code) over their buildings (keys "L" + id), ticked
    QCheckBox* m_cascadeTicks = nullptr;     // Check7: ticks cascade through TreeView1: "节点联动"
    QGroupBox* m_conditionsFrame = nullptr;  // Frame1: conditions ("条件")
    QCheckBox* m_byFeeItems = nullptr;       // Check5: fee items ("收费项目"): enables TreeView2
    TickTree* m_feeItems = nullptr;          // TreeView2: fee items, ticked, leaves keyed "X" + code
    QCheckBox* m_byPropertyTypes = nullptr;  // Check1: property types ("物业类型"): enables List1 and narrows the run
    QListWidget* m_propertyTypes = nullptr;  // List1: property types, ticked, code in the item data
    QCheckBox* m_byPaymentMethods = nullptr; // Check3: payment methods ("付款方式"): enables List2; only with "统计实收"
    QListWidget* m_paymentMethods = nullptr; // List2: payment methods, ticked, by their texts
    QRadioButton* m_figures[2] = {};         // Option2: figures: 0 "统计应收", 1 "统计实收"
    QGroupBox* m_monthFrame = nullptr;       // Frame3: month range ("年月范围")
    DateBox* m_fromMonth = nullptr;          // DTPicker1: month range from
    DateBox* m_toMonth = nullptr;            // DTPicker2: month range to
    // The button bar
    QWidget* m_buttonBar = nullptr;        // Picture4: the bar itself, under the grid
    QPushButton* m_toggleButton = nullptr; // Command6: hide or show the panel: "隐藏条件" / "显示条件"
    QPushButton* m_runButton = nullptr;    // Command1: run: "统计"
    QPushButton* m_exitButton = nullptr;   // Command4: close: "退出"
    QPushButton* m_exportButton = nullptr; // Command5: export: "输出至Excel"
    QLabel* progress = nullptr;       // "reportProgress": the run's progress and result
    QPushButton* cancel = nullptr;    // "reportCancel": cancels the run going ("取消")
    Grid* m_resultsGrid = nullptr;    // MSFlexGrid1: result grid
    QStatusBar* m_operatorStatus = nullptr; // StatusBar1: the operator's status bar

    void load();
    void showRows(reports::StatGrouping grouping, const report::Rows& rows);
    ReportRunner* m_runner = nullptr;
    reports::StatGrouping m_runGrouping = reports::StatGrouping::None;
    QString m_runMonths;   // the months of the run going
    QString m_shownMonths; // those of the rows shown
};
