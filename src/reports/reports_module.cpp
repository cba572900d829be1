#include "reports/reports_module.h"

#include "reports/Frm月报表.h"
#include "reports/frm月分析报表.h"
#include "reports/arrearsscreen.h"
#include "reports/Frm明细汇总表.h"
#include "reports/Frm综合月明细汇总表.h"
#include "reports/frmRpt月应收帐款分析.h"
#include "reports/frm应收款管理处月份统计.h"
#include "reports/frm收款日报表.h"
#include "reports/frm收款汇总表.h"
#include "reports/frm收退款明细统计.h"
#include "reports/frm考核统计.h"
#include "reports/frm综合月报表B.h"
#include "reports/frm综合月报表C.h"
#include "reports/frmrpt客户信息统计.h"
#include "reports/frmrpt客户分类统计.h"
#include "reports/frm出租率统计.h"
#include "reports/frm租金单价统计.h"
#include "reports/frmRpt空置单元明细表.h"
#include "reports/frm应收帐款统计.h"

#include <QFile>
#include "reports/frm应收明细.h"
#include "reports/frm租金收缴情况.h"
#include "reports/frm项目实收年度汇总统计.h"
#include "reports/frm线上收费查询.h"

#include "common/db.h"
#include "property/unitextras.h"
#include "common/schema.h"
#include "receivables/receivablestate.h"
#include "common/text.h"
#include "receivables/receivablewriter.h"
#include "collection/confirmation.h"
#include "collection/depositbooking.h"

#include <QDate>
#include <QSqlQuery>

