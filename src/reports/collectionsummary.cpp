/*
 * Produces the collection summary and the detail list behind one of its rows, from the conditions
 * through a single SQL read to text rows with totals. summaryRead and detailRead combine receipt
 * lines with receivables collected without a receipt, the latter read once as the common table nr.
 * Both return a text for each back end with values bound by name, and collectionSummary and
 * collectionDetail run them. summaryGrid writes office and item as a key into its last column, and
 * detailKeyOf splits that key again.
 */
#include "reports/collectionsummary.h"

#include <QSqlQuery>
#include <algorithm>

#include "common/db.h"
#include "reports/collectionsources.h"
#include "reports/collectiontrees.h"

namespace reports {

namespace {

using namespace reports::collected;

// Keeps NULL as an empty variant, so that a missing amount shows as a blank cell and not as 0.00.
QVariant summaryDecimal(const QVariant& v)
{
    return v.isNull() ? QVariant() : QVariant::fromValue(Decimal::fromVariant(v));
}

QString summaryShown(const QVariant& v)
{
    return v.isNull() ? QString() : report::formatNumber(v.value<Decimal>(), QStringLiteral("#0.00"));
}

QString summaryTwoPlaces(const Decimal& d)
{
    return report::formatNumber(d, QStringLiteral("#0.00"));
}

// Names the plain columns of the selects without receipt. A column added to those selects has to
// be added here too, or PostgreSQL rejects the statement.
const QString kSummaryGroup = QStringLiteral(" GROUP BY o.GYD_DH, o.GYD_Name, f.收费类别, f.DH, f.XM");

} // namespace

QStringList summaryModeNames()
{
    return {QStringLiteral("不分部门统计"), QStringLiteral("按部门统计"), QStringLiteral("按管理项目统计")};
}

MessageRequest summaryRefusal(const SummaryConditions& c)
{
    // Dates are tested before items, so one message comes at a time, and an empty request lets the
    // run go. An empty office list is not refused here; collectionSummary answers it with no rows.
    if (c.from > c.to) return reversedDatesRefusal();
    if (c.items.isEmpty()) return missingItemRefusal(QStringLiteral("请选择收费项目！"));
    return {};
}

CollectionRead summaryRead(const SummaryConditions& c)
{
    CollectionRead read;
    QVariantMap& values = read.values;
    addDayWindowValues(values, c.from, c.to);
    // Bound in this mode alone, since it is the one whose text names :userDept.
    if (c.mode == SummaryMode::ByDepartment) values.insert(QStringLiteral("userDept"), c.userDept);
    // Runs once per dialect and fills `values` while it writes the text. Both passes name the same
    // lists from the same conditions, so the second sets the same values again.
    const auto textFor = [&](const Dialect& d) {
        // The receipt lines are added up by office and fee-item code alone, then named: the
        // lines are many, the groups few.
        const QString gross = d.exactSum(QStringLiteral("l.金额"));
        const QString net = d.exactSum(QStringLiteral("l.金额 - COALESCE(l.税额, 0)"));
        const QString rowGross = d.exactSum(QStringLiteral("w.ZJ_JE"));
        const QString rowNet = d.exactSum(netOfCollection());
        QString receipts = QStringLiteral("SELECT o.GYD_DH AS office, l.收费项目代号 AS item, %1 AS je, %2 AS sr FROM %3 WHERE ")
                               .arg(gross, net, officeReceiptLinesFrom());
        receipts += inNamedList(QStringLiteral("o.GYD_DH"), c.offices, QStringLiteral("office"), values) + QLatin1Char(' ');
        // Take two receipts of the user's department with office 01 ticked, one naming 01 and one
        // naming no office: AllReceipts counts both, ByDepartment the second alone, ByOffice the
        // first alone. The join behind `o` goes by department, so receipts naming another of its
        // offices arrive here too and have to be tested out.
        switch (c.mode) {
        case SummaryMode::AllReceipts: receipts += QStringLiteral("AND ") + receiptOfOffice() + QLatin1Char(' '); break;
        case SummaryMode::ByDepartment: receipts += QStringLiteral("AND o.对应部门代号 = :userDept AND COALESCE(p.管理处, '') = '' "); break;
        case SummaryMode::ByOffice: receipts += QStringLiteral("AND p.管理处 = o.GYD_DH "); break;
        }
        receipts += QStringLiteral("AND %1 AND %2 AND ").arg(namedDayWindow(QStringLiteral("p.收款日期")), receiptCounts());
        receipts += inNamedList(QStringLiteral("p.收款方式"), c.methods, QStringLiteral("method"), values) + QStringLiteral(" AND ");
        receipts += inNamedList(QStringLiteral("l.收费项目代号"), c.items, QStringLiteral("item"), values) +
                    QStringLiteral(" GROUP BY o.GYD_DH, l.收费项目代号");

        // Names are joined on after the grouping. These are inner joins, so a line whose fee code
        // is not in SetupSFXM falls out of the summary.
        QString sql = QStringLiteral("SELECT 1 AS part, o.GYD_DH AS office, o.GYD_Name AS office_name, f.收费类别 AS fee_class, f.DH AS item, "
                                     "f.XM AS item_name, g.je AS je, g.sr AS sr FROM (%1) g JOIN 设置管理处 o ON o.GYD_DH = g.office "
                                     "JOIN SetupSFXM f ON f.DH = g.item")
                          .arg(receipts);
        // Stays empty for ByDepartment, which reads receipts alone; the text then must not name
        // nr.
        QString with;
        if (c.mode != SummaryMode::ByDepartment) {
            // The collections without receipt of the window, read once, then placed in their
            // offices by contract, registration and space.
            QString where = QStringLiteral("%1 AND %2 AND ").arg(namedDayWindow(QStringLiteral("w.ZJ_SKRQ")), withoutReceipt());
            where += inNamedList(QStringLiteral("w.ZJ_LX"), c.items, QStringLiteral("item"), values) + QStringLiteral(" AND ");
            where += inNamedList(QStringLiteral("w.收款方式"), c.methods, QStringLiteral("method"), values);
            with = receivableRows(QStringLiteral("nr"), where);
            struct Source {
                int part;
                QString from;
                QString officeColumn;
                bool parking;
            };
            // The entries alias nr as w, so the fragments written for w fit each of them. The
            // office comes from another table each time: the building of the contract's first
            // unit, the parking registration, or the parking space. The two parking entries also
            // require an empty ZH_ID.
            const Source sources[] = {
                {2, contractRowsFrom(d, QStringLiteral("nr")), QStringLiteral("b.管理处"), false},
                {3, QStringLiteral("nr w JOIN 车位申请登记表 r ON r.登记ID = w.DJ_ID"), QStringLiteral("r.管理处"), true},
                {4, QStringLiteral("nr w JOIN 车位说明表 v ON v.ID = w.CW_ID"), QStringLiteral("v.管理处"), true},
            };
            for (const Source& s : sources) {
                QString part = QStringLiteral("SELECT %1, o.GYD_DH, o.GYD_Name, f.收费类别, f.DH, f.XM, %2, %3 FROM %4 "
                                              "JOIN 设置管理处 o ON o.GYD_DH = %5 JOIN SetupSFXM f ON f.DH = w.ZJ_LX WHERE ")
                                   .arg(QString::number(s.part), rowGross, rowNet, s.from, s.officeColumn);
                part += inNamedList(s.officeColumn, c.offices, QStringLiteral("office"), values);
                if (s.parking) part += QStringLiteral(" AND w.ZH_ID IS NULL");
                // The union matches columns by position and takes their names from the receipt
                // part, so a new part has to keep the same eight columns in the same order.
                sql += QStringLiteral(" UNION ALL ") + part + kSummaryGroup;
            }
        }
        // The outer SELECT lets the sort use the column names of the whole union. The part number
        // comes last, so receipts stand ahead of the other sources within an item.
        return with + QStringLiteral("SELECT * FROM (%1) t ORDER BY t.fee_class, t.item, t.part").arg(sql);
    };
    read.query = NamedQuery{QStringLiteral("收款汇总表"), textFor(Dialect(DbBackend::SQLite)), textFor(Dialect(DbBackend::PostgreSQL))};
    return read;
}

QList<SummaryRow> collectionSummary(Db& db, const SummaryConditions& c, report::RunControl& run)
{
    QList<SummaryRow> out;
    // Returns before the progress step and the statement, since without offices no row could
    // match.
    if (c.offices.isEmpty()) return out;
    run.step(QStringLiteral(" 请稍候，正在进行统计..."));
    const CollectionRead read = summaryRead(c);
    const BoundStatement statement = read.query.boundFor(db, read.values);
    QSqlQuery q = db.exec(statement.sql, statement.binds);
    const Dialect& d = db.dialect();
    // A sum of nothing but empty amounts stays empty (a group whose 收入 are all empty).
    auto sumOf = [&d](const QVariant& v) { return v.isNull() ? QVariant() : QVariant::fromValue(d.exactValue(v)); };
    // Column 0 is the part number, which serves the sorting alone, so reading starts at 1. An
    // office and item can come back once for each part, and those rows are not merged.
    while (q.next())
        out << SummaryRow{nullableText(q.value(1)), nullableText(q.value(2)), nullableText(q.value(3)), nullableText(q.value(4)),
                          nullableText(q.value(5)), sumOf(q.value(6)), sumOf(q.value(7))};
    // Office by office in the order they were ticked; within one, as the statement sorts.
    std::stable_sort(out.begin(), out.end(), [&c](const SummaryRow& a, const SummaryRow& b) {
        return c.offices.indexOf(a.office) < c.offices.indexOf(b.office);
    });
    return out;
}

QStringList summaryHeads()
{
    return {QStringLiteral("序"),   QStringLiteral("管理项目名称"), QStringLiteral("项目类别"), QStringLiteral("收费项目"),
            QStringLiteral("金额"), QStringLiteral("税额"),         QStringLiteral("收入"),     QStringLiteral("查看"),
            QStringLiteral("管理处代号+收费项目代号")};
}

// Expects the rows office by office, as collectionSummary sorts them. A subtotal is written
// whenever the office changes, so scattered rows of one office would give it several.
QList<ShownRow> summaryGrid(const QList<SummaryRow>& rows)
{
    QList<ShownRow> out;
    Decimal allGross, allTax, allNet;
    Decimal gross, tax, net;
    for (int i = 0; i < rows.size(); ++i) {
        const SummaryRow& r = rows.at(i);
        const QString amount = summaryShown(r.amount);
        const QString income = summaryShown(r.net);
        // Tax is the difference of the two amounts as shown, so the row adds up on the screen:
        // 105.00 and 100.00 give 5.00. The subtotals of amount and income add the stored values
        // instead.
        const Decimal rowTax = report::shownNumber(amount) - report::shownNumber(income);
        // The office code goes before the first blank, where detailKeyOf cuts, so it must not
        // contain one itself.
        const QString key = r.office.isEmpty() ? QString() : r.office + QLatin1Char(' ') + r.item;
        out << ShownRow{{QString::number(out.size() + 1), r.officeName, r.feeClass, r.itemName, amount, summaryTwoPlaces(rowTax), income,
                         QStringLiteral("明细"), key}};
        const Decimal g = r.amount.isNull() ? Decimal() : r.amount.value<Decimal>();
        const Decimal n = r.net.isNull() ? Decimal() : r.net.value<Decimal>();
        gross += g;
        tax += rowTax;
        net += n;
        allGross += g;
        allTax += rowTax;
        allNet += n;
        // The office's block ends where the next row is of another office.
        if (i + 1 == rows.size() || rows.at(i + 1).office != r.office) {
            out << ShownRow{{QString::number(out.size() + 1), QStringLiteral("小计"), QString(), QString(), summaryTwoPlaces(gross), summaryTwoPlaces(tax),
                             summaryTwoPlaces(net), QString(), QString()},
                            true};
            // Clears the office sums for the next block; the all* sums run on to the grand total.
            gross = tax = net = Decimal();
        }
    }
    // Without rows there is no 合计 line either, and the grid stays empty.
    if (!out.isEmpty())
        out << ShownRow{{QString::number(out.size() + 1), QStringLiteral("合计"), QString(), QString(), summaryTwoPlaces(allGross), summaryTwoPlaces(allTax),
                         summaryTwoPlaces(allNet), QString(), QString()},
                        true};
    return out;
}

DetailKey detailKeyOf(const QString& key)
{
    // "01 205" gives office "01" and item "205". A key without a blank becomes the office with an
    // empty item, as does the empty key of a subtotal row.
    const qsizetype blank = key.indexOf(QLatin1Char(' '));
    if (blank < 0) return {key, QString()};
    return {key.left(blank), key.mid(blank + 1)};
}

QStringList detailHeads()
{
    return {QStringLiteral("序"),       QStringLiteral("票据簿编号"), QStringLiteral("票据号码"), QStringLiteral("付款人"),
            QStringLiteral("收费项目"), QStringLiteral("摘    要"),   QStringLiteral("金额"),     QStringLiteral("税额"),
            QStringLiteral("收入"),     QStringLiteral("收款日期"),   QStringLiteral("收款人"),   QStringLiteral("开票人"),
            QStringLiteral("开票日期"), QStringLiteral("收款方式"),   QStringLiteral("备注")};
}

// Receipts come back line by line, while receivables without receipt are grouped by payer, item,
// collection time, collector and method. The single office and item are bound once and named by
// each part of the union.
CollectionRead detailRead(const DetailConditions& c)
{
    CollectionRead read;
    QVariantMap& values = read.values;
    values.insert(QStringLiteral("office"), c.office);
    values.insert(QStringLiteral("item"), c.item);
    addDayWindowValues(values, c.from, c.to);
    const auto textFor = [&](const Dialect& d) {
        const QString rowGross = report::exactSum(d, QStringLiteral("w.ZJ_JE"));
        const QString rowNet = report::exactSum(d, netOfCollection());
        // Gives the first and last charge month of a group, such as "202401-202406", and
        // "202403-202403" for a single month. Gaps between them do not show.
        const QString months = QStringLiteral("MIN(w.ZJ_CNY) || '-' || MAX(w.ZJ_CNY)");
        // Fixes the names and order of the fourteen columns that the later parts follow and
        // collectionDetail reads by index. The line's ID goes last as seq, which keeps the lines
        // of one receipt in a steady order.
        QString sql = QStringLiteral("SELECT p.入库单编号 AS book, p.票据编号 AS number, p.付款人 AS payer, l.项目 AS item, l.摘要 AS summary, "
                                     "CAST(l.金额 AS TEXT) AS amount, CAST(l.金额 - COALESCE(l.税额, 0) AS TEXT) AS sr, p.收款日期 AS day, "
                                     "p.收款人 AS collector, p.开票人 AS issuer, p.开票日期 AS issued, p.收款方式 AS method, p.备注 AS remark, "
                                     "l.ID AS seq FROM %1 WHERE o.GYD_DH = :office AND %4 AND l.收费项目代号 = :item AND %2 AND %3 AND ")
                          .arg(officeReceiptLinesFrom(), namedDayWindow(QStringLiteral("p.收款日期")), receiptCounts(), receiptOfOffice());
        sql += inNamedList(QStringLiteral("p.收款方式"), c.methods, QStringLiteral("method"), values);
        struct Source {
            QString from, officeColumn, payer;
            bool parking;
        };
        const Source sources[] = {
            {contractRowsFrom(d, QStringLiteral("nr")), QStringLiteral("b.管理处"), QStringLiteral("h.对方单位"), false},
            {QStringLiteral("nr w JOIN 车位申请登记表 r ON r.登记ID = w.DJ_ID"), QStringLiteral("r.管理处"), QStringLiteral("r.车主姓名"), true},
            {QStringLiteral("nr w JOIN 车位说明表 v ON v.ID = w.CW_ID"), QStringLiteral("v.管理处"), QStringLiteral("v.产权人"), true},
        };
        for (const Source& s : sources) {
            // Empty texts, a NULL and a 0 fill the receipt columns that a receivable has no value
            // for, so the positions still match the first part. The text ends in AND, so a
            // condition has to follow it.
            QString part = QStringLiteral(" UNION ALL SELECT '', '', %1, f.XM, %2, %3, %4, w.ZJ_SKRQ, w.收款人, '', NULL, w.收款方式, '', 0 "
                                          "FROM %5 JOIN SetupSFXM f ON f.DH = w.ZJ_LX WHERE %6 = :office AND w.ZJ_LX = :item AND %7 AND %8 AND ")
                               .arg(s.payer, months, rowGross, rowNet, s.from, s.officeColumn, namedDayWindow(QStringLiteral("w.ZJ_SKRQ")),
                                    withoutReceipt());
            if (s.parking) part += QStringLiteral("w.ZH_ID IS NULL AND ");
            part += inNamedList(QStringLiteral("w.收款方式"), c.methods, QStringLiteral("method"), values);
            // Holds the plain columns of this part; the payer's differs by source and is therefore
            // filled in here. The time of day in ZJ_SKRQ counts, so two collections on one day at
            // different times stay two rows.
            part += QStringLiteral(" GROUP BY %1, f.XM, w.ZJ_SKRQ, w.收款人, w.收款方式").arg(s.payer);
            sql += part;
        }
        // nr holds the window's receivables of any item and method; the parts above narrow it. It
        // is built last but has to stand in front of the SELECT that reads it.
        const QString rows =
            receivableRows(QStringLiteral("nr"), namedDayWindow(QStringLiteral("w.ZJ_SKRQ")) + QStringLiteral(" AND ") + withoutReceipt());
        // Rows without receipt carry an empty book and number, so they sort ahead of the receipts
        // that have a book number.
        return rows + QStringLiteral("SELECT * FROM (%1) t ORDER BY t.book, t.number, t.payer, t.seq").arg(sql);
    };
    read.query = NamedQuery{QStringLiteral("收费明细清单"), textFor(Dialect(DbBackend::SQLite)), textFor(Dialect(DbBackend::PostgreSQL))};
    return read;
}

QList<ShownRow> collectionDetail(Db& db, const DetailConditions& c, report::RunControl& run)
{
    run.step(QStringLiteral(" 请稍候，正在统计明细..."));
    const CollectionRead read = detailRead(c);
    const BoundStatement statement = read.query.boundFor(db, read.values);
    QSqlQuery q = db.exec(statement.sql, statement.binds);
    QList<ShownRow> out;
    Decimal gross, tax, net;
    while (q.next()) {
        const QVariant amount = summaryDecimal(q.value(5));
        const QVariant income = summaryDecimal(q.value(6));
        const QString amountText = summaryShown(amount);
        const QString incomeText = summaryShown(income);
        // Taken from the shown texts, as in summaryGrid, so that amount less income equals the tax
        // printed beside them.
        const Decimal rowTax = report::shownNumber(amountText) - report::shownNumber(incomeText);
        const QDate day = toDate(q.value(7));
        const QDate issued = toDate(q.value(10));
        out << ShownRow{{QString::number(out.size() + 1), nullableText(q.value(0)), nullableText(q.value(1)), nullableText(q.value(2)),
                         nullableText(q.value(3)), mergeSummaryMonths(nullableText(q.value(4))), amountText, summaryTwoPlaces(rowTax), incomeText,
                         day.isValid() ? day.toString(QStringLiteral("yyyy-MM-dd")) : QString(), nullableText(q.value(8)),
                         nullableText(q.value(9)), issued.isValid() ? issued.toString(QStringLiteral("yyyy-MM-dd")) : QString(),
                         nullableText(q.value(11)), nullableText(q.value(12))}};
        // A missing amount is skipped, because the variant then holds no Decimal to add.
        if (!amount.isNull()) gross += amount.value<Decimal>();
        if (!income.isNull()) net += income.value<Decimal>();
        tax += rowTax;
    }
    if (!out.isEmpty()) {
        // Fifteen cells to match detailHeads, with 6, 7 and 8 as amount, tax and income. Unlike
        // the totals of summaryGrid, this line carries no number.
        QStringList total(15);
        total[1] = QStringLiteral("合计");
        total[6] = summaryTwoPlaces(gross);
        total[7] = summaryTwoPlaces(tax);
        total[8] = summaryTwoPlaces(net);
        out << ShownRow{total, true};
    }
    return out;
}

namespace {

// A month element (YYYYMM, written "0000-00") as a month count, or -1.
int monthNumber(const QString& e, bool testNumber)
{
    // With `testNumber` the element has to be digits throughout, so "2024-03" gives -1 as the
    // start of a run, though it can continue one.
    QString digits = e.trimmed();
    if (testNumber) {
        if (digits.isEmpty()) return -1;
        for (QChar ch : digits)
            if (!ch.isDigit()) return -1;
    }
    // An element already written yyyy-MM reads as its month too.
    if (digits.size() == 7 && digits.at(4) == QLatin1Char('-')) digits.remove(4, 1);
    for (QChar ch : digits)
        if (!ch.isDigit()) return -1;
    if (digits.isEmpty() || digits.size() > 6) return -1;
    // Shorter numbers are padded and then mostly fail the range tests: "12" becomes "000012" with
    // year 0 and is no month.
    digits = digits.rightJustified(6, QLatin1Char('0'));
    const int year = digits.left(4).toInt();
    const int month = digits.mid(4).toInt();
    if (year < 100 || month < 1 || month > 12) return -1;
    // Counting months from zero makes neighbours differ by one across a year's end: "202312" gives
    // 24287 and "202401" gives 24288.
    return year * 12 + month - 1;
}

} // namespace

// Shortens a comma list of months to ranges: "202311,202312,202401,202403" becomes
// "202311-202401,202403". Text without a comma comes back unchanged, which includes the
// "first-last" form that detailRead builds for rows without receipt.
QString mergeSummaryMonths(const QString& text)
{
    if (!text.contains(QLatin1Char(','))) return text;
    const QStringList e = text.split(QLatin1Char(','));
    const qsizetype n = e.size();
    QStringList items;
    qsizetype i = 0;
    while (i < n) {
        const int start = monthNumber(e.at(i), true);
        if (start < 0) {
            // What is no month stays as written and in its place, so free text in a summary
            // survives.
            items << e.at(i);
            ++i;
            continue;
        }
        // A run of consecutive months (a month repeated is passed over); it ends at a
        // gap, at an element that is no month, or at the end of the list.
        int last = start;
        qsizetype lastIndex = i;
        qsizetype j = i + 1;
        while (j < n) {
            const int m = monthNumber(e.at(j), false);
            // A step back ends the run as well: "202403,202402" stays two items.
            if (m < 0 || (m - last != 1 && m != last)) break;
            // Moves on a real step alone, so a repeated month does not become the end of the
            // range: "202401,202401" gives just "202401".
            if (m - last == 1) lastIndex = j;
            last = m;
            ++j;
        }
        items << (last == start ? e.at(i) : e.at(i) + QLatin1Char('-') + e.at(lastIndex));
        // j is at least i + 1 here, so the outer loop moves on even when a run has one element.
        i = j;
    }
    return items.join(QLatin1Char(','));
}

} // namespace reports
