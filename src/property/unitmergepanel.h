#pragma once
// "商铺合并" (Picture5): picked vacant units of one floor merged into a new unit,
// floating over the records board. It lists the units, gives the new unit their
// floor, summed area and a remark naming them, and saves through shops::merge.
#include <QDate>
#include <QList>
#include <functional>

#include "common/overlaypanel.h"
#include "property/board.h"
#include "property/units.h"

class DateBox;
class Grid;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

class UnitMergePanel : public OverlayPanel {
    Q_OBJECT
public:
    // The merge date starts on `date`.
    UnitMergePanel(QWidget* screen, const QDate& date);

    // Called once the merge is saved and the panel closed.
    std::function<void()> onSaved;

    // The business types the new unit may take (Combo3), none chosen.
    void setBusinessTypes(const QList<BusinessType>& types);

    // Opens the panel on the picked `units`; closes it again when they lie on more
    // than one floor (after saying so).
    void openFor(const QList<property::board::Pick>& units);
    void confirmClicked(); // Command6 "确定"
    void closeClicked();   // Command9 "关闭" and the close mark

private:
    // Controls by role, the form's control name beside each.
    QLineEdit* placeBox = nullptr;        // Text1(3) "商铺楼宇及楼层"
    Grid* unitGrid = nullptr;             // MSFlexGrid2 "待合并商铺"
    QLineEdit* unitBox = nullptr;         // Text1(0) "新商铺编号"
    QLineEdit* floorBox = nullptr;        // Text1(1) "商铺楼层"
    QLineEdit* areaBox = nullptr;         // Text1(2) "商铺面积"
    QComboBox* typeBox = nullptr;         // Combo3: its business type "商铺业态"
    DateBox* dateBox = nullptr;           // DTPicker1 "合并日期"
    QPlainTextEdit* remarkBox = nullptr;  // Text1(5) "备注"
    QCheckBox* equipmentBox = nullptr;    // Check1 "合并设备设施"
    QList<property::board::Pick> m_units; // the units the panel was opened for
};
