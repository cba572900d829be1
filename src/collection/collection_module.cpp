#include "collection/collection_module.h"

#include "common/db.h"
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

    // The sheets and their lines, filled in by the collection screens.
    createTable(db, QStringLiteral("票据"),
                QStringLiteral("CREATE TABLE 票据 (ID {id}, 入库单编号 {text} NOT NULL, 票据编号 {text} NOT NULL, 流水号 {bigint}, "
                               "开票部门编号 {text}, 开票日期 {datetime}, 管理处 {text}, 付款人 {text}, 税号 {text}, 地址 {text}, "
                               "账号 {text}, 备注 {text}, 合同编号 {text}, ZH_ID {bigint}, DJ_ID {bigint}, CW_ID {bigint}, "
                               "金额 {money}, 税额 {money}, 开票人 {text}, 收款人 {text}, 收款方式 {text}, 收款日期 {datetime}, "
                               "预开 {bool} DEFAULT 0, 无需打印票据 {bool} DEFAULT 0, 发票代码 {text}, PDFURL {text}, SPURL {text}, "
                               "手机号码 {text}, 邮箱地址 {text}, 作废日期 {datetime}, 作废原因 {text}, 作废人 {text}, "
                               "核销日期 {datetime}, 核销人 {text}, 退票日期 {datetime}, 退票凭证编号 {text}, 退款日期 {datetime}, "
                               "退款原因 {text}, 内换日期 {datetime}, 内换票据编号 {text}, 内换凭证编号 {text}, "
                               "对应调换票据入库单 {text}, 对应调换票据编号 {text}, 被换票入库单编号 {text}, 被换票票据编号 {text}, "
                               "收款凭证编号 {text}, 学号 {text}, UNIQUE (入库单编号, 票据编号))"));
    createTable(db, QStringLiteral("票据开票数据"),
                QStringLiteral("CREATE TABLE 票据开票数据 (ID {id}, 票据ID {bigint}, 票据编号 {text}, 入库单编号 {text}, 项目 {text}, "
                               "摘要 {text}, 单位 {text}, 数量 {dec}, 单价 {dec}, 金额 {money}, 税率 {dec}, 税额 {money}, "
                               "不含税单价 {dec}, 不含税金额 {money}, 科目代号 {text}, 收费项目代号 {text}, 应税科目 {text}, "
                               "非日常 {bool} DEFAULT 0, 品名 {text}, 规格 {text})"));
    schema::createIndex(db, QStringLiteral("ix_票据开票数据_票据"), QStringLiteral("票据开票数据"), QStringLiteral("票据ID"));
    schema::createIndex(db, QStringLiteral("ix_票据开票数据_编号"), QStringLiteral("票据开票数据"), QStringLiteral("入库单编号, 票据编号"));

    createTable(db, QStringLiteral("收款方式列表"), QStringLiteral("CREATE TABLE 收款方式列表 (ID {id}, 收款方式 {text} NOT NULL UNIQUE)"));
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
    for (int i = 1; i <= 50; ++i)
        db.execute(QStringLiteral("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('RK0001', ?)"),
                   {QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'))});
}

} // namespace

AreaModule collectionModule()
{
    AreaModule m;
    m.name = QStringLiteral("collection");
    m.schema = [](SchemaRegistry& r) {
        r.step(QStringLiteral("collection"), 1, QStringLiteral("receipt stock and payment methods"), createReceiptStock);
    };
    m.screens = [](ScreenRegistry&) {};
    m.demo = demo;
    return m;
}
