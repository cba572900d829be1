#pragma once
// Exact decimal amounts for money, rates, quantities and unit prices.
//
// A Decimal holds a whole number of millionths (1e-6) in 64 bits, enough for
// +-9.2 trillion with six places: every amount, tax, unit price (six places)
// and meter quantity the program keeps. Arithmetic is exact; multiplication and
// division round half away from zero to six places, and round(n) rounds half
// away from zero to n places, as receipts and reports round.
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>

class Decimal {
public:
    static constexpr int kScale = 6;
    static constexpr std::int64_t kOne = 1000000;
    // The range is the same both ways, +-9223372036854.775807 (INT64_MAX millionths),
    // so that a negation or an absolute value always fits. A construction or an
    // operation whose value lies beyond it throws DecimalOverflow (common/db.h), a
    // refusal naming the value: a Decimal never wraps, saturates or turns into 0.
    static constexpr std::int64_t kMaxRaw = INT64_MAX;
    static constexpr long long kMaxWhole = kMaxRaw / kOne; // 9223372036854

    constexpr Decimal() = default;
    constexpr Decimal(int v) : m_raw(std::int64_t(v) * kOne) {} // always fits
    constexpr Decimal(long long v) : m_raw(v >= -kMaxWhole && v <= kMaxWhole ? v * kOne : overflowedWhole(v)) {}

    static constexpr Decimal fromRaw(std::int64_t raw)
    {
        Decimal d;
        d.m_raw = raw != INT64_MIN ? raw : overflowed(raw);
        return d;
    }
    // A count of millionths worked out wider than 64 bits (a product, a sum of many);
    // beyond the range it throws DecimalOverflow naming the value.
    static Decimal fromWideRaw(__int128 raw);
    // Reads "12", "-3.5", "+0.125", " 7.00 ", "1,234.50"; nullopt when the text is not a number,
    // has more than six decimals that are not zero or lies beyond the range (rangeRefusal
    // tells that case apart).
    static std::optional<Decimal> parse(const QString& text);
    // Like parse, but an empty or unreadable text gives 0; a number beyond the range
    // throws DecimalOverflow.
    static Decimal fromText(const QString& text);
    // A value read from the database: numeric text (rounded to six places), integer
    // or double. A double is read as its fifteen significant digits, which is what
    // the embedded database keeps of a stored amount. Unreadable text and a double
    // that is no number read as 0; a value beyond the range throws DecimalOverflow.
    static Decimal fromVariant(const QVariant& v);
    // A double's fifteen significant digits; NaN and infinities read as 0 (what a
    // ratio of nothing gives), a finite value beyond the range throws DecimalOverflow.
    static Decimal fromDouble(double v);
    static constexpr Decimal max() { return fromRaw(kMaxRaw); }
    static constexpr Decimal min() { return fromRaw(-kMaxRaw); }

    // The refusal naming `text` when it reads as a number beyond the range; empty
    // for a number that fits and for a text that is no number at all.
    static QString rangeRefusal(const QString& text);

    std::int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / double(kOne); }
    bool isZero() const { return m_raw == 0; }
    bool isNegative() const { return m_raw < 0; }

    // Rounded half away from zero to the given number of places (0..6); a value
    // that rounds beyond the range throws DecimalOverflow.
    Decimal round(int places) const;
    // True when no digit lies beyond `places` decimals (0..6): round(places) would
    // give the value itself. Never throws, at the ends of the range either.
    bool hasAtMostPlaces(int places) const;
    // Text with exactly `places` decimals (rounded), "-" for negatives, no grouping.
    QString toString(int places) const;
    // Shortest text: trailing zeros of the decimals removed ("12.5", "3", "0.000001").
    QString toPlainString() const;
    // The value to bind to a database parameter: exact decimal text.
    QVariant toDbValue() const { return toPlainString(); }

    // Every operator below throws DecimalOverflow when its result lies beyond the range.
    Decimal abs() const { return m_raw < 0 ? fromRaw(-m_raw) : *this; }
    Decimal operator-() const { return fromRaw(-m_raw); }
    Decimal operator+(Decimal o) const
    {
        std::int64_t r;
        if (__builtin_add_overflow(m_raw, o.m_raw, &r) || r == INT64_MIN) overflowed(__int128(m_raw) + o.m_raw);
        return fromRaw(r);
    }
    Decimal operator-(Decimal o) const
    {
        std::int64_t r;
        if (__builtin_sub_overflow(m_raw, o.m_raw, &r) || r == INT64_MIN) overflowed(__int128(m_raw) - o.m_raw);
        return fromRaw(r);
    }
    Decimal operator*(Decimal o) const;
    // Division by zero gives 0; callers check the divisor where it matters.
    Decimal operator/(Decimal o) const;
    // The quotient rounded once, half away from zero, to `places` decimals (0..6):
    // never first to six places and then again. Division by zero gives 0.
    Decimal dividedTo(Decimal o, int places) const;
    Decimal& operator+=(Decimal o) { return *this = *this + o; }
    Decimal& operator-=(Decimal o) { return *this = *this - o; }
    Decimal& operator*=(Decimal o) { return *this = *this * o; }
    Decimal& operator/=(Decimal o) { return *this = *this / o; }
    auto operator<=>(const Decimal&) const = default;
    bool operator==(const Decimal&) const = default;

private:
    // Throw DecimalOverflow naming the value (millionths, or whole units).
    [[noreturn]] static std::int64_t overflowed(__int128 raw);
    [[noreturn]] static std::int64_t overflowedWhole(long long whole);

    std::int64_t m_raw = 0;
};

Q_DECLARE_METATYPE(Decimal)

// The number columns of the schema: {money} keeps four decimals, {dec} six. Both
// back ends hold a value exactly within fifteen significant digits (the embedded
// database keeps numbers as binary floating point), so a money column takes up to
// eleven digits before the point and a decimal column up to nine.
enum class NumberColumn { Money, Dec };
// Why `v` cannot be stored in such a column, naming the box as `what`; empty when it can.
QString numberColumnRefusal(const QString& what, Decimal v, NumberColumn column);
