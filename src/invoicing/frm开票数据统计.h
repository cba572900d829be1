#pragma once
// The invoicing statistics screen (caption "开票数据统计"): the conditions panel
// (office, fee items, receipt types, issue days, payment method), the result list
// with its total row, the payer filter and the spreadsheet exports.
#include <QStringList>
#include <QWidget>
#include <memory>

#include "common/reportframe.h"
#include "invoicing/invoicestats.h"

class DateBox;
class Grid;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frm开票数据统计 : public QWidget {
public:
    explicit frm开票数据统计(QWidget* parent = nullptr);

    // The conditions as the controls hold them.
    invoicing::StatsConditions conditions() const;
    // "统计": the lines are read off the screen's thread; the list changes when they come.
    void 统计开票明细();
    bool isRunning() const { return m_runner->isRunning(); }
    void exportResult();   // "输出"
    void openFilter();     // "筛选"
    void Command2_Click(); // filter by payer
    void Command3_Click(); // export the filter
    void Command4_Click(); // close the filter
    void Label6_Click();   // 隐藏 / 显示

    QComboBox* Combo1 = nullptr; // the office
    QComboBox* Combo2 = nullptr; // the payment method ("收款方式")
    TickTree* TreeView1 = nullptr; // "S" + category over "X" + item code
    TickTree* TreeView2 = nullptr; // receipt type code + "P"
    QCheckBox* Check1 = nullptr; // "全选" for the receipt types (TreeView2)
    QCheckBox* Check2 = nullptr; // "全选" for the fee items (TreeView1)
    QCheckBox* Check3 = nullptr; // "仅显示未收款票据"
    DateBox* DTPicker1 = nullptr; // "开票日期" from
    DateBox* DTPicker2 = nullptr; // and to ("至")
    QPushButton* Command1[4] = {}; // 0 "统计", 1 "输出", 2 "退出", 3 "筛选"
    QPushButton* Command2 = nullptr; // filter: "确定" (Picture3)
    QPushButton* Command3 = nullptr; // export the filtered list: "输出"
    QPushButton* Command4 = nullptr; // close the filter: "关闭"
    QLineEdit* Text1 = nullptr; // the payer filtered by ("输入付款人")
    QLabel* Label5 = nullptr; // "开票数据明细表"
    QLabel* Label6 = nullptr; // hides or shows the conditions: "隐藏" / "显示"
    QFrame* Picture1 = nullptr; // the dates, method and commands
    QFrame* Picture2 = nullptr; // the conditions column
    QFrame* Picture3 = nullptr; // the payer filter
    Grid* MSFlexGrid1 = nullptr; // the statistics
    Grid* MSFlexGrid2 = nullptr; // the statistics filtered by payer, over MSFlexGrid1

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildControls();
    void loadLists();
    void exportGrid(Grid* grid, const QString& table, const QString& title);
    ReportRunner* m_runner = nullptr;
    QStringList m_officeNames; // Combo1's offices' names, in its order
    std::shared_ptr<QList<invoicing::StatsLine>> m_lines; // of the last run started
    QList<invoicing::StatsLine> m_shownLines;             // the lines MSFlexGrid1 shows
};
