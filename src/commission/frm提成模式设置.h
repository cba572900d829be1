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

    // Empties the four boxes and unticks the automatic numbering; m_takeHigher (chkUp) stays.
    void iniText();

    bool adding() const; // Command1 reads "取消新增"
    void listClicked();       // List1
    void autoNumberClicked(); // Check1
    void addClicked();        // Command1
    void saveClicked();       // Command2
    void deleteClicked();     // Command3
    void bandsClicked();      // Command5

private:
    QListWidget* m_modes = nullptr;        // List1: the commission modes, one per line
    QLineEdit* m_code = nullptr;           // Text1: the mode code
    QLineEdit* m_name = nullptr;           // Text2: the mode name
    QLineEdit* m_note = nullptr;           // Text3: the note
    QLineEdit* m_cap = nullptr;            // Text4: any text: the save refuses a cap that is no number
    QCheckBox* m_autoNumber = nullptr;     // Check1: "采用自动编号"
    QCheckBox* m_takeHigher = nullptr;     // chkUp: "取高收费"
    QPushButton* m_addButton = nullptr;    // Command1: add: "新增" / "取消新增"
    QPushButton* m_saveButton = nullptr;   // Command2: save: "保存"
    QPushButton* m_deleteButton = nullptr; // Command3: delete: "删除"
    QPushButton* m_closeButton = nullptr;  // Command4: close: "退出"
    QPushButton* m_bandsButton = nullptr;  // Command5: the mode's bands: "提成模式详细设置"

    // A new commission mode being entered ("新增" pressed; Command1 then cancels it), with its caption.
    void setAdding(bool on);
    bool m_adding = false;
    void 提成模式列表();
    void showMode(qint64 id);
    void idleButtons();
};
