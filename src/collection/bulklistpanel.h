#pragma once
// "应收列表": the receivables the large payer screen listed, ticked to collect, with
// the total of the list and of the ticked rows and the list's two exports. The panel
// keeps the rows it listed (ids in row data) and the fee item they were listed for;
// a click on a row ticks or unticks it.
#include <QFrame>
#include <QList>
#include <functional>

#include "collection/bulkdata.h"
#include "common/decimal.h"

class Grid;
class QLabel;
class QPushButton;

namespace collection {

class BulkListPanel : public QFrame {
    Q_OBJECT
public:
    explicit BulkListPanel(QWidget* screen);

    // Shows `rows`, listed for `item`: the due ones (month up to `thisMonth`) shaded and
    // ticked, the others ticked too unless `dueOnly`.
    void showRows(const QList<BulkListRow>& rows, const CodeName& item, const QString& thisMonth, bool dueOnly);
    // Empties the list and its totals.
    void clearRows();
    // A click on a grid row ticks or unticks it.
    void MSFlexGrid1_Click(int row);
    // The list export; `path` as chosen in the file dialog.
    void exportList(bool tickedOnly, const QString& path);
    // Turns the grid's drawing back on (after a failed read left it off).
    void redraw();

    const QList<BulkListRow>& rows() const { return m_rows; }
    const CodeName& listItem() const { return m_listItem; }
    Decimal tickedTotal() const;

    // Before a click changes a tick (the screen closes its receipt panel).
    std::function<void()> ticking;

private:
    QLabel* m_title = nullptr;             // Label1(0) "应收列表"
    Grid* m_grid = nullptr;                // MSFlexGrid1: the receivables, ticked to collect
    QLabel* m_totalCaption = nullptr;      // Label1(10) "合计金额："
    QLabel* m_total = nullptr;             // Label1(9): the list's total
    QLabel* m_tickedCaption = nullptr;     // Label1(1) "勾选合计金额："
    QLabel* m_tickedSum = nullptr;         // Label1(2): the ticked rows' total
    QPushButton* m_exportTicked = nullptr; // Label2(0) "导出勾选清单"
    QPushButton* m_exportAll = nullptr;    // Label2(1) "导出清单"

    void showTick(int i);
    QString tickText(int i) const; // the tick column's mark of row i
    void showTotals();

    QList<BulkListRow> m_rows;
    CodeName m_listItem; // the fee item the list was made for
};

} // namespace collection
