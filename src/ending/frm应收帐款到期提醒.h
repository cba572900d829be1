#pragma once
// "应收帐款到期提醒": the contracts whose open receivables of the ticked fee items
// have fallen due by the rules file, per office, contract and item, with the
// receivables of a line month by month and the list's export.
#include <QList>
#include <QWidget>
#include <memory>

#include "common/reportframe.h"
#include "ending/reminders.h"

class Grid;
class QCheckBox;
class QLabel;
class QPushButton;
class QStatusBar;

class frm应收帐款到期提醒 : public QWidget {
public:
    explicit frm应收帐款到期提醒(QWidget* parent = nullptr);

    QList<qint64> BuildingRangeList;
    QList<reminders::ReminderRule> ReminderRules;

    void Form_Load();
    void Check3_Click();   // 全选
    // 统计: the list is read off the screen's thread and shown when it comes.
    void Command1_Click();
    bool isRunning() const { return m_runner->isRunning(); }
    void MSFlexGrid1_Click(int row, int col);
    void Command4_Click(); // … : the detail of the current line
    void Command2_Click(); // 输出EXCEL

    QLabel* Label1 = nullptr;
    QCheckBox* Check3 = nullptr;
    TickTree* TreeView1 = nullptr; // "S" + category over "X" + item code
    QWidget* Picture1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QLabel* Label5 = nullptr;
    Grid* MSFlexGrid1 = nullptr;
    QPushButton* Command4 = nullptr;
    QWidget* Picture2 = nullptr;
    QPushButton* Command5 = nullptr;
    Grid* MSFlexGrid2 = nullptr;
    QStatusBar* StatusBar1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void showRows(const QList<reminders::DueRow>& rows);
    void placeDetail();
    ReportRunner* m_runner = nullptr;
    std::shared_ptr<QList<reminders::DueRow>> m_rows; // of the last run started
    QList<reminders::DueRow> m_shown;                 // the rows listed, one per grid row before the total
    QWidget* m_listArea = nullptr;
};
