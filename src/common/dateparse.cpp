/*
 * Reads typed dates and writes them back as text without Qt's format parser. parseUserDate first
 * checks and cuts off a time of day, then takes either eight digits in a row or three separated
 * parts; the first piece that does not fit makes the whole result invalid.
 */
#include "common/dateparse.h"

#include <QStringList>

namespace {

// A run of 1..maxDigits ASCII digits, or -1.
int digitsValue(QStringView s, int minDigits, int maxDigits)
{
    if (s.size() < minDigits || s.size() > maxDigits) return -1;
    int v = 0;
    for (const QChar c : s) {
        // Compared with ASCII digits, so full-width digits are refused.
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
        v = v * 10 + (c.unicode() - '0');
    }
    return v;
}

bool isSeparator(QChar c)
{
    return c == QLatin1Char('-') || c == QLatin1Char('/') || c == QLatin1Char('.');
}

bool validTime(QStringView t)
{
    // An empty part, as in "8:", is kept by the split and refused by digitsValue.
    const QList<QStringView> parts = t.split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3) return false;
    const int limits[] = {23, 59, 59};
    for (int i = 0; i < parts.size(); ++i) {
        const int v = digitsValue(parts[i], 1, 2);
        if (v < 0 || v > limits[i]) return false;
    }
    return true;
}

QDate fromParts(int y, int m, int d)
{
    if (y < 1 || m < 1 || d < 1) return {};
    return QDate(y, m, d); // invalid for an impossible day or month
}

} // namespace

QDate parseUserDate(const QString& text)
{
    QStringView t = QStringView(text).trimmed();
    if (t.isEmpty()) return {};

    // Everything after the first blank must be a time, so "2024- 3-5" is refused.
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    if (blank >= 0) {
        if (!validTime(t.mid(blank + 1).trimmed())) return {};
        t = t.left(blank);
    }

    // "2024-3-5" is eight characters long too; the digit test sends it on to the separator loop.
    if (t.size() == 8 && digitsValue(t, 8, 8) >= 0) {
        const int y = digitsValue(t.left(4), 4, 4);
        const int m = digitsValue(t.mid(4, 2), 2, 2);
        const int d = digitsValue(t.mid(6, 2), 2, 2);
        if (y < 0 || m < 0 || d < 0) return {};
        return fromParts(y, m, d);
    }

    int parts[3] = {-1, -1, -1};
    int n = 0;
    qsizetype from = 0;
    // Runs one step past the end so that the last part is closed like the others. Separators may
    // be mixed: "2024/3-5" gives 2024, 3, 5.
    for (qsizetype i = 0; i <= t.size(); ++i) {
        if (i < t.size() && !isSeparator(t[i])) continue;
        // A fourth part is refused before it could be written past the array.
        if (n == 3) return {};
        const QStringView piece = t.mid(from, i - from);
        parts[n] = n == 0 ? digitsValue(piece, 4, 4) : digitsValue(piece, 1, 2);
        if (parts[n] < 0) return {};
        ++n;
        from = i + 1;
    }
    if (n != 3) return {};
    return fromParts(parts[0], parts[1], parts[2]);
}

QString userDateText(const QDate& d)
{
    if (!d.isValid()) return QString();
    int y = 0, m = 0, day = 0;
    d.getDate(&y, &m, &day);
    // Written by hand: lists and drafts show thousands of dates, and the format
    // parser costs more than the row they stand in.
    if (y < 1 || y > 9999) return d.toString(QStringLiteral("yyyy-MM-dd"));
    // Leading zeros come from the divisions: year 987 gives 0, 9, 8, 7 and day 5 gives 0, 5.
    const char16_t text[10] = {char16_t(u'0' + y / 1000), char16_t(u'0' + y / 100 % 10), char16_t(u'0' + y / 10 % 10),
                               char16_t(u'0' + y % 10),   u'-',
                               char16_t(u'0' + m / 10),   char16_t(u'0' + m % 10),
                               u'-',                      char16_t(u'0' + day / 10),
                               char16_t(u'0' + day % 10)};
    // The constructor copies the ten characters, so the local array may go out of scope.
    return QString(reinterpret_cast<const QChar*>(text), 10);
}
