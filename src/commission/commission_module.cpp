#include "commission/commission_module.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlQuery>

#include "commission/businesstypes.h"
#include "commission/frm业态设置.h"
#include "commission/frm提成模式详细设置.h"
#include "commission/frm收费提成标准设置.h"
#include "commission/frm收费标准设置.h"
#include "commission/frm提成模式设置.h"
#include "commission/frm提成标准调整处理.h"
#include "commission/frm商户营业额输入.h"
#include "commission/frm提成应收账权限设置.h"
#include "commission/turnover.h"
#include "receivables/receivablewriter.h"
#include "common/db.h"
#include "common/schema.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "contracts/openers.h"
#include "contracts/periodwrites.h"

namespace {

// The commission modes and their turnover bands (the template of a period's commission
// standard), the commission standard of a fee period (one row per band) and the business
// types, which the settings screens write: made here in the shape the property's, the
// contracts' and this area's steps gave them when each made its part (columns in that
// order), and on a database where those steps ran already brought to it (missing columns
// and indexes added). Beyond the first columns: the business type's note and serial, the
// band's description and last save, unique serials (codes are unique already), and the
// lookups of a contract's standards by fee item and by fee period.
void adoptCommissionTables(Db& db)
{
    schema::createTable(
        db, S("提成模式设置"),
        S("CREATE TABLE 提成模式设置 (ID {id}, 编号 {text} NOT NULL UNIQUE, 名称 {text} NOT NULL UNIQUE, "
          "取高收费 {int}, 备注 {text}, 提成上限金额 {money}, 流水号 {int}, czydh {text}, updatedate {datetime})"));
    schema::createTable(db, S("提成模式详细设置"),
                        S("CREATE TABLE 提成模式详细设置 (ID {id}, 模式编号 {text} NOT NULL, 提成额方式 {text}, "
                          "营业额下限 {money}, 营业额上限 {money}, 提成比例 {dec}, 提成固定额 {money})"));
    schema::createIndex(db, S("ix_提成模式详细设置_模式"), S("提成模式详细设置"), S("模式编号"));
    schema::createTable(
        db, S("合同收费提成标准设置"),
        S("CREATE TABLE 合同收费提成标准设置 (ID {id}, 商户编号 {text}, 合同编号 {text}, 收费项目代号 {text}, "
          "收费项目名称 {text}, 提成模式代号 {text}, 提成额方式 {text}, 营业额上限 {money}, "
          "营业额下限 {money}, 提成比例 {money}, 提成固定额 {money}, 取高收费 {int}, "
          "取高对应项目代号 {text}, 取高对应项目名称 {text}, 标准年度 {text}, 进阶算法 {int}, "
          "收费时段ID {bigint}, 时段开始日期 {date}, 时段终止日期 {date}, czydh {text}, updatedate {datetime})"));
    schema::createIndex(db, S("ix_合同收费提成标准设置_时段"), S("合同收费提成标准设置"), S("收费时段ID"));
    schema::createTable(db, S("业态表设置"), S("CREATE TABLE 业态表设置 (ID {id}, 业态编号 {text} NOT NULL UNIQUE, 业态名称 {text}, 颜色 {int})"));
    schema::addColumn(db, S("业态表设置"), S("备注"), QStringLiteral("{text}"));
    schema::addColumn(db, S("业态表设置"), S("流水号"), QStringLiteral("{int}"));
    schema::createIndex(db, S("ux_业态表设置_流水号"), S("业态表设置"), S("流水号"), true);
    schema::createIndex(db, S("ux_提成模式设置_流水号"), S("提成模式设置"), S("流水号"), true);
    schema::addColumn(db, S("提成模式详细设置"), S("提成说明"), QStringLiteral("{text}"));
    schema::addColumn(db, S("提成模式详细设置"), S("czydh"), QStringLiteral("{text}"));
    schema::addColumn(db, S("提成模式详细设置"), S("updatedate"), QStringLiteral("{datetime}"));
    schema::createIndex(db, S("ix_合同收费提成标准设置_合同项目"), S("合同收费提成标准设置"), S("合同编号, 收费项目代号"));
}

void turnoverDemo(Db& db);

// The stored name of a commission mode; NULL when no mode has the code.
QVariant demoModeName(Db& db, const QString& code)
{
    return db.scalar(S("SELECT 名称 FROM 提成模式设置 WHERE 编号 = ?"), {code});
}

// The turnover lists read the records and the standards of many fee periods at once
// (the standards' index is made with them).
void indexTurnoverPeriods(Db& db)
{
    schema::createIndex(db, S("ix_商户营业额采集信息_时段"), S("商户营业额采集信息"), S("收费时段ID, 数据年月"));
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
        contracts::setPeriodMode(db, period, S(st.mode), nullableText(demoModeName(db, S(st.mode))));
    }

