#pragma once
// The month's meter readings taken with the phone app: listed for an office, meter
// kind and month beside their history and the office's difference rate (tenant meters,
// or master meters and meters that serve no tenant), confirmed by the user, imported
// as the month's readings.
#include <QList>
#include <QWidget>

#include "energy/appreadings.h"

class CodedCombo;
class Grid;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStatusBar;

class frm能耗APP抄见数导入 : public QWidget {
public:
    explicit frm能耗APP抄见数导入(QWidget* parent = nullptr);

    // 0 "设置APP抄表数据条件", 1 "能耗APP抄见数分析及导入" (over the grids), 2 "表具种类",
    // 3 "管理处", 4 "抄表年度", 5 "抄表月份", 6 "楼栋列表"
    QLabel* Label1[7] = {};
    QComboBox* Combo1 = nullptr;  // meter kind
    CodedCombo* Combo2 = nullptr; // office
    QComboBox* Combo4 = nullptr;  // year
    QComboBox* Combo5 = nullptr;  // month
    QListWidget* List1 = nullptr; // the office's buildings (item data: L_ID)
    QRadioButton* Option1[2] = {}; // meters read: 0 "租户表抄见数", 1 "上级表及非租户表抄见数"
    QPushButton* Command3 = nullptr; // 读入抄见数
    Grid* MSFlexGrid1 = nullptr;     // tenant meters
    Grid* MSFlexGrid2 = nullptr;     // other meters
    QPushButton* Command4 = nullptr; // 差异率设置
    QPushButton* Command2 = nullptr; // 导入APP数据
    QPushButton* Command1 = nullptr; // 退出
    QLabel* Label2[3] = {}; // hints: 0 the check column, 1 the same-month comparison, 2 the average comparison
    QWidget* Picture1 = nullptr; // the condition column
    QWidget* Picture2 = nullptr; // the grids' column, one grid shown at a time
    QWidget* Picture4 = nullptr; // the bottom strip: buttons and hints
    QStatusBar* StatusBar1 = nullptr; // operator panels

    void Combo2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command2_Click();
    void Option1_Click();
    // A click in a grid: toggles 检查确认 of the current row.
    void gridClick(bool tenant);
    bool tenantMode() const;
    QString month() const;
    // The records of each grid's last listing, one per data row.
    const QList<energy::AppReadingRow>& records(bool tenant) const { return m_records[tenant ? 0 : 1]; }

    // The last import's rows taken and skipped, with the reasons.
    const QStringList& lastImportReport() const { return m_importReport; }

private:
    Grid* gridOf(bool tenant) const { return tenant ? MSFlexGrid1 : MSFlexGrid2; }
    void listInto(bool tenant);

    QList<energy::AppReadingRow> m_records[2];
    // Each grid's listed readings and the user's 检查确认 of each, one per data row.
    QList<energy::AppLine> m_lines[2];
    QList<bool> m_confirmed[2];
    QStringList m_importReport;
};