namespace {

// The dated rents of contract units and the units' areas that the average-rent
// statistics read (with the contract's office number, made with the contracts).
// Nothing in the program fills them.
void createRentTables(Db& db)
{
    schema::createTable(db, QStringLiteral("合同单元"),
                        QStringLiteral("CREATE TABLE 合同单元 (合同单元信息ID {bigint}, 单元ID {bigint}, 设置日期 {datetime}, "
                                       "终止日期 {datetime}, 单位租金 {money}, 月租金 {money})"));
    schema::createIndex(db, QStringLiteral("ix_合同单元_信息"), QStringLiteral("合同单元"), QStringLiteral("合同单元信息ID"));
    schema::createTable(db, QStringLiteral("单元信息"), QStringLiteral("CREATE TABLE 单元信息 (ID {bigint}, 面积 {dec})"));
}

// Opening balances of owners' household accounts and the collections on them, taken over
// from the earlier system; nothing in the program writes them.
void createOpeningBalanceTables(Db& db)
{
    schema::createTable(db, QStringLiteral("WYZQ"),
                        QStringLiteral("CREATE TABLE WYZQ (QC_ID {id}, ZH_ID {bigint}, QC_lx {text}, QC_yszj {money}, FWXZ_DH {text})"));
    schema::createIndex(db, QStringLiteral("ix_WYZQ_户"), QStringLiteral("WYZQ"), QStringLiteral("ZH_ID"));
    schema::createTable(db, QStringLiteral("WYSZ"),
                        QStringLiteral("CREATE TABLE WYSZ (SZ_ID {id}, QC_ID {bigint}, SZ_je {money}, sz_szrq {date})"));
    schema::createIndex(db, QStringLiteral("ix_WYSZ_期初"), QStringLiteral("WYSZ"), QStringLiteral("QC_ID"));
}

// What the comprehensive monthly reports read besides the receivables and the opening
// balances: the street committees (业委会) with the buildings each serves, and the
// registration's address. Nothing in the program fills the committees.
void createMonthlyReportSources(Db& db)
{
    schema::createTable(db, QStringLiteral("YWH"), QStringLiteral("CREATE TABLE YWH (YWH_ID {id}, YWH_MC {text}, GYD_DH {text})"));
    schema::createTable(db, QStringLiteral("YWH_FW"), QStringLiteral("CREATE TABLE YWH_FW (ID {id}, YWH_ID {bigint} NOT NULL, L_ID {bigint} NOT NULL)"));
    schema::createIndex(db, QStringLiteral("ix_YWH_FW_楼"), QStringLiteral("YWH_FW"), QStringLiteral("L_ID"));
    schema::addColumn(db, QStringLiteral("车位申请登记表"), QStringLiteral("地址"), QStringLiteral("{text}"));
}

// The parking space a registration holds, by which report C's detail lists a space's
// renters.
void createRegistrationSpace(Db& db)
{
    schema::addColumn(db, QStringLiteral("车位申请登记表"), QStringLiteral("车位ID"), QStringLiteral("{bigint}"));
    schema::createIndex(db, QStringLiteral("ix_车位申请登记表_车位"), QStringLiteral("车位申请登记表"), QStringLiteral("车位ID"));
}

// Demo rents: each demo unit's area, the contracts' office numbers, and a rent row per
// contract unit from its start, 3.00 to 5.00 a square metre by unit.
void rentDemo(Db& db)
{
    Transaction tx(db);
    db.execute(QStringLiteral("INSERT INTO 单元信息 (ID, 面积) SELECT S_ID, 建筑面积 FROM 室表"));
    db.execute(QStringLiteral("UPDATE 合同信息 SET 区域ID = (SELECT o.GYD_ID FROM 设置管理处 o WHERE o.GYD_DH = 合同信息.区域代号)"));
    db.execute(QStringLiteral("INSERT INTO 合同单元 (合同单元信息ID, 单元ID, 设置日期, 终止日期, 单位租金, 月租金) "
                              "SELECT l.ID, l.单元ID, COALESCE(l.起始日期, c.起租日期), l.终止日期, 3 + (l.单元ID % 5) * 0.5, "
                              "s.建筑面积 * (3 + (l.单元ID % 5) * 0.5) FROM 合同单元信息 l JOIN 合同信息 c ON c.ID = l.合同ID "
                              "JOIN 室表 s ON s.S_ID = l.单元ID"));
    tx.commit();
}

// A quarter's management fee paid ahead by the running contract of office 33, so that
// the collection assessment's prepayment tab has figures for the demo department.
void prepaymentDemo(Db& db)
{
    const QString contract = QStringLiteral("HT33-0901");
    if (!db.scalar(QStringLiteral("SELECT 1 FROM 合同信息 WHERE 合同编号 = ?"), {contract}).isValid()) return;
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    const QDateTime paid(first.addMonths(-4).addDays(4), QTime(10, 30));
    Transaction tx(db);
    for (int offset = -2; offset <= 0; ++offset)
        receivables::addReceivable(db, receivables::NewReceivable()
                                           .set("ZJ_LX", QStringLiteral("02"))
                                           .set("ZJ_CNY", monthKeyOf(first.addMonths(offset)))
                                           .set("ZJ_JE", QStringLiteral("1432.50"))
                                           .set("合同编号", contract)
                                           .set("客户编号", QStringLiteral("KH-000006"))
                                           .set("GYD", QStringLiteral("33"))
                                           .set("ZJ_SKRQ", dateTimeParam(paid))
                                           .set("收款方式", QStringLiteral("现金"))
                                           .set("收款人", QStringLiteral("管理员"))
                                           .set("日期", dateTimeParam(paid)));
    tx.commit();
}

// The demo department (商业管理部) oversees every office's budget: its staff choose
// any office on the arrears and overpayment reports.
void budgetReviewDemo(Db& db)
{
    db.execute(QStringLiteral("INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('预算执行情况', '0101', 'P01')"));
}

// Report C's detail lists the owner households' lines of the chosen property natures
// and the renters of a garage's spaces: the household of A103 (office 32) is charged
// its management fee of 商铺 every month of this year, each collected in its month net
// of 6% tax (nothing left open for the desk), with an opening balance partly collected before this year and in it; the
// garage's two rented spaces are recorded with their registrations.
void monthlyReportCDemo(Db& db)
{
    const QVariant household = db.scalar(QStringLiteral("SELECT h.ZH_ID FROM 业主表 h JOIN 室表 s ON s.S_ID = h.S_ID "
                                                        "JOIN 楼表 b ON b.L_ID = s.L_ID WHERE s.室 = 'A103' AND b.管理处 = '32'"));
    const QVariant nature = db.scalar(QStringLiteral("SELECT MIN(FWXZ_DH) FROM FWXZK"));
    if (!household.isValid() || household.isNull() || !nature.isValid() || nature.isNull()) return;
    const QDate today = QDate::currentDate();
    const QDate thisMonth(today.year(), today.month(), 1);
    Transaction tx(db);
    for (QDate m(today.year(), 1, 1); m <= thisMonth; m = m.addMonths(1)) {
        const QDateTime paid(m.addDays(qMin(7, today.day() - 1)), QTime(9, 30));
        receivables::addReceivable(db, receivables::NewReceivable()
                                           .set("ZJ_LX", QStringLiteral("02"))
                                           .set("ZJ_CNY", monthKeyOf(m))
                                           .set("ZJ_JE", QStringLiteral("318.00"))
                                           .set("ZH_ID", household)
                                           .set("FWXZ_DH", nature)
                                           .set("GYD", QStringLiteral("32"))
                                           .set("ZJ_SKRQ", dateTimeParam(paid))
                                           .set("收入", QStringLiteral("300.00"))
                                           .set("收款方式", QStringLiteral("现金"))
                                           .set("收款人", QStringLiteral("管理员")));
    }
    const qint64 balance = db.insert(QStringLiteral("INSERT INTO WYZQ (ZH_ID, QC_lx, QC_yszj, FWXZ_DH) VALUES (?, '02', 1200, ?)"),
                                     {household, nature}, QStringLiteral("QC_ID"));
    db.exec(QStringLiteral("INSERT INTO WYSZ (QC_ID, SZ_je, sz_szrq) VALUES (?, 300, ?), (?, 400, ?)"),
            {balance, dateParam(QDate(today.year() - 1, 6, 15)), balance, dateParam(thisMonth)});
    for (const char* space : {"B1-001", "B1-002"}) {
        const qint64 id = db.insert(QStringLiteral("INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号) VALUES ('32', 'G1', ?)"),
                                    {QString::fromLatin1(space)}, QStringLiteral("ID"));
        db.exec(QStringLiteral("UPDATE 车位申请登记表 SET 车位ID = ? WHERE 管理处 = '32' AND 车库编号 = 'G1' AND 车位编号 = ?"),
                {id, QString::fromLatin1(space)});
    }
    tx.commit();
}

// Two scan-to-pay payments of office 32, each settling a contract's rent and management
// fee of last month, so that the online payment query lists them.
void onlinePaymentDemo(Db& db)
{
    QSqlQuery c = db.exec(QStringLiteral("SELECT 合同编号, 客户编号 FROM 合同信息 WHERE 区域代号 = '32' AND 合同中止日期 IS NULL "
                                         "AND EXISTS (SELECT 1 FROM 合同单元信息 l WHERE l.合同ID = 合同信息.ID) ORDER BY 合同编号"));
    QList<QPair<QString, QString>> contracts;
    while (c.next() && contracts.size() < 2) contracts.append({c.value(0).toString(), c.value(1).toString()});
    const QDate today = QDate::currentDate();
    const QDate month = QDate(today.year(), today.month(), 1).addMonths(-1);
    Transaction tx(db);
    for (int i = 0; i < contracts.size(); ++i) {
        const QDateTime paid(today.addDays(-5 - 7 * i), QTime(14, 20 + i));
        const QString order = QStringLiteral("4200002%1%2").arg(paid.toString(QStringLiteral("yyyyMMddHHmm"))).arg(i + 1, 3, 10, QLatin1Char('0'));
        const struct {
            const char* item;
            const char* amount;
        } lines[] = {{"01", "6800.00"}, {"02", "1230.50"}};
        for (const auto& line : lines)
            receivables::addReceivable(db, receivables::NewReceivable()
                                               .set("ZJ_LX", QString::fromLatin1(line.item))
                                               .set("ZJ_CNY", monthKeyOf(month))
                                               .set("ZJ_NY", monthKeyOf(month))
                                               .set("ZJ_JE", QString::fromLatin1(line.amount))
                                               .set("收入", QString::fromLatin1(line.amount))
                                               .set("合同编号", contracts.at(i).first)
                                               .set("客户编号", contracts.at(i).second)
                                               .set("GYD", QStringLiteral("32"))
                                               .set("ZJ_SKRQ", dateTimeParam(paid))
                                               .set("收款方式", QStringLiteral("微信"))
                                               .set("收款人", QStringLiteral("管理员"))
                                               .set("交易订单号", order)
                                               .set("日期", dateTimeParam(paid)));
    }
    tx.commit();
}

// Demo unit details (朝向 and 层高 of every unit) and the template naming them, unless
// the program folder has one already, so that the vacant units list shows its columns.
void vacancyDemo(Db& db)
{
    Transaction tx(db);
    db.execute(QStringLiteral("INSERT INTO 室详细 (S_ID, 名称, 大小) SELECT S_ID, ?, CASE WHEN S_ID % 4 = 0 THEN '南' WHEN S_ID % 4 = 1 "
                              "THEN '东' WHEN S_ID % 4 = 2 THEN '北' ELSE '西' END FROM 室表"),
               {QStringLiteral("朝向")});
    db.execute(QStringLiteral("INSERT INTO 室详细 (S_ID, 名称, 大小) SELECT S_ID, ?, CASE WHEN S_ID % 3 = 0 THEN '5.2' ELSE '4.5' END FROM 室表"),
               {QStringLiteral("层高")});
    tx.commit();
    const QString path = property::roomdetails::templatePath();
    if (!QFile::exists(path)) property::roomdetails::writeTemplate(path, {QStringLiteral("朝向"), QStringLiteral("层高")});
}

// The parking space's owner the collection reports name, and the indexes of their day
// windows: the collections without receipt and the refunds (both few beside all
// receivables) by their day (an office's receipts by collection day are indexed by the
// receipts' step that adopts the sheets).
void createCollectionReportSources(Db& db)
{
    schema::addColumn(db, QStringLiteral("车位说明表"), QStringLiteral("产权人"), QStringLiteral("{text}"));
}

// A building of the commercial street (office 34) with two units, one let on a running
// contract whose rent and management fee are collected up to last month: the reports of
// commercial offices (receivable detail, write-off status) have a street to run on.
void streetDemo(Db& db)
{
    if (!db.exists(QStringLiteral("SELECT 1 FROM 设置管理处 WHERE GYD_DH = '34' AND 商用物业 = 1"))) return;
    const QDate today = QDate::currentDate();
    const QDate start(today.year(), 1, 1);
    const QDate end(today.year() + 1, 12, 31);
    Transaction tx(db);
    const qint64 building =
        db.insert(QStringLiteral("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1, 建筑面积, 开始日期, 楼层) VALUES ('34', 'J1', '1', '号楼', '1200', ?, '')"),
                  {dateParam(start)}, QStringLiteral("L_ID"));
    db.execute(QStringLiteral("INSERT INTO 楼域范围设置 (工号, 姓名, 区域代号, 区域名称, L_ID, 楼域名称, 设置日期) "
                              "SELECT 'admin', '管理员', GYD_DH, GYD_Name, ?, '1号楼', ? FROM 设置管理处 WHERE GYD_DH = '34'"),
               {building, dateParam(start)});
    QList<qint64> units;
    for (const char* room : {"J101", "J102"}) {
        const qint64 unit = db.insert(QStringLiteral("INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期) VALUES (?, ?, 1, '60.5', ?)"),
                                      {building, QString::fromLatin1(room), dateParam(start)}, QStringLiteral("S_ID"));
        units << unit;
    }
    db.execute(QStringLiteral("INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES (?, ?, '已出租'), (?, ?, '可出租')"),
               {units.at(0), dateParam(start), units.at(1), dateParam(start)});
    const QString number = QStringLiteral("HT34-0001");
    const QVariant type = db.scalar(QStringLiteral("SELECT 合同类型编号 FROM 合同类型 WHERE 合同类型 = '租赁合同'"));
    const qint64 contract = db.insert(
        QStringLiteral("INSERT INTO 合同信息 (合同编号, 区域代号, 合同名称, 合同类型, 客户编号, 对方单位, 座落, 面积, 合同金额, 起租日期, 终止日期, "
                       "对方签约人, 签约人, 合同状态, 合同签订日期, 合同生效日期, 提交日期, 流转结束日期, 流转通过) "
                       "VALUES (?, '34', '街角花艺租赁合同', ?, 'KH-000008', '街角花艺工作室', '1号楼J101', 60.5, 115200, ?, ?, "
                       "'街角花艺工作室', '管理员', '履行中', ?, ?, ?, ?, 1)"),
        {number, type, dateParam(start), dateParam(end), dateParam(start), dateParam(start), dateParam(start),
         dateTimeParam(QDateTime(start, QTime(10, 0)))});
    db.execute(QStringLiteral("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES (?, ?, ?)"), {contract, units.at(0), dateParam(start)});
    const QDate thisMonth(today.year(), today.month(), 1);
    for (QDate m = start; m <= thisMonth; m = m.addMonths(1)) {
        const bool collected = m < thisMonth;
        const QVariant paid = collected ? QVariant(dateTimeParam(QDateTime(m.addDays(4), QTime(10, 0)))) : QVariant();
        for (const auto& [item, amount] : {std::pair{"01", "4200.00"}, std::pair{"02", "600.00"}})
            receivables::addReceivable(db, receivables::NewReceivable()
                                               .set("ZJ_LX", QString::fromLatin1(item))
                                               .set("ZJ_CNY", monthKeyOf(m))
                                               .set("ZJ_JE", QString::fromLatin1(amount))
                                               .set("合同编号", number)
                                               .set("客户编号", QStringLiteral("KH-000008"))
                                               .set("GYD", QStringLiteral("34"))
                                               .set("ZJ_SKRQ", paid)
                                               .set("收款方式", collected ? QVariant(QStringLiteral("现金")) : QVariant())
                                               .set("收款人", collected ? QVariant(QStringLiteral("管理员")) : QVariant()));
    }
    tx.commit();
}

// A day of the cashier's desk in two offices, today, so that the daily report, the
// collection summary and the receipts-and-refunds list open on a day with every kind of
// line. In office 34 (the commercial street) the street's tenant pays this month's rent
// and management fee and next month's fee ahead without a receipt (so the amounts
// collected in advance have a contract to show) and has the deposit it paid when the
// lease began handed back; in office 33 a tenant pays its
// oldest open rent and management fee without a receipt and the ended contract's
// deposit is handed back. The day's receipts are office 32's (the invoicing demo's
// invoice): the offices share the demo department, and a receipt counts in the office
// it names alone.
void collectionDayDemo(Db& db)
{
    const QDate today = QDate::currentDate();
    const QString open = receivables::condition(receivables::State::Open);
    const struct {
        const char* contract;
        const char* method;
        const char* deposit;
        const char* ahead; // next month's management fee, paid ahead with the rest
    } payers[] = {{"HT34-0001", "微信", "3000.00", "600.00"}, {"HT33-0001", "现金", nullptr, nullptr}, {"HT33-0090", nullptr, "5000.00", nullptr}};
    QList<qint64> deposits;
    for (const auto& p : payers) {
        QSqlQuery c = db.exec(QStringLiteral("SELECT 合同编号, 客户编号, 起租日期, 区域代号 FROM 合同信息 WHERE 合同编号 = ?"), {QString::fromLatin1(p.contract)});
        if (!c.next()) continue;
        if (p.method) {
            // The oldest open rent and management fee, collected at the desk without a receipt.
            collection::CollectionRequest r;
            r.road = collection::ConfirmRoad::NoRecord;
            for (const char* item : {"01", "02"}) {
                const QVariant id = db.scalar(
                    QStringLiteral("SELECT ZJ_ID FROM WYZJ WHERE 合同编号 = ? AND ZJ_LX = ? AND %1 ORDER BY ZJ_CNY, ZJ_ID LIMIT 1").arg(open),
                    {c.value(0), QString::fromLatin1(item)});
                if (id.isValid() && !id.isNull()) r.ticked << id.toLongLong();
            }
            if (p.ahead) {
                const QDate next = QDate(today.year(), today.month(), 1).addMonths(1);
                r.ticked << receivables::addReceivable(db, receivables::NewReceivable()
                                                               .set("ZJ_LX", QStringLiteral("02"))
                                                               .set("ZJ_CNY", monthKeyOf(next))
                                                               .set("ZJ_NY", monthKeyOf(next))
                                                               .set("ZJ_JE", QString::fromLatin1(p.ahead))
                                                               .set("合同编号", c.value(0))
                                                               .set("客户编号", c.value(1))
                                                               .set("GYD", c.value(3)));
            }
            if (!r.ticked.isEmpty()) {
                r.collectionDate = r.issueDate = today;
                r.paymentMethod = QString::fromUtf8(p.method);
                r.userNo = QStringLiteral("admin");
                r.userName = r.collector = r.issuer = QStringLiteral("管理员");
                r.deptNo = QStringLiteral("0101");
                const collection::ConfirmOutcome o = collection::confirmCollection(db, r);
                if (!o.ok) throw DbError(QStringLiteral("collection day demo: ") + o.message);
            }
        }
        if (p.deposit) {
            // The deposit, collected when the lease began.
            const QDate since = toDate(c.value(2));
            deposits << receivables::addReceivable(db, receivables::NewReceivable()
                                                           .set("ZJ_LX", QStringLiteral("05"))
                                                           .set("ZJ_CNY", monthKeyOf(since))
                                                           .set("ZJ_NY", monthKeyOf(since))
                                                           .set("ZJ_JE", QString::fromLatin1(p.deposit))
                                                           .set("合同编号", c.value(0))
                                                           .set("客户编号", c.value(1))
                                                           .set("ZJ_SKRQ", dateTimeParam(QDateTime(since, QTime(10, 0))))
                                                           .set("收款方式", QStringLiteral("银行转账"))
                                                           .set("收款人", QStringLiteral("管理员")),
                                                   receivables::Numbering::Unnumbered);
        }
    }
    if (deposits.isEmpty()) return;
    collection::deposits::RefundRequest refund;
    refund.ids = deposits;
    refund.date = today;
    refund.user =
        collection::deposits::Operator{QStringLiteral("admin"), QStringLiteral("管理员"), QStringLiteral("0101"), QStringLiteral("01")};
    const collection::deposits::Outcome o = collection::deposits::refund(db, refund, today);
    if (!o.ok) throw DbError(QStringLiteral("collection day demo: ") + o.message);
}

} // namespace

