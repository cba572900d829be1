#pragma once
// What list-and-panel screens share: a grid of declared columns whose rows carry
// their record's id in row data, the office choice, the operator status bar,
// overlay panels that lock the list while open, an explicit mode, and one guarded
// call that turns a database failure into the system's error message.
//
// A screen derives from ListScreen, declares its columns, binds its record to its
// boxes (RecordBinder) and wires its commands; the base does the rest.
#include <QList>
#include <QPair>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <utility>

#include "common/grid.h"
#include "common/guarded.h"

class CodedCombo;
class DbError;
class OverlayPanel;
class QStatusBar;

// One declared grid column: its heading, width in twips (-1: the heading's width;
// 0: a hidden column, as for an identity the user never sees) and the alignment
// code of its body cells (Grid::Align…). Headings are centred.
struct GridColumn {
    QString title;
    int width = -1;
    int align = Grid::AlignLeft;
};

// Sets the grid to the declared columns under one fixed heading row (fixed
// columns as they are), and leaves the body empty.
void declareColumns(Grid* grid, const QList<GridColumn>& columns);
// Writes one body row: its cells from column 0 and its id as row data.
void setGridRow(Grid* grid, int row, const QVariant& id, const QStringList& cells);
// Appends a row (see setGridRow); returns its index.
int appendGridRow(Grid* grid, const QVariant& id, const QStringList& cells);
// The row whose id is `id`; -1 when none.
int findGridRow(const Grid* grid, const QVariant& id);

class ListScreen : public QWidget {
    Q_OBJECT
public:
    // Browse: a row is shown, nothing is being typed; Adding: the boxes hold a new
    // record; Editing: the boxes hold changes to the current row's record.
    enum class Mode { Browse, Adding, Editing };
    // "浏览", "新增", "修改".
    static QString modeText(Mode m);

    ListScreen(const QString& formName, const QString& caption, QWidget* parent = nullptr);

    Mode mode() const { return m_mode; }
    void setMode(Mode m);

    // The list; created by makeGrid.
    Grid* grid() const { return m_grid; }
    // The id of a row, and of the current row (invalid when the row has none).
    QVariant rowId(int row) const;
    QVariant currentId() const;

    // The office choice; created by makeOfficeChoice.
    CodedCombo* officeChoice() const { return m_offices; }
    // The chosen office's code; empty when none is chosen.
    QString officeCode() const;
    // Fills the office choice with (code, name) pairs shown as "code name"; nothing chosen.
    void setOffices(const QList<QPair<QString, QString>>& offices);

    // runGuarded (common/guarded.h).
    template <class Work> bool guarded(Work&& work, const FailureReport& report = {}, const PrintFailureReport& printReport = {}) const
    {
        return runGuarded(std::forward<Work>(work), report, printReport);
    }

signals:
    void modeChanged(ListScreen::Mode mode);
    // The user chose an office.
    void officeChosen(const QString& code);

protected:
    Grid* makeGrid(const QString& objectName, const QList<GridColumn>& columns);
    CodedCombo* makeOfficeChoice(const QString& objectName);
    // The operator's status bar at the foot (makeOperatorStatusBar).
    QStatusBar* makeStatusBar();
    // A panel over this screen; while it is open the list and the office choice
    // (and `alsoLocked`) are disabled.
    OverlayPanel* makePanel(const QString& objectName, const QString& title, const QString& closeName = QString(),
                            const QList<QWidget*>& alsoLocked = {});

private:
    Mode m_mode = Mode::Browse;
    Grid* m_grid = nullptr;
    CodedCombo* m_offices = nullptr;
};
