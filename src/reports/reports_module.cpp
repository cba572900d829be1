#include "reports/reports_module.h"

#include "reports/frm应收款管理处月份统计.h"

AreaModule reportsModule()
{
    AreaModule m;
    m.name = QStringLiteral("reports");
    m.schema = [](SchemaRegistry&) {};
    m.screens = [](ScreenRegistry& r) {
        r.add(QStringLiteral("frm应收款管理处月份统计"), [] { return new frm应收款管理处月份统计; });
    };
    m.demo = [](Db&) {};
    return m;
}
