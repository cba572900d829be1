/*
 * Fills a database with a synthetic mall whose size follows from the requested contracts, months
 * and receivables. The master rows go in first, because units need the generated building ids and
 * parking receivables the registration ids, which are read back by query. Receivables follow in
 * chunks through RowSink, all in one transaction, and the tables are analyzed after the commit.
 * Amounts and codes are computed from indexes, so the same size gives the same figures on each
 * run.
 */
#include "mallgenerator.h"

#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>

#include "common/db.h"
#include "common/decimal.h"

namespace mallgen {

namespace {

constexpr int kOffices = 4;
constexpr int kBuildingsPerOffice = 10;
constexpr int kMaxItems = 14;
constexpr int kChunk = 20000; // rows handed to insertRows at once

// Turns a zero-based index into a two-digit code: 0 gives "01" and 13 gives "14".
QString itemCode(int i)
{
    return QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
}

QString contractNumber(int i)
{
    return QStringLiteral("M%1").arg(i + 1, 7, 10, QLatin1Char('0'));
}

// An amount of whole cents that differs by contract, item and month.
QVariant amountOf(int contract, int item, int month)
{
    // The remainder keeps amounts between 500.00 and 9499.99. Contract 1, item 2, month 3 gives
    // 50000 + 7919 + 209458 + 93 = 267470 cents, or 2674.70. The contract is widened first so that
    // the product cannot overflow an int.
    const qint64 cents = 50000 + (qint64(contract) * 7919 + item * 104729 + month * 31) % 900000;
    return QVariant::fromValue(Decimal::fromRaw(cents * 10000));
}

// Buffers rows for one table and inserts them in chunks. There is no flush on destruction, so each
// sink needs a last flush() before it goes out of scope or its remaining rows are lost. Values in
// a row must follow the order of the columns given here.
class RowSink {
public:
    RowSink(Db& db, QString table, QStringList columns) : m_db(db), m_table(std::move(table)), m_columns(std::move(columns)) {}
    void add(QVariantList row)
    {
        m_rows << std::move(row);
        ++m_count;
        if (m_rows.size() >= kChunk) flush();
    }
    void flush()
    {
        m_db.insertRows(m_table, m_columns, m_rows);
        m_rows.clear();
    }
    // Rows added so far, including those still waiting for a flush.
    qint64 count() const { return m_count; }

private:
    Db& m_db;
    QString m_table;
    QStringList m_columns;
    QList<QVariantList> m_rows;
    qint64 m_count = 0;
};

} // namespace

QStringList officeCodes()
{
    QStringList codes;
    for (int i = 0; i < kOffices; ++i) codes << QString::number(51 + i);
    return codes;
}

MallBuilt generate(Db& db, const MallSize& size)
{
    QElapsedTimer clock;
    clock.start();
    MallBuilt built;
    const QStringList offices = officeCodes();
    const qint64 contractMonths = qint64(size.contracts) * size.months;
    // Owners and parking are made only when one fee item per contract and month would not reach
    // the target; otherwise the target has no effect on the row count.
    const bool comprehensive = size.targetReceivables > contractMonths;
    // Owners and parking take about a tenth of the rows; the items the rest.
    built.owners = comprehensive ? size.contracts / 4 : 0;
    built.parking = comprehensive ? size.contracts / 10 : 0;
    const qint64 besides = qint64(built.owners + built.parking) * (size.months + 1);
    // Rounds up, so the target is reached unless the cap of kMaxItems cuts in. For 1000 contracts,
    // 24 months and a target of 200000, owners and parking give 350 x 25 = 8750 rows; the
    // remaining 191250 over 24000 make 8 items, for 200750 rows in all.
    built.feeItems = comprehensive ? int(qBound<qint64>(qint64(1), (size.targetReceivables - besides + contractMonths - 1) / contractMonths, qint64(kMaxItems))) : 1;

    Transaction tx(db);
    {
        RowSink o(db, QStringLiteral("设置管理处"), {QStringLiteral("GYD_DH"), QStringLiteral("GYD_Name"), QStringLiteral("对应部门代号"),
                                                QStringLiteral("商用物业")});
        for (const QString& code : offices) o.add({code, QStringLiteral("商场") + code, code, 1});
        RowSink items(db, QStringLiteral("SetupSFXM"), {QStringLiteral("DH"), QStringLiteral("XM"), QStringLiteral("收费类别")});
        // All kMaxItems items are written even when fewer are charged to contracts, since owners
        // use item 02 and parking item 06 regardless.
        for (int i = 0; i < kMaxItems; ++i)
            items.add({itemCode(i), QStringLiteral("费用") + itemCode(i), i < 2 ? QStringLiteral("租金") : QStringLiteral("其他")});
        RowSink b(db, QStringLiteral("楼表"), {QStringLiteral("管理处"), QStringLiteral("楼编号"), QStringLiteral("地址1")});
        for (const QString& code : offices)
            for (int k = 0; k < kBuildingsPerOffice; ++k) b.add({code, QStringLiteral("%1-%2").arg(code).arg(k), QStringLiteral("楼%1").arg(k)});
        o.flush();
        items.flush();
        b.flush();
    }
    // One unit a contract, in the buildings of its office.
    QList<qint64> buildingIds;
    {
        // Position stands for building here: ten per office, in the order they were added. This
        // relies on ids rising in insertion order and on no other buildings in the table.
        QSqlQuery q = db.exec(QStringLiteral("SELECT L_ID FROM 楼表 ORDER BY L_ID"));
        while (q.next()) buildingIds << q.value(0).toLongLong();
    }
    {
        RowSink units(db, QStringLiteral("室表"), {QStringLiteral("L_ID"), QStringLiteral("室"), QStringLiteral("建筑面积")});
        RowSink contracts(db, QStringLiteral("合同信息"),
                          {QStringLiteral("合同编号"), QStringLiteral("区域代号"), QStringLiteral("合同名称"), QStringLiteral("客户编号"),
                           QStringLiteral("起租日期"), QStringLiteral("终止日期"), QStringLiteral("合同状态")});
        const QDateTime start(size.firstMonth, QTime(0, 0));
        const QDateTime end(size.firstMonth.addMonths(size.months).addDays(-1), QTime(0, 0));
        for (int i = 0; i < size.contracts; ++i) {
            const int office = i % kOffices;
            // Contracts rotate over the offices, and each office's contracts rotate over its
            // buildings. Contract index 45 falls to office index 1 and building 11 % 10 = 1, which
            // is list position 11, named 52-1.
            units.add({buildingIds.value(office * kBuildingsPerOffice + (i / kOffices) % kBuildingsPerOffice), QStringLiteral("U%1").arg(i + 1),
                       QVariant::fromValue(Decimal(100))});
            contracts.add({contractNumber(i), offices.at(office), QStringLiteral("合同") + contractNumber(i), QStringLiteral("K%1").arg(i + 1),
                           start, end, QStringLiteral("执行")});
        }
        RowSink owners(db, QStringLiteral("业主信息"), {QStringLiteral("区域"), QStringLiteral("业主编号"), QStringLiteral("业主姓名")});
        for (int i = 0; i < built.owners; ++i)
            owners.add({offices.at(i % kOffices), QStringLiteral("Y%1").arg(i + 1), QStringLiteral("业主%1").arg(i + 1)});
        RowSink parking(db, QStringLiteral("车位申请登记表"),
                        {QStringLiteral("管理处"), QStringLiteral("车库编号"), QStringLiteral("车位编号"), QStringLiteral("车主姓名")});
        for (int i = 0; i < built.parking; ++i)
            parking.add({offices.at(i % kOffices), QStringLiteral("G1"), QStringLiteral("P%1").arg(i + 1), QStringLiteral("车主%1").arg(i + 1)});
        // Units and contracts must be in their tables before the link below, which pairs them by
        // number: customer K7 takes unit U7.
        units.flush();
        contracts.flush();
        owners.flush();
        parking.flush();
    }
    // Each contract linked to its unit for the contract's whole run.
    db.execute(QStringLiteral("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期, 终止日期) SELECT h.ID, s.S_ID, h.起租日期, h.终止日期 "
                              "FROM 合同信息 h JOIN 室表 s ON s.室 = 'U' || substr(h.客户编号, 2)"));
    QList<qint64> registrations;
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT 登记ID FROM 车位申请登记表 ORDER BY 登记ID"));
        while (q.next()) registrations << q.value(0).toLongLong();
    }

