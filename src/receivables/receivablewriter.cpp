#include "receivables/receivablewriter.h"

#include "common/amountwords.h"
#include "common/bulkupdate.h"
#include "common/db.h"
#include "receivables/receivable.h"
#include "receivables/receivablestate.h"

namespace receivables {

NewReceivable::NewReceivable(const QStringList& columns, const QVariantList& values)
{
    for (int i = 0; i < columns.size() && i < values.size(); ++i) set(columns.at(i), values.at(i));
}

NewReceivable& NewReceivable::set(const QString& column, const QVariant& value)
{
    const qsizetype at = m_columns.indexOf(column);
    if (at >= 0) {
        m_values[at] = value;
    } else {
        m_columns << column;
        m_values << value;
    }
    return *this;
}

NewReceivable& NewReceivable::amount(const Decimal& value, bool words)
{
    set(QStringLiteral("ZJ_JE"), QVariant::fromValue(value));
    if (words) set(QStringLiteral("ZJ_DX"), AmountInCapitals(value));
    return *this;
}

qint64 addReceivable(Db& db, const NewReceivable& row, Numbering numbering)
{
    const qint64 id = db.insert(
        QStringLiteral("INSERT INTO WYZJ (%1) VALUES (%2)").arg(row.columns().join(QStringLiteral(", ")), bindMarks(row.columns().size())),
        row.values(), QStringLiteral("ZJ_ID"));
    if (numbering == Numbering::Numbered)
        db.execute(QStringLiteral("UPDATE WYZJ SET ZJ_HM = ? WHERE ZJ_ID = ?"), {receivableNumber(id), id});
    return id;
}

// The rows as the back end takes them fastest (one per statement on SQLite, a few
// hundred on PostgreSQL), through statements kept prepared on the connection: a
// generation saves period after period, each with rows of the same shape, and
// PostgreSQL then neither prepares nor frees the insert on every save.
void addReceivables(Db& db, const QStringList& columns, const QList<QVariantList>& rows)
{
    db.forEachInsertChunk(QStringLiteral("WYZJ"), columns, rows,
                          [&](const QString& sql, const QVariantList& binds, qsizetype) { db.runKept(sql, binds); });
}

void addReceivablesAndCommit(Transaction& tx, Db& db, const QStringList& columns, const QList<QVariantList>& rows)
{
    if (rows.isEmpty()) {
        tx.commit();
        return;
    }
    // Every chunk but the last runs at once; the last goes with the commit.
    QString lastSql;
    QVariantList lastBinds;
    db.forEachInsertChunk(QStringLiteral("WYZJ"), columns, rows, [&](const QString& sql, const QVariantList& binds, qsizetype) {
        if (!lastSql.isEmpty()) db.runKept(lastSql, lastBinds);
        lastSql = sql;
        lastBinds = binds;
    });
    tx.commitAfter(lastSql, lastBinds);
}

void numberReceivables(Db& db, const QList<qint64>& ids)
{
    QList<QVariantList> numbers;
    numbers.reserve(ids.size());
    for (qint64 id : ids) numbers << QVariantList{id, receivableNumber(id)};
    updateRowsById(db, QStringLiteral("WYZJ"), QStringLiteral("ZJ_ID"), QStringLiteral("ZJ_HM = v.column2"), QString(),
                   {QStringLiteral("BIGINT"), QStringLiteral("VARCHAR(20)")}, numbers);
}

ReceivableInserter::ReceivableInserter(Db& db, const QStringList& columns) : m_db(db), m_columns(columns)
{
    QStringList names;
    for (const QString& c : columns) names << checkedSqlName(c);
    m_insert = std::make_unique<PreparedInsert>(
        db, QStringLiteral("INSERT INTO WYZJ (%1) VALUES (%2)").arg(names.join(QStringLiteral(", ")), bindMarks(columns.size())),
        QStringLiteral("ZJ_ID"));
}

ReceivableInserter::~ReceivableInserter() = default;

qint64 ReceivableInserter::add(const QVariantList& values)
{
    return m_insert->insert(values);
}

QList<qint64> ReceivableInserter::addBlock(const QList<QVariantList>& rows, Numbering numbering)
{
    const QList<qint64> ids = reserveIdentities(m_db, QStringLiteral("WYZJ"), QStringLiteral("ZJ_ID"), rows.size());
    const bool numbered = numbering == Numbering::Numbered;
    QList<QVariantList> withIds;
    withIds.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QVariantList r{ids.at(i)};
        if (numbered) r << receivableNumber(ids.at(i));
        withIds << (r + rows.at(i));
    }
    QStringList columns{QStringLiteral("ZJ_ID")};
    if (numbered) columns << QStringLiteral("ZJ_HM");
    m_db.insertRows(QStringLiteral("WYZJ"), columns + m_columns, withIds);
    return ids;
}

bool deleteUncollected(Db& db, const QList<qint64>& ids)
{
    if (ids.isEmpty()) return true;
    const QString byId = db.dialect().inIdList(QStringLiteral("ZJ_ID"));
    const QVariant idList = db.dialect().idListParam(ids);
    if (db.exists(QStringLiteral("SELECT 1 FROM WYZJ WHERE ") + byId + QStringLiteral(" AND ") + has(Mark::Collected), {idList}))
        return false;
    db.execute(QStringLiteral("DELETE FROM WYZJ WHERE ") + byId + QStringLiteral(" AND ") + lacks(Mark::Collected), {idList});
    return true;
}

} // namespace receivables
