#pragma once
// The second payment notice screen (付费通知单打印): the operator chooses an office,
// a month and a notice type, lists the contracts or parking holders due a notice,
// checks what would be missing, generates and deletes notices, pages through them
// on the preview with item sums, detail lines and the bar code, and prints a range.
// It runs on the first notice screen's frame (payer lists, generation, preview,
// print run, layout text) with its own notice list, print data and drawing options.
#include "notices/frm收款通知打印.h"

class frmPrint收款通知打印 : public frm收款通知打印 {
public:
    explicit frmPrint收款通知打印(QWidget* parent = nullptr);
};
