#include "fitout/fitout_module.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QDate>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlQuery>

#include "collection/deskchoices.h"
#include "common/db.h"
#include "common/schema.h"
#include "common/text.h"
#include "fitout/fitoutdata.h"
#include "fitout/frm装修登记.h"
#include "fitout/frm装修违章处理.h"
#include "fitout/violations.h"
#include "receipts/receiptstore.h"

namespace {

// Registrations, their units and their fees; the unit's end-of-fit-out day.
void createFitOut(Db& db)
{
    schema::createTable(db, S("装修登记"),
                        S("CREATE TABLE 装修登记 (ID {id}, ZH_ID {bigint}, 业主 {int} DEFAULT 0, 区域代号 {text}, 登记日期 {date}, 地址 {text}, "
                          "业主姓名 {text}, 业主联系方法 {text}, 开工日期 {date}, 装修单位 {text}, 装修负责人 {text}, 装修负责人联系方法 {text}, "
                          "设计图 {int} DEFAULT 0, 领取须知 {int} DEFAULT 0, 认可 {int} DEFAULT 0, 完工日期 {date}, 备注 {text}, 办理人 {text})"));
    schema::createIndex(db, S("ix_装修登记_区域"), S("装修登记"), S("区域代号, 完工日期"));
    schema::createTable(db, S("装修登记单元"),
                        S("CREATE TABLE 装修登记单元 (ID {id}, 登记ID {bigint} NOT NULL, 单元ID {bigint} NOT NULL, 完工日期 {date})"));
    schema::createIndex(db, S("ix_装修登记单元_登记"), S("装修登记单元"), S("登记ID"));
    schema::createIndex(db, S("ix_装修登记单元_单元"), S("装修登记单元"), S("单元ID"));
    schema::createTable(db, S("装修收款"),
                        S("CREATE TABLE 装修收款 (ID {id}, 装修ID {bigint} NOT NULL, 收款日期 {date}, 票据入库单编号 {text}, 票据编号 {text}, "
                          "收费项目 {text}, 收费项目代号 {text}, 科目编号 {text}, 数量 {dec}, 单价 {money}, 金额 {money}, 票据类型 {text}, "
                          "票据打印 {int} DEFAULT 0, 收款人 {text}, 处理结束 {int} DEFAULT 0, 退款日期 {date}, 退款金额 {money}, "
                          "退款支付凭证编号 {text}, 退款说明 {text}, 退款人 {text}, 备注 {text})"));
    schema::createIndex(db, S("ix_装修收款_装修"), S("装修收款"), S("装修ID"));
}

// An owner's fit-out of one unit held in office 32, registered a week ago, its fees not yet collected.
void ownerDemo(Db& db, const QList<qint64>& taken)
{
    QList<qint64> buildings;
    QSqlQuery b = db.exec(S("SELECT L_ID FROM 楼表 WHERE 管理处 = '32'"));
    while (b.next()) buildings << b.value(0).toLongLong();
    b.finish();
    if (buildings.isEmpty()) return;
    for (const fitout::Party& owner : fitout::owners(db, S("32"), buildings)) {
        QList<fitout::PartyUnit> units = fitout::partyUnits(db, true, owner);
        fitout::NewRegistration r;
        r.owner = true;
        r.partyKey = owner.key;
        r.office = S("32");
        r.name = owner.name;
        for (fitout::PartyUnit& u : units)
            if (!taken.contains(u.unitId) && r.units.isEmpty()) {
                u.ticked = true;
                r.units << u.unitId;
            }
        if (r.units.isEmpty()) continue;
        r.address = fitout::composeAddress(units);
        const QDate registered = QDate::currentDate().addDays(-7);
        r.form = {S("13600003333"), registered.addDays(2).toString(Qt::ISODate), S("美家居装饰有限公司"), S("钱立"), S("13700004444")};
        r.rules = true;
        r.userName = S("管理员");
        fitout::saveRegistration(db, r, registered);
        return;
    }
}

// Documents of a registration; violations with their pictures and documents; the
// named pick lists (the violation natures).
void createViolations(Db& db)
{
    schema::createTable(db, S("装修附件情况"),
                        S("CREATE TABLE 装修附件情况 (ID {id}, 装修ID {bigint} NOT NULL, 附件类型 {text}, 附件名称 {text}, 文件名 {text}, 内容 {blob})"));
    schema::createIndex(db, S("ix_装修附件情况_装修"), S("装修附件情况"), S("装修ID"));
    schema::createTable(db, S("装修违章记录"),
                        S("CREATE TABLE 装修违章记录 (ID {id}, 登记ID {bigint} NOT NULL, 发现日期 {date}, 报告人 {text}, 违章情况 {text}, "
                          "违章性质 {text}, 法规依据 {text}, 现场处置 {text}, 处理意见 {text}, 处理人 {text}, 处理情况 {text}, "
                          "处理结束日期 {date}, 提交日期 {date}, 处理法律依据 {text}, updatedate {datetime}, CZYDH {text})"));
    schema::createIndex(db, S("ix_装修违章记录_登记"), S("装修违章记录"), S("登记ID"));
    schema::createTable(db, S("装修违章记录附件"),
                        S("CREATE TABLE 装修违章记录附件 (ID {id}, 违章ID {bigint} NOT NULL, 名称 {text}, 附件 {blob}, 类别 {text})"));
    schema::createIndex(db, S("ix_装修违章记录附件_违章"), S("装修违章记录附件"), S("违章ID"));
    schema::createTable(db, S("编辑列表信息"), S("CREATE TABLE 编辑列表信息 (ID {id}, Index_Text {text}, NewAdd_Text {text})"));
    schema::createIndex(db, S("ix_编辑列表信息_列表"), S("编辑列表信息"), S("Index_Text"));
}

// A small picture and a one-page PDF, made here so the demo needs no files.
QByteArray demoPicture()
{
    QImage img(320, 240, QImage::Format_RGB32);
    img.fill(QColor(230, 230, 220));
    QPainter p(&img);
    p.setPen(QPen(QColor(160, 40, 40), 6));
    p.drawLine(40, 200, 280, 60);
    p.drawRect(30, 30, 260, 180);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "JPG");
    return bytes;
}

