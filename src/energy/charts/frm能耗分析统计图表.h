#pragma once
// The energy chart screen of the share of each meter attribute in a period, as a tilted pie.
#include "energy/charts/chartscreen.h"

class frm能耗分析统计图表 : public EnergyChartScreen {
public:
    explicit frm能耗分析统计图表(charts::RandomSource random = charts::programRandom(), QWidget* parent = nullptr)
        : EnergyChartScreen(charts::ChartKind::Pie, std::move(random), parent)
    {
    }
};
