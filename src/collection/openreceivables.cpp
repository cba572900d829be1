#include "collection/openreceivables.h"

#include <QSet>
#include <QSqlQuery>

#include "common/db.h"

namespace collection {

namespace {

// Not collected, on no receipt and not settled: the test every payer kind shares.
const char* kOpenForAll = "w.ZJ_SKRQ IS NULL AND w.发票号码 IS NULL AND w.票据入库单编号 IS NULL AND w.ZJ_Jzrq IS NULL";

bool numericKind(PayerKind kind)
{
    return kind == PayerKind::Household || kind == PayerKind::ParkingRegistration || kind == PayerKind::ParkingOwned;
}

QString payerColumn(PayerKind kind)
{
    switch (kind) {
    case PayerKind::Contract:
    case PayerKind::ContractMerge: return QStringLiteral("w.合同编号");
    case PayerKind::Household: return QStringLiteral("w.ZH_ID");
    case PayerKind::ParkingRegistration: return QStringLiteral("w.DJ_ID");
    case PayerKind::ParkingOwned: return QStringLiteral("w.CW_ID");
    }
    return {};
}

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

QString openCondition(PayerKind kind)
{
    QString c = QString::fromUtf8(kOpenForAll);
    switch (kind) {
    case PayerKind::Contract: c += QStringLiteral(" AND w.ZJ_TZRQ IS NULL AND w.收费时段ID IS NOT NULL"); break;
    case PayerKind::ContractMerge:
        c += QStringLiteral(" AND w.ZJ_TZRQ IS NULL AND w.ZJ_TKRQ IS NULL AND w.ZH_ID IS NULL AND w.ZL_ID IS NULL");
        break;
    case PayerKind::Household: c += QStringLiteral(" AND w.ZL_ID IS NULL"); break;
    case PayerKind::ParkingRegistration:
    case PayerKind::ParkingOwned: c += QStringLiteral(" AND w.ZJ_TZRQ IS NULL"); break;
    }
    return c;
}

QList<OpenReceivable> openReceivables(Db& db, PayerKind kind, const QStringList& keys, ReceivableOrder order)
{
    QVariantList binds;
    QSet<QString> seen;
    for (const QString& raw : keys) {
        const QString k = raw.trimmed();
        if (k.isEmpty() || seen.contains(k)) continue;
        if (numericKind(kind)) {
            bool ok = false;
            const qint64 n = k.toLongLong(&ok);
            if (!ok) continue; // a key that is no number names no payer
            binds << n;
        } else {
            binds << k;
        }
        seen.insert(k);
    }
    if (binds.isEmpty()) return {};

    QStringList marks;
    for (int i = 0; i < binds.size(); ++i) marks << QStringLiteral("?");
    const QString payer = payerColumn(kind);
    const QString in = binds.size() == 1 ? payer + QStringLiteral(" = ?")
                                         : payer + QStringLiteral(" IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');

    // Columns 0..6 are the same for every kind; 7.. carry the kind's note parts.
    QString sql = QStringLiteral("SELECT w.ZJ_ID, w.ZJ_LX, s.XM, w.ZJ_CNY, w.ZJ_JE, s.对应科目, %1").arg(payer);
    QString from = QStringLiteral(" FROM WYZJ w JOIN SetupSFXM s ON s.DH = w.ZJ_LX");
    switch (kind) {
    case PayerKind::Contract: sql += QStringLiteral(", w.日期范围, w.费用说明, w.备注"); break;
    case PayerKind::ContractMerge:
        sql += QStringLiteral(", h.座落, h.合同编号, h.对方单位");
        from += QStringLiteral(" LEFT JOIN 合同信息 h ON h.合同编号 = w.合同编号");
        break;
    case PayerKind::Household:
    case PayerKind::ParkingRegistration:
    case PayerKind::ParkingOwned:
        // The garage's name by a sub-select: two garages of one number must not
        // list a receivable twice.
        sql += QStringLiteral(", (SELECT MIN(k.车库名) FROM 车库名 k WHERE k.管理处 = d.管理处 AND k.车库编号 = d.车库编号), "
                              "d.车库编号, d.车位编号, d.牌照号, w.DJ_ID, w.备注");
        from += QStringLiteral(" LEFT JOIN 车位申请登记表 d ON d.登记ID = w.DJ_ID");
        break;
    }
    sql += from + QStringLiteral(" WHERE ") + in + QStringLiteral(" AND ") + openCondition(kind);
    if (kind == PayerKind::ContractMerge)
        sql += QStringLiteral(" ORDER BY s.XM, w.ZJ_CNY, w.ZJ_ID");
    else if (order == ReceivableOrder::ByMonth)
        sql += QStringLiteral(" ORDER BY w.ZJ_CNY, w.ZJ_ID");
    else if (kind == PayerKind::Contract)
        sql += QStringLiteral(" ORDER BY w.ZJ_LX, w.ZJ_CNY, w.ZJ_ID");
    else
        sql += QStringLiteral(" ORDER BY s.XM, w.ZJ_CNY, w.ZJ_ID");

    QSqlQuery q = db.exec(sql, binds);
    QList<OpenReceivable> rows;
    while (q.next()) {
        OpenReceivable r;
        r.id = q.value(0).toLongLong();
        r.itemCode = text(q.value(1));
        r.itemName = text(q.value(2));
        r.month = text(q.value(3));
        r.hasAmount = !q.value(4).isNull();
        r.amount = Decimal::fromVariant(q.value(4));
        r.account = text(q.value(5));
        r.payerKey = text(q.value(6));
        switch (kind) {
        case PayerKind::Contract: {
            r.note = text(q.value(7)) + text(q.value(8));
            if (!q.value(9).isNull()) r.note += QLatin1Char(' ') + text(q.value(9));
            break;
        }
        case PayerKind::ContractMerge:
            r.note = text(q.value(7)) + QLatin1Char(' ') + text(q.value(8)) + QLatin1Char(' ') + text(q.value(9));
            break;
        case PayerKind::Household:
            if (!q.value(11).isNull())
                r.note = text(q.value(7)) + QStringLiteral(" 第") + text(q.value(9)) + QLatin1Char('(') + text(q.value(10)) +
                         QStringLiteral(") ") + text(q.value(11));
            break;
        case PayerKind::ParkingRegistration:
        case PayerKind::ParkingOwned:
            if (!q.value(8).isNull()) r.note += QStringLiteral("车库:") + text(q.value(8));
            if (!q.value(9).isNull()) r.note += QStringLiteral(" 车位:") + text(q.value(9));
            if (!q.value(10).isNull()) r.note += QStringLiteral(" 车牌:") + text(q.value(10));
            if (!q.value(12).isNull()) r.note += QLatin1Char(' ') + text(q.value(12));
            break;
        }
        rows << r;
    }
    return rows;
}

QString itemText(PayerKind kind, const OpenReceivable& r)
{
    if (kind == PayerKind::ContractMerge) return r.itemName;
    return r.itemName.isEmpty() ? QString() : r.itemName.trimmed() + QStringLiteral("  ");
}

QString amountText(PayerKind kind, const OpenReceivable& r)
{
    if (!r.hasAmount) return {};
    return kind == PayerKind::Household ? r.amount.toPlainString() : r.amount.toString(2);
}

QList<bool> shadedRows(PayerKind kind, const QList<OpenReceivable>& rows, const QString& currentMonth)
{
    QList<bool> shaded;
    shaded.reserve(rows.size());
    if (kind == PayerKind::Contract || kind == PayerKind::ParkingRegistration || kind == PayerKind::ParkingOwned) {
        for (const OpenReceivable& r : rows) shaded << (r.month <= currentMonth);
        return shaded;
    }
    bool band = false;
    QString last;
    bool first = true;
    for (const OpenReceivable& r : rows) {
        if (first || r.itemName != last) band = !band;
        first = false;
        last = r.itemName;
        shaded << band;
    }
    return shaded;
}

} // namespace collection
