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
    void Check1_Click();   // 全部
    // 统计: the list is read off the screen's thread and shown when it comes.
    void Command1_Click();
    bool isRunning() const { return m_runner->isRunning(); }
    void Command2_Click(); // 输出EXCEL
    // Widens the list's columns to a row's texts plus 90 twips.
    void FIT(int row);

    TickTree* TreeView2 = nullptr; // "Q" + office code over "L" + building id
    QCheckBox* Check1 = nullptr;        // "全部": ticks every office and building
    QWidget* conditionsPanel = nullptr; // Picture1: the conditions under the tree
    QLineEdit* Text1_0 = nullptr;       // "提前天数": days ahead of the end date
    DateBox* DTPicker1 = nullptr;       // "到期日期范围": first end date
    DateBox* DTPicker2 = nullptr;       // last end date
    QPushButton* runButton = nullptr;   // Command1 "统计"
    QPushButton* excelButton = nullptr; // Command2 "输出EXCEL"
    QPushButton* closeButton = nullptr; // Command3 "退出"
    QLabel* listTitle = nullptr;        // Label5 "合同列表"
    Grid* MSFlexGrid1 = nullptr;        // the expiring contracts, one per row

private:
    void showRows(const QList<reminders::ExpiryRow>& rows);
    QList<qint64> m_range;
    ReportRunner* m_runner = nullptr;
    std::shared_ptr<QList<reminders::ExpiryRow>> m_rows; // of the last run started
};
