#pragma once
// The notice types of one kind, on the left of the notice types screen: the caption,
// the chosen type's name (Text1), the list of the types (List1) with each type's id as
// item data, the box choosing the kind (Check1: types naming their fee items by display
// name) and the type commands under them. It keeps whether a new type is being entered;
// the screen runs the commands across its panels.
#include <QList>
#include <QObject>
#include <functional>
#include <optional>

#include "notices/noticetypes.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QVBoxLayout;
class QWidget;

class NoticeFormatList : public QObject {
public:
    // The controls are made on `screen`, which lays out `layout()`.
    explicit NoticeFormatList(QWidget* screen);

    QVBoxLayout* layout() const { return m_layout; }

    bool byDisplayName() const;
    // The chosen type's id: 0 when no listed type is chosen.
    qint64 chosenId() const;
    // Lists `types` in place of the listed ones, none chosen.
    void listTypes(const QList<notices::noticetypes::Type>& types);
    void clearList();
    void chooseNone();
    // Lists a type just added and chooses it.
    void addChosen(const QString& name, qint64 id);
    // Takes the chosen type off the list, none chosen.
    void removeChosen();

    // A new type being entered ("添加格式" pressed; Command1 then cancels it), with its caption.
    bool adding() const { return m_adding; }
    void setAdding(bool on);

    // What the list's controls ask of the screen: Check1, List1, Command1-3 and Command7.
    struct Requests {
        std::function<void()> byDisplayName, formatChosen, add, save, remove, departments;
    };
    void setRequests(const Requests& requests);
    // The name box (Text1): its text; a type's name shown read only; emptied and open
    // for a new name, focused; a name put back.
    QString name() const;
    void showName(const QString& name);
    void startNewName();
    void setName(const QString& name);
    // The list's current type's name when it is selected.
    std::optional<QString> selectedName() const;
    int count() const;
    // Check1, Command2 and Command3 on or off.
    void enableKindChoice(bool on);
    void enableSave(bool on);
    void enableDelete(bool on);

private:
    // Controls by role, the control name beside each.
    QLineEdit* nameBox = nullptr;              // Text1: the type's name ("收费通知单格式名称"), read only
    QListWidget* list = nullptr;               // List1: the notice types
    QCheckBox* byDisplayNameBox = nullptr;     // Check1: "按显示名设置": the types that name their items by display name
    QPushButton* addButton = nullptr;          // Command1: "添加格式", "取消" while a new type is entered
    QPushButton* saveButton = nullptr;         // Command2: "保存格式"
    QPushButton* deleteButton = nullptr;       // Command3: "删除格式"
    QPushButton* departmentsButton = nullptr;  // Command7: "使用部门设置": opens the using departments panel

    bool m_adding = false;
    Requests m_requests;
    QVBoxLayout* m_layout = nullptr;
};
