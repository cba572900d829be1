#include "contracts/contracts_module.h"

#include <QSqlQuery>

#include "common/db.h"
#include "common/schema.h"
#include "common/session.h"
#include "contracts/boardfeelines.h"
#include "contracts/contractdata.h"
#include "contracts/periodwrites.h"
#include "contracts/route.h"
#include "contracts/screens.h"
#include "contracts/satellites.h"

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
void feePeriodDemo(Db& db)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT 合同编号 FROM 合同信息 ORDER BY 合同编号"));
    QStringList numbers;
    while (q.next()) numbers << q.value(0).toString();
    // The terms both periods share.
    const auto demoPeriod = [](const QString& contract, const char* item, const char* name) {
        contracts::DemoPeriod p;
        p.contractNo = contract;
        p.itemCode = QString::fromUtf8(item);
        p.itemName = QString::fromUtf8(name);
        p.start = QDate(2023, 1, 1);
        p.end = QDate(2024, 12, 31);
        p.billingDay = 1;
        p.paymentTerm = 15;
        p.lateFeeRate = Decimal::fromText(QStringLiteral("0.5"));
        p.firstMonthApart = false;
        p.yearlyTurnover = false;
        return p;
    };
    for (const QString& c : numbers) {
        contracts::DemoPeriod p = demoPeriod(c, "01", "租金");
        p.fixedAmount = Decimal(8000);
        p.remark = QStringLiteral("商铺月租金");
        p.rentFreeMonths = QStringLiteral("1");
        p.rentFreeDays = QStringLiteral("0");
        p.interval = 1;
        p.noticeMonths = 1;
        contracts::insertDemoPeriod(db, p);
    }
    // The last contract also pays a management fee of 25.00 a day over the same two
    // years, billed quarterly, February wholly and ten days of August free.
    if (!numbers.isEmpty()) {
        contracts::DemoPeriod p = demoPeriod(numbers.last(), "02", "物业管理费");
        p.byDay = true;
        p.fixedAmount = Decimal(25);
        p.remark = QStringLiteral("物业管理费");
        p.rentFreeMonths = QStringLiteral("2,8");
        p.rentFreeDays = QStringLiteral("0,10");
        p.interval = 3;
        p.noticeMonths = 3;
        contracts::insertDemoPeriod(db, p);
    }

    // One commission mode with two turnover bands, the template of a period's standard.
    db.execute(QStringLiteral("INSERT INTO 提成模式设置 (编号, 名称, 取高收费, 流水号) VALUES ('TC01', '营业额阶梯提成', 0, 1)"));
    db.execute(QStringLiteral("INSERT INTO 提成模式详细设置 (模式编号, 提成额方式, 营业额下限, 营业额上限, 提成比例, 提成固定额) VALUES "
                              "('TC01', '按比例', 0, 500000, 5, NULL), ('TC01', '按比例', 500000, 99999999, 8, NULL)"));
}

