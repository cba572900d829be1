#pragma once
// The lines of a new receipt of an exchange: the grid (MSFlexGrid2) of the lines
// copied from the old receipt, priced at the office's rates and edited in its cell
// editor (Text5), the receipt's amount and tax below them, and the deletion of a
// line. The lines keep what the grid shows; the receipt's type and the office's
// tax mapping are the receipt choices'.
#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>

#include "exchange/exchangerules.h"

class Grid;
class NewReceiptChoices;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class NewReceiptLines : public QObject {
    Q_OBJECT
public:
    // The grid goes into `column`, the receipt's frame's column, under the choices' rows.
    NewReceiptLines(NewReceiptChoices& choices, QFrame* panel, QVBoxLayout* column);
    // The amount and tax on the second row of the strip; the line deletion button made there.
    void placeOnStrip(QFrame* strip, QGridLayout* rows);

    // The lines changed by typing or a deletion: the stored receipt shown takes them.
    // False when it refused them (the deletion is then undone on the panel).
    std::function<bool()> linesChanged;

    // The old receipt's line `old` onto the receipt (or the same line chosen), its cell editor opened.
    void copyLine(const QStringList& old);
    int count() const { return int(m_lines.size()); }
    bool isEmpty() const { return m_lines.isEmpty(); }
    void clear();       // no lines
    void clearTotals(); // the amount and tax boxes emptied
    // A new receipt started: no lines, its amount and tax "0".
    void startNew();
    // The lines' part of the receipt on the panel: amount, tax and the packed lines.
    void fillRecord(exchange::NewReceipt& r) const;
    // A stored receipt's lines and totals shown.
    void showRecord(const exchange::NewReceipt& r);
    void hideEditor();
    // "删除一行" laid into the panel's paging row.
    void placeDeleteButton(QHBoxLayout* row);

    void MSFlexGrid2_Click();
    // A key typed into the cell editor; false when it was refused.
    bool Text5_KeyPress(int code);
    void Command7_Click(); // 删除一行

private:
    Grid* m_lineGrid = nullptr;          // MSFlexGrid2
    QLineEdit* m_cellEditor = nullptr;   // Text5
    QLineEdit* m_amountBox = nullptr;    // Text3(7): the receipt's 金额
    QLineEdit* m_taxBox = nullptr;       // Text3(19): the receipt's 税额
    QPushButton* m_deleteLine = nullptr; // Command7: 删除一行

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    void showLines(const QList<QStringList>& lines);
    // A line onto the receipt and the grid; its grid row.
    int addLine(const QStringList& cells);
    // A cell of a line (row in grid numbers) written into the line and the grid; read from the line.
    void setLineCell(int row, int col, const QString& text);
    QString lineCell(int row, int col) const;
    void receiptTotals();
    void placeEditor();

    NewReceiptChoices& m_choices;
    // The receipt's lines as MSFlexGrid2 shows them (row r is m_lines[r - 1]), kLineCols texts each:
    // copied from the old receipt, priced, and what was typed into the cell editor.
    QList<QStringList> m_lines;
};
