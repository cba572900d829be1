/*
 * Holds one shared function object per screen to open and hands it out by reference, so callers
 * can both call and replace it; only the unit picker starts filled.
 */
#include "contracts/openers.h"

#include "property/frm房源一览表.h"

namespace contracts {

namespace {

// The shop list board in picking mode; its confirmed units become unit-grid rows.
void openShopListBoard(const QString& officeCode, const QDate& start, const UnitPickHandler& handBack)
{
    openUnitPicker(officeCode, start, [handBack](const QList<property::board::PickedUnit>& picked) {
        QList<UnitRow> rows;
        for (const property::board::PickedUnit& u : picked) {
            UnitRow r;
            r.unitId = u.unitId;
            r.location = u.address;
            r.number = u.unitNo;
            r.area = u.area.toPlainString();
            r.businessType = u.businessText;
            r.state = u.lettingState;
            rows << r;
        }
        handBack(rows);
    });
}

} // namespace

UnitPickerOpener& unitPicker()
{
    // Built on first use, so code running during static initialisation can already assign it.
    static UnitPickerOpener f = openShopListBoard;
    return f;
}

FeeStandardOpener& feeStandardScreen()
{
    // Starts empty: test it before calling, because calling an empty std::function throws
    // std::bad_function_call.
    static FeeStandardOpener f;
    return f;
}

ContractPrinter& contractPrinter()
{
    static ContractPrinter f;
    return f;
}

} // namespace contracts
