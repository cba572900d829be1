#pragma once
// The spreadsheet export window: the user ticks the columns of a grid to export
// and names the workbook; the window writes one worksheet of it (the title in
// A1, the caller's condition line in A2, the print date in A3, the ticked
// columns of every grid row from row 4).
//
// Callers either set Tag and call Config(grid, sheet, title), or fill the
// chooser (Grid1), Grid, Text1[1] and Text1[2] themselves; then they show it.
#include <QDate>
#include <QPointer>
#include <QWidget>

#include "common/grid.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QStatusBar;
class QToolBar;
class QToolButton;
class Worksheet;

class frmToExcel : public QWidget {
public:
    explicit frmToExcel(QWidget* parent = nullptr);

    // The one shared window: created when first asked for, discarded when closed.
    static frmToExcel* shared();

    // The condition line written into A2.
    QString Tag;

    void Config(::Grid* grid, const QString& sheetName, const QString& title);
    // As Config, the columns taken as the grid shows them: its heads, alignments and
    // widths, every one ticked, neither fitted nor joined with a second heading row.
    void ConfigAsShown(::Grid* grid, const QString& sheetName, const QString& title);
    // The document's title and sheet name (Text1(1), Text1(2)), and the file (Text1(0)).
    void setNames(const QString& title, const QString& sheetName);
    void setFileName(const QString& path);
    // Writes the worksheet into the workbook named in Text1[0]; false (with
    // lastError()) when nothing was saved.
    bool To_Execl(::Grid* grid, const QString& title, const QString& sheetName);
    // The same for the grid Config was given.
    bool To_Execl(const QString& title, const QString& sheetName);
    // Config (or ConfigAsShown) was last given `grid`, and it is still there.
    bool isConfiguredFor(const ::Grid* grid) const;
    QString lastError() const { return m_error; }

    // The worksheet To_Execl writes, without touching any file (for callers that
    // put it into a workbook of their own, and for tests).
    bool buildWorksheet(const ::Grid& grid, const QString& title, const QString& sheetName, ::Worksheet* out);

    // The date printed in A3 (today unless set).
    void setPrintDate(const QDate& d) { m_printDate = d; }

    // The toolbar's buttons and the browse button, as the user presses them.
    void exportClicked();
    void browseClicked();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QPointer<::Grid> m_grid;           // the grid to export (read only; empty when the grid is gone)
    ::Grid* m_columnChooser = nullptr; // Grid1: the column chooser: the grid's headings, "√" under each column to export
    QLineEdit* m_fields[3] = {}; // Text1: 0 Excel文件路径和名称, 1 文档标题, 2 工作表名称
    QLabel* m_fieldCaptions[3] = {}; // Label1: the captions of Text1, index for index
    QCheckBox* m_startSpreadsheet = nullptr; // Check1: start the spreadsheet program after the export: "输出时启动Microsoft Excel程序"
    QToolButton* browseButton = nullptr; // Command1: chooses the workbook file ("选择文件")
    QToolBar* toolbar = nullptr;         // Toolbar1: "输  出" and "退  出"
    QStatusBar* hintBar = nullptr;       // StatusBar1: how to tick and untick columns

    // The grid's heads, head alignments and widths into the column list, every one ticked.
    void copyColumns(const ::Grid* grid);
    void tickCurrentColumn();
    QString m_error;
    QDate m_printDate;
    bool m_centred = false;
};
