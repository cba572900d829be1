#include "receivables/receivables_module.h"

#include <QDateTime>
#include <QSqlQuery>

#include "common/db.h"
#include "receivables/receivablewriter.h"
#include "common/schema.h"
#include "parties/owners.h"
#include "receivables/frm收费标准设置浏览.h"
#include "receivables/frm停车应收帐款调整.h"
#include "receivables/frm应收帐调整.h"
#include "receivables/ownerreceivables.h"
#include "receivables/periodrows.h"
#include "receivables/periodwriter.h"
#include "receivables/receivable.h"
#include "receivables/receivablestate.h"
#include "receivables/transitions.h"

namespace {

// The receivable row: one amount that one payer owes for one fee item and charge
// month. Every screen that collects, notifies, books or reports reads it, so every
// column is created here, also those that only later writers fill.
void createReceivables(Db& db)
{
    schema::createTable(
        db, QStringLiteral("WYZJ"),
        QStringLiteral("CREATE TABLE WYZJ (ZJ_ID {bigid}, ZJ_HM {text}, ZJ_LX VARCHAR(10), ZJ_CNY VARCHAR(6), ZJ_NY VARCHAR(6), "
                       "ZJ_JE {money}, ZJ_DX {text}, 日期范围 {text}, 日期 {datetime}, 费用说明 {text}, 备注 {text}, ZJ_BZ {text}, "
                       "收费项目ID {bigint}, "
                       // payer keys
                       "合同编号 {text}, 客户编号 {text}, ZH_ID {bigint}, ZL_ID {bigint}, 业主编号 {text}, DJ_ID {bigint}, CW_ID {bigint}, "
                       "收费部门 {text}, GYD {text}, FWXZ_DH {text}, "
                       // links to the row's origin
                       "收费时段ID {bigint}, 收费通知ID {bigint}, HBDJHM {bigint}, 设置ID {bigint}, 表具编号 {text}, 表具种类 {text}, "
                       // quantities
                       "上次抄见数 {dec}, 本次抄见数 {dec}, 抄表日期 {datetime}, 实耗数 {dec}, 倍率 {dec}, 单价 {dec}, 分摊金额 {money}, "
                       "固定补贴金额 {money}, 附加费率 {dec}, 附加费 {money}, 帐期 {int}, 收滞纳金费率 {dec}, 欠收 {money}, "
                       "收滞纳金 {money}, 通知单次数 {int}, "
                       // collection, refund and closing
                       "ZJ_SKRQ {datetime}, 收款方式 {text}, 收款人 {text}, 发票号码 {text}, 票据入库单编号 {text}, 开票日期 {datetime}, "
                       "收入 {money}, 交易订单号 {text}, 凭证号码 {text}, ZJ_TKRQ {datetime}, 退款凭证编号 {text}, 退款说明 {text}, "
                       "ZJ_Jzrq {datetime}, ZJ_TZRQ {datetime}, ZJ_Bdrq {datetime}, "
                       // audit and carried columns
                       "CZY_ID {text}, 收款人ID {text}, updatedate {datetime}, interacted {bool}, ZJ_CEDJ {text}, zj_CS {text}, SC {text}, "
                       "收款方式ID {bigint}, 代扣单编号 {text}, 票据类型 {text}, 凭证编号 {text})"));

    // Lookups by fee period, by payer with the charge month, by notice, by owner bill
    // and by receipt. Keys that most rows leave empty get partial indexes, so that a
    // contract's rows do not pay for the owner and parking keys.
    schema::createIndex(db, QStringLiteral("ix_WYZJ_时段"), QStringLiteral("WYZJ"), QStringLiteral("收费时段ID"));
    schema::createIndex(db, QStringLiteral("ix_WYZJ_合同"), QStringLiteral("WYZJ"), QStringLiteral("合同编号, ZJ_CNY"));
    const struct {
        const char* name;
        const char* columns;
        const char* key;
    } sparse[] = {
        {"ix_WYZJ_客户", "客户编号, ZJ_CNY", "客户编号"},
        {"ix_WYZJ_户", "ZH_ID, ZJ_CNY", "ZH_ID"},
        {"ix_WYZJ_业主", "业主编号, ZJ_CNY", "业主编号"},
        {"ix_WYZJ_车位登记", "DJ_ID, ZJ_CNY", "DJ_ID"},
        {"ix_WYZJ_通知", "收费通知ID", "收费通知ID"},
        {"ix_WYZJ_业主账单", "HBDJHM", "HBDJHM"},
        {"ix_WYZJ_票据", "票据入库单编号, 发票号码", "发票号码"},
    };
    for (const auto& ix : sparse)
        db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON WYZJ (%2) WHERE %3 IS NOT NULL")
                    .arg(QString::fromUtf8(ix.name), QString::fromUtf8(ix.columns), QString::fromUtf8(ix.key)));

