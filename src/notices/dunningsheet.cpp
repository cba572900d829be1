/*
 * Provides the data and the text layout of the dunning sheet. makeOfficeArrearsTable copies an
 * office's open receivables into a work table and returns its name, which the caller hands to
 * accounts, then to accountRows for one account, and at the end to dropWorkTable. noticeItemsOf
 * gathers those rows into items and grandTotal adds them up. The functions share no state beyond
 * that table, and its name is checked before it is put into a statement.
 */
#include "notices/dunningsheet.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <cmath>

#include "collection/openreceivables.h"
#include "common/db.h"
#include "common/text.h"

namespace notices::dunningsheet {

// Merges neighbouring rows only, so rows of one name must arrive together. Two rows of one item,
// 202401 with 10 and 202402 with 12.5, give the months "202401[10.00] 202402[12.50]" and the total
// 22.50.
QList<NoticeItem> noticeItemsOf(const QList<Row>& rows)
{
    QList<NoticeItem> out;
    QString last;
    for (const Row& r : rows) {
        const QString entry = r.month + QLatin1Char('[') + r.amount.toString(2) + QLatin1Char(']');
        // The isEmpty test matters when the first row's name is empty: it equals the initial
        // `last`, and out.last() on an empty list would be invalid.
        if (out.isEmpty() || r.name != last) {
            out << NoticeItem{r.name, r.nameEn, entry, r.amount};
            last = r.name;
        } else {
            out.last().months += QLatin1Char(' ') + entry;
            out.last().total = out.last().total + r.amount;
        }
    }
    return out;
}

Decimal grandTotal(const QList<NoticeItem>& items)
{
    Decimal sum;
    for (const NoticeItem& i : items) sum = sum + i.total;
    return sum;
}

Office officeOf(Db& db, const QString& code)
{
    Office o;
    QSqlQuery q = db.exec(S("SELECT 办公地址, 办公地址_eng, GYD_Name, GYD_Name_eng, 联系电话1, 单位名称, 开户银行, 银行账号 "
                            "FROM 设置管理处 WHERE GYD_DH = ?"),
                          {code});
    if (q.next()) {
        o.address = nullableText(q.value(0));
        o.addressEn = nullableText(q.value(1));
        o.name = nullableText(q.value(2));
        o.nameEn = nullableText(q.value(3));
        o.phone = nullableText(q.value(4));
        o.holder = nullableText(q.value(5));
        o.bank = nullableText(q.value(6));
        o.accountNo = nullableText(q.value(7));
    }
    return o;
}

QString checkedTableName(const QString& name)
{
    // Only a table this program generated for the sheet: a name of another table (the
    // receivables, say) is never read or dropped through the sheet.
    static const QString prefix = S(kWorkTablePrefix);
    // A table name cannot be bound as a parameter, so it is joined into the SQL text and has to be
    // checked here. The prefix alone is refused, and the limit of 128 is needed because
    // isLetterOrNumber also accepts letters such as Chinese characters.
    bool plain = name.size() > prefix.size() && name.startsWith(prefix);
    for (const QChar ch : name) plain = plain && ch.unicode() < 128 && (ch.isLetterOrNumber() || ch == QLatin1Char('_'));
    if (!plain) throw DbError::refusal(S("工作表名“%1”不是催缴通知单的工作表。").arg(name));
    return name;
}

namespace {

// Texts of nullable columns joined in SQL.
QString sheetJoined(const QStringList& parts)
{
    // In SQL, joining NULL to a text gives NULL, so without COALESCE one missing part would empty
    // the whole address.
    QStringList out;
    for (const QString& p : parts) out << S("COALESCE(") + p + S(", '')");
    return out.join(S(" || "));
}

} // namespace

QList<Account> accounts(Db& db, const QString& table)
{
    const QString t = checkedTableName(table);
    const QString dz = sheetJoined({S("b.地址1"), S("b.字1"), S("b.地址2"), S("b.字2"), S("b.地址3"), S("b.字3"), S("b.地址4"), S("b.字4"),
                                    S("r.室"), S("r.字")});
    const QString dzEn = sheetJoined({S("b.地址1_ENG"), S("b.字1_ENG"), S("b.地址2_ENG"), S("b.字2_ENG"), S("b.地址3_ENG"), S("b.字3_ENG"),
                                      S("b.地址4_ENG"), S("b.字4_ENG"), S("r.字_ENG"), S("r.室_ENG")});
    // The IN subquery lists an account once however many receivables it has. Sorting by length
    // before text puts "2" ahead of "10", which plain text order would reverse.
    QSqlQuery q = db.exec(S("SELECT z.ZH_ID, z.姓名, ") + dz + S(", ") + dzEn + S(" FROM 业主表 z JOIN 室表 r ON r.S_ID = z.S_ID "
                                                                              "JOIN 楼表 b ON b.L_ID = r.L_ID WHERE z.ZH_ID IN (SELECT ZH_ID FROM ") +
                          t +
                          S(") ORDER BY LENGTH(COALESCE(b.地址1,'')), b.地址1, LENGTH(COALESCE(b.地址2,'')), b.地址2, "
                            "LENGTH(COALESCE(b.地址3,'')), b.地址3, LENGTH(COALESCE(b.地址4,'')), b.地址4, "
                            "LENGTH(COALESCE(r.室,'')), r.室, z.ZH_ID"));
    QList<Account> out;
    while (q.next()) out << Account{q.value(0).toLongLong(), nullableText(q.value(1)), nullableText(q.value(2)), nullableText(q.value(3))};
    return out;
}

QList<Row> accountRows(Db& db, const QString& table, qint64 account)
{
    const QString t = checkedTableName(table);
    // Ordering by fee item code first keeps the rows of a code together, as noticeItemsOf needs,
    // with their months ascending. The join leaves out rows whose code has no fee item.
    QSqlQuery q = db.exec(S("SELECT s.XM, s.XM_ENG, w.ZJ_CNY, w.ZJ_JE FROM ") + t + S(" w JOIN SetupSFXM s ON s.DH = w.ZJ_LX WHERE w.ZH_ID = ? "
                                                                                 "ORDER BY w.ZJ_LX, w.ZJ_CNY"),
                          {account});
    QList<Row> out;
    while (q.next()) out << Row{nullableText(q.value(0)), nullableText(q.value(1)), nullableText(q.value(2)), Decimal::fromVariant(q.value(3))};
    return out;
}

QString makeOfficeArrearsTable(Db& db, const QString& office)
{
    // The prefix, 17 digits of time down to the millisecond, "_" and a random six-digit number: a
    // form checkedTableName accepts, and one that keeps two sheets opened at the same moment
    // apart.
    const QString name = S(kWorkTablePrefix) + QDateTime::currentDateTime().toString(S("yyyyMMddhhmmsszzz")) + QLatin1Char('_') +
                         QString::number(QRandomGenerator::global()->bounded(100000, 999999));
    Transaction tx;
    db.exec(db.dialect().expandTypes(S("CREATE TABLE ") + checkedTableName(name) +
                                     S(" (ZH_ID {bigint}, ZJ_LX {text}, ZJ_CNY VARCHAR(6), ZJ_JE {money})")));
    db.exec(S("INSERT INTO ") + name +
                S(" (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) SELECT w.ZH_ID, w.ZJ_LX, w.ZJ_CNY, w.ZJ_JE FROM WYZJ w "
                  "JOIN 业主表 z ON z.ZH_ID = w.ZH_ID JOIN 室表 r ON r.S_ID = z.S_ID JOIN 楼表 b ON b.L_ID = r.L_ID "
                  "WHERE b.管理处 = ? AND ") +
                collection::openCondition(collection::PayerKind::Household),
            {office});
    // Reached only when the table was both created and filled; an exception from either statement
    // leaves before the commit.
    tx.commit();
    return name;
}

void dropWorkTable(Db& db, const QString& table)
{
    db.exec(S("DROP TABLE IF EXISTS ") + checkedTableName(table));
}

PageRange pageRange(int from, int to, int count)
{
    // Must come before the clamps, since std::clamp is undefined when its lower bound 1 exceeds
    // the upper bound 0. With count 5, a request from 9 to 2 is clamped to 5 and 2, then swapped
    // to 2..5.
    if (count <= 0) return {1, 0};
    from = std::clamp(from, 1, count);
    to = std::clamp(to, 1, count);
    if (from > to) std::swap(from, to);
    return {from, to};
}

WrappedCell wrapCell(const QString& text, double width, double height, double fontSize,
                     const std::function<double(const QString&, double)>& widthAt, const std::function<double(double)>& eightHeightAt)
{
    WrappedCell out;
    out.fontSize = fontSize;
    // A text that fits the width is kept whole at the given size, without a look at the height.
    if (widthAt(text, fontSize) <= width) {
        out.lines << text;
        return out;
    }
    const QStringList entries = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    double size = fontSize;
    for (;;) {
        // Entries a line holds at this size: at least one.
        int n = 0;
        QString trial;
        for (const QString& e : entries) {
            trial += e + QLatin1Char(' ');
            // The n > 0 test lets an entry wider than the cell still count as one. The trailing
            // blank is part of the measured width.
            if (n > 0 && widthAt(trial, size) > width) break;
            ++n;
        }
        n = std::max(n, 1);
        // Rounds up: 7 entries at 3 a line need (7 + 2) / 3 = 3 lines. If "8" is 4 high, they take
        // 12, so a cell 10 high makes the loop try a smaller size.
        const int lines = int((entries.size() + n - 1) / n);
        if (lines * eightHeightAt(size) < height || size <= 1) break;
        size -= 1;
    }
    out.fontSize = size;
    QString buffer;
    for (const QString& e : entries) {
        // Lines are now filled by measuring their own entries at the final size. The isEmpty test
        // keeps an overlong entry from producing a blank line before it; such an entry stands
        // alone and is not cut.
        if (!buffer.isEmpty() && widthAt(buffer + e + QLatin1Char(' '), size) > width) {
            out.lines << buffer.trimmed();
            buffer.clear();
        }
        buffer += e + QLatin1Char(' ');
    }
    if (!buffer.isEmpty()) out.lines << buffer.trimmed();
    return out;
}

} // namespace notices::dunningsheet
