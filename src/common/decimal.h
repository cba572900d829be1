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
    // A value read from the database: numeric text, integer or double (a double is
    // rounded to six places, which takes away any binary drift of a stored amount).
    static Decimal fromVariant(const QVariant& v);
    static Decimal fromDouble(double v);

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
