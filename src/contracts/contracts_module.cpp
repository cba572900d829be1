#include "contracts/contracts_module.h"

#include "common/db.h"
#include "common/schema.h"

namespace {

// One fee period of a contract and fee item: dates, charging method, amounts,
// billing interval and day, rent-free months and days, payment term, late-fee rate,
// notice months and switches. The receivables of a period carry its ID as 收费时段ID.
void createFeePeriods(Db& db)
{
    schema::createTable(db, QStringLiteral("合同收费标准设置"),
                        QStringLiteral("CREATE TABLE 合同收费标准设置 (ID {id}, 合同编号 {text} NOT NULL, 收费项目代号 {text} NOT NULL, "
                                       "收费项目名称 {text}, 起始日期 {date}, 终止日期 {date}, 按天计费 {bool}, 按数量 {bool}, "
                                       "按面积 {bool}, 按抄见数 {bool}, 单价 {dec}, 计量单位 {text}, 固定金额 {money}, 说明 {text}, "
                                       "收款方式 {text}, 附加费项目代号 {text}, 附加费项目名称 {text}, 附加费费率 {dec}, "
                                       "减免月份 {text}, 减免天数 {text}, 计费间隔 {int}, 计费日期 {int}, 账期 {int}, "
                                       "滞纳金费率 {dec}, 通知单打印起始月份 {text}, 通知单打印月份数 {int}, 首月独立 {bool}, "
                                       "按年营业额提成 {bool}, 提成模式编号 {text}, 提成模式名称 {text})"));
    schema::createIndex(db, QStringLiteral("ix_合同收费标准设置_合同项目"), QStringLiteral("合同收费标准设置"),
                        QStringLiteral("合同编号, 收费项目代号"));
}

// A monthly rent for each demo contract over its first two years, January rent-free.
void demo(Db& db)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT 合同编号 FROM 合同信息 ORDER BY 合同编号"));
    QStringList contracts;
    while (q.next()) contracts << q.value(0).toString();
    for (const QString& c : contracts)
        db.execute(
            QStringLiteral("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, 按数量, "
                           "按面积, 按抄见数, 单价, 固定金额, 说明, 减免月份, 减免天数, 计费间隔, 计费日期, 账期, 滞纳金费率, "
                           "通知单打印月份数, 首月独立, 按年营业额提成) "
                           "VALUES (?, '01', '租金', ?, ?, 0, 0, 0, 0, 0, 8000, '商铺月租金', '1', '0', 1, 1, 15, 0.5, 1, 0, 0)"),
            {c, QDate(2023, 1, 1), QDate(2024, 12, 31)});
}

} // namespace

AreaModule contractsModule()
{
    AreaModule m;
    m.name = QStringLiteral("contracts");
    m.schema = [](SchemaRegistry& r) {
        r.step(QStringLiteral("contracts"), 1, QStringLiteral("fee periods of contracts"), createFeePeriods);
    };
    m.screens = [](ScreenRegistry&) {};
    m.demo = demo;
    return m;
}
