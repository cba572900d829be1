#pragma once
// The main menu as one table: every entry with its control name, caption,
// visibility, opening style and the form it opens. A screen is plugged in by
// registering its form name (ScreenRegistry); the table already names it.
#include <QList>
#include <QString>

enum class OpenStyle {
    None,                  // top-level menus, separators, items without an action
    Child,                 // shown without waiting, brought to the front
    ChildHourglass,        // the same under the hourglass pointer
    ChildHourglassPending, // pending events first, then as ChildHourglass
    ChildNotRaised,        // shown, no separate bring-to-front
    Modal,                 // a dialog of its own, shown modally
    WebPage,               // the configured contact address in the browser
    Exit,
    Logout,
};

// Whether the menu rights set an entry (Granted) or never disable it (Exempt).
enum class MenuRight { Granted, Exempt };

struct MenuEntry {
    enum Kind { TopLevel, Item, Separator };
    QString name; // control name, the key of the menu rights
    QString caption;
    Kind kind = Item;
    QString parent; // the top-level menu an item or separator belongs to
    bool visible = true;
    OpenStyle style = OpenStyle::None;
    QString form; // the form name the item opens
    MenuRight right = MenuRight::Granted;
};

const QList<MenuEntry>& menuEntries();
const MenuEntry* findMenuEntry(const QString& name);
// Entries the menu rights never disable.
bool isExemptMenuEntry(const QString& name);
