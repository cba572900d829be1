#pragma once
// The printed violation sheet "装修违章处理单": one page of fixed captions, values,
// text areas and rules, positioned in twips from the printable area's corner.
#include <QDate>
#include <QList>
#include <QString>

class PrintSurface;

namespace fitout {

// What the sheet shows: the violation screen's fields as they stand.
struct ViolationSheet {
    QString company;
    QDate found, ended; // 违章日期, 处理完成日期
    QString reporter, handler, nature;
    QString situation, law, onSite, opinion; // the four text areas
};

// The layout: a text (caption or value) at its place in its font.
struct SheetText {
    QString text;
    int x = 0, y = 0;
    double size = 10.5;
    bool bold = false;
};
// A rule from (x1, y1) to (x2, y2), `width` units of three printer pixels.
struct SheetRule {
    int x1, y1, x2, y2, width;
};
// One of the four text areas: left, top, and the text.
struct SheetArea {
    int x = 0, y = 0;
    QString text;
};

inline constexpr int kSheetWidthTwips = 11625;
inline constexpr int kSheetHeightTwips = 16200;

const QList<SheetRule>& sheetRules();
// The twelve captions (the company name tenth) and the six values, in printing order.
QList<SheetText> sheetTexts(const ViolationSheet& s);
QList<SheetArea> sheetAreas(const ViolationSheet& s);

// Draws the sheet on the surface (unit, pen and fonts set here) without ending the
// document. A text area's lines go 1.5 heights of "的" apart, unwrapped.
void drawViolationSheet(PrintSurface& surface, const ViolationSheet& s);

} // namespace fitout
