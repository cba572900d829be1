#include "notices/notices_module.h"

#include <QDate>
#include <QFileInfo>
#include <QSqlQuery>

#include "common/db.h"
#include "common/schema.h"
#include "common/settings.h"
#include "notices/frm收款通知单格式设置.h"
#include "notices/frm收款通知打印.h"
#include "notices/frm收费通知单格式对应收费项目设置.h"
#include "notices/frmPrint收款通知打印.h"
#include "notices/frm打印控制.h"
#include "notices/frm催缴通知单打印.h"
#include "notices/frm缴款通知书打印.h"
#include "notices/layoutfile.h"
#include "notices/noticedata.h"
#include "notices/noticetypes.h"
#include "receivables/receivable.h"
#include "receivables/receivablewriter.h"
#include "common/text.h"

namespace {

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

// The payment notices and the link of a receivable to the notice that carries it
// (WYZJ.收费通知ID, indexed with the receivables); the registration columns the holder
// list and the notices read come with the receivables area.
void createNoticeTable(Db& db)
{
    using schema::createTable;
    createTable(db, S("收费通知单信息"),
                S("CREATE TABLE 收费通知单信息 (ID {bigid}, 客户编号 {text}, 车主 {text}, 车库区域 {text}, 单据年月 VARCHAR(6), "
                  "本月应收 {money}, 合计金额 {money}, 大写 {text}, 合同编号 {text}, 生成日期 {date}, 格式 {text}, "
                  "业主编号 {text}, 账期 {text}, 次数 {int}, 滞纳金 {money}, 本月欠款 {money}, 单据说明 {text}, 备注 {text}, "
                  "合同单元ID {bigint}, 封帐 {int}, 封帐日期 {date}, 封帐人 {text}, OLD {int})"));
    schema::createIndex(db, S("ix_收费通知单信息_月份"), S("收费通知单信息"), S("单据年月, 格式"));
    schema::createIndex(db, S("ix_收费通知单信息_合同"), S("收费通知单信息"), S("合同编号"));
}

// The print formats that the format designer writes and the owner billing screens
// read (notices/printformats.h is their one reader).
void createPrintFormats(Db& db)
{
    using schema::createTable;
    createTable(db, S("自定义打印格式"),
                S("CREATE TABLE 自定义打印格式 (ID {id}, 格式名称 {text} NOT NULL, 使用部门 {text}, 窗体名称 {text}, Sql {text}, "
                  "LSql {text}, LOrder {text}, 预览条件 {text}, 说明 {text}, PaperHeight {dec} NOT NULL DEFAULT 0, "
                  "PaperWidth {dec} NOT NULL DEFAULT 0, 头部 {dec} NOT NULL DEFAULT 0, 列表 {dec} NOT NULL DEFAULT 0, "
                  "底部 {dec} NOT NULL DEFAULT 0)"));
    schema::createIndex(db, S("ix_自定义打印格式_部门"), S("自定义打印格式"), S("使用部门"));
    createTable(db, S("自定义打印格式详细"),
                S("CREATE TABLE 自定义打印格式详细 (ID {id}, 格式ID {bigint} NOT NULL, 类别 {text} NOT NULL, 名称 {text} NOT NULL, "
                  "T {dec} NOT NULL DEFAULT 0, L {dec} NOT NULL DEFAULT 0, W {dec} NOT NULL DEFAULT 0, H {dec} NOT NULL DEFAULT 0, "
                  "字体 {text} NOT NULL DEFAULT '', 字号 {text} NOT NULL DEFAULT '', 粗体 {int} NOT NULL DEFAULT 0, "
                  "斜体 {int} NOT NULL DEFAULT 0, 下划线 {int} NOT NULL DEFAULT 0, 删除线 {int} NOT NULL DEFAULT 0, "
                  "换行 {int} NOT NULL DEFAULT 0, 行间距 {dec} NOT NULL DEFAULT 1, FormatString {text}, 对齐 {int} NOT NULL DEFAULT 0, "
                  "内容 {text})"));
    schema::createIndex(db, S("ix_自定义打印格式详细_格式"), S("自定义打印格式详细"), S("格式ID"));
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
    using namespace notices::noticefile;
    put(HeaderField, S("单据年月"), 20, 26, "L4");
    put(HeaderField, S("单据年月"), 34, 26, "R2");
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
    freeText("年", 29, 26);
    freeText("月", 38.5, 26);
    freeText("请于本月十日前缴费。联系电话：", 20, 88);
    put(FeeItemField, S("收费项目名称_01 租金"), 24, 56, "01 租金");
    put(FeeItemField, S("项目应收年月_01 租金"), 84, 56, "01 租金");
    put(FeeItemField, S("本月应收_01 租金"), 186, 56, "01 租金");
    put(PrintDate, S("打印日期"), 150, 96, "T");
    put(Total, S("合计金额"), 188, 72, "C");
    put(TotalInCapitals, S("合计金额(大写)"), 40, 72, "C");
    put(BarCode, S("条码"), 20, 100, "T", 9);
    return out;
}

namespace {

// The demo dunning formats of the commercial department, as the format designer
// writes them: the notice of the dunning screen (one row per fee item and amount,
// with its months) and the summed and detailed notices of the second screen. Their
// statements run on both databases.
void demoDunningFormats(Db& db)
{
    const QString head = S("SELECT 合同信息.合同编号 AS 合同编号, 合同信息.对方单位 AS 对方单位, 合同信息.座落 AS 座落 FROM 合同信息");
    const QString from = S(" FROM 合同信息 INNER JOIN WYZJ ON WYZJ.合同编号 = 合同信息.合同编号 INNER JOIN SETUPSFXM ON SETUPSFXM.DH = WYZJ.ZJ_LX");
    const QString summed = S("SELECT MIN(SETUPSFXM.XM) AS 项目, MIN(WYZJ.ZJ_CNY) AS 起始月份, MAX(WYZJ.ZJ_CNY) AS 截止月份, COUNT(*) AS 月数, "
                             "SUM(WYZJ.ZJ_JE) AS 金额") + from;
    const QString detailed = S("SELECT SETUPSFXM.XM AS 项目, WYZJ.ZJ_CNY AS 起始月份, WYZJ.ZJ_CNY AS 截止月份, 1 AS 月数, WYZJ.ZJ_JE AS 金额") + from;
    struct Item {
        const char* category;
        const char* name;
        const char* content;
        double t, l, w, h;
        const char* size;
        const char* format;
        int align;
    };
    const Item items[] = {
        {"文字", "标题", "催 缴 通 知 单", 10, 78, 60, 8, "16", nullptr, 0},
        {"文字", "致", "致：", 24, 15, 10, 6, "10.5", nullptr, 0},
        {"字段", "对方单位", "对方单位", 24, 25, 100, 6, "10.5", nullptr, 0},
        {"文字", "合同", "合同编号：", 24, 128, 22, 6, "10.5", nullptr, 0},
        {"字段", "合同编号", "合同编号", 24, 150, 45, 6, "10.5", nullptr, 0},
        {"文字", "座落头", "座落：", 31, 15, 12, 6, "10.5", nullptr, 0},
        {"字段", "座落", "座落", 31, 27, 160, 6, "10.5", nullptr, 0},
        {"文字", "提示", "贵单位下列费用至今尚未缴纳，请于收到本通知后七日内到服务中心缴清。", 38, 15, 180, 6, "10.5", nullptr, 0},
        {"线段", "上线", nullptr, 45, 15, 195, 45, "", nullptr, 0},
        {"文字", "项目头", "收费项目", 46.5, 17, 40, 6, "10.5", nullptr, 0},
        {"文字", "月份头", "应收月份", 46.5, 70, 40, 6, "10.5", nullptr, 0},
        {"文字", "月数头", "月数", 46.5, 128, 15, 6, "10.5", nullptr, 0},
        {"文字", "金额头", "金额", 46.5, 180, 13, 6, "10.5", nullptr, 0},
        {"线段", "中线", nullptr, 52, 15, 195, 52, "", nullptr, 0},
        {"列表字段", "项目", "项目", 1, 17, 50, 6, "10.5", nullptr, 0},
        {"列表字段", "起始", "起始月份", 1, 70, 16, 6, "10.5", nullptr, 0},
        {"列表文字", "至", "-", 1, 87, 3, 6, "10.5", nullptr, 0},
        {"列表字段", "截止", "截止月份", 1, 91, 16, 6, "10.5", nullptr, 0},
        {"列表字段", "月数", "月数", 1, 128, 12, 6, "10.5", nullptr, 1},
        {"列表字段", "金额", "金额", 1, 160, 33, 6, "10.5", "#,##0.00", 1},
        {"底部线段", "下线", nullptr, 0, 15, 195, 0, "", nullptr, 0},
        {"底部文字", "合计头", "合计：", 3, 17, 14, 6, "10.5", nullptr, 0},
        {"底部大写", "大写", "金额", 3, 31, 100, 6, "10.5", nullptr, 0},
        {"底部合计", "合计", "金额", 3, 160, 33, 6, "10.5", "#,##0.00", 1},
        {"底部文字", "落款", "如已缴纳，请勿理会本通知。", 12, 17, 100, 6, "9", nullptr, 0},
        {"底部时间", "日期", nullptr, 12, 150, 43, 6, "9", "yyyy-mm-dd", 1},
        {"底部页码", "页码", nullptr, 20, 100, 10, 6, "9", nullptr, 0},
    };
    const struct {
        const char* name;
        const char* screen;
        const QString* list;
        const char* note;
    } formats[] = {{"催缴通知书", "frm缴款通知书打印", &summed, "每个收费项目按金额一行"},
                   {"催缴通知单（汇总）", "frm催缴通知单打印", &summed, "每个收费项目一行"},
                   {"催缴通知单（明细）", "frm催缴通知单打印", &detailed, "每笔欠费一行"}};
    for (const auto& f : formats) {
        const qint64 id = db.insert(S("INSERT INTO 自定义打印格式 (格式名称, 使用部门, 窗体名称, Sql, LSql, 说明, PaperHeight, PaperWidth, 头部, 列表, 底部) "
                                      "VALUES (?, '0101 商业管理部', ?, ?, ?, ?, 148, 210, 53, 7, 28)"),
                                    {S(f.name), S(f.screen), head, *f.list, S(f.note)}, S("ID"));
        for (const Item& i : items) {
            auto text = [](const char* t) { return t ? QVariant(S(t)) : QVariant(QMetaType(QMetaType::QString)); };
            db.execute(S("INSERT INTO 自定义打印格式详细 (格式ID, 类别, 名称, T, L, W, H, 字体, 字号, 粗体, 斜体, 下划线, 删除线, 换行, 行间距, "
                         "FormatString, 对齐, 内容) VALUES (?, ?, ?, ?, ?, ?, ?, '宋体', ?, ?, 0, 0, 0, 0, 1, ?, ?, ?)"),
                       {id, S(i.category), S(i.name), i.t, i.l, i.w, i.h, S(i.size), QString::fromUtf8(i.name) == S("标题") ? 1 : 0,
                        text(i.format), i.align, text(i.content)});
        }
    }
}

// The sheet's English texts and the office's payment data, and two months of water
// (an item no demo notice type takes) still open on a contract of the office's
// second building, so that both buildings list a contract in arrears.
void demoDunningArrears(Db& db)
{
    const char* const english[][2] = {{"01", "Rent"}, {"02", "Management fee"}, {"03", "Electricity"}, {"04", "Water"},
                                      {"05", "Deposit"}, {"06", "Parking fee"}};
    for (const auto& e : english) db.execute(S("UPDATE SetupSFXM SET XM_ENG = ? WHERE DH = ?"), {S(e[1]), S(e[0])});
    db.execute(S("UPDATE 设置管理处 SET GYD_Name_eng = 'Shopping Centre Phase I', 办公地址_eng = '1 Zhongxin Road', "
                 "联系电话1 = COALESCE(联系电话1, '0571-8888 6666'), 单位名称 = COALESCE(单位名称, 'Tesselby商业管理有限公司'), "
                 "开户银行 = COALESCE(开户银行, '工商银行中心路支行'), 银行账号 = COALESCE(银行账号, '1202 0210 0900 0012 345') "
                 "WHERE GYD_DH = '32'"));
    db.execute(S("UPDATE 楼表 SET 地址1_ENG = 'Block ' || 地址1, 地址2_ENG = CASE WHEN 地址2 IS NULL THEN NULL ELSE ' Floor ' || 地址2 END "
                 "WHERE 管理处 = '32'"));
    db.execute(S("UPDATE 室表 SET 字_ENG = ' Unit ', 室_ENG = 室 WHERE L_ID IN (SELECT L_ID FROM 楼表 WHERE 管理处 = '32')"));
    QSqlQuery q = db.exec(S("SELECT c.合同编号, c.客户编号 FROM 合同信息 c JOIN 合同单元信息 u ON u.合同ID = c.ID JOIN 室表 r ON r.S_ID = u.单元ID "
                            "WHERE r.室 = 'A204' AND c.合同中止日期 IS NULL ORDER BY c.合同编号"));
    if (!q.next()) return;
    const QString contract = q.value(0).toString(), customer = q.value(1).toString();
    const QDate thisMonth(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    for (int back : {2, 1}) {
        const QDate month = thisMonth.addMonths(-back);
        receivables::addReceivable(db,
                                   receivables::NewReceivable()
                                       .set("ZJ_LX", S("04"))
                                       .set("ZJ_CNY", monthKeyOf(month))
                                       .set("ZJ_NY", monthKeyOf(month))
                                       .set("ZJ_JE", S("326.40"))
                                       .set("合同编号", contract)
                                       .set("客户编号", customer)
                                       .set("日期范围", receivables::dateRangeText(month, month.addMonths(1).addDays(-1))),
                                   receivables::Numbering::Unnumbered);
    }
}

void demo(Db& db)
{
    const QString type = S("商铺租金通知单");
    const qint64 id = notices::noticetypes::add(db, type, false);
    notices::noticetypes::saveItem(db, type, 0, S("01"), true);
    notices::noticetypes::saveItem(db, type, 0, S("02"), false);
    notices::noticetypes::addDepartment(db, id, S("0101"), QDate::currentDate(), S("admin"));
    // The layout files go into the program folder, unless it already has them.
    const QString folder = AppSettings::dataFolder();
    if (!QFileInfo::exists(notices::noticefile::findFile(folder, notices::noticefile::elementFileName(type)))) {
        notices::noticefile::writePaper(folder, type, {S("210"), S("148")});
        notices::noticefile::writeElements(folder, type, demoNoticeLayout());
    }
    // This month's notices of office 32: one per contract and one per parking
    // registration with open rent or fees up to the month.
    notices::Choice c{S("32"), QDate::currentDate().toString(QStringLiteral("yyyyMM")), type, false, {S("01"), S("02")}};
    QStringList contracts;
    QSqlQuery q = db.exec(S("SELECT 合同编号 FROM 合同信息 WHERE 区域代号 = '32' ORDER BY 合同编号"));
    while (q.next()) contracts << q.value(0).toString();
    notices::generateContractNotices(db, c, contracts, {}, QDate::currentDate());
    QList<notices::Holder> holders;
    QSet<qint64> ticked;
    for (const notices::Garage& g : notices::holderTree(db, c))
        for (const notices::Holder& h : g.holders) {
            holders << h;
            ticked.insert(h.registrationId);
        }
    notices::generateParkingNotices(db, c, notices::holderGroups(holders, ticked, false), QDate::currentDate());
    demoDunningFormats(db);
    demoDunningArrears(db);
}

} // namespace

AreaModule noticesModule()
{
    AreaModule m;
    m.name = S("notices");
    m.schema = [](SchemaRegistry& r) {
        r.step(S("notices"), 1, S("notice types, their fee items and departments"), createTypeTables);
        r.step(S("notices"), 2, S("payment notices"), createNoticeTable);
        // Steps 3 and 5 made the master meter shares the notice detail list reads (the meter
        // area's table, made there first with these lookups) and the English fee item names
        // of the dunning sheet (the fee items' column); the numbers stay taken.
        r.step(S("notices"), 3, S("master meter shares"), [](Db&) {});
        r.step(S("notices"), 4, S("print formats kept in the database"), createPrintFormats);
        r.step(S("notices"), 5, S("English fee item names for the dunning sheet"),
               [](Db&) {});
    };
    m.screens = [](ScreenRegistry& r) {
        r.add(S("frm收费通知单格式对应收费项目设置"), [] { return new frm收费通知单格式对应收费项目设置; });
        r.add(S("frm收款通知单格式设置"), [] { return new frm收款通知单格式设置; });
        r.add(S("frm收款通知打印"), [] { return new frm收款通知打印; });
        r.add(S("frmPrint收款通知打印"), [] { return new frmPrint收款通知打印; });
        r.add(S("frm打印控制"), [] { return new frm打印控制; });
        r.add(S("frm缴款通知书打印"), [] { return new frm缴款通知书打印; });
        r.add(S("frm催缴通知单打印"), [] { return new frm催缴通知单打印; });
    };
    m.demo = demo;
    return m;
}
