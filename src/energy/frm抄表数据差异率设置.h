#pragma once
// The allowed consumption difference rate of each office of the department for one
// meter kind: typed into the grid, saved a row at a time from its "保存" cell or all
// at once, exported to a workbook. One window, shown by the app reading import.
#include <QString>
#include <QWidget>

#include "energy/differencerates.h"

class Grid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

class frm抄表数据差异率设置 : public QWidget {
public:
    explicit frm抄表数据差异率设置(QWidget* parent = nullptr);
    // The one window: made when first asked for, discarded when closed.
    static frm抄表数据差异率设置* shared();

    QLabel* Label1[2] = {}; // 0 the title "管理处能耗差异率设置", 1 "表具种类"
    QComboBox* Combo1 = nullptr; // meter kinds (item data: the kind's ID)
    QPushButton* Command1 = nullptr; // 刷新
    QCheckBox* Check1 = nullptr;     // 复制数据
    Grid* MSFlexGrid1 = nullptr;     // the offices and their rates, a "保存" cell on each line
    QLineEdit* txtGRD = nullptr;     // the rate cell editor
    QWidget* Picture1 = nullptr;     // the bottom strip: hint, progress and buttons
    QPushButton* Command2 = nullptr; // 全部保存
    QPushButton* Command3 = nullptr; // 关闭
    QPushButton* Command4 = nullptr; // 导出Excel
    QLabel* Label2 = nullptr;        // hint "提示 : 能耗差异率数值为百分比值"
    QProgressBar* ProgressBar1 = nullptr; // the rows of "全部保存" as they are saved
    QStatusBar* StatusBar1 = nullptr; // operator, department, date

    void Command1_Click();
    void MSFlexGrid1_Click();
    // Enter in the editing box.
    void commitRate();
    void Command2_Click();
    // Asks for the file, then writes it.
    void Command4_Click();
    // Writes the workbook for the chosen path; false when it failed (told).
    bool exportTo(const QString& chosenPath);
    QString kind() const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void saveCurrentRow();
    bool zeroRateRefused(int row);
    // The loaded office of a grid line with the rate the grid now shows.
    energy::RateRow rateRowOf(int row) const;

    // The offices as loaded, one per grid line, and the kind they were loaded for.
    QList<energy::RateRow> m_rows;
    QString m_rowsKind;
};
