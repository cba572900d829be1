#pragma once
// The receivables of one fee period on the fee standard screen ("Frame4"): the list
// with its count and total against the period's amount, the generation at the
// precision chosen on the command strip, hand edits typed into the list's cells,
// the delete of a row and the export. The panel keeps the rows it listed, one typed
// row per list row; the edits go into those rows and the save takes them. Its parts:
// the command strip (ReceivableCommandBar), the box typed into a cell
// (ReceivableCellEditor) and the due months from a chosen row on (DueMonthPanel).
#include <QGroupBox>
#include <QList>

#include "common/decimal.h"
#include "receivables/periodrows.h"

class DueMonthPanel;
class Grid;
class QLabel;
class ReceivableCellEditor;
class ReceivableCommandBar;

class PeriodReceivablesPanel : public QGroupBox {
public:
    // The due-month panel opens over `screen`, beside the row button.
    explicit PeriodReceivablesPanel(QWidget* screen);

    // The period whose receivables the list shows (0: none).
    void setPeriod(qint64 periodId) { m_periodId = periodId; }
    // The period's amount as the screen shows it: the list's total is held against it.
    void setPeriodAmount(const Decimal& amount) { m_periodAmount = amount; }
    // A settled contract: generation, checking, adding, deleting and saving stay disabled.
    void setSettled(bool settled);
    // The precision chosen under the list (Option5: 元, 角, 分), in decimals.
    int precision() const;

    // The list, its labels, the cell editor and the due-month panel emptied.
    void clear();
    // The list's rows alone emptied.
    void clearList();
    // The boxes typed for one period: the cell editor and the due-month boxes.
    void clearBoxes();
    // The frame with the generation, checking and adding commands.
    void setCommandsEnabled(bool on);
    // Deleting and saving a row wait for a row to be clicked again.
    void disableRowCommands();
    bool hasRows() const { return !m_rows.isEmpty(); }
    void hideCellEditor();
    void hideRowButton();

    void listReceivables();                      // also Command9
    void generate();                             // Command6
    void receivableClicked(int row, int column); // a click on MSFlexGrid2
    void editorEnter();                          // Enter in Text7
    void addReceivable();                        // Command10
    void saveReceivables();                      // Command8
    void deleteReceivableClicked();              // Command7
    void exportReceivables();                    // Command11
    void assignDueMonthsClicked();               // Command13

private:
    // One list row: the stored receivable (id 0 for one added on the screen) with the
    // figures as shown or typed, and whether the cashier's desk has touched it.
    struct Row {
        receivables::ReceivableEdit edit; // id, charge month (YYYY-MM), range, amount, price, quantity, description
        bool collected = false;           // a collection date or a receipt number
        bool refunded = false;
        bool edited = false;              // typed into since the last save
    };

    void wire();
    void openCellEditor(int row, int column);
    QString typedText(const Row& r, int column) const;
    void setTypedText(Row& r, int column, const QString& text);
    Row* rowAt(int gridRow);

    qint64 m_periodId = 0;
    Decimal m_periodAmount;
    QList<Row> m_rows; // one per list row, in list order

    Grid* m_list = nullptr;                       // MSFlexGrid2
    ReceivableCellEditor* m_cellEditor = nullptr; // Text7
    DueMonthPanel* m_dueMonths = nullptr;         // Command12 and Picture3
    QLabel* m_rowCount = nullptr;                 // Label4(0)
    QLabel* m_rowTotal = nullptr;                 // Label4(1)
    ReceivableCommandBar* m_commands = nullptr;   // Picture2 and Picture1
};
