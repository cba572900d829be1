/*
 * Keeps the reminder settings of a department and post, and works out which contracts end soon and
 * which receivables have fallen due. For the due list, parseRules turns the rules text into
 * records, ruleFor picks the one of a fee item and cutOffMonth turns it into a month; such months,
 * paired with item codes as DueCondition, go into dueReceivables, and dueDetail opens one line of
 * its result. The functions share no state: data passes through arguments and return values, and
 * the queries run on the Db handed in.
 */
#include "ending/reminders.h"

#include <QSqlQuery>

#include "common/db.h"
#include "receivables/receivablestate.h"
#include "common/settings.h"
#include "common/text.h"

namespace ending::reminders {

namespace {

// Keeps one row per department and post: an update, else an insert; a row another
// user inserted meanwhile (the unique key) turns the insert into the update.
bool keepRow(Db& db, const QString& table, const QString& setColumns, const QVariantList& values, const QString& dept, const QString& post)
{
    const QString t = checkedSqlName(table);
    // Three attempts at most: a unique violation on attempts 0 and 1 goes round again, on attempt
    // 2 it is thrown to the caller; other database errors are thrown at once.
    for (int attempt = 0;; ++attempt) {
        try {
            Transaction tx(db);
            QVariantList binds = values;
            // Values first and keys last fits both statements: the UPDATE has its SET marks before
            // its WHERE marks, and the INSERT names 部门代号 and 岗位代号 after the set columns.
            binds << dept << post;
            QStringList sets;
            for (const QString& c : setColumns.split(QLatin1Char(','))) sets << c + S(" = ?");
            if (db.execute(S("UPDATE %1 SET %2 WHERE 部门代号 = ? AND 岗位代号 = ?").arg(t, sets.join(S(", "))), binds) > 0) {
                tx.commit();
                return false;
            }
            db.execute(S("INSERT INTO %1 (%2, 部门代号, 岗位代号) VALUES (%3)").arg(t, setColumns, bindMarks(binds.size())), binds);
            tx.commit();
            return true;
        } catch (const DbError& e) {
            if (!e.isUniqueViolation() || attempt >= 2) throw;
        }
    }
}

} // namespace

int leadingInteger(const QString& text)
{
    int i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;
    bool negative = false;
    // Either sign is stepped over, but only a minus sets negative. A blank after the sign is no
    // digit, so "- 5" gives 0.
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) negative = text[i++] == QLatin1Char('-');
    int value = 0, digits = 0;
    // Nine digits reach at most 999999999, which fits an int, so value cannot overflow. "12abc"
    // stops at the a with 12; "1234567890" gives 123456789.
    for (; i < text.size() && digits < 9; ++i, ++digits) {
        const ushort c = text[i].unicode();
        if (c < '0' || c > '9') break;
        value = value * 10 + int(c - '0');
    }
    return negative ? -value : value;
}

