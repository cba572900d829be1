#pragma once
// The notice-type screen's item grid (MSFlexGrid1): its columns and the row the
// screen keeps for each grid row. The screen keeps the rows it listed and the
// choices made on them; the cells only show them.
#include <QString>

namespace notices::noticetypes {

namespace itemgrid {
enum Column { No = 0, Item, Flag, Count };

// The detail-line flag as its cell shows it: a ticked box, an empty box, or no box
// on a row entered since the type was shown and never clicked in that cell.
enum class Mark { None, Off, On };

// One grid row: the stored row's id (0 on the entry row), the fee item it shows (the
// chooser's value, and the chooser's text, empty when no entry matches) and its flag.
struct Row {
    qint64 id = 0;
    QString value; // the fee-item code, or the display name
    QString text;
    Mark mark = Mark::None;
};

inline QString markText(Mark m)
{
    switch (m) {
    case Mark::On: return QStringLiteral("☑");
    case Mark::Off: return QStringLiteral("☐");
    case Mark::None: break;
    }
    return QString();
}

// A click in the flag cell: an empty box becomes ticked; a ticked box, or none, empty.
inline Mark toggled(Mark m)
{
    return m == Mark::Off ? Mark::On : Mark::Off;
}

// What a save stores as 显示明细: only an empty box stores 0, so a new item is
// listed as detail lines unless its box was clicked empty.
inline bool detailOf(Mark m)
{
    return m != Mark::Off;
}
} // namespace itemgrid

} // namespace notices::noticetypes