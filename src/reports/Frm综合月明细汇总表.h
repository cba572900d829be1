#pragma once
// 综合月明细汇总表: the monthly detail summary: the report year's collections by charge month with the balances carried from earlier years and into later ones, per office. The frame (office rows, "…" lists, workbook) is DetailSummaryScreen.
#include "reports/detailsummaryscreen.h"

class Frm综合月明细汇总表 : public DetailSummaryScreen {
public:
    explicit Frm综合月明细汇总表(QWidget* parent = nullptr);
};
