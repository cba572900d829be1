/*
 * Holds the layout being designed: elements in one list per kind, lines in a list of their own,
 * plus the records it cannot show, the selection and the current element. load() fills it from
 * file records and records() turns it back, and the two must mirror each other where a kind stores
 * its fields differently. Elements are named by kind and number and looked up afresh by find(), so
 * a reference to a removed element is simply not found. Positions and sizes are in millimetres,
 * with text sizes coming from the measure function given to the constructor. Free functions supply
 * the geometry and word lists for drawing and choosing fields.
 */
#include "notices/layoutmodel.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <cmath>

namespace {

// Text is measured at this fixed resolution rather than the screen's, so that sizes in millimetres
// do not change with the monitor.
constexpr double kMeasureDpi = 1440;

// Indexed by NoticeKind, so the entries must stand in the order of that enum. Line and Picture are
// absent: lines have their own list, and a picture has no kind here.
const int kFileTypes[kNoticeKindCount] = {notices::noticefile::HeaderField,     notices::noticefile::OfficeField, notices::noticefile::FreeText,
                                          notices::noticefile::FeeItemField,    notices::noticefile::PrintDate,   notices::noticefile::Total,
                                          notices::noticefile::TotalInCapitals, notices::noticefile::BarCode,     notices::noticefile::DetailField};

// Both ends count, and a and b may come in either order, as lines can be drawn in any direction.
bool between(double v, double a, double b)
{
    return v >= qMin(a, b) && v <= qMax(a, b);
}

} // namespace

int noticeFileType(NoticeKind k)
{
    return kFileTypes[int(k)];
}

// Gives -1 for a type without a kind; load() then keeps the record aside instead of making an
// element of it.
int noticeKindOfType(int type)
{
    for (int k = 0; k < kNoticeKindCount; ++k)
        if (kFileTypes[k] == type) return k;
    return -1;
}

// The height is that of the font, whatever the text, so an empty text still has one while its
// width is 0. Fonts need a running QGuiApplication.
QSizeF measureNoticeText(const QString& face, double points, const QString& text)
{
    // Built once and kept; the metrics take only its resolution, so one pixel is enough. 1440 dots
    // per inch come to 56693 per metre.
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        const int dpm = qRound(kMeasureDpi / 0.0254);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    QFont f(face.isEmpty() ? QStringLiteral("宋体") : face);
    // Qt refuses a point size of 0 or less, so an unset size is measured as 9 points.
    f.setPointSizeF(points > 0 ? points : 9);
    const QFontMetricsF fm(f, &device);
    const double k = 25.4 / kMeasureDpi;
    return QSizeF(fm.horizontalAdvance(text) * k, fm.height() * k);
}

// Fills gaps first: 1, 2 and 4 taken gives 3, and an empty list gives 1. The number of a removed
// element can therefore come back.
int smallestFreeNumber(const QList<int>& taken)
{
    int n = 1;
    while (taken.contains(n)) ++n;
    return n;
}

NoticeLayoutModel::NoticeLayoutModel(NoticeTextMeasure measure) : m_measure(std::move(measure)) {}

// The pointer leads into the list itself and must not be kept across an addition or removal there.
NoticeElement* NoticeLayoutModel::find(NoticeKind k, int number)
{
    for (NoticeElement& e : list(k))
        if (e.number == number) return &e;
    return nullptr;
}

const NoticeElement* NoticeLayoutModel::find(NoticeKind k, int number) const
{
    for (const NoticeElement& e : m_lists[int(k)])
        if (e.number == number) return &e;
    return nullptr;
}

NoticeLine* NoticeLayoutModel::findLine(int number)
{
    for (NoticeLine& l : m_lines)
        if (l.number == number) return &l;
    return nullptr;
}

const NoticeLine* NoticeLayoutModel::findLine(int number) const
{
    for (const NoticeLine& l : m_lines)
        if (l.number == number) return &l;
    return nullptr;
}

int NoticeLayoutModel::nextNumber(NoticeKind k) const
{
    QList<int> taken;
    for (const NoticeElement& e : m_lists[int(k)]) taken << e.number;
    return smallestFreeNumber(taken);
}

