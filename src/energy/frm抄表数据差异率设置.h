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

    void refreshClicked(); // Command1
    // Shows the offices read for the kind on the grid, and keeps them.
    void showRows(const QList<energy::RateRow>& rows, const QString& kind);
    void rateGridClicked(); // MSFlexGrid1
    // Enter in the editing box.
    void commitRate();
    void saveAllClicked(); // Command2
    // Asks for the file, then writes it.
    void exportClicked(); // Command4
    // Writes the workbook for the chosen path; false when it failed (told).
    bool exportTo(const QString& chosenPath);
    QString kind() const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QLabel* m_captions[2] = {}; // Label1: 0 the title "管理处能耗差异率设置", 1 "表具种类"
    QComboBox* m_kindBox = nullptr; // Combo1: meter kinds (item data: the kind's ID)
    QPushButton* m_refreshButton = nullptr; // Command1: 刷新
    QCheckBox* m_copyDown = nullptr; // Check1: 复制数据
    Grid* m_rateGrid = nullptr; // MSFlexGrid1: the offices and their rates, a "保存" cell on each line
    QLineEdit* m_rateEditor = nullptr; // txtGRD: the rate cell editor
    QWidget* m_bottomStrip = nullptr; // Picture1: the bottom strip: hint, progress and buttons
    QPushButton* m_saveAllButton = nullptr; // Command2: 全部保存
    QPushButton* m_closeButton = nullptr; // Command3: 关闭
    QPushButton* m_exportButton = nullptr; // Command4: 导出Excel
    QLabel* m_hint = nullptr; // Label2: hint "提示 : 能耗差异率数值为百分比值"
    QProgressBar* m_saveProgress = nullptr; // ProgressBar1: the rows of "全部保存" as they are saved
    QStatusBar* m_operatorStatus = nullptr; // StatusBar1: operator, department, date

    void saveCurrentRow();
    bool zeroRateRefused(int row);

    // The offices as loaded, one per grid line, and the kind they were loaded for: what
    // the grid shows and what is saved and exported. The editor's rate comes in when it
    // is confirmed.
    QList<energy::RateRow> m_rows;
    QString m_rowsKind;
};
