#include "receipts/receipts_module.h"

#include "common/db.h"
#include "receipts/receiptstore.h"
#include "receipts/sheetstate.h"
#include "receivables/receivablestate.h"
#include "receivables/transitions.h"
#include "common/schema.h"
#include "common/session.h"
#include "receipts/frm自定义票据打印.h"
#include "receipts/Frm客户信息一览表.h"
#include "receipts/frm票据查询.h"
#include "receipts/frm自定义票据格式设置.h"
#include "receipts/receiptlayout.h"
#include "common/text.h"

namespace {

void createLayoutTables(Db& db)
{
    using schema::createTable;
    createTable(db, S("票据自定义格式"),
                S("CREATE TABLE 票据自定义格式 (ID {id}, 部门编号 {text} NOT NULL, 格式名称 {text} NOT NULL, 高 {dec}, 宽 {dec}, "
                  "编号字 {text}, 票据管理 {int} DEFAULT 0, 份数 {int} DEFAULT 0, UNIQUE (部门编号, 格式名称))"));
    createTable(db, S("票据自定义格式线"),
                S("CREATE TABLE 票据自定义格式线 (ID {id}, 格式ID {bigint} NOT NULL, X1 {dec}, Y1 {dec}, X2 {dec}, Y2 {dec}, W {int})"));
    createTable(db, S("票据自定义格式文字"),
                S("CREATE TABLE 票据自定义格式文字 (ID {id}, 格式ID {bigint} NOT NULL, 内容 {text}, L {dec}, T {dec}, 字体 {text}, "
                  "字号 {dec}, 粗体 {int} DEFAULT 0)"));
    createTable(db, S("票据自定义格式内容"),
                S("CREATE TABLE 票据自定义格式内容 (ID {id}, 格式ID {bigint} NOT NULL, 内容 {text}, L {dec}, T {dec}, W {dec}, "
                  "行 {int} DEFAULT 1, 字体 {text}, 字号 {dec}, 粗体 {int} DEFAULT 0)"));
    for (const char* t : {"票据自定义格式线", "票据自定义格式文字", "票据自定义格式内容"})
        schema::createIndex(db, S("ix_") + S(t) + S("_格式"), S(t), S("格式ID"));
}

// Collection records other programs keep per receipt; the receipt query removes a
// receipt's rows when it re-opens (contract records) or voids (actual collections) it.
void createCollectionRecords(Db& db)
{
    using schema::createTable;
    createTable(db, S("合同收款记录"),
                S("CREATE TABLE 合同收款记录 (ID {id}, 入库单编号 {text}, 票据编号 {text}, 合同编号 {text}, 收款日期 {datetime}, "
                  "金额 {money})"));
    schema::createIndex(db, S("ix_合同收款记录_票据"), S("合同收款记录"), S("入库单编号, 票据编号"));
    createTable(db, S("实际收款表"),
                S("CREATE TABLE 实际收款表 (ID {id}, 入库单编号 {text}, 票据编号 {text}, 收款日期 {datetime}, 金额 {money})"));
    schema::createIndex(db, S("ix_实际收款表_票据"), S("实际收款表"), S("入库单编号, 票据编号"));
}

// The receipt sheets and their invoicing lines, which the receipt store alone writes:
// created here in the shape the collection, invoicing, voucher and report steps gave
// them when each made its part (columns in that order), and on a database where those
// steps ran already brought to the same shape (the missing columns and indexes added,
// the index the counted one replaced dropped).
void adoptReceiptSheets(Db& db)
{
    using schema::createIndex;
    schema::createTable(db, S("票据"),
                        S("CREATE TABLE 票据 (ID {id}, 入库单编号 {text} NOT NULL, 票据编号 {text} NOT NULL, 流水号 {bigint}, "
                          "开票部门编号 {text}, 开票日期 {datetime}, 管理处 {text}, 付款人 {text}, 税号 {text}, 地址 {text}, "
                          "账号 {text}, 备注 {text}, 合同编号 {text}, ZH_ID {bigint}, DJ_ID {bigint}, CW_ID {bigint}, "
                          "金额 {money}, 税额 {money}, 开票人 {text}, 收款人 {text}, 收款方式 {text}, 收款日期 {datetime}, "
                          "预开 {bool} DEFAULT 0, 无需打印票据 {bool} DEFAULT 0, 发票代码 {text}, PDFURL {text}, SPURL {text}, "
                          "手机号码 {text}, 邮箱地址 {text}, 作废日期 {datetime}, 作废原因 {text}, 作废人 {text}, "
                          "核销日期 {datetime}, 核销人 {text}, 退票日期 {datetime}, 退票凭证编号 {text}, 退款日期 {datetime}, "
                          "退款原因 {text}, 内换日期 {datetime}, 内换票据编号 {text}, 内换凭证编号 {text}, "
                          "对应调换票据入库单 {text}, 对应调换票据编号 {text}, 被换票入库单编号 {text}, 被换票票据编号 {text}, "
                          "收款凭证编号 {text}, 学号 {text}, 实际票据编号 {text}, 税额凭证编号 {text}, UNIQUE (入库单编号, 票据编号))"));
    // The number the outside receipt-printing program actually printed on a sheet, and
    // the voucher of the sheet's output tax.
    schema::addColumn(db, S("票据"), S("实际票据编号"), S("{text}"));
    schema::addColumn(db, S("票据"), S("税额凭证编号"), S("{text}"));
    // A tax invoice by the number its exchanged receipt keeps; a department's receipts
    // by issue day (the month's statistics and the receipt searches).
    createIndex(db, S("ix_票据_内换票据编号"), S("票据"), S("内换票据编号"));
    createIndex(db, S("ix_票据_部门开票日期"), S("票据"), S("开票部门编号, 开票日期"));
    // The voucher numbers a receipt carries, where set (voiding a voucher, the display's count).
    for (const char* column : {"收款凭证编号", "税额凭证编号", "退票凭证编号", "内换凭证编号"}) {
        const QString c = S(column);
        db.exec(S("CREATE INDEX IF NOT EXISTS ix_票据_%1 ON 票据 (%1) WHERE %1 IS NOT NULL").arg(c));
    }
    // The income draft's receipts with a movement no voucher has booked yet (the draft's
    // own condition), the receipt a receipt replaced, and a month's exchanged receipts.
    db.exec(
        S("CREATE INDEX IF NOT EXISTS ix_票据_凭证待记 ON 票据 (开票部门编号) WHERE %1 AND (收款凭证编号 IS NULL "
          "OR 税额凭证编号 IS NULL OR (退票日期 IS NOT NULL AND 退票凭证编号 IS NULL) OR (内换日期 IS NOT NULL AND 内换凭证编号 IS NULL))")
            .arg(receipts::lacks(receipts::SheetMark::Voided)));
    db.exec(S("CREATE INDEX IF NOT EXISTS ix_票据_被换票 ON 票据 (被换票入库单编号, 被换票票据编号) WHERE 被换票票据编号 IS NOT NULL"));
    db.exec(S("CREATE INDEX IF NOT EXISTS ix_票据_部门内换日期 ON 票据 (开票部门编号, 内换日期) WHERE %1")
                .arg(receipts::has(receipts::SheetMark::Exchanged)));
    // An office's receipts by collection day carrying what decides whether each counts
    // (method, refund, void and exchange marks, number): the collection summary reads
    // the index alone. It replaced the index by department and day, its beginning.
    createIndex(db, S("ix_票据_部门收款日期计"), S("票据"), S("开票部门编号, 收款日期, 收款方式, 退票日期, 作废日期, 被换票票据编号, 票据编号"));
    db.exec(S("DROP INDEX IF EXISTS ix_票据_部门收款日期"));

    schema::createTable(db, S("票据开票数据"),
                        S("CREATE TABLE 票据开票数据 (ID {id}, 票据ID {bigint}, 票据编号 {text}, 入库单编号 {text}, 项目 {text}, "
                          "摘要 {text}, 单位 {text}, 数量 {dec}, 单价 {dec}, 金额 {money}, 税率 {dec}, 税额 {money}, "
                          "不含税单价 {dec}, 不含税金额 {money}, 科目代号 {text}, 收费项目代号 {text}, 应税科目 {text}, "
                          "非日常 {bool} DEFAULT 0, 品名 {text}, 规格 {text})"));
    createIndex(db, S("ix_票据开票数据_票据"), S("票据开票数据"), S("票据ID"));
    createIndex(db, S("ix_票据开票数据_编号"), S("票据开票数据"), S("入库单编号, 票据编号"));
}

// A receipt of the demo department: a 120 mm slip numbered by the printer in book ZDY.
void demo(Db& db)
{
    ReceiptLayout l;
    l.dept = S("0101");
    l.name = S("商业收款收据");
    l.height = 120;
    l.width = 210;
    l.code = S("ZDY");
    const QString song = S("宋体");
    auto text = [&](const char* t, double x, double y, double size = 10, bool bold = false) {
        l.texts << LayoutText{0, S(t), x, y, song, size, bold};
    };
    auto field = [&](const char* n, double x, double y, double w, int row = 1) {
        l.fields << LayoutField{0, S(n), x, y, w, row, song, 10, false};
    };
    text("收  款  收  据", 80, 8, 16, true);
    text("付款人：", 15, 22);
    field("付款人", 32, 22, 80);
    text("No.", 150, 22);
    field("票据编号", 158, 22, 40);
    text("开票日期：", 150, 29);
    field("开票日期", 170, 29, 30);
    const double top = 36, rowH = 8;
    const double cols[] = {15, 55, 115, 135, 160, 195};
    for (int r = 0; r <= 7; ++r) l.lines << LayoutLine{0, 15, top + r * rowH, 195, top + r * rowH, 1};
    // The outer edges run down the whole table, the amount column to the total, the others through the lines.
    for (double x : cols) {
        const int rows = x == cols[0] || x == cols[5] ? 7 : x == cols[4] ? 6 : 5;
        l.lines << LayoutLine{0, x, top, x, top + rows * rowH, 1};
    }
    text("项目", 28, top + 2);
    text("摘要", 78, top + 2);
    text("数量", 119, top + 2);
    text("单价", 142, top + 2);
    text("金额", 172, top + 2);
    for (int r = 1; r <= 4; ++r) {
        const double y = top + r * rowH + 2;
        field("项目", 17, y, 36, r);
        field("摘要", 57, y, 56, r);
        field("数量", 115, y, 18, r);
        field("单价", 135, y, 23, r);
        field("金额", 160, y, 33, r);
    }
    text("合计（大写）：", 17, top + 5 * rowH + 2);
    field("大写", 45, top + 5 * rowH + 2, 100);
    field("合计金额", 160, top + 5 * rowH + 2, 33);
    text("备注：", 17, top + 6 * rowH + 2);
    field("备注", 30, top + 6 * rowH + 2, 160);
    text("收款方式：", 15, top + 7 * rowH + 4);
    field("收款方式", 35, top + 7 * rowH + 4, 30);
    text("开票人：", 150, top + 7 * rowH + 4);
    field("开票人", 166, top + 7 * rowH + 4, 30);
    receipts::saveLayout(db, l);
}

// A receipt book of the demo department with sheets of every state: used, two
// pre-issued (one carrying a rent receivable), voided and unused ones.
void receiptQueryDemo(Db& db)
{
    const QDate today = QDate::currentDate();
    db.execute(S("INSERT INTO 票据类型 (票据类型代号, 票据类型, 行数, 定额) VALUES ('YK', '商业收款收据', 6, 0)"));
    db.execute(S("INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 入库时间) VALUES ('SK0001', 'YK', ?)"), {today});
    // The department layout's own book (its numbers are drawn by the receipt printer) is
    // a book of the same type, so the invoicing statistics list the receipts printed on it.
    db.execute(S("INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 入库时间) VALUES ('ZDY', 'YK', ?)"), {today});
    db.execute(S("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('LY0901', '0101')"));
    db.execute(S("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('LY0901', 'SK0001')"));
    const QString payer = S("杭州明远商贸有限公司");
    auto sheet = [&](int n, int state) {
        const QString number = QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
        if (state == 0) {
            receipts::addSheet(db, S("SK0001"), number);
            return;
        }
        const QDateTime issued(today.addDays(-3 - n), QTime(9, 30));
        const QVariant collected = state == 1 ? dateTimeParam(issued) : QVariant();
        const qint64 id = receipts::addSheet(db, S("SK0001"), number,
                                             {{S("开票部门编号"), S("0101")},
                                              {S("开票日期"), dateTimeParam(issued)},
                                              {S("管理处"), S("32")},
                                              {S("付款人"), payer},
                                              {S("税号"), S("91330100MA2H000000")},
                                              {S("地址"), S("杭州市延安路100号 0571-88880000")},
                                              {S("金额"), S("12600.00")},
                                              {S("税额"), S("713.21")},
                                              {S("开票人"), S("管理员")},
                                              {S("收款人"), state == 1 ? QVariant(S("管理员")) : QVariant()},
                                              {S("收款方式"), state == 1 ? QVariant(S("银行转账")) : QVariant()},
                                              {S("收款日期"), collected},
                                              {S("预开"), state == 2 ? 1 : 0},
                                              {S("无需打印票据"), 1},
                                              {S("作废日期"), state == 3 ? dateTimeParam(issued) : QVariant()},
                                              {S("作废原因"), state == 3 ? QVariant(S("数据错误")) : QVariant()},
                                              {S("作废人"), state == 3 ? QVariant(S("管理员")) : QVariant()}});
        const struct {
            const char* item;
            const char* summary;
            const char* amount;
        } lines[] = {{"租金", "A101,本月租金,从月初至月末止", "12000.00"}, {"物业管理费", "A101,本月物业管理费", "600.00"}};
        QList<receipts::ReceiptLine> stored;
        for (const auto& l : lines) {
            receipts::ReceiptLine line;
            line.项目 = S(l.item);
            line.摘要 = S(l.summary);
            line.单位 = S("月");
            line.数量 = Decimal(1);
            line.单价 = Decimal::fromText(S(l.amount));
            line.金额 = line.单价;
            line.税率 = Decimal::fromText(S("0.06"));
            line.科目代号 = S("6001");
            line.应税科目 = S("222101");
            stored << line;
        }
        receipts::writeLines(db, {id, S("SK0001"), number}, stored);
        if (state == 2 && n == 2) {
            // The pre-issued sheet settles an open rent receivable of a demo contract.
            const QVariant zj = db.scalar(S("SELECT MAX(ZJ_ID) FROM WYZJ WHERE 合同编号 IS NOT NULL AND ") +
                                          receivables::lacks(receivables::Mark::Collected));
            if (!zj.isNull())
                receivables::putUncollectedOnIssuedReceipt(db, zj.toLongLong(), receivables::ReceiptKey{number, S("SK0001")}, dateTimeParam(issued));
        }
    };
    const int states[] = {1, 2, 2, 3, 1, 0, 0, 0, 0, 0};
    for (int i = 0; i < 10; ++i) sheet(i + 1, states[i]);
}

} // namespace

AreaModule receiptsModule()
{
    AreaModule m;
    m.name = S("receipts");
    m.schema = [](SchemaRegistry& r) {
        r.step(S("receipts"), 1, S("receipt layouts"), createLayoutTables);
        r.step(S("receipts"), 2, S("collection records of receipts"), createCollectionRecords);
        r.step(S("receipts"), 3, S("receipt sheets and their invoicing lines"), adoptReceiptSheets);
    };
    m.screens = [](ScreenRegistry& r) {
        r.add(S("frm自定义票据格式设置"), [] { return new frm自定义票据格式设置; });
        r.add(S("frm票据查询"), [] { return new frm票据查询; });
        r.add(S("Frm客户信息一览表"), [] { return new Frm客户信息一览表; });
    };
    m.demo = [](Db& db) {
        demo(db);
        receiptQueryDemo(db);
    };
    return m;
}
