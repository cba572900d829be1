/*
 * Connects the renewal area to the program: its tables, its screens, the contract printing used by
 * the contracts area, and demo data. The schema and screen functions merely enter steps and
 * factories in the registries they are given; tables and windows are made when those are called.
 * The demo data builds on the reminder tables of step 1 and on tables made elsewhere, so the
 * schema has to be complete before it runs.
 */
#include "ending/renewalmodule.h"

#include <QFileInfo>

#include "common/db.h"
#include "receivables/receivablewriter.h"
#include "common/module.h"
#include "common/schema.h"
#include "common/settings.h"
#include "common/textcodec.h"
#include "common/windowhost.h"
#include "ending/contractdocument.h"
#include "ending/frm合同到期提醒.h"
#include "ending/frm合同打印.h"
#include "ending/frm合同提醒设置.h"
#include "ending/frm合同续签处理.h"
#include "ending/frm应收帐款到期提醒.h"
#include "contracts/openers.h"
#include "contracts/periodwrites.h"
#include "common/text.h"

namespace ending::renewal {

namespace {

// The reminder settings of a department and post, one row each.
void createReminderSettings(Db& db)
{
    schema::createTable(db, S("合同提醒设置"),
                        S("CREATE TABLE 合同提醒设置 (ID {id}, 部门代号 {text} NOT NULL, 岗位代号 {text} NOT NULL, 提前天数 {int}, "
                          "启用提醒 {int})"));
    // The unique index holds each pair of department and post to one row; the second table has the
    // same rule.
    schema::createIndex(db, S("ux_合同提醒设置_岗位"), S("合同提醒设置"), S("部门代号, 岗位代号"), true);
    schema::createTable(db, S("欠费提醒设置"),
                        S("CREATE TABLE 欠费提醒设置 (ID {id}, 部门代号 {text} NOT NULL, 岗位代号 {text} NOT NULL, 启用提醒 {int})"));
    schema::createIndex(db, S("ux_欠费提醒设置_岗位"), S("欠费提醒设置"), S("部门代号, 岗位代号"), true);
}

} // namespace

void registerSchema(SchemaRegistry& r)
{
    r.step(S("ending"), 1, S("reminder settings of departments and posts"), createReminderSettings);
    // The meter settings and readings a renewal moves are the meter area's tables, made
    // there first (with the contract lookup this step added); the number stays taken.
    r.step(S("ending"), 2, S("meter settings of units and their readings, as renewals move them"), [](Db&) {});
}

void registerScreens(ScreenRegistry& r)
{
    // Each factory makes a new screen object whenever it is called. The names are the keys the
    // screens are registered under, including the capital F of one of them.
    r.add(S("frm合同续签处理"), [] { return new frm合同续签处理; });
    r.add(S("Frm合同提醒设置"), [] { return new Frm合同提醒设置; });
    r.add(S("frm合同到期提醒"), [] { return new frm合同到期提醒; });
    r.add(S("frm应收帐款到期提醒"), [] { return new frm应收帐款到期提醒; });
    // contractPrinter() gives access to a function held by the contracts area, and assigning to it
    // lets that area open the print dialog without knowing its class. Before this assignment the
    // dialog is not connected. exec() returns when the dialog is closed, so the local object lives
    // long enough; without a window host it opens without a parent.
    contracts::contractPrinter() = [](const contracts::ContractPrintFields& fields) {
        frm合同打印 dialog(WindowHost::instance() ? WindowHost::instance()->mainWindow() : nullptr);
        dialog.setContract(fields);
        dialog.exec();
    };
}

// A running contract of office 33 that ends this month, its rent collected in full,
// with an electricity meter and its readings; the reminder rules file, a contract
// template and the department's reminder settings.
void demo(Db& db)
{
    const QDate today = QDate::currentDate();
    const QDate end(today.year(), today.month(), today.daysInMonth());
    // The term is twelve whole months ending with the current one: on 15 May 2024 it runs from 1
    // June 2023 to 31 May 2024. Counting back from the first of the month avoids the shortened
    // dates addMonths gives for days such as the 31st.
    const QDate start = QDate(today.year(), today.month(), 1).addMonths(-11);
    const QString number = S("HT33-0901");
    const QString type = nullableText(db.scalar(S("SELECT 合同类型编号 FROM 合同类型 WHERE 合同类型 = '租赁合同'")));
    // The dates follow the course of a contract: submitted 20 days before the start, approved
    // after 15, signed 10 days before, in force on the first day. The returned id is needed for
    // the unit link below.
    const qint64 id = db.insert(
        S("INSERT INTO 合同信息 (合同编号, 区域代号, 合同名称, 合同类型, 客户编号, 对方单位, 座落, 面积, 合同金额, 起租日期, 终止日期, "
          "主要条款, 对方签约人, 签约人, 合同状态, 合同签订日期, 合同生效日期, 提交日期, 流转结束日期, 流转通过) "
          "VALUES (?, '33', '周强数码租赁合同', ?, 'KH-000006', '周强', '[B座]B102', 95.5, 72000, ?, ?, ?, "
          "'周强', '管理员', '履行中', ?, ?, ?, ?, 1)"),
        {number, textOrNull(type), dateParam(start), dateParam(end), S("一、租金按月支付。\r\n二、租赁期满可优先续租。"),
         dateParam(start.addDays(-10)), dateParam(start), dateParam(start.addDays(-20)), dateTimeParam(QDateTime(start.addDays(-15), QTime(10, 0)))});
    // Unit B102 must already exist as a current unit, that is, without an end date; its id goes
    // into both the contract link and the meter settings. The link is given no end date either,
    // since a renewal needs at least one current unit.
    const qint64 unit = db.scalar(S("SELECT S_ID FROM 室表 WHERE 室 = 'B102' AND 结束日期 IS NULL")).toLongLong();
    db.execute(S("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES (?, ?, ?)"), {id, unit, dateParam(start)});

    contracts::DemoPeriod rent;
    rent.contractNo = number;
    rent.itemCode = S("01");
    rent.itemName = S("租金");
    rent.start = start;
    rent.end = end;
    rent.fixedAmount = Decimal(6000);
    rent.remark = S("商铺月租金");
    rent.rentFreeDays = S("0");
    rent.interval = 1;
    rent.billingDay = 1;
    rent.paymentTerm = 15;
    // The period comes before its receivables because each of them carries its id, by which the
    // renewal check sums them up.
    const qint64 period = contracts::insertDemoPeriod(db, rent);
    // Starting on the first of a month, the loop makes twelve passes, the last on the first of the
    // end month. Twelve times 6000 gives 72000, the amount of the contract above.
    for (QDate m = start; m <= end; m = m.addMonths(1)) {
        receivables::addReceivable(db, receivables::NewReceivable()
                                           .set("ZJ_LX", S("01"))
                                           .set("ZJ_CNY", monthKeyOf(m))
                                           .set("ZJ_NY", monthKeyOf(m))
                                           .set("ZJ_JE", 6000)
                                           .set("合同编号", number)
                                           .set("客户编号", S("KH-000006"))
                                           .set("收费时段ID", period)
                                           .set("GYD", S("33"))
                                           .set("ZJ_SKRQ", dateTimeParam(QDateTime(m, QTime(10, 0))))
                                           .set("收款方式", S("现金"))
                                           .set("收款人", S("管理员"))
                                           .set("日期", dateTimeParam(QDateTime(m, QTime(9, 0)))));
    }

    // The last argument names the key column, 设置ID, whose new value the readings refer to.
    const qint64 meter = db.insert(S("INSERT INTO 单元表具设置 (表具种类, 表具编号, 起始年月, 起始抄见数, 收附加费, 按使用数量, 固定补贴, "
                                     "处理流程, 倍率, 固定单价, 单元ID, 合同编号, 项目ID, 分摊) "
                                     "VALUES ('电表', 'DB-B102', ?, 1000, 0, 1, 0, 1, 1, 1.2, ?, ?, '03', 0)"),
                                   {monthKeyOf(start), unit, number}, S("设置ID"));
    // Starts from the same 1000 as the meter's opening reading, so the first month's use is the
    // difference to it.
    int reading = 1000;
    // Stops before the current month, which leaves eleven readings for the twelve months. Readings
    // are running totals: June adds 150 + 10 × 2 = 170 and gives 1170, July adds 180 and gives
    // 1350, August adds 150 and gives 1500.
    for (QDate m = start; m < QDate(today.year(), today.month(), 1); m = m.addMonths(1)) {
        reading += 150 + 10 * (m.month() % 4);
        db.execute(S("INSERT INTO 单元抄表信息 (设置ID, 年月, 本月抄见数, 管理处, 表具种类, 表具编号, 合同编号) VALUES (?, ?, ?, '33', '电表', 'DB-B102', ?)"),
                   {meter, monthKeyOf(m), reading, number});
    }

    // Seen from any day of the current month, the demo contract ends at most 30 days ahead, which
    // matches the 30 days set here.
    db.execute(S("INSERT INTO 合同提醒设置 (部门代号, 岗位代号, 提前天数, 启用提醒) VALUES ('0101', 'P01', 30, 1)"));
    db.execute(S("INSERT INTO 欠费提醒设置 (部门代号, 岗位代号, 启用提醒) VALUES ('0101', 'P01', 1)"));

    // The files go into the program folder, unless it already has them.
    const QString rules = AppSettings::dataFile(S("应收帐款提醒设置.INI"));
    // Each file is tested by itself, so a missing one is written while the others keep what the
    // user has changed in them.
    if (!QFileInfo::exists(rules))
        writeAnsiTextFile(rules, S("\"租金\",10,0,1\r\n\"物业管理费\",15,0,1\r\n\"电费\",20,-1,0\r\n\"水费\",20,-1,0\r\n"));
    const QString sample = AppSettings::dataFile(S("合同模板.docx"));
    QString error;
    if (!QFileInfo::exists(sample)) ending::contractdoc::writeSampleTemplate(sample, &error);
    // The setting is given the sample's path even when the template was already there and nothing
    // was written for it.
    if (!QFileInfo::exists(AppSettings::dataFile(S("合同打印.INI")))) ending::contractdoc::writeTemplateSetting(sample, &error);
}

} // namespace ending::renewal
