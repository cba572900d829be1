#include "support/monthlylines.h"

#include <QDateTime>
#include <QtTest>

namespace monthlyrules = reports::monthlyrules;

namespace monthlylines {

QString monthText(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyyMM")) : QString();
}

QVariant stamp(const QDate& d)
{
    return d.isValid() ? QVariant(QDateTime(d, QTime(10, 30))) : QVariant();
}

QString nonZeroColumns(const QMap<int, Decimal>& columns)
{
    QStringList parts;
    for (auto it = columns.begin(); it != columns.end(); ++it)
        if (!it.value().isZero()) parts << QStringLiteral("%1=%2").arg(it.key()).arg(it.value().toString(2));
    return parts.join(QLatin1Char(','));
}

monthlyrules::LineSource tagSource(const QString& tag, const QStringList& amounts)
{
    using monthlyrules::Field;
    monthlyrules::LineSource s;
    s.from = QStringLiteral("WYZJ z");
    s.where = QStringLiteral("z.备注 LIKE ?");
    s.binds = {tag + QLatin1Char('%')};
    s.key = QStringLiteral("z.备注");
    s.amounts = amounts;
    s.chargeMonth = QStringLiteral("z.ZJ_CNY");
    s.dates = {{Field::Changed, QStringLiteral("z.ZJ_Bdrq")},
               {Field::Settled, QStringLiteral("z.ZJ_Jzrq")},
               {Field::Adjusted, QStringLiteral("z.ZJ_TZRQ")},
               {Field::Collected, QStringLiteral("z.ZJ_SKRQ")},
               {Field::Refunded, QStringLiteral("z.ZJ_TKRQ")}};
    return s;
}

void windowSums(const monthlyrules::RuleTable& table, const QHash<QString, QList<monthlyrules::Line>>& byKey, const monthlyrules::Periods& p,
                QMap<QString, QString>& expected)
{
    for (auto it = byKey.begin(); it != byKey.end(); ++it) {
        QList<monthlyrules::Line> inWindow;
        for (const monthlyrules::Line& line : it.value()) {
            if (monthlyrules::lineWindow().holds(line.months, p))
                inWindow << line;
            else
                QCOMPARE(nonZeroColumns(monthlyrules::columnValues(table, line, p)), QString());
        }
        expected.insert(it.key(), nonZeroColumns(monthlyrules::cellSums(table, inWindow, p)));
    }
}

QMap<QString, QString> sumsByKey(Db& db, const monthlyrules::LineSource& source, const QString& tag, const monthlyrules::RuleTable& table,
                                 const monthlyrules::Periods& p)
{
    QMap<QString, QString> got;
    for (const monthlyrules::KeySums& k : monthlyrules::sumByKey(db, source, table, p)) got.insert(k.key.mid(tag.size()), nonZeroColumns(k.columns));
    return got;
}

} // namespace monthlylines
