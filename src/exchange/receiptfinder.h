#pragma once
// The receipt finder of the two exchange screens: the screen's search conditions
// above the list of the receipts found ("票据列表", widened and restored by its
// "展开"/"恢复" mark), and beside it the chosen receipt with its lines. What differs
// between the screens is handed in once: the conditions, the list's width, the
// frame and columns of the lines, and each search and reading of lines, which run
// the screen's own data access. The screen keeps what it does with a chosen receipt.
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "common/guarded.h"
#include "common/listscreen.h"

class Grid;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

class ReceiptFinder : public QWidget {
public:
    // A receipt found: listed under a node for its group (its book) when it has one,
    // else at the top of the list.
    struct Found {
        qint64 id = 0;
        QString group;
        QString text;
    };
    struct Setup {
        QString headingName;       // the "票据列表" label's object name
        int listWidth = 230;       // width of the list and of the conditions above it, in pixels
        QString viewName;          // object name of the frame round the chosen receipt; empty: no frame
        QList<GridColumn> columns; // the lines grid
        QList<int> shadedColumns;  // the account columns, on their own ground
        bool linesShareWidth = false; // the lines' columns share the grid's width as it is resized
    };
    ReceiptFinder(const Setup& setup, QWidget* parent);

    // The screen's parts around the finder's own: conditions above the list, the
    // chosen receipt's head above its lines and its foot below them (both inside the
    // frame), and the screen's panels above and below the frame.
    void setConditions(QWidget* conditions);
    void setReceiptParts(QWidget* head, QWidget* foot);
    void addAbove(QWidget* w);
    void addBelow(QWidget* w, int stretch);
    void setViewStretch(int stretch);
    // The frame the chosen receipt's head and foot belong to.
    QWidget* view() const { return m_view; }

    // Runs a search (busy pointer, guarded) and lists what it found. False when it
    // failed (told by `report`, or as the system's error message); the list then keeps
    // its receipts.
    bool find(const std::function<QList<Found>()>& search, const FailureReport& report = {});
    // The receipt of a node: 0 for a group node or none.
    qint64 receiptOf(const QTreeWidgetItem* node) const;
    // Reads the chosen receipt's lines (busy pointer, guarded) and shows them, one row
    // each, the row's number as its id. False when the reading failed.
    bool showLines(const std::function<QList<QStringList>()>& read);
    void clearLines();
    // A receipt leaves the list (exchanged, or put on the screen's own list) or comes back.
    void remove(qint64 id);
    void add(const Found& f);
    // No receipt listed; no line row at all (the heading alone).
    void clearFound();
    void dropLines();
    // The lines grid's columns, a blank line added, and the current line's row (from 1).
    int lineColumns() const;
    void addBlankLine();
    int currentLineRow() const;

    // A node of the list clicked; a line clicked (its row, from 1).
    std::function<void(QTreeWidgetItem* node)> nodeClicked;
    std::function<void(int row)> lineClicked;

    // "展开" widens the list over the receipt; "恢复" gives it back its width.
    void widenClicked(); // Label2
    bool widened() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_heading = nullptr;        // "票据列表", named by the screen
    QPushButton* m_widenMark = nullptr; // Label2: widen / restore mark: "展开" / "恢复"
    bool m_widened = false;             // the list widened ("展开" pressed; Label2 then restores it), with its caption
    QTreeWidget* m_found = nullptr;     // TreeView1: the receipts found, under their books
    Grid* m_linesGrid = nullptr;        // MSFlexGrid1: the chosen receipt's lines, one row each

    QTreeWidgetItem* groupNode(const QString& group);
    void placeList();
    Setup m_setup;
    QWidget* m_view = nullptr;
    QWidget* m_listPlace = nullptr;
    QVBoxLayout* m_left = nullptr;
    QVBoxLayout* m_right = nullptr;
    QVBoxLayout* m_viewLayout = nullptr;
};
