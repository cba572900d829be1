/*
 * Turns notice text into Codabar bars. framed() filters the text and adds the start and stop
 * characters, pattern() looks up the narrow or wide flags of a character, and elementWidth() turns
 * a flag into millimetres. The flags come from one zint encoding, read on first use and kept for
 * later calls. BarPrint and codeWidth walk the same elements with the same widths, so a change to
 * one needs the same change in the other.
 */
#include "notices/barcode.h"

#include <QList>
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <zint.h>

#include "common/printsurface.h"

namespace notices::barcode {

namespace {

// The order matters: pattern() takes a character's position here as its row in the table, so "A"
// is row 0, "0" is row 1 and "B" is row 11.
constexpr char kTableText[] = "A0123456789B";

// The patterns of "A", "0" to "9" and "B", read from zint's vector output of the
// code "A0123456789B": its bars in order, four per character, with the spaces
// between them; an element wider than one and a half narrow bars is wide.
std::array<Pattern, 12> readTable()
{
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol) throw std::runtime_error("zint: no symbol");
    symbol->symbology = BARCODE_CODABAR;
    symbol->show_hrt = 0;
    const int err = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(kTableText), int(sizeof kTableText - 1));
    if (err >= ZINT_ERROR) throw std::runtime_error(std::string("zint: ") + symbol->errtxt);
    if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector) throw std::runtime_error("zint: no vector output");
    struct Bar {
        double x, w;
    };
    QList<Bar> bars;
    for (zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next) bars << Bar{r->x, r->width};
    std::sort(bars.begin(), bars.end(), [](const Bar& a, const Bar& b) { return a.x < b.x; });
    if (bars.size() != 12 * 4) throw std::runtime_error("zint: unexpected Codabar bars");
    double narrow = bars.first().w;
    for (const Bar& b : bars) narrow = std::min(narrow, b.w);
    std::array<Pattern, 12> out{};
    for (int c = 0; c < 12; ++c) {
        for (int e = 0; e < 7; ++e) {
            // Even e are bars, odd e the space up to the next bar: e = 3 runs from the right edge
            // of bar 1 to the left edge of bar 2. The highest e is 6, a bar, so the gap to the
            // following character is not measured.
            const Bar& b = bars[c * 4 + e / 2];
            const double width = e % 2 == 0 ? b.w : bars[c * 4 + e / 2 + 1].x - (b.x + b.w);
            out[size_t(c)][size_t(e)] = width > narrow * 1.5;
        }
    }
    return out;
}

const std::array<Pattern, 12>& table()
{
    // If readTable throws, the static stays uninitialised and the next call tries again.
    static const std::array<Pattern, 12> t = readTable();
    return t;
}

bool accepted(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('A') || c == QLatin1Char('B');
}

double elementWidth(int e, bool wide)
{
    if (e % 2 == 0) return wide ? kWideBar : kNarrowBar;
    return wide ? kWideSpace : kNarrowSpace;
}

} // namespace

Pattern pattern(QChar c)
{
    const int at = QString::fromLatin1(kTableText).indexOf(c);
    if (at < 0) throw std::invalid_argument("not a notice bar code character");
    return table()[size_t(at)];
}

QString framed(const QString& text)
{
    QString out(QLatin1Char('A'));
    for (QChar c : text)
        if (accepted(c)) out += c;
    return out + QLatin1Char('B');
}

double codeWidth(const QString& text, int divisor)
{
    const double d = std::max(1, divisor);
    double w = 0;
    for (QChar c : framed(text)) {
        w += kGap / d;
        const Pattern p = pattern(c);
        for (int e = 0; e < 7; ++e) w += elementWidth(e, p[size_t(e)]) / d;
    }
    return w;
}

} // namespace notices::barcode
void BarPrint(PrintSurface& target, int divisor, const QString& text, double x, double y)
{
    using namespace notices::barcode;
    // Positions shrink with the divisor as well as widths: y = 10 at divisor 2 gives boxes from 5
    // to 8.5.
    const double d = std::max(1, divisor);
    const double top = y / d, bottom = (y + kHeight) / d;
    double at = x / d;
    for (QChar c : framed(text)) {
        at += kGap / d;
        const Pattern p = pattern(c);
        for (int e = 0; e < 7; ++e) {
            const double w = elementWidth(e, p[size_t(e)]) / d;
            if (e % 2 == 0) target.Box(at, top, at + w, bottom, Qt::black, true);
            at += w;
        }
    }
}
