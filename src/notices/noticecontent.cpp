#include "notices/noticecontent.h"

#include <QMap>
#include <QSqlQuery>
#include <QVariant>

#include "common/dateparse.h"
#include "common/db.h"

namespace notices {

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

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

noticeprint::Header noticeHeader(const NoticeRow& row)
{
    noticeprint::Header h;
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

QList<noticeprint::Item> noticeItems(Db& db, qint64 noticeId)
{
    struct Line {
        QString first, last;
        Decimal amount;
        QDate start, end;
    };
    QMap<QString, Line> lines;
    QSqlQuery q = db.exec(S("SELECT s.显示名称, w.ZJ_CNY, w.ZJ_JE, w.日期范围 FROM WYZJ w JOIN SetupSFXM s ON s.DH = w.ZJ_LX "
                            "WHERE w.收费通知ID = ?"),
                          {noticeId});
    while (q.next()) {
        Line& l = lines[text(q.value(0))];
        const QString month = text(q.value(1));
        if (!month.isEmpty()) {
            if (l.first.isEmpty() || month < l.first) l.first = month;
            if (l.last.isEmpty() || month > l.last) l.last = month;
        }
        l.amount += Decimal::fromVariant(q.value(2));
        if (q.value(3).isNull()) continue;
        const DateBounds b = dateRangeBounds(q.value(3).toString());
        if (b.start.isValid() && (!l.start.isValid() || b.start < l.start)) l.start = b.start;
        if (b.end.isValid() && (!l.end.isValid() || b.end > l.end)) l.end = b.end;
    }
    QList<noticeprint::Item> out;
    for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
        const Line& l = it.value();
        noticeprint::Item item;
        item.DisplayName = it.key();
        item.MonthText = l.first == l.last ? l.first : l.first + QLatin1Char('-') + l.last;
        item.Amount = l.amount;
        item.DateRange = userDateText(l.start) + S("至") + userDateText(l.end);
        out << item;
    }
    return out;
}

QList<noticeprint::Detail> noticeDetails(Db& db, qint64 noticeId)
{
    QSqlQuery q = db.exec(S("SELECT w.ZJ_LX, w.上次抄见数, w.本次抄见数, w.实耗数, w.单价, w.ZJ_JE, w.日期范围, w.费用说明, w.倍率, "
                            "w.固定补贴金额, w.附加费率, w.附加费, w.分摊金额, w.表具种类, w.表具编号, r.车位编号, r.车库编号, r.牌照号, "
                            "r.停车证编号, w.ZJ_CNY, w.帐期 FROM WYZJ w LEFT JOIN 车位申请登记表 r ON r.登记ID = w.DJ_ID "
                            "WHERE w.收费通知ID = ? ORDER BY w.ZJ_LX, w.ZJ_ID"),
                          {noticeId});
    QList<noticeprint::Detail> out;
    while (q.next()) {
        noticeprint::Detail d;
        d.ItemCode = q.value(0).isNull() ? QStringLiteral("0") : q.value(0).toString();
        d.PreviousReading = Decimal::fromVariant(q.value(1));
        d.CurrentReading = Decimal::fromVariant(q.value(2));
        d.Usage = Decimal::fromVariant(q.value(3));
        d.UnitPrice = Decimal::fromVariant(q.value(4));
        d.Amount = Decimal::fromVariant(q.value(5));
        d.DateRange = text(q.value(6));
        d.FeeNote = text(q.value(7));
        d.Multiplier = plainNumber(q.value(8));
        d.FixedSubsidy = plainNumber(q.value(9));
        d.SurchargeRate = plainNumber(q.value(10));
        d.Surcharge = plainNumber(q.value(11));
        d.SharedAmount = plainNumber(q.value(12));
        d.MeterKind = text(q.value(13));
        d.MeterNo = text(q.value(14));
        d.SpaceNo = text(q.value(15));
        d.GarageNo = text(q.value(16));
        d.PlateNo = text(q.value(17));
        d.PermitNo = text(q.value(18));
        d.ChargeMonth = text(q.value(19));
        d.AccountPeriod = text(q.value(20));
        out << d;
    }
    if (out.isEmpty()) out << noticeprint::Detail{};
    return out;
}

QList<noticeprint::Detail> itemPrintRows(const QList<noticeprint::Detail>& receivables)
{
    QList<noticeprint::Detail> out;
    for (const noticeprint::Detail& d : receivables) {
        if (out.isEmpty() || out.last().ItemCode != d.ItemCode) {
            out << d;
            continue;
        }
        const Decimal sum = out.last().Amount + d.Amount;
        out.last() = d;
        out.last().Amount = sum;
    }
    if (out.isEmpty()) out << noticeprint::Detail{};
    return out;
}

QString noticeTotal(Db& db, qint64 noticeId)
{
    const QVariant sum = db.scalar(S("SELECT SUM(ZJ_JE) FROM WYZJ WHERE 收费通知ID = ?"), {noticeId});
    return sum.isNull() ? QStringLiteral("0") : Decimal::fromVariant(sum).toString(2);
}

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

QList<noticeprint::DetailLine> noticeDetailLines(Db& db, qint64 noticeId, bool byDisplayName, const QStringList& codes)
{
    QVariantList binds{noticeId};
    QString sql = S("SELECT w.ZJ_LX, s.XM, w.ZJ_CNY, w.ZJ_JE, w.日期范围, w.表具种类, w.表具编号, w.上次抄见数, w.本次抄见数, w.实耗数, "
                    "w.单价, w.倍率, w.固定补贴金额, w.附加费率, w.附加费, w.分摊金额, w.备注, w.费用说明, r.车位编号, r.车库编号, "
                    "r.牌照号, r.停车证编号, w.帐期 FROM WYZJ w JOIN SetupSFXM s ON s.DH = w.ZJ_LX "
                    "LEFT JOIN 车位申请登记表 r ON r.登记ID = w.DJ_ID WHERE w.收费通知ID = ?");
    if (!codes.isEmpty()) {
        QStringList marks;
        for (const QString& c : codes) {
            marks << QStringLiteral("?");
            binds << c;
        }
        sql += S(" AND w.ZJ_LX IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    sql += byDisplayName ? S(" ORDER BY s.显示名称, w.ZJ_ID") : S(" ORDER BY s.XM, w.ZJ_ID");
    QSqlQuery q = db.exec(sql, binds);
    QList<noticeprint::DetailLine> out;
    while (q.next()) {
        noticeprint::DetailLine l;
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
        out << l;
    }
    return out;
}

Decimal noticeItemSum(Db& db, qint64 noticeId, const QString& itemCode)
{
    QString code = itemCode;
    while (code.endsWith(QLatin1Char(' '))) code.chop(1);
    const QVariant sum = db.scalar(S("SELECT SUM(ZJ_JE) FROM WYZJ WHERE 收费通知ID = ? AND ZJ_LX = ?"), {noticeId, code});
    return sum.isNull() ? Decimal() : Decimal::fromVariant(sum).round(2);
}

void loadNoticeContent(Db& db, qint64 noticeId, bool byDisplayName, noticeprint::Notice& notice)
{
    if (byDisplayName)
        notice.items = noticeItems(db, noticeId);
    else
        notice.details = noticeDetails(db, noticeId);
    notice.total = noticeTotal(db, noticeId);
}

} // namespace notices