QByteArray demoPdf(const QString& text)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    QPainter p(&pdf);
    QFont f = p.font();
    f.setPointSize(14);
    p.setFont(f);
    // Text needs the fonts of a GUI application; the demo is also installed by programs
    // without one (the test savers, guiless test suites), whose page stays blank.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        p.drawText(QRect(0, 0, pdf.width(), pdf.height() / 4), Qt::AlignCenter | Qt::TextWordWrap, text);
    p.end();
    return bytes;
}

// Three usual natures; on the tenant's registration an open violation found three days
// ago with a picture and a PDF, and one ended; the PDF kept with the registration too.
void violationDemo(Db& db, qint64 registrationId)
{
    for (const char* n : {"擅自改动主体结构", "违规动火作业", "未按图纸施工"})
        db.execute(S("INSERT INTO 编辑列表信息 (Index_Text, NewAdd_Text) VALUES ('装修违章性质', ?)"), {S(n)});
    const QDate today = QDate::currentDate();
    fitout::Violation open;
    open.found = today.addDays(-3);
    open.reporter = S("管理员");
    open.nature = S("违规动火作业");
    open.situation = S("现场电焊作业未办理动火证\n未配备灭火器");
    open.law = S("商场装修管理规定第十二条");
    open.onSite = S("责令停止动火作业，限期补办动火证");
    const qint64 openId = fitout::addViolation(db, registrationId, open);
    const QByteArray pdf = demoPdf(S("装修违章整改通知书"));
    db.execute(S("INSERT INTO 装修违章记录附件 (违章ID, 名称, 附件, 类别) VALUES (?, ?, ?, ?)"), {openId, S("现场照片.jpg"), demoPicture(), S("图片")});
    db.execute(S("INSERT INTO 装修违章记录附件 (违章ID, 名称, 附件, 类别) VALUES (?, ?, ?, ?)"), {openId, S("整改通知书.pdf"), pdf, S("文件")});
    db.execute(S("INSERT INTO 装修附件情况 (装修ID, 文件名, 内容) VALUES (?, ?, ?)"), {registrationId, S("装修须知回执.pdf"), demoPdf(S("装修须知回执"))});
    fitout::Violation ended;
    ended.found = today.addDays(-12);
    ended.reporter = S("管理员");
    ended.nature = S("未按图纸施工");
    ended.situation = S("隔墙位置与审批图纸不符");
    ended.onSite = S("要求按图整改");
    const qint64 endedId = fitout::addViolation(db, registrationId, ended);
    fitout::closeViolation(db, endedId, today.addDays(-8), S("已按图纸整改完毕，复查合格"), S("管理员"));
}

