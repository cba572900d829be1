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

    QListWidget* List1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr; // any text: the save refuses a cap that is no number
    QCheckBox* Check1 = nullptr;
    QCheckBox* chkUp = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;

private:
    // A new commission mode being entered ("新增" pressed; Command1 then cancels it), with its caption.
    void setAdding(bool on);
    bool m_adding = false;
    void 提成模式列表();
    void showMode(qint64 id);
    void idleButtons();
};
