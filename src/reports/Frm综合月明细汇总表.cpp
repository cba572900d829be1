/*
 * Hands the monthly kind, form name and caption to DetailSummaryScreen.
 */
#include "reports/Frm综合月明细汇总表.h"

Frm综合月明细汇总表::Frm综合月明细汇总表(QWidget* parent)
    : DetailSummaryScreen(reports::detailsummary::Kind::Monthly, QStringLiteral("Frm综合月明细汇总表"), QStringLiteral("综合月明细汇总表"), parent)
{
}
