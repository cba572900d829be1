/*
 * Holds the layout designer's rules without any widgets: which columns a grid has, what a cell
 * accepts, how numbers are written and read, and what a click on the page hits. The functions work
 * on a ReceiptLayout passed in and keep no state of their own. Elements are addressed by kind and
 * zero-based index, cells by grid column. Column numbers are shared by headers, rowCells, cellUse
 * and commitCell, so a column added to one has to be added to all four.
 */
#include "receipts/layoutdesign.h"

#include <QRegularExpression>
#include <optional>
#include <cmath>
#include "common/text.h"

namespace receipts::design {

namespace {

QString yesNo(bool b)
{
    return b ? S("是") : S("否");
}

// The number a committed cell holds, or nullopt for an empty cell, a lone "-" or ".".
std::optional<double> cellNumber(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Positions and sizes beyond this many millimetres are no receipt and no column holds them.
constexpr double kLimitMm = 10000;

} // namespace

// The last heading is empty on purpose: idColumn takes that column as the one for the ID.
QStringList headers(Kind kind)
{
    switch (kind) {
    case Kind::Line: return {S("序"), S("X1"), S("Y1"), S("X2"), S("Y2"), S("线宽"), QString()};
    case Kind::Text: return {S("序"), S("内容"), S("L"), S("T"), S("字体"), S("字号"), S("粗体"), QString()};
    case Kind::Field: return {S("序"), S("内容"), S("L"), S("T"), S("W"), S("行"), S("字体"), S("字号"), S("粗体"), QString()};
    }
    return {};
}

// Derived from the headings: 6 for lines, 7 for texts, 9 for fields.
int idColumn(Kind kind)
{
    return int(headers(kind).size()) - 1;
}

int elementCount(const ReceiptLayout& l, Kind kind)
{
    switch (kind) {
    case Kind::Line: return int(l.lines.size());
    case Kind::Text: return int(l.texts.size());
    case Kind::Field: return int(l.fields.size());
    }
    return 0;
}

// Gives the cells from column 1 up to the one before the ID column; the sequence number isn't
// included. The index must be valid, as it isn't checked here.
QStringList rowCells(const ReceiptLayout& l, Kind kind, int i)
{
    switch (kind) {
    case Kind::Line: {
        const LayoutLine& e = l.lines[i];
        return {numberText(e.x1), numberText(e.y1), numberText(e.x2), numberText(e.y2), QString::number(e.w)};
    }
    case Kind::Text: {
        const LayoutText& e = l.texts[i];
        return {e.text, numberText(e.l), numberText(e.t), e.font, numberText(e.size), yesNo(e.bold)};
    }
    case Kind::Field: {
        const LayoutField& e = l.fields[i];
        return {e.name, numberText(e.l),    numberText(e.t), numberText(e.w), QString::number(e.row),
                e.font, numberText(e.size), yesNo(e.bold)};
    }
    }
    return {};
}

// Decides how a cell is edited. Columns 0 and the ID column fall to None for every kind.
CellUse cellUse(Kind kind, int c)
{
    switch (kind) {
    case Kind::Line: return c >= 1 && c <= 5 ? CellUse::Number : CellUse::None;
    case Kind::Text:
        if (c == 1) return CellUse::Text;
        if (c == 2 || c == 3) return CellUse::Number;
        return c >= 4 && c <= 6 ? CellUse::Button : CellUse::None;
    case Kind::Field:
        if (c == 1 || (c >= 6 && c <= 8)) return CellUse::Button;
        return c >= 2 && c <= 5 ? CellUse::Number : CellUse::None;
    }
    return CellUse::None;
}

// Stops at the last column before the ID. For texts, 5 goes to 6 and 6 stays at 6.
int nextColumn(Kind kind, int c)
{
    const int last = idColumn(kind) - 1;
    return c < last ? c + 1 : c;
}

// Writes one edited cell into the layout and returns the message for a refused value; empty means
// nothing to report, also for an index out of range. Each check comes before its assignment, so a
// refused value leaves the element as it was. Button columns match no branch and change nothing.
QString commitCell(ReceiptLayout& l, Kind kind, int i, int c, const QString& text)
{
    if (i < 0 || i >= elementCount(l, kind)) return QString();
    const QString what = headers(kind).value(c);
    double v = 0;
    if (cellUse(kind, c) == CellUse::Number) {
        const auto n = cellNumber(text);
        // The heading starts the message, so the user sees which column is meant, as in "X1必须是数字".
        if (!n) return what + S("必须是数字");
        if (qAbs(*n) > kLimitMm) return what + S("必须在-10000到10000之间");
        v = *n;
    }
    switch (kind) {
    case Kind::Line: {
        LayoutLine& e = l.lines[i];
        if (c == 1) e.x1 = v;
        if (c == 2) e.y1 = v;
        if (c == 3) e.x2 = v;
        if (c == 4) e.y2 = v;
        if (c == 5) {
            // The range is tested after rounding: 0.5 becomes 0 and 99.5 becomes 100, both
            // refused, while 1.5 is stored as 2.
            const int w = lineWidthOf(v);
            if (w < 1 || w > 99) return S("线宽必须在1到99之间");
            e.w = w;
        }
        break;
    }
    case Kind::Text: {
        LayoutText& e = l.texts[i];
        if (c == 1) e.text = text;
        if (c == 2) e.l = v;
        if (c == 3) e.t = v;
        break;
    }
    case Kind::Field: {
        LayoutField& e = l.fields[i];
        if (c == 2) e.l = v;
        if (c == 3) e.t = v;
        if (c == 4) {
            if (v < 0) return S("W不能小于0");
            e.w = v;
        }
        if (c == 5) {
            // Unlike the line width, a row isn't rounded: 2.5 is refused.
            if (v != std::floor(v) || v < 1 || v > 99) return S("行必须是1到99的整数");
            e.row = int(v);
        }
        break;
    }
    }
    return QString();
}

// Codes 3 and 22 pass whatever the cell holds; other keys are judged against its text. The
// finished text is still checked by commitCell.
KeyVerdict numberCellKey(int code, const QString& text)
{
    if (code == 3 || code == 22) return {code, {}};
    return decideDecimalKey(code, text);
}

// Writes up to seven significant digits without trailing zeros.
QString numberText(double v)
{
    // Zero is taken out here because its logarithm is minus infinity and can't become a digit
    // count.
    if (!std::isfinite(v) || v == 0) return QStringLiteral("0");
    // 65.0875 has two digits before the point, so 6 - 1 = 5 decimals give 65.08750, trimmed to
    // 65.0875. The bounds keep large numbers at 0 decimals and tiny ones at 12.
    const int decimals = 6 - int(std::floor(std::log10(std::fabs(v))));
    QString s = QString::number(v, 'f', qBound(0, decimals, 12));
    // Zeros are cut only behind a decimal point; otherwise 1000000, written with no decimals,
    // would shrink to 1.
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    // A tiny negative value such as -1e-13 rounds to zeros and would keep its sign.
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

// Reads the number at the start of the text and ignores the rest: "12.5mm" gives 12.5, ".5" gives
// 0.5, and "abc" or an empty box gives 0. Grid cells are stricter and refuse such text.
double boxNumber(const QString& text)
{
    static const QRegularExpression lead(QStringLiteral("^\\s*(-?(\\d+\\.?\\d*|\\.\\d+))"));
    const auto m = lead.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

// Rounds to the nearest whole number, with halves going to the even one: 2.5 gives 2, 3.5 gives 4.
int lineWidthOf(double w)
{
    // The bound keeps the conversion to int within range; the 0 returned is below commitCell's
    // minimum and so is refused there.
    if (!std::isfinite(w) || std::fabs(w) > 1e6) return 0;
    const double f = std::floor(w);
    const double d = w - f;
    if (d > 0.5) return int(f) + 1;
    if (d < 0.5) return int(f);
    return int(f) % 2 == 0 ? int(f) : int(f) + 1;
}

QString defaultFontName()
{
    return S("宋体");
}

double defaultFontSize()
{
    return 9;
}

LayoutLine newLine()
{
    return LayoutLine{0, 10.58333, 5.820833, 65.0875, 5.820833, 1};
}

LayoutText newText()
{
    return LayoutText{0, S("请输入文本"), 5.820833, 4.233333, defaultFontName(), defaultFontSize(), false};
}

LayoutField newField()
{
    return LayoutField{0, S("请选择票据内容"), 5.820833, 4.233333, 10.05417, 1, defaultFontName(), defaultFontSize(), false};
}

// Appends an element with default values and returns its index, the last one of its kind.
int addElement(ReceiptLayout& l, Kind kind)
{
    switch (kind) {
    case Kind::Line: l.lines << newLine(); break;
    case Kind::Text: l.texts << newText(); break;
    case Kind::Field: l.fields << newField(); break;
    }
    return elementCount(l, kind) - 1;
}

// Elements behind the removed one move down by one, so an index kept from before must be dropped.
void removeElement(ReceiptLayout& l, Kind kind, int i)
{
    if (i < 0 || i >= elementCount(l, kind)) return;
    switch (kind) {
    case Kind::Line: l.lines.removeAt(i); break;
    case Kind::Text: l.texts.removeAt(i); break;
    case Kind::Field: l.fields.removeAt(i); break;
    }
}

// Texts and names are joined rather than filled in with arg, so a "%1" inside them stays as typed.
// An index out of range gives empty brackets.
QString deleteQuestion(const ReceiptLayout& l, Kind kind, int i)
{
    switch (kind) {
    case Kind::Line: return S("确认要删除第%1条线段？").arg(i + 1);
    case Kind::Text: return S("确认要删除[") + l.texts.value(i).text + S("]这段文字？");
    case Kind::Field: return S("确认要删除[") + l.fields.value(i).name + S("]这个票据内容？");
    }
    return {};
}

// Shifts texts and fields by an offset in layout units. Lines are ignored, as their ends move
// separately in moveLineEnd.
void moveElement(ReceiptLayout& l, Kind kind, int i, QPointF by)
{
    if (kind == Kind::Text && i >= 0 && i < l.texts.size()) {
        l.texts[i].l += by.x();
        l.texts[i].t += by.y();
    }
    if (kind == Kind::Field && i >= 0 && i < l.fields.size()) {
        l.fields[i].l += by.x();
        l.fields[i].t += by.y();
    }
}

// End 0 is the first point; any other value moves the second. The opposite end stays, so length
// and slope change.
void moveLineEnd(ReceiptLayout& l, int i, int end, QPointF by)
{
    if (i < 0 || i >= l.lines.size()) return;
    LayoutLine& e = l.lines[i];
    (end == 0 ? e.x1 : e.x2) += by.x();
    (end == 0 ? e.y1 : e.y2) += by.y();
}

// Tests what lies on top first: line handles, then fields, then texts. Within a kind the search
// runs backwards, so of two overlapping elements the later one is hit.
PageHit hitTest(const QList<QRectF>& texts, const QList<QRectF>& fields, const std::array<QRectF, 2>& handles, int handlesLine, QPointF at)
{
    if (handlesLine >= 0)
        for (int end = 0; end < 2; ++end)
            if (!handles[end].isNull() && handles[end].adjusted(-2, -2, 2, 2).contains(at)) return {PageHit::LineEnd, handlesLine, end};
    for (int i = int(fields.size()) - 1; i >= 0; --i)
        if (fields[i].contains(at)) return {PageHit::Field, i, -1};
    for (int i = int(texts.size()) - 1; i >= 0; --i)
        if (texts[i].contains(at)) return {PageHit::Text, i, -1};
    return {};
}

// Places the picker under the cell, or above it if it would pass the frame's bottom margin. With h
// 150, frame bottom 300 and margin 10, a 20-high cell at 100 ends at 270 and stays below; one at
// 200 would reach 370, so the picker starts at 50.
QRect pickerPlace(const QRect& cell, int h, int frameBottom, int margin)
{
    const QRect below(cell.left(), cell.top() + cell.height(), cell.width(), h);
    if (below.top() + h > frameBottom - margin) return QRect(cell.left(), cell.top() - h, cell.width(), h);
    return below;
}

// Gives at most one reminder. A new layout without fields skips the first and goes on to the payer
// check.
QString saveReminder(const ReceiptLayout& l, bool newLayout)
{
    if (l.fields.isEmpty() && !newLayout) return S("提醒：\n您还没有设置任何票据内容");
    if (!receipts::hasPayerField(l)) return S("您没有设置付款人的字段，完整的票据应该有付款人的字段");
    return QString();
}

} // namespace receipts::design