int NoticeLayoutModel::nextLineNumber() const
{
    QList<int> taken;
    for (const NoticeLine& l : m_lines) taken << l.number;
    return smallestFreeNumber(taken);
}

int NoticeLayoutModel::place(NoticeKind k, const QString& text, const QString& tag)
{
    NoticeElement e;
    e.number = nextNumber(k);
    e.text = text;
    e.tag = tag;
    // The highest value so far puts the new element in front of the others.
    e.stacking = ++m_front;
    list(k) << e;
    setCurrent({k, e.number});
    return e.number;
}

QList<NoticeElementRef> NoticeLayoutModel::stackingOrder() const
{
    QList<std::pair<int, NoticeElementRef>> all;
    for (int k = 0; k < kNoticeKindCount; ++k)
        for (const NoticeElement& e : m_lists[k]) all.append({e.stacking, NoticeElementRef{NoticeKind(k), e.number}});
    // Rising order, so the front element comes last. The stable sort keeps elements with equal
    // values in order of kind and then of list, which makes the result the same on every call.
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<NoticeElementRef> out;
    for (const auto& entry : all) out << entry.second;
    return out;
}

int NoticeLayoutModel::drawLine()
{
    NoticeLine l;
    l.number = nextLineNumber();
    m_lines << l;
    selectLine(l.number);
    return l.number;
}

void NoticeLayoutModel::remove(const NoticeElementRef& r)
{
    QList<NoticeElement>& l = list(r.kind);
    for (int i = 0; i < l.size(); ++i)
        if (l[i].number == r.number) {
            l.removeAt(i);
            break;
        }
    // The reference has to leave the selection as well: its number is free again, and the next
    // element of this kind could take it and appear selected.
    m_selected.removeAll(r);
    if (m_hasCurrent && m_current == r) {
        m_hasCurrent = false;
        m_focusShown = false;
    }
}

void NoticeLayoutModel::removeLine(int number)
{
    for (int i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].number == number) {
            m_lines.removeAt(i);
            break;
        }
    // As with elements, a number left here could later mean a newly drawn line.
    if (m_selectedLine == number) {
        m_selectedLine = -1;
        m_lineHandlesShown = false;
    }
}

void NoticeLayoutModel::clear()
{
    for (auto& l : m_lists) l.clear();
    m_lines.clear();
    m_kept.clear();
    m_selected.clear();
    m_hasCurrent = false;
    m_focusShown = false;
    m_selectedLine = -1;
    m_lineHandlesShown = false;
}

QSizeF NoticeLayoutModel::size(const NoticeElementRef& r) const
{
    // The bar code has a fixed size and is not measured, so this answers even for a number that is
    // not in the list.
    if (r.kind == NoticeKind::BarCode) return QSizeF(kBarCodeWidth, kBarCodeHeight);
    const NoticeElement* e = find(r.kind, r.number);
    if (!e) return {};
    const QSizeF s = m_measure(e->fontName, e->fontSize, e->text);
    // At least 1 mm wide, so that an element with empty text can still be hit with the mouse.
    return QSizeF(qMax(s.width(), 1.0), s.height());
}

QRectF NoticeLayoutModel::box(const NoticeElementRef& r) const
{
    const NoticeElement* e = find(r.kind, r.number);
    if (!e) return {};
    return QRectF(QPointF(e->left, e->top), size(r));
}

