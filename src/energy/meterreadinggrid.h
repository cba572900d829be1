#pragma once
// The meter grid of the readings screen (MSFlexGrid2) with its cell editor (Text3): an
// office's master and other meters of one kind and month, the lines kept as loaded.
// What is typed goes into its line when Enter confirms it, the consumption worked out
// again, and the editor moves on along the line, then to the next line's reading; a
// meter whose difference is shared keeps its figures. The lines' ids follow each save
// and delete.
#include <QList>
#include <QWidget>
#include <functional>
#include <initializer_list>

#include "energy/readingchoicestrip.h"
#include "energy/readings.h"

class Grid;
class frmToExcel;
class QLineEdit;

class MeterReadingGrid : public QWidget {
    Q_OBJECT

public:
    explicit MeterReadingGrid(QWidget* parent);

    // The grid emptied, then filled with the office's meters of the kind and month;
    // false (the grid left empty) when the read failed.
    bool load(const QString& office, const QString& kind, const QString& month);
    const LoadedChoices& loaded() const { return m_loaded; }
    int lineCount() const { return int(m_rows.size()); }
    // The grid shows a line below its headings.
    bool showsLines() const;
    // The export window takes the grid with its sheet name and title.
    void configExport(frmToExcel* w, const QString& sheetName, const QString& title) const;

    void gridClicked(); // MSFlexGrid2: the editor over the chosen figure cell
    // Enter in the editor; false when the typed text was refused.
    bool confirmEditor();
    void hideEditor();
    // The date the open editor shows on a line's date cell, left without Enter (another
    // cell clicked, a save), is kept in its line as Enter keeps it when it was typed or
    // the cell is empty (see shownDate); false, nothing kept, when it is no date. A line
    // whose difference is shared keeps its date.
    bool keepShownDate();

    // Checks the lines and saves them under `scope`, each saved line taking its row id;
    // a refused line is told and its cell opened. False when nothing was saved.
    bool save(const energy::ReadingScope& scope);
    // Command5: deletes the chosen line's stored reading after asking, its figures cleared.
    void deleteChosen();

    std::function<void()> onScrolled; // the grid scrolled: the screen's editors close
    std::function<void()> onLastLineDone; // the last line's bill confirmed: the editor closed

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    Grid* grid = nullptr; // MSFlexGrid2: the master and non-tenant meters and their readings
    QLineEdit* editor = nullptr; // Text3: the grid's cell editor

    // Writes the listed cells of a grid line from its kept line.
    void showCells(int row, std::initializer_list<int> columns);

    // The lines as loaded, one per grid line: what the grid shows and what is saved.
    QList<energy::MeterReading> m_rows;
    LoadedChoices m_loaded;
    int m_editColumn = 0; // the column the editor serves
    int m_editRow = -1;   // the line it was opened on; -1: none
    QString m_offered;    // the text it offered there
};
