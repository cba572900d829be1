#pragma once
// The daily collection report window (menu "实收明细统计").
#include "reports/dailyscreen.h"

class frm收款日报表 : public DailyCollectionScreen {
public:
    explicit frm收款日报表(QWidget* parent = nullptr)
        : DailyCollectionScreen(Kind::Daily, QStringLiteral("frm收款日报表"), QStringLiteral("收款日报表统计"), parent)
    {
    }
};
