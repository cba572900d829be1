/*
 * Checks typed numbers before they are stored: the cent check returns a message to show, the other
 * two classify or read the raw text. Whole numbers are read digit by digit, so nothing but ASCII
 * digits after the sign gets through.
 */
#include "common/numberentry.h"

#include <cstdint>

QString centsRefusal(const QString& what, Decimal v)
{
    const QString range = numberColumnRefusal(what, v, NumberColumn::Money);
    if (!range.isEmpty() || !v.hasAtMostPlaces(2))
        return QStringLiteral("%1超出可以保存的范围：整数部分最多11位，小数最多2位！").arg(what);
    return QString();
}

bool hasTooManyDecimals(const QString& text)
{
    const QString s = text.trimmed();
    qsizetype i = 0;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) ++i;
    qsizetype whole = 0;
    for (; i < s.size() && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9'); ++i) ++whole;
    if (i >= s.size() || s[i] != QLatin1Char('.')) return false;
    ++i;
    qsizetype places = 0;
    for (; i < s.size() && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9'); ++i) ++places;
    // "1.2345678" has seven places and counts here only if Decimal::parse also rejects it; "1.2x"
    // stops before the end and does not.
    return i == s.size() && places > 6 && whole + places > 0 && !Decimal::parse(s);
}

std::optional<int> parseWholeNumber(const QString& text)
{
    const QString s = text.trimmed();
    int i = 0;
    bool negative = false;
    if (!s.isEmpty() && (s[0] == QLatin1Char('-') || s[0] == QLatin1Char('+'))) {
        negative = s[0] == QLatin1Char('-');
        i = 1;
    }
    if (i >= s.size()) return std::nullopt;
    std::int64_t v = 0;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        v = v * 10 + (c.unicode() - '0');
        // Checked at each digit, so v cannot overflow. The extra 1 admits -2147483648; the same
        // digits without a minus are refused below.
        if (v > std::int64_t(INT32_MAX) + 1) return std::nullopt;
    }
    if (negative) v = -v;
    if (v > INT32_MAX || v < INT32_MIN) return std::nullopt;
    return int(v);
}
