#pragma once
// The command bar across the top of the print file screen (Picture1): export the
// print file, open it, end the printing (the completion panel), the settings, the
// batch's confirmation and the cancel. It holds no state; the screen wires its
// buttons and enables them.
#include <QFrame>

class QPushButton;

class PrintFileCommandBar : public QFrame {
public:
    // `batch`: the batch's confirmation is shown.
    PrintFileCommandBar(QWidget* screen, bool batch);

    QPushButton* exportButton;    // Command4 "生成导出文件"
    QPushButton* openFileButton;  // Command5 "浏览导出文件"
    QPushButton* finishButton;    // Command1 "处理结束": the completion panel
    QPushButton* settingsButton;  // Command8 "设置": the settings panel
    QPushButton* batchDoneButton; // Command13 "批打印票据完成"
    QPushButton* cancelButton;    // Command9 "取消打印"
};
