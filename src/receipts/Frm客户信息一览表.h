#pragma once
// The customer list report: contracts of the ticked buildings with their fee
// standards, a customer filter and the spreadsheet exports.
#include <QWidget>
#include <memory>

#include "common/reportframe.h"
#include "receipts/customerlist.h"

class QDateEdit;
class Grid;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

class Frm客户信息一览表 : public QWidget {
public:
    explicit Frm客户信息一览表(QWidget* parent = nullptr);

    void loadTree();
    void cmdTJ_Click();
    // compute: the fee rows are read off the screen's thread; the list changes when they come.
    void Command1_Click();
    bool isRunning() const { return m_runner->isRunning(); }
    void Command6_Click(); // filter
    void Command4_Click(); // close the filter
    void cmdExcel_Click();
    void cmdExcelMX_Click();
    void Check2_Click();
    // The export window prepared for a grid (shared by both exports; not shown).
    void prepareExport(Grid* source, const QString& title);

    QLabel* titleLabel = nullptr;    // Label5 "客户信息一览表"
    Grid* Grid1 = nullptr;           // the list computed, one customer per row, the total last
    Grid* Grid2 = nullptr;           // the customers the filter found, laid over Grid1
    QFrame* commandBar = nullptr;    // Picture2: the buttons below the list
    QPushButton* conditionsButton = nullptr;       // cmdTJ "统计": opens the condition panel
    QPushButton* exportButton = nullptr;           // cmdExcel "输出"
    QPushButton* exportByCustomerButton = nullptr; // cmdExcelMX "按客户输出"
    QPushButton* closeButton = nullptr;            // cmdExit "退出"
    // The condition panel ("统计条件"), laid over the list.
    QFrame* conditionPanel = nullptr; // Picture3
    QFrame* monthRow = nullptr;      // Picture1: the month and its commands
    QFrame* filterRow = nullptr;     // Picture4: the customer filter, in the month row's place
    TickTree* TreeView2 = nullptr; // "Q" + office code over "L" + building id
    QCheckBox* Check2 = nullptr;     // "全选": ticks every office and building
    QDateEdit* DTPicker1 = nullptr;  // the month computed ("统计年月")
    QPushButton* computeButton = nullptr;         // Command1 "统计"
    QPushButton* closeConditionsButton = nullptr; // Command3 "关闭"
    QPushButton* filterButton = nullptr;          // Command7 "筛选": shows the filter row
    QLineEdit* Text1 = nullptr;      // the customer looked for ("输入客户")
    QPushButton* applyFilterButton = nullptr;     // Command6 "确定"
    QPushButton* closeFilterButton = nullptr;     // Command4 "关闭"
    QStatusBar* StatusBar1 = nullptr; // the operator's panels and the clock

    // The rows of the last computation (without the total row).
    QList<customerlist::ListRow> rows() const { return m_rows; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void fillGrid(Grid* grid, const QList<customerlist::ListRow>& rows);
    void placePanel();
    QList<customerlist::ListRow> m_rows;
    ReportRunner* m_runner = nullptr;
    std::shared_ptr<QList<customerlist::FeeRow>> m_feeRows; // of the last run started
};