// What hangs on a contract (the contract and contract type tables are made by the
// step that adopts them).
void createContractSatellites(Db& db)
{
    using schema::createTable;
    createTable(db, QStringLiteral("合同支付方式设置"),
                QStringLiteral("CREATE TABLE 合同支付方式设置 (ID {id}, 合同ID {bigint} NOT NULL, 收费项目代号 {text} NOT NULL, "
                               "开始日期 {datetime} NOT NULL, 结束日期 {datetime} NOT NULL, 支付月份数 {int} NOT NULL, "
                               "含本月 {int} NOT NULL DEFAULT 0, 备注 {text})"));
    schema::createIndex(db, QStringLiteral("ix_合同支付方式设置_合同"), QStringLiteral("合同支付方式设置"), QStringLiteral("合同ID"));

    createTable(
        db, QStringLiteral("商铺基本租金设置"),
        QStringLiteral("CREATE TABLE 商铺基本租金设置 (ID {id}, 合同编号 {text} NOT NULL, 合同名称 {text}, 租金档位 {text} NOT NULL, "
                       "开始日期 {datetime} NOT NULL, 结束日期 {datetime} NOT NULL, 基本月租金 {money} NOT NULL, "
                       "基本日租金 {money}, 备注 {text}, CzyDH {text}, updatedate {datetime})"));
    // Tiers are numbered 01, 02, ... per contract; two users cannot add the same one.
    schema::createIndex(db, QStringLiteral("ux_商铺基本租金设置_档位"), QStringLiteral("商铺基本租金设置"),
                        QStringLiteral("合同编号, 租金档位"), true);

    createTable(db, QStringLiteral("合同信息附件"),
                QStringLiteral("CREATE TABLE 合同信息附件 (ID {id}, 合同ID {bigint} NOT NULL, 名称 {text}, 附件 {blob}, 类别 {text})"));
    schema::createIndex(db, QStringLiteral("ix_合同信息附件_合同"), QStringLiteral("合同信息附件"), QStringLiteral("合同ID"));
}

qint64 unitId(Db& db, const QString& number)
{
    return db.scalar(QStringLiteral("SELECT S_ID FROM 室表 WHERE 室 = ? AND 结束日期 IS NULL"), {number}).toLongLong();
}

contracts::UnitRow demoUnit(Db& db, const QString& number)
{
    contracts::UnitRow r;
    r.unitId = unitId(db, number);
    r.number = number;
    return r;
}

