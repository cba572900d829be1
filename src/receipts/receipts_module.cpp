#include "receipts/receipts_module.h"

#include "common/db.h"
#include "common/schema.h"
#include "common/session.h"
#include "receipts/frm自定义票据打印.h"
#include "receipts/frm自定义票据格式设置.h"
#include "receipts/receiptlayout.h"

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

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
    receipt::saveLayout(db, l);
}

} // namespace

AreaModule receiptsModule()
{
    AreaModule m;
    m.name = S("receipts");
    m.schema = [](SchemaRegistry& r) { r.step(S("receipts"), 1, S("receipt layouts"), createLayoutTables); };
    m.screens = [](ScreenRegistry& r) { r.add(S("frm自定义票据格式设置"), [] { return new frm自定义票据格式设置; }); };
    m.demo = demo;
    return m;
}
