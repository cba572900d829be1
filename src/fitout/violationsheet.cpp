/*
 * Keeps the page as three tables, ruled lines, single texts and text areas, which
 * drawViolationSheet paints on the surface in that order. The rules are constant, while the texts
 * and areas are rebuilt from the given sheet on each call. All positions are in twips, so the
 * drawing sets the surface's unit before the first line goes down.
 */
#include "fitout/violationsheet.h"

#include "common/printsurface.h"
#include "common/text.h"

namespace fitout::sheetlayout {

const char* const kFace = "宋体";

// An invalid date, such as a default QDate, gives an empty string, which the drawing loop skips,
// so the field stays blank on paper.
QString dayText(const QDate& d)
{
    return d.isValid() ? d.toString(S("yyyy-MM-dd")) : QString();
}

} // namespace fitout::sheetlayout

namespace fitout {

using namespace sheetlayout;

const QList<SheetRule>& sheetRules()
{
    // Built on the first call and shared afterwards, so the reference returned stays valid for the
    // rest of the run.
    static const QList<SheetRule> rules = {
        {420, 690, 11250, 690, 2},    {420, 2490, 11250, 2490, 2},  {420, 690, 420, 15840, 2},    {11250, 690, 11250, 15840, 2},
        {5040, 690, 5040, 2490, 1},   {5070, 1140, 11250, 1140, 1}, {5070, 1590, 11250, 1590, 1}, {6270, 690, 6270, 2490, 1},
        {7950, 690, 7950, 1590, 1},   {9450, 690, 9450, 1590, 2},   {420, 3000, 11250, 3000, 1},  {420, 4890, 11250, 4890, 2},
        {420, 5370, 11250, 5370, 1},  {420, 7830, 11250, 7830, 2},  {420, 8310, 11220, 8310, 1},  {420, 12060, 11250, 12060, 2},
        {420, 12540, 11250, 12540, 1}, {420, 15840, 11250, 15840, 2}, {5040, 2070, 11250, 2070, 1},
    };
    return rules;
}

QList<SheetText> sheetTexts(const ViolationSheet& s)
{
    const double big = 14.25, small = 10.5;
    return {
        {S("装修违章处理单"), 1740, 1680, big, true},
        {S("违章日期"), 5130, 810, small, true},
        {S("现场处置人"), 5130, 1260, small, true},
        {S("违章性质"), 5130, 1740, small, true},
        {S("处理完成日期"), 8040, 810, small, true},
        {S("处理人"), 8400, 1290, small, true},
        {S("违章情况详细"), 600, 2670, small, true},
        {S("对应法律法规及有关规定依据"), 600, 5040, small, true},
        {S("现场处置"), 600, 8010, small, true},
        {S("处理结果和意见"), 630, 12180, small, true},
        {s.company, 2325, 1080, big, true},
        {S("处理状态"), 5130, 2160, small, true},
        // The values.
        {dayText(s.found), 6330, 840, small, false},
        {dayText(s.ended), 9570, 810, small, false},
        {s.reporter, 6330, 1260, small, false},
        {s.handler, 9570, 1260, small, false},
        {s.nature, 6330, 1740, small, false},
        {QString(), 6330, 2160, small, false}, // 处理状态: always empty
    };
}

// Each area starts just below the rule that closes its caption: 3090 under the rule at 3000, 5520
// under 5370, 8460 under 8310 and 12630 under 12540. Moving one of those rules means moving its
// area too.
QList<SheetArea> sheetAreas(const ViolationSheet& s)
{
    return {{540, 3090, s.situation}, {540, 5520, s.law}, {540, 8460, s.onSite}, {540, 12630, s.opinion}};
}

void drawViolationSheet(PrintSurface& surface, const ViolationSheet& s)
{
    surface.setScaleMode(UnitTwips);
    surface.setDrawStyle(0);
    for (const SheetRule& r : sheetRules()) {
        // The widths differ from rule to rule, so the pen is set anew each time: a width of 2
        // draws at 6, a width of 1 at 3.
        surface.setDrawWidth(r.width * 3);
        surface.Line(r.x1, r.y1, r.x2, r.y2);
    }
    for (const SheetText& t : sheetTexts(s)) {
        if (t.text.isEmpty()) continue;
        surface.setFont(S(kFace), t.size, t.bold);
        surface.PrintAt(t.x, t.y, t.text);
    }
    surface.setFont(S(kFace), 10.5, false);
    // The height is measured in the current font, so the setFont above has to come first. If it
    // came to 210 twips, the step would be 315 and the third line of the first area would print at
    // 3090 + 630 = 3720.
    const double step = 1.5 * surface.TextHeight(S("的"));
    for (const SheetArea& a : sheetAreas(s)) {
        QString text = a.text;
        // Without this, splitting at the line feed would leave a carriage return at the end of
        // each line typed with CR LF.
        text.replace(S("\r\n"), S("\n"));
        const QStringList lines = text.split(QLatin1Char('\n'));
        // A blank line prints nothing but still counts in j, so the text "a", blank, "b" puts b
        // two steps below a.
        for (int j = 0; j < lines.size(); ++j)
            if (!lines[j].isEmpty()) surface.PrintAt(a.x, a.y + j * step, lines[j]);
    }
}

} // namespace fitout
