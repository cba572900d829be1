#pragma once
// The owner screen's fee standard panel ("Picture7", 收费标准设置) of one household
// account: its standards, one per row, the editor of the chosen or a new one, and the
// department picker. The panel keeps the account it was opened for and the standards
// it lists; the screen places it and is told when the user leaves it.
#include <QList>
#include <functional>

#include "common/overlaypanel.h"
#include "parties/frmowner_columns.h"

class CodedCombo;
class DateBox;
class Grid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidget;

class OwnerFeePanel : public OverlayPanel {
    Q_OBJECT
public:
    explicit OwnerFeePanel(QWidget* area);

    // The fee items (Combo3, "code name" with the code as item data) and the departments.
    void loadChoices();
    // Lists the account's standards: the first one is chosen, or a new one is begun when
    // it has none. False when the read failed (the panel then stays closed).
    bool open(qint64 accountId);

    void lineClicked(); // a click on MSFlexGrid3
    void toggleAdd();   // Command16 新增 / 取消新增
    void save();        // Command17
    void remove();      // Command18
    void leave();       // Command19, the close mark

    // Told when the user leaves the panel, after it is hidden.
    std::function<void()> onLeave;

    // No fee item chosen (as the screen opens).
    void chooseNoItem();

private:
    Grid* m_standards = nullptr;                // MSFlexGrid3
    CodedCombo* m_itemChoice = nullptr;    // Combo3
    QLineEdit* m_rateBox = nullptr;           // Text3
    QCheckBox* m_byAreaCheck = nullptr;         // 按面积
    QRadioButton* m_precisionOptions[3] = {}; // 元, 角, 分
    QComboBox* m_roundingChoice = nullptr;       // 取舍方式
    QLineEdit* m_departmentBox = nullptr;     // Text4
    QPushButton* m_departmentButton = nullptr; // Command13
    DateBox* m_startBox = nullptr;         // Text5 with Command14
    DateBox* m_endBox = nullptr;           // Text6 with Command15
    QLineEdit* m_startText = nullptr;          // Text5's text
    QLineEdit* m_endText = nullptr;            // Text6's text
    QToolButton* m_startButton = nullptr;  // Command14
    QToolButton* m_endButton = nullptr;    // Command15
    QLineEdit* m_noteBox = nullptr;           // Text7
    QPushButton* m_addButton = nullptr;    // Command16
    QPushButton* m_saveButton = nullptr;   // Command17
    QPushButton* m_deleteButton = nullptr; // Command18
    QPushButton* m_leaveButton = nullptr;  // Command19
    QTreeWidget* m_departmentTree = nullptr;

    // A new standard being entered ("新增" pressed; the button then cancels it), with its caption.
    void setAdding(bool on);
    void enableEnd(bool on);
    QString itemEntryOf(const QString& code) const;
    QString departmentEntryOf(const QString& number) const;
    void showLine(int row, const parties::ownerfees::Standard& s, const QString& itemText, const QString& deptText);
    const parties::owners::ListedFee* lineAt(int row) const;

    qint64 m_account = 0;
    bool m_adding = false;
    QString m_department;                     // the code of the department Text4 shows: chosen in the tree, typed, or the line's
    QList<parties::owners::ListedFee> m_fees; // one per standard row, in list order
    QLabel* m_endCaption = nullptr;           // 停止日期
};
