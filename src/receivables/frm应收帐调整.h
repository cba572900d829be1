#pragma once
// "应收帐款调整": the accountants' corrections of a lease contract's receivables of
// one fee item, under the office's buildings and their contracts in force and ended.
#include "receivables/adjustmentframe.h"

class frm应收帐调整 : public AdjustmentFrame {
public:
    explicit frm应收帐调整(QWidget* parent = nullptr);
};
