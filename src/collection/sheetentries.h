#pragma once
// A sheet choice box lists each free sheet of a book by its number, with the sheet's
// id as the entry's data and the number under SheetNumberRole: the chosen number is
// read from the entry, never from what the box shows.
#include <QComboBox>
#include <QString>

namespace collection {

inline constexpr int SheetNumberRole = Qt::UserRole + 1;

inline void addSheetEntry(QComboBox* box, const QString& number, qint64 id)
{
    box->addItem(number, id);
    box->setItemData(box->count() - 1, number, SheetNumberRole);
}

// The chosen entry's sheet number; empty when none is chosen.
inline QString chosenSheetNumber(const QComboBox* box)
{
    return box->currentIndex() < 0 ? QString() : box->currentData(SheetNumberRole).toString();
}

} // namespace collection
