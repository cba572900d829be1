#pragma once
// The notice type a layout is designed for, on the row above the designer's command
// bar: the type's name (Text1) and the button (Command9) that drops the list of every
// type (List8) down under it. It keeps the types listed, each with how it names its
// fee items, and tells the screen the type chosen.
#include <QList>
#include <QWidget>
#include <functional>

#include "notices/noticetypes.h"

class QLineEdit;
class QListWidget;
class QPushButton;

class LayoutTypeChoice : public QWidget {
    Q_OBJECT
public:
    explicit LayoutTypeChoice(QWidget* screen);

    // The type list, made on the screen once the work area is (so that the tab order
    // keeps it after the page's text box), and filled with every type.
    void addTypeList();
    void listTypes();

    QString name() const; // the name in Text1, as typed
    void setName(const QString& name);
    // Whether the first listed type of this name names its fee items by display name
    // (false when none is listed).
    bool listedByDisplayName(const QString& name) const;
    // A type the save registered, listed at the end unless a type of its name is.
    void addListed(const QString& name, bool byDisplayName);
    void hideList();

    void listButtonClicked(); // Command9 "通知书": drops the type list down or hides it
    void typeChosen();        // List8: opens the type chosen in the list

    // Told the type chosen in the list.
    std::function<void(const QString& name, bool byDisplayName)> chosen;

private:
    // Controls by role, the control name beside each.
    QLineEdit* nameBox = nullptr;      // Text1: the notice type's name ("通知单格式")
    QPushButton* listButton = nullptr; // Command9 "通知书": drops the type list down
    QListWidget* typeList = nullptr;   // List8: the type list dropped down under Text1

    QWidget* m_screen;
    QList<notices::noticetypes::Type> m_types; // one per row of List8
};
