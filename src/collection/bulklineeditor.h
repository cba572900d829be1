#pragma once
// The receipt line of a large payer's collection: the line the screen formed from
// the ticked list, shown in the line grid with its totals, its summary, unit price
// or amount edited in place (the other figures following). The editor keeps the line.
#include <QObject>
#include <functional>

#include "collection/bulkmatching.h"
#include "collection/confirmation.h"

class Grid;
class QGridLayout;
class QLineEdit;

namespace collection {

class BulkLineEditor : public QObject {
    Q_OBJECT
public:
    // Lays the line grid out on row `row` of `rows`, its controls on the rows' widget;
    // the totals follow with placeTotals.
    BulkLineEditor(QGridLayout* rows, int row, QObject* parent);
    // The totals row on row `row` of `rows`.
    void placeTotals(QGridLayout* rows, int row);

    // The receipt line, shown in the line grid with its totals: the line the receipt
    // and the booking take as it is.
    void setLine(const receipts::ReceiptLine& line);
    const receipts::ReceiptLine& line() const { return m_line; }
    // A line stands in the grid.
    bool lineShown() const;
    // Blanks the totals (the line stays).
    void clearTotals();

    // The fee item's settings for the office chosen now (nullptr: none); a typed price
    // or amount takes its rate, taxable-income account and goods codes afresh.
    std::function<const FeeItemTax*(const QString& itemCode)> taxOf;

    // Handlers, public for the wiring and for tests.
    void MSFlexGrid2_Click(int row, int col);
    void Text4_Enter();
    void Text1_LostFocus();

private:
    Grid* m_lineGrid = nullptr;        // MSFlexGrid2: the receipt line
    QLineEdit* m_cellEditor = nullptr; // Text4: edits a cell of the line
    QLineEdit* m_totalBox[4] = {};     // Text1: 0 hidden, 1 合计, 2 合计收入, 3 合计税额

    void showLine();

    receipts::ReceiptLine m_line;
    bool m_hasLine = false;
    // 单价 and 金额 as the cashier typed them; empty: as the line formats them.
    QString m_priceText;
    QString m_amountText;
    int m_editColumn = 0; // the line column the cell editor serves
};

} // namespace collection
