#pragma once
// The meter kinds dialog: the kinds with their pictures, added, renamed, given a
// picture and deleted, each written at once.
#include <QByteArray>
#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;

class frm表具类型设置 : public QDialog {
public:
    explicit frm表具类型设置(QWidget* parent = nullptr);

    QListWidget* List1 = nullptr; // the kinds "表具类型列表"
    QLineEdit* Text1 = nullptr;   // the kind's name "表具具类型"
    QLabel* Image1 = nullptr;     // the kind's picture "表具具图片"
    QPushButton* Command1 = nullptr; // 新增 / 取消
    QPushButton* Command2 = nullptr; // 保存
    QPushButton* Command3 = nullptr; // 删除
    QPushButton* Command4 = nullptr; // 加载图片
    QPushButton* Command5 = nullptr; // 清除图片
    QPushButton* cmdExit = nullptr;  // 退出
    QStatusBar* StatusBar1 = nullptr; // empty

    void List1_Click(int row);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    // Takes a picture file as the kind's picture (the file dialog's choice); false
    // with a message when it is no picture, the former picture kept.
    bool loadPicture(const QString& path);
    void Command5_Click();
    QByteArray picture() const { return m_picture; }

private:
    // A new meter kind being entered ("新增" pressed; Command1 then cancels it), with its caption.
    void setAdding(bool on);
    bool m_adding = false;
    void load();
    bool adding() const;
    QByteArray m_picture;
};
