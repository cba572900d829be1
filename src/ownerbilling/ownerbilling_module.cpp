/*
 * Supplies the owner billing area to the program as one module value: its database step, its two
 * screens and its demo data. The schema step creates the bill and tenant tables. The demo then
 * builds a chain in which each stage uses the one before: holdings, household accounts, fee
 * registrations, receivables, a notice format with notices, and finally bills and month closings.
 * The demo therefore needs the schema step done first, and its calls must keep their order.
 */
#include "ownerbilling/ownerbilling_module.h"

#include <QDate>
#include <QSqlQuery>

#include "common/db.h"
#include "common/schema.h"
#include "common/text.h"
#include "ownerbilling/billingdata.h"
#include "ownerbilling/billingrules.h"
#include "ownerbilling/frm业主应收管理.h"
#include "ownerbilling/frm应收款处理.h"
#include "ownerbilling/naturebilling.h"
#include "ownerbilling/ownernotices.h"

namespace {

// Owner bills: one row per household (or tenant) and month or group of months; the
// receivables it holds carry its HB_ID in WYZJ.HBDJHM. The tenants of owner units and
// the office's company name come from the property programs; created when missing.
void createOwnerBills(Db& db)
{
    // ZH_ID is required while ZL_ID may stay NULL, so a tenant's bill still names its household.
    // The two month columns hold YYYYMM text, whose text order is also time order: '202312' sorts
    // before '202401'.
    schema::createTable(db, S("HBDD"),
                        S("CREATE TABLE HBDD (HB_ID {bigid}, ZH_ID {bigint} NOT NULL, ZL_ID {bigint}, DZ {text}, S_sh {text}, "
                          "S_CYBH {text}, ZH_Name {text}, ZJ_CNY VARCHAR(6), ZJ_CNY1 VARCHAR(6), JinE {money}, DaXie {text}, "
                          "LXTJ {text}, FWXZ_DH {text})"));
    schema::createIndex(db, S("ix_HBDD_户"), S("HBDD"), S("ZH_ID, ZJ_CNY"));
    // The index above leads with ZH_ID and so does not help a search by month alone; this one
    // does.
    schema::createIndex(db, S("ix_HBDD_月"), S("HBDD"), S("ZJ_CNY"));
    schema::createTable(db, S("租赁户表"),
                        S("CREATE TABLE 租赁户表 (ZL_ID {id}, ZH_ID {bigint} NOT NULL, 租赁人 {text}, 退租日期 {date})"));
    schema::createIndex(db, S("ix_租赁户表_户"), S("租赁户表"), S("ZH_ID"));
    // Unlike the tables above, 设置管理处 is not created here, so it has to exist before this step
    // runs.
    schema::addColumn(db, S("设置管理处"), S("物业公司名"), S("{text}"));
}

// The demo notice format of the owner billing screen, as the format designer writes it.
void demoNoticeFormat(Db& db)
{
    // The last three numbers split the sheet into header 52, list row 7 and footer 30. The id
    // returned ties the detail rows to this format.
    const qint64 id = db.insert(S("INSERT INTO 自定义打印格式 (格式名称, 使用部门, 窗体名称, 说明, PaperHeight, PaperWidth, 头部, 列表, 底部) "
                                  "VALUES ('业主缴费通知单', '0101 商业管理部', 'frm业主应收管理,frm应收款处理', '业主每月缴费通知', "
                                  "148, 210, 52, 7, 30)"),
                                {}, S("ID"));
    struct Item {
        const char* category;
        const char* name;
        const char* content;
        double t, l, w, h;
        const char* size;
        const char* format;
    };
    // t counts from the top of the entry's own section, so it starts again near 0 for the list and
    // footer entries. In the line entries h repeats t (36 and 36, 47 and 47); change both
    // together.
    const Item items[] = {
        {"文字", "标题", "业 主 缴 费 通 知 单", 10, 72, 70, 8, "16", nullptr},
        {"文字", "业主", "业主：", 26, 18, 14, 6, "10.5", nullptr},
        {"字段", "业主编号", "业主编号", 26, 32, 24, 6, "10.5", "T"},
        {"字段", "业主名称", "业主名称", 26, 56, 60, 6, "10.5", "T"},
        {"字段", "年", "单据年月", 26, 140, 14, 6, "10.5", "L4"},
        {"文字", "年字", "年", 26, 151, 6, 6, "10.5", nullptr},
        {"字段", "月", "单据年月", 26, 157, 8, 6, "10.5", "R2"},
        {"文字", "月字", "月", 26, 163, 6, 6, "10.5", nullptr},
        {"线段", "上线", nullptr, 36, 18, 192, 36, "", nullptr},
        {"文字", "项目头", "收费项目", 39, 20, 30, 6, "10.5", nullptr},
        {"文字", "金额头", "本月应收", 39, 160, 25, 6, "10.5", nullptr},
        {"线段", "中线", nullptr, 47, 18, 192, 47, "", nullptr},
        {"列表字段", "项目", "收费项目", 0, 20, 40, 6, "10.5", nullptr},
        {"列表字段", "金额", "本月应收", 0, 162, 20, 6, "10.5", nullptr},
        {"底部线段", "下线", nullptr, 0, 18, 192, 0, "", nullptr},
        {"底部文字", "合计头", "合计：", 3, 20, 20, 6, "10.5", nullptr},
        {"底部大写", "大写", "ZJ_JE", 3, 40, 80, 6, "10.5", nullptr},
        {"底部合计", "合计", "ZJ_JE", 3, 160, 26, 6, "10.5", nullptr},
        {"底部文字", "提示", "请于本月十五日前到服务中心缴费。", 12, 20, 100, 6, "9", nullptr},
        {"底部时间", "日期", nullptr, 12, 150, 40, 6, "9", nullptr},
    };
    for (const Item& i : items) {
        // A null pointer becomes a typed null QVariant and is stored as NULL, so a missing format
        // or content stays distinct from an empty text.
        auto text = [](const char* s) { return s ? QVariant(S(s)) : QVariant(QMetaType(QMetaType::QString)); };
        // The values follow the SQL's order, with FormatString before 内容, the reverse of the
        // struct's order.
        db.execute(S("INSERT INTO 自定义打印格式详细 (格式ID, 类别, 名称, T, L, W, H, 字体, 字号, 粗体, 斜体, 下划线, 删除线, 换行, 行间距, "
                     "FormatString, 对齐, 内容) VALUES (?, ?, ?, ?, ?, ?, ?, '宋体', ?, 0, 0, 0, 0, 0, 1, ?, 0, ?)"),
                   {id, S(i.category), S(i.name), i.t, i.l, i.w, i.h, S(i.size), text(i.format), text(i.content)});
    }
}

// Two owners of office 32 with two holdings each, their household accounts billed
// a by-area management fee and a fixed water fee; this month and the two before
// generated, this month's notices made; December 2009 closed for the department.
void demo(Db& db)
{
    // The first of January last year lies before the oldest generated month even in January: in
    // January 2025 that month is 202411 and the start is 2024-01-01.
    const QDate start(QDate::currentDate().year() - 1, 1, 1);
    // Looks up by 室 alone, without a building, so the demo relies on each of its room numbers
    // naming one unit.
    auto unitId = [&](const char* room) { return db.scalar(S("SELECT S_ID FROM 室表 WHERE 室 = ?"), {S(room)}).toLongLong(); };
    const struct {
        const char* owner;
        const char* room;
        const char* area;
        const char* name;
    } holdings[] = {{"C-00001", "A205", "90.5", "张建国"}, {"C-00002", "A202", "100.5", "华润置业"}, {"C-00002", "A203", "110.25", "华润置业"}};
    for (const auto& h : holdings)
        db.execute(S("INSERT INTO 业主产业 (业主编号, S_ID, 面积, 购买日期, 起始日期) VALUES (?, ?, ?, ?, ?)"),
                   {S(h.owner), unitId(h.room), S(h.area), dateParam(start), dateParam(start)});
    QList<ownerbilling::TickedAccount> accounts;
    // Reads every holding of the two owners, so one they had before this demo gets an account too.
    QSqlQuery q = db.exec(S("SELECT p.业主编号, p.S_ID, p.面积, o.业主姓名 FROM 业主产业 p JOIN 业主信息 o ON o.业主编号 = p.业主编号 "
                            "WHERE p.业主编号 IN ('C-00001', 'C-00002') ORDER BY p.业主编号, p.S_ID"));
    QList<QVariantList> rows;
    while (q.next()) rows << QVariantList{q.value(0), q.value(1), q.value(2), q.value(3)};
    for (const QVariantList& r : rows) {
        // The remark '新进户' is also a key: the tenant part below finds the account of A202 by it.
        const qint64 zh = db.insert(S("INSERT INTO 业主表 (S_ID, 姓名, 进户日期, 开始收费日期, 业主编号, 说明) VALUES (?, ?, ?, ?, ?, '新进户')"),
                                    {r[1], r[3], dateParam(start), dateParam(start), r[0]}, S("ZH_ID"));
        // For the 90.5 holding the formula gives 3.5 * 90.5 = 316.75 before the rounding to 角.
        db.execute(S("INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, 计算方式, 精度, 取舍, 收费部门, 备注, Histroy) "
                     "VALUES (?, ?, '02', 3.5, '单价*建筑面积', '角', '余数进位', '0101', '按建筑面积', 0)"),
                   {zh, dateParam(start)});
        db.execute(S("INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, 精度, 取舍, 收费部门, Histroy) VALUES (?, ?, '04', 60, '元', '', '0101', 0)"),
                   {zh, dateParam(start)});
        accounts << ownerbilling::TickedAccount{zh, r[0].toString(), QString(), Decimal::fromVariant(r[2])};
    }
    const QDate today = QDate::currentDate();
    const int month = ownerbilling::monthOf(today);
    // The range includes both ends, three months in all. The start comes from date arithmetic
    // because subtracting from the number fails across a year: 202401 - 2 is 202399, not 202311.
    ownerbilling::generate(db, S("0101"), accounts, {S("02"), S("04")}, ownerbilling::monthOf(today.addMonths(-2)), month);
    demoNoticeFormat(db);
    // Comes after the two calls above, since it names the format just stored and the month and fee
    // items just generated.
    ownerbilling::generateOwnerNotices(db, S("0101"), {S("C-00001"), S("C-00002")}, QString::number(month), S("业主缴费通知单"),
                                       {S("02"), S("04")}, today);
    db.execute(S("INSERT INTO 封帐 (职能部门代号, 封帐年月, 封帐日期) VALUES ('0101', '200912', ?)"), {dateParam(QDate(2010, 1, 5))});

    // Billing by house nature: the second holding of 华润置业 is an office (nature 02);
    // the first is let to a tenant who pays its rent. Bills of two months ago,
    // and office 32 closed last month.
    db.execute(S("UPDATE 室表 SET 房屋性质 = '02' WHERE 室 = 'A203'"));
    const qint64 letAccount = db.scalar(S("SELECT o.ZH_ID FROM 业主表 o JOIN 室表 s ON s.S_ID = o.S_ID WHERE s.室 = 'A202' AND o.说明 = '新进户'")).toLongLong();
    const qint64 tenant = db.insert(S("INSERT INTO 租赁户表 (ZH_ID, 租赁人) VALUES (?, '李记茶行')"), {letAccount}, S("ZL_ID"));
    // The rent carries both the household and the tenant. Item 01 is not among those generated
    // above, so the demo leaves the rent without a receivable.
    db.execute(S("INSERT INTO WYDJ (ZH_ID, ZL_ID, StDate, DH, JE, 精度, 取舍, 收费部门, Histroy) VALUES (?, ?, ?, '01', 80, '元', '', '0101', 0)"),
               {letAccount, tenant, dateParam(start)});
    QList<qint64> households;
    for (const ownerbilling::TickedAccount& a : accounts) households << a.account;
    const QString before = QString::number(ownerbilling::monthOf(today.addMonths(-2)));
    ownerbilling::BillRequest bills;
    bills.first = bills.last = before;
    // Only item 02 is billed, so that month's receivables of item 04 stay on no bill. merge keeps
    // its default 0, which gives one bill per month.
    bills.items = QStringList{S("02")};
    bills.ids = households;
    ownerbilling::makeBills(db, bills);
    const QDate last = today.addMonths(-1);
    // Names an office, unlike the 200912 row, and is dated the fifth of this month. With 202402
    // closed, generation by nature for office 32 in March 2024 is refused from 202402 or earlier
    // and allowed from 202403.
    db.execute(S("INSERT INTO 封帐 (职能部门代号, 管理处, 封帐年月, 封帐日期) VALUES ('0199', '32', ?, ?)"),
               {monthKeyOf(last), dateParam(QDate(today.year(), today.month(), 1).addDays(4))});
}

} // namespace

AreaModule ownerbillingModule()
{
    AreaModule m;
    m.name = S("ownerbilling");
    m.schema = [](SchemaRegistry& r) { r.step(S("ownerbilling"), 1, S("owner bills and the tenants of owner units"), createOwnerBills); };
    m.screens = [](ScreenRegistry& r) {
        // The screen names registered here also stand in 窗体名称 of the demo notice format; a rename
        // has to change both.
        r.add(S("frm业主应收管理"), [] { return new frm业主应收管理; });
        r.add(S("frm应收款处理"), [] { return new frm应收款处理; });
    };
    m.demo = demo;
    return m;
}