    // Month closing is kept by department here and by office in owner billing and
    // the meter areas.
    schema::addColumn(db, QStringLiteral("封帐"), QStringLiteral("管理处"), QStringLiteral("{text}"));
}

// The fee period and contract indexes were whole ones: every owner, tenant and parking
// row, which has neither key, had an entry in both, all equal, that each insert and
// each marking update of such a row had to add (on PostgreSQL an update that sets an
// indexed column writes an entry into every index of the row). Made partial like the
// other keys; a lookup by either key uses them as before.
void partialContractKeys(Db& db)
{
    db.exec(QStringLiteral("DROP INDEX IF EXISTS ix_WYZJ_时段"));
    db.exec(QStringLiteral("DROP INDEX IF EXISTS ix_WYZJ_合同"));
    db.exec(QStringLiteral("CREATE INDEX ix_WYZJ_时段 ON WYZJ (收费时段ID) WHERE 收费时段ID IS NOT NULL"));
    db.exec(QStringLiteral("CREATE INDEX ix_WYZJ_合同 ON WYZJ (合同编号, ZJ_CNY) WHERE 合同编号 IS NOT NULL"));
}

// The receivable row's other lookups, which the collection, voucher and report steps
// made when each came (owned parking spaces by month, rows by voucher, collections
// without receipt and refunds by their day), made here where the rows are written;
// and the deposit screen's copy of the contract index, which is the contract index on
// the same columns, dropped where an installation still has it.
void adoptReceivableIndexes(Db& db)
{
    db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_WYZJ_车位产权 ON WYZJ (CW_ID, ZJ_CNY) WHERE CW_ID IS NOT NULL"));
    db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_WYZJ_凭证号码 ON WYZJ (凭证号码) WHERE 凭证号码 IS NOT NULL"));
    const QString withoutReceipt = receivables::has(receivables::Mark::Collected) + QStringLiteral(" AND ") +
                                   receivables::lacks(receivables::Mark::Receipted);
    db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_WYZJ_无票收款 ON WYZJ (ZJ_SKRQ) WHERE %1").arg(withoutReceipt));
    db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_WYZJ_退款日期 ON WYZJ (ZJ_TKRQ) WHERE %1").arg(receivables::has(receivables::Mark::Refunded)));
    db.exec(QStringLiteral("DROP INDEX IF EXISTS ix_WYZJ_合同编号"));
}

// The reports group receivables by their charge month and the months they were
// changed, settled, adjusted, collected and refunded, the months worked out from the
// dates. The server would guess the combinations of those months from the dates' many
// values (1.4 million groups of 3 million receivables, where there are a thousand)
// and sort every line; counted together, they are grouped in a small hash by each
// worker. Two sets of three: the charge month with the months collected and refunded,
// which follow it, and the rarer changes, settlements and adjustments; all six in one
// set would count 57 combinations at each analysis of the table, which the large
// writes run, where two sets count eight. Gathered at once, and again by each later
// analysis of the table.
void receivableMonthStatistics(Db& db)
{
    const auto months = [&](std::initializer_list<const char*> dates) {
        QStringList terms;
        for (const char* date : dates) terms << QLatin1Char('(') + db.dialect().monthKey(QString::fromLatin1(date)) + QLatin1Char(')');
        return terms;
    };
    schema::createGroupStatistics(db, QStringLiteral("st_WYZJ_收款月份"), QStringLiteral("WYZJ"),
                                  QStringList{QStringLiteral("ZJ_CNY")} + months({"ZJ_SKRQ", "ZJ_TKRQ"}));
    schema::createGroupStatistics(db, QStringLiteral("st_WYZJ_结算月份"), QStringLiteral("WYZJ"), months({"ZJ_Bdrq", "ZJ_Jzrq", "ZJ_TZRQ"}));
    schema::gatherGroupStatistics(db, {QStringLiteral("WYZJ")});
}

