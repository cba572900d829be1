#include "collection/openreceivables.h"

#include <QHash>
#include <QSet>

#include <QSqlQuery>

#include <algorithm>
#include <vector>

#include "common/db.h"
#include "receivables/receivablestate.h"

namespace collection {

namespace {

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

} // namespace

QString openCondition(PayerKind kind, const QString& alias)
{
    using receivables::State;
    const QString& w = alias;
    switch (kind) {
    case PayerKind::Contract: return receivables::condition(State::OpenForContract, w);
    case PayerKind::ContractMerge: return receivables::condition(State::OpenForMergedContracts, w);
    case PayerKind::Household: return receivables::condition(State::OpenForHousehold, w);
    case PayerKind::ParkingRegistration:
    case PayerKind::ParkingOwned: return receivables::condition(State::OpenForParking, w);
    }
    return {};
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

    const QString payer = payerColumn(kind);
    const QString in =
        binds.size() == 1 ? payer + QStringLiteral(" = ?") : payer + QStringLiteral(" IN (") + bindMarks(binds.size()) + QLatin1Char(')');

    // Columns 0..6 are the same for every kind; 7.. carry the kind's note parts.
    // The fee items are few: read once and matched here, so that the rows' statement
    // joins nothing it does not need and the database sorts nothing.
    struct Item {
        QString name;
        QString account;
    };
    QHash<QString, Item> items;
    {
        QSqlQuery f = db.exec(QStringLiteral("SELECT DH, XM, 对应科目 FROM SetupSFXM"));
        while (f.next()) items.insert(nullableText(f.value(0)), Item{nullableText(f.value(1)), nullableText(f.value(2))});
    }

    const bool single = binds.size() == 1;
    // A single payer's key is known: its column is not read back.
    QString sql = QStringLiteral("SELECT w.ZJ_ID, w.ZJ_LX, w.ZJ_CNY, w.ZJ_JE, %1").arg(single ? QStringLiteral("NULL") : payer);
    QString from = QStringLiteral(" FROM WYZJ w");
    // The note is put together by the database: one column instead of up to six.
    switch (kind) {
    case PayerKind::Contract:
        sql += QStringLiteral(", COALESCE(w.日期范围,'') || COALESCE(w.费用说明,'') || COALESCE(' ' || w.备注,'')");
        break;
    case PayerKind::ContractMerge:
        sql += QStringLiteral(", COALESCE(h.座落,'') || ' ' || COALESCE(h.合同编号,'') || ' ' || COALESCE(h.对方单位,'')");
        from += QStringLiteral(" LEFT JOIN 合同信息 h ON h.合同编号 = w.合同编号");
        break;
    case PayerKind::Household:
        // The garage's name by a sub-select: two garages of one number must not
        // list a receivable twice.
        sql += QStringLiteral(", CASE WHEN w.DJ_ID IS NULL THEN '' ELSE COALESCE((SELECT MIN(k.车库名) FROM 车库名 k "
                              "WHERE k.管理处 = d.管理处 AND k.车库编号 = d.车库编号),'') || ' 第' || COALESCE(d.车位编号,'') || '(' || "
                              "COALESCE(d.牌照号,'') || ') ' || CAST(w.DJ_ID AS VARCHAR(20)) END");
        from += QStringLiteral(" LEFT JOIN 车位申请登记表 d ON d.登记ID = w.DJ_ID");
        break;
    case PayerKind::ParkingRegistration:
    case PayerKind::ParkingOwned:
        sql += QStringLiteral(", COALESCE('车库:' || d.车库编号,'') || COALESCE(' 车位:' || d.车位编号,'') || "
                              "COALESCE(' 车牌:' || d.牌照号,'') || COALESCE(' ' || w.备注,'')");
        from += QStringLiteral(" LEFT JOIN 车位申请登记表 d ON d.登记ID = w.DJ_ID");
        break;
    }
    sql += from + QStringLiteral(" WHERE ") + in + QStringLiteral(" AND ") + openCondition(kind);
    const QString singleKey = binds.first().toString();
    QSqlQuery q = db.exec(sql, binds);
    QList<OpenReceivable> rows;
    if (q.size() > 0) rows.reserve(q.size());
    while (q.next()) {
        const auto item = items.constFind(nullableText(q.value(1)));
        if (item == items.constEnd()) continue; // a row of an unknown fee item is not offered
        OpenReceivable r;
        r.id = q.value(0).toLongLong();
        r.itemCode = item.key();
        r.itemName = item->name;
        r.account = item->account;
        r.month = nullableText(q.value(2));
        r.hasAmount = !q.value(3).isNull();
        r.amount = Decimal::fromVariant(q.value(3));
        r.payerKey = single ? singleKey : nullableText(q.value(4));
        r.note = nullableText(q.value(5));
        rows.append(std::move(r));
    }
    // Contracts by fee item code, the other kinds by item name; the merged contract
    // list always by name. Texts compare by character code on both back ends. The
    // texts are few (items, months): each gets its rank once, and the rows sort on
    // whole numbers.
    const bool byMonth = order == ReceivableOrder::ByMonth && kind != PayerKind::ContractMerge;
    const bool byCode = kind == PayerKind::Contract;
    auto ranks = [&](auto textOf) {
        QHash<QString, int> rank;
        for (const OpenReceivable& r : rows) rank.insert(textOf(r), 0);
        QStringList distinct = rank.keys();
        std::sort(distinct.begin(), distinct.end());
        for (int i = 0; i < distinct.size(); ++i) rank[distinct.at(i)] = i;
        return rank;
    };
    struct Key {
        int item;
        int month;
        qint64 id;
        int index;
        auto operator<=>(const Key&) const = default;
    };
    const QHash<QString, int> itemRank =
        byMonth ? QHash<QString, int>()
                : ranks([&](const OpenReceivable& r) -> const QString& { return byCode ? r.itemCode : r.itemName; });
    // "YYYYMM" months order as their numbers; other month texts by their rank.
    const bool numericMonths = std::all_of(rows.begin(), rows.end(), [](const OpenReceivable& r) {
        return r.month.size() == 6 && std::all_of(r.month.begin(), r.month.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    });
    const QHash<QString, int> monthRank =
        numericMonths ? QHash<QString, int>() : ranks([](const OpenReceivable& r) -> const QString& { return r.month; });
    std::vector<Key> sortKeys;
    sortKeys.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const OpenReceivable& r = rows.at(i);
        sortKeys.push_back(Key{byMonth ? 0 : itemRank.value(byCode ? r.itemCode : r.itemName),
                               numericMonths ? r.month.toInt() : monthRank.value(r.month), r.id, i});
    }
    // One payer's rows come in month order from its index: often nothing to do.
    if (std::is_sorted(sortKeys.begin(), sortKeys.end())) return rows;
    std::sort(sortKeys.begin(), sortKeys.end());
    QList<OpenReceivable> sorted;
    sorted.reserve(rows.size());
    for (const Key& k : sortKeys) sorted.append(std::move(rows[k.index]));
    return sorted;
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

bool shadedFromTickCell(PayerKind kind)
{
    return kind == PayerKind::ContractMerge || kind == PayerKind::Household;
}

QList<bool> shadedRows(PayerKind kind, const QList<OpenReceivable>& rows, const QString& currentMonth)
{
    QList<bool> shaded;
    shaded.reserve(rows.size());
    if (kind == PayerKind::Contract || kind == PayerKind::ParkingRegistration || kind == PayerKind::ParkingOwned) {
        for (const OpenReceivable& r : rows) shaded << (r.month <= currentMonth);
        return shaded;
    }
    // The band turns at each change of item name; the first row compares with an
    // empty name, so a first group without a name is not shaded.
    bool band = false;
    QString last;
    for (const OpenReceivable& r : rows) {
        if (r.itemName != last) band = !band;
        last = r.itemName;
        shaded << band;
    }
    return shaded;
}

} // namespace collection
