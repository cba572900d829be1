#include "common/decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {
std::int64_t pow10(int n)
{
    std::int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// Divides rounding half away from zero.
std::int64_t divRound(__int128 num, __int128 den)
{
    if (den == 0) return 0;
    bool neg = (num < 0) != (den < 0);
    if (num < 0) num = -num;
    if (den < 0) den = -den;
    __int128 q = num / den;
    __int128 r = num % den;
    if (r * 2 >= den) ++q;
    return std::int64_t(neg ? -q : q);
}

// Reads decimal digits (commas left out, a sign first); with `roundExtra` decimals
// beyond six are rounded half away from zero instead of refusing the text. Works on
// the text in place: a list of thousands of amounts reads each without a copy.
template <class Ch> std::optional<Decimal> parseDigits(const Ch* p, const Ch* end, bool roundExtra)
{
    constexpr int kScale = Decimal::kScale;
    constexpr std::int64_t kOne = Decimal::kOne;
    while (p != end && *p == Ch(',')) ++p;
    if (p == end) return std::nullopt;
    bool neg = false;
    if (*p == Ch('-') || *p == Ch('+')) {
        neg = *p == Ch('-');
        ++p;
    }
    __int128 whole = 0;
    __int128 frac = 0;
    int fracDigits = 0;
    bool roundUp = false;
    bool firstExtra = true;
    bool anyDigit = false;
    bool inFrac = false;
    for (; p != end; ++p) {
        const Ch c = *p;
        if (c == Ch(',')) continue;
        if (c == Ch('.')) {
            if (inFrac) return std::nullopt;
            inFrac = true;
            continue;
        }
        if (c < Ch('0') || c > Ch('9')) return std::nullopt;
        anyDigit = true;
        int d = int(c - Ch('0'));
        if (inFrac) {
            if (fracDigits < kScale) {
                frac = frac * 10 + d;
                ++fracDigits;
            } else if (roundExtra) {
                if (firstExtra) roundUp = d >= 5;
                firstExtra = false;
            } else if (d != 0) {
                return std::nullopt;
            }
        } else {
            whole = whole * 10 + d;
            if (whole > __int128(INT64_MAX / kOne)) return std::nullopt;
        }
    }
    if (!anyDigit) return std::nullopt;
    __int128 raw = whole * kOne + frac * pow10(kScale - fracDigits) + (roundUp ? 1 : 0);
    if (raw > __int128(INT64_MAX)) return std::nullopt;
    return Decimal::fromRaw(std::int64_t(neg ? -raw : raw));
}

std::optional<Decimal> parseText(const QString& text, bool roundExtra)
{
    const QStringView s = QStringView(text).trimmed();
    return parseDigits(s.utf16(), s.utf16() + s.size(), roundExtra);
}
} // namespace

std::optional<Decimal> Decimal::parse(const QString& text)
{
    return parseText(text, false);
}

Decimal Decimal::fromText(const QString& text)
{
    return parse(text).value_or(Decimal());
}

Decimal Decimal::fromDouble(double v)
{
    if (!std::isfinite(v)) return Decimal();
    if (v >= 9223372036854.775) return max();
    if (v <= -9223372036854.775) return min();
    // Fifteen significant digits, at most six of them decimals: the decimal text the
    // value was stored from, without the binary drift of its last bits.
    const double a = std::fabs(v);
    // A whole number (readings, counts) is exact as it stands.
    if (a == std::floor(a)) return fromRaw(static_cast<std::int64_t>(v) * kOne);
    int whole = 1;
    for (double p = 10; a >= p && whole < 15; p *= 10) ++whole; // powers of ten are exact doubles

    const int places = std::clamp(15 - whole, 0, kScale);
    // The shortest correctly rounded fixed form, as QString::number(v, 'f', places)
    // gives it, written into a buffer instead of a new string.
    // An exact half at the last place (v = odd / 2^(places+1)) is the one case where
    // the two differ (Qt rounds it up, to_chars to even): it keeps Qt's form.
    const double scaled = std::ldexp(v, places + 1);
    const bool half = scaled == std::floor(scaled) && std::fmod(std::fabs(scaled), 2.0) == 1.0;
    char buf[64];
    const std::to_chars_result r =
        half ? std::to_chars_result{buf, std::errc::value_too_large}
             : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, places);
    if (r.ec != std::errc()) return parseText(QString::number(v, 'f', places), true).value_or(v < 0 ? min() : max());
    return parseDigits(static_cast<const char*>(buf), static_cast<const char*>(r.ptr), true).value_or(v < 0 ? min() : max());
}

