#include "commission/commission_module.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>

#include "commission/businesstypes.h"
#include "commission/frm业态设置.h"
#include "commission/frm提成模式详细设置.h"
#include "commission/frm收费提成标准设置.h"
#include "commission/frm提成模式设置.h"
#include "commission/frm提成标准调整处理.h"
#include "common/db.h"
#include "common/schema.h"
#include "common/text.h"

namespace {

// What the settings screens keep beyond the tables the contracts and the property
// register made: the business type's note and serial, the band's description and
// last save, unique serials (codes are unique already), and the lookup of a
// contract's standards by fee item.
void extendCommissionTables(Db& db)
{
    schema::addColumn(db, S("业态表设置"), S("备注"), QStringLiteral("{text}"));
    schema::addColumn(db, S("业态表设置"), S("流水号"), QStringLiteral("{int}"));
    schema::createIndex(db, S("ux_业态表设置_流水号"), S("业态表设置"), S("流水号"), true);
    schema::createIndex(db, S("ux_提成模式设置_流水号"), S("提成模式设置"), S("流水号"), true);
    schema::addColumn(db, S("提成模式详细设置"), S("提成说明"), QStringLiteral("{text}"));
    schema::addColumn(db, S("提成模式详细设置"), S("czydh"), QStringLiteral("{text}"));
    schema::addColumn(db, S("提成模式详细设置"), S("updatedate"), QStringLiteral("{datetime}"));
    schema::createIndex(db, S("ix_合同收费提成标准设置_合同项目"), S("合同收费提成标准设置"), S("合同编号, 收费项目代号"));
}

// A second mode with three bands beside the contracts' TC01, two contracts'
// standards set up from them, and a business type with its serial after the
// register's three.
void demo(Db& db)
{
    const QDateTime now = QDateTime::currentDateTime();
    db.execute(S("INSERT INTO 提成模式设置 (编号, 名称, 取高收费, 备注, 提成上限金额, 流水号, czydh, updatedate) "
                 "VALUES ('TC02', '保底取高提成', 1, '月营业额分三档，与租金取高', 50000, 2, 'admin', ?)"),
               {now});
    db.execute(S("INSERT INTO 提成模式详细设置 (模式编号, 提成额方式, 营业额下限, 营业额上限, 提成比例, 提成固定额, 提成说明, czydh, "
                 "updatedate) VALUES "
                 "('TC02', '固定额', 0, 100000, NULL, 3000, '十万以下固定三千', 'admin', ?), "
                 "('TC02', '按比例', 100000, 300000, 6, NULL, '十万至三十万', 'admin', ?), "
                 "('TC02', '按比例', 300000, 99999999, 8, NULL, '三十万以上', 'admin', ?)"),
               {now, now, now});
    // Two contracts of the first building with commission standards on their rent:
    // HT32-0001 under TC01 with bands of last year and this year, HT32-0002 under TC02.
    const int year = QDate::currentDate().year();
    const struct {
        const char* contract;
        const char* tenant;
        const char* mode;
        const char* method;
        int lower;
        int upper;
        int rate;
        int fixedFee;
        int yearsBack;
    } standards[] = {{"HT32-0001", "KH-000001", "TC01", "按比例", 0, 500000, 5, 0, 1},
                     {"HT32-0001", "KH-000001", "TC01", "按比例", 500000, 99999999, 8, 0, 0},
                     {"HT32-0002", "KH-000003", "TC02", "固定额", 0, 100000, 0, 3000, 0},
                     {"HT32-0002", "KH-000003", "TC02", "按比例", 100000, 99999999, 6, 0, 0}};
    for (const auto& st : standards) {
        QSqlQuery p = db.exec(S("SELECT ID, 起始日期, 终止日期 FROM 合同收费标准设置 WHERE 合同编号 = ? AND 收费项目代号 = '01' ORDER BY ID"),
                              {S(st.contract)});
        if (!p.next()) continue;
        const qint64 period = p.value(0).toLongLong();
        db.execute(S("INSERT INTO 合同收费提成标准设置 (商户编号, 合同编号, 收费项目代号, 收费项目名称, 收费时段ID, 时段开始日期, 时段终止日期, "
                     "提成模式代号, 标准年度, 提成额方式, 营业额下限, 营业额上限, 提成比例, 提成固定额, 取高收费, 进阶算法, czydh, updatedate) "
                     "VALUES (?, ?, '01', '租金', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 'admin', ?)"),
                   {S(st.tenant), S(st.contract), period, p.value(1), p.value(2), S(st.mode), QString::number(year - st.yearsBack), S(st.method),
                    st.lower, st.upper, st.rate ? QVariant(st.rate) : QVariant(), st.fixedFee ? QVariant(st.fixedFee) : QVariant(), now});
        db.execute(S("UPDATE 合同收费标准设置 SET 提成模式编号 = ?, 提成模式名称 = (SELECT 名称 FROM 提成模式设置 WHERE 编号 = ?) WHERE ID = ?"),
                   {S(st.mode), S(st.mode), period});
    }

    commission::BusinessType t;
    t.name = S("娱乐");
    t.colour = commission::businessTypePalette().at(11);
    t.note = S("影院、游艺");
    commission::saveBusinessType(db, t);
}

} // namespace

AreaModule commissionModule()
{
    AreaModule m;
    m.name = QStringLiteral("commission");
    m.schema = [](SchemaRegistry& r) {
        r.step(QStringLiteral("commission"), 1, QStringLiteral("business type notes and serials, band descriptions, standard lookup"),
               extendCommissionTables);
    };
    m.screens = [](ScreenRegistry& registry) {
        registry.add(QStringLiteral("frm提成模式设置"), [] { return new frm提成模式设置; });
        registry.add(QStringLiteral("frm提成模式详细设置"), [] { return new frm提成模式详细设置; });
        registry.add(QStringLiteral("frm业态设置"), [] { return new frm业态设置; });
        registry.add(QStringLiteral("frm提成标准调整处理"), [] { return new frm提成标准调整处理; });
        registry.add(QStringLiteral("frm收费提成标准设置"), [] { return new frm收费提成标准设置; });
    };
    m.demo = demo;
    return m;
}