// Replaces the whole layout. Numbers follow the order in the file, starting at 1 for each kind,
// and a print date shows the text of today whatever name its record holds.
void NoticeLayoutModel::load(const QList<NoticeLayoutRecord>& records, const QString& today)
{
    clear();
    for (const NoticeLayoutRecord& rec : records) {
        if (rec.flag == 0) {
            // Left-out records are not shown but kept, so that saving does not lose them.
            // records() puts them at the end, whatever their place was.
            m_kept << rec;
            continue;
        }
        if (rec.type == notices::noticefile::Line) {
            NoticeLine l;
            l.number = int(m_lines.size()) + 1;
            l.x1 = rec.x;
            l.y1 = rec.y;
            l.x2 = rec.x2;
            l.y2 = rec.y2;
            m_lines << l;
            continue;
        }
        const int k = noticeKindOfType(rec.type);
        if (k < 0) {
            m_kept << rec;
            continue;
        }
        const NoticeKind kind = NoticeKind(k);
        NoticeElement e;
        e.number = int(m_lists[k].size()) + 1;
        e.left = rec.x;
        e.top = rec.y;
        if (kind != NoticeKind::BarCode) {
            e.fontName = rec.fontName;
            e.fontSize = rec.fontSize;
        }
        switch (kind) {
        case NoticeKind::FreeText:
            // Free text lies in the tag field of the file and its name in the name field, the
            // reverse of the other kinds; records() swaps them back.
            e.text = rec.tag;
            e.tag = rec.name;
            break;
        case NoticeKind::PrintDate:
            e.text = today;
            e.tag = rec.tag;
            break;
        case NoticeKind::BarCode: e.tag = rec.tag; break;
        default:
            e.text = rec.name;
            e.tag = rec.tag;
            break;
        }
        m_lists[k] << e;
        if (kind == NoticeKind::Total) {
            NoticeElement& placed = m_lists[k].last();
            // The file holds the right edge of a total, the element its left one: X 100 with a
            // text 30 mm wide gives left 70, and records() adds the 30 again. size() looks the
            // element up by number, so it must already be in the list.
            placed.left = rec.x - size({kind, placed.number}).width();
        }
    }
}

// Builds fresh records with empty raw values, so recordLine writes their fields, followed by the
// kept records as they were read. Kinds come in rising order of their file type, which is why the
// lines stand between office fields and free texts.
QList<NoticeLayoutRecord> NoticeLayoutModel::records() const
{
    QList<NoticeLayoutRecord> out;
    auto put = [&](NoticeKind k) {
        // Restarts at 0 for each kind and ignores the element numbers: with numbers 2 and 5 left,
        // free texts are still named 文字0 and 文字1.
        int position = 0;
        for (const NoticeElement& e : m_lists[int(k)]) {
            NoticeLayoutRecord r;
            r.type = noticeFileType(k);
            r.flag = -1;
            r.x = e.left;
            r.y = e.top;
            r.fontName = e.fontName;
            r.fontSize = e.fontSize;
            r.name = e.text;
            r.tag = e.tag;
            switch (k) {
            case NoticeKind::FreeText:
                r.name = QStringLiteral("文字") + QString::number(position);
                r.tag = e.text;
                break;
            case NoticeKind::PrintDate: r.name = QStringLiteral("打印日期"); break;
            case NoticeKind::Total: r.x = e.left + size({k, e.number}).width(); break;
            case NoticeKind::BarCode: r.name = QStringLiteral("条码"); break;
            default: break;
            }
            out << r;
            ++position;
        }
    };
    put(NoticeKind::Header);
    put(NoticeKind::Office);
    int position = 0;
    for (const NoticeLine& l : m_lines) {
        NoticeLayoutRecord r;
        r.name = QStringLiteral("线") + QString::number(position++);
        r.type = notices::noticefile::Line;
        r.flag = -1;
        r.x = l.x1;
        r.y = l.y1;
        r.x2 = l.x2;
        r.y2 = l.y2;
        r.tag = l.tag;
        out << r;
    }
    for (NoticeKind k : {NoticeKind::FreeText, NoticeKind::FeeItem, NoticeKind::PrintDate, NoticeKind::Total, NoticeKind::TotalInCapitals,
                         NoticeKind::BarCode, NoticeKind::Detail})
        put(k);
    out << m_kept;
    return out;
}

// Stops at the first text, tag or font name that the element file cannot hold. The place is filled
// in only then and stays untouched when the result is empty.
QString NoticeLayoutModel::writeRefusal(NoticeElementRef* where) const
{
    for (int k = 0; k < kNoticeKindCount; ++k)
        for (const NoticeElement& e : m_lists[k])
            for (const QString& v : {e.text, e.tag, e.fontName}) {
                const QString why = notices::noticefile::valueRefusal(v);
                if (why.isEmpty()) continue;
                if (where) *where = {NoticeKind(k), e.number};
                return why;
            }
    return QString();
}

void NoticeLayoutModel::setCurrent(const NoticeElementRef& r)
{
    m_current = r;
    // An unknown reference leaves no current element, and align() then does nothing. The selection
    // is not changed.
    m_hasCurrent = find(r.kind, r.number) != nullptr;
}

