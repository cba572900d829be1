#include "invoicing/invoicing_module.h"

#include <QDate>
#include <QDir>

#include "collection/invoicewindows.h"
#include "common/db.h"
#include "receipts/receiptstore.h"
#include "receipts/sheettransitions.h"
#include "receipts/sheetstate.h"
#include "common/schema.h"
#include "common/settings.h"
#include "invoicing/frm增值税发票打印.h"
#include "invoicing/frm开票服务器及纳税人设置.h"
#include "invoicing/frm开票部门对应税控钥匙设置.h"
#include "invoicing/frm开票数据统计.h"
#include "invoicing/frm开票项目设置.h"
#include "invoicing/frm内部凭证换税控发票处理.h"
#include "invoicing/frm百旺增值税发票打印.h"
#include "invoicing/invoiceitems.h"
#include "common/text.h"

namespace {

// One export prefix per office (the one invoicing row per office and fee item is made
// with the invoicing items).
void uniqueInvoicingKeys(Db& db)
{
    schema::addColumn(db, QStringLiteral("设置管理处"), QStringLiteral("编号字"), QStringLiteral("{text}"));
    schema::addColumn(db, QStringLiteral("设置管理处"), QStringLiteral("起始编号"), QStringLiteral("{bigint}"));
    db.execute(QStringLiteral("UPDATE 设置管理处 SET 编号字 = NULL WHERE 编号字 = '' OR EXISTS (SELECT 1 FROM 设置管理处 o "
                              "WHERE o.编号字 = 设置管理处.编号字 AND o.GYD_ID < 设置管理处.GYD_ID)"));
    schema::createIndex(db, QStringLiteral("ux_设置管理处_编号字"), QStringLiteral("设置管理处"), QStringLiteral("编号字"), true);
    // Receipt types printed through a tax-control device or software (the book
    // registration program sets it).
    schema::addColumn(db, QStringLiteral("票据类型"), QStringLiteral("税控"), QStringLiteral("{int} DEFAULT 0"));
}

// The export numbers held by open invoice-file windows.
void createExportClaims(Db& db)
{
    schema::createTable(db, QStringLiteral("发票导出编号"),
                        QStringLiteral("CREATE TABLE 发票导出编号 (ID {id}, 管理处 {text} NOT NULL, 编号字 {text} NOT NULL, "
                                       "导出编号 {bigint} NOT NULL, 工号 {text}, 领取时间 {datetime}, UNIQUE (管理处, 编号字, 导出编号))"));
}

// The invoicing items of the fee items per office (kept on the invoicing-item screen:
// tax goods code and name, rate in percent and taxable account), one per office and fee
// item (a later row of a pair is the one the screens showed and saved); and the request
// log of the tax-control device with the buyer titles the desk offers: the serial and the
// invoice of each request, serials and invoices unique keys. Made here in the shape the
// collection's and this area's steps gave them when each made its part, and on a database
// where those steps ran already brought to it (missing columns and indexes added).
void adoptInvoicingTables(Db& db)
{
    using schema::addColumn;
    schema::createTable(db, QStringLiteral("税控盘收费项目设置"),
                        QStringLiteral("CREATE TABLE 税控盘收费项目设置 (ID {id}, 管理处 {text} NOT NULL, DH {text} NOT NULL, SKDH {text}, "
                                       "SKXM {text}, 税率 {dec} DEFAULT 0, 应税科目 {text}, UNIQUE (管理处, DH))"));
    db.execute(
        QStringLiteral("DELETE FROM 税控盘收费项目设置 WHERE EXISTS (SELECT 1 FROM 税控盘收费项目设置 t "
                       "WHERE t.管理处 = 税控盘收费项目设置.管理处 AND t.DH = 税控盘收费项目设置.DH AND t.ID > 税控盘收费项目设置.ID)"));
    schema::createIndex(db, QStringLiteral("ux_税控盘收费项目设置_项目"), QStringLiteral("税控盘收费项目设置"),
                        QStringLiteral("管理处, DH"), true);

    const QString t = QStringLiteral("发票请求流水号");
    schema::createTable(db, t,
                        QStringLiteral("CREATE TABLE 发票请求流水号 (ID {id}, 购方名称 {text}, 购方税号 {text}, 购方地址电话 {text}, "
                                       "购方银行账号 {text})"));
    schema::createIndex(db, QStringLiteral("ix_发票请求流水号_名称"), t, QStringLiteral("购方名称"));
    const char* text[] = {"发票请求流水号", "部门代号",   "百旺发票类型代码", "入库单编号", "发票代码", "发票号码",
                          "开票类型",       "原发票代码", "原发票号码",       "作废人",     "作废原因"};
    for (const char* c : text) addColumn(db, t, QString::fromUtf8(c), QStringLiteral("{text}"));
    addColumn(db, t, QStringLiteral("流水号"), QStringLiteral("{bigint}"));
    addColumn(db, t, QStringLiteral("发票请求年度"), QStringLiteral("{int}"));
    addColumn(db, t, QStringLiteral("发票请求日期"), QStringLiteral("{datetime}"));
    addColumn(db, t, QStringLiteral("合计金额"), QStringLiteral("{money}"));
    addColumn(db, t, QStringLiteral("合计税额"), QStringLiteral("{money}"));
    addColumn(db, t, QStringLiteral("发票作废日期"), QStringLiteral("{datetime}"));
    schema::createIndex(db, QStringLiteral("ux_发票请求流水号_流水号"), t, QStringLiteral("发票请求流水号"), true);
    schema::createIndex(db, QStringLiteral("ux_发票请求流水号_发票"), t, QStringLiteral("发票代码, 发票号码"), true);
    schema::createIndex(db, QStringLiteral("ix_发票请求流水号_部门"), t, QStringLiteral("部门代号, 流水号"));
}

void createDeviceSettings(Db& db)
{
    schema::createTable(db, QStringLiteral("开票服务器及纳税人设置"),
                        QStringLiteral("CREATE TABLE 开票服务器及纳税人设置 (ID {id}, 开票服务器域名 {text}, 服务器端口号 {text}, "
                                       "纳税人识别号 {text}, 纳税人名称 {text}, 纳税人地址电话 {text}, 纳税人银行账号 {text})"));
    schema::createTable(db, QStringLiteral("开票部门对应税控钥匙设置"),
                        QStringLiteral("CREATE TABLE 开票部门对应税控钥匙设置 (ID {id}, 部门代号 {text} NOT NULL, 部门名称 {text}, "
                                       "管理处代号 {text}, 管理处名称 {text}, 税控钥匙标识 {text} NOT NULL, 税控钥匙密码 {text}, "
                                       "开票机器硬盘ID {text}, 开票机器地点 {text}, 营业地址及电话 {text}, 开户银行及账号 {text}, "
                                       "税控钥匙SN {text}, 启用日期 {datetime}, 删除日期 {datetime}, CzyDH {text}, updatedate {datetime}, "
                                       "打印机名称 {text}, 打印上边距 {int}, 打印左边距 {int})"));
    schema::createIndex(db, QStringLiteral("ix_开票部门对应税控钥匙设置_部门"), QStringLiteral("开票部门对应税控钥匙设置"),
                        QStringLiteral("部门代号"));
}

// The taxpayer, the demo department's key matching the simulator, and a plain
// VAT invoice book whose sheets carry the simulator's first fifty numbers.
void taxDeviceDemo(Db& db)
{
    db.execute(QStringLiteral("INSERT INTO 开票服务器及纳税人设置 (开票服务器域名, 服务器端口号, 纳税人识别号, 纳税人名称, 纳税人地址电话, "
                              "纳税人银行账号) VALUES ('127.0.0.1', '8001', '91330100MA27XXXX9C', '杭州购物中心管理有限公司', "
                              "'杭州市中心路1号 0571-88886666', '工商银行中心路支行 1202020109000098765')"));
    const QDateTime now = QDateTime::currentDateTime();
    db.execute(
        QStringLiteral("INSERT INTO 开票部门对应税控钥匙设置 (部门代号, 部门名称, 管理处代号, 管理处名称, 税控钥匙标识, 税控钥匙密码, "
                       "开票机器地点, 营业地址及电话, 开户银行及账号, 税控钥匙SN, 启用日期, CzyDH, updatedate, 打印上边距, 打印左边距) "
                       "VALUES ('0101', '商业管理部', '32', '购物中心一期', '661234567890', '88888888', '一楼收银台', "
                       "'杭州市中心路1号 0571-88886666', '工商银行中心路支行 1202020109000098765', '6612-3456-7890', ?, 'admin', ?, "
                       "0, 0)"),
        {dateTimeParam(now), dateTimeParam(now)});
    db.execute(
        QStringLiteral("INSERT INTO 票据类型 (票据类型代号, 票据类型, 行数, 定额, 税控) VALUES ('SKP', '税控增值税普通发票', 8, 0, 1)"));
    db.execute(QStringLiteral("INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 入库时间) VALUES ('FP0001', 'SKP', ?)"),
               {QDate::currentDate()});
    db.execute(QStringLiteral("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('LY0003', '0101')"));
    db.execute(QStringLiteral("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('LY0003', 'FP0001')"));
    QList<QVariantList> sheets;
    for (int i = 1; i <= 50; ++i) sheets << QVariantList{QStringLiteral("FP0001"), QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'))};
    receipts::addSheets(db, sheets);
}

// The first mall invoices through the invoicing software: a numbering, its
// exchange folders in the program folder, a book of VAT invoices for the demo
// department and a few invoices already issued (one in exchange for a receipt). The
// mall office, where the receipt exchanges issue their invoices, invoices through the
// same folders under a numbering of its own.
void demo(Db& db)
{
    db.execute(QStringLiteral("UPDATE 设置管理处 SET 编号字 = '888', 起始编号 = 1 WHERE GYD_DH = '32'"));
    db.execute(QStringLiteral("UPDATE 设置管理处 SET 编号字 = '889', 起始编号 = 1 WHERE GYD_DH = '35'"));
    const QDir root(AppSettings::dataFolder());
    QStringList folders;
    for (const char* f : {"开票接口/导出", "开票接口/回写", "开票接口/备份", "开票接口/手动"}) {
        root.mkpath(QString::fromUtf8(f));
        folders << QDir::toNativeSeparators(root.filePath(QString::fromUtf8(f)));
    }
    for (const char* office : {"购物中心一期", "购物中心商场"})
        invoicing::writeFolders(invoicing::folderFilePath(QString::fromUtf8(office)), folders);

    db.execute(QStringLiteral("INSERT INTO 票据类型 (票据类型代号, 票据类型, 行数, 定额, 税控) VALUES ('ZP', '增值税普通发票', 8, 0, 1)"));
    db.execute(QStringLiteral("INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 入库时间) VALUES ('ZP0001', 'ZP', ?)"),
               {QDate::currentDate()});
    db.execute(QStringLiteral("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('LY0002', '0101')"));
    db.execute(QStringLiteral("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('LY0002', 'ZP0001')"));
    QList<QVariantList> sheets;
    for (int i = 1; i <= 30; ++i) sheets << QVariantList{QStringLiteral("ZP0001"), QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'))};
    receipts::addSheets(db, sheets);

    const QDate today = QDate::currentDate();
    struct Issued {
        int sheet;
        const char* payer;
        const char* item;
        const char* code;
        const char* amount;
        const char* tax;
        bool collected;
    };
    const Issued issued[] = {{1, "杭州恒远贸易有限公司", "租金", "01", "10900.00", "900.00", true},
                             {1, "杭州恒远贸易有限公司", "物业管理费", "02", "2120.00", "120.00", true},
                             {2, "浙江乐购餐饮管理有限公司", "物业管理费", "02", "1060.00", "60.00", false},
                             {3, "浙江乐购餐饮管理有限公司", "电费", "03", "565.00", "65.00", true}};
    for (const Issued& s : issued) {
        const QString number = QStringLiteral("%1").arg(s.sheet, 8, 10, QLatin1Char('0'));
        const QVariant id = db.scalar(QStringLiteral("SELECT ID FROM 票据 WHERE 入库单编号 = 'ZP0001' AND 票据编号 = ?"), {number});
        receipts::fillSheet(db, id.toLongLong(),
                            receipts::SheetIssue()
                                .department(QStringLiteral("0101"))
                                .office(QStringLiteral("32"))
                                .issued(dateParam(today))
                                .payer(QString::fromUtf8(s.payer))
                                .issuer(QStringLiteral("管理员"))
                                .collected(s.collected ? dateParam(today) : QVariant())
                                .method(s.collected ? QVariant(QStringLiteral("银行转账")) : QVariant()));
        receipts::ReceiptLine line;
        line.项目 = QString::fromUtf8(s.item);
        line.摘要 = monthKeyOf(today);
        line.金额 = Decimal::fromText(QString::fromUtf8(s.amount));
        line.税额 = Decimal::fromText(QString::fromUtf8(s.tax));
        line.收费项目代号 = QString::fromUtf8(s.code);
        line.hasQuantities = false;
        line.hasRate = false;
        receipts::writeLines(db, {id.toLongLong(), QStringLiteral("ZP0001"), number}, {line});
    }
    // Sheet 3 is the tax invoice that replaced an internal receipt, kept on the book's last
    // sheet; the exchange names the invoice by its book and number.
    receipts::fillSheet(db,
                        db.scalar(QStringLiteral("SELECT ID FROM 票据 WHERE 入库单编号 = 'ZP0001' AND 票据编号 = '00000030'")).toLongLong(),
                        receipts::SheetIssue()
                            .department(QStringLiteral("0101"))
                            .issued(dateParam(today.addDays(-3)))
                            .payer(QStringLiteral("浙江乐购餐饮管理有限公司"))
                            .collected(dateParam(today.addDays(-3)))
                            .method(QStringLiteral("现金")));
    receipts::markExchangedInternally(db, QStringLiteral("ZP0001"), QStringLiteral("00000030"), dateParam(today), QStringLiteral("ZP0001"),
                                      QStringLiteral("00000003"));
}

// Internal receipts of the first mall's first tenant waiting to be exchanged for a tax
// invoice: two receipts of the last weeks and a tax invoice of an earlier month.
void internalExchangeDemo(Db& db)
{
    const QString contract = S("HT32-0001");
    const QString payer = db.scalar(S("SELECT COALESCE(MAX(对方单位), '') FROM 合同信息 WHERE 合同编号 = ?"), {contract}).toString();
    const QString name = payer.isEmpty() ? S("杭州恒远贸易有限公司") : payer;
    const QDate today = QDate::currentDate();
    // Receipts of some days ago, within the search's default month; the invoice of the month before.
    QDate lastMonth = today.addDays(-20);
    if (lastMonth.month() == today.month()) lastMonth = QDate(today.year(), today.month(), 1).addDays(-1);
    struct Demo {
        const char* book;
        const char* item;
        const char* code;
        const char* summary;
        const char* amount;
        const char* rate;
        const char* tax;
        QDate issued;
    };
    // A book of the department's tax invoice type (the receipt exchange's demo lays one out).
    const QString invoiceBook =
        db.scalar(S("SELECT MIN(b.入库单编号) FROM 票据入库单 b JOIN 票据类型 t ON t.票据类型代号 = b.票据类型编号 WHERE t.类别 = '发票' "
                    "AND EXISTS (SELECT 1 FROM 票据 p WHERE p.入库单编号 = b.入库单编号 AND ") +
                  receipts::lacks(receipts::SheetMark::Issued, S("p")) + S(")"))
            .toString();
    const QByteArray invoiceBookText = invoiceBook.toUtf8();
    const Demo receipts[] = {
        {"RK0001", "物业管理费", "02", "202501", "1060.00", "0.06", "60.00", today.addDays(-10)},
        {"RK0001", "物业管理费", "02", "202502", "1060.00", "0.06", "60.00", today.addDays(-9)},
        {invoiceBookText.constData(), "电费", "03", "202412", "565.00", "0.13", "65.00", lastMonth},
    };
    for (const Demo& d : receipts) {
        const QVariant id = db.scalar(
            S("SELECT MAX(ID) FROM 票据 WHERE 入库单编号 = ? AND ") + receipts::condition(receipts::SheetState::Blank), {S(d.book)});
        if (!id.isValid() || id.isNull()) continue;
        const QString number = db.scalar(S("SELECT 票据编号 FROM 票据 WHERE ID = ?"), {id}).toString();
        receipts::ReceiptLine line;
        line.项目 = S(d.item);
        line.摘要 = S(d.summary);
        line.单位 = S("月");
        line.数量 = Decimal(1);
        line.单价 = Decimal::fromText(S(d.amount));
        line.金额 = line.单价;
        line.税率 = Decimal::fromText(S(d.rate));
        line.税额 = Decimal::fromText(S(d.tax));
        line.科目代号 = S("510101");
        line.收费项目代号 = S(d.code);
        line.应税科目 = S("222101");
        receipts::writeLines(db, {id.toLongLong(), S(d.book), number}, {line});
        const QDateTime when(d.issued, QTime(9, 30));
        receipts::fillSheet(db, id.toLongLong(),
                            receipts::SheetIssue()
                                .department(S("0101"))
                                .issued(dateTimeParam(when))
                                .collected(dateTimeParam(when))
                                .payer(name)
                                .amount(S(d.amount))
                                .tax(S(d.tax))
                                .issuer(S("管理员"))
                                .collector(S("管理员"))
                                .method(S("现金"))
                                .office(S("32"))
                                .contract(contract));
    }
}

} // namespace

AreaModule invoicingModule()
{
    AreaModule m;
    m.name = QStringLiteral("invoicing");
    m.schema = [](SchemaRegistry& r) {
        // Steps 1 and 6 (the printed number of a sheet, receipts by issue day) and the sheet
        // index of step 3 are the receipts' own now (its step that adopts the sheets); the
        // numbers stay taken.
        r.step(S("invoicing"), 1, S("actual numbers printed on receipt sheets"), [](Db&) {});
        r.step(QStringLiteral("invoicing"), 2, QStringLiteral("unique invoicing items and export prefixes"), uniqueInvoicingKeys);
        r.step(QStringLiteral("invoicing"), 3, QStringLiteral("export numbers claimed by invoice-file windows"), createExportClaims);
        r.step(QStringLiteral("invoicing"), 4, QStringLiteral("tax-control request log"), [](Db&) {});
        r.step(QStringLiteral("invoicing"), 5, QStringLiteral("invoicing server, taxpayer and department keys"), createDeviceSettings);
        r.step(S("invoicing"), 6, S("receipts of a department by issue day"), [](Db&) {});
        // Step 4's request log is made by this one, with the invoicing items of step 2.
        r.step(S("invoicing"), 7, S("invoicing items and the tax-control request log"), adoptInvoicingTables);
    };
    m.screens = [](ScreenRegistry& r) {
        r.add(QStringLiteral("frm开票项目设置"), [] { return new frm开票项目设置; });
        r.add(QStringLiteral("frm开票数据统计"), [] { return new frm开票数据统计; });
        collection::installInvoiceFileWindow([] { return std::make_unique<invoicing::FileInvoiceWindow>(); });
        r.add(QStringLiteral("frm开票服务器及纳税人设置"), [] { return new frm开票服务器及纳税人设置; });
        r.add(QStringLiteral("frm开票部门对应税控钥匙设置"), [] { return new frm开票部门对应税控钥匙设置; });
        r.add(QStringLiteral("frm百旺增值税发票打印"), [] { return new frm百旺增值税发票打印; });
        r.add(QStringLiteral("frm内部凭证换税控发票处理"), [] { return new frm内部凭证换税控发票处理; });
        collection::installInvoicingDialog([] { return std::make_unique<invoicing::TaxInvoicingDialog>(); });
    };
    m.demo = [](Db& db) {
        demo(db);
        taxDeviceDemo(db);
        internalExchangeDemo(db);
    };
    return m;
}