    commission::BusinessType t;
    t.name = S("娱乐");
    t.colour = commission::businessTypePalette().at(11);
    t.note = S("影院、游艺");
    commission::saveBusinessType(db, t);
    turnoverDemo(db);
}

// The turnover records with the commission each carries and its receivable, one per
// contract, fee item, fee period and month; the processors of commission receivables.
void createTurnoverTables(Db& db)
{
    schema::createTable(db, S("商户营业额采集信息"),
                        S("CREATE TABLE 商户营业额采集信息 (ID {id}, 合同编号 {text}, 收费项目代号 {text}, 数据年月 {text}, "
                          "营业额 {money}, 提成比例 {dec}, 提成固定额 {money}, 应收金额 {money}, 单据生成 {int} DEFAULT 0, "
                          "单据ID {bigint}, 提成模式编号 {text})"));
    const struct {
        const char* column;
        const char* type;
    } added[] = {{"管理处", "{text}"},        {"商户编号", "{text}"},     {"商户名称", "{text}"},     {"收费时段ID", "{bigint}"},
                 {"采集日期", "{date}"},      {"备注", "{text}"},         {"单据生成日期", "{datetime}"}, {"授权账号", "{text}"},
                 {"提成上限", "{money}"},     {"取高对应项目代号", "{text}"}, {"营业额上限", "{money}"}, {"营业额下限", "{money}"},
                 {"czydh", "{text}"},         {"updatedate", "{datetime}"}};
    for (const auto& a : added) schema::addColumn(db, S("商户营业额采集信息"), S(a.column), S(a.type));
    schema::createIndex(db, S("ux_商户营业额采集信息_月份"), S("商户营业额采集信息"), S("合同编号, 收费项目代号, 收费时段ID, 数据年月"), true);
    schema::createTable(db, S("提成应收账处理人员"),
                        S("CREATE TABLE 提成应收账处理人员 (ID {id}, 部门编号 {text}, 岗位编号 {text}, 工号 {text} NOT NULL, 姓名 {text}, "
                          "开始日期 {date} NOT NULL, 终止日期 {date}, CzyDH {text}, updatedate {datetime})"));
    schema::createIndex(db, S("ix_提成应收账处理人员_工号"), S("提成应收账处理人员"), S("工号"));
}

