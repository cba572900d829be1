/*
 * Builds the module description of this area: callbacks for the schema, the screens and the demo
 * data, which endingModule only stores and does not run. Each callback calls the renewal part
 * first and then adds what the settlement needs. The settlement's demo writes one terminated
 * contract with its unit, charge periods, receivables, turnover and receipt book. Its inserts
 * depend on their order, because the ids returned by earlier ones go into later rows.
 */
#include "ending/ending_module.h"

#include "ending/renewalmodule.h"
#include <QDate>

#include "common/db.h"
#include "receipts/receiptstore.h"
#include "receivables/receivablewriter.h"
#include "common/schema.h"
#include "contracts/periodwrites.h"
#include "ending/frm合同中止结账处理.h"

namespace {

// The payee bank accounts the settlement's refund claims keep, one row per payee name.
void createBankAccounts(Db& db)
{
    schema::createTable(
        db, QStringLiteral("银行帐号"),
        QStringLiteral("CREATE TABLE 银行帐号 (ID {id}, 部门编号 {text}, 对方单位 {text}, 开户银行 {text}, 银行帐号 {text})"));
    schema::createIndex(db, QStringLiteral("ix_银行帐号_对方单位"), QStringLiteral("银行帐号"), QStringLiteral("对方单位"));
}

// A contract of office 33 terminated in mid-June of last year: monthly rent partly paid
// ahead (a refund), a daily management fee paid for the first quarter (a make-up), one
// commission month collected after the termination month, a receipt book for the make-up.
void settlementDemo(Db& db)
{
    // Counting from last year keeps the termination in the past whenever the demo is made. Made in
    // 2025, it gives a lease from 2024-01-01 to 2025-12-31 that was terminated on 2024-06-15.
    const int year = QDate::currentDate().year() - 1;
    // A unit of office 33 that no other contract has had.
    const QVariant unit = db.scalar(QStringLiteral("SELECT MAX(s.S_ID) FROM 室表 s JOIN 楼表 l ON l.L_ID = s.L_ID "
                                                   "JOIN 楼域范围设置 r ON r.L_ID = l.L_ID AND r.工号 = 'admin' WHERE l.管理处 = '33' "
                                                   "AND NOT EXISTS (SELECT 1 FROM 合同单元信息 u WHERE u.单元ID = s.S_ID)"));
    // MAX over no rows still returns a row, holding NULL. Without a free unit the whole settlement
    // demo is left out, the receipt book included.
    if (unit.isNull() || !unit.isValid()) return;
    const QString no = QStringLiteral("HT33-0090");
    // The seven values follow the question marks in order; the second is the unit, used in the
    // subselect that takes the location from 室表. The returned id ties the contract to its unit in
    // the next insert.
    const qint64 id = db.insert(
        QStringLiteral("INSERT INTO 合同信息 (合同编号, 区域代号, 合同名称, 合同类型, 客户编号, 对方单位, 座落, 面积, 起租日期, 终止日期, "
                       "合同签订日期, 合同生效日期, 合同中止日期, 中止原因, 合同状态) "
                       "VALUES (?, '33', '服饰专卖店租赁合同', '01', 'KH-000005', '杭州锦绣服饰有限公司', (SELECT 室 FROM 室表 WHERE S_ID = ?), "
                       "120, ?, ?, ?, ?, ?, "
                       "'经营调整，提前退租', '已中止')"),
        {no, unit, QDate(year, 1, 1), QDate(year + 1, 12, 31), QDate(year - 1, 12, 20), QDate(year, 1, 1), QDate(year, 6, 15)});
    // The unit is held only up to the termination on 15 June, not to the lease's end stored in
    // 合同信息. With this row the unit no longer passes the NOT EXISTS test above.
    db.execute(QStringLiteral("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期, 终止日期) VALUES (?, ?, ?, ?)"),
               {id, unit, QDate(year, 1, 1), QDate(year, 6, 15)});

    // Both periods run to 31 December, past the termination, so there are receivables for months
    // after the contract ended. The returned id goes into 收费时段ID of each receivable of that
    // period.
    auto period = [&](const char* item, const char* name, bool byDay, int fixed) {
        contracts::DemoPeriod p;
        p.contractNo = no;
        p.itemCode = QString::fromUtf8(item);
        p.itemName = QString::fromUtf8(name);
        p.start = QDate(year, 1, 1);
        p.end = QDate(year, 12, 31);
        p.byDay = byDay;
        p.fixedAmount = Decimal(fixed);
        p.rentFreeDays = QStringLiteral("0");
        p.interval = 1;
        p.billingDay = 1;
        return contracts::insertDemoPeriod(db, p);
    };
    const qint64 rent = period("01", "租金", false, 8000);
    const qint64 fee = period("02", "物业管理费", true, 25);
    QList<QVariantList> rows;
    const QDateTime paid(QDate(year, 1, 5), QTime(10, 0));
    for (int m = 1; m <= 12; ++m) {
        // The month is padded to two digits, so March 2024 becomes "202403" and text order is also
        // date order.
        const QString month = QStringLiteral("%1%2").arg(year).arg(m, 2, 10, QLatin1Char('0'));
        // Rent is paid for January to July, 7 × 8000 = 56000, although the contract ends on 15
        // June. The rest of June and all of July are thus paid ahead, which gives the refund.
        const bool rentPaid = m <= 7;
        // The values stand in the order of the column names given to addReceivables below;
        // changing one list means changing the other. An unpaid month keeps null in the last
        // three: payment date, method and cashier.
        rows << QVariantList{no,
                             QStringLiteral("01"),
                             month,
                             month,
                             QStringLiteral("8000"),
                             rent,
                             rentPaid ? dateTimeParam(paid.addMonths(m - 1)) : QVariant(),
                             rentPaid ? QStringLiteral("现金") : QVariant(),
                             rentPaid ? QStringLiteral("管理员") : QVariant()};
        // The daily fee is 25, so a month's amount follows its length: 31 days make 775, 30 days
        // make 750, and February makes 700 or, in a leap year, 725.
        const int days = QDate(year, m, 1).daysInMonth();
        // April, May and the June days up to the termination stay unpaid, which gives the make-up
        // payment.
        const bool feePaid = m <= 3;
        rows << QVariantList{no,
                             QStringLiteral("02"),
                             month,
                             month,
                             QString::number(days * 25),
                             fee,
                             feePaid ? dateTimeParam(paid.addMonths(m - 1)) : QVariant(),
                             feePaid ? QStringLiteral("现金") : QVariant(),
                             feePaid ? QStringLiteral("管理员") : QVariant()};
    }
    receivables::addReceivables(db,
                                {QStringLiteral("合同编号"), QStringLiteral("ZJ_LX"), QStringLiteral("ZJ_CNY"), QStringLiteral("ZJ_NY"),
                                 QStringLiteral("ZJ_JE"), QStringLiteral("收费时段ID"), QStringLiteral("ZJ_SKRQ"),
                                 QStringLiteral("收款方式"), QStringLiteral("收款人")},
                                rows);

    // The July commission on the rent item, collected in July.
    const QString july = QString::number(year) + QStringLiteral("07");
    // This row has the same item code and month as the July rent and differs by the remark 提成应收
    // and by having no 收费时段ID. Its id is kept for the turnover row that follows.
    const qint64 commission = receivables::addReceivable(db,
                                                         receivables::NewReceivable()
                                                             .set("合同编号", no)
                                                             .set("ZJ_LX", QStringLiteral("01"))
                                                             .set("ZJ_CNY", july)
                                                             .set("ZJ_NY", july)
                                                             .set("ZJ_JE", 1200)
                                                             .set("ZJ_SKRQ", dateTimeParam(QDateTime(QDate(year, 7, 10), QTime(10, 0))))
                                                             .set("收款方式", QStringLiteral("现金"))
                                                             .set("收款人", QStringLiteral("管理员"))
                                                             .set("ZJ_BZ", QStringLiteral("提成应收")),
                                                         receivables::Numbering::Unnumbered);
    // The rate is a percentage: 240000 at 0.5 percent is 1200, the amount of the receivable above.
    // 单据ID points to that receivable, so it has to be written first.
    db.execute(
        QStringLiteral("INSERT INTO 商户营业额采集信息 (合同编号, 收费项目代号, 数据年月, 营业额, 提成比例, 应收金额, 单据生成, 单据ID) "
                       "VALUES (?, '01', ?, 240000, 0.5, 1200, 1, ?)"),
        {no, july, commission});

    // A settlement receipt book of the department: plain receipts printing all four columns.
    db.execute(QStringLiteral("INSERT INTO 票据类型 (票据类型代号, 票据类型, 行数, 定额, 类别, 摘要, 项目, 单价, 数量) "
                              "VALUES ('ZS', '结账收款收据', 6, 0, '收据', 1, 1, 1, 1)"));
    // The rows form a chain: the book JZ0001 is of kind ZS, the issue LY3501 hands it to
    // department 0101, and the sheets below belong to JZ0001. The codes must agree across all
    // these inserts.
    db.execute(QStringLiteral("INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 入库时间, 税控) VALUES ('JZ0001', 'ZS', ?, 0)"),
               {QDate::currentDate()});
    db.execute(QStringLiteral("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('LY3501', '0101')"));
    db.execute(QStringLiteral("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('LY3501', 'JZ0001')"));
    QList<QVariantList> sheets;
    // Sheet numbers are padded to eight digits, from "00000001" to "00000020".
    for (int i = 1; i <= 20; ++i) sheets << QVariantList{QStringLiteral("JZ0001"), QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'))};
    receipts::addSheets(db, sheets);
}

} // namespace

AreaModule endingModule()
{
    AreaModule m;
    m.name = QStringLiteral("ending");
    m.schema = [](SchemaRegistry& r) {
        ending::renewal::registerSchema(r);
        r.step(QStringLiteral("ending"), 3, QStringLiteral("payee bank accounts"), createBankAccounts);
        // Steps 4 and 5 made the merchant turnover (the commission's table, made there
        // first with the contract lookup) and the receipt book kinds (the collection's
        // columns, made there first); the numbers stay taken.
        r.step(QStringLiteral("ending"), 4, QStringLiteral("merchant turnover"), [](Db&) {});
        r.step(QStringLiteral("ending"), 5, QStringLiteral("receipt book kinds"), [](Db&) {});
    };
    m.screens = [](ScreenRegistry& r) {
        ending::renewal::registerScreens(r);
        // The factory makes a new screen at each call and gives it no parent, so its lifetime is
        // up to the caller.
        r.add(QStringLiteral("frm合同中止结账处理"), [] { return new frm合同中止结账处理; });
    };
    m.demo = [](Db& db) {
        ending::renewal::demo(db);
        // This runs after the renewal demo, so a unit that demo data has already entered in 合同单元信息
        // is passed over.
        settlementDemo(db);
    };
    return m;
}