void NoticeLayoutModel::addToSelection(const NoticeElementRef& r)
{
    // A duplicate must stay out, because dragBy moves every entry and would shift that element
    // twice.
    if (r.kind == NoticeKind::BarCode || !find(r.kind, r.number) || m_selected.contains(r)) return;
    m_selected << r;
}

void NoticeLayoutModel::selectLine(int number)
{
    // An unknown number clears the choice and hides the handles.
    m_selectedLine = findLine(number) ? number : -1;
    m_lineHandlesShown = m_selectedLine >= 0;
}

void NoticeLayoutModel::dragBy(const NoticeElementRef& r, double dx, double dy)
{
    if (NoticeElement* e = find(r)) {
        e->left += dx;
        e->top += dy;
    }
    // A bar code moves alone; any other element takes the selection along, even if it is not part
    // of it.
    if (r.kind == NoticeKind::BarCode) return;
    for (const NoticeElementRef& s : m_selected) {
        // Already moved above; a second time would double its step.
        if (s == r) continue;
        if (NoticeElement* e = find(s)) {
            e->left += dx;
            e->top += dy;
        }
    }
}

void NoticeLayoutModel::centre(const NoticeElementRef& r, double pageWidth, double pageHeight)
{
    NoticeElement* e = find(r);
    if (!e) return;
    const QSizeF s = size(r);
    // On a page 210 wide an element of 30 gets left 90. One larger than the page gets a negative
    // position and sticks out equally on both sides.
    e->left = (pageWidth - s.width()) / 2;
    e->top = (pageHeight - s.height()) / 2;
}

int NoticeLayoutModel::lineAt(double x, double y) const
{
    // Where lines cross, the one earlier in the list is chosen.
    for (const NoticeLine& l : m_lines)
        if (noticeLineHit(l.x1, l.y1, l.x2, l.y2, x, y)) return l.number;
    return -1;
}

void NoticeLayoutModel::dragLineHandle(int number, int handle, double cx, double cy)
{
    NoticeLine* l = findLine(number);
    if (!l) return;
    if (handle == 0) {
        l->x1 = cx;
        l->y1 = cy;
    } else if (handle == 2) {
        l->x2 = cx;
        l->y2 = cy;
    } else {
        // The middle handle moves the whole line and keeps its length and slope. The line
        // (10,10)-(30,10) with its centre put at (25,12) has half lengths 10 and 0 and becomes
        // (15,12)-(35,12).
        const double dx = (l->x2 - l->x1) / 2, dy = (l->y2 - l->y1) / 2;
        l->x1 = cx - dx;
        l->y1 = cy - dy;
        l->x2 = cx + dx;
        l->y2 = cy + dy;
    }
}

void NoticeLayoutModel::align(Align how)
{
    if (m_selected.isEmpty() || !m_hasCurrent) return;
    // Taken once before the loop. The current element may be in the selection itself and then
    // stays where it is.
    const QRectF ref = box(m_current);
    for (const NoticeElementRef& s : m_selected) {
        NoticeElement* e = find(s);
        if (!e) continue;
        const QSizeF sz = size(s);
        switch (how) {
        case Align::Left: e->left = ref.left(); break;
        case Align::Right: e->left = ref.left() + ref.width() - sz.width(); break;
        case Align::Top: e->top = ref.top(); break;
        case Align::Bottom: e->top = ref.top() + ref.height() - sz.height(); break;
        }
    }
}

// Upright lines come first, since the slope below would divide by zero. Other slanted lines
// compare the vertical distance, where 1.414 at 45 degrees equals 1 mm square to the line: for
// (0,0)-(10,10) the point (5,6.4) is 1.4 off and hits. Nothing beyond the ends counts.
bool noticeLineHit(double x1, double y1, double x2, double y2, double x, double y)
{
    if (x1 == x2) return std::abs(x - x1) <= 1 && between(y, y1, y2);
    if (y1 == y2) return std::abs(y - y1) <= 1 && between(x, x1, x2);
    return std::abs(y - y1 - (y2 - y1) / (x2 - x1) * (x - x1)) <= 1.414 && between(x, x1, x2);
}