// What the adjustment screens read besides the receivables: the parking payers (kept
// by the parking program: garages, spaces, the registration's space, plate, permit and
// dates) and the property natures. Each is created when missing and given the columns
// read here when it lacks them.
void createAdjustmentSources(Db& db)
{
    using schema::addColumn;
    using schema::createTable;
    createTable(db, QStringLiteral("FWXZK"),
                QStringLiteral("CREATE TABLE FWXZK (ID {id}, FWXZ_DH {text} NOT NULL UNIQUE, FWXZ_xz {text})"));
    createTable(db, QStringLiteral("车库名"),
                QStringLiteral("CREATE TABLE 车库名 (ID {id}, 管理处 {text} NOT NULL, 车库编号 {text} NOT NULL, 车库名 {text}, "
                               "车位编号字 {text})"));
    schema::createIndex(db, QStringLiteral("ix_车库名_管理处"), QStringLiteral("车库名"), QStringLiteral("管理处, 车库编号"));
    createTable(db, QStringLiteral("车位说明表"),
                QStringLiteral("CREATE TABLE 车位说明表 (ID {id}, 管理处 {text} NOT NULL, 车库编号 {text} NOT NULL, 车位编号 {text})"));
    schema::createIndex(db, QStringLiteral("ix_车位说明表_车库"), QStringLiteral("车位说明表"), QStringLiteral("管理处, 车库编号"));
    for (const char* c : {"车库编号", "车位编号", "牌照号", "停车证编号"})
        addColumn(db, QStringLiteral("车位申请登记表"), QString::fromUtf8(c), QStringLiteral("{text}"));
    addColumn(db, QStringLiteral("车位申请登记表"), QStringLiteral("登记日期"), QStringLiteral("{date}"));
    addColumn(db, QStringLiteral("车位申请登记表"), QStringLiteral("注销日期"), QStringLiteral("{date}"));
    schema::createIndex(db, QStringLiteral("ix_车位申请登记表_车库"), QStringLiteral("车位申请登记表"), QStringLiteral("管理处, 车库编号"));
}

// A surface car park of office 32 with three spaces, two car owners and one gone,
// with their parking fees (item 06), some months collected.
void parkingDemo(Db& db)
{
    db.execute(QStringLiteral("INSERT INTO 车库名 (管理处, 车库编号, 车库名, 车位编号字) VALUES ('32', 'G2', '地面停车场', 'P-')"));
    for (const char* s : {"P-01", "P-02", "P-03"})
        db.execute(QStringLiteral("INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号) VALUES ('32', 'G2', ?)"), {QString::fromLatin1(s)});
    const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    const struct {
        const char* space;
        const char* owner;
        const char* plate;
        const char* permit;
        bool cancelled;
    } regs[] = {{"P-01", "陈志强", "浙A3C721", "TC-0001", false},
                {"P-02", "林美玲", "浙A8K263", "TC-0002", false},
                {"P-03", "何家伟", "浙A5M980", "TC-0003", true}};
    for (const auto& r : regs) {
        const qint64 dj =
            db.insert(QStringLiteral("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 车主姓名, 牌照号, 停车证编号, "
                                     "登记日期, 注销日期) VALUES ('32', 'G2', ?, ?, ?, ?, ?, ?)"),
                      {QString::fromLatin1(r.space), QString::fromUtf8(r.owner), QString::fromUtf8(r.plate), QString::fromLatin1(r.permit),
                       dateParam(first.addYears(-1)), r.cancelled ? dateParam(first.addMonths(-2)) : QVariant()},
                      QStringLiteral("登记ID"));
        for (int m = -3; m <= 0; ++m) {
            const QDate month = first.addMonths(m);
            const bool collected = m < -1;
            receivables::addReceivable(db, receivables::NewReceivable()
                                               .set("ZJ_LX", QStringLiteral("06"))
                                               .set("ZJ_CNY", monthKeyOf(month))
                                               .set("ZJ_NY", monthKeyOf(month))
                                               .amount(Decimal(300), /*words=*/true)
                                               .set("DJ_ID", dj)
                                               .set("ZJ_SKRQ", collected ? dateParam(month.addDays(4)) : QVariant())
                                               .set("收款人", collected ? QVariant(QStringLiteral("管理员")) : QVariant())
                                               .set("收款方式", collected ? QVariant(QStringLiteral("现金")) : QVariant())
                                               .set("CZY_ID", QStringLiteral("admin"))
                                               .set("updatedate", dateTimeParam(QDateTime(month, QTime(9, 0)))));
        }
    }
}

