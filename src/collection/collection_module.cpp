#include "collection/collection_module.h"

#include "collection/frm前台收款处理.h"
#include "collection/frm押金处理.h"
#include "collection/frm大业主收款处理.h"
#include "common/db.h"
#include "receipts/receiptstore.h"
#include "receivables/receivable.h"
#include "receivables/receivablewriter.h"
#include "receivables/transitions.h"
#include "common/schema.h"

namespace {

void createReceiptStock(Db& db)
{
    using schema::createTable;
    // Written by the book registration program; read here.
    createTable(db, QStringLiteral("票据类型"),
                QStringLiteral("CREATE TABLE 票据类型 (ID {id}, 票据类型代号 {text} NOT NULL UNIQUE, 票据类型 {text}, 行数 {int}, "
                               "定额 {int} DEFAULT 0, 面值 {money})"));
    createTable(
        db, QStringLiteral("票据入库单"),
        QStringLiteral("CREATE TABLE 票据入库单 (ID {id}, 入库单编号 {text} NOT NULL UNIQUE, 票据类型编号 {text}, 入库时间 {date})"));
    createTable(db, QStringLiteral("票据领用记录"),
                QStringLiteral("CREATE TABLE 票据领用记录 (ID {id}, 票据领用记录编号 {text} NOT NULL UNIQUE, 领用部门代号 {text})"));
    createTable(db, QStringLiteral("票据领用清单"),
                QStringLiteral("CREATE TABLE 票据领用清单 (ID {id}, 领用记录编号 {text} NOT NULL, 入库单编号 {text} NOT NULL, "
                               "核销日期 {date}, 归还日期 {date})"));
    createTable(db, QStringLiteral("票据共用设置"),
                QStringLiteral("CREATE TABLE 票据共用设置 (ID {id}, 领用部门编号 {text}, 共用部门编号 {text})"));
    createTable(db, QStringLiteral("票据税控机"),
                QStringLiteral("CREATE TABLE 票据税控机 (ID {id}, 行数 {int}, 使用单位 {text}, 对应票据类型 {text})"));
    createTable(db, QStringLiteral("票据核销记录"),
                QStringLiteral("CREATE TABLE 票据核销记录 (ID {id}, 核销记录编号 {text} NOT NULL UNIQUE, 核销部门代号 {text})"));
    createTable(db, QStringLiteral("票据核销"),
                QStringLiteral("CREATE TABLE 票据核销 (ID {id}, 入库单编号 {text} NOT NULL, 核销记录编号 {text} NOT NULL)"));
    // The sheets and their lines are the receipts' tables (their step runs before this one).

    createTable(db, QStringLiteral("收款方式列表"), QStringLiteral("CREATE TABLE 收款方式列表 (ID {id}, 收款方式 {text} NOT NULL UNIQUE)"));
}

// The parking and property-nature tables the front desk reads (kept by the parking
// and property programs) and the columns of a registration it shows (the lookup of
// owned-space receivables is the receivables' own).
void createParkingPayers(Db& db)
{
    using schema::addColumn;
    // Garages, spaces, property natures and the registration's space, plate and dates
    // come with the receivables area; the desk adds owned spaces and its own columns.
    schema::createTable(
        db, QStringLiteral("车位产权"),
        QStringLiteral("CREATE TABLE 车位产权 (ID {id}, 车位ID {bigint} NOT NULL, 收费项目 {text}, 费用 {money}, 产权人 {text}, "
                       "车牌号 {text}, 联系电话 {text}, 结账日期 {date}, ZH_ID {bigint})"));
    schema::createIndex(db, QStringLiteral("ix_车位产权_车位"), QStringLiteral("车位产权"), QStringLiteral("车位ID"));
    addColumn(db, QStringLiteral("车位申请登记表"), QStringLiteral("联系电话"), QStringLiteral("{text}"));
    addColumn(db, QStringLiteral("车位申请登记表"), QStringLiteral("ZH_ID"), QStringLiteral("{bigint}"));
    addColumn(db, QStringLiteral("车位申请登记表"), QStringLiteral("结账日期"), QStringLiteral("{date}"));
}

// Payers of every kind with months still owed, some collected: the demo contracts
// approved as lease contracts (their rent is the contracts' demo), two households of
// building A, a garage with two rented spaces and an owned one.
void frontDeskDemo(Db& db)
{
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    auto month = [&](int offset) { return monthKeyOf(first.addMonths(offset)); };
    db.execute(QStringLiteral("INSERT INTO FWXZK (FWXZ_DH, FWXZ_xz) VALUES ('01', '商铺'), ('02', '办公')"));
    db.execute(QStringLiteral("UPDATE 室表 SET 房屋性质 = '01' WHERE 房屋性质 IS NULL"));

    // The demo contracts become approved lease contracts with their tenant's name, those
    // in force signed and in force since their start, so that the contract screen lists
    // them in force as the desk does.
    db.execute(QStringLiteral("UPDATE 合同信息 SET 合同签订日期 = 起租日期, 合同生效日期 = 起租日期 "
                              "WHERE 合同类型 IS NULL AND 合同状态 = '履行中' AND 合同签订日期 IS NULL AND 合同生效日期 IS NULL"));
    db.execute(QStringLiteral("UPDATE 合同信息 SET 合同类型 = '01', 提交日期 = 起租日期, 流转通过 = 1, 流转结束日期 = 起租日期, "
                              "对方单位 = (SELECT k.客户名称 FROM 客户信息 k WHERE k.客户编号 = 合同信息.客户编号), "
                              "座落 = (SELECT MIN(r.室) FROM 合同单元信息 u JOIN 室表 r ON r.S_ID = u.单元ID WHERE u.合同ID = 合同信息.ID) "
                              "WHERE 合同类型 IS NULL"));
    auto insertReceivable = [&](const QString& payerColumn, const QVariant& key, const char* item, int offset, const char* amount,
                                const QVariant& period, bool collected) {
        receivables::addReceivable(
            db, receivables::NewReceivable()
                    .set("ZJ_LX", QString::fromLatin1(item))
                    .set("ZJ_CNY", month(offset))
                    .set("ZJ_NY", month(offset))
                    .set("ZJ_JE", QString::fromLatin1(amount))
                    .set(payerColumn, key)
                    .set("收费时段ID", period)
                    .set("日期范围", receivables::dateRangeText(first.addMonths(offset), first.addMonths(offset + 1).addDays(-1)))
                    .set("ZJ_SKRQ", collected ? QVariant(dateTimeParam(QDateTime(first.addMonths(offset), QTime(10, 0)))) : QVariant())
                    .set("收款人", collected ? QVariant(QStringLiteral("管理员")) : QVariant())
                    .set("收款方式", collected ? QVariant(QStringLiteral("现金")) : QVariant()));
    };
    // The first demo contract paid its first four months of rent at the desk.
    {
        QList<qint64> paid;
        QSqlQuery q = db.exec(QStringLiteral("SELECT ZJ_ID FROM WYZJ WHERE 合同编号 = 'HT32-0001' ORDER BY ZJ_CNY LIMIT 4"));
        while (q.next()) paid << q.value(0).toLongLong();
        receivables::RowTransition collect = receivables::collectOpen(
            db, {dateTimeParam(QDateTime(QDate(2023, 5, 10), QTime(10, 0))), QStringLiteral("现金"), QStringLiteral("管理员")});
        for (qint64 id : paid) collect.apply(id);
    }

    // Two households of building A.
    const struct {
        const char* room;
        const char* name;
        const char* mobile;
    } households[] = {{"A103", "周建国", "13900002222"}, {"A104", "吴晓燕", "13700003333"}};
    QList<qint64> householdIds;
    for (const auto& h : households) {
        const QVariant sid = db.scalar(QStringLiteral("SELECT S_ID FROM 室表 WHERE 室 = ?"), {QString::fromLatin1(h.room)});
        if (!sid.isValid()) continue;
        const qint64 zh = db.insert(
            QStringLiteral("INSERT INTO 业主表 (S_ID, 姓名, 进户日期, 移动电话, 说明) VALUES (?, ?, ?, ?, '新进户')"),
            {sid, QString::fromUtf8(h.name), dateParam(first.addYears(-1)), QString::fromLatin1(h.mobile)}, QStringLiteral("ZH_ID"));
        householdIds << zh;
        for (int m = -3; m <= 1; ++m) {
            insertReceivable(QStringLiteral("ZH_ID"), zh, "02", m, "860.00", QVariant(), m < -2);
            insertReceivable(QStringLiteral("ZH_ID"), zh, "04", m, "126.5", QVariant(), false);
        }
    }

    // A garage with two rented spaces and one owned space, charged the management fee.
    db.execute(QStringLiteral("INSERT INTO 车库名 (管理处, 车库编号, 车库名, 车位编号字) VALUES ('32', 'G1', '地下一层车库', 'B1-')"));
    const struct {
        const char* space;
        const char* plate;
        const char* owner;
        const char* phone;
    } regs[] = {{"B1-001", "浙A12345", "孙立", "13600004444"}, {"B1-002", "浙A67890", "郑华", "13500005555"}};
    for (const auto& r : regs) {
        const qint64 dj =
            db.insert(QStringLiteral("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 牌照号, 车主姓名, 联系电话) "
                                     "VALUES ('32', 'G1', ?, ?, ?, ?)"),
                      {QString::fromUtf8(r.space), QString::fromUtf8(r.plate), QString::fromUtf8(r.owner), QString::fromLatin1(r.phone)},
                      QStringLiteral("登记ID"));
        for (int m = -2; m <= 1; ++m) insertReceivable(QStringLiteral("DJ_ID"), dj, "02", m, "450.00", QVariant(), m < -1);
    }
    const qint64 space = db.insert(QStringLiteral("INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号) VALUES ('32', 'G1', 'B1-018')"), {});
    const qint64 owned = db.insert(QStringLiteral("INSERT INTO 车位产权 (车位ID, 收费项目, 费用, 产权人, 车牌号, 联系电话) "
                                                  "VALUES (?, '02', 150, '钱文', '浙A24680', '13300006666')"),
                                   {space});
    for (int m = -1; m <= 1; ++m) insertReceivable(QStringLiteral("CW_ID"), owned, "02", m, "150.00", QVariant(), false);
}

// The book registration program's flags of a receipt type (1 = set): which line
// columns its sheets print. Books shared by another department are offered to the
// receipt printer only for types with all four.
void addReceiptTypeFlags(Db& db)
{
    for (const char* c : {"摘要", "项目", "单价", "数量"})
        schema::addColumn(db, QStringLiteral("票据类型"), QString::fromUtf8(c), QStringLiteral("{int} DEFAULT 0"));
}

// The scan-to-pay record, and the invoice requests whose buyers the buyer title
// library lists (written by the invoicing screens).
void createDeskServices(Db& db)
{
    using schema::createTable;
    createTable(db, QStringLiteral("微信交易记录"),
                QStringLiteral("CREATE TABLE 微信交易记录 (ID {id}, 交易单号 {text} NOT NULL UNIQUE, 管理处代号 {text}, 应收金额 {money}, "
                               "实收金额 {money}, 微信号 {text}, 类型 {text}, 日期 {datetime}, ZH_ID {bigint}, 商户订单号 {text})"));
}

// A fixed-amount book of twenty sheets for the demo department, and buyers of
// earlier invoices for the title library.
void deskServicesDemo(Db& db)
{
    db.execute(QStringLiteral("INSERT INTO 票据类型 (票据类型代号, 票据类型, 行数, 定额, 面值) VALUES ('DE10', '定额发票拾元', 1, 1, 10)"));
    db.execute(QStringLiteral("INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 入库时间) VALUES ('DE0001', 'DE10', ?)"),
               {QDate::currentDate()});
    db.execute(QStringLiteral("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('LY0001', 'DE0001')"));
    QList<QVariantList> sheets;
    for (int i = 1; i <= 20; ++i) sheets << QVariantList{QStringLiteral("DE0001"), QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'))};
    receipts::addSheets(db, sheets);
    const struct {
        const char* name;
        const char* taxNo;
        const char* address;
        const char* account;
    } buyers[] = {
        {"杭州恒远贸易有限公司", "91330100MA2AXXXX1A", "杭州市西湖区文三路 100 号 0571-88880001", "工商银行文三路支行 1202020109000012345"},
        {"浙江乐购餐饮管理有限公司", "91330106MA2BYYYY2B", "杭州市拱墅区莫干山路 50 号 0571-88880002",
         "建设银行莫干山路支行 33050161000000006789"},
        {"杭州恒远贸易有限公司", "91330100MA2AXXXX1A", nullptr, "工商银行文三路支行 1202020109000012345"}};
    for (const auto& b : buyers)
        db.execute(QStringLiteral("INSERT INTO 发票请求流水号 (购方名称, 购方税号, 购方地址电话, 购方银行账号) VALUES (?, ?, ?, ?)"),
                   {QString::fromUtf8(b.name), QString::fromUtf8(b.taxNo), b.address ? QVariant(QString::fromUtf8(b.address)) : QVariant(),
                    QString::fromUtf8(b.account)});
}

// Payment claims, their lines and the attachment rows of a line: written by the
// deposit refund and conversion, contract settlements and fit-out refunds, read by
// the voucher prints. Claim and voucher numbers and their serials are unique keys.
void createClaims(Db& db)
{
    using schema::createTable;
    createTable(db, QStringLiteral("报销单表"),
                QStringLiteral("CREATE TABLE 报销单表 (报销单ID {id}, 报销单编号 {text} UNIQUE, 流水号 {bigint} UNIQUE, "
                               "部门类别编号 {text}, 部门代号 {text}, 报销费用类别 {text}, 报销类型 {text}, 付款方式 {text}, "
                               "报销日期 {date}, 报批日期 {date}, 制单人 {text}, 报销人 {text}, 财务支付确认日期 {date}, "
                               "报销单类型 {text}, 审批日期 {date}, 审批通过 {int}, 一事一报 {int} DEFAULT 0, 备注 {text}, "
                               "凭证编号 {text} UNIQUE, 凭证流水号 {bigint} UNIQUE, 凭证打印日期 {date}, 对方单位名称 {text}, "
                               "对方银行 {text}, 对方帐号 {text}, 合同编号 {text}, 合同名称 {text}, 甲方 {text}, 乙方 {text}, "
                               "出票单位 {text}, 票据编号 {text}, 申请付款理由 {text}, 相关签报 {text}, 相关合同 {text}, "
                               "预算 {money}, 预算余额 {money}, 累计余额 {money}, 剩余预算余额 {money}, 本次请款金额 {money}, "
                               "合同总金额 {money}, 合同已付金额 {money}, 合同累计付款 {money}, 合同剩余金额 {money}, "
                               "发卡银行 {text}, 银行卡种类 {text}, 银行卡号 {text}, 金额 {money}, CzyDH {text}, updatedate {datetime})"));
    createTable(db, QStringLiteral("报销单明细"),
                QStringLiteral("CREATE TABLE 报销单明细 (ID {id}, 报销单ID {bigint} NOT NULL, 科目代号 {text}, 摘要 {text}, 金额 {money}, "
                               "CzyDH {text}, updatedate {datetime})"));
    schema::createIndex(db, QStringLiteral("ix_报销单明细_报销单"), QStringLiteral("报销单明细"), QStringLiteral("报销单ID"));
    createTable(
        db, QStringLiteral("报销附件"),
        QStringLiteral("CREATE TABLE 报销附件 (ID {id}, 报销单明细ID {bigint} NOT NULL, 附件类型 {text}, 项目 {text}, 金额 {money}, "
                       "附件数量 {int}, CzyDH {text}, updatedate {datetime})"));
    schema::createIndex(db, QStringLiteral("ix_报销附件_明细"), QStringLiteral("报销附件"), QStringLiteral("报销单明细ID"));
}

// The receipt stock's flags the deposit screen reads: tax-control books, and the
// category of a receipt type ("发票", "收据", ...). It made a copy of the receivables'
// contract index too, which the receivables drop.
void addDepositStockFlags(Db& db)
{
    schema::addColumn(db, QStringLiteral("票据入库单"), QStringLiteral("税控"), QStringLiteral("{int} DEFAULT 0"));
    schema::addColumn(db, QStringLiteral("票据类型"), QStringLiteral("类别"), QStringLiteral("{text}"));
}

// A contract renewed on unit A103: the old one ended with its deposit collected, the
// new one with two deposits and three months of rent still open (not generated
// from a fee period: entered as the renewal left them).
void depositsDemo(Db& db)
{
    const QDate today = QDate::currentDate();
    const QDate renewed(today.year(), today.month(), 1);
    const QDate began = renewed.addYears(-2);
    db.execute(QStringLiteral("UPDATE 票据类型 SET 摘要 = 1, 项目 = 1, 单价 = 1, 数量 = 1, 类别 = '收据' WHERE 票据类型代号 = 'SJ'"));
    const qint64 unit = db.scalar(QStringLiteral("SELECT S_ID FROM 室表 WHERE 室 = 'A103'")).toLongLong();
    const QString party = db.scalar(QStringLiteral("SELECT 客户名称 FROM 客户信息 WHERE 客户编号 = 'KH-000003'")).toString();
    auto contract = [&](const char* no, const QDate& from, const QDate& to, const QVariant& ended, const QVariant& renews) {
        const qint64 id = db.insert(
            QStringLiteral(
                "INSERT INTO 合同信息 (合同编号, 区域代号, 合同名称, 客户编号, 对方单位, 座落, 面积, 合同金额, 合同类型, 起租日期, "
                "终止日期, 合同状态, 流转通过, 合同中止日期, 续签原合同编号) "
                "VALUES (?, '32', '商铺租赁合同', 'KH-000003', ?, 'A103', 100.5, 120000, '01', ?, ?, ?, 1, ?, ?)"),
            {QString::fromLatin1(no), party, dateParam(from), dateParam(to),
             ended.isNull() ? QStringLiteral("履行中") : QStringLiteral("已中止"), ended, renews});
        // The renewal ends the old contract's unit link on the day it ended the contract.
        db.execute(QStringLiteral("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期, 终止日期) VALUES (?, ?, ?, ?)"),
                   {id, unit, dateParam(from), ended.isNull() ? QVariant(QMetaType(QMetaType::QDate)) : dateParam(to)});
    };
    contract("HT32-0003", began, renewed.addDays(-1), dateTimeParam(QDateTime(renewed.addDays(-1), QTime(0, 0))),
             QVariant(QMetaType(QMetaType::QString)));
    contract("HT32-0103", renewed, renewed.addYears(2).addDays(-1), QVariant(QMetaType(QMetaType::QDateTime)), QStringLiteral("HT32-0003"));
    auto receivable = [&](const char* contractNo, const char* item, const QDate& month, const char* amount, const QVariant& collected) {
        receivables::addReceivable(db,
                                   receivables::NewReceivable()
                                       .set("ZJ_LX", QString::fromLatin1(item))
                                       .set("ZJ_CNY", monthKeyOf(month))
                                       .set("ZJ_NY", monthKeyOf(month))
                                       .set("ZJ_JE", QString::fromLatin1(amount))
                                       .set("合同编号", QString::fromLatin1(contractNo))
                                       .set("客户编号", QStringLiteral("KH-000003"))
                                       .set("日期范围", receivables::dateRangeText(month, month.addMonths(1).addDays(-1)))
                                       .set("ZJ_SKRQ", collected)
                                       .set("收款人", collected.isNull() ? QVariant() : QVariant(QStringLiteral("管理员")))
                                       .set("收款方式", collected.isNull() ? QVariant() : QVariant(QStringLiteral("现金"))),
                                   receivables::Numbering::Unnumbered);
    };
    const QVariant open(QMetaType(QMetaType::QDateTime));
    receivable("HT32-0003", "05", began, "8000.00", dateTimeParam(QDateTime(began, QTime(10, 0))));
    receivable("HT32-0103", "05", renewed, "10000.00", open);
    receivable("HT32-0103", "05", renewed.addMonths(1), "3000.00", open);
    for (int m = 0; m < 3; ++m) receivable("HT32-0103", "01", renewed.addMonths(m), "8000.00", open);
}

// Receipt types whose sheets carry no numbers (kept by the book registration program).
void addUnnumberedTypes(Db& db)
{
    schema::addColumn(db, QStringLiteral("票据类型"), QStringLiteral("无票据编号"), QStringLiteral("{int} DEFAULT 0"));
}

// A large tenant for the bulk collection: the first demo lease contract owes a year of
// fee item 04, nine months of it past and some ahead.
void bulkCollectionDemo(Db& db)
{
    const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    const QVariant contract = db.scalar(QStringLiteral("SELECT MIN(合同编号) FROM 合同信息 WHERE 合同类型 = '01' AND 流转通过 = 1"));
    if (!contract.isValid() || contract.isNull()) return;
    const QVariant customer = db.scalar(QStringLiteral("SELECT 客户编号 FROM 合同信息 WHERE 合同编号 = ?"), {contract});
    QList<QVariantList> rows;
    for (int m = -9; m <= 2; ++m) {
        const QString month = monthKeyOf(first.addMonths(m));
        rows << QVariantList{QStringLiteral("04"), month, month, QStringLiteral("1580.00"), contract, customer, QStringLiteral("01")};
    }
    receivables::addReceivables(db,
                                {QStringLiteral("ZJ_LX"), QStringLiteral("ZJ_CNY"), QStringLiteral("ZJ_NY"), QStringLiteral("ZJ_JE"),
                                 QStringLiteral("合同编号"), QStringLiteral("客户编号"), QStringLiteral("FWXZ_DH")},
                                rows);
}

void demo(Db& db)
{
    for (const char* m : {"现金", "银行转账", "刷卡", "微信", "支付宝"})
        db.execute(QStringLiteral("INSERT INTO 收款方式列表 (收款方式) VALUES (?)"), {QString::fromUtf8(m)});
    // One receipt book of fifty sheets, issued to the demo department.
    db.execute(QStringLiteral("INSERT INTO 票据类型 (票据类型代号, 票据类型, 行数, 定额) VALUES ('SJ', '收据', 6, 0)"));
    db.execute(QStringLiteral("INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 入库时间) VALUES ('RK0001', 'SJ', ?)"),
               {QDate::currentDate()});
    db.execute(QStringLiteral("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('LY0001', '0101')"));
    db.execute(QStringLiteral("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('LY0001', 'RK0001')"));
    QList<QVariantList> blank;
    for (int i = 1; i <= 50; ++i) blank << QVariantList{QStringLiteral("RK0001"), QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'))};
    receipts::addSheets(db, blank);
    // The two malls' fee items are invoiced at their own rates, their output tax on the
    // account the settings screen stores: its code alone. Each mall has its own mapping,
    // so a receipt of either can be exchanged for a tax invoice; the mall office, in which
    // the receipt exchanges issue their invoices, is mapped as the first mall is.
    db.execute(QStringLiteral("INSERT INTO 税控盘收费项目设置 (管理处, DH, SKDH, SKXM, 税率, 应税科目) "
                              "SELECT o.GYD_DH, f.DH, '30405', f.XM, f.税率, '222101' FROM SetupSFXM f CROSS JOIN 设置管理处 o "
                              "WHERE f.终止日期 IS NULL AND o.GYD_DH IN ('32', '33', '35')"));
    frontDeskDemo(db);
    deskServicesDemo(db);
    depositsDemo(db);
    bulkCollectionDemo(db);
}

} // namespace

AreaModule collectionModule()
{
    AreaModule m;
    m.name = QStringLiteral("collection");
    m.schema = [](SchemaRegistry& r) {
        r.step(QStringLiteral("collection"), 1, QStringLiteral("receipt stock and payment methods"), createReceiptStock);
        r.step(QStringLiteral("collection"), 2, QStringLiteral("parking payers and property natures"), createParkingPayers);
        r.step(QStringLiteral("collection"), 3, QStringLiteral("receipt type flags"), addReceiptTypeFlags);
        // Step 4 made the invoicing items, and step 5 the buyer titles with the request log
        // they live in: the invoicing area's tables, made by its step that adopts them.
        r.step(QStringLiteral("collection"), 4, QStringLiteral("invoicing items of the fee items"), [](Db&) {});
        r.step(QStringLiteral("collection"), 5, QStringLiteral("scan-to-pay record and buyer titles"), createDeskServices);
        r.step(QStringLiteral("collection"), 10, QStringLiteral("payment claims"), createClaims);
        r.step(QStringLiteral("collection"), 11, QStringLiteral("receipt stock flags of the deposit screen"), addDepositStockFlags);
        r.step(QStringLiteral("collection"), 12, QStringLiteral("receipt types without sheet numbers"), addUnnumberedTypes);
        // Step 13 dropped the copy of the receivables' contract index that step 11 made;
        // the receivables drop it now, and step 11 no longer makes it. The number stays taken.
        r.step(QStringLiteral("collection"), 13, QStringLiteral("the second index of contract and month dropped"), [](Db&) {});
    };
    m.screens = [](ScreenRegistry& r) {
        r.add(QStringLiteral("frm前台收款处理"), [] { return new frm前台收款处理; });
        r.add(QStringLiteral("frm押金处理"), [] { return new frm押金处理; });
        r.add(QStringLiteral("frm大业主收款处理"), [] { return new frm大业主收款处理; });
    };
    m.demo = demo;
    return m;
}
