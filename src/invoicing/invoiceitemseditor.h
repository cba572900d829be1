#pragma once
// The invoicing items grid (MSFlexGrid1) with its cell editor: the fee items with
// their display names, taxed accounts, goods codes and names and tax rates, as
// loaded; what is typed into a cell goes into its row when Enter commits it, and
// the editor moves on to the next cell of the row. The taxed-account cell is not
// typed into: its "…" button asks the screen for the account picker.
#include <QList>
#include <QWidget>
#include <functional>

#include "invoicing/invoiceitems.h"

class Grid;
class QLineEdit;
class QToolButton;

class InvoiceItemsEditor : public QWidget {
    Q_OBJECT

public:
    explicit InvoiceItemsEditor(QWidget* parent);

    // Shows `rows`, one per grid row under the headings.
    void showRows(const QList<invoicing::InvoiceItemRow>& rows);
    // The rows shown, with what was typed into them.
    const QList<invoicing::InvoiceItemRow>& rows() const { return m_shown; }

    // Opens the editor over row `row`, column `col` when that cell is typed into
    // (or picked, the account); other cells and the headings leave it closed.
    void openEditorIfEditable(int row, int col);
    void hideEditor();
    // Text1_Enter: the typed text goes into the row, the grid shows it, and the
    // editor moves to the next cell (it closes after the rate).
    void editorEntered();

    // Called when a typed cell is committed, before its row changes.
    std::function<void()> onEdited;
    // Called when the account cell's "…" is pressed.
    std::function<void()> onPickAccount;
    // Called with the grid cell clicked.
    std::function<void(int row, int col)> onCellClicked;

    // The grid takes clicks, or not while a panel is over it.
    void setGridEnabled(bool enabled);
    // The cell editor's text, and putting one there (the account picked).
    QString editorText() const;
    void setEditorText(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    Grid* grid = nullptr;                      // MSFlexGrid1: the fee items
    QLineEdit* cellEditor = nullptr;           // Text1: the cell editor over the grid
    QToolButton* accountPickerButton = nullptr; // Command3: "…" in a taxed-account cell

    void openEditor(int row, int col);
    // The text a row's cell shows (empty outside the rows and the edited columns).
    QString shownCell(int row, int col) const;
    bool editorKeyRefused(const QString& text) const;

    QList<invoicing::InvoiceItemRow> m_shown;
    int m_editRow = -1;
    int m_editCol = -1;
};
