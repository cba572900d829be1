#pragma once
// Each top-level meter's bill of the month set against what its direct sub-meters'
// receivables charged per building area, with subtotals and a total; an area's detail
// lists its tenants. Either grid exports to a workbook.
#include <QWidget>

#include "energy/apportioningreports.h"
#include "energy/frm能耗分摊汇总统计_columns.h"

class CodedCombo;
class DateBox;
class Grid;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedLayout;
class QStatusBar;

class frm能耗分摊汇总统计 : public QWidget {
public:
    explicit frm能耗分摊汇总统计(QWidget* parent = nullptr);

    void runClicked(); // Command1
    void summaryGridClicked(int row, int col); // MSFlexGrid1
    void closeDetailClicked(); // Command3
    void exportClicked(); // Command4

    energy::ReportScope scope() const;
    bool detailShown() const;

private:
    QLabel* m_title = nullptr; // Label5: title "能耗分摊汇总"
    Grid* m_summaryGrid = nullptr; // MSFlexGrid1: summary; an area line's detail cell opens its tenants
    Grid* m_detailGrid = nullptr; // MSFlexGrid2: detail: the area's tenants, shown in the summary's place
    CodedCombo* m_officeBox = nullptr; // Combo1: office "管理处"
    QComboBox* m_kindBox = nullptr; // Combo2: meter kind "表具种类"
    DateBox* m_monthBox = nullptr; // DTPicker1: month "统计年月" (yyyyMM)
    QPushButton* m_runButton = nullptr; // Command1: 统计
    QPushButton* m_exportButton = nullptr; // Command4: 输出EXCEL
    QPushButton* m_closeDetailButton = nullptr; // Command3: 关闭明细
    QPushButton* m_exitButton = nullptr; // Command2: 退出
    QStatusBar* m_operatorStatus = nullptr; // StatusBar1: operator panels, message, date and time

    QStackedLayout* m_stack = nullptr;
    QLabel* m_message = nullptr;
    // The summary's rows as shown, one per grid line.
    QList<energy::SummaryGridRow> m_rows;
};
