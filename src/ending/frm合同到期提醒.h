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
    QCheckBox* Check1 = nullptr;
    QWidget* Picture1 = nullptr;
    QLineEdit* Text1_0 = nullptr;
    DateBox* DTPicker1 = nullptr;
    DateBox* DTPicker2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QLabel* Label5 = nullptr;
    Grid* MSFlexGrid1 = nullptr;

private:
    void showRows(const QList<reminders::ExpiryRow>& rows);
    QList<qint64> m_range;
    ReportRunner* m_runner = nullptr;
    std::shared_ptr<QList<reminders::ExpiryRow>> m_rows; // of the last run started
};
