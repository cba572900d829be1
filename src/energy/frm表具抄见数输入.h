#pragma once
// The monthly meter readings of one office, meter kind and month: the link grid of a
// building's meter-unit links and the grid of the office's master and other meters,
// typed into through a cell editor, saved, billed, printed, exported and filled from
// a workbook.
#include <QDate>
#include <QString>
#include <QWidget>

#include "energy/readingrules.h"
#include "energy/readings.h"
#include "energy/readingsheet.h"

class CodedCombo;
class Grid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedLayout;
class QStatusBar;

class frm表具抄见数输入 : public QWidget {
public:
    explicit frm表具抄见数输入(QWidget* parent = nullptr);

    CodedCombo* Combo1 = nullptr; // office
    QComboBox* Combo2 = nullptr;  // meter kind
    QComboBox* CbLou = nullptr;   // building (item data: L_ID)
    QLineEdit* Text1 = nullptr;   // month
    QPushButton* Command7[2] = {}; // month steps: 0 "◄" earlier, 1 "►" later
    QCheckBox* Check2 = nullptr;   // "上级表及非租户表抄见数": the meter grid instead of the link grid
    QRadioButton* Option1[3] = {}; // 元 角 分
    QRadioButton* Option2[2] = {}; // 横向 纵向
    Grid* MSFlexGrid1 = nullptr;   // link grid: the tenants' meter links and their readings
    Grid* MSFlexGrid2 = nullptr;   // meter grid: the master and non-tenant meters and their readings
    QLineEdit* Text2 = nullptr; // link grid's cell editor
    QLineEdit* Text3 = nullptr; // meter grid's cell editor
    QPushButton* Command1 = nullptr; // 存盘
    QPushButton* Command4 = nullptr; // 生成应收帐
    QPushButton* Command5 = nullptr; // 删除
    QPushButton* Command2 = nullptr; // 打印
    QPushButton* Command3 = nullptr; // 输出至Excel
    QPushButton* Command8 = nullptr; // 抄表数导入
    QPushButton* Command6 = nullptr; // 退出
    QWidget* Picture2 = nullptr;     // the import's busy notice, with its progress and cancel
    QProgressBar* ProgressBar1 = nullptr; // the import's progress
    QPushButton* Command9 = nullptr; // 取消 (the import)
    QStatusBar* StatusBar1 = nullptr; // operator panels and loadPanel
    QLabel* loadPanel = nullptr;     // the record count and load time

    void Combo1_Click();
    void loadCurrentMode();
    void Check2_Click();
    void Command7_Click(int index);
    void MSFlexGrid1_Click();
    void MSFlexGrid2_Click();
    // Enter in an editor; false when the typed text was refused.
    bool confirmLinkEditor();
    bool confirmMeterEditor();
    void Command1_Click();
    void Command5_Click();
    void Command4_Click();
    void Command2_Click();
    void Command3_Click();
    void Command8_Click();
    // Fills the link grid's readings, dates and prices from the workbook, read on a
    // worker thread while the busy notice shows its progress; ends with what it took and
    // skipped, row by row.
    void importWorkbook(const QString& path);
    bool importRunning() const { return m_importControl != nullptr; }
    // The last import's report: the rows it took, then those it skipped and why.
    const QStringList& lastImportReport() const { return m_importReport; }

    energy::Precision precision() const;
    bool meterMode() const;
    // The default reading date of the link grid (the day the screen opened).
    QDate defaultReadingDate() const { return m_defaultDate; }
    void setDefaultReadingDate(const QDate& d) { m_defaultDate = d; }
    QString officeCode() const;
    QString kindName() const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    struct Loaded {
        QString office, kind, month, buildingText;
        qint64 building = 0;
        bool valid = false;
    };
    void loadLinkGrid();
    void loadMeterGrid();
    void hideEditors();
    bool choicesRefused(bool needBuilding);
    energy::EntryFigures figuresOf(int row) const;
    void putFigures(int row, const energy::EntryFigures& f);
    // The kept lines with the figures and dates the grids now hold.
    QList<energy::LinkReading> linkLinesOfGrid() const;
    QList<energy::MeterReading> meterLinesOfGrid() const;
    bool linkBilled(int row) const;
    void setLoadText(const QString& text);

    Loaded m_links;
    Loaded m_meters;
    // The lines as loaded, one per grid line; ids and marks follow each save, delete and billing.
    QList<energy::LinkReading> m_linkRows;
    QList<energy::MeterReading> m_meterRows;
    QDate m_defaultDate;
    QStackedLayout* m_stack = nullptr;
    energy::SheetImport readWorkbookAside(const QString& path, const QString& month);
    void finishImport(const QString& message, const QStringList& skipped, const QStringList& taken);
    struct SheetReadControl* m_importControl = nullptr;
    bool m_closeAfterImport = false;
    int m_meterEditColumn = 0; // the meter grid column the cell editor (Text3) serves
    QStringList m_importReport;
};
