/*
 * Pure helpers of the notice screens: month arithmetic on YYYYMM texts, the placing of the preview
 * page, and the wording of timings, load failures and paper mismatches. They keep no state, so the
 * order of calls is free; previewPlace takes its bar ranges from scrollMaximum.
 */
#include "notices/noticerules.h"

#include <QDate>
#include <cmath>

namespace notices::noticerules {

bool isDueMonth(qint64 startMonth, int count, const QString& chargeMonth)
{
    const int s = int(std::llabs(startMonth) % 100);
    const QString wanted = chargeMonth.right(2);
    // Twelve steps suffice, since the month of year repeats by then: 200811 with a count of 3
    // gives 11, 2, 5, 8 and 11 again.
    for (int i = 0; i <= 12; ++i) {
        qint64 m = s + qint64(i) * count;
        // Taking 1 off before the remainder keeps December at 12; 24 % 12 alone would give 0.
        if (m > 12) m = ((m - 1) % 12) + 1;
        if (QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')) == wanted) return true;
    }
    return false;
}

QString endMonth(const QString& month, int count)
{
    const int year = month.left(4).toInt();
    const int mon = month.mid(4, 2).toInt();
    // Counts months from year 0: 202411 for 3 months is 24298 + 3 - 1 = 24300, which splits into
    // 2025 and month 01.
    const int months = year * 12 + (mon - 1) + std::max(count, 0) - 1;
    return QStringLiteral("%1%2").arg(months / 12, 4, 10, QLatin1Char('0')).arg(months % 12 + 1, 2, 10, QLatin1Char('0'));
}

bool isValidMonth(const QString& month)
{
    if (month.size() != 6) return false;
    for (QChar c : month)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    // Day 5 exists in every month, so only the year and month decide.
    return QDate(month.left(4).toInt(), month.mid(4, 2).toInt(), 5).isValid();
}

qint64 leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    // Eighteen digits always fit a qint64, and the bound of 128 keeps out digits of other scripts,
    // which isDigit accepts.
    int n = 0;
    while (n < t.size() && n < 18 && t[n].isDigit() && t[n].unicode() < 128) ++n;
    return n == 0 ? 0 : t.left(n).toLongLong();
}

int scrollMaximum(double page, double viewport)
{
    return int(std::nearbyint(page - viewport + 7));
}

PreviewPlace previewPlace(double W, double H, double w, double h)
{
    // With W 200, H 100 and a page of 195 x 148, the height overflows and 195 exceeds 200 - 7, so
    // both bars appear, with maxima 2 and 55.
    PreviewPlace p;
    p.left = (W - w) / 2;
    p.top = (H - h) / 2;
    if (w > W) {
        p.left = 0;
        p.hBar = true;
    } else if (h > H && W - 7 < w) {
        p.left = 0;
        p.hBar = true;
    }
    if (h > H) {
        p.top = 0;
        p.vBar = true;
    } else if (w > W && H - 8 < h) {
        p.top = 0;
        p.vBar = true;
    }
    if (p.hBar) p.hMax = scrollMaximum(w, W);
    if (p.vBar) p.vMax = scrollMaximum(h, H);
    return p;
}

QString loaderFailureText(const QString& head, const QString& number, const QString& description)
{
    const QString figures = QStringLiteral("错误代码：") + number + QStringLiteral(" 错误描述：") + description;
    return head.isEmpty() ? figures : head + QStringLiteral("\n\n") + figures;
}

QString secondsText(qint64 nsecs)
{
    const qint64 us = (nsecs + 500) / 1000;
    QString t = QString::number(us / 1000000) + QLatin1Char('.') + QStringLiteral("%1").arg(us % 1000000, 6, 10, QLatin1Char('0'));
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    // The point ended the loop above, so 10.000000 becomes 10 and not 1.
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    return t;
}

QString shortAddress(const QString& location)
{
    const int close = location.indexOf(QLatin1Char(']'));
    return close < 0 ? location : location.mid(close + 1);
}

QString paperCheckMessage(double printerWidth, double printerHeight, double paperWidth, double paperHeight)
{
    // Compared as whole tenths, so 209.98 and 210 agree.
    auto tenths = [](double mm) { return std::llround(mm * 10); };
    if (tenths(printerWidth) == tenths(paperWidth) && tenths(printerHeight) == tenths(paperHeight)) return {};
    return QString::fromUtf8("打印机的纸张规格与通知单纸张设置规格不同") + QLatin1Char('\n') +
           QString::fromUtf8("请把打印机纸张设置为宽=") + QString::number(paperWidth) + QString::fromUtf8("mm 长=") +
           QString::number(paperHeight) + QString::fromUtf8("mm规格") + QLatin1Char('\n') +
           QString::fromUtf8("(预览没有影响，你在打印时在打印对话框里进行设置)");
}

} // namespace notices::noticerules
