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

    QLabel* Label1[2] = {};
    QComboBox* Combo1 = nullptr; // meter kinds (item data: the kind's ID)
    QPushButton* Command1 = nullptr; // 刷新
    QCheckBox* Check1 = nullptr;     // 复制数据
    Grid* MSFlexGrid1 = nullptr;
    QLineEdit* txtGRD = nullptr;
    QWidget* Picture1 = nullptr;
    QPushButton* Command2 = nullptr; // 全部保存
    QPushButton* Command3 = nullptr; // 关闭
    QPushButton* Command4 = nullptr; // 导出Excel
    QLabel* Label2 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;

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
