#pragma once
// Pieces the panels of the owner billing screens (frm应收款处理, frm业主应收管理) build
// with: a text box of a fixed width, a named list, a grid of headings only, and the tick
// lists whose entries keep their record's number as item data and, in the lists ticked
// by code, the code beside it.
#include <QList>
#include <QStringList>

#include "ownerbilling/naturebilling.h"

class QLineEdit;
class QListWidget;
class QWidget;

namespace ownerbilling {

struct FeeItemEntry;

QLineEdit* narrowBox(QWidget* parent, const QString& name, int width);
QListWidget* namedList(QWidget* parent, const char* name);
// Fee items as tick list entries ticked by code ("code name", the code beside it).
QList<ListEntry> feeItemTicks(const QList<FeeItemEntry>& items);
// The entries listed afresh, none ticked.
void fillTickList(QListWidget* list, const QList<ListEntry>& entries);
// The codes, or the record numbers, of the ticked entries in list order.
QStringList tickedCodes(const QListWidget* list);
QList<qint64> tickedIds(const QListWidget* list);

} // namespace ownerbilling
