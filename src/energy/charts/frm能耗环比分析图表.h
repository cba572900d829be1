#pragma once
// The energy chart screen of the month-on-month trend of meter attributes, as lines.
#include "energy/charts/chartscreen.h"

class frm能耗环比分析图表 : public EnergyChartScreen {
public:
    explicit frm能耗环比分析图表(charts::RandomSource random = charts::programRandom(), QWidget* parent = nullptr)
        : EnergyChartScreen(charts::ChartKind::Trend, std::move(random), parent)
    {
    }
};
