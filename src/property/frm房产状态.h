#pragma once
// The shop status board "商铺状态": every unit of an office as of today with the
// owners' holdings; a lettable unit an owner holds shows as sold.
#include "property/unitboard.h"

class frm房产状态 : public UnitBoard {
public:
    explicit frm房产状态(QWidget* parent = nullptr);
};
