/*
 * Reads buyer titles from the invoice request table. Each query shares one column list, one row
 * conversion and one order, and differs only in its condition. Listing and searching leave out
 * rows without a tax number, while the lookup by ID does not.
 */
#include "collection/buyertitles.h"

#include <QSqlQuery>

#include "common/db.h"

namespace collection {

namespace {

// titleOf() reads these columns by position, so both must change together. The trailing space
// separates the condition appended to it.
const char kColumns[] = "SELECT ID, 购方名称, 购方税号, 购方地址电话, 购方银行账号 FROM 发票请求流水号 ";

BuyerTitle titleOf(const QSqlQuery& q)
{
    auto text = [&](int i) { return q.value(i).isNull() ? QString() : q.value(i).toString(); };
    return BuyerTitle{q.value(0).toLongLong(), text(1), text(2), text(3), text(4)};
}

QList<BuyerTitle> read(Db& db, const QString& where, const QVariantList& binds)
{
    QList<BuyerTitle> out;
    // The ID settles the order of equal names.
    QSqlQuery q = db.exec(QString::fromUtf8(kColumns) + where + QStringLiteral(" ORDER BY 购方名称, ID"), binds);
    while (q.next()) out << titleOf(q);
    return out;
}

} // namespace

QList<BuyerTitle> buyerTitles(Db& db)
{
    return read(db, QStringLiteral("WHERE 购方税号 IS NOT NULL"), {});
}

std::optional<QList<BuyerTitle>> searchBuyerTitles(Db& db, const QString& keyword)
{
    const QString k = keyword.trimmed();
    if (k.isEmpty()) return std::nullopt;
    const QList<BuyerTitle> rows =
        // "%" and "_" typed into the keyword keep their pattern meaning.
        read(db, QStringLiteral("WHERE 购方名称 LIKE ?"), {QStringLiteral("%") + k + QStringLiteral("%")});
    // Tested before the tax number filter, so the caller can tell no match from matches without a
    // tax number. Three matches with one lacking it give two entries; three all lacking it give an
    // empty list.
    if (rows.isEmpty()) return std::nullopt;
    QList<BuyerTitle> out;
    for (const BuyerTitle& t : rows)
        if (!t.taxNo.isNull()) out << t;
    return out;
}

std::optional<BuyerTitle> buyerTitle(Db& db, qint64 id)
{
    const QList<BuyerTitle> rows = read(db, QStringLiteral("WHERE ID = ?"), {id});
    if (rows.isEmpty()) return std::nullopt;
    return rows.first();
}

} // namespace collection
