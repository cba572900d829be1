#pragma once
// "业态图例" (Picture12): the list board's legend of business types, each name on
// its own colour, floating over the board; opened from the "查看图例" link of the
// business-type colour mode.
#include "common/overlaypanel.h"

class Grid;
class QPushButton;

class BusinessTypeLegend : public OverlayPanel {
    Q_OBJECT
public:
    explicit BusinessTypeLegend(QWidget* screen);

    // Lists the business types; a failed read is said and leaves the list as it was.
    void load();

private:
    Grid* typeList = nullptr;           // MSFlexGrid4: the business types, one a row
    QPushButton* closeButton = nullptr; // Command3 "关闭"
};
