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
    CodedCombo* Combo1 = nullptr;
    Grid* MSFlexGrid1 = nullptr;
    QComboBox* Combo2 = nullptr;
    DateBox* DTPicker1 = nullptr;
    QPushButton* Command1 = nullptr; // 统计
    QPushButton* Command4 = nullptr; // 输出EXCEL
    QPushButton* Command3 = nullptr; // 退出
    QLabel* Label5 = nullptr;        // title
    Grid* MSFlexGrid2 = nullptr;
    QStatusBar* StatusBar1 = nullptr;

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
