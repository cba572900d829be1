/*
 * Reads what a payment notice prints from the fee lines in WYZJ: items summed by display name or
 * single detail lines, plus totals and sums per item. The batch functions take many notice ids in
 * one query and return a hash by id; most single-notice versions just call them with a list of
 * one. NoticeContents::load runs the batch queries for a whole set, after which fill and itemSum
 * answer from memory. loadNoticeContent reads a single notice directly.
 */
#include "notices/noticecontent.h"

#include <QHash>
#include <QMap>
#include <QSqlQuery>
#include <QVariant>

#include "common/dateparse.h"
#include "common/db.h"
#include "common/text.h"

namespace notices {

namespace {

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// A stored number as plain text, without fixed decimals; empty when there is none.
QString plainNumber(const QVariant& v)
{
    return v.isNull() ? QString() : Decimal::fromVariant(v).toPlainString();
}

} // namespace

// Expects one leading character, a date, "至", a date and "止". In "自2024-01-01至2024-01-31止" the "至"
// is at 11 and the "止" at 22, so mid(1, 10) and mid(12, 10) cut out the two dates.
DateBounds dateRangeBounds(const QString& range)
{
    DateBounds out;
    const int to = range.indexOf(S("至"));
    const int end = to < 0 ? -1 : range.indexOf(S("止"), to + 1);
    if (end < 0) return out; // no "至" or no "止" after it: no dates at all
    out.start = parseUserDate(range.mid(1, to - 1));
    out.end = parseUserDate(range.mid(to + 1, end - to - 1));
    return out;
}

notices::noticeprint::Header noticeHeader(const NoticeRow& row)
{
    notices::noticeprint::Header h;
    h.ContractNo = row.contractNo;
    h.CustomerNo = row.customerNo;
    h.CustomerName = row.customerName;
    h.Address = row.location;
    h.BillMonth = row.month;
    h.AmountDue = row.amount.toPlainString();
    h.AmountInWords = row.inWords;
    h.CreatedOn = userDateText(row.created);
    h.Area = row.area;
    h.Number = QString::number(row.id);
    return h;
}

// Adds up the fee lines of each notice by display name, so that several fee items sharing one name
// print as one. The inner join leaves out lines whose ZJ_LX has no entry in SetupSFXM. Every id
// asked for gets an entry, empty if it has no lines. The ids should be distinct, since a repeated
// one would have its items appended again.
QHash<qint64, QList<notices::noticeprint::Item>> noticeItems(Db& db, const QList<qint64>& noticeIds)
{
    struct Line {
        QString first, last;
        Decimal amount;
        QDate start, end;
    };
    // The inner QMap keeps its keys sorted, so the items of a notice come out in the order of
    // their display names.
    QHash<qint64, QMap<QString, Line>> notices;
    notices.reserve(noticeIds.size());
    QSqlQuery q = db.exec(S("SELECT w.收费通知ID, s.显示名称, w.ZJ_CNY, w.ZJ_JE, w.日期范围 FROM WYZJ w JOIN SetupSFXM s ON s.DH = w.ZJ_LX "
                            "WHERE ") +
                              db.dialect().inIdList(S("w.收费通知ID")),
                          {db.dialect().idListParam(noticeIds)});
    while (q.next()) {
        Line& l = notices[q.value(0).toLongLong()][text(q.value(1))];
        const QString month = text(q.value(2));
        if (!month.isEmpty()) {
            // Months are compared as text, which gives the order of time as long as they are all
            // "YYYYMM": "202312" sorts before "202401". Lines without a month do not count, or an
            // empty text would always be the earliest.
            if (l.first.isEmpty() || month < l.first) l.first = month;
            if (l.last.isEmpty() || month > l.last) l.last = month;
        }
        l.amount += Decimal::fromVariant(q.value(3));
        // The amount has been added by now, so a line without a date range still counts in the
        // sum.
        if (q.value(4).isNull()) continue;
        const DateBounds b = dateRangeBounds(q.value(4).toString());
        // The start and end are widened separately, and an invalid date never replaces a valid
        // one.
        if (b.start.isValid() && (!l.start.isValid() || b.start < l.start)) l.start = b.start;
        if (b.end.isValid() && (!l.end.isValid() || b.end > l.end)) l.end = b.end;
    }
    QHash<qint64, QList<notices::noticeprint::Item>> out;
    out.reserve(noticeIds.size());
    for (qint64 id : noticeIds) {
        QList<notices::noticeprint::Item>& items = out[id];
        // value() returns an empty map for a notice without lines and adds nothing to the hash.
        const QMap<QString, Line> lines = notices.value(id);
        for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
            const Line& l = it.value();
            notices::noticeprint::Item item;
            item.DisplayName = it.key();
            // A single month prints alone, several as first and last: 202401, 202402 and 202403
            // give "202401-202403". With no month at all both are empty and so is the text.
            item.MonthText = l.first == l.last ? l.first : l.first + QLatin1Char('-') + l.last;
            item.Amount = l.amount;
            item.DateRange = userDateText(l.start) + S("至") + userDateText(l.end);
            items << item;
        }
    }
    return out;
}

