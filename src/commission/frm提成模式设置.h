#pragma once
// Commission modes ("提成模式设置"): the list of modes, a mode's code, name, note,
// cap and take-higher flag, adding (typed or automatic code), editing, deleting a
// mode without bands, and the band screen of the shown mode.
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class frm提成模式设置 : public QWidget {
public:
    explicit frm提成模式设置(QWidget* parent = nullptr);

    // Empties the four boxes and unticks the automatic numbering; chkUp stays.
    void iniText();

    bool adding() const; // Command1 reads "取消新增"
    void listClicked();       // List1
    void autoNumberClicked(); // Check1
    void addClicked();        // Command1
    void saveClicked();       // Command2
    void deleteClicked();     // Command3
    void bandsClicked();      // Command5

    QListWidget* List1 = nullptr; // the commission modes, one per line
    QLineEdit* Text1 = nullptr; // the mode code
    QLineEdit* Text2 = nullptr; // the mode name
    QLineEdit* Text3 = nullptr; // the note
    QLineEdit* Text4 = nullptr; // any text: the save refuses a cap that is no number
    QCheckBox* Check1 = nullptr; // "采用自动编号"
    QCheckBox* chkUp = nullptr; // "取高收费"
    QPushButton* Command1 = nullptr; // add: "新增" / "取消新增"
    QPushButton* Command2 = nullptr; // save: "保存"
    QPushButton* Command3 = nullptr; // delete: "删除"
    QPushButton* Command4 = nullptr; // close: "退出"
    QPushButton* Command5 = nullptr; // the mode's bands: "提成模式详细设置"

private:
    // A new commission mode being entered ("新增" pressed; Command1 then cancels it), with its caption.
    void setAdding(bool on);
    bool m_adding = false;
    void 提成模式列表();
    void showMode(qint64 id);
    void idleButtons();
};
