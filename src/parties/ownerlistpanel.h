#pragma once
// The owner screen's list of an office's owners (MSFlexGrid1), one per row with its
// id in row data, ended owners greyed. The panel keeps the owners it listed and the
// held area each row shows; the screen asks it for the owner of a row.
#include <QList>
#include <QWidget>
#include <functional>

#include "common/decimal.h"
#include "parties/frmowner_columns.h"

class Grid;

class OwnerListPanel : public QWidget {
public:
    explicit OwnerListPanel(QWidget* area);

    // The list emptied, with what it kept.
    void clear();
    // Lists the owners afresh, numbered from 1.
    void showOwners(const QList<parties::owners::Owner>& list);
    // The current row when it holds an owner; -1 when none.
    int currentRow() const;
    // The kept owner of a row; nullptr for a row without one.
    parties::owners::ListedOwner* ownerAt(int row);
    // Writes an owner's cells in its row and keeps it there.
    void writeOwner(int row, const parties::owners::Owner& o);
    // A numbered row at the end for an owner just added, made current; returns it.
    int appendRow();
    // The held area shown (and kept) in the current row; none for a zero area.
    void showArea(const Decimal& total);
    void markTerminated(int row);
    void removeRow(int row);

    // The list on or off while a panel is open over it.
    void setLocked(bool locked);
    // Drawing held back while the list is filled, and let go after.
    void setRedraw(bool on);
    void selectRow(int row);

    // Told when the user clicks a cell of the list.
    std::function<void()> onClicked;

private:
    Grid* m_grid = nullptr; // MSFlexGrid1

    QList<parties::owners::ListedOwner> m_owners; // one per owner row
};
