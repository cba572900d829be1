#pragma once
// "商铺信息" (Picture4): a unit's details on the unit boards, beside the unit. A right
// click on a picked unit shows its area, tenant, floor, fit-out and letting state; a
// click on the marker shows the marked unit in the colour it is drawn, on the list
// board with its contract and the contract's fee lines as of the board's date, on the
// status board with its owner.
#include <QDate>
#include <QFrame>
#include <QHash>

#include "property/board.h"
#include "property/boardstats.h"

class Grid;
class QLabel;
class QPushButton;

class BoardUnitDetails : public QFrame {
    Q_OBJECT
public:
    BoardUnitDetails(property::board::BoardKind kind, QWidget* screen);

    // A picked unit's short details, beside `anchor` (the cell in the screen).
    void showPicked(const property::board::Cell& cell, const QRect& anchor);
    // The marked unit's details, its fields in `shown` (the cell's colour), beside
    // `anchor` (the marker in the screen); the list board reads the unit's contract and
    // fee lines as of `date`.
    void showMarked(const property::board::Cell& cell, const QColor& shown, const QRect& anchor, const QDate& date);

private:
    // Label4(i), list board: 0 面积, 1 商户名称, 2 楼层, 3 商铺装修, 4 商铺状态, 5 商户编号,
    // 6 商户行业, 7 商铺编号, 8 合同编号, 9 合同名称, 10 起止日期, 11 备注, 12 商铺业态, 13 店招名称;
    // the status board shows 0, 1, 2 (层次), 3, 4, 5, 6 (业主名称) and 7.
    QHash<int, QLabel*> fields;
    QLabel* typeSwatch = nullptr;     // Label12: the business type's colour (list board)
    Grid* feeGrid = nullptr;          // MSFlexGrid3: the contract's fee lines (list board)
    QPushButton* closeButton = nullptr; // Command7 "关闭" / "关闭窗口"

    // Moves the panel beside `anchor`, inside the screen.
    void placeBeside(const QRect& anchor, int belowOffset);

    property::board::BoardKind m_kind;
    QWidget* m_screen;
};
