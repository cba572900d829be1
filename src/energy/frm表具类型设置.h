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

    void kindClicked(int row); // List1
    void addClicked(); // Command1
    void saveClicked(); // Command2
    void deleteClicked(); // Command3
    // Takes a picture file as the kind's picture (the file dialog's choice); false
    // with a message when it is no picture, the former picture kept.
    bool loadPicture(const QString& path);
    void clearPictureClicked(); // Command5
    QByteArray picture() const { return m_picture; }

private:
    QListWidget* m_kindList = nullptr; // List1: the kinds "表具类型列表"
    QLineEdit* m_kindName = nullptr; // Text1: the kind's name "表具具类型"
    QLabel* m_kindPicture = nullptr; // Image1: the kind's picture "表具具图片"
    QPushButton* m_addButton = nullptr; // Command1: 新增 / 取消
    QPushButton* m_saveButton = nullptr; // Command2: 保存
    QPushButton* m_deleteButton = nullptr; // Command3: 删除
    QPushButton* m_loadPictureButton = nullptr; // Command4: 加载图片
    QPushButton* m_clearPictureButton = nullptr; // Command5: 清除图片
    QPushButton* m_exitButton = nullptr; // cmdExit: 退出
    QStatusBar* m_statusBar = nullptr; // StatusBar1: empty

    // A new meter kind being entered ("新增" pressed; Command1 then cancels it), with its caption.
    void setAdding(bool on);
    bool m_adding = false;
    void load();
    bool adding() const;
    QByteArray m_picture;
};
