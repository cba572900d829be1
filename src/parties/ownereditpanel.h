#pragma once
// The owner screen's edit panel ("Picture4", 业主信息): one owner's boxes, the
// automatic number and the owner's attribute with its colour sample. The panel starts
// a new owner or the edit of a listed one, keeps which of the two it holds (the number
// box follows the tick only for a new owner), fills its boxes from an owner and reads
// them back; it tells the screen of its save and close.
#include <functional>

#include "common/binder.h"
#include "common/overlaypanel.h"
#include "parties/owners.h"

class CodedCombo;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class OwnerEditPanel : public OverlayPanel {
public:
    explicit OwnerEditPanel(QWidget* area);

    // The owners' attributes ("无" first, then "number name" with the colour).
    void loadAttributes();
    // Shows an owner, with the area its list row shows (the area box is only shown).
    void showOwner(const parties::owners::Owner& o, const QString& area);
    void readOwner(parties::owners::Owner& o) const;

    // A new owner (新增业主信息): the boxes empty, the number as the tick says, the
    // attribute "无".
    void startNew();
    // A listed owner's edit (修改业主信息), with the area its row shows; the number is the
    // row's and stays as it is.
    void startEditing(const parties::owners::Owner& o, const QString& area);
    // A click on the tick: for a new owner the number box reads "自动编号" (read only) or
    // is emptied for typing.
    void followAutoNumber();
    // Tells the first of the number and the name left empty; false then.
    bool requiredFilled() const;
    // Whether the number is given automatically (the tick).
    bool autoNumbered() const;
    // The number a new owner was given, in the number box.
    void showNumber(const QString& number);

    // Told when the user presses 保存 and 关闭.
    std::function<void()> onSave, onCloseButton;

private:
    QLabel* m_title = nullptr; // 新增业主信息 / 修改业主信息
    // Text1(0) … Text1(6): number, name, phone, contact, certificate, area (read only),
    // business type.
    QLineEdit* m_boxes[7] = {};
    QCheckBox* m_autoNumber = nullptr;       // Check1
    CodedCombo* m_attributeChoice = nullptr; // Combo2
    QLabel* m_attributeSample = nullptr;
    QPushButton* m_save = nullptr;           // Command8
    QPushButton* m_closeButton = nullptr;    // Command9

    void paintAttribute();

    RecordBinder<parties::owners::Owner> m_binder;
    bool m_editing = false; // a listed owner's edit, not a new owner
};
