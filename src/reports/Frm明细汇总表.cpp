/*
 * Sets up the shared detail summary screen as its Detail kind.
 */
#include "reports/Frm明细汇总表.h"

Frm明细汇总表::Frm明细汇总表(QWidget* parent)
    : DetailSummaryScreen(reports::detailsummary::Kind::Detail, QStringLiteral("Frm明细汇总表"), QStringLiteral("明细汇总表"), parent)
{
}
