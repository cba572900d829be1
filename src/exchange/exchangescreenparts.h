#pragma once
// What the receipt exchange screen and its panels build and report alike.
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>

#include "collection/deskchoices.h"
#include "common/listscreen.h"

class DbError;
class Grid;
class QComboBox;
class QListWidget;
class QListWidgetItem;
class QToolButton;
class QWidget;

namespace exchange::exchangescreen {

// The ground of a line's account columns.
inline const QColor kAccountBack(230, 210, 240);

// A "…" button that opens a list or the calendar.
QToolButton* pickButton(QWidget* parent, const QString& name);
// A list that opens over the screen, hidden until then.
QListWidget* popupList(QWidget* parent, const char* name);
// The columns of a receipt's lines (the old receipt's and the new one's), hidden ones to `cols`.
QList<GridColumn> lineColumns(int cols);
// A heading row of labels; a null entry is the stretch between them.
QWidget* headingRow(QWidget* parent, std::initializer_list<QWidget*> parts);
// Columns 项目 and 摘要 share what the grid's width leaves beside the others, in
// their designed proportion, never below their designed widths.
void shareWidth(Grid* g, int widthPx);
// The entry's code as item data, -1 when none is chosen.
int kindOf(const QComboBox* box);

// The type and book handlers tell a failure by its number and description.
void tellHandlerError(const DbError& e);
// The new receipt's book handler tells the description alone.
void tellDescription(const DbError& e);

// The department's books of a receipt type, each with its book as item data, none chosen.
void fillBooks(QComboBox* box, const QString& code, collection::BookTypeCheck shared);
// The chosen entry of a book list, as item data; empty when none is chosen.
QString bookOf(const QComboBox* box);
// The blank sheets of a book, each with its id and its number as item data (busy
// pointer; a failure told by `report`). True when the read succeeded and listed a sheet.
bool fillSheets(QListWidget* list, const QString& book, void (*report)(const DbError&));
// The number of a sheet fillSheets listed.
QString sheetNumberOf(const QListWidgetItem* item);

} // namespace exchange::exchangescreen
