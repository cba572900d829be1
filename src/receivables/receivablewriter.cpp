#include "receivables/receivablewriter.h"

#include "common/amountwords.h"
#include "common/bulkupdate.h"
#include "common/db.h"
#include "receivables/receivable.h"
#include "receivables/receivablestate.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QSqlQuery>
#include <optional>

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

namespace {

// PostgreSQL takes a large write fastest as one INSERT ... SELECT of one array a column
// (unnest): the rows of a chunk go as that many array texts, each cast to its column's
// type, so the server parses one short statement instead of thousands of value marks.
constexpr qsizetype kRowsPerArrayInsert = 5000;

// A value as the text the driver would have sent for it (bound as a mark), or no value
// for NULL; nothing when the value is of a kind the array write does not take.
std::optional<std::optional<QString>> arrayElement(const QVariant& v)
{
    using Element = std::optional<QString>;
    const auto text = [](const QString& s) -> Element { return s.isNull() ? Element() : Element(s); };
    if (!v.isValid() || v.isNull()) return Element(); // as the driver binds it: NULL
    switch (v.typeId()) {
    case QMetaType::QString:
        return text(v.toString());
    case QMetaType::QDate:
        return v.toDate().isValid() ? Element(isoDateText(v.toDate())) : Element();
    case QMetaType::QDateTime:
        return text(dateTimeParam(v.toDateTime()).toString());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return Element(v.toString());
    default:
        break;
    }
    if (v.typeId() == qMetaTypeId<Decimal>()) return text(v.value<Decimal>().toDbValue().toString());
    return std::nullopt;
}

// The types of WYZJ's columns, by name in lower case, read once from the catalog (the
// columns do not change type while the program runs).
QHash<QString, QString> receivableColumnTypes(Db& db, const QStringList& wanted)
{
    static QMutex lock;
    static QHash<QString, QString> types;
    QMutexLocker guard(&lock);
    bool known = true;
    for (const QString& c : wanted) known = known && types.contains(c);
    if (!known) {
        QSqlQuery q = db.exec(QStringLiteral("SELECT attname, format_type(atttypid, NULL) FROM pg_attribute "
                                             "WHERE attrelid = CAST('wyzj' AS regclass) AND attnum > 0 AND NOT attisdropped"));
        while (q.next()) types.insert(q.value(0).toString(), q.value(1).toString());
    }
    return types;
}

// PostgreSQL folds an unquoted name's ASCII letters to lower case, and no others.
QString foldedName(const QString& name)
{
    QString out = name;
    for (QChar& c : out)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
    return out;
}

struct ArrayInsert {
    QString sql;
    QList<QVariantList> chunks; // the array texts of each chunk, one a column
};

// The rows as array inserts, or nothing when a value or column does not fit one (the
// rows then go as multi-row inserts).
std::optional<ArrayInsert> arrayInsert(Db& db, const QStringList& columns, const QList<QVariantList>& rows)
{
    QStringList names;
    QStringList folded;
    for (const QString& c : columns) {
        names << checkedSqlName(c);
        folded << foldedName(c);
    }
    for (const QVariantList& r : rows)
        if (r.size() != columns.size()) return std::nullopt;
    const QHash<QString, QString> types = receivableColumnTypes(db, folded);
    QStringList casts;
    for (const QString& c : std::as_const(folded)) {
        const QString type = types.value(c);
        if (type.isEmpty()) return std::nullopt;
        casts << QStringLiteral("CAST(CAST(? AS TEXT[]) AS %1[])").arg(type);
    }
    ArrayInsert out;
    out.sql = QStringLiteral("INSERT INTO WYZJ (%1) SELECT * FROM unnest(%2)").arg(names.join(QStringLiteral(", ")), casts.join(QStringLiteral(", ")));
    for (qsizetype from = 0; from < rows.size(); from += kRowsPerArrayInsert) {
        const qsizetype n = std::min(kRowsPerArrayInsert, rows.size() - from);
        QVariantList arrays;
        for (qsizetype c = 0; c < columns.size(); ++c) {
            // An array literal: NULL bare, every text quoted with " and \ escaped.
            QString text(QLatin1Char('{'));
            for (qsizetype i = 0; i < n; ++i) {
                const auto element = arrayElement(rows.at(from + i).at(c));
                if (!element) return std::nullopt;
                if (i > 0) text += QLatin1Char(',');
                if (!*element) {
                    text += QStringLiteral("NULL");
                    continue;
                }
                text += QLatin1Char('"');
                for (QChar ch : **element) {
                    if (ch == QLatin1Char('"') || ch == QLatin1Char('\\')) text += QLatin1Char('\\');
                    text += ch;
                }
                text += QLatin1Char('"');
            }
            text += QLatin1Char('}');
            arrays << text;
        }
        out.chunks << arrays;
    }
    return out;
}

// Every chunk as (statement, values), in order: arrays on PostgreSQL when the rows fit
// them, else the multi-row inserts of Db::forEachInsertChunk.
void forEachReceivableChunk(Db& db, const QStringList& columns, const QList<QVariantList>& rows,
                            const std::function<void(const QString&, const QVariantList&)>& run)
{
    if (db.dialect().isPostgres()) {
        if (const std::optional<ArrayInsert> arrays = arrayInsert(db, columns, rows)) {
            for (const QVariantList& chunk : arrays->chunks) run(arrays->sql, chunk);
            return;
        }
    }
    db.forEachInsertChunk(QStringLiteral("WYZJ"), columns, rows,
                          [&](const QString& sql, const QVariantList& binds, qsizetype) { run(sql, binds); });
}

} // namespace

// The rows as the back end takes them fastest (one per statement on SQLite, arrays of
// thousands on PostgreSQL), through statements kept prepared on the connection: a
// generation saves period after period, each with rows of the same shape, and
// PostgreSQL then neither prepares nor frees the insert on every save.
void addReceivables(Db& db, const QStringList& columns, const QList<QVariantList>& rows)
{
    if (rows.isEmpty()) return;
    forEachReceivableChunk(db, columns, rows, [&](const QString& sql, const QVariantList& binds) { db.runKept(sql, binds); });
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
    forEachReceivableChunk(db, columns, rows, [&](const QString& sql, const QVariantList& binds) {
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
    // On PostgreSQL as arrays, one a column, through a statement kept prepared: a block
    // of rows as value marks costs the driver a formatted literal a value and the server
    // a parse of them all, more than the rows' own write.
    if (m_db.dialect().isPostgres())
        addReceivables(m_db, columns + m_columns, withIds);
    else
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