// Two fit-out fee items with accounts, the demo owners recorded on the units they
// hold (the owners the new registration offers), and one registration of a tenant of
// office 32 with two units whose deposit was collected on the first sheet of the fit-out book
// and whose works found two violations, and an owner's fit-out of a unit of their own.
void demo(Db& db)
{
    db.execute(S("INSERT INTO SetupSFXM (DH, XM, 显示名称, 收费类别, 对应科目, 票据类型, 税率) VALUES "
                 "('81', '装修押金', '装修押金', '装修收费', '2241', '收据', '0'), "
                 "('82', '装修管理费', '装修管理费', '装修收费', '510102', '收据', '0')"));
    db.execute(S("UPDATE 室表 SET 业主编号 = (SELECT MIN(p.业主编号) FROM 业主产业 p WHERE p.S_ID = 室表.S_ID AND p.中止日期 IS NULL) "
                 "WHERE COALESCE(业主编号, '') = '' AND S_ID IN (SELECT p.S_ID FROM 业主产业 p WHERE p.中止日期 IS NULL)"));
    QSqlQuery c = db.exec(S("SELECT c.ID, c.对方单位 FROM 合同信息 c WHERE c.区域代号 = '32' AND c.合同中止日期 IS NULL "
                            "AND c.合同生效日期 IS NOT NULL AND EXISTS (SELECT 1 FROM 合同单元信息 l WHERE l.合同ID = c.ID) ORDER BY c.合同编号"));
    if (!c.next()) return;
    fitout::Party party{c.value(0).toLongLong(), QString(), c.value(1).toString(), QString()};
    c.finish();
    QList<fitout::PartyUnit> units = fitout::partyUnits(db, false, party);
    if (units.isEmpty()) return;
    const QDate today = QDate::currentDate();
    fitout::NewRegistration r;
    r.partyKey = party.key;
    r.office = S("32");
    r.name = party.name;
    for (int i = 0; i < units.size() && i < 2; ++i) {
        units[i].ticked = true;
        r.units << units[i].unitId;
    }
    r.address = fitout::composeAddress(units);
    r.form = {S("13800001111"), today.addDays(3).toString(Qt::ISODate), S("恒达装饰工程有限公司"), S("周建"), S("13900002222")};
    r.design = r.rules = true;
    r.userName = S("管理员");
    // Registered three weeks ago, so that its receipt is no invoice line of the last days.
    const QDate registered = today.addDays(-21);
    const qint64 id = fitout::saveRegistration(db, r, registered);
    // A receipt type and a book of their own for the fit-out desk, the book issued to the demo department.
    db.execute(S("INSERT INTO 票据类型 (票据类型代号, 票据类型, 行数, 定额) VALUES ('ZXSJ', '装修收据', 3, 0)"));
    db.execute(S("INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 入库时间) VALUES ('ZX0001', 'ZXSJ', ?)"), {dateParam(today)});
    db.execute(S("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('LYZX01', '0101')"));
    db.execute(S("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('LYZX01', 'ZX0001')"));
    QList<QVariantList> blank;
    for (int i = 1; i <= 20; ++i) blank << QVariantList{S("ZX0001"), QStringLiteral("ZX%1").arg(i, 6, 10, QLatin1Char('0'))};
    receipts::addSheets(db, blank);
    const QList<collection::BlankSheet> sheets = collection::blankSheets(db, S("ZX0001"));
    if (sheets.isEmpty()) return;
    fitout::FeeRow fee;
    fee.item = S("装修押金");
    fee.itemCode = S("81");
    fee.account = S("2241");
    fee.quantity = S("1");
    fee.unitPrice = S("5000");
    fee.amount = S("5000.00");
    fee.typeText = S("ZXSJ 装修收据");
    fee.book = S("ZX0001");
    fee.number = sheets.first().number;
    fee.sheetId = sheets.first().id;
    fitout::FeeSave s{id, registered, r.name, {S("admin"), S("管理员"), S("0101"), QString()}, {fee}};
    fitout::saveFees(db, s);
    violationDemo(db, id);
    ownerDemo(db, r.units);
}

} // namespace

AreaModule fitoutModule()
{
    AreaModule m;
    m.name = S("fitout");
    m.schema = [](SchemaRegistry& r) {
        r.step(S("fitout"), 1, S("fit-out registrations, their units and fees"), createFitOut);
        r.step(S("fitout"), 2, S("fit-out documents, violations with their files, the natures"), createViolations);
    };
    m.screens = [](ScreenRegistry& r) {
        r.add(S("frm装修登记"), [] { return new frm装修登记; });
        r.add(S("frm装修违章处理"), [] { return new frm装修违章处理; });
    };
    m.demo = demo;
    return m;
}
