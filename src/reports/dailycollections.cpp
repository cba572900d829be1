/*
 * Turns a set of conditions into SQL reads, runs them and lays the results out as text rows for
 * the grid. dailyRefusal checks the conditions; the read builders then compose one statement per
 * back end together with a map of named values, and dailyCollections and receiptsAndRefunds bind,
 * execute and copy the rows by column position. The select lists and the index numbers in the
 * readers therefore have to change together. The grid functions add serials and totals, summing
 * the amounts as displayed, and toRows and fromRows carry finished rows through a report runner.
 */
#include "reports/dailycollections.h"

#include <QSqlQuery>

#include "common/db.h"
#include "receivables/receivablestate.h"
#include "reports/collectionsources.h"

namespace reports {

namespace {

using namespace reports::collected;

QString dailyDayOf(const QVariant& v)
{
    const QDate d = toDate(v);
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// Null gives an empty text, but an empty string that is not null gives "[]".
QString dailyBracketed(const QVariant& v)
{
    return v.isNull() ? QString() : QLatin1Char('[') + v.toString() + QLatin1Char(']');
}

// An amount as a collection or refund row shows it: its two-decimal value without
// trailing zeros (120.00 shows 120, 120.50 shows 120.5).
QString dailyShortAmount(const Decimal& d)
{
    return report::formatNumber(d.round(2), QString());
}

// Unlike dailyShortAmount this keeps both decimals: 120.5 shows 120.50.
QString dailyTwoPlaces(const Decimal& d)
{
    return report::formatNumber(d, QStringLiteral("#0.00"));
}

// Months of a group: "first-last".
const QString kMonthSpan = QStringLiteral("MIN(w.ZJ_CNY) || '-' || MAX(w.ZJ_CNY)");

// One line of the day statements: book, number, payer, item, summary, amount, day, and
// for collections the collector.
DailyLine dailyLineOf(const QSqlQuery& q, bool withCollector)
{
    // Reading starts at column 1 because column 0 is the part number, which serves the sorting.
    // The refunds statement ends at column 7, so column 8 may be asked for only with withCollector
    // set.
    DailyLine line;
    line.book = nullableText(q.value(1));
    line.number = nullableText(q.value(2));
    line.payer = nullableText(q.value(3));
    line.item = nullableText(q.value(4));
    line.summary = dailyBracketed(q.value(5));
    // Rounded once here, so the lines already hold the value that the grid shows and adds up.
    line.amount = Decimal::fromVariant(q.value(6)).round(2);
    line.day = dailyDayOf(q.value(7));
    if (withCollector) line.collector = nullableText(q.value(8));
    return line;
}

} // namespace

MessageRequest reversedDatesRefusal()
{
    return {QStringLiteral("收款日期起始日期不能大于终止日期，请重新选择！"), Messages::programName(), MsgIcon::Critical};
}

MessageRequest missingItemRefusal(const QString& text)
{
    return {text, QStringLiteral("提示"), MsgIcon::Information};
}

// The checks run in this order and the first that fails is returned. Equal dates pass, which makes
// a one-day report possible. Methods and collector are not checked.
MessageRequest dailyRefusal(const DailyConditions& c)
{
    if (c.office.isEmpty()) return {QStringLiteral("请选择统计区域！"), Messages::appTitle(), MsgIcon::Information};
    if (c.from > c.to) return reversedDatesRefusal();
    if (c.items.isEmpty()) return missingItemRefusal(QStringLiteral("请选择收费项目!"));
    return {};
}

CollectionRead dailyCollectionsRead(const DailyConditions& c)
{
    CollectionRead read;
    // A reference, because textFor hands this map on to inNamedList while the statements are
    // built. The values are complete only after both texts exist.
    QVariantMap& values = read.values;
    values.insert(QStringLiteral("office"), c.office);
    addDayWindowValues(values, c.from, c.to);
    const bool byCollector = !c.collector.isEmpty();
    // Bound under the same test that adds the :collector conditions below, so the name and its
    // value are either both present or both absent.
    if (byCollector) values.insert(QStringLiteral("collector"), c.collector);
    const auto textFor = [&](const Dialect& d) {
        const QString sum = report::exactSum(d, QStringLiteral("w.ZJ_JE"));
        // Receipt lines, then contract and then parking collections without receipt.
        QString receipts =
            QStringLiteral("SELECT 1 AS part, p.入库单编号 AS book, p.票据编号 AS number, p.付款人 AS payer, l.项目 AS item, "
                           "l.摘要 AS summary, CAST(l.金额 AS TEXT) AS amount, p.收款日期 AS day, p.收款人 AS collector, l.ID AS seq "
                           "FROM %1 JOIN SetupSFXM f ON f.DH = l.收费项目代号 "
                           "WHERE o.GYD_DH = :office AND %4 AND %2 AND %3 ")
                .arg(officeReceiptLinesFrom(), namedDayWindow(QStringLiteral("p.收款日期")), receiptCounts(), receiptOfOffice());
        // The list names "item" and "method" are used again for the collections without receipt
        // further down, and textFor runs once for each back end. That works because each name goes
        // with the same list every time; a different list needs a name of its own.
        receipts += QStringLiteral("AND ") + inNamedList(QStringLiteral("p.收款方式"), c.methods, QStringLiteral("method"), values);
        receipts += QStringLiteral(" AND ") + inNamedList(QStringLiteral("l.收费项目代号"), c.items, QStringLiteral("item"), values);
        if (byCollector) receipts += QStringLiteral(" AND p.收款人 = :collector");

        // The window's collections without receipt of the chosen items, methods and
        // collector, read once by their index; the parts only place them.
        QString where = namedDayWindow(QStringLiteral("w.ZJ_SKRQ")) + QStringLiteral(" AND ") + withoutReceipt();
        where += QStringLiteral(" AND ") + inNamedList(QStringLiteral("w.ZJ_LX"), c.items, QStringLiteral("item"), values);
        where += QStringLiteral(" AND ") + inNamedList(QStringLiteral("w.收款方式"), c.methods, QStringLiteral("method"), values);
        if (byCollector) where += QStringLiteral(" AND w.收款人 = :collector");

        // The payer expression goes into both the select list and the GROUP BY. The address parts,
        // room and counterparty are grouped as well, so two contracts whose payer text happens to
        // be equal but whose units differ stay separate rows.
        const QString payer = contractPayerSql();
        // UNION ALL matches columns by position, so this list has to follow the order of the
        // receipt select, with blanks for book and number and 0 for seq. The method is grouped but
        // not shown: one payer paying the same item on one day in two ways gets two lines. A group
        // of a single month shows that month at both ends of the span.
        const QString contracts = QStringLiteral("SELECT 2, '', '', %1, f.XM, %2, %3, w.ZJ_SKRQ, w.收款人, 0 FROM %4 "
                                                 "JOIN SetupSFXM f ON f.DH = w.ZJ_LX WHERE b.管理处 = :office "
                                                 "GROUP BY %1, b.地址1, b.字1, b.地址2, b.字2, b.地址3, b.字3, b.地址4, b.字4, s.室, h.对方单位, "
                                                 "f.XM, w.ZJ_SKRQ, w.收款人, w.收款方式")
                                      .arg(payer, kMonthSpan, sum, contractRowsFrom(d, QStringLiteral("nr")));
        const QString parking = QStringLiteral("SELECT 3, '', '', r.车主姓名, f.XM, %1, %2, w.ZJ_SKRQ, w.收款人, 0 FROM nr w "
                                               "JOIN 车位申请登记表 r ON r.登记ID = w.DJ_ID JOIN SetupSFXM f ON f.DH = w.ZJ_LX "
                                               "WHERE r.管理处 = :office GROUP BY r.车主姓名, f.XM, w.ZJ_SKRQ, w.收款人, w.收款方式")
                                    .arg(kMonthSpan, sum);
        // receivableRows comes first because it supplies the rows named nr that the contract and
        // parking selects read. UNION ALL keeps identical lines; a plain UNION would merge two
        // equal collections and lower the total. Sorting by part puts receipts before contracts
        // and parking, and seq keeps the lines of a receipt in the order of their IDs.
        return receivableRows(QStringLiteral("nr"), where) +
               QStringLiteral("SELECT * FROM (%1 UNION ALL %2 UNION ALL %3) t ORDER BY t.part, t.book, t.number, t.payer, t.seq")
                   .arg(receipts, contracts, parking);
    };
    read.query = NamedQuery{QStringLiteral("收款日报表"), textFor(Dialect(DbBackend::SQLite)), textFor(Dialect(DbBackend::PostgreSQL))};
    return read;
}

CollectionRead dailyRefundsRead(const DailyConditions& c)
{
    CollectionRead read;
    QVariantMap& values = read.values;
    values.insert(QStringLiteral("office"), c.office);
    addDayWindowValues(values, c.from, c.to);
    const auto textFor = [&](const Dialect& d) {
        const QString sum = report::exactSum(d, QStringLiteral("w.ZJ_JE"));
        // Refunds of the range: no method, collector or receipt condition.
        const QString where = namedDayWindow(QStringLiteral("w.ZJ_TKRQ")) + QStringLiteral(" AND ") +
                              inNamedList(QStringLiteral("w.ZJ_LX"), c.items, QStringLiteral("item"), values);
        const QString payer = contractPayerSql();
        // The collection day, collector and method are grouped without being selected. Refunds
        // made on one day to the same payer for the same item therefore stay separate lines when
        // the original collections differ in one of these.
        const QString contracts =
            QStringLiteral("SELECT 1 AS part, w.票据入库单编号 AS book, w.发票号码 AS number, %1 AS payer, f.XM AS item, %2 AS summary, "
                           "%3 AS amount, w.ZJ_TKRQ AS day FROM %4 JOIN SetupSFXM f ON f.DH = w.ZJ_LX WHERE b.管理处 = :office "
                           "GROUP BY w.票据入库单编号, w.发票号码, %1, b.地址1, b.字1, b.地址2, b.字2, b.地址3, b.字3, b.地址4, "
                           "b.字4, s.室, h.对方单位, f.XM, w.ZJ_SKRQ, w.收款人, w.ZJ_TKRQ, w.收款方式")
                .arg(payer, kMonthSpan, sum, contractRowsFrom(d, QStringLiteral("rf")));
        const QString parking = QStringLiteral("SELECT 2, w.票据入库单编号, w.发票号码, r.车主姓名, f.XM, %1, %2, w.ZJ_TKRQ FROM rf w "
                                               "JOIN 车位申请登记表 r ON r.登记ID = w.DJ_ID JOIN SetupSFXM f ON f.DH = w.ZJ_LX WHERE r.管理处 = :office "
                                               "GROUP BY w.票据入库单编号, w.发票号码, r.车主姓名, f.XM, w.ZJ_SKRQ, w.收款人, w.ZJ_TKRQ, w.收款方式")
                                    .arg(kMonthSpan, sum);
        // Within a part the refunds are sorted by payer and then by day, whereas the collections
        // go by book and number first.
        return receivableRows(QStringLiteral("rf"), where) +
               QStringLiteral("SELECT * FROM (%1 UNION ALL %2) t ORDER BY t.part, t.payer, t.day, t.book, t.number, t.item").arg(contracts, parking);
    };
    read.query = NamedQuery{QStringLiteral("收款日报表退款"), textFor(Dialect(DbBackend::SQLite)), textFor(Dialect(DbBackend::PostgreSQL))};
    return read;
}

// Runs the two reads one after the other, each in its own block, so the first query is released
// before the second begins. Each list keeps the order its statement gives.
DailyLists dailyCollections(Db& db, const DailyConditions& c, report::RunControl& run)
{
    DailyLists out;
    run.step(QStringLiteral("请稍候，正在进行统计..."));
    {
        const CollectionRead read = dailyCollectionsRead(c);
        const BoundStatement statement = read.query.boundFor(db, read.values);
        QSqlQuery q = db.exec(statement.sql, statement.binds);
        while (q.next()) out.collections << dailyLineOf(q, true);
    }

    run.step(QStringLiteral("请稍候，正在进行统计..."));
    {
        const CollectionRead read = dailyRefundsRead(c);
        const BoundStatement statement = read.query.boundFor(db, read.values);
        QSqlQuery q = db.exec(statement.sql, statement.binds);
        while (q.next()) out.refunds << dailyLineOf(q, false);
    }
    return out;
}

// Collections fill cells 6 to 8 with amount, day and collector; refunds leave those empty and use
// 9 and 10 for amount and day. Each subtotal appears only if its list has lines, the balance if
// either has, and two empty lists give no rows.
QList<ShownRow> dailyGrid(const DailyLists& lists)
{
    QList<ShownRow> out;
    Decimal collected, refunded;
    // Row r of the list is grid row r + 1 (the heading is row 0).
    for (const DailyLine& l : lists.collections) {
        // The serial is the row's place in the grid, so subtotals use up a number without showing
        // it. After three collections the subtotal is row 4 and the first refund gets 5; with no
        // collections the refunds start at 1.
        const QString serial = QString::number(out.size() + 1);
        out << ShownRow{{serial, l.book, l.number, l.payer, l.item, l.summary, dailyShortAmount(l.amount), l.day, l.collector, QString(), QString()}};
        // Adds the number read back from the cell just written, so the subtotal agrees with the
        // figures on screen. The index has to follow if the columns move.
        collected += report::shownNumber(out.last().cells.at(6));
    }
    if (!lists.collections.isEmpty())
        out << ShownRow{{QString(), QString(), QString(), QStringLiteral("收款小计："), QString(), QString(), dailyTwoPlaces(collected), QString(),
                         QString(), QString(), QString()},
                        true};
    for (const DailyLine& l : lists.refunds) {
        const QString serial = QString::number(out.size() + 1);
        out << ShownRow{{serial, l.book, l.number, l.payer, l.item, l.summary, QString(), QString(), QString(), dailyShortAmount(l.amount), l.day}};
        refunded += report::shownNumber(out.last().cells.at(9));
    }
    if (!lists.refunds.isEmpty())
        out << ShownRow{{QString(), QString(), QString(), QStringLiteral("退款小计："), QString(), QString(), QString(), QString(), QString(),
                         dailyTwoPlaces(refunded), QString()},
                        true};
    // Collections of 300.50 and refunds of 120 give 180.50. With refunds alone the collected sum
    // is still zero and the balance comes out negative.
    if (!lists.collections.isEmpty() || !lists.refunds.isEmpty())
        out << ShownRow{{QString(), QString(), QString(), QStringLiteral("余额："), QString(), QString(), dailyTwoPlaces(collected - refunded),
                         QString(), QString(), QString(), QString()},
                        true};
    return out;
}

// Here the items are matched against the display name 显示名称, not the fee code as in the daily
// reads, so the caller has to fill c.items accordingly. The collector condition is not applied.
CollectionRead receiptsAndRefundsRead(const DailyConditions& c)
{
    CollectionRead read;
    QVariantMap& values = read.values;
    values.insert(QStringLiteral("office"), c.office);
    addDayWindowValues(values, c.from, c.to);
    const auto textFor = [&](const Dialect& d) {
        const QString sum = report::exactSum(d, QStringLiteral("w.ZJ_JE"));
        // What was refunded of each item of a receipt, of the collections of the range.
        const QString refundsOfReceipts =
            QStringLiteral("(SELECT w.票据入库单编号 AS book, w.发票号码 AS number, w.ZJ_LX AS item, %1 AS refunded FROM WYZJ w "
                           "WHERE %2 AND %3 GROUP BY w.票据入库单编号, w.发票号码, w.ZJ_LX)")
                .arg(sum, namedDayWindow(QStringLiteral("w.ZJ_SKRQ")), receivables::has(receivables::Mark::Refunded, QStringLiteral("w")));
        // The refunds are grouped by the same book, number and item that the join compares, so a
        // receipt line meets at most one refund row and is not multiplied. The LEFT JOIN keeps
        // lines without a refund, whose refunded value is then null.
        QString receipts =
            QStringLiteral("SELECT p.入库单编号 AS book, p.票据编号 AS number, p.付款人 AS payer, l.项目 AS item, l.摘要 AS summary, "
                           "CAST(l.金额 AS TEXT) AS amount, p.收款日期 AS day, p.收款人 AS collector, rf.refunded AS refunded, l.ID AS seq "
                           "FROM %1 JOIN SetupSFXM f ON f.DH = l.收费项目代号 "
                           "LEFT JOIN %2 rf ON rf.book = l.入库单编号 AND rf.number = l.票据编号 AND rf.item = l.收费项目代号 "
                           "WHERE o.GYD_DH = :office AND %5 AND %3 AND %4 ")
                .arg(officeReceiptLinesFrom(), refundsOfReceipts, namedDayWindow(QStringLiteral("p.收款日期")), receiptCounts(), receiptOfOffice());
        receipts += QStringLiteral("AND ") + inNamedList(QStringLiteral("p.收款方式"), c.methods, QStringLiteral("method"), values);
        receipts += QStringLiteral(" AND ") + inNamedList(QStringLiteral("f.显示名称"), c.items, QStringLiteral("item"), values);

        const QString payer = contractPayerSql();
        // A refunded collection shows its sum in both columns: 200 collected and returned gives
        // 200.00 and 200.00. Otherwise the text '0' fills the refund column, which the grid shows
        // as 0.00.
        const QString refundedSum =
            QStringLiteral("CASE WHEN %1 THEN %2 ELSE '0' END").arg(receivables::has(receivables::Mark::Refunded, QStringLiteral("w")), sum);
        QString contracts = QStringLiteral("SELECT '', '', %1, f.XM, %2, %3, w.ZJ_SKRQ, w.收款人, %4, 0 FROM %5 "
                                           "JOIN SetupSFXM f ON f.DH = w.ZJ_LX WHERE b.管理处 = :office AND %6 AND %7 ")
                                .arg(payer, kMonthSpan, sum, refundedSum, contractRowsFrom(d, QStringLiteral("nr")),
                                     namedDayWindow(QStringLiteral("w.ZJ_SKRQ")), withoutReceipt());
        contracts += QStringLiteral("AND ") + inNamedList(QStringLiteral("f.显示名称"), c.items, QStringLiteral("item"), values);
        contracts += QStringLiteral(" AND ") + inNamedList(QStringLiteral("w.收款方式"), c.methods, QStringLiteral("method"), values);
        // The refund day is grouped, so collections refunded on different days stay apart. The
        // method is not grouped, unlike in the daily read: payments of one day that differ only in
        // method are added into one line.
        contracts += QStringLiteral(" GROUP BY %1, b.地址1, b.字1, b.地址2, b.字2, b.地址3, b.字3, b.地址4, b.字4, s.室, h.对方单位, f.XM, "
                                    "w.ZJ_SKRQ, w.收款人, w.ZJ_TKRQ")
                         .arg(payer);
        QString parking = QStringLiteral("SELECT '', '', r.车主姓名, f.XM, %1, %2, w.ZJ_SKRQ, w.收款人, %3, 0 FROM nr w "
                                         "JOIN 车位申请登记表 r ON r.登记ID = w.DJ_ID JOIN SetupSFXM f ON f.DH = w.ZJ_LX "
                                         "WHERE r.管理处 = :office AND %4 AND %5 ")
                              .arg(kMonthSpan, sum, refundedSum, namedDayWindow(QStringLiteral("w.ZJ_SKRQ")), withoutReceipt());
        parking += QStringLiteral("AND ") + inNamedList(QStringLiteral("f.显示名称"), c.items, QStringLiteral("item"), values);
        parking += QStringLiteral(" AND ") + inNamedList(QStringLiteral("w.收款方式"), c.methods, QStringLiteral("method"), values);
        parking += QStringLiteral(" GROUP BY r.车主姓名, f.XM, w.ZJ_SKRQ, w.收款人, w.ZJ_TKRQ");

        // Narrows the rows by day and missing receipt alone. The item condition has to wait for
        // the selects above, where SetupSFXM is joined and the display name is available.
        const QString rows =
            receivableRows(QStringLiteral("nr"), namedDayWindow(QStringLiteral("w.ZJ_SKRQ")) + QStringLiteral(" AND ") + withoutReceipt());
        // There is no part column here. Collections without receipt carry an empty book, which
        // sorts ahead of the receipts that have a book number.
        return rows + QStringLiteral("SELECT * FROM (%1 UNION ALL %2 UNION ALL %3) t ORDER BY t.book, t.number, t.payer, t.seq")
                          .arg(receipts, contracts, parking);
    };
    read.query = NamedQuery{QStringLiteral("收退款明细统计"), textFor(Dialect(DbBackend::SQLite)), textFor(Dialect(DbBackend::PostgreSQL))};
    return read;
}

QList<RefundLine> receiptsAndRefunds(Db& db, const DailyConditions& c, report::RunControl& run)
{
    QList<RefundLine> out;
    run.step(QStringLiteral("请稍候，正在进行统计..."));
    const CollectionRead read = receiptsAndRefundsRead(c);
    const BoundStatement statement = read.query.boundFor(db, read.values);
    QSqlQuery q = db.exec(statement.sql, statement.binds);
    // Columns are read from 0, since no part number precedes them; the last one, seq, is used for
    // sorting and not copied.
    while (q.next()) {
        RefundLine line;
        line.book = nullableText(q.value(0));
        line.number = nullableText(q.value(1));
        line.payer = nullableText(q.value(2));
        line.item = nullableText(q.value(3));
        line.summary = dailyBracketed(q.value(4));
        // A null amount stays a null QVariant instead of becoming zero, so the grid can leave the
        // cell blank. The value is not rounded here; that happens on display.
        if (!q.value(5).isNull()) line.amount = QVariant::fromValue(Decimal::fromVariant(q.value(5)));
        line.day = dailyDayOf(q.value(6));
        line.collector = nullableText(q.value(7));
        if (!q.value(8).isNull()) line.refunded = QVariant::fromValue(Decimal::fromVariant(q.value(8)));
        out << line;
    }
    return out;
}

// A missing amount shows as blank, a missing refund as 0.00. The totals add the displayed texts:
// two amounts of 0.334 show 0.33 each and total 0.66, not 0.67. No lines give no totals row.
QList<ShownRow> refundsGrid(const QList<RefundLine>& lines)
{
    QList<ShownRow> out;
    Decimal collected, refunded;
    for (const RefundLine& l : lines) {
        const QString amount = l.amount.isNull() ? QString() : dailyTwoPlaces(l.amount.value<Decimal>());
        const QString back = l.refunded.isNull() ? QStringLiteral("0.00") : dailyTwoPlaces(l.refunded.value<Decimal>());
        out << ShownRow{{QString::number(out.size() + 1), l.book, l.number, l.payer, l.item, l.summary, amount, l.day, l.collector, back}};
        collected += report::shownNumber(amount);
        refunded += report::shownNumber(back);
    }
    if (!lines.isEmpty())
        out << ShownRow{{QString(), QStringLiteral("合计"), QString(), QString(), QString(), QString(), dailyTwoPlaces(collected), QString(),
                         QString(), dailyTwoPlaces(refunded)}};
    return out;
}

// The band flag goes after the last cell, so a row of eleven cells becomes twelve values. fromRows
// depends on that position.
report::Rows toRows(const QList<ShownRow>& rows)
{
    report::Rows out;
    out.reserve(rows.size());
    for (const ShownRow& r : rows) {
        QVariantList cells;
        cells.reserve(r.cells.size() + 1);
        for (const QString& t : r.cells) cells << t;
        cells << r.band;
        out << cells;
    }
    return out;
}

QList<ShownRow> fromRows(const report::Rows& rows)
{
    QList<ShownRow> out;
    out.reserve(rows.size());
    for (const QVariantList& r : rows) {
        ShownRow s;
        // Stops one short of the end because the last value is the band flag. A row with a single
        // value gives no cells, and an empty row gives no cells and no band.
        for (int i = 0; i + 1 < r.size(); ++i) s.cells << r.at(i).toString();
        s.band = !r.isEmpty() && r.last().toBool();
        out << s;
    }
    return out;
}

} // namespace reports
