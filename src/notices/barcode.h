#pragma once
// The Codabar bar code printed on payment notices: the start character "A", the
// accepted characters of the text (digits, "A" and "B"), the stop character "B".
// Bars only, no check character and no text line. Each character is its seven
// Codabar elements (bar, space, bar, space, bar, space, bar), narrow or wide as
// the Codabar character table gives them, which zint supplies; the widths are the
// notice's own and differ between bars and spaces, so the code is drawn here as
// filled boxes rather than by zint's renderers.
#include <QString>
#include <array>

class PrintSurface;

namespace notices::barcode {

// Widths in millimetres at divisor 1.
constexpr double kNarrowBar = 0.2805;
constexpr double kWideBar = 0.7735;
constexpr double kNarrowSpace = 0.4488;
constexpr double kWideSpace = 1.0489;
constexpr double kGap = 0.561;  // in front of every character
constexpr double kHeight = 7.0; // bar height

// The seven elements of one character, true where the element is wide.
using Pattern = std::array<bool, 7>;
// The Codabar pattern of "0"-"9", "A" or "B"; throws std::runtime_error when zint
// cannot supply the table.
Pattern pattern(QChar c);
// The text drawn: "A", the characters of `text` that are digits, "A" or "B"
// (case counts), "B".
QString framed(const QString& text);
// Width of the drawn code in millimetres: from x / divisor to the right edge of
// the stop character's last bar.
double codeWidth(const QString& text, int divisor);

} // namespace notices::barcode
// Draws the code of `text` with its left edge at x / divisor and its bars from
// y / divisor down to (y + 7) / divisor, every width divided by `divisor` (1 at
// paper size, 2 at half size; values below 1 count as 1). The surface must measure
// in millimetres.
void BarPrint(PrintSurface& target, int divisor, const QString& text, double x, double y);
