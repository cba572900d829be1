#include "common/decimal.h"

#include "common/db.h"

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

// Divides rounding half away from zero; the quotient is checked by the caller.
__int128 divRound(__int128 num, __int128 den)
{
    if (den == 0) return 0;
    bool neg = (num < 0) != (den < 0);
    if (num < 0) num = -num;
    if (den < 0) den = -den;
    __int128 q = num / den;
    __int128 r = num % den;
    if (r * 2 >= den) ++q;
    return neg ? -q : q;
}

// A count of millionths wider than 64 bits as decimal text ("-12.5"): the value an
// overflow refusal names.
QString wideRawText(__int128 raw)
{
    const bool neg = raw < 0;
    unsigned __int128 a = neg ? (unsigned __int128)(-(raw + 1)) + 1 : (unsigned __int128)raw;
    unsigned __int128 whole = a / Decimal::kOne;
    unsigned long long fraction = (unsigned long long)(a % Decimal::kOne);
    char digits[48];
    int n = 0;
    do {
        digits[n++] = char('0' + int(whole % 10));
        whole /= 10;
    } while (whole != 0);
    QString text;
    if (neg) text += QLatin1Char('-');
    while (n > 0) text += QLatin1Char(digits[--n]);
    if (fraction) {
        int places = Decimal::kScale;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --places;
        }
        text += QLatin1Char('.') + QString::number(fraction).rightJustified(places, QLatin1Char('0'));
    }
    return text;
}

enum class Reading { Number, NotNumber, BeyondRange };
struct ReadText {
    Reading reading = Reading::NotNumber;
    Decimal value;
};

// Reads decimal digits (commas left out, a sign first); with `roundExtra` decimals
// beyond six are rounded half away from zero instead of refusing the text. Works on
// the text in place: a list of thousands of amounts reads each without a copy. A
// number of any length is read to its end, so that one beyond the range is told
// apart from a text that is no number.
template <class Ch> ReadText parseDigits(const Ch* p, const Ch* end, bool roundExtra)
{
    constexpr int kScale = Decimal::kScale;
    constexpr std::int64_t kOne = Decimal::kOne;
    const ReadText notNumber;
    while (p != end && *p == Ch(',')) ++p;
    if (p == end) return notNumber;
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
    bool beyond = false;
    for (; p != end; ++p) {
        const Ch c = *p;
        if (c == Ch(',')) continue;
        if (c == Ch('.')) {
            if (inFrac) return notNumber;
            inFrac = true;
            continue;
        }
        if (c < Ch('0') || c > Ch('9')) return notNumber;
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
                return notNumber;
            }
        } else if (!beyond) {
            whole = whole * 10 + d;
            if (whole > __int128(Decimal::kMaxWhole)) beyond = true;
        }
    }
    if (!anyDigit) return notNumber;
    __int128 raw = whole * kOne + frac * pow10(kScale - fracDigits) + (roundUp ? 1 : 0);
    if (beyond || raw > __int128(Decimal::kMaxRaw)) return {Reading::BeyondRange, Decimal()};
    return {Reading::Number, Decimal::fromRaw(std::int64_t(neg ? -raw : raw))};
}

ReadText parseText(const QString& text, bool roundExtra)
{
    const QStringView s = QStringView(text).trimmed();
    return parseDigits(s.utf16(), s.utf16() + s.size(), roundExtra);
}

// The value of a text read from a row or a file: 0 when it is no number, a refusal
// naming it when it lies beyond the range.
Decimal storedText(const QString& text, bool roundExtra)
{
    const ReadText r = parseText(text, roundExtra);
    if (r.reading == Reading::BeyondRange) throw DecimalOverflow(text.trimmed());
    return r.value;
}
} // namespace

DecimalOverflow::DecimalOverflow(const QString& value)
    : DbError(DbError::refusal(QStringLiteral("数值%1超出可以计算的范围（绝对值最大9223372036854.775807），请核对！").arg(value))), m_value(value)
{}

std::int64_t Decimal::overflowed(__int128 raw)
{
    throw DecimalOverflow(wideRawText(raw));
}

std::int64_t Decimal::overflowedWhole(long long whole)
{
    throw DecimalOverflow(QString::number(whole));
}

Decimal Decimal::fromWideRaw(__int128 raw)
{
    if (raw > kMaxRaw || raw < -kMaxRaw) overflowed(raw);
    return fromRaw(std::int64_t(raw));
}

QString Decimal::rangeRefusal(const QString& text)
{
    const ReadText r = parseText(text, true);
    return r.reading == Reading::BeyondRange ? DecimalOverflow(text.trimmed()).text() : QString();
}

std::optional<Decimal> Decimal::parse(const QString& text)
{
    const ReadText r = parseText(text, false);
    if (r.reading != Reading::Number) return std::nullopt;
    return r.value;
}