QList<notices::noticeprint::Item> noticeItems(Db& db, qint64 noticeId)
{
    return noticeItems(db, QList<qint64>{noticeId}).value(noticeId);
}

// Returns the fee lines one by one. The left join keeps lines that have no parking registration,
// leaving their space, garage, plate and permit texts empty. The order by notice, ZJ_LX and ZJ_ID
// matters beyond looks: itemPrintRows merges neighbours and needs equal codes side by side.
QHash<qint64, QList<notices::noticeprint::Detail>> noticeDetails(Db& db, const QList<qint64>& noticeIds, bool withRemark)
{
    QSqlQuery q = db.exec(S("SELECT w.收费通知ID, w.ZJ_LX, w.上次抄见数, w.本次抄见数, w.实耗数, w.单价, w.ZJ_JE, w.日期范围, w.费用说明, "
                            "w.倍率, w.固定补贴金额, w.附加费率, w.附加费, w.分摊金额, w.表具种类, w.表具编号, r.车位编号, r.车库编号, "
                            "r.牌照号, r.停车证编号, w.ZJ_CNY, w.帐期, w.备注 FROM WYZJ w LEFT JOIN 车位申请登记表 r ON r.登记ID = w.DJ_ID "
                            "WHERE ") +
                              db.dialect().inIdList(S("w.收费通知ID")) + S(" ORDER BY w.收费通知ID, w.ZJ_LX, w.ZJ_ID"),
                          {db.dialect().idListParam(noticeIds)});
    QHash<qint64, QList<notices::noticeprint::Detail>> out;
    out.reserve(noticeIds.size());
    while (q.next()) {
        // The value indexes follow the column order of the SELECT, so a column put in the middle
        // shifts all those after it; the remark is column 22.
        notices::noticeprint::Detail d;
        d.ItemCode = q.value(1).isNull() ? QStringLiteral("0") : q.value(1).toString();
        d.PreviousReading = Decimal::fromVariant(q.value(2));
        d.CurrentReading = Decimal::fromVariant(q.value(3));
        d.Usage = Decimal::fromVariant(q.value(4));
        d.UnitPrice = Decimal::fromVariant(q.value(5));
        d.Amount = Decimal::fromVariant(q.value(6));
        d.DateRange = text(q.value(7));
        d.FeeNote = text(q.value(8));
        // The remark joins the fee note after a blank, which then leads the text if the note
        // itself is empty.
        if (withRemark && !q.value(22).isNull()) d.FeeNote += QLatin1Char(' ') + q.value(22).toString();
        d.Multiplier = plainNumber(q.value(9));
        d.FixedSubsidy = plainNumber(q.value(10));
        d.SurchargeRate = plainNumber(q.value(11));
        d.Surcharge = plainNumber(q.value(12));
        d.SharedAmount = plainNumber(q.value(13));
        d.MeterKind = text(q.value(14));
        d.MeterNo = text(q.value(15));
        d.SpaceNo = text(q.value(16));
        d.GarageNo = text(q.value(17));
        d.PlateNo = text(q.value(18));
        d.PermitNo = text(q.value(19));
        d.ChargeMonth = text(q.value(20));
        d.AccountPeriod = text(q.value(21));
        out[q.value(0).toLongLong()].append(std::move(d));
    }
    for (qint64 id : noticeIds) {
        QList<notices::noticeprint::Detail>& lines = out[id];
        // A notice without lines gets one blank detail, so a list returned for a requested id is
        // never empty.
        if (lines.isEmpty()) lines << notices::noticeprint::Detail{};
    }
    return out;
}

