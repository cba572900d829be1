#pragma once
// "合同到期提醒": the running contracts of the ticked buildings that end within a
// number of days from today, or within a date range; exported to a spreadsheet.
#include <QList>
#include <QWidget>
#include <memory>

#include "common/reportframe.h"
#include "ending/reminders.h"

class DateBox;
class Grid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frm合同到期提醒 : public QWidget {
public:
    explicit frm合同到期提醒(QWidget* parent = nullptr);

    void Form_Load();
    void allPlacesClicked(); // Check1: 全部
    // 统计: the list is read off the screen's thread and shown when it comes.
    void runClicked(); // Command1
    bool isRunning() const { return m_runner->isRunning(); }
    void excelClicked(); // Command2: 输出EXCEL
    // Widens the list's columns to a row's texts plus 90 twips.
    void FIT(int row);

private:
    // Controls by role, the control name beside each.
    QWidget* conditionsPanel = nullptr; // Picture1: the conditions under the tree
    QPushButton* runButton = nullptr;   // Command1 "统计"
    QPushButton* excelButton = nullptr; // Command2 "输出EXCEL"
    QPushButton* closeButton = nullptr; // Command3 "退出"
    QLabel* listTitle = nullptr;        // Label5 "合同列表"
    TickTree* m_places = nullptr;     // TreeView2: "Q" + office code over "L" + building id
    QCheckBox* m_allPlaces = nullptr; // Check1: "全部": ticks every office and building
    QLineEdit* m_daysAhead = nullptr; // Text1_0: "提前天数": days ahead of the end date
    DateBox* m_firstEnd = nullptr;    // DTPicker1: "到期日期范围": first end date
    DateBox* m_lastEnd = nullptr;     // DTPicker2: last end date
    Grid* m_contracts = nullptr;      // MSFlexGrid1: the expiring contracts, one per row

    void showRows(const QList<ending::reminders::ExpiryRow>& rows);
    QList<qint64> m_range;
    ReportRunner* m_runner = nullptr;
    std::shared_ptr<QList<ending::reminders::ExpiryRow>> m_rows; // of the last run started
};
