#pragma once
// "商铺拆分" (Picture6): one picked vacant unit split into new units, floating over
// the records board. The user types the new units' numbers and areas into the grid's
// cells and picks their business types; the panel keeps one line per row, the open
// line last, with the typed total and the area left, and saves through shops::split.
#include <QDate>
#include <QList>
#include <functional>

#include "common/overlaypanel.h"
#include "property/board.h"
#include "property/shop_split.h"
#include "property/units.h"

class DateBox;
class Grid;
class QComboBox;
class QLabel;
class QLineEdit;
class NumberKeyFilter;

class UnitSplitPanel : public OverlayPanel {
    Q_OBJECT
public:
    // The split date starts on `date`.
    UnitSplitPanel(QWidget* screen, const QDate& date);

    // Called once the split is saved and the panel closed.
    std::function<void()> onSaved;

    // The business types the new units are given (Combo2), none chosen.
    void setBusinessTypes(const QList<BusinessType>& types);

    // Opens the panel on `unit` with one open line, its number cell being edited.
    void openFor(const property::board::Pick& unit);

    // Grid editing, as the mouse and keyboard drive it.
    void placeEditor(int row, int col); // a click on MSFlexGrid3
    void editorEnter();                 // Enter in Text4: on to the next column
    void typeChosen(int index);         // Combo2
    // The one place typed text comes into a new unit's line: the cell editor's change
    // (number or area, in the grid's current cell).
    void cellEdited(const QString& typed); // Text4
    void confirmClicked();                 // Command10 "确定"
    void closeClicked();                   // Command11 "关闭" and the close mark

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Controls by role, the form's control name beside each.
    QLineEdit* placeBox = nullptr;      // Text2(3) "商铺楼宇及楼层"
    QLineEdit* unitBox = nullptr;       // Text2(0) "待拆分商铺编号"
    QLineEdit* areaBox = nullptr;       // Text2(1) "面积"
    QLineEdit* typeBox = nullptr;       // Text2(2) "待拆分商铺业态"
    QLineEdit* floorBox = nullptr;      // Text3(1) "原商铺楼层"
    QLineEdit* totalBox = nullptr;      // Text3(0) "拆分面积合计"
    QLabel* remainderNote = nullptr;    // Label1(17) "剩余面积："
    DateBox* dateBox = nullptr;         // DTPicker2 "拆分日期"
    Grid* lineGrid = nullptr;           // MSFlexGrid3: the new units "设置新拆分商铺信息"
    QLineEdit* cellEditor = nullptr;    // Text4: the new units' cell editor (number, area)
    QComboBox* typeEditor = nullptr;    // Combo2: the new units' business type editor

    void recomputeTotals(bool onlyNumbered);
    QList<property::shops::SplitLine> lines() const;
    void addOpenLine();

    property::board::Pick m_unit; // the unit the panel was opened for
    // The new units' lines, one per row of the grid, the open line last: the numbers
    // and areas as kept from typing, the business types as chosen ("code name").
    QList<property::shops::SplitLine> m_rows;
    int m_editRow = 1;
    bool m_placing = false;                // the editor is being moved to another cell
    NumberKeyFilter* m_areaKeys = nullptr; // on the cell editor while it is over an area
};