Decimal Decimal::fromVariant(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return Decimal();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return Decimal(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return fromDouble(v.toDouble());
    default:
        if (v.canConvert<Decimal>() && v.typeId() == qMetaTypeId<Decimal>()) return v.value<Decimal>();
        return parseText(v.toString(), true).value_or(Decimal());
    }
}

Decimal Decimal::round(int places) const
{
    if (places >= kScale) return *this;
    if (places < 0) places = 0;
    std::int64_t unit = pow10(kScale - places);
    return fromRaw(divRound(m_raw, unit) * unit);
}

QString Decimal::toString(int places) const
{
    if (places < 0) places = 0;
    if (places > kScale) places = kScale;
    const std::int64_t r = round(places).m_raw;
    const bool neg = r < 0;
    const unsigned long long a = neg ? (unsigned long long)(-(r + 1)) + 1 : (unsigned long long)r;
    unsigned long long whole = a / kOne;
    const unsigned long long frac = a % kOne;
    // Written digit by digit into one buffer: grids and print runs show tens of
    // thousands of amounts, and the general number formatting cost more than the rows.
    char16_t text[48];
    int n = 0;
    if (neg) text[n++] = u'-';
    char16_t digits[24];
    int d = 0;
    do {
        digits[d++] = char16_t(u'0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    while (d > 0) text[n++] = digits[--d];
    if (places > 0) {
        text[n++] = u'.';
        unsigned long long unit = kOne / 10;
        for (int i = 0; i < places; ++i, unit /= 10) text[n++] = char16_t(u'0' + frac / unit % 10);
    }
    return QString(reinterpret_cast<const QChar*>(text), n);
}

QString Decimal::toPlainString() const
{
    // Written from the whole and the decimal part directly: long lists show many.
    const std::int64_t a = m_raw < 0 ? -m_raw : m_raw;
    std::int64_t fraction = a % kOne;
    char buf[48];
    char* p = buf;
    if (m_raw < 0) *p++ = '-';
    p = std::to_chars(p, buf + sizeof buf, a / kOne).ptr;
    if (fraction) {
        int digits = kScale;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        *p++ = '.';
        for (int i = digits - 1; i >= 0; --i, fraction /= 10) p[i] = char('0' + fraction % 10);
        p += digits;
    }
    return QString::fromLatin1(buf, p - buf);
}

Decimal Decimal::operator*(Decimal o) const
{
    return fromRaw(divRound(__int128(m_raw) * o.m_raw, kOne));
}

Decimal Decimal::operator/(Decimal o) const
{
    if (o.m_raw == 0) return Decimal();
    return fromRaw(divRound(__int128(m_raw) * kOne, o.m_raw));
}

QString numberColumnRefusal(const QString& what, Decimal v, NumberColumn column)
{
    const int places = column == NumberColumn::Money ? 4 : 6;
    const int digits = 15 - places;
    std::int64_t limit = 1;
    for (int i = 0; i < digits; ++i) limit *= 10;
    const bool fits = v.round(places) == v && v.abs() < Decimal(static_cast<long long>(limit));
    if (fits) return QString();
    return QStringLiteral("%1超出可以保存的范围：整数部分最多%2位，小数最多%3位！").arg(what).arg(digits).arg(places);
}