// Turnover rent to try, on a contract in force of office 32 that the other areas'
// checks leave without commission standards: HT202401-000001 pays a monthly commission
// compared with its rent (take-higher on the rent item) and, from next year, a yearly
// one typed by hand. Last month's rent and turnover, not yet settled; the demo manager
// may process commission receivables.
void turnoverDemo(Db& db)
{
    const QDate today = QDate::currentDate();
    const QString lastMonth = commission::turnover::previousMonth(today);
    const QDateTime now = QDateTime::currentDateTime();
    const struct {
        const char* contract;
        const char* mode;
        bool yearly;
        bool takeHigher;
        int fromYear, toYear; // relative to this year
    } periods[] = {{"HT202401-000001", "TC02", false, true, -1, 0},
                   {"HT202401-000001", "TC01", true, false, 1, 3}};
    QHash<QString, qint64> periodIds;
    for (const auto& p : periods) {
        QSqlQuery c = db.exec(S("SELECT 客户编号 FROM 合同信息 WHERE 合同编号 = ?"), {S(p.contract)});
        if (!c.next()) continue;
        const QString tenant = c.value(0).toString();
        const QDate start(today.year() + p.fromYear, 1, 1);
        const QDate end(today.year() + p.toYear, 12, 31);
        contracts::DemoPeriod row;
        row.contractNo = S(p.contract);
        row.itemCode = S("01");
        row.itemName = S("租金");
        row.start = start;
        row.end = end;
        row.fixedAmount = Decimal(8000);
        row.remark = S("商铺月租金");
        row.rentFreeMonths = S("");
        row.rentFreeDays = S("");
        row.interval = 1;
        row.billingDay = 1;
        row.paymentTerm = 15;
        row.lateFeeRate = Decimal::fromText(S("0.5"));
        row.noticeMonths = 1;
        row.firstMonthApart = false;
        row.yearlyTurnover = p.yearly;
        row.modeCode = S(p.mode);
        if (const QVariant name = demoModeName(db, S(p.mode)); !name.isNull()) row.modeName = name.toString();
        const qint64 period = contracts::insertDemoPeriod(db, row);
        if (!p.yearly) periodIds.insert(S(p.contract), period);
        // The mode's bands read whole first: one connection runs one statement at a time.
        QList<QVariantList> bands;
        QSqlQuery b = db.exec(S("SELECT 提成额方式, 营业额下限, 营业额上限, 提成比例, 提成固定额 FROM 提成模式详细设置 WHERE 模式编号 = ? "
                                "ORDER BY 营业额下限"),
                              {S(p.mode)});
        while (b.next()) bands << QVariantList{b.value(0), b.value(1), b.value(2), b.value(3), b.value(4)};
        for (const QVariantList& band : bands)
            db.execute(S("INSERT INTO 合同收费提成标准设置 (商户编号, 合同编号, 收费项目代号, 收费项目名称, 收费时段ID, 时段开始日期, "
                         "时段终止日期, 提成模式代号, 标准年度, 提成额方式, 营业额下限, 营业额上限, 提成比例, 提成固定额, 取高收费, "
                         "取高对应项目代号, 取高对应项目名称, 进阶算法, czydh, updatedate) "
                         "VALUES (?, ?, '01', '租金', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 'admin', ?)"),
                       {tenant, S(p.contract), period, start, end, S(p.mode), QString::number(today.year()), band[0], band[1], band[2],
                        band[3], band[4], p.takeHigher ? 1 : 0, p.takeHigher ? QVariant(S("01")) : QVariant(),
                        p.takeHigher ? QVariant(S("租金")) : QVariant(), now});
        if (p.takeHigher)
            receivables::addReceivable(db,
                                       receivables::NewReceivable()
                                           .set("合同编号", S(p.contract))
                                           .set("客户编号", tenant)
                                           .set("ZJ_LX", S("01"))
                                           .set("ZJ_CNY", lastMonth)
                                           .set("ZJ_NY", lastMonth)
                                           .amount(Decimal(8000), true)
                                           .set("单价", QVariant::fromValue(Decimal(8000)))
                                           .set("费用说明", S("商铺月租金"))
                                           .set("收费时段ID", period),
                                       receivables::Numbering::Numbered);
    }
    // Last month's turnover: 200,000 at 6 %, computed as the screen does.
    const struct {
        const char* contract;
        int turnover;
    } figures[] = {{"HT202401-000001", 200000}};
    for (const auto& f : figures) {
        const qint64 period = periodIds.value(S(f.contract));
        if (period == 0) continue;
        const commission::turnover::Algorithm a = commission::turnover::commissionAlgorithm(db, S(f.contract), S("01"), period);
        const commission::turnover::Standard s = commission::turnover::readStandard(db, period, a.modeCode);
        const commission::turnover::Commission c = commission::turnover::bandCommission(Decimal(f.turnover), s);
        if (c.fault != commission::turnover::CommissionFault::None) continue;
        QSqlQuery h = db.exec(S("SELECT 客户编号, 对方单位, 区域代号 FROM 合同信息 WHERE 合同编号 = ?"), {S(f.contract)});
        if (!h.next()) continue;
        db.execute(S("INSERT INTO 商户营业额采集信息 (管理处, 商户编号, 商户名称, 合同编号, 收费项目代号, 收费时段ID, 数据年月, 营业额, 采集日期, "
                     "应收金额, 提成模式编号, 提成比例, 提成固定额, 营业额上限, 营业额下限, 提成上限, 取高对应项目代号, 单据生成, czydh, "
                     "updatedate) VALUES (?, ?, ?, ?, '01', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 'admin', ?)"),
                   {h.value(2), h.value(0), h.value(1), S(f.contract), period, lastMonth, QVariant::fromValue(Decimal(f.turnover)),
                    today, QVariant::fromValue(c.amount), c.modeCode, c.rate ? QVariant::fromValue(*c.rate) : QVariant(),
                    c.fixedFee ? QVariant::fromValue(*c.fixedFee) : QVariant(), QVariant::fromValue(c.upper.value_or(Decimal())),
                    QVariant::fromValue(c.lower.value_or(Decimal())), QVariant::fromValue(c.cap), textOrNull(c.takeHigherCodes), now});
    }
    db.execute(S("INSERT INTO 提成应收账处理人员 (部门编号, 岗位编号, 工号, 姓名, 开始日期, CzyDH, updatedate) "
                 "VALUES ('0101', 'P01', 'admin', '管理员', ?, 'admin', ?)"),
               {QDate(today.year(), 1, 1), now});
}

} // namespace