// The demo department gives its generated receivables the due months their periods
// imply, as it does in the fee period screen: each billing block falls due in its first
// month (every month for a monthly period).
void demoDueMonths(Db& db)
{
    struct Due {
        qint64 id;
        QString month;
    };
    QList<Due> dues;
    QSqlQuery q = db.exec(QStringLiteral("SELECT w.ZJ_ID, w.ZJ_CNY, p.起始日期, p.计费间隔 FROM WYZJ w JOIN 合同收费标准设置 p ON p.ID = w.收费时段ID "
                                         "WHERE ") + receivables::lacks(receivables::Mark::DueMonth, QStringLiteral("w")) +
                          QStringLiteral(" ORDER BY w.ZJ_ID"));
    while (q.next()) {
        const QString due = receivables::impliedDueMonth(toDate(q.value(2)), q.value(3).toInt(), q.value(1).toString());
        if (!due.isEmpty()) dues << Due{q.value(0).toLongLong(), due};
    }
    q.finish();
    Transaction tx(db);
    for (const Due& d : dues) receivables::setMissingDueMonthLeavingUpdated(db, d.id, d.month);
    tx.commit();
}

// The receivables of the demo contracts' fee periods, as the demo department generates them.
void demo(Db& db)
{
    parkingDemo(db);
    QSqlQuery q = db.exec(QStringLiteral("SELECT ID FROM 合同收费标准设置 ORDER BY ID"));
    QList<qint64> periods;
    while (q.next()) periods << q.value(0).toLongLong();
    for (qint64 id : periods) {
        const receivables::GenerationResult r = receivables::regenerateReceivables(db, id, 2, QStringLiteral("0101"));
        if (!r.ok) throw DbError(r.message);
    }
    demoDueMonths(db);
}

} // namespace

AreaModule receivablesModule()
{
    AreaModule m;
    m.name = QStringLiteral("receivables");
    m.schema = [](SchemaRegistry& r) {
        r.step(QStringLiteral("receivables"), 1, QStringLiteral("receivable rows"), createReceivables);
        r.step(QStringLiteral("receivables"), 2, QStringLiteral("parking payers, property natures and meters of adjustments"),
               createAdjustmentSources);
        r.step(QStringLiteral("receivables"), 3, QStringLiteral("partial indexes of the contract and fee period keys"), partialContractKeys);
        r.step(QStringLiteral("receivables"), 4, QStringLiteral("the receivable row's lookups of the other areas; no second contract index"),
               adoptReceivableIndexes);
        r.step(QStringLiteral("receivables"), 5, QStringLiteral("the months of the receivable row's dates counted together"),
               receivableMonthStatistics);
    };
    m.screens = [](ScreenRegistry& registry) {
        registry.add(QStringLiteral("frm收费标准设置浏览"), [] { return new frm收费标准设置浏览; });
        registry.add(QStringLiteral("frm应收帐调整"), [] { return new frm应收帐调整; });
        registry.add(QStringLiteral("frm停车应收帐款调整"), [] { return new frm停车应收帐款调整; });
    };
    m.demo = demo;
    // An owner's receivables leave with the owner, only while none is collected and their months are open.
    m.wire = [] {
        parties::owners::ownerReceivables() = {receivables::ownerHasCollectedReceivables, receivables::ownerHasClosedReceivables,
                                               receivables::deleteOwnerReceivables};
    };
    return m;
}
