/*
 * Sets up the shared adjustment frame for contract payers.
 */
#include "receivables/frm应收帐调整.h"

frm应收帐调整::frm应收帐调整(QWidget* parent)
    : AdjustmentFrame(receivables::AdjustPayer::Contract, QStringLiteral("frm应收帐调整"), QStringLiteral("应收帐款调整"), parent)
{}