// Two contracts of office 32 on units nobody else's demo lets: one in force on two
// units with its payment modes, tiers and an attachment, one still being drafted.
void demo(Db& db)
{
    Session admin;
    admin.CurrentUserNo = QStringLiteral("admin");
    admin.CurrentUserName = QStringLiteral("管理员");
    const QDateTime now(QDate(2024, 1, 2), QTime(9, 0));
    struct Demo {
        const char* name;
        const char* tenantNo;
        const char* tenant;
        const char* units[2];
        const char* location;
        const char* area;
        const char* amount;
        QDate start, end;
    };
    const Demo list[] = {
        {"星河小馆租赁合同",
         "KH-000001",
         "星河餐饮管理有限公司",
         {"A104", "A201"},
         "[A座1层]A104，[A座2层]A201",
         "211",
         "576000",
         QDate(2024, 1, 1),
         QDate(2026, 12, 31)},
        {"悦读书屋租赁合同",
         "KH-000004",
         "悦读文化传媒有限公司",
         {"A204", nullptr},
         "[A座2层]A204",
         "120.5",
         "360000",
         QDate(2025, 7, 1),
         QDate(2027, 6, 30)},
    };
    QList<qint64> ids;
    for (const Demo& d : list) {
        contracts::SaveInput in;
        in.automaticNumber = true;
        contracts::ContractHeader& h = in.header;
        h.office = QStringLiteral("32");
        h.name = QString::fromUtf8(d.name);
        h.tenantNo = QString::fromUtf8(d.tenantNo);
        h.tenantName = QString::fromUtf8(d.tenant);
        h.location = QString::fromUtf8(d.location);
        h.area = Decimal::fromText(QString::fromUtf8(d.area));
        h.amount = Decimal::fromText(QString::fromUtf8(d.amount));
        h.start = d.start;
        h.end = d.end;
        h.terms = QStringLiteral("一、租金按季度预付。\r\n二、物业管理费按月缴纳。\r\n三、租赁期满前三个月提出续租申请。");
        h.tenantSigner = QStringLiteral("王丽");
        h.ownSigner = QStringLiteral("管理员");
        for (const char* u : d.units)
            if (u) in.units << demoUnit(db, QString::fromUtf8(u));
        const contracts::SaveOutcome o = contracts::save(db, in, admin, now);
        if (!o.ok) throw DbError(o.message);
        ids << o.id;
    }
    // The first one went through its approval and is in force.
    db.execute(QStringLiteral("UPDATE 合同信息 SET 提交日期 = ?, 流转结束日期 = ?, 流转通过 = 1, 合同状态 = '审批中' WHERE ID = ?"),
               {dateParam(QDate(2023, 12, 15)), dateTimeParam(QDateTime(QDate(2023, 12, 18), QTime(10, 0))), ids.first()});
    contracts::sign(db, ids.first(), QStringLiteral("2023-12-20"), QStringLiteral("ZS-2023-018"), true);
    const QString number = contracts::loadById(db, ids.first())->number;
    db.execute(QStringLiteral("INSERT INTO 合同支付方式设置 (合同ID, 收费项目代号, 开始日期, 结束日期, 支付月份数, 含本月, 备注) VALUES "
                              "(?, '01', ?, ?, 3, 1, '租金按季预付'), (?, '02', ?, ?, 1, 1, NULL)"),
               {ids.first(), dateParam(QDate(2024, 1, 1)), dateParam(QDate(2026, 10, 1)), ids.first(), dateParam(QDate(2024, 1, 1)),
                dateParam(QDate(2026, 12, 1))});
    const QDate tierStarts[] = {QDate(2024, 1, 1), QDate(2025, 1, 1), QDate(2026, 1, 1)};
    const char* monthly[] = {"16000", "16800", "17640"};
    for (int i = 0; i < 3; ++i)
        db.execute(
            QStringLiteral("INSERT INTO 商铺基本租金设置 (合同编号, 合同名称, 租金档位, 开始日期, 结束日期, 基本月租金, 基本日租金, "
                           "CzyDH, updatedate) VALUES (?, '星河小馆租赁合同', ?, ?, ?, ?, ?, 'admin', ?)"),
            {number, contracts::tierNumber(i + 1), dateParam(tierStarts[i]), dateParam(tierStarts[i].addYears(1).addDays(-1)),
             QString::fromLatin1(monthly[i]),
             Decimal::fromText(QString::fromLatin1(monthly[i])).operator/(Decimal::fromText(QStringLiteral("30"))).round(2).toDbValue(),
             dateTimeParam(now)});
    db.execute(
        QStringLiteral("INSERT INTO 合同信息附件 (合同ID, 名称, 附件, 类别) VALUES (?, ?, ?, '文件')"),
        {ids.first(), QStringLiteral("租赁合同扫描件说明.txt"), QStringLiteral("星河小馆租赁合同：正本两份，双方各执一份。\n").toUtf8()});
    contracts::addApprovalDemo(db);
}

