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

    QGroupBox* Frame1 = nullptr;
    QLabel* labDJDY = nullptr;
    QLineEdit* Text1 = nullptr;
    QCheckBox* Check3 = nullptr;
    QPushButton* Command1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command2 = nullptr;
};
