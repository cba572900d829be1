#pragma once
// The shop list board "商铺一览表": every unit of an office as of a chosen date,
// coloured by letting state or business type, with unit details, area statistics
// and the contract screen's unit picking (startContractPicking).
#include "property/unitboard.h"

class frm房源一览表 : public UnitBoard {
public:
    explicit frm房源一览表(QWidget* parent = nullptr);
};

// Opens a shop list board picking units for a contract of the office (its code)
// as of the contract's start date; the confirmed units go to `onConfirm`.
frm房源一览表* openUnitPicker(const QString& officeCode, const QDate& start, UnitBoard::PickHandler onConfirm);
