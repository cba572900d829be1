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

    QLabel* Label5 = nullptr;    // title "能耗分摊汇总"
    Grid* MSFlexGrid1 = nullptr; // summary; an area line's detail cell opens its tenants
    Grid* MSFlexGrid2 = nullptr; // detail: the area's tenants, shown in the summary's place
    CodedCombo* Combo1 = nullptr; // office "管理处"
    QComboBox* Combo2 = nullptr;  // meter kind "表具种类"
    DateBox* DTPicker1 = nullptr; // month "统计年月" (yyyyMM)
    QPushButton* Command1 = nullptr; // 统计
    QPushButton* Command4 = nullptr; // 输出EXCEL
    QPushButton* Command3 = nullptr; // 关闭明细
    QPushButton* Command2 = nullptr; // 退出
    QStatusBar* StatusBar1 = nullptr; // operator panels, message, date and time

    void Command1_Click();
    void MSFlexGrid1_Click(int row, int col);
    void Command3_Click();
    void Command4_Click();

    energy::ReportScope scope() const;
    bool detailShown() const;

private:
    QStackedLayout* m_stack = nullptr;
    QLabel* m_message = nullptr;
    // The summary's rows as shown, one per grid line.
    QList<energy::SummaryGridRow> m_rows;
};
