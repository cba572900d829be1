#pragma once
// The command bar across the top of the print file screen (Picture1): export the
// print file, open it, end the printing (the completion panel), the settings, the
// batch's confirmation and the cancel. It holds no state; the screen wires its
// buttons and enables them.
#include <QFrame>

class QPushButton;

class PrintFileCommandBar : public QFrame {
    Q_OBJECT

public:
    // `batch`: the batch's confirmation is shown.
    PrintFileCommandBar(QWidget* screen, bool batch);

    // Command4 takes clicks once the settings are complete.
    void enableExport();
    // Command5 and Command1 take clicks once the print file is exported.
    void enableExportedFile();

signals:
    void exportClicked();    // Command4
    void openFileClicked();  // Command5
    void finishClicked();    // Command1
    void settingsClicked();  // Command8
    void batchDoneClicked(); // Command13
    void cancelClicked();    // Command9

private:
    QPushButton* exportButton;    // Command4 "生成导出文件"
    QPushButton* openFileButton;  // Command5 "浏览导出文件"
    QPushButton* finishButton;    // Command1 "处理结束": the completion panel
    QPushButton* settingsButton;  // Command8 "设置": the settings panel
    QPushButton* batchDoneButton; // Command13 "批打印票据完成"
    QPushButton* cancelButton;    // Command9 "取消打印"
};
