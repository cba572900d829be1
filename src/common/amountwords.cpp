#include "common/amountwords.h"

#include <array>

namespace {

constexpr int kMaxIntegerDigits = 15;

// Reads the leading decimal number of a text as exact digits, without ever going
// through a binary floating-point value. Sets `digits` to the integer part (no
// leading zeros) followed by exactly four decimals, rounded half away from zero;
// returns false when the integer part would need more than 15 digits.
bool readAmountDigits(const QString& text, QString* digits)
{
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n')) s.append(c);

    qsizetype i = 0;
    const qsizetype n = s.size();
    auto isDigit = [&](qsizetype k) { return k < n && s.at(k) >= QLatin1Char('0') && s.at(k) <= QLatin1Char('9'); };

    if (i < n && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-'))) ++i; // the sign is dropped
    QString mantissa;                                                               // every digit of the number, point removed
    qint64 intCount = 0;
    while (isDigit(i)) {
        mantissa.append(s.at(i));
        ++intCount;
        ++i;
    }
    if (i < n && s.at(i) == QLatin1Char('.')) {
        ++i;
        while (isDigit(i)) {
            mantissa.append(s.at(i));
            ++i;
        }
    }
    qint64 exponent = 0;
    if (!mantissa.isEmpty() && i < n && (s.at(i) == QLatin1Char('e') || s.at(i) == QLatin1Char('E'))) {
        qsizetype k = i + 1;
        bool negative = false;
        if (k < n && (s.at(k) == QLatin1Char('+') || s.at(k) == QLatin1Char('-'))) {
            negative = s.at(k) == QLatin1Char('-');
            ++k;
        }
        if (isDigit(k)) { // an "e" without digits is not part of the number
            while (isDigit(k)) {
                if (exponent < 1000000) exponent = exponent * 10 + (s.at(k).unicode() - u'0');
                ++k;
            }
            if (negative) exponent = -exponent;
        }
    }

    // Normalise: drop leading zeros, keeping track of where the point falls.
    qint64 point = intCount + exponent; // digits of `mantissa` before the point
    qsizetype lead = 0;
    while (lead < mantissa.size() && mantissa.at(lead) == QLatin1Char('0')) ++lead;
    mantissa.remove(0, lead);
    point -= lead;
    if (mantissa.isEmpty()) {
        *digits = QStringLiteral("0000");
        return true;
    }
    if (point > kMaxIntegerDigits) return false;
    if (point < -4) { // below 0.00005: rounds to nothing
        *digits = QStringLiteral("0000");
        return true;
    }

    QString intPart;
    QString frac;
    if (point <= 0) {
        frac = QString(qsizetype(-point), QLatin1Char('0')) + mantissa;
    } else if (point >= mantissa.size()) {
        intPart = mantissa + QString(qsizetype(point - mantissa.size()), QLatin1Char('0'));
    } else {
        intPart = mantissa.left(qsizetype(point));
        frac = mantissa.mid(qsizetype(point));
    }
    const bool roundUp = frac.size() > 4 && frac.at(4) >= QLatin1Char('5');
    frac = frac.left(4).leftJustified(4, QLatin1Char('0'));
    QString all = intPart + frac;
    if (roundUp) {
        qsizetype k = all.size() - 1;
        while (k >= 0 && all.at(k) == QLatin1Char('9')) all[k--] = QLatin1Char('0');
        if (k >= 0)
            all[k] = QChar(all.at(k).unicode() + 1);
        else
            all.prepend(QLatin1Char('1'));
    }
    if (all.size() - 4 > kMaxIntegerDigits) return false;
    *digits = all;
    return true;
}

} // namespace

QString AmountInCapitals(const QString& amountText)
{
    static const std::array<QChar, 10> words = {u'零', u'壹', u'贰', u'叁', u'肆', u'伍', u'陆', u'柒', u'捌', u'玖'};
    static const std::array<QChar, 19> units = {u'毫', u'厘', u'分', u'角', u'圆', u'拾', u'佰', u'仟', u'万', u'拾',
                                                u'佰', u'仟', u'亿', u'拾', u'佰', u'仟', u'万', u'拾', u'佰'};
    const QChar zero = words[0];

    QString d;
    if (!readAmountDigits(amountText, &d)) return QString();

    // Right to left; `last` is the token written last (a unit or a digit word).
    QString r;
    QChar last; // null: nothing written yet
    const qsizetype len = d.size();
    for (qsizetype k = len - 1; k >= 0; --k) {
        const int p = int(len - 1 - k);
        const QChar w = words[d.at(k).unicode() - u'0'];
        if (w != zero || p == 4 || p == 8 || p == 12 || p == 16) {
            last = units[p];
            r.prepend(last);
        }
        const bool skip =
            w == zero && (last == zero || last.isNull() || last == QChar(u'圆') || last == QChar(u'万') || last == QChar(u'亿'));
        if (!skip) {
            last = w;
            r.prepend(w);
        }
    }
    r.replace(QStringLiteral("亿万"), QStringLiteral("亿"));
    if (r.startsWith(zero)) r.remove(0, 1);
    if (r.endsWith(QChar(u'圆'))) r.append(QChar(u'整'));
    return r;
}

QString AmountInCapitals(const Decimal& amount)
{
    return AmountInCapitals(amount.toString(4));
}

QString AmountInCapitals2(const QString& amountText)
{
    return AmountInCapitals(amountText);
}
