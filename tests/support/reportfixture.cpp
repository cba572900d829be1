/*
 * Writes the mall with hand-written SQL in the order the rows depend on each other: offices and
 * fee items, buildings with their units, contracts with their fee periods, then the receivables
 * that follow from them. Ids handed out by the database are kept on the way and bound into later
 * inserts. Receivables are gathered in memory and inserted as one batch without collection data;
 * updates matched by contract number and charge month then mark them collected, refunded and
 * classified, so those must run after the batch. A figure changed here changes the expected tables
 * and the list in reportfixture.h too.
 */
#include "reportfixture.h"

#include <QDate>

#include "common/db.h"
#include "common/decimal.h"

namespace reportfixture {

namespace {

// Goes from text to Decimal without passing through a double. The parse result is dereferenced
// directly, so the text must be a well-formed number.
QVariant amount(const char* text)
{
    return QVariant::fromValue(*Decimal::parse(QString::fromLatin1(text)));
}

// The charge month as ZJ_CNY and 封帐年月 hold it, e.g. 2025-04-01 gives "202504". The collection
// updates find their rows by this same text, so both sides must use this function.
QString monthText(const QDate& d)
{
    return d.toString(QStringLiteral("yyyyMM"));
}

// Months from the first to the last (first days).
QList<QDate> monthsOf(const QDate& first, const QDate& last)
{
    QList<QDate> out;
    // Both ends are included, and a first month after the last gives an empty list. Start from
    // first days: addMonths shortens a day the next month lacks, so 31 January would go on as 28
    // February and then 28 March.
    for (QDate d = first; d <= last; d = d.addMonths(1)) out << d;
    return out;
}

// One contract, from which its customer, unit link, fee periods and monthly receivables are
// derived.
struct FixtureContract {
    const char* number;
    const char* office;
    const char* unit;
    QDate first; // first charge month
    QDate last;  // last charge month
    const char* rent;
    const char* fee; // 物业管理费; nullptr: none
    // An invalid date means not settled and is stored as null in 结账日期.
    QDate settled;
};

// The unit must be one that build() creates (A101 to D103), since looking up an unknown name in
// the hash gives id 0. No contract takes a third unit, so A103 is free for the owner and B103,
// C103 and D103 stay unlet.
const QList<FixtureContract>& fixtureContracts()
{
    static const QList<FixtureContract> list{
        {"H41-01", "41", "A101", QDate(2024, 12, 1), QDate(2025, 11, 1), "1000.00", "100.00", QDate()},
        {"H41-02", "41", "A102", QDate(2025, 3, 1), QDate(2026, 1, 1), "2000.00", "150.00", QDate()},
        {"H41-03", "41", "B101", QDate(2024, 12, 1), QDate(2025, 5, 1), "1500.50", nullptr, QDate(2025, 5, 31)},
        {"H41-04", "41", "B102", QDate(2025, 6, 1), QDate(2026, 1, 1), "800.25", nullptr, QDate()},
        {"H42-01", "42", "C101", QDate(2024, 12, 1), QDate(2026, 1, 1), "3000.00", "200.00", QDate()},
        {"H42-02", "42", "C102", QDate(2025, 1, 1), QDate(2025, 12, 1), "1200.00", nullptr, QDate()},
        {"H42-03", "42", "D101", QDate(2025, 7, 1), QDate(2026, 1, 1), "999.99", nullptr, QDate()},
        {"H42-04", "42", "D102", QDate(2024, 12, 1), QDate(2025, 2, 1), "500.00", nullptr, QDate(2025, 2, 28)},
    };
    return list;
}

const QStringList& receivableColumns()
{
    // The order must match the list the receivable lambda in build() fills: thirteen columns,
    // thirteen values, paired by position.
    static const QStringList cols{QStringLiteral("ZJ_LX"),  QStringLiteral("合同编号"), QStringLiteral("业主编号"), QStringLiteral("DJ_ID"),
                                  QStringLiteral("GYD"),    QStringLiteral("ZJ_CNY"),  QStringLiteral("日期"),     QStringLiteral("ZJ_JE"),
                                  QStringLiteral("ZJ_SKRQ"), QStringLiteral("收入"),   QStringLiteral("ZJ_TKRQ"),  QStringLiteral("收费时段ID"),
                                  QStringLiteral("备注")};
    return cols;
}

} // namespace

void build(Db& db)
{
    Transaction tx(db);
    db.execute(QStringLiteral("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 对应部门代号, 商用物业) VALUES "
                              "('41', '东区商场', '41', 1), ('42', '西区商场', '42', 1)"));
    // The codes are the ones receivables carry in ZJ_LX; the third column is the fee category.
    db.execute(QStringLiteral("INSERT INTO SetupSFXM (DH, XM, 收费类别) VALUES ('01', '租金', '租金'), ('02', '物业管理费', '物业'), "
                              "('03', '电费', '能源'), ('06', '停车费', '停车')"));

    // Buildings and units: A座, B座 of 41; C座, D座 of 42; three units each.
    QHash<QString, qint64> unitIds;
    const struct {
        const char* office;
        const char* name;
        const char* letter;
    } buildings[] = {{"41", "A座", "A"}, {"41", "B座", "B"}, {"42", "C座", "C"}, {"42", "D座", "D"}};
    // Counts on across both offices, so the buildings are numbered L1 to L4.
    int buildingNo = 0;
    for (const auto& b : buildings) {
        const qint64 lid = db.insert(QStringLiteral("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 开始日期) VALUES (?, ?, ?, ?)"),
                                     {QString::fromLatin1(b.office), QStringLiteral("L%1").arg(++buildingNo), QString::fromUtf8(b.name),
                                      QDate(2020, 1, 1)},
                                     QStringLiteral("L_ID"));
        for (int n = 1; n <= 3; ++n) {
            // Letter plus number, e.g. "A" and 3 give "A103", the key later steps use to find the
            // unit's id.
            const QString unit = QString::fromLatin1(b.letter) + QStringLiteral("10%1").arg(n);
            unitIds.insert(unit, db.insert(QStringLiteral("INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期) VALUES (?, ?, 1, ?, ?)"),
                                           {lid, unit, amount("120.5"), QDate(2020, 1, 1)}, QStringLiteral("S_ID")));
        }
    }

    QList<QVariantList> rows;
    // Queues one WYZJ row. The month goes in twice, as text and as midnight of its first day. The
    // three nulls are collection date, income and refund date, which the later updates fill.
    // Contract rows pass a null office; owner and parking rows name theirs.
    const auto receivable = [&rows](const QString& item, const QVariant& contract, const QVariant& owner, const QVariant& registration,
                                    const QVariant& office, const QDate& month, const QVariant& value, const QVariant& period,
                                    const QVariant& note) {
        rows << QVariantList{item, contract, owner, registration, office, monthText(month), QDateTime(month, QTime(0, 0)), value,
                             QVariant(), QVariant(), QVariant(), period, note};
    };

    for (const FixtureContract& c : fixtureContracts()) {
        const QString number = QString::fromLatin1(c.number);
        // The contract number with its first letter replaced: H41-01 belongs to customer K41-01.
        // The trade update below relies on this form.
        const QString customer = QStringLiteral("K") + number.mid(1);
        db.execute(QStringLiteral("INSERT INTO 客户信息 (客户编号, 客户名称, 区域) VALUES (?, ?, ?)"),
                   {customer, QStringLiteral("商户") + number, QString::fromLatin1(c.office)});
        // Last day of the last charge month: 2025-11-01 goes to 2025-12-01 and back one day to
        // 2025-11-30.
        const QDate end = c.last.addMonths(1).addDays(-1);
        // The returned 合同ID links the unit below, while fee periods and receivables refer to the
        // contract by its number.
        const qint64 hid = db.insert(QStringLiteral("INSERT INTO 合同信息 (合同编号, 区域代号, 合同名称, 客户编号, 对方单位, 起租日期, 终止日期, "
                                                    "合同金额, 合同状态, 结账日期) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '执行', ?)"),
                                     {number, QString::fromLatin1(c.office), QStringLiteral("租赁合同") + number, customer,
                                      QStringLiteral("商户") + number, QDateTime(c.first, QTime(0, 0)), QDateTime(end, QTime(0, 0)),
                                      amount(c.rent), c.settled.isValid() ? QVariant(QDateTime(c.settled, QTime(0, 0))) : QVariant()});
        db.execute(QStringLiteral("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期, 终止日期) VALUES (?, ?, ?, ?)"),
                   {hid, unitIds.value(QString::fromLatin1(c.unit)), QDateTime(c.first, QTime(0, 0)), QDateTime(end, QTime(0, 0))});
        const struct {
            const char* item;
            const char* name;
            const char* value;
        } items[] = {{"01", "租金", c.rent}, {"02", "物业管理费", c.fee}};
        for (const auto& it : items) {
            // Without a fee there is neither a fee period nor a receivable, rather than rows of
            // zero.
            if (!it.value) continue;
            const qint64 period = db.insert(
                QStringLiteral("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 固定金额) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                {number, QString::fromLatin1(it.item), QString::fromUtf8(it.name), c.first, end, amount(it.value)});
            // One row a month, tied to the period just inserted. H41-01 gets 12 months for two
            // items, 24 rows.
            for (const QDate& m : monthsOf(c.first, c.last))
                receivable(QString::fromLatin1(it.item), number, QVariant(), QVariant(), QVariant(), m, amount(it.value), period, QVariant());
        }
    }

    // An owner of office 41 with a unit of A座, and a parking registration of office 42.
    db.execute(QStringLiteral("INSERT INTO 业主信息 (区域, 业主编号, 业主姓名) VALUES ('41', 'Y41-01', '王业主')"));
    db.execute(QStringLiteral("INSERT INTO 业主产业 (业主编号, S_ID, 面积, 起始日期) VALUES ('Y41-01', ?, ?, ?)"),
               {unitIds.value(QStringLiteral("A103")), amount("120.5"), QDate(2020, 1, 1)});
    // Fourteen rows of 88.88, together 1244.32. They have no contract number, so the collection
    // updates pass them by and they stay unpaid.
    for (const QDate& m : monthsOf(QDate(2024, 12, 1), QDate(2026, 1, 1)))
        receivable(QStringLiteral("02"), QVariant(), QStringLiteral("Y41-01"), QVariant(), QStringLiteral("41"), m, amount("88.88"), QVariant(),
                   QVariant());
    const qint64 dj = db.insert(QStringLiteral("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 车主姓名, 牌照号, 登记日期) "
                                               "VALUES ('42', 'G1', 'P-01', '赵车主', '浙A12345', ?)"),
                                {QDate(2025, 1, 1)}, QStringLiteral("登记ID"));
    // Six rows, together 1800.00, found through the registration id; unpaid for the same reason as
    // the owner's.
    for (const QDate& m : monthsOf(QDate(2025, 1, 1), QDate(2025, 6, 1)))
        receivable(QStringLiteral("06"), QVariant(), QVariant(), dj, QStringLiteral("42"), m, amount("300.00"), QVariant(), QVariant());

    // A hand adjustment and the meter lines of a cent's fractions.
    receivable(QStringLiteral("01"), QStringLiteral("H41-01"), QVariant(), QVariant(), QVariant(), QDate(2025, 4, 1), amount("-100.00"),
               QVariant(), QStringLiteral("调整"));
    // Shown to the cent, each line alone is 0.00, but their sum is 0.015, so a report that rounds
    // before adding differs from one that adds first.
    for (const char* v : {"0.004", "0.004", "0.004", "0.003"})
        receivable(QStringLiteral("03"), QStringLiteral("H42-01"), QVariant(), QVariant(), QVariant(), QDate(2026, 1, 1), amount(v), QVariant(),
                   QVariant());
    // 135 rows: 110 from the contracts, 14 of the owner, 6 for parking, the adjustment and 4 meter
    // lines. The adjustment is a contract row of 202504, so the next step collects it as well,
    // with an income of -100.00.
    db.insertRows(QStringLiteral("WYZJ"), receivableColumns(), rows);

    // Collections up to 202509, one refund, closed months.
    for (const QDate& m : monthsOf(QDate(2024, 12, 1), QDate(2025, 9, 1)))
        db.execute(QStringLiteral("UPDATE WYZJ SET ZJ_SKRQ = ?, 收入 = ZJ_JE WHERE 合同编号 IS NOT NULL AND ZJ_CNY = ?"),
                   {QDateTime(m.addDays(9), QTime(9, 0)), monthText(m)});
    // Touches just the refund date: the row keeps its collection date and its income of 500.00, so
    // it is both collected and refunded.
    db.execute(QStringLiteral("UPDATE WYZJ SET ZJ_TKRQ = ? WHERE 合同编号 = 'H42-04' AND ZJ_CNY = '202502' AND ZJ_LX = '01'"),
               {QDateTime(QDate(2025, 3, 5), QTime(10, 0))});
    // Four months for two departments, eight rows. The closing date is the 5th of the following
    // month: 202412 closes on 2025-01-05.
    for (const char* dept : {"41", "42"})
        for (const QDate& m : monthsOf(QDate(2024, 12, 1), QDate(2025, 3, 1)))
            db.execute(QStringLiteral("INSERT INTO 封帐 (职能部门代号, 封帐年月, 封帐日期) VALUES (?, ?, ?)"),
                       {QString::fromLatin1(dept), monthText(m), m.addMonths(1).addDays(4)});

    // Unit details (the template names 朝向 and 层高), the customers' trades, property
    // natures and payment methods on the contract rows.
    const struct {
        // B103 has two values under 层高, so a join on that name gives two rows for one unit.
        const char* unit;
        const char* name;
        const char* value;
    } details[] = {{"A103", "朝向", "南"}, {"B103", "朝向", "东"}, {"B103", "层高", "4.5"}, {"B103", "层高", "5.0"}, {"C103", "电量", "80"}};
    for (const auto& d : details)
        db.execute(QStringLiteral("INSERT INTO 室详细 (S_ID, 名称, 大小) VALUES (?, ?, ?)"),
                   {unitIds.value(QString::fromLatin1(d.unit)), QString::fromUtf8(d.name), QString::fromUtf8(d.value)});
    // K41-04 is left out so that one customer has no trade.
    db.execute(QStringLiteral("UPDATE 客户信息 SET 行业 = CASE WHEN 区域 = '41' THEN '零售' ELSE '餐饮' END WHERE 客户编号 <> 'K41-04'"));
    db.execute(QStringLiteral("INSERT INTO FWXZK (FWXZ_DH, FWXZ_xz) VALUES ('01', '商铺'), ('02', '办公')"));
    db.execute(QStringLiteral("INSERT INTO 收款方式列表 (收款方式) VALUES ('现金'), ('转帐')"));
    // Owner and parking rows have no contract number and are not touched.
    db.execute(QStringLiteral("UPDATE WYZJ SET FWXZ_DH = CASE WHEN 合同编号 = 'H42-01' THEN '02' ELSE '01' END WHERE 合同编号 IS NOT NULL"));
    // Must follow the collection updates, as it picks rows by their collection date; uncollected
    // rows get no payment method.
    db.execute(QStringLiteral("UPDATE WYZJ SET 收款方式 = CASE WHEN 合同编号 LIKE 'H41%' THEN '现金' ELSE '转帐' END "
                              "WHERE 合同编号 IS NOT NULL AND ZJ_SKRQ IS NOT NULL"));
    tx.commit();
    // The written tables only: a bare ANALYZE on the server also visits the catalogues.
    for (const char* table : {"WYZJ", "合同信息", "合同单元信息", "合同收费标准设置", "设置管理处", "SetupSFXM", "楼表", "室表", "业主信息", "车位申请登记表", "封帐",
                              "室详细", "客户信息", "FWXZK", "收款方式列表"})
        db.exec(QStringLiteral("ANALYZE %1").arg(QString::fromUtf8(table)));
}

} // namespace reportfixture