Decimal Decimal::fromText(const QString& text)
{
    const ReadText r = parseText(text, false);
    if (r.reading == Reading::BeyondRange) throw DecimalOverflow(text.trimmed());
    return r.value;
}

Decimal Decimal::fromDouble(double v)
{
    if (!std::isfinite(v)) return Decimal();
    // Whatever its fifteen digits, such a value lies beyond the range.
    if (std::fabs(v) >= 9223372036855.0) throw DecimalOverflow(QString::number(v, 'g', 15));
    // Fifteen significant digits, at most six of them decimals: the decimal text the
    // value was stored from, without the binary drift of its last bits.
    const double a = std::fabs(v);
    // A whole number (readings, counts) is exact as it stands.
    if (a == std::floor(a)) return fromRaw(static_cast<std::int64_t>(v) * kOne);
    // An amount stored from a text of at most four decimals is the double nearest that
    // text: its ten-thousandths, checked by dividing back, are what the fixed form below
    // gives (below 10^11 the form keeps four decimals or more, and the double lies within
    // half of its last place), found without writing the digits out. A long list reads
    // thousands of amounts.
    if (a < 1e11) {
        const double tenThousandths = std::round(v * 10000.0);
        if (tenThousandths / 10000.0 == v) return fromRaw(static_cast<std::int64_t>(tenThousandths) * (kOne / 10000));
    }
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
    if (r.ec != std::errc()) return storedText(QString::number(v, 'f', places), true);
    const ReadText t = parseDigits(static_cast<const char*>(buf), static_cast<const char*>(r.ptr), true);
    if (t.reading != Reading::Number) throw DecimalOverflow(QString::fromLatin1(buf, r.ptr - buf));
    return t.value;
}

Decimal Decimal::fromVariant(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return Decimal();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt: return Decimal(v.toLongLong());
    case QMetaType::ULongLong: {
        const qulonglong n = v.toULongLong();
        if (n > qulonglong(kMaxWhole)) throw DecimalOverflow(QString::number(n));
        return Decimal(static_cast<long long>(n));
    }
    case QMetaType::Double:
    case QMetaType::Float: return fromDouble(v.toDouble());
    default:
        // The type id first: asking canConvert takes a lock, on every text a read brings.
        if (v.typeId() == qMetaTypeId<Decimal>()) return v.value<Decimal>();
        return storedText(v.toString(), true);
    }
}

Decimal Decimal::round(int places) const
{
    if (places >= kScale) return *this;
    if (places < 0) places = 0;
    const std::int64_t unit = pow10(kScale - places);
    return fromWideRaw(divRound(m_raw, unit) * unit);
}

bool Decimal::hasAtMostPlaces(int places) const
{
    if (places >= kScale) return true;
    if (places < 0) places = 0;
    return m_raw % pow10(kScale - places) == 0;
}

QString Decimal::toString(int places) const
{
    if (places < 0) places = 0;
    if (places > kScale) places = kScale;
    // Rounded here rather than by round(): the largest values round past the range
    // at fewer places, and their text is still shown.
    const std::int64_t unit = pow10(kScale - places);
    const __int128 r = divRound(m_raw, unit) * unit;
    const bool neg = r < 0;
    const unsigned long long a = (unsigned long long)(neg ? -r : r);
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
        unsigned long long digit = kOne / 10;
        for (int i = 0; i < places; ++i, digit /= 10) text[n++] = char16_t(u'0' + frac / digit % 10);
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
    return fromWideRaw(divRound(__int128(m_raw) * o.m_raw, kOne));
}

Decimal Decimal::operator/(Decimal o) const
{
    if (o.m_raw == 0) return Decimal();
    return fromWideRaw(divRound(__int128(m_raw) * kOne, o.m_raw));
}

Decimal Decimal::dividedTo(Decimal o, int places) const
{
    if (o.m_raw == 0) return Decimal();
    if (places > kScale) places = kScale;
    if (places < 0) places = 0;
    const std::int64_t scale = pow10(places);
    return fromWideRaw(divRound(__int128(m_raw) * scale, o.m_raw) * (kOne / scale));
}

QString numberColumnRefusal(const QString& what, Decimal v, NumberColumn column)
{
    const int places = column == NumberColumn::Money ? 4 : 6;
    const int digits = 15 - places;
    std::int64_t limit = 1;
    for (int i = 0; i < digits; ++i) limit *= 10;
    const bool fits = v.hasAtMostPlaces(places) && v.abs() < Decimal(static_cast<long long>(limit));
    if (fits) return QString();
    return QStringLiteral("%1超出可以保存的范围：整数部分最多%2位，小数最多%3位！").arg(what).arg(digits).arg(places);
}