QList<notices::noticeprint::Detail> noticeDetails(Db& db, qint64 noticeId, bool withRemark)
{
    return noticeDetails(db, QList<qint64>{noticeId}, withRemark).value(noticeId);
}

// Merges neighbouring rows of the same item code into one, which carries the fields of the last
// row and the sum of the amounts. Two rows of one code with 100 and 50 become one row of 150 with
// the second row's readings. Codes in the order A, B, A would stay three rows, so the input has to
// be sorted by code.
QList<notices::noticeprint::Detail> itemPrintRows(const QList<notices::noticeprint::Detail>& receivables)
{
    QList<notices::noticeprint::Detail> out;
    for (const notices::noticeprint::Detail& d : receivables) {
        if (out.isEmpty() || out.last().ItemCode != d.ItemCode) {
            out << d;
            continue;
        }
        // The sum is taken before the row is overwritten, as the assignment replaces the amount
        // gathered so far.
        const Decimal sum = out.last().Amount + d.Amount;
        out.last() = d;
        out.last().Amount = sum;
    }
    // Even an empty input yields one blank row.
    if (out.isEmpty()) out << notices::noticeprint::Detail{};
    return out;
}

QHash<qint64, QString> noticeTotals(Db& db, const QList<qint64>& noticeIds)
{
    QHash<qint64, QString> out;
    out.reserve(noticeIds.size());
    // Every id starts at "0" and keeps it if it has no lines or just null amounts. NoticeContents
    // also relies on this: an id present in the totals is one that was loaded.
    for (qint64 id : noticeIds) out.insert(id, QStringLiteral("0"));
    QSqlQuery q = db.exec(S("SELECT 收费通知ID, SUM(ZJ_JE) FROM WYZJ WHERE ") + db.dialect().inIdList(S("收费通知ID")) +
                              S(" GROUP BY 收费通知ID"),
                          {db.dialect().idListParam(noticeIds)});
    while (q.next())
        if (!q.value(1).isNull()) out.insert(q.value(0).toLongLong(), Decimal::fromVariant(q.value(1)).toString(2));
    return out;
}

QString noticeTotal(Db& db, qint64 noticeId)
{
    return noticeTotals(db, QList<qint64>{noticeId}).value(noticeId);
}

// Gives the codes of the type's items marked 显示明细 = 1, in the order of their setup. For a type by
// display name, 收费项目 holds a name that may match several codes, hence the further sort by s.DH. An
// empty result passed to noticeDetailLines means no filter there, so all lines are listed.
QStringList detailItemCodes(Db& db, const QString& typeName, bool byDisplayName)
{
    QStringList out;
    QSqlQuery q = db.exec(byDisplayName ? S("SELECT s.DH FROM 通知单类型对应收费项目 t JOIN SetupSFXM s ON s.显示名称 = t.收费项目 "
                                            "WHERE t.类型 = ? AND t.显示明细 = 1 ORDER BY t.ID, s.DH")
                                        : S("SELECT s.DH FROM 通知单类型对应收费项目 t JOIN SetupSFXM s ON s.DH = t.收费项目 "
                                            "WHERE t.类型 = ? AND t.显示明细 = 1 ORDER BY t.ID"),
                          {typeName});
    while (q.next()) out << q.value(0).toString();
    return out;
}

