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
    void saveExpiryClicked();  // Command1: keeps the contract expiry reminder
    void saveArrearsClicked(); // Command3: keeps the arrears reminder

private:
    // Controls by role, the control name beside each.
    QGroupBox* expiryFrame = nullptr;         // Frame1 "合同提醒设置"
    QLabel* daysAheadLabel = nullptr;         // labDJDY "合同到期提前天数"
    QPushButton* saveExpiryButton = nullptr;  // Command1 "保存" (the expiry reminder)
    QGroupBox* arrearsFrame = nullptr;        // Frame2 "欠费提醒设置"
    QPushButton* saveArrearsButton = nullptr; // Command3 "保存" (the arrears reminder)
    QPushButton* closeButton = nullptr;       // Command2 "退出"
    QLineEdit* m_daysAhead = nullptr; // Text1: days ahead of the end date
    QCheckBox* m_expiryOn = nullptr;  // Check3: "合同到期提醒功能开启"
    QCheckBox* m_arrearsOn = nullptr; // Check1: "欠费提醒统计功能开启"
};
