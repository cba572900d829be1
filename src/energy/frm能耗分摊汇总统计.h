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

    QLabel* Label5 = nullptr;
    Grid* MSFlexGrid1 = nullptr; // summary
    Grid* MSFlexGrid2 = nullptr; // detail
    CodedCombo* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    DateBox* DTPicker1 = nullptr;
    QPushButton* Command1 = nullptr; // 统计
    QPushButton* Command4 = nullptr; // 输出EXCEL
    QPushButton* Command3 = nullptr; // 关闭明细
    QPushButton* Command2 = nullptr; // 退出
    QStatusBar* StatusBar1 = nullptr;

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
