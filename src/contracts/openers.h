#pragma once
// Screens that the contract screen opens: the shop list board as its unit picker
// (the default below; tests put a stand-in in its place), the fee standard screen
// and the contract printing window. The last two register themselves here when
// they are built; until then the contract screen tells the user they are not
// available.
#include <QDate>
#include <QList>
#include <QString>
#include <functional>

#include "contracts/contractrules.h"

namespace contracts {

// Hands the units marked on the board back to the contract screen.
using UnitPickHandler = std::function<void(const QList<UnitRow>&)>;
// Opens the unit board picking for an office (its code) as of the lease start.
using UnitPickerOpener = std::function<void(const QString& officeCode, const QDate& start, const UnitPickHandler& handBack)>;
UnitPickerOpener& unitPicker();

// What the fee standard screen gets of the contract on screen.
struct FeeStandardRequest {
    QString summary;        // caption of its contract summary label
    QString contractNumber; // as the number box shows it
    QString area;           // the area box's text
};
using FeeStandardOpener = std::function<void(const FeeStandardRequest&)>;
FeeStandardOpener& feeStandardScreen();

// The eight values the contract printing window fills its template with.
struct ContractPrintFields {
    QString number, tenant, location, area, amount, start, end, terms;
};
using ContractPrinter = std::function<void(const ContractPrintFields&)>;
ContractPrinter& contractPrinter();

} // namespace contracts