QList<QRectF> noticeFocusHandles(const QRectF& b, double w, double h)
{
    const double L = b.left(), T = b.top(), W = b.width(), H = b.height();
    // All handles lie outside the box and touch it: the four corners, then the middles of the top,
    // right, left and bottom sides.
    const QPointF at[8] = {{L - w, T - h},
                           {L + W, T - h},
                           {L - w, T + H},
                           {L + W, T + H},
                           {L + W / 2 - w / 2, T - h},
                           {L + W, T + H / 2 - h / 2},
                           {L - w, T + H / 2 - h / 2},
                           {L + W / 2 - w / 2, T + H}};
    QList<QRectF> out;
    for (const QPointF& p : at) out << QRectF(p, QSizeF(w, h));
    return out;
}

NoticePageFit fitNoticePage(double area, double page)
{
    // A page that fits with 7 mm to spare is centred: area 230 and page 210 give offset 10. With
    // area 215 only 208 is left, so the page starts at 0 and scrolls by up to 2.
    if (area - 7 >= page) return {(area - page) / 2, false, 0};
    return {0, true, int(std::nearbyint(page - area + 7))};
}

NoticeGrid noticeGrid(double width, double height)
{
    NoticeGrid g;
    // A line on the far edge itself is left out: height 20 gives 5, 10 and 15. A size of 0 gives
    // none.
    for (int i = 1; 5.0 * i < height; ++i) g.rows << 5.0 * i;
    for (int i = 1; 10.0 * i < width; ++i) g.ticks << 10.0 * i;
    return g;
}

// Swaps what follows the first underscore: "A_1" and "A" with entry "2" both become "A_2". An
// empty entry removes the link, so "A_1" goes back to "A".
NoticeLink linkNoticeFeeItem(const QString& text, const QString& entry)
{
    const int us = text.indexOf(QLatin1Char('_'));
    if (entry.isEmpty()) return {us >= 0 ? text.left(us) : text, QString()};
    return {(us >= 0 ? text.left(us + 1) : text + QLatin1Char('_')) + entry, entry};
}

namespace {
QStringList words(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* s : list) out << QString::fromUtf8(s);
    return out;
}
} // namespace

QStringList noticeFeeItemFields(bool byDisplayName)
{
    // The four names of the short list all occur in the full one below, spelled alike.
    if (byDisplayName) return words({"收费项目名称", "项目应收年月", "本月应收", "日期范围"});
    return words({"收费项目名称", "项目应收年月", "本月应收", "单价",         "实耗数", "上次抄见数", "本次抄见数",
                  "日期范围",     "账期",         "费用说明", "固定补贴金额", "分摊数", "附加费率",   "附加费",
                  "表具种类",     "表具编号",     "车位编号", "车库编号",     "牌照号", "停车证编号"});
}

QStringList noticeDetailFields()
{
    return words({"明细项目代号", "明细项目名称", "明细应收年月", "明细本月应收", "明细日期范围", "表具种类",   "表具编号", "上月抄见数",
                  "本月抄见数",   "实耗数",       "单价",         "倍率",         "固定补贴金额", "附加费率",   "附加费",   "分摊数",
                  "备注",         "说明",         "车位编号",     "车库编号",     "牌照号",       "停车证编号", "账期"});
}

QStringList noticeHeaderFields()
{
    return words({"单据年月", "合同编号", "合同名称", "客户编号", "客户名称", "业主编号", "业主名称", "起租日期", "终止日期", "中止日期",
                  "座落", "面积"});
}

QStringList noticeOfficeFields()
{
    return words({"区域名称", "办公地点", "联系电话"});
}

QStringList noticeFormatEntries()
{
    // Each entry is a code, a tab and its caption. noticeFormatCode cuts at the tab, so a new
    // entry needs one between the two.
    return words({"T\t字符", "YYYY\t年份", "MM\t月份", "DD\t日期", "N\t数字", "C\t货币", "L4\t前四位", "R2\t后两位", "XZ\t房屋性质"});
}

QString noticeFormatCode(const QString& entry)
{
    const int tab = entry.indexOf(QLatin1Char('\t'));
    // "YYYY" comes out of "YYYY\t年份"; an entry without a tab is taken as a bare code and returned
    // whole.
    return tab < 0 ? entry : entry.left(tab);
}
