#pragma once
// The workbook panel of a detail summary (Frame3, "输出至Excel"): the workbook's path
// with its "浏览" dialog, a title shown for the user, whether the workbook opens once
// written, and the write of the month's sheet (the month and the grid's rows are the
// screen's, handed over at the write).
#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>

#include "reports/detailsummary.h"

class OverlayPanel;
class QCheckBox;
class QDate;
class QFileDialog;
class QLineEdit;
class QPushButton;
class QWidget;

class SummaryWorkbookPanel : public QObject {
public:
    // The panel opens over `screen`.
    SummaryWorkbookPanel(reports::detailsummary::Kind kind, QWidget* screen);

    void open();
    void close();
    // "浏览": the chosen workbook into the path.
    void browse();
    // The "浏览" dialog as 明细汇总表 opens it: the program folder, no name, one file type,
    // no question when an existing workbook is picked (only the month's sheet is replaced).
    static void setUpDialog(QFileDialog& dialog);
    // Writes `body` (the grid's rows below its header) as the sheet of `month` under the
    // fee items `itemNames`, then closes and opens the workbook when asked: false when
    // nothing was written (a message told why).
    bool write(const QDate& month, const QString& itemNames, const QList<QStringList>& body);

    // Opens a written workbook with the desktop's program ("启动Excel"); tests replace it.
    static std::function<void(const QString&)>& workbookOpener();

    // Command8 pressed.
    std::function<void()> onWrite;

private:
    // The controls by role, each with its form control name (its object name) beside it.
    OverlayPanel* m_panel = nullptr;        // Frame3: the panel, opened by "输出"
    QLineEdit* m_workbookPath = nullptr;    // Text2: workbook path ("输出Excel路径文件名")
    QPushButton* m_browseButton = nullptr;  // Command3: browse: "浏览"
    QLineEdit* m_sheetTitle = nullptr;      // Text1: title ("用户名（标题）"): shown, not read by the write
    QCheckBox* m_openWhenWritten = nullptr; // Check1: open the workbook when written: "启动Excel"
    QPushButton* m_writeButton = nullptr;   // Command8: write: "确定"
    QPushButton* m_closeButton = nullptr;   // Command7: close the panel: "取消"
    reports::detailsummary::Kind m_kind;
    QWidget* m_screen;
};
