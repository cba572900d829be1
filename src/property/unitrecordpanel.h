#pragma once
// The unit editor's record of the chosen unit: its building, number, floor, area, the
// dates its letting state was set and cancelled, the remark, the tenant and contract
// of a let unit (shown only), its business type with the type's colour, and its
// letting state. It keeps the state the unit was loaded with: choosing another one
// empties the set date, which the change then needs. The screen's command buttons
// are laid under it (layCommands).
#include <QList>
#include <QWidget>

#include "common/binder.h"
#include "property/unitrules.h"
#include "property/units.h"

class CodedCombo;
class DateBox;
class QButtonGroup;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

class UnitRecordPanel : public QWidget {
public:
    explicit UnitRecordPanel(QWidget* parent);

    // Lays the row of the screen's commands under the reminder.
    void layCommands(QLayout* row);

    // Every box but the building emptied, the set date today; the building, tenant and
    // contract boxes read only.
    void clear();
    // No letting state chosen.
    void clearStates();
    // Shows a stored unit with its open state row, tenant and contract; the state shown
    // becomes the loaded one when the unit has an open row.
    void showUnit(const UnitView& v);
    // While a unit is added its number is typed and no cancel date can be chosen. Leaving
    // the add mode leaves the number box as it is (a unit just added can still be renamed).
    void setAdding(bool on);
    // A unit chosen in the tree keeps its number.
    void lockNumber();
    // The boxes as they stand, for checkUnitBoxes.
    UnitBoxes read();
    // The focus to the box a refused check points at; none for a box without one.
    void focusBox(UnitBox which);

    QString building() const; // Text1(0)
    void setBuilding(const QString& caption);
    QString number() const; // Text1(1), as it stands
    void focusNumber();

    // The state the unit was loaded (or added) with; empty when none.
    void setLoadedState(const QString& shownWord) { m_loadedState = shownWord; }
    void forgetLoadedState() { m_loadedState.clear(); }
    bool loadedLet() const { return m_loadedState == property::unitstate::let(); }

private:
    void selectState(const QString& shownWord);
    QString selectedState() const;
    void typeChosen(); // Combo2: the swatch takes the type's colour

    QString m_loadedState;
    RecordBinder<UnitBoxes> m_binder;

    QGridLayout* m_grid = nullptr;
    QList<QLineEdit*> m_text;           // Text1(0)..(9) but (6); (4) and (5) are the date boxes' texts
    DateBox* m_setDate = nullptr;       // Text1(4) "设置日期", Command13: chosen in the calendar
    DateBox* m_cancelDate = nullptr;    // Text1(5) "取消日期", Command19: chosen in the calendar
    QPlainTextEdit* m_remark = nullptr; // Text1(6) "备注"
    QGroupBox* m_stateFrame = nullptr;  // Frame2 "商铺状态"
    QList<QRadioButton*> m_options;     // Option1(0).. : the letting states
    QButtonGroup* m_optionGroup = nullptr;
    CodedCombo* m_types = nullptr; // Combo2 "商铺业态"
    QLabel* m_swatch = nullptr;    // Label6: the type's colour
};
