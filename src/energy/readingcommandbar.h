#pragma once
// The buttons along the foot of the readings screen: save, bill, delete, print,
// export, import and exit. It holds no state; the screen wires the buttons, and the
// mode shown says which of them a grid offers.
#include <QWidget>

class QPushButton;

class ReadingCommandBar : public QWidget {
public:
    explicit ReadingCommandBar(QWidget* screen);

    // The meter grid is neither billed nor filled from a workbook.
    void showMode(bool meterMode);

    QPushButton* saveButton = nullptr; // Command1: 存盘
    QPushButton* billButton = nullptr; // Command4: 生成应收帐
    QPushButton* deleteButton = nullptr; // Command5: 删除
    QPushButton* printButton = nullptr; // Command2: 打印
    QPushButton* exportButton = nullptr; // Command3: 输出至Excel
    QPushButton* importButton = nullptr; // Command8: 抄表数导入
    QPushButton* exitButton = nullptr; // Command6: 退出
};