    // Receivables (due in their charge month): the contracts' items every month, then
    // owners and parking with an opening balance in the month before the first. The
    // first half of the months collected.
    RowSink rows(db, QStringLiteral("WYZJ"),
                 {QStringLiteral("ZJ_LX"), QStringLiteral("合同编号"), QStringLiteral("业主编号"), QStringLiteral("DJ_ID"), QStringLiteral("GYD"),
                  QStringLiteral("ZJ_CNY"), QStringLiteral("日期"), QStringLiteral("ZJ_JE"), QStringLiteral("ZJ_SKRQ"), QStringLiteral("收入"),
                  QStringLiteral("ZJ_NY")});
    // Both lists begin with the month before the first, so month m is found at index m + 1.
    QStringList monthTexts;
    QList<QDateTime> monthStarts;
    for (int m = -1; m < size.months; ++m) {
        const QDate d = size.firstMonth.addMonths(m);
        monthTexts << d.toString(QStringLiteral("yyyyMM"));
        monthStarts << QDateTime(d, QTime(0, 0));
    }
    // Gives the collection date and amount, or two nulls for a month not collected. With 12
    // months, months 0 to 5 are collected, nine days after the month's start; an odd count rounds
    // down, so 5 months collect 2.
    const auto collected = [&](int m, const QVariant& value) {
        return m < size.months / 2 ? QVariantList{QVariant(monthStarts.at(m + 1).addDays(9)), value} : QVariantList{QVariant(), QVariant()};
    };
    for (int i = 0; i < size.contracts; ++i)
        for (int m = 0; m < size.months; ++m)
            for (int it = 0; it < built.feeItems; ++it) {
                const QVariant value = amountOf(i, it, m);
                // Eight values, the two from collected and the closing month text fill the eleven
                // columns. GYD stays null for contracts, while owner and parking rows carry their
                // office there.
                rows.add(QVariantList{itemCode(it), contractNumber(i), QVariant(), QVariant(), QVariant(), monthTexts.at(m + 1),
                                      monthStarts.at(m + 1), value}
                         + collected(m, value) + QVariantList{monthTexts.at(m + 1)});
            }
    for (int i = 0; i < built.owners; ++i)
        for (int m = -1; m < size.months; ++m) {
            const QVariant value = amountOf(i, 1, m + 1);
            // The opening month needs its own test, because m = -1 is also below half the months
            // and collected would mark it as paid.
            rows.add(QVariantList{itemCode(1), QVariant(), QStringLiteral("Y%1").arg(i + 1), QVariant(), offices.at(i % kOffices),
                                  monthTexts.at(m + 1), monthStarts.at(m + 1), value}
                     + (m < 0 ? QVariantList{QVariant(), QVariant()} : collected(m, value)) + QVariantList{monthTexts.at(m + 1)});
        }
    for (int i = 0; i < built.parking; ++i)
        for (int m = -1; m < size.months; ++m) {
            const QVariant value = amountOf(i, 5, m + 1);
            // Registration i belongs to parking space i, as both follow insertion order, provided
            // the table held no earlier registrations.
            rows.add(QVariantList{itemCode(5), QVariant(), QVariant(), registrations.value(i), offices.at(i % kOffices), monthTexts.at(m + 1),
                                  monthStarts.at(m + 1), value}
                     + (m < 0 ? QVariantList{QVariant(), QVariant()} : collected(m, value)) + QVariantList{monthTexts.at(m + 1)});
        }
    rows.flush();
    built.receivables = rows.count();
    tx.commit();
    // The written tables only: a bare ANALYZE on the server also visits the catalogues.
    for (const char* table : {"WYZJ", "合同信息", "合同单元信息", "设置管理处", "SetupSFXM", "楼表", "室表", "业主信息", "车位申请登记表"})
        db.exec(QStringLiteral("ANALYZE %1").arg(QString::fromUtf8(table)));
    built.milliseconds = clock.elapsed();
    return built;
}

// Starts after the program name and stops one short of the end, so an option without a value is
// ignored. A repeated option takes its last value, text that is not a number gives 0, and sizes
// not named keep those passed in.
MallSize sizeFromArguments(const QStringList& args, MallSize size)
{
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--receivables")) size.targetReceivables = args.at(i + 1).toLongLong();
        if (args.at(i) == QLatin1String("--contracts")) size.contracts = args.at(i + 1).toInt();
        if (args.at(i) == QLatin1String("--months")) size.months = args.at(i + 1).toInt();
    }
    return size;
}

MallBuilt generateAndTell(Db& db, const MallSize& size)
{
    const MallBuilt built = generate(db, size);
    std::printf("%s: mall of %d contracts x %d months, %lld receivables (%d fee items, %d owners, %d parking) built in %.1f s\n",
                db.dialect().isPostgres() ? "PostgreSQL" : "SQLite", size.contracts, size.months, static_cast<long long>(built.receivables),
                built.feeItems, built.owners, built.parking, built.milliseconds / 1000.0);
    // Pushes the line out at once even when stdout is buffered, as it is when sent to a file.
    std::fflush(stdout);
    return built;
}

} // namespace mallgen
