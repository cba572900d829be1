#pragma once
// The one writer of new receivable rows (WYZJ), their numbers and the delete of a maker's
// own uncollected rows. Generation, period edits, the hand adjustments (new rows, copies,
// splits), bulk collection's correction rows, early settlement's difference rows, the
// energy billing and every demo fill a NewReceivable, or a block of rows of one shape, and
// hand it here, inside their own transaction; the energy billing and the owner bills'
// deletion delete their rows here.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "common/decimal.h"

class Db;
class Transaction;
class PreparedInsert;

namespace receivables {

// The columns of one new row, by name, in the order given.
class NewReceivable {
public:
    NewReceivable() = default;
    NewReceivable(const QStringList& columns, const QVariantList& values);
    // A column and its value; a column given again takes the new value.
    NewReceivable& set(const QString& column, const QVariant& value);
    NewReceivable& set(const char* column, const QVariant& value) { return set(QString::fromUtf8(column), value); }
    // ZJ_JE, and with words also ZJ_DX: the amount in capitals.
    NewReceivable& amount(const Decimal& value, bool words = false);

    const QStringList& columns() const { return m_columns; }
    const QVariantList& values() const { return m_values; }

private:
    QStringList m_columns;
    QVariantList m_values;
};

enum class Numbering {
    Numbered,   // ZJ_HM = receivableNumber(ZJ_ID), written once the identity is known
    Unnumbered, // the makers whose rows carry no number (generation, period edits, copies, splits,
                // the usage billing, the apportioned surcharges, the meter-readings billing)
};

// Stores the row and gives its ZJ_ID. Throws DbError.
qint64 addReceivable(Db& db, const NewReceivable& row, Numbering numbering = Numbering::Numbered);

// Many unnumbered rows of one shape at once, in the back end's fastest form. Throws DbError.
void addReceivables(Db& db, const QStringList& columns, const QList<QVariantList>& rows);
// The same as the last writes of `tx` (opened on `db`), which it then commits: the last
// statement and the commit go together (Transaction::commitAfter). Throws DbError;
// nothing of `tx` is kept then.
void addReceivablesAndCommit(Transaction& tx, Db& db, const QStringList& columns, const QList<QVariantList>& rows);
// Numbers rows of a block added above once the maker has read their IDs back:
// ZJ_HM = receivableNumber(ZJ_ID), many rows a statement. Throws DbError.
void numberReceivables(Db& db, const QList<qint64>& ids);

// Rows of one shape written one at a time, each giving its ZJ_ID at once, through one
// prepared statement: a run that writes row by row, each row under its own save point
// (RowRun), without a parse per row. The rows are unnumbered; the maker numbers them by
// numberReceivables before its run commits. Throws DbError.
class ReceivableInserter {
public:
    ReceivableInserter(Db& db, const QStringList& columns);
    ~ReceivableInserter();
    ReceivableInserter(const ReceivableInserter&) = delete;
    ReceivableInserter& operator=(const ReceivableInserter&) = delete;
    // One row, its values in the order of the columns; gives its ZJ_ID.
    qint64 add(const QVariantList& values);
    // A block of rows at once, in the back end's fastest form, their IDs drawn first,
    // so that a numbered block carries its numbers (ZJ_HM) as it is written: gives each
    // row's ZJ_ID, in order. Inside the run's transaction.
    QList<qint64> addBlock(const QList<QVariantList>& rows, Numbering numbering);

private:
    Db& m_db;
    QStringList m_columns;
    std::unique_ptr<PreparedInsert> m_insert;
};

// Deletes the rows of these IDs unless one of them is collected: then nothing is
// deleted and it returns false. IDs no longer stored are passed over. Throws DbError.
bool deleteUncollected(Db& db, const QList<qint64>& ids);

} // namespace receivables
