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
    QList<ending::reminders::ReminderRule> ReminderRules;

    void Form_Load();
    void allItemsClicked(); // Check3: 全选
    // 统计: the list is read off the screen's thread and shown when it comes.
    void runClicked(); // Command1
    bool isRunning() const { return m_runner->isRunning(); }
    void dueListClicked(int row, int col); // MSFlexGrid1
    void detailClicked();                  // Command4: … : the detail of the current line
    void excelClicked();                   // Command2: 输出EXCEL

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    // Controls by role, the control name beside each.
    QLabel* itemsTitle = nullptr;         // Label1 "收费项目"
    QWidget* commandPanel = nullptr;      // Picture1
    QPushButton* runButton = nullptr;     // Command1 "统计"
    QPushButton* excelButton = nullptr;   // Command2 "输出EXCEL"
    QPushButton* closeButton = nullptr;   // Command3 "退出"
    QLabel* listTitle = nullptr;          // Label5 "应收帐款到期提醒清单"
    QStatusBar* operatorStatus = nullptr; // StatusBar1
    QCheckBox* m_allItems = nullptr;       // Check3: "全选": ticks every fee item
    TickTree* m_feeItems = nullptr;        // TreeView1: "S" + category over "X" + item code
    Grid* m_dueList = nullptr;             // MSFlexGrid1: the due receivables, one per line, and the total
    QPushButton* m_detailButton = nullptr; // Command4: detail: "…" on the current line
    QWidget* m_detailPanel = nullptr;      // Picture2: the detail panel of a line
    QPushButton* m_closeDetail = nullptr;  // Command5: closes the detail panel: "关闭"
    Grid* m_unpaidMonths = nullptr;        // MSFlexGrid2: the line's unpaid months with their amounts

    void showRows(const QList<ending::reminders::DueRow>& rows);
    void placeDetail();
    ReportRunner* m_runner = nullptr;
    std::shared_ptr<QList<ending::reminders::DueRow>> m_rows; // of the last run started
    QList<ending::reminders::DueRow> m_shown;                 // the rows listed, one per grid row before the total
    QWidget* m_listArea = nullptr;
};
