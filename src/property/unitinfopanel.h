#pragma once
// "商铺信息" (Picture4): the details of one unit of the records board, floating over
// it. A double-click on a let unit shows what its cell holds with the contract's
// dates, remark and sign name, centred; a right click on a picked unit shows its area,
// tenant, floor, fit-out and letting state beside the cell.
#include <QDate>
#include <QHash>

#include "common/overlaypanel.h"
#include "property/board.h"

class QLabel;

class UnitInfoPanel : public OverlayPanel {
    Q_OBJECT
public:
    explicit UnitInfoPanel(QWidget* screen);

    // A let unit's details as of `date`, the panel opened centred.
    void showLetUnit(const property::board::Cell& cell, const QDate& date);
    // A picked unit's short details, the panel opened beside `cellOnScreen` (the
    // cell's rectangle in the screen), inside the screen where it fits.
    void showPickedUnit(const property::board::Cell& cell, const QRect& cellOnScreen);

private:
    // Label4(i) shows 0 面积, 1 商户名称, 2 楼层, 3 商户行业, 4 商铺业态, 5 商户编号,
    // 6 商铺编号, 7 商铺状态, 8 店招名称, 9 商铺装修, 10 备注, 11 合同编号, 12 起止日期, 13 合同名称.
    QHash<int, QLabel*> fields;
    QLabel* typeSwatch = nullptr; // Label8: the business type's colour
    QWidget* m_screen;
};
