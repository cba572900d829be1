#pragma once
// "票据打印": the fixed receipt form. Its print button is not set up yet ("未设置");
// the text typed into the box shows on the form. It hands nothing back.
#include <QDialog>

class QLabel;
class QLineEdit;

class frm票据打印 : public QDialog {
public:
    explicit frm票据打印(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QLineEdit* Text1 = nullptr;
    QLabel* Label1_1 = nullptr;
    QWidget* Picture1 = nullptr;
};
