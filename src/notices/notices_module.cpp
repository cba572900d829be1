#include "notices/notices_module.h"

#include <QDate>
#include <QFileInfo>

#include "common/db.h"
#include "common/schema.h"
#include "common/settings.h"
#include "notices/frm收款通知单格式设置.h"
#include "notices/frm收费通知单格式对应收费项目设置.h"
#include "notices/layoutfile.h"
#include "notices/noticetypes.h"

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

void createTypeTables(Db& db)
{
    using schema::createTable;
    createTable(db, S("通知单类型"), S("CREATE TABLE 通知单类型 (ID {id}, 类型名称 {text} NOT NULL UNIQUE, 按显示名 {int} DEFAULT 0)"));
    createTable(db, S("通知单类型对应收费项目"),
                S("CREATE TABLE 通知单类型对应收费项目 (ID {id}, 类型 {text} NOT NULL, 收费项目 {text} NOT NULL, "
                  "显示明细 {int} DEFAULT 1, UNIQUE (类型, 收费项目))"));
    createTable(db, S("通知单使用部门设置"),
                S("CREATE TABLE 通知单使用部门设置 (ID {id}, 通知单类型ID {bigint} NOT NULL, 部门代号 {text} NOT NULL, "
                  "部门名称 {text}, 设置日期 {date}, 终止日期 {date}, CzyDH {text})"));
    // One current row per type and department.
    db.exec(S("CREATE UNIQUE INDEX IF NOT EXISTS ux_通知单使用部门设置_当前 ON 通知单使用部门设置 (通知单类型ID, 部门代号) "
              "WHERE 终止日期 IS NULL"));
}

} // namespace

// The demo notice: an A4 half sheet with the contract's header, the rent of the
// month linked to fee item 01, the total in figures and in capitals, the print date
// and the notice's bar code.
QList<NoticeLayoutRecord> demoNoticeLayout()
{
    // Written as records, without measuring texts: the demo is also made by programs
    // that show no window (the total is placed by its right edge, as the file keeps it).
    QList<NoticeLayoutRecord> out;
    auto put = [&](int type, const QString& name, double x, double y, const char* tag, double size = 10.5) {
        NoticeLayoutRecord r;
        r.name = name;
        r.type = type;
        r.flag = -1;
        r.x = x;
        r.y = y;
        r.fontName = S("宋体");
        r.fontSize = size;
        r.tag = S(tag);
        out << r;
    };
    using namespace noticefile;
    put(HeaderField, S("单据年月"), 20, 26, "YYYY");
    put(HeaderField, S("合同编号"), 75, 26, "T");
    put(HeaderField, S("客户名称"), 20, 34, "T");
    put(HeaderField, S("座落"), 120, 34, "T");
    put(OfficeField, S("联系电话"), 76, 88, "T");
    int line = 0;
    auto rule = [&](double x1, double y1, double x2, double y2) {
        NoticeLayoutRecord r;
        r.name = S("线") + QString::number(line++);
        r.type = Line;
        r.flag = -1;
        r.x = x1;
        r.y = y1;
        r.x2 = x2;
        r.y2 = y2;
        out << r;
    };
    for (double y : {42.0, 52.0, 66.0, 82.0}) rule(18, y, 192, y);
    for (double x : {18.0, 80.0, 146.0, 192.0}) rule(x, 42, x, 82);
    int text = 0;
    auto freeText = [&](const char* t, double x, double y, double size = 10.5) {
        put(FreeText, S("文字") + QString::number(text++), x, y, t, size);
    };
    freeText("付 款 通 知 单", 80, 10, 18);
    freeText("收费项目", 24, 46);
    freeText("应收年月", 84, 46);
    freeText("本月应收", 150, 46);
    freeText("合计：", 24, 72);
    freeText("请于本月十日前缴费。联系电话：", 20, 88);
    put(FeeItemField, S("收费项目名称_01 租金"), 24, 56, "01 租金");
    put(FeeItemField, S("项目应收年月_01 租金"), 84, 56, "01 租金");
    put(FeeItemField, S("本月应收_01 租金"), 150, 56, "01 租金");
    put(PrintDate, S("打印日期"), 150, 96, "T");
    put(Total, S("合计金额"), 170, 72, "C");
    put(TotalInCapitals, S("合计金额(大写)"), 40, 72, "C");
    put(BarCode, S("条码"), 20, 100, "T", 9);
    return out;
}

namespace {

void demo(Db& db)
{
    const QString type = S("商铺租金通知单");
    const qint64 id = noticetypes::add(db, type, false);
    noticetypes::saveItem(db, type, 0, S("01"), true);
    noticetypes::saveItem(db, type, 0, S("02"), false);
    noticetypes::addDepartment(db, id, S("0101"), QDate::currentDate(), S("admin"));
    // The layout files go into the program folder, unless it already has them.
    const QString folder = AppSettings::dataFolder();
    if (!QFileInfo::exists(noticefile::findFile(folder, noticefile::elementFileName(type)))) {
        noticefile::writePaper(folder, type, {S("210"), S("148")});
        noticefile::writeElements(folder, type, demoNoticeLayout());
    }
}

} // namespace

AreaModule noticesModule()
{
    AreaModule m;
    m.name = S("notices");
    m.schema = [](SchemaRegistry& r) { r.step(S("notices"), 1, S("notice types, their fee items and departments"), createTypeTables); };
    m.screens = [](ScreenRegistry& r) {
        r.add(S("frm收费通知单格式对应收费项目设置"), [] { return new frm收费通知单格式对应收费项目设置; });
        r.add(S("frm收款通知单格式设置"), [] { return new frm收款通知单格式设置; });
    };
    m.demo = demo;
    return m;
}
