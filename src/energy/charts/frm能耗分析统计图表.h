#pragma once
// The energy chart screen of the share of each meter attribute in a period, as a tilted pie.
#include "energy/charts/chartscreen.h"

class frm能耗分析统计图表 : public EnergyChartScreen {
public:
    explicit frm能耗分析统计图表(energycharts::RandomSource random = energycharts::programRandom(), QWidget* parent = nullptr)
        : EnergyChartScreen(energycharts::ChartKind::Pie, std::move(random), parent)
    {
    }
};
