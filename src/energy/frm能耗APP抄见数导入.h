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

    void officeChosen(); // Combo2
    void readClicked(); // Command3
    void ratesClicked(); // Command4
    void importClicked(); // Command2
    void metersReadClicked(); // Option1
    // A click in a grid: toggles 检查确认 of the current row.
    void gridClick(bool tenant);
    bool tenantMode() const;
    QString month() const;
    // The records of each grid's last listing, one per data row.
    const QList<energy::AppReadingRow>& records(bool tenant) const { return m_records[tenant ? 0 : 1]; }

    // The last import's rows taken and skipped, with the reasons.
    const QStringList& lastImportReport() const { return m_importReport; }

private:
    // 0 "设置APP抄表数据条件", 1 "能耗APP抄见数分析及导入" (over the grids), 2 "表具种类",
    // 3 "管理处", 4 "抄表年度", 5 "抄表月份", 6 "楼栋列表"
    QLabel* m_captions[7] = {}; // Label1: the captions, by the index above
    QComboBox* m_kindBox = nullptr; // Combo1: meter kind
    CodedCombo* m_officeBox = nullptr; // Combo2: office
    QComboBox* m_yearBox = nullptr; // Combo4: year
    QComboBox* m_monthBox = nullptr; // Combo5: month
    QListWidget* m_buildingList = nullptr; // List1: the office's buildings (item data: L_ID)
    QRadioButton* m_metersRead[2] = {}; // Option1: meters read: 0 "租户表抄见数", 1 "上级表及非租户表抄见数"
    QPushButton* m_readButton = nullptr; // Command3: 读入抄见数
    Grid* m_tenantGrid = nullptr; // MSFlexGrid1: tenant meters
    Grid* m_otherGrid = nullptr; // MSFlexGrid2: other meters
    QPushButton* m_ratesButton = nullptr; // Command4: 差异率设置
    QPushButton* m_importButton = nullptr; // Command2: 导入APP数据
    QPushButton* m_exitButton = nullptr; // Command1: 退出
    QLabel* m_hints[3] = {}; // Label2: hints: 0 the check column, 1 the same-month comparison, 2 the average comparison
    QWidget* m_conditionColumn = nullptr; // Picture1: the condition column
    QWidget* m_gridColumn = nullptr; // Picture2: the grids' column, one grid shown at a time
    QWidget* m_bottomStrip = nullptr; // Picture4: the bottom strip: buttons and hints
    QStatusBar* m_operatorStatus = nullptr; // StatusBar1: operator panels

    Grid* gridOf(bool tenant) const { return tenant ? m_tenantGrid : m_otherGrid; }
    void listInto(bool tenant);

    QList<energy::AppReadingRow> m_records[2];
    // Each grid's listed readings and the user's 检查确认 of each, one per data row.
    QList<energy::AppLine> m_lines[2];
    QList<bool> m_confirmed[2];
    QStringList m_importReport;
};