// The contracts, their units and the contract types, which the contract screens, the
// approval route and the renewal write: made here in the shape the customers', contracts' and reports' steps gave them
// when each made its part (columns in that order), and on a database where those steps
// ran already brought to that shape (missing columns and indexes added). No step of this
// area before this one, nor of the customers after theirs, reads them.
void adoptContractTables(Db& db)
{
    using schema::addColumn;
    using schema::createIndex;
    schema::createTable(db, QStringLiteral("合同类型"),
                        QStringLiteral("CREATE TABLE 合同类型 (ID {id}, 合同类型编号 {text} NOT NULL UNIQUE, 合同类型 {text}, 单级流转 {int})"));
    // A contract type approved at one level.
    addColumn(db, QStringLiteral("合同类型"), QStringLiteral("单级流转"), QStringLiteral("{int}"));

    schema::createTable(db, QStringLiteral("合同信息"),
                        QStringLiteral("CREATE TABLE 合同信息 (ID {id}, 合同编号 {text} NOT NULL UNIQUE, 流水号 {bigint}, 区域代号 {text}, "
                                       "合同名称 {text}, 合同类型 {text}, 客户编号 {text}, 对方单位 {text}, 座落 {text}, 面积 {dec}, "
                                       "合同金额 {money}, 起租日期 {datetime}, 终止日期 {datetime}, 主要条款 {text}, 对方签约人 {text}, "
                                       "签约人 {text}, 合同状态 {text}, 提交日期 {datetime}, 流转结束日期 {datetime}, 流转通过 {int}, "
                                       "合同签订日期 {datetime}, 合同生效日期 {datetime}, 存档合同编号 {text}, 合同中止日期 {datetime}, "
                                       "中止原因 {text}, 结账日期 {datetime}, 续签原合同编号 {text}, 续签日期 {datetime}, 作废日期 {datetime}, "
                                       "对应部门 {text}, CzyDH {text}, updatedate {datetime}, 是否是合格供方 {int}, 区域ID {bigint})"));
    // The supplier mark the route's form shows, and the office's number that the
    // average-rent statistics read.
    addColumn(db, QStringLiteral("合同信息"), QStringLiteral("是否是合格供方"), QStringLiteral("{int}"));
    addColumn(db, QStringLiteral("合同信息"), QStringLiteral("区域ID"), QStringLiteral("{bigint}"));
    createIndex(db, QStringLiteral("ix_合同信息_客户"), QStringLiteral("合同信息"), QStringLiteral("客户编号"));
    // Automatic numbers: one serial per contract, whatever the prefix.
    createIndex(db, QStringLiteral("ux_合同信息_流水号"), QStringLiteral("合同信息"), QStringLiteral("流水号"), true);
    createIndex(db, QStringLiteral("ix_合同信息_区域"), QStringLiteral("合同信息"), QStringLiteral("区域代号"));

    schema::createTable(db, QStringLiteral("合同单元信息"),
                        QStringLiteral("CREATE TABLE 合同单元信息 (ID {id}, 合同ID {bigint} NOT NULL, 单元ID {bigint} NOT NULL, "
                                       "起始日期 {datetime}, 终止日期 {datetime})"));
    createIndex(db, QStringLiteral("ix_合同单元信息_合同"), QStringLiteral("合同单元信息"), QStringLiteral("合同ID"));
    createIndex(db, QStringLiteral("ix_合同单元信息_单元"), QStringLiteral("合同单元信息"), QStringLiteral("单元ID"));
}

} // namespace

AreaModule contractsModule()
{
    AreaModule m;
    m.name = QStringLiteral("contracts");
    m.schema = [](SchemaRegistry& r) {
        r.step(QStringLiteral("contracts"), 1, QStringLiteral("fee periods of contracts"), createFeePeriods);
        r.step(QStringLiteral("contracts"), 2, QStringLiteral("payment modes, base-rent tiers, attachments and contract numbering keys"),
               createContractSatellites);
        r.step(QStringLiteral("contracts"), 3, QStringLiteral("approval route templates, contract routes and steps"),
               contracts::createRouteTables);
        // Step 4 made the commission modes, bands and standards: the commission area's
        // tables, made by its step that adopts them; the number stays taken.
        r.step(QStringLiteral("contracts"), 4, QStringLiteral("commission modes and commission standards of fee periods"),
               [](Db&) {});
        r.step(QStringLiteral("contracts"), 5, QStringLiteral("contracts, their units and contract types"), adoptContractTables);
        // The route grids name a pending step's approver after the staff member the post
        // names as its holder.
        r.step(QStringLiteral("contracts"), 6, QStringLiteral("the holder of a post"),
               [](Db& db) { schema::addColumn(db, QStringLiteral("岗位信息new"), QStringLiteral("工号"), QStringLiteral("{text}")); });
    };
    m.screens = [](ScreenRegistry& r) { contracts::registerScreens(r); };
    // The unit boards list a let unit's fixed fee periods through the one period record.
    m.wire = [] { property::boarddata::fixedFeeLines() = contracts::fixedFeeLines; };
    // The rent periods of the contracts other areas' demo lets units to, then the
    // contracts of the contract screen's own demo.
    m.demo = [](Db& db) {
        feePeriodDemo(db);
        demo(db);
    };
    return m;
}
