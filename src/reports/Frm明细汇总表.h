#pragma once
// 明细汇总表: the detail summary of a report year: receivables, collections, refunds and prepayments up to the month, per office. The frame (office rows, "…" lists, workbook) is DetailSummaryScreen.
#include "reports/detailsummaryscreen.h"

class Frm明细汇总表 : public DetailSummaryScreen {
public:
    explicit Frm明细汇总表(QWidget* parent = nullptr);
};
