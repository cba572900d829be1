#pragma once
// The shop list board "商铺一览表": every unit of an office as of a chosen date,
// coloured by letting state or business type, with unit details, area statistics
// and the contract screen's unit picking (startContractPicking).
#include "property/unitboard.h"

class frm房源一览表 : public UnitBoard {
public:
    explicit frm房源一览表(QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* e) override;
};

// Opens the shop list board that picks units for a contract of the office (its code)
// as of the contract's start date; the confirmed units go to `onConfirm`. The board
// is one of its own, apart from the menu's: while it is open, a second call brings
// it forward for the new office and date, keeping its picks, and only the latest
// `onConfirm` receives them.
frm房源一览表* openUnitPicker(const QString& officeCode, const QDate& start, UnitBoard::PickHandler onConfirm);
