#pragma once
// The monthly report window's three tab pages, each with its own choices and grid:
// by unit (an office, a building of it, its units), by building (an office and its
// buildings) and by office (the offices). The lists tick their rows; the first row
// "(所有)" of the unit and building lists ticks the others.
#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "common/reportframe.h"
#include "reference/reference_data.h"

class Grid;
class PrintSurface;
class QComboBox;
class QFont;
class QListWidget;
class QListWidgetItem;

namespace reports::monthwindow {

// A tickable row of a list, unticked, its code or id in the item data.
QListWidgetItem* addTickRow(QListWidget* list, const QString& text, const QVariant& data = QVariant());
// A text's width in twips in a font.
int twipsOf(const QFont& font, const QString& text);
// A report grid: the headings (measured in `headFont`), two fixed columns, one empty
// row; a right-click asks, then hands the grid to the export window.
Grid* makeReportGrid(const QString& name, bool unitGrid, const QFont& headFont);
// Shows a run's rows; none: the header and one empty row. Columns widen to their texts
// (in the wider of `measureFont` and the grid's own font), never narrow.
void showRows(Grid* grid, const QList<QStringList>& rows, const QFont& measureFont);
// The header and one empty row.
void resetGrid(Grid* grid);

class Printing;
class Run;

// A tab page with its grid, which a run fills and the print prints.
class GridTab : public QWidget {
public:
    // Starts `work` for the tab's grid (Run::start); false when a run is going.
    bool startRun(Run& run, const QString& operation, ReportRunner::Work work, const std::optional<QList<int>>& officeMonths);
    // Prints the tab's grid (Printing::print).
    void print(Printing& printing, const QString& currentItem, const QStringList& tickedItems, const QString& fromMonth,
               const QString& toMonth, PrintSurface& printer, const std::function<void(const QString&)>& tell);

protected:
    // The tab's grid, once made.
    void setReportGrid(Grid* grid) { m_reportGrid = grid; }

private:
    Grid* m_reportGrid = nullptr;
};

// Tab 0, "按单元统计": commercial property is not counted by unit, so nothing is run
// from it; it still lists the buildings of the office and the units of the building.
class UnitTab : public GridTab {
public:
    explicit UnitTab(const QFont& headFont);
    void listOffices(const QList<reference::OfficeChoice>& offices);

private:
    QComboBox* m_unitOffice = nullptr;   // cbo小区_0: office ("选择管理项目"), code in the item data
    QComboBox* m_unitBuilding = nullptr; // cbo楼: building of that office ("选择楼"), id in the item data
    QListWidget* m_units = nullptr;      // lst单元: units of that building ("选择单元"), ticked, row 0 "(所有)"
    Grid* m_unitGrid = nullptr;          // Grd单元: by-unit grid

    void officeChosen();
    void buildingChosen();

    bool m_ticking = false; // the list is being filled or ticked by the "(所有)" rule
};

// Tab 1, "按楼统计".
class BuildingTab : public GridTab {
public:
    explicit BuildingTab(const QFont& headFont);
    void listOffices(const QList<reference::OfficeChoice>& offices);
    // The ticked buildings' ids ("(所有)" only ticks the others).
    QList<qint64> tickedBuildings() const;

private:
    QComboBox* m_buildingOffice = nullptr; // cbo小区_1: office ("选择管理项目"), code in the item data
    QListWidget* m_buildings = nullptr;    // lst楼: buildings of that office ("选择楼"), ticked, row 0 "(所有)"
    Grid* m_buildingGrid = nullptr;        // Grd楼: by-building grid

    void officeChosen();

    bool m_ticking = false; // the list is being filled or ticked by the "(所有)" rule
};

// Tab 2, "按管理项目统计".
class OfficeTab : public GridTab {
public:
    explicit OfficeTab(const QFont& headFont);
    void listOffices(const QList<reference::OfficeChoice>& offices);
    // The ticked offices' codes.
    QStringList tickedOffices() const;

private:
    QListWidget* m_offices = nullptr; // List1: offices, ticked, code in the item data
    Grid* m_officeGrid = nullptr;     // MSFlexGrid1: by-office grid
};

} // namespace reports::monthwindow