AreaModule reportsModule()
{
    AreaModule m;
    m.name = QStringLiteral("reports");
    m.schema = [](SchemaRegistry& r) {
        r.step(QStringLiteral("reports"), 1, QStringLiteral("dated unit rents the average-rent statistics read"), createRentTables);
        r.step(QStringLiteral("reports"), 2, QStringLiteral("opening balances of household accounts and their collections"),
               createOpeningBalanceTables);
        r.step(QStringLiteral("reports"), 3, QStringLiteral("street committees and registration addresses the monthly reports read"),
               createMonthlyReportSources);
        r.step(QStringLiteral("reports"), 4, QStringLiteral("the owner of a parking space the collection reports name; their day windows indexed"),
               createCollectionReportSources);
        r.step(QStringLiteral("reports"), 5, QStringLiteral("the parking space a registration holds"), createRegistrationSpace);
        // Step 6 indexed the receipt sheets, which the receipts' step that adopts them
        // indexes now; the number stays taken.
        r.step(QStringLiteral("reports"), 6, QStringLiteral("an office's receipts by day indexed with what decides whether each counts"),
               [](Db&) {});
    };
    m.screens = [](ScreenRegistry& r) {
        r.add(QStringLiteral("frm应收款管理处月份统计"), [] { return new frm应收款管理处月份统计; });
        r.add(QStringLiteral("frmRpt月应收帐款分析"), [] { return new frmRpt月应收帐款分析; });
        r.add(QStringLiteral("frm考核统计"), [] { return new frm考核统计; });
        r.add(QStringLiteral("Frm明细汇总表"), [] { return new Frm明细汇总表; });
        r.add(QStringLiteral("Frm综合月明细汇总表"), [] { return new Frm综合月明细汇总表; });
        r.add(QStringLiteral("frmrpt客户分类统计"), [] { return new frmrpt客户分类统计; });
        r.add(QStringLiteral("frmrpt客户信息统计"), [] { return new frmrpt客户信息统计; });
        r.add(QStringLiteral("frm出租率统计"), [] { return new frm出租率统计; });
        r.add(QStringLiteral("frm租金单价统计"), [] { return new frm租金单价统计; });
        r.add(QStringLiteral("frmRpt空置单元明细表"), [] { return new frmRpt空置单元明细表; });
        r.add(QStringLiteral("frm应收帐款统计"), [] { return new frm应收帐款统计; });
        r.add(QStringLiteral("Frm月报表"), [] { return new Frm月报表; });
        r.add(QStringLiteral("frm收款日报表"), [] { return new frm收款日报表; });
        r.add(QStringLiteral("frm收款汇总表"), [] { return new frm收款汇总表; });
        r.add(QStringLiteral("frm收退款明细统计"), [] { return new frm收退款明细统计; });
        r.add(QStringLiteral("frm应收明细"), [] { return new frm应收明细; });
        r.add(QStringLiteral("frm租金收缴情况"), [] { return new frm租金收缴情况; });
        r.add(QStringLiteral("frm项目实收年度汇总统计"), [] { return new frm项目实收年度汇总统计; });
        r.add(QStringLiteral("frm线上收费查询"), [] { return new frm线上收费查询; });
        r.add(QStringLiteral("frm综合月报表B"), [] { return new frm综合月报表B; });
        r.add(QStringLiteral("frm综合月报表C"), [] { return new frm综合月报表C; });
        r.add(QStringLiteral("frm月分析报表"), [] { return new frm月分析报表; });
        for (reports::ArrearsKind kind : {reports::ArrearsKind::ArrearsByOffice, reports::ArrearsKind::ArrearsByAccount,
                                          reports::ArrearsKind::AdvanceByOffice, reports::ArrearsKind::AdvanceByAccount})
            r.add(reports::arrearsVariant(kind).formName, [kind] { return new ArrearsReportScreen(kind); });
    };
    m.demo = [](Db& db) {
        streetDemo(db);
        rentDemo(db);
        prepaymentDemo(db);
        budgetReviewDemo(db);
        vacancyDemo(db);
        onlinePaymentDemo(db);
        monthlyReportCDemo(db);
        collectionDayDemo(db);
    };
    return m;
}
