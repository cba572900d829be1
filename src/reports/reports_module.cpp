#include "reports/reports_module.h"

#include "reports/arrearsscreen.h"
#include "reports/frmRpt月应收帐款分析.h"
#include "reports/frm应收款管理处月份统计.h"
#include "reports/frm考核统计.h"
#include "reports/frmrpt客户信息统计.h"
#include "reports/frmrpt客户分类统计.h"

AreaModule reportsModule()
{
    AreaModule m;
    m.name = QStringLiteral("reports");
    m.schema = [](SchemaRegistry&) {};
    m.screens = [](ScreenRegistry& r) {
        r.add(QStringLiteral("frm应收款管理处月份统计"), [] { return new frm应收款管理处月份统计; });
        r.add(QStringLiteral("frmRpt月应收帐款分析"), [] { return new frmRpt月应收帐款分析; });
        r.add(QStringLiteral("frm考核统计"), [] { return new frm考核统计; });
        r.add(QStringLiteral("frmrpt客户分类统计"), [] { return new frmrpt客户分类统计; });
        r.add(QStringLiteral("frmrpt客户信息统计"), [] { return new frmrpt客户信息统计; });
        for (reports::ArrearsKind kind : {reports::ArrearsKind::ArrearsByOffice, reports::ArrearsKind::ArrearsByAccount,
                                          reports::ArrearsKind::AdvanceByOffice, reports::ArrearsKind::AdvanceByAccount})
            r.add(reports::arrearsVariant(kind).formName, [kind] { return new ArrearsReportScreen(kind); });
    };
    m.demo = [](Db&) {};
    return m;
}
