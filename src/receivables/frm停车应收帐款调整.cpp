/*
 * Sets up the shared adjustment frame for parking payers.
 */
#include "receivables/frm停车应收帐款调整.h"

frm停车应收帐款调整::frm停车应收帐款调整(QWidget* parent)
    : AdjustmentFrame(receivables::AdjustPayer::Parking, QStringLiteral("frm停车应收帐款调整"), QStringLiteral("停车应收帐款调整"), parent)
{}
