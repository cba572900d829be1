#pragma once
// The receipts-and-refunds list: each collection of an office's range with what was
// refunded of it. No menu entry opens it; it is made by its form name.
#include "reports/dailyscreen.h"

class frm收退款明细统计 : public DailyCollectionScreen {
public:
    explicit frm收退款明细统计(QWidget* parent = nullptr)
        : DailyCollectionScreen(Kind::ReceiptsAndRefunds, QStringLiteral("frm收退款明细统计"), QStringLiteral("收退款明细统计"), parent)
    {
    }
};