// Returns the lines of the detail list, with the item's name from SetupSFXM; lines without an
// entry there are left out. Unlike noticeDetails it adds no blank line, and a notice without lines
// has no entry in the hash.
QHash<qint64, QList<notices::noticeprint::DetailLine>> noticeDetailLines(Db& db, const QList<qint64>& noticeIds, bool byDisplayName,
                                                                const QStringList& codes)
{
    // Binds go by position: the whole id list is one parameter and comes first, as its condition
    // does in the SQL, and the codes follow in the order of their marks.
    QVariantList binds{db.dialect().idListParam(noticeIds)};
    QString sql = S("SELECT w.ZJ_LX, s.XM, w.ZJ_CNY, w.ZJ_JE, w.日期范围, w.表具种类, w.表具编号, w.上次抄见数, w.本次抄见数, w.实耗数, "
                    "w.单价, w.倍率, w.固定补贴金额, w.附加费率, w.附加费, w.分摊金额, w.备注, w.费用说明, r.车位编号, r.车库编号, "
                    "r.牌照号, r.停车证编号, w.帐期, w.收费通知ID FROM WYZJ w JOIN SetupSFXM s ON s.DH = w.ZJ_LX "
                    "LEFT JOIN 车位申请登记表 r ON r.登记ID = w.DJ_ID WHERE ") +
                  db.dialect().inIdList(S("w.收费通知ID"));
    if (!codes.isEmpty()) {
        sql += S(" AND w.ZJ_LX IN (") + bindMarks(codes.size()) + QLatin1Char(')');
        for (const QString& c : codes) binds << c;
    }
    // Within a notice the lines are grouped by the name the type uses, and ZJ_ID gives lines of
    // one item a fixed order.
    sql += byDisplayName ? S(" ORDER BY w.收费通知ID, s.显示名称, w.ZJ_ID") : S(" ORDER BY w.收费通知ID, s.XM, w.ZJ_ID");
    QSqlQuery q = db.exec(sql, binds);
    QHash<qint64, QList<notices::noticeprint::DetailLine>> out;
    out.reserve(noticeIds.size());
    while (q.next()) {
        notices::noticeprint::DetailLine l;
        l.ItemCode = text(q.value(0));
        l.ItemName = text(q.value(1));
        l.ChargeMonth = text(q.value(2));
        l.Amount = Decimal::fromVariant(q.value(3));
        l.DateRange = text(q.value(4));
        l.MeterKind = text(q.value(5));
        l.MeterNo = text(q.value(6));
        l.PreviousReading = Decimal::fromVariant(q.value(7));
        l.CurrentReading = Decimal::fromVariant(q.value(8));
        l.Usage = Decimal::fromVariant(q.value(9));
        l.UnitPrice = Decimal::fromVariant(q.value(10));
        l.Multiplier = plainNumber(q.value(11));
        l.FixedSubsidy = plainNumber(q.value(12));
        l.SurchargeRate = plainNumber(q.value(13));
        l.Surcharge = plainNumber(q.value(14));
        l.SharedAmount = plainNumber(q.value(15));
        l.Remark = text(q.value(16));
        l.FeeNote = text(q.value(17));
        l.SpaceNo = text(q.value(18));
        l.GarageNo = text(q.value(19));
        l.PlateNo = text(q.value(20));
        l.PermitNo = text(q.value(21));
        l.AccountPeriod = text(q.value(22));
        out[q.value(23).toLongLong()].append(std::move(l));
    }
    return out;
}

QList<notices::noticeprint::DetailLine> noticeDetailLines(Db& db, qint64 noticeId, bool byDisplayName, const QStringList& codes)
{
    return noticeDetailLines(db, QList<qint64>{noticeId}, byDisplayName, codes).value(noticeId);
}

namespace {

// Takes the code by value and shortens the copy: "01  " becomes "01", while leading blanks stay.
QString withoutTrailingBlanks(QString code)
{
    while (code.endsWith(QLatin1Char(' '))) code.chop(1);
    return code;
}

} // namespace

