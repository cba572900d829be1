#pragma once
// The formats of a receivable row (WYZJ) that every maker writes and every reader
// cuts apart again.
#include <QDate>
#include <QString>
#include <optional>
#include <utility>

namespace receivables {

// 日期范围: "从2021-03-01至2021-03-31止", the first and last day the amount covers.
QString dateRangeText(const QDate& first, const QDate& last);
// The two days back out of a 日期范围 text (cut at "从", "至" and "止"); nullopt when
// the text does not hold two dates.
std::optional<std::pair<QDate, QDate>> parseDateRange(const QString& text);

// ZJ_HM, the receivable number: the row's ZJ_ID zero-padded to at least eight digits.
QString receivableNumber(qint64 id);

} // namespace receivables
