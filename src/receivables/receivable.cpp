/*
 * Builds the day-range and number texts of a receivable and cuts a range text back into its two
 * dates.
 */
#include "receivables/receivable.h"

#include "common/db.h"

namespace receivables {

namespace {
const QString kDay = QStringLiteral("yyyy-MM-dd");
}

QString dateRangeText(const QDate& first, const QDate& last)
{
    return QStringLiteral("从") + isoDateText(first) + QStringLiteral("至") + isoDateText(last) + QStringLiteral("止");
}

std::optional<std::pair<QDate, QDate>> parseDateRange(const QString& text)
{
    const QString t = text.trimmed();
    const qsizetype to = t.indexOf(QStringLiteral("至"));
    const qsizetype stop = t.lastIndexOf(QStringLiteral("止"));
    // A missing 止 gives stop = -1, which is below any found 至, so one comparison covers both
    // cases.
    if (!t.startsWith(QStringLiteral("从")) || to < 0 || stop < to) return std::nullopt;
    // With 至 at index 11, mid(1, 10) takes the ten characters after 从.
    const QDate first = QDate::fromString(t.mid(1, to - 1).trimmed(), kDay);
    const QDate last = QDate::fromString(t.mid(to + 1, stop - to - 1).trimmed(), kDay);
    if (!first.isValid() || !last.isValid()) return std::nullopt;
    return std::make_pair(first, last);
}

QString receivableNumber(qint64 id)
{
    // Id 42 becomes 00000042; an id longer than eight digits is kept whole.
    return QStringLiteral("%1").arg(id, 8, 10, QLatin1Char('0'));
}

} // namespace receivables