Decimal noticeItemSum(Db& db, qint64 noticeId, const QString& itemCode)
{
    const QVariant sum =
        db.scalar(S("SELECT SUM(ZJ_JE) FROM WYZJ WHERE 收费通知ID = ? AND ZJ_LX = ?"), {noticeId, withoutTrailingBlanks(itemCode)});
    // SUM is null when no line matches or no amount is set, which counts as zero here.
    return sum.isNull() ? Decimal() : Decimal::fromVariant(sum).round(2);
}

// Holds just the codes that have an amount; a missing code is for the reader to take as zero, as
// itemSum does.
QHash<qint64, QHash<QString, Decimal>> noticeItemSums(Db& db, const QList<qint64>& noticeIds)
{
    QHash<qint64, QHash<QString, Decimal>> out;
    out.reserve(noticeIds.size());
    QSqlQuery q = db.exec(S("SELECT 收费通知ID, ZJ_LX, SUM(ZJ_JE) FROM WYZJ WHERE ") + db.dialect().inIdList(S("收费通知ID")) +
                              S(" AND ZJ_LX IS NOT NULL GROUP BY 收费通知ID, ZJ_LX"),
                          {db.dialect().idListParam(noticeIds)});
    while (q.next())
        if (!q.value(2).isNull()) out[q.value(0).toLongLong()].insert(q.value(1).toString(), Decimal::fromVariant(q.value(2)).round(2));
    return out;
}

NoticeContents NoticeContents::load(Db& db, const QList<qint64>& noticeIds, bool byDisplayName, bool second,
                                   const QStringList& detailCodes)
{
    NoticeContents c;
    c.m_byDisplayName = byDisplayName;
    c.m_second = second;
    // With no ids nothing is queried; the totals stay empty, so fill returns false and itemSum
    // nothing for any id.
    if (noticeIds.isEmpty()) return c;
    if (byDisplayName)
        c.m_items = noticeItems(db, noticeIds);
    else
        c.m_details = noticeDetails(db, noticeIds, second);
    c.m_totals = noticeTotals(db, noticeIds);
    if (second) {
        c.m_detailLines = noticeDetailLines(db, noticeIds, byDisplayName, detailCodes);
        c.m_itemSums = noticeItemSums(db, noticeIds);
    }
    return c;
}

// Copies the loaded content into the notice. For an id that was not loaded it returns false and
// leaves the notice untouched. Either items or details is set, according to the type, and the
// other keeps what it held.
bool NoticeContents::fill(qint64 noticeId, notices::noticeprint::Notice& notice) const
{
    if (!m_totals.contains(noticeId)) return false;
    if (m_byDisplayName)
        notice.items = m_items.value(noticeId);
    else
        notice.details = m_details.value(noticeId);
    notice.total = m_totals.value(noticeId);
    if (m_second) {
        // The merging is done on the notice's own copy; m_details keeps the single lines, so fill
        // can be repeated with the same result.
        if (!m_byDisplayName) notice.details = itemPrintRows(notice.details);
        notice.detailLines = m_detailLines.value(noticeId);
    }
    return true;
}

std::optional<Decimal> NoticeContents::itemSum(qint64 noticeId, const QString& itemCode) const
{
    // Nothing returned means the sums were not loaded for this notice; a loaded notice without a
    // line of this code gives a zero amount instead.
    if (!m_second || !m_totals.contains(noticeId)) return std::nullopt;
    return m_itemSums.value(noticeId).value(withoutTrailingBlanks(itemCode));
}

// Reads one notice with fresh queries. The details come line by line, not merged by itemPrintRows,
// and detailLines is not filled.
void loadNoticeContent(Db& db, qint64 noticeId, bool byDisplayName, notices::noticeprint::Notice& notice, bool withRemark)
{
    if (byDisplayName)
        notice.items = noticeItems(db, noticeId);
    else
        notice.details = noticeDetails(db, noticeId, withRemark);
    notice.total = noticeTotal(db, noticeId);
}

} // namespace notices
