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

    QWidget* Picture2 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QRadioButton* Option1[3] = {};
    TickTree* TreeView1 = nullptr;
    QCheckBox* Check7 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QCheckBox* Check5 = nullptr;
    TickTree* TreeView2 = nullptr;
    QCheckBox* Check1 = nullptr;
    QListWidget* List1 = nullptr;
    QCheckBox* Check3 = nullptr;
    QListWidget* List2 = nullptr;
    QRadioButton* Option2[2] = {};
    QGroupBox* Frame3 = nullptr;
    DateBox* DTPicker1 = nullptr;
    DateBox* DTPicker2 = nullptr;
    QWidget* Picture4 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QLabel* progress = nullptr;
    QPushButton* cancel = nullptr;
    Grid* MSFlexGrid1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;

private:
    void load();
    void showRows(reports::StatGrouping grouping, const report::Rows& rows);
    ReportRunner* m_runner = nullptr;
    reports::StatGrouping m_runGrouping = reports::StatGrouping::None;
    QString m_runMonths;   // the months of the run going
    QString m_shownMonths; // those of the rows shown
};
