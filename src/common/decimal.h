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

    constexpr Decimal() = default;
    constexpr Decimal(int v) : m_raw(std::int64_t(v) * kOne) {}
    constexpr Decimal(long long v) : m_raw(std::int64_t(v) * kOne) {}

    static constexpr Decimal fromRaw(std::int64_t raw)
    {
        Decimal d;
        d.m_raw = raw;
        return d;
    }
    // Reads "12", "-3.5", "+0.125", " 7.00 ", "1,234.50"; nullopt when the text is not a number
    // or has more than six decimals that are not zero.
    static std::optional<Decimal> parse(const QString& text);
    // Like parse, but an empty or unreadable text gives 0.
    static Decimal fromText(const QString& text);
    // A value read from the database: numeric text (rounded to six places), integer
    // or double. A double is read as its fifteen significant digits, which is what
    // the embedded database keeps of a stored amount; one beyond the range gives
    // the largest (or smallest) Decimal, never a wrapped value.
    static Decimal fromVariant(const QVariant& v);
    static Decimal fromDouble(double v);
    static constexpr Decimal max() { return fromRaw(INT64_MAX); }
    static constexpr Decimal min() { return fromRaw(-INT64_MAX); }

    std::int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / double(kOne); }
    bool isZero() const { return m_raw == 0; }
    bool isNegative() const { return m_raw < 0; }

    // Rounded half away from zero to the given number of places (0..6).
    Decimal round(int places) const;
    // Text with exactly `places` decimals (rounded), "-" for negatives, no grouping.
    QString toString(int places) const;
    // Shortest text: trailing zeros of the decimals removed ("12.5", "3", "0.000001").
    QString toPlainString() const;
    // The value to bind to a database parameter: exact decimal text.
    QVariant toDbValue() const { return toPlainString(); }

    Decimal abs() const { return m_raw < 0 ? fromRaw(-m_raw) : *this; }
    Decimal operator-() const { return fromRaw(-m_raw); }
    Decimal operator+(Decimal o) const { return fromRaw(m_raw + o.m_raw); }
    Decimal operator-(Decimal o) const { return fromRaw(m_raw - o.m_raw); }
    Decimal operator*(Decimal o) const;
    // Division by zero gives 0; callers check the divisor where it matters.
    Decimal operator/(Decimal o) const;
    Decimal& operator+=(Decimal o)
    {
        m_raw += o.m_raw;
        return *this;
    }
    Decimal& operator-=(Decimal o)
    {
        m_raw -= o.m_raw;
        return *this;
    }
    Decimal& operator*=(Decimal o) { return *this = *this * o; }
    Decimal& operator/=(Decimal o) { return *this = *this / o; }
    auto operator<=>(const Decimal&) const = default;
    bool operator==(const Decimal&) const = default;

private:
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
