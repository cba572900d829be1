#pragma once
// "商铺设施设备清单" (Frame1): the facilities of the unit shown, typed into their grid
// (MSFlexGrid1) through the cell editor (Text2). It keeps one line per row as listed,
// with what was typed since, the entry line last; a line that names, sizes or counts
// a facility needs its number before the editor leaves it. Saves and deletes lines.
#include <QGroupBox>
#include <QList>
#include <functional>

#include "property/unitrules.h"

class CellEditor;
class Grid;
class QPushButton;

class UnitFacilitiesPanel : public QGroupBox {
public:
    explicit UnitFacilitiesPanel(QWidget* parent);

    // The unit shown (0 for none); handed in once.
    std::function<qint64()> unit;

    // No lines; with the entry line alone, and the buttons enabled, when `withEntryLine`.
    void reset(bool withEntryLine);
    // The stored lines of a unit and the entry line after them.
    void list(qint64 unitId);
    // Puts the cell editor away.
    void finishEditing();

    void cellClicked(int row, int col); // MSFlexGrid1: edits the cell
    // The one place typed text comes into a line: the cell editor's change (Text2).
    void edited(int row, int col, const QString& text);
    void saveClicked();   // Command4 "保存清单"
    void deleteClicked(); // Command5 "删除设施设备"

private:
    void addEntryLine();
    void renumber(); // the marker on the line being edited, or on the entry line

    QList<FacilityLine> m_lines; // one per row of the grid, the entry line last

    Grid* m_grid = nullptr;          // MSFlexGrid1
    CellEditor* m_editor = nullptr;  // Text2
    QPushButton* m_save = nullptr;   // Command4
    QPushButton* m_delete = nullptr; // Command5
};
