#pragma once
// "停车应收帐款调整": the corrections of a parking registration's receivables of one
// parking fee item, under the office's garages, spaces and car owners.
#include "receivables/adjustmentframe.h"

class frm停车应收帐款调整 : public AdjustmentFrame {
public:
    explicit frm停车应收帐款调整(QWidget* parent = nullptr);
};
