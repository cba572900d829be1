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

    // The controls keep the form's names (tests reach most of them by these names).
    // The condition panel
    QWidget* Picture2 = nullptr;   // the panel "隐藏条件" hides
    QGroupBox* Frame2 = nullptr;   // grouping ("统计方式")
    QRadioButton* Option1[3] = {}; // grouping: 0 "按区域", 1 "按楼号", 2 "按合同"; choosing one enables TreeView1 and "统计"
    TickTree* TreeView1 = nullptr; // offices (keys "Q" + code) over their buildings (keys "L" + id), ticked
    QCheckBox* Check7 = nullptr;   // ticks cascade through TreeView1: "节点联动"
    QGroupBox* Frame1 = nullptr;   // conditions ("条件")
    QCheckBox* Check5 = nullptr;   // fee items ("收费项目"): enables TreeView2
    TickTree* TreeView2 = nullptr; // fee items, ticked, leaves keyed "X" + code
    QCheckBox* Check1 = nullptr;   // property types ("物业类型"): enables List1 and narrows the run
    QListWidget* List1 = nullptr;  // property types, ticked, code in the item data
    QCheckBox* Check3 = nullptr;   // payment methods ("付款方式"): enables List2; only with "统计实收"
    QListWidget* List2 = nullptr;  // payment methods, ticked, by their texts
    QRadioButton* Option2[2] = {}; // figures: 0 "统计应收", 1 "统计实收"
    QGroupBox* Frame3 = nullptr;   // month range ("年月范围")
    DateBox* DTPicker1 = nullptr;  // month range from
    DateBox* DTPicker2 = nullptr;  // month range to
    // The button bar
    QWidget* Picture4 = nullptr;      // the bar itself, under the grid
    QPushButton* Command6 = nullptr;  // hide or show the panel: "隐藏条件" / "显示条件"
    QPushButton* Command1 = nullptr;  // run: "统计"
    QPushButton* Command4 = nullptr;  // close: "退出"
    QPushButton* Command5 = nullptr;  // export: "输出至Excel"
    QLabel* progress = nullptr;       // "reportProgress": the run's progress and result
    QPushButton* cancel = nullptr;    // "reportCancel": cancels the run going ("取消")
    Grid* MSFlexGrid1 = nullptr;      // result grid
    QStatusBar* StatusBar1 = nullptr; // the operator's status bar

private:
    void load();
    void showRows(reports::StatGrouping grouping, const report::Rows& rows);
    ReportRunner* m_runner = nullptr;
    reports::StatGrouping m_runGrouping = reports::StatGrouping::None;
    QString m_runMonths;   // the months of the run going
    QString m_shownMonths; // those of the rows shown
};
