/*
 * Bundles the area's schema step, screen registration and demonstration data into one AreaModule.
 * partiesModule only stores the three callables; no table, screen or row is made until the
 * receiver of the module calls them. The demonstration rows go into tables from createTablesV1, so
 * the schema step has to run first.
 */
#include "parties/parties_module.h"

#include "common/db.h"
#include "common/schema.h"
#include "parties/attributes.h"
#include "parties/schema_steps.h"
#include "parties/screens.h"

using namespace parties;

namespace {

void demo(Db& db)
{
    // Entries 0, 3 and 6 go to the customer attributes and 6 and 8 to the owner attributes, so the
    // palette must hold at least nine colours; at() has no fallback for an index out of range.
    const QList<QColor>& pal = attributes::palette();
    const char* customerKinds[] = {"重点商户", "普通商户", "临时商户"};
    for (int i = 0; i < 3; ++i)
        attributes::insert(db, attributes::kCustomerTable, QString::fromUtf8(customerKinds[i]), attributes::toColourValue(pal.at(i * 3)));
    const char* ownerKinds[] = {"自营业主", "出租业主"};
    for (int i = 0; i < 2; ++i)
        attributes::insert(db, attributes::kOwnerTable, QString::fromUtf8(ownerKinds[i]), attributes::toColourValue(pal.at(6 + i * 2)));
    // createTablesV1 does not create 合同类型, so that table has to exist before this runs.
    db.execute(QStringLiteral("INSERT INTO 合同类型 (合同类型编号, 合同类型) VALUES ('01', '租赁合同'), ('02', '物业服务合同')"));

    struct Cust {
        const char* no;
        const char* type;
        const char* name;
        const char* shortName;
        const char* contact;
        const char* phone;
        const char* tax;
        const char* attr;
    };
    const Cust custs[] = {
        {"KH-000001", "单位", "星河餐饮管理有限公司", "星河小馆", "王丽", "0571-88001234", "91330100MA2B1234X1", "S-0001"},
        {"KH-000002", "单位", "蓝湾服饰贸易有限公司", "蓝湾服饰", "陈刚", "0571-88005678", "91330100MA2C5678Y2", "S-0002"},
        {"KH-000003", "个人", "李明", nullptr, nullptr, "13800001111", nullptr, nullptr},
        {"KH-000004", "单位", "悦读文化传媒有限公司", "悦读书屋", "赵敏", "0571-88009999", "91330100MA2D9999Z3", "S-0003"},
        {"KH-000005", "单位", "杭州锦绣服饰有限公司", "锦绣服饰", "孙婷", "0571-87002345", "91330100MA2E2345A4", "S-0002"},
        {"KH-000006", "个人", "周强", nullptr, nullptr, "13900003333", nullptr, nullptr},
        {"KH-000007", "单位", "云杉咖啡有限公司", "云杉咖啡", "吴迪", "0571-87006789", "91330100MA2F6789B5", "S-0001"},
        {"KH-000008", "单位", "街角花艺工作室", "街角花艺", "郑洁", "0571-85001122", "91330100MA2G1122C6", "S-0002"},
    };
    // Each office has merchants of its own: the first four are the first mall's.
    const char* officeOf[] = {"32", "32", "32", "32", "33", "33", "33", "34"};
    // Serves twice per row: before the increment it indexes officeOf, after it it is the stored
    // 流水号. KH-000005 reads officeOf[4], office 33, and is stored with 5. A new customer therefore
    // needs an officeOf entry at the same place.
    qint64 serial = 0;
    for (const Cust& c : custs) {
        const QString office = QString::fromLatin1(officeOf[serial]);
        ++serial;
        // A null pointer becomes an invalid QVariant instead of blank text, which keeps "no value"
        // distinct from an empty string.
        auto opt = [](const char* s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); };
        // Values match the placeholders by position; 合同 and 输入人 are literals in the statement and
        // take none.
        db.execute(
            QStringLiteral("INSERT INTO 客户信息 (客户编号, 流水号, 客户类别, 区域, 客户名称, 简称, 联系人, 联系电话, 税号, "
                           "客户属性, 合同, 首次输入日期, 输入人, 行业) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, '管理员', ?)"),
            {QString::fromUtf8(c.no), serial, QString::fromUtf8(c.type), office, QString::fromUtf8(c.name), opt(c.shortName), opt(c.contact),
             opt(c.phone), opt(c.tax), opt(c.attr), dateParam(QDate::currentDate()),
             QString::fromUtf8(c.type) == QStringLiteral("单位") ? QVariant(QStringLiteral("批发和零售业")) : QVariant()});
    }
    db.execute(QStringLiteral("INSERT INTO 业主信息 (区域, 业主编号, 流水号, 业主姓名, 联系电话, 联系人, 商户业态, 业主属性, 终止) VALUES "
                              "('32', 'C-00001', 1, '张建国', '13900002222', '张建国', '零售', 'S-0001', 0), "
                              "('32', 'C-00002', 2, '华润置业有限公司', '0571-86660000', '刘洋', '餐饮', 'S-0002', 0)"));
}

} // namespace

AreaModule partiesModule()
{
    AreaModule m;
    m.name = QStringLiteral("parties");
    m.schema = [](SchemaRegistry& r) {
        r.step(QStringLiteral("parties"), 1, QStringLiteral("customers, owners, attributes and contract tables"), parties::createTablesV1);
    };
    m.screens = [](ScreenRegistry& r) { parties::registerScreens(r); };
    m.demo = demo;
    return m;
}