QString daysAheadRefusal(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return QString();
    int i = (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) ? 1 : 0;
    int digits = 0;
    while (i < t.size() && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9')) ++i, ++digits;
    // Only the leading digits are judged: "30天" passes and leadingInteger reads it as 30, while
    // "abc" and "-" have none. Ten digits are refused because leadingInteger would drop the tenth;
    // leading zeros count towards the nine.
    if (digits == 0 || digits > 9) return S("合同到期提前天数必须是整数，请重新输入！");
    return QString();
}

std::optional<ExpirySetting> readExpirySetting(Db& db, const QString& dept, const QString& post)
{
    QSqlQuery q = db.exec(S("SELECT 提前天数, 启用提醒 FROM 合同提醒设置 WHERE 部门代号 = ? AND 岗位代号 = ? ORDER BY ID"), {dept, post});
    // A missing row is nullopt, which the caller can tell from a stored row with the reminder
    // switched off.
    if (!q.next()) return std::nullopt;
    return ExpirySetting{q.value(0).toInt(), q.value(1).toInt() != 0};
}

std::optional<bool> readArrearsSetting(Db& db, const QString& dept, const QString& post)
{
    QSqlQuery q = db.exec(S("SELECT 启用提醒 FROM 欠费提醒设置 WHERE 部门代号 = ? AND 岗位代号 = ? ORDER BY ID"), {dept, post});
    if (!q.next()) return std::nullopt;
    return q.value(0).toInt() != 0;
}

bool saveExpirySetting(Db& db, const QString& dept, const QString& post, const ExpirySetting& s)
{
    return keepRow(db, S("合同提醒设置"), S("提前天数,启用提醒"), {s.daysAhead, s.enabled ? 1 : 0}, dept, post);
}

bool saveArrearsSetting(Db& db, const QString& dept, const QString& post, bool enabled)
{
    return keepRow(db, S("欠费提醒设置"), S("启用提醒"), {enabled ? 1 : 0}, dept, post);
}

// ---------------------------------------------------------------- expiry list

QList<ExpiryRow> expiringContracts(Db& db, const QList<qint64>& buildings, std::optional<int> daysAhead, const QDate& today,
                                   const QDate& from, const QDate& to)
{
    QList<ExpiryRow> out;
    // Without buildings the IN list would have no marks, which is not valid SQL.
    if (buildings.isEmpty()) return out;
    QVariantList binds;
    for (qint64 b : buildings) binds << b;
    const QString end = db.dialect().dateKey(S("h.终止日期"));
    QString window;
    if (daysAhead) {
        window = end + S(" <= ?");
        // Only an upper bound: with today 2024-01-10 and 30 days, contracts ending up to and
        // including 2024-02-09 qualify, as do those whose end has passed while 合同中止日期 is still
        // empty. from and to are not used in this case.
        binds << dateKeyOf(today.addDays(*daysAhead));
    } else {
        window = end + S(" >= ? AND ") + end + S(" <= ?");
        binds << dateKeyOf(from) << dateKeyOf(to);
    }
    // DISTINCT folds the rows that the unit join multiplies: a contract with three units in one
    // office would otherwise come three times. The buildings are bound before the window's dates
    // because IN (%1) stands before %2.
    QSqlQuery q = db.exec(S("SELECT DISTINCT g.GYD_DH, g.GYD_Name, h.座落, h.合同编号, h.对方单位, h.终止日期 FROM 合同信息 h "
                            "JOIN 合同单元信息 u ON u.合同ID = h.ID JOIN 室表 r ON r.S_ID = u.单元ID JOIN 楼表 b ON b.L_ID = r.L_ID "
                            "JOIN 设置管理处 g ON g.GYD_DH = b.管理处 WHERE r.L_ID IN (%1) AND h.合同中止日期 IS NULL AND %2 "
                            "ORDER BY g.GYD_DH, h.座落, h.对方单位, h.终止日期, h.合同编号")
                              .arg(bindMarks(buildings.size()), window),
                          binds);
    while (q.next())
        out << ExpiryRow{q.value(0).toString(), nullableText(q.value(1)), nullableText(q.value(2)),
                         q.value(3).toString(), nullableText(q.value(4)), toDate(q.value(5))};
    return out;
}

QList<BuildingNode> officeBuildings(Db& db, const QString& officeCode, const QList<qint64>& range)
{
    QList<BuildingNode> out;
    if (range.isEmpty()) return out;
    QVariantList binds{officeCode};
    for (qint64 b : range) binds << b;
    // Sorting by length before text puts numbers held as text in counting order: "2" comes before
    // "10", where a plain text sort would put "10" first.
    QSqlQuery q = db.exec(S("SELECT L_ID, 地址1, 字1, 地址2, 字2, 地址3, 字3, 地址4, 字4 FROM 楼表 WHERE 管理处 = ? AND L_ID IN (%1) "
                            "ORDER BY LENGTH(楼编号), 楼编号, LENGTH(地址1), 地址1, LENGTH(地址2), 地址2, LENGTH(地址3), 地址3, "
                            "LENGTH(地址4), 地址4, L_ID")
                              .arg(bindMarks(range.size())),
                          binds);
    while (q.next()) {
        QString address;
        for (int c = 1; c <= 8; ++c) address += nullableText(q.value(c));
        out << BuildingNode{q.value(0).toLongLong(), address};
    }
    return out;
}

// ---------------------------------------------------------------- due list

namespace {

// The reader of one value of a record: the text up to a comma or a line end
// (quoted text up to its closing quote); `atEnd` once the text is used up.
struct ValueReader {
    // A reference, not a copy: the text must outlive the reader.
    const QString& text;
    int pos = 0;
    int line = 1;

    bool atEnd() const { return pos >= text.size(); }

    QString next()
    {
        while (pos < text.size() && (text[pos] == QLatin1Char(' ') || text[pos] == QLatin1Char('\t'))) ++pos;
        QString value;
        if (pos < text.size() && text[pos] == QLatin1Char('"')) {
            // A quoted value may hold commas and line ends and keeps its blanks; a quote inside it
            // cannot be escaped. Without a closing quote the value runs to the end of the text.
            const int close = text.indexOf(QLatin1Char('"'), pos + 1);
            const int stop = close < 0 ? int(text.size()) : close;
            value = text.mid(pos + 1, stop - pos - 1);
            pos = close < 0 ? stop : close + 1;
            // Whatever stands between the closing quote and the separator is dropped: "A"x,5 gives
            // A and then 5.
            while (pos < text.size() && text[pos] != QLatin1Char(',') && text[pos] != QLatin1Char('\r') && text[pos] != QLatin1Char('\n'))
                ++pos;
        } else {
            const int start = pos;
            while (pos < text.size() && text[pos] != QLatin1Char(',') && text[pos] != QLatin1Char('\r') && text[pos] != QLatin1Char('\n'))
                ++pos;
            value = text.mid(start, pos - start).trimmed();
        }
        // The separator: a comma, or one line end (CR LF, CR or LF).
        if (pos < text.size()) {
            if (text[pos] == QLatin1Char(',')) {
                ++pos;
            } else {
                // CR LF must count as one line end; taken as two, the LF would yield an extra
                // empty value and shift the values after it.
                if (text[pos] == QLatin1Char('\r') && pos + 1 < text.size() && text[pos + 1] == QLatin1Char('\n')) ++pos;
                ++pos;
                ++line;
            }
        }
        return value;
    }
};

} // namespace

RulesRead parseRules(const QString& text)
{
    RulesRead out;
    ValueReader r{text};
    auto number = [&](const QString& v, const char* field, int* into) {
        const QString t = v.trimmed();
        if (t.isEmpty()) {
            *into = 0;
            return true;
        }
        bool ok = false;
        // Parsing as 64 bits first lets 40000 be answered with the range message instead of the
        // one for text that is no integer.
        const qlonglong n = t.toLongLong(&ok);
        if (!ok) {
            out.error = S("第%1行的%2“%3”不是整数。").arg(r.line).arg(S(field), t);
            return false;
        }
        if (n < -32768 || n > 32767) {
            out.error = S("第%1行的%2%3超出-32768至32767的范围。").arg(r.line).arg(S(field)).arg(n);
            return false;
        }
        *into = int(n);
        return true;
    };
    // A record is four values, and commas and line ends separate them alike. A line end after the
    // last value uses up the text, so it starts no further record.
    while (!r.atEnd()) {
        ReminderRule rule;
        rule.itemName = r.next();
        // fields and into run in step, in the order the values stand in the record. The rule joins
        // out.rules only after all three numbers were read, so a failed record is not in the
        // result.
        const char* fields[] = {"提醒日", "提醒日前月数", "提醒日后月数"};
        int* into[] = {&rule.dueDay, &rule.monthsByDueDay, &rule.monthsAfterDueDay};
        for (int f = 0; f < 3; ++f) {
            if (r.atEnd()) {
                out.error = S("第%1行的记录不完整（读到了文件末尾）。").arg(r.line);
                return out;
            }
            if (!number(r.next(), fields[f], into[f])) return out;
        }
        out.rules << rule;
    }
    return out;
}

QString rulesFilePath()
{
    return AppSettings::dataFile(S("应收帐款提醒设置.INI"));
}

std::optional<ReminderRule> ruleFor(const QList<ReminderRule>& rules, const QString& itemName)
{
    for (const ReminderRule& r : rules)
        if (r.itemName == itemName) return r;
    return std::nullopt;
}

QString cutOffMonth(const ReminderRule& rule, const QDate& today)
{
    // The due day itself still takes the first offset. With dueDay 10 and offsets 0 and 1,
    // 2024-03-10 gives 202403 and 2024-03-11 gives 202404, so from the 11th the March charges
    // count as due too.
    const int n = today.day() <= rule.dueDay ? rule.monthsByDueDay : rule.monthsAfterDueDay;
    // addMonths shortens the day where the target month lacks it: 31 January plus one month is the
    // end of February, so no month is skipped.
    return today.addMonths(n).toString(QStringLiteral("yyyyMM"));
}

QList<DueRow> dueReceivables(Db& db, const QList<qint64>& buildings, const QList<DueCondition>& conditions)
{
    QList<DueRow> out;
    if (buildings.isEmpty() || conditions.isEmpty()) return out;
    QVariantList binds;
    for (qint64 b : buildings) binds << b;
    QStringList items;
    for (const DueCondition& c : conditions) {
        items << S("(s.DH = ? AND w.ZJ_CNY < ?)");
        binds << c.itemCode << c.cutOff;
    }
    // The inner DISTINCT brings a contract's units down to one row per office; joined directly,
    // two units would double SUM(w.ZJ_JE). Grouping by s.XM merges item codes of the same name.
    QSqlQuery q =
        db.exec(S("SELECT o.GYD_DH, o.GYD_Name, h.合同编号, h.对方单位, h.座落, s.XM, MIN(w.ZJ_CNY), MAX(w.ZJ_CNY), SUM(w.ZJ_JE) "
                  "FROM WYZJ w JOIN 合同信息 h ON h.合同编号 = w.合同编号 JOIN SetupSFXM s ON s.DH = w.ZJ_LX "
                  "JOIN (SELECT DISTINCT g.GYD_DH, g.GYD_Name, u.合同ID FROM 合同单元信息 u JOIN 室表 r ON r.S_ID = u.单元ID "
                  "JOIN 楼表 b ON b.L_ID = r.L_ID JOIN 设置管理处 g ON g.GYD_DH = b.管理处 WHERE b.L_ID IN (%1)) o ON o.合同ID = h.ID "
                  "WHERE (%2) AND %3 "
                  "GROUP BY o.GYD_DH, o.GYD_Name, h.合同编号, h.对方单位, h.座落, s.XM "
                  "ORDER BY o.GYD_DH, o.GYD_Name, h.合同编号, h.对方单位, s.XM")
                    .arg(bindMarks(buildings.size()), items.join(S(" OR ")), receivables::condition(receivables::State::Owed, S("w"))),
                binds);
    while (q.next()) {
        DueRow r{q.value(0).toString(),    nullableText(q.value(1)), q.value(2).toString(),
                 nullableText(q.value(3)), nullableText(q.value(4)), nullableText(q.value(5)),
                 nullableText(q.value(6)), nullableText(q.value(7)), std::nullopt};
        // SUM is null when the group has no amount at all; amount then stays unset instead of
        // becoming zero.
        if (!q.value(8).isNull()) r.amount = Decimal::fromVariant(q.value(8));
        out << r;
    }
    return out;
}

QList<DueDetailRow> dueDetail(Db& db, const QString& contractNumber, const QString& itemName, const QString& firstMonth,
                              const QString& lastMonth)
{
    // The item is matched by name because the due list groups by name. Both months are included,
    // so firstMonth and lastMonth of a DueRow fit as they are.
    QSqlQuery q = db.exec(S("SELECT w.合同编号, h.对方单位, s.XM, w.ZJ_CNY, w.ZJ_JE FROM WYZJ w JOIN 合同信息 h ON h.合同编号 = w.合同编号 "
                            "JOIN SetupSFXM s ON s.DH = w.ZJ_LX WHERE h.合同编号 = ? AND s.XM = ? AND w.ZJ_CNY >= ? AND w.ZJ_CNY <= ? "
                            "ORDER BY w.ZJ_CNY, w.ZJ_ID"),
                          {contractNumber, itemName, firstMonth, lastMonth});
    QList<DueDetailRow> out;
    while (q.next()) {
        DueDetailRow r{q.value(0).toString(), nullableText(q.value(1)), nullableText(q.value(2)), nullableText(q.value(3)), std::nullopt};
        if (!q.value(4).isNull()) r.amount = Decimal::fromVariant(q.value(4));
        out << r;
    }
    return out;
}

} // namespace ending::reminders