AreaModule commissionModule()
{
    AreaModule m;
    m.name = QStringLiteral("commission");
    m.schema = [](SchemaRegistry& r) {
        // Step 1 gave the business types, modes, bands and standards their later columns and
        // keys, which the step that adopts those tables makes now; the number stays taken.
        r.step(QStringLiteral("commission"), 1, QStringLiteral("business type notes and serials, band descriptions, standard lookup"),
               [](Db&) {});
        r.step(QStringLiteral("commission"), 2, QStringLiteral("turnover records and commission receivable processors"),
               createTurnoverTables);
        r.step(QStringLiteral("commission"), 3, QStringLiteral("turnover records and standards by fee period"), indexTurnoverPeriods);
        // The turnover records by contract and month, which the early settlement reads
        // (its step made them when it came first).
        r.step(QStringLiteral("commission"), 4, QStringLiteral("turnover records by contract and month"), [](Db& db) {
            schema::createIndex(db, QStringLiteral("ix_商户营业额采集信息_合同"), QStringLiteral("商户营业额采集信息"),
                                QStringLiteral("合同编号, 数据年月"));
        });
        r.step(QStringLiteral("commission"), 5, QStringLiteral("commission modes, bands, standards and business types"),
               adoptCommissionTables);
    };
    m.screens = [](ScreenRegistry& registry) {
        registry.add(QStringLiteral("frm提成模式设置"), [] { return new frm提成模式设置; });
        registry.add(QStringLiteral("frm提成模式详细设置"), [] { return new frm提成模式详细设置; });
        registry.add(QStringLiteral("frm业态设置"), [] { return new frm业态设置; });
        registry.add(QStringLiteral("frm提成标准调整处理"), [] { return new frm提成标准调整处理; });
        registry.add(QStringLiteral("frm收费提成标准设置"), [] { return new frm收费提成标准设置; });
        registry.add(QStringLiteral("frm商户营业额输入"), [] { return new frm商户营业额输入; });
        registry.add(QStringLiteral("frm提成应收账权限设置"), [] { return new frm提成应收账权限设置; });
        // The fee standards of a contract: its periods, their receivables and their commission standard.
        registry.add(QStringLiteral("frm收费标准设置"), [] { return new frm收费标准设置; });
        // The contract screen's lease-cost button opens the fee standards of the contract on screen.
        contracts::feeStandardScreen() = [](const contracts::FeeStandardRequest& request) {
            // One screen serves every contract: handed another contract, it reads that one's state afresh.
            frm收费标准设置* screen = frm收费标准设置::openInstance();
            if (!screen) screen = new frm收费标准设置;
            screen->setContract(request.contractNumber.trimmed(), request.summary);
            showChildWindow(screen);
        };
    };
    m.demo = demo;
    return m;
}
