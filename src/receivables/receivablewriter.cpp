#include "receivables/receivablewriter.h"

#include "common/amountwords.h"
#include "common/db.h"
#include "receivables/receivable.h"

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

void addReceivables(Db& db, const QStringList& columns, const QList<QVariantList>& rows)
{
    db.insertRows(QStringLiteral("WYZJ"), columns, rows);
}

} // namespace receivables
