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
    void openConditionsClicked(); // cmdTJ
    // compute: the fee rows are read off the screen's thread; the list changes when they come.
    void computeClicked(); // Command1
    bool isRunning() const { return m_runner->isRunning(); }
    void applyFilterClicked(); // Command6: filter
    void closeFilterClicked(); // Command4: close the filter
    void exportListClicked(); // cmdExcel
    void exportByCustomerClicked(); // cmdExcelMX
    void selectAllClicked(); // Check2
    // The export window prepared for a grid (shared by both exports; not shown).
    void prepareExport(Grid* source, const QString& title);

    // The rows of the last computation (without the total row).
    QList<receipts::customerlist::ListRow> rows() const { return m_rows; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QLabel* titleLabel = nullptr;    // Label5 "客户信息一览表"
    Grid* m_listGrid = nullptr; // Grid1: the list computed, one customer per row, the total last
    Grid* m_filteredGrid = nullptr; // Grid2: the customers the filter found, laid over Grid1
    QFrame* commandBar = nullptr;    // Picture2: the buttons below the list
    QPushButton* conditionsButton = nullptr;       // cmdTJ "统计": opens the condition panel
    QPushButton* exportButton = nullptr;           // cmdExcel "输出"
    QPushButton* exportByCustomerButton = nullptr; // cmdExcelMX "按客户输出"
    QPushButton* closeButton = nullptr;            // cmdExit "退出"
    // The condition panel ("统计条件"), laid over the list.
    QFrame* conditionPanel = nullptr; // Picture3
    QFrame* monthRow = nullptr;      // Picture1: the month and its commands
    QFrame* filterRow = nullptr;     // Picture4: the customer filter, in the month row's place
    TickTree* m_places = nullptr; // TreeView2: "Q" + office code over "L" + building id
    QCheckBox* m_selectAll = nullptr; // Check2: "全选": ticks every office and building
    QDateEdit* m_month = nullptr; // DTPicker1: the month computed ("统计年月")
    QPushButton* computeButton = nullptr;         // Command1 "统计"
    QPushButton* closeConditionsButton = nullptr; // Command3 "关闭"
    QPushButton* filterButton = nullptr;          // Command7 "筛选": shows the filter row
    QLineEdit* m_customer = nullptr; // Text1: the customer looked for ("输入客户")
    QPushButton* applyFilterButton = nullptr;     // Command6 "确定"
    QPushButton* closeFilterButton = nullptr;     // Command4 "关闭"
    QStatusBar* m_statusBar = nullptr; // StatusBar1: the operator's panels and the clock

    void fillGrid(Grid* grid, const QList<receipts::customerlist::ListRow>& rows);
    void placePanel();
    QList<receipts::customerlist::ListRow> m_rows;
    ReportRunner* m_runner = nullptr;
    std::shared_ptr<QList<receipts::customerlist::FeeRow>> m_feeRows; // of the last run started
};
