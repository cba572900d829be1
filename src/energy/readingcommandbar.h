#pragma once
// The buttons along the foot of the readings screen: save, bill, delete, print,
// export, import and exit. It holds no state; the screen hears the buttons, and the
// mode shown says which of them a grid offers.
#include <QWidget>
#include <functional>

class QPushButton;

class ReadingCommandBar : public QWidget {
public:
    explicit ReadingCommandBar(QWidget* screen);

    // The meter grid is neither billed nor filled from a workbook.
    void showMode(bool meterMode);
    // The bill button held while a billing runs.
    void setBillEnabled(bool enabled);
    void focusSave();

    // What each button asks of the screen.
    struct Requests {
        std::function<void()> save, bill, remove, print, exportSheet, import, exit;
    };
    void setRequests(const Requests& requests);

private:
    QPushButton* saveButton = nullptr; // Command1: 存盘
    QPushButton* billButton = nullptr; // Command4: 生成应收帐
    QPushButton* deleteButton = nullptr; // Command5: 删除
    QPushButton* printButton = nullptr; // Command2: 打印
    QPushButton* exportButton = nullptr; // Command3: 输出至Excel
    QPushButton* importButton = nullptr; // Command8: 抄表数导入
    QPushButton* exitButton = nullptr; // Command6: 退出
};
