#pragma once
// What the print file screen's panels make alike: the drop buttons and the lists they
// drop over the screen, the small save and cancel marks of the batch editors, the
// sizing of an overlay panel when it opens, and the list of a book's free sheets.
#include <QList>
#include <QString>
#include <QStringList>

#include "collection/deskchoices.h"

class OverlayPanel;
class QLineEdit;
class QListWidget;
class QToolButton;
class QWidget;

namespace invoicing::printfilewindow {

// A down arrow that drops a list; it takes no focus.
QToolButton* dropButton(QWidget* parent, const QString& name);
// A flat mark with a caption ("保存", "取消"); it takes no focus.
QToolButton* iconButton(QWidget* parent, const QString& name, const QString& text);

// A hidden list over the screen holding `items`; a click on an entry puts its text in
// `target` (when given) and hides the list.
QListWidget* dropList(QWidget* screen, const QString& name, const QStringList& items, QLineEdit* target);
// Shows the list under `box` (at least 200 wide, kept inside the screen), or hides it.
void toggleListUnder(QWidget* screen, QListWidget* list, QWidget* box);

// Opens the panel centred, sized to what it holds now (the completion panel grows
// after an export).
void openSized(OverlayPanel* panel);

// Lists the book's free sheets by number, each with its ID as row data, the first one
// current; a failed read is told and lists none. The sheets listed, one per row.
QList<collection::BlankSheet> listFreeSheets(QListWidget* list, const QString& book);

} // namespace invoicing::printfilewindow
