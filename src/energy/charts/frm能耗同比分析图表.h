#pragma once
// The energy chart screen of the same months of the current and earlier years, as grouped bars.
#include "energy/charts/chartscreen.h"

class frm能耗同比分析图表 : public EnergyChartScreen {
public:
    explicit frm能耗同比分析图表(charts::RandomSource random = charts::programRandom(), QWidget* parent = nullptr)
        : EnergyChartScreen(charts::ChartKind::Year, std::move(random), parent)
    {
    }
};
