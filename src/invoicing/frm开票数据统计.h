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
    void filterByPayerClicked(); // Command2: filter by payer
    void exportFilteredClicked(); // Command3: export the filter
    void closeFilterClicked(); // Command4: close the filter
    void toggleConditionsClicked(); // Label6: 隐藏 / 显示

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QComboBox* m_office = nullptr; // Combo1: the office
    QComboBox* m_paymentMethod = nullptr; // Combo2: the payment method ("收款方式")
    TickTree* m_feeItems = nullptr; // TreeView1: "S" + category over "X" + item code
    TickTree* m_receiptTypes = nullptr; // TreeView2: receipt type code + "P"
    QCheckBox* m_allReceiptTypes = nullptr; // Check1: "全选" for the receipt types (TreeView2)
    QCheckBox* m_allFeeItems = nullptr; // Check2: "全选" for the fee items (TreeView1)
    QCheckBox* m_onlyUncollected = nullptr; // Check3: "仅显示未收款票据"
    DateBox* m_fromDate = nullptr; // DTPicker1: "开票日期" from
    DateBox* m_toDate = nullptr; // DTPicker2: and to ("至")
    QPushButton* m_commands[4] = {}; // Command1: 0 "统计", 1 "输出", 2 "退出", 3 "筛选"
    QPushButton* m_filterByPayer = nullptr; // Command2: filter: "确定" (Picture3)
    QPushButton* m_exportFiltered = nullptr; // Command3: export the filtered list: "输出"
    QPushButton* m_closeFilter = nullptr; // Command4: close the filter: "关闭"
    QLineEdit* m_payer = nullptr; // Text1: the payer filtered by ("输入付款人")
    QLabel* m_title = nullptr; // Label5: "开票数据明细表"
    QLabel* m_toggleConditions = nullptr; // Label6: hides or shows the conditions: "隐藏" / "显示"
    QFrame* m_commandsPanel = nullptr; // Picture1: the dates, method and commands
    QFrame* m_conditionsPanel = nullptr; // Picture2: the conditions column
    QFrame* m_filterPanel = nullptr; // Picture3: the payer filter
    Grid* m_statsGrid = nullptr; // MSFlexGrid1: the statistics
    Grid* m_filteredGrid = nullptr; // MSFlexGrid2: the statistics filtered by payer, over MSFlexGrid1

    void buildControls();
    void loadLists();
    void exportGrid(Grid* grid, const QString& table, const QString& title);
    ReportRunner* m_runner = nullptr;
    QStringList m_officeNames; // Combo1's offices' names, in its order
    std::shared_ptr<QList<invoicing::StatsLine>> m_lines; // of the last run started
    QList<invoicing::StatsLine> m_shownLines;             // the lines MSFlexGrid1 shows
};
