#include "contracts/openers.h"

namespace contracts {

UnitPickerOpener& unitPicker()
{
    static UnitPickerOpener f;
    return f;
}

FeeStandardOpener& feeStandardScreen()
{
    static FeeStandardOpener f;
    return f;
}

ContractPrinter& contractPrinter()
{
    static ContractPrinter f;
    return f;
}

} // namespace contracts
