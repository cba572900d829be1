/*
 * Finds, creates and itemises owner notices in the database. searchOwnerNotices lists stored
 * notices of one month and format; generateOwnerNotices stores one for each owner with matching
 * receivables and reads the new ones back; noticeItems collects the receivables linked to a notice
 * through 收费通知ID. Values are bound to ? marks by position, so each bind list must be filled in the
 * order the marks stand in the SQL text.
 */
#include "ownerbilling/ownernotices.h"

#include <QSqlQuery>

#include "common/dateparse.h"
#include "common/db.h"
#include "common/text.h"
#include "notices/noticedata.h"
#include "receivables/receivablestate.h"

namespace ownerbilling {

namespace {

// Appends the values to binds as a side effect, so it must be called when the binds of all earlier
// marks are already in the list. An empty list becomes a condition that no row meets and binds
// nothing, since IN needs at least one value.
QString noticeInList(const QString& column, const QStringList& values, QVariantList& binds)
{
    if (values.isEmpty()) return QStringLiteral("1=0");
    for (const QString& v : values) binds << v;
    return column + QStringLiteral(" IN (") + bindMarks(values.size()) + QLatin1Char(')');
}

// Expects ID, month, amount, creation date, owner and amount in words as columns 0 to 5, which
// both queries using it select first. The owner's name and area are not set here.
OwnerNoticeRecord noticeRecordOf(const QSqlQuery& q)
{
    OwnerNoticeRecord r;
    r.id = q.value(0).toLongLong();
    r.month = nullableText(q.value(1));
    // A null amount stays an empty text instead of becoming a number.
    r.amountDue = q.value(2).isNull() ? QString() : Decimal::fromVariant(q.value(2)).toPlainString();
    r.created = userDateText(toDate(q.value(3)));
    r.owner = nullableText(q.value(4));
    r.inWords = nullableText(q.value(5));
    return r;
}

} // namespace

QList<OwnerNoticeRecord> searchOwnerNotices(Db& db, const QStringList& owners, const QString& month, const QString& format)
{
    const Dialect& d = db.dialect();
    // The two months belong to the area subquery, whose marks come first in the finished
    // statement.
    QVariantList binds{month, month};
    // The area is what the owner holds in the notice month: a property starting in that month
    // counts, one ending in it no longer does, and one without an end date still does.
    const QString areas = S("SELECT 业主编号, SUM(面积) AS 面积 FROM 业主产业 WHERE 起始日期 IS NOT NULL AND ") + d.monthKey(S("起始日期")) +
                          S(" <= ? AND (中止日期 IS NULL OR ") + d.monthKey(S("中止日期")) + S(" > ?) GROUP BY 业主编号");
    // The area is joined with LEFT JOIN so that an owner holding no property in the month still
    // has the notice listed. The owner table is an inner join, so a notice needs its owner's
    // record to appear.
    QString sql = S("SELECT n.ID, n.单据年月, n.本月应收, n.生成日期, n.业主编号, n.大写, o.业主姓名, a.面积 FROM 收费通知单信息 n "
                    "JOIN 业主信息 o ON o.业主编号 = n.业主编号 LEFT JOIN (") +
                  areas + S(") a ON a.业主编号 = n.业主编号 WHERE ") + noticeInList(S("n.业主编号"), owners, binds) +
                  S(" AND n.单据年月 = ? AND n.格式 = ? ORDER BY n.业主编号, n.ID");
    // Added after noticeInList has bound the owners, giving the order month, month, owners, month,
    // format.
    binds << month << format;
    QSqlQuery q = db.exec(sql, binds);
    QList<OwnerNoticeRecord> out;
    while (q.next()) {
        OwnerNoticeRecord r = noticeRecordOf(q);
        r.ownerName = nullableText(q.value(6));
        r.area = Decimal::fromVariant(q.value(7));
        out << r;
    }
    return out;
}

QList<OwnerNoticeRecord> generateOwnerNotices(Db& db, const QString& deptNo, const QStringList& owners, const QString& month,
                                              const QString& format, const QStringList& items, const QDate& today)
{
    // The receivables of one owner a notice takes: of the department, charged in the
    // month, of one of the items (open and on no notice: the shared step's test).
    auto rowsOf = [&](const QString& owner, QVariantList& binds) {
        // These three match the marks in the text below; noticeInList adds the items after them.
        binds << owner << month << deptNo;
        return S("w.业主编号 = ? AND w.ZJ_CNY = ? AND w.收费部门 = ? AND ") + noticeInList(S("w.ZJ_LX"), items, binds);
    };
    // The owners that have such receivables now.
    QStringList due;
    {
        QVariantList binds{month, deptNo};
        // Owner and item tests are built in statements of their own because each fills binds.
        // Inside one concatenation the order of the two calls would not be guaranteed, and owners
        // could be bound to the marks of the items.
        const QString ownerTest = noticeInList(S("w.业主编号"), owners, binds);
        const QString itemTest = noticeInList(S("w.ZJ_LX"), items, binds);
        const QString sql = S("SELECT DISTINCT w.业主编号 FROM WYZJ w WHERE w.ZJ_CNY = ? AND w.收费部门 = ? AND ") +
                            receivables::lacks(receivables::Mark::OnNotice, S("w")) + S(" AND ") + ownerTest + S(" AND ") + itemTest +
                            S(" ORDER BY w.业主编号");
        // The owners are read into a list in full, and the query ends with this block before the
        // first notice is stored.
        QSqlQuery q = db.exec(sql, binds);
        while (q.next()) due << q.value(0).toString();
    }
    QList<qint64> made;
    for (const QString& owner : due) {
        QVariantList binds;
        const QString rows = rowsOf(owner, binds);
        // A notice whose rows cancel out is still the owner's notice of the month.
        const qint64 id = notices::storeLinkedNotice(db, {{S("业主编号")}, {owner}, month, format, today}, rows, binds,
                                                     notices::NoticeTakes::Open, /*keepZeroTotal=*/true);
        // An ID of 0 is not collected, so that owner adds nothing to the result.
        if (id) made << id;
    }
    QList<OwnerNoticeRecord> out;
    // Leaves before the ID query, which therefore runs with at least one ID.
    if (made.isEmpty()) return out;
    const Dialect& d = db.dialect();
    // The records are read back by ID, so they show the stored amounts and wording. The order is
    // by owner, then ID, as in the search.
    QSqlQuery q = db.exec(S("SELECT ID, 单据年月, 本月应收, 生成日期, 业主编号, 大写 FROM 收费通知单信息 WHERE ") + d.inIdList(S("ID")) +
                              S(" ORDER BY 业主编号, ID"),
                          {d.idListParam(made)});
    while (q.next()) out << noticeRecordOf(q);
    return out;
}

NoticeItems noticeItems(Db& db, qint64 noticeId)
{
    NoticeItems out;
    // The reads below go by column position, so a column inserted in the middle shifts all that
    // follow. Parking data is joined with LEFT JOIN because a receivable without a parking
    // registration must still give a line.
    QSqlQuery q = db.exec(S("SELECT w.ZJ_LX, s.XM, w.上次抄见数, w.本次抄见数, w.实耗数, w.单价, w.ZJ_JE, w.日期范围, w.费用说明, w.倍率, "
                            "w.固定补贴金额, w.附加费率, w.附加费, w.分摊金额, w.表具种类, w.表具编号, c.车位编号, c.车库编号, c.牌照号, "
                            "c.停车证编号 FROM WYZJ w JOIN SetupSFXM s ON s.DH = w.ZJ_LX LEFT JOIN 车位申请登记表 c ON c.登记ID = w.DJ_ID "
                            "WHERE w.收费通知ID = ? ORDER BY w.ZJ_LX, w.ZJ_ID"),
                          {noticeId});
    while (q.next()) {
        NoticeItemLine l;
        l.itemCode = q.value(0).isNull() ? S("0") : q.value(0).toString();
        l.itemName = nullableText(q.value(1));
        l.previousReading = Decimal::fromVariant(q.value(2));
        l.currentReading = Decimal::fromVariant(q.value(3));
        l.usage = Decimal::fromVariant(q.value(4));
        l.unitPrice = Decimal::fromVariant(q.value(5));
        l.amount = Decimal::fromVariant(q.value(6));
        l.dateRange = nullableText(q.value(7));
        l.feeNote = nullableText(q.value(8));
        // For these fields a null must stay distinct from zero: it gives an empty text, so nothing
        // is printed for it.
        auto plain = [&](int i) { return q.value(i).isNull() ? QString() : Decimal::fromVariant(q.value(i)).toPlainString(); };
        l.multiplier = plain(9);
        l.fixedSubsidy = plain(10);
        l.surchargeRate = plain(11);
        l.surcharge = plain(12);
        l.sharedAmount = plain(13);
        l.meterKind = nullableText(q.value(14));
        l.meterNo = nullableText(q.value(15));
        l.spaceNo = nullableText(q.value(16));
        l.garageNo = nullableText(q.value(17));
        l.plateNo = nullableText(q.value(18));
        l.permitNo = nullableText(q.value(19));
        out.lines << l;
    }
    // A notice without lines gets one default line, so a column field in the layout still draws
    // one row.
    if (out.lines.isEmpty()) out.lines << NoticeItemLine{};
    // Summed from the receivables alone, without the joins, so the total does not depend on how
    // many lines the query above returned. With no receivables SUM gives null, and the total is an
    // empty text instead of "0.00".
    const QVariant sum = db.scalar(S("SELECT SUM(ZJ_JE) FROM WYZJ WHERE 收费通知ID = ?"), {noticeId});
    out.total = sum.isNull() ? QString() : Decimal::fromVariant(sum).toString(2);
    return out;
}

} // namespace ownerbilling
