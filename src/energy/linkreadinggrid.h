#pragma once
// The link grid of the readings screen (MSFlexGrid1) with its cell editor (Text2): a
// building's tenant meter links of one kind and month, the lines kept as loaded.
// What is typed goes into its line when Enter confirms it and the editor moves on,
// across the line or down the column; a billed line takes nothing. The lines' ids
// and marks follow each save, delete and billing, and a workbook's readings come in
// through the import.
#include <QDate>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <initializer_list>

#include "energy/readingchoicestrip.h"
#include "energy/readingrules.h"
#include "energy/readings.h"
#include "energy/readingsheet.h"

class Grid;
class frmToExcel;
class QLineEdit;

class LinkReadingGrid : public QWidget {
    Q_OBJECT

public:
    explicit LinkReadingGrid(QWidget* parent);

    // The grid emptied, then filled with the building's links of the kind and month;
    // false (the grid left empty) when the read failed.
    bool load(const QString& office, const QString& kind, qint64 building, const QString& buildingText, const QString& month);
    const LoadedChoices& loaded() const { return m_loaded; }
    int lineCount() const { return int(m_rows.size()); }
    // The grid shows a line below its headings.
    bool showsLines() const;
    // The export window takes the grid with its sheet name and title.
    void configExport(frmToExcel* w, const QString& sheetName, const QString& title) const;
    // The shared list print of the grid under `title` and `subtitle`, widths scaled by
    // `referenceWidth` (see PrintGrid); `rowsPerPage` holds a page's body rows on return.
    void printList(const QString& title, const QString& subtitle, double referenceWidth, int& rowsPerPage);
    // The default reading date the editor offers in an empty date cell (the day the screen opened).
    QDate defaultReadingDate() const { return m_defaultDate; }

    void gridClicked(); // MSFlexGrid1: the editor over the chosen figure cell of an unbilled line
    // Enter in the editor; false when the typed text was refused.
    bool confirmEditor();
    void hideEditor();
    void focusEditorIfShown();
    // The date the open editor shows on an unbilled line's date cell, left without Enter
    // (another cell clicked, a save), is kept in its line as Enter keeps it (see
    // shownDate); false, nothing kept, when it shows a text that is no date.
    bool keepShownDate();
    bool billed(int row) const;

    // Checks the lines and saves them under `scope`, each saved line taking its row id;
    // a refused line is told and its cell opened. False when nothing was saved.
    bool save(const energy::ReadingScope& scope);
    // Command5: deletes the chosen line's stored reading after asking, its typed figures cleared.
    void deleteChosen();
    // The links of the lines shown, in the grid's order, and the line of a link (0 when none).
    QList<qint64> shownLinks() const;
    int lineOfLink(qint64 link) const;
    void markBilled(const QList<energy::BilledReading>& billed);
    // The chosen cell shows something (the print needs it).
    bool chosenCellShown() const;

    // The meters of the lines shown, as the grid shows them, and their billed marks.
    QStringList shownMeters() const;
    QList<bool> billedMarks() const;
    // Takes the plan's readings, dates and prices into the unbilled lines and works out
    // every unbilled line's figures at `precision`; a figure too large refuses the whole
    // import (its text returned) and leaves the grid as it was.
    QString takeImport(const energy::SheetPlan& plan, energy::Precision precision);

    std::function<energy::Precision()> precision; // the precision chosen
    std::function<bool()> acrossEntry; // the editor moves across the line
    std::function<void()> onScrolled; // the grid scrolled: the screen's editors close

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    Grid* grid = nullptr; // MSFlexGrid1: the tenants' meter links and their readings
    QLineEdit* editor = nullptr; // Text2: the grid's cell editor

    // Writes the listed cells of a grid line from its kept line.
    void showCells(int row, std::initializer_list<int> columns);
    int shownLines() const;

    // The lines as loaded, one per grid line: what the grid shows and what is saved.
    QList<energy::LinkReading> m_rows;
    LoadedChoices m_loaded;
    QDate m_defaultDate;
    // The cell the editor was opened on (row -1: none) and the text it offered there.
    int m_editRow = -1, m_editCol = -1;
    QString m_offered;
};
