#pragma once
// "商铺详细信息" (Frame4): the room details of the unit shown, typed into their grid
// (MSFlexGrid2) through the cell editor (Text5). It keeps one line per row as listed,
// with what was typed since; adds a line (or takes the new one back), saves, deletes,
// and keeps the list of names as a template file to start another unit's details from.
#include <QGroupBox>
#include <QList>
#include <functional>

#include "property/unitrules.h"

class CellEditor;
class Grid;
class QPushButton;

class UnitDetailsPanel : public QGroupBox {
public:
    // `screen` gives the font a widened column is measured in.
    explicit UnitDetailsPanel(QWidget* screen);

    // The unit shown (0 for none); handed in once.
    std::function<qint64()> unit;
    // Command16 "关闭", once the cell editor is put away: the screen puts the facilities back.
    std::function<void()> onClose;

    // Lists the unit's stored lines; none without a unit.
    void list();
    // Puts the cell editor away.
    void finishEditing();
    // A new line being typed, with Command12's caption.
    void setAdding(bool on);

    void addClicked();                  // Command12 "新增" / "取消新增"
    void cellClicked(int row, int col); // MSFlexGrid2: edits the cell
    // The one place typed text comes into a line: the cell editor's change (Text5).
    void edited(int row, int col, const QString& text);
    void saveClicked();           // Command14 "保存"
    void deleteClicked();         // Command15 "删除"
    void saveTemplateClicked();   // Command17 "保存为模板"
    void importTemplateClicked(); // Command18 "导入模板"

private:
    void enterPressed(int row, int col); // Text5: on to the next column, widening the one left
    void renumber();

    QWidget* m_screen;
    QList<DetailLine> m_lines; // one per row of the grid
    bool m_adding = false;

    Grid* m_grid = nullptr;         // MSFlexGrid2
    CellEditor* m_editor = nullptr; // Text5
    QPushButton* m_add = nullptr;   // Command12
};
