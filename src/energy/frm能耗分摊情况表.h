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

    void toggleConditionsClicked(); // Label6
    void runClicked(); // Command1
    void meterGridClicked(); // MSFlexGrid1
    void exportClicked(); // Command4

    energy::ReportScope scope() const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* m_strip = nullptr; // Picture2: the strip
    QLabel* m_toggleConditions = nullptr; // Label6: 隐藏条件 / 显示条件
    QWidget* m_conditionPanel = nullptr; // Picture3: the condition panel
    CodedCombo* m_officeBox = nullptr; // Combo1: office "区域"
    Grid* m_meterGrid = nullptr; // MSFlexGrid1: the top-level meters: 总表编号, 分摊金额, 帐单金额
    QComboBox* m_kindBox = nullptr; // Combo2: meter kind "表具种类"
    DateBox* m_monthBox = nullptr; // DTPicker1: month "统计年月" (yyyyMM)
    QPushButton* m_runButton = nullptr; // Command1: 统计
    QPushButton* m_exportButton = nullptr; // Command4: 输出EXCEL
    QPushButton* m_exitButton = nullptr; // Command3: 退出
    QLabel* m_title = nullptr; // Label5: title
    Grid* m_usageGrid = nullptr; // MSFlexGrid2: the clicked meter's usage lines
    QStatusBar* m_operatorStatus = nullptr; // StatusBar1: operator panels, date and time

    // The top-level meters as listed, one per line of the first grid.
    QList<energy::TopMeterReading> m_topMeters;
    bool m_openedMaximised = false;
};
