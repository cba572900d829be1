#pragma once
// The customer screen's list of an office's customers (MSFlexGrid1), one per row with
// its id in row data, every other row shaded and the columns widened to their texts.
// The panel keeps the customers it listed; it finds a customer's row, shows a customer
// found, an edited one, a new one and a new name.
#include <QList>
#include <QWidget>
#include <functional>

#include "parties/customers.h"

class Grid;

class CustomerListPanel : public QWidget {
public:
    explicit CustomerListPanel(QWidget* area);

    // Lists the office's customers afresh; a failed read leaves the list empty and says so.
    void refresh(const QString& office);
    bool hasRows() const;
    // The current row; -1 when none.
    int currentRow() const;
    // The kept customer of a row, and its id (row data); nullptr / 0 for none.
    const parties::customers::ListRow* listedAt(int row) const;
    qint64 listedId(int row) const;
    // The current row selected whole, when there is one.
    void selectCurrent();
    // A saved edit of the customer in a row: its contact, phone, tax number, account and
    // attribute, the columns widened to them.
    void showEdited(int row, const parties::customers::Customer& c);
    // A customer just added, in a new row at the end, made current.
    void appendAdded(const parties::customers::Customer& c);
    // The customer's row made current, painted as found and scrolled into view.
    void showFound(qint64 id);
    // A customer's new name in its rows.
    void showNewName(qint64 id, const QString& name);

    // Told when the user clicks a cell of the list, and when they double-click one.
    std::function<void()> onClicked, onDoubleClicked;

private:
    Grid* m_grid = nullptr; // MSFlexGrid1

    void shadeEvenRow(int row);

    QList<parties::customers::ListRow> m_rows; // the listed customers, one per list row
};
