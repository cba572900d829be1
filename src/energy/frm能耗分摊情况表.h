#pragma once
// The month's top-level meters of an office and kind with their charged amount and bill,
// and for a clicked meter the receivables of its direct sub-meters: own use, subsidy,
// apportioned share and surcharge, with totals; the sub-meter list exports to a workbook.
#include <QWidget>

#include "energy/apportioningreports.h"

class CodedCombo;
class DateBox;
class Grid;
class QComboBox;
class QLabel;
class QPushButton;
class QStatusBar;

class frm能耗分摊情况表 : public QWidget {
public:
    explicit frm能耗分摊情况表(QWidget* parent = nullptr);

    QWidget* Picture2 = nullptr; // the strip
    QLabel* Label6 = nullptr;    // 隐藏条件 / 显示条件
    QWidget* Picture3 = nullptr; // the condition panel
    CodedCombo* Combo1 = nullptr;  // office "区域"
    Grid* MSFlexGrid1 = nullptr;   // the top-level meters: 总表编号, 分摊金额, 帐单金额
    QComboBox* Combo2 = nullptr;   // meter kind "表具种类"
    DateBox* DTPicker1 = nullptr;  // month "统计年月" (yyyyMM)
    QPushButton* Command1 = nullptr; // 统计
    QPushButton* Command4 = nullptr; // 输出EXCEL
    QPushButton* Command3 = nullptr; // 退出
    QLabel* Label5 = nullptr;        // title
    Grid* MSFlexGrid2 = nullptr;   // the clicked meter's usage lines
    QStatusBar* StatusBar1 = nullptr; // operator panels, date and time

    void Label6_Click();
    void Command1_Click();
    void MSFlexGrid1_Click();
    void Command4_Click();

    energy::ReportScope scope() const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The top-level meters as listed, one per line of the first grid.
    QList<energy::TopMeterReading> m_topMeters;
};
