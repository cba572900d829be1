#pragma once
// "提醒设置": the contract expiry and arrears reminder settings of the signed-in
// user's department and post.
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class Frm合同提醒设置 : public QWidget {
public:
    explicit Frm合同提醒设置(QWidget* parent = nullptr);

    void Form_Load();
    void Command1_Click(); // keeps the contract expiry reminder
    void Command3_Click(); // keeps the arrears reminder

    QGroupBox* expiryFrame = nullptr;          // Frame1 "合同提醒设置"
    QLabel* daysAheadLabel = nullptr;          // labDJDY "合同到期提前天数"
    QLineEdit* Text1 = nullptr;                // days ahead of the end date
    QCheckBox* Check3 = nullptr;               // "合同到期提醒功能开启"
    QPushButton* saveExpiryButton = nullptr;   // Command1 "保存" (the expiry reminder)
    QGroupBox* arrearsFrame = nullptr;         // Frame2 "欠费提醒设置"
    QCheckBox* Check1 = nullptr;               // "欠费提醒统计功能开启"
    QPushButton* saveArrearsButton = nullptr;  // Command3 "保存" (the arrears reminder)
    QPushButton* closeButton = nullptr;        // Command2 "退出"
};
