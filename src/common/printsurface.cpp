/*
 * Turns drawing calls made in a chosen unit into twips (1440 to the inch) and hands them to device
 * hooks. The first drawing call opens the document, and EndDoc or KillDoc closes it; the drawing
 * position and font carry over from call to call. One surface records each operation so that pages
 * can be queried or replayed at another resolution, and another paints straight onto a QPrinter.
 * The preview surface records too, and when the document ends it replays the recording into Qt's
 * preview dialog.
 */
#include "common/printsurface.h"

#include "common/guarded.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {
constexpr double kTwipsPerInch = 1440.0;

// The surface that stands in for the preview, or null. It is not owned, so whoever sets it keeps
// it alive.
PrintSurface*& sharedOverride()
{
    static PrintSurface* s = nullptr;
    return s;
}

// The faces the printouts name are Windows faces; map them to CJK faces of this
// machine of the same kind (Song and Fangsong to a Ming face, Kai to a Kai face, Hei,
// YaHei and YouYuan to a Hei face) so that the printed Chinese uses simplified-Chinese
// glyphs. TrueType (glyf) faces come first: a PDF embeds them with a text layer that
// reads back as printed, where the OpenType (CFF) CJK faces give look-alike radicals
// for some ideographs and lose digits that run on from Latin letters. The OpenType
// faces stay behind them for a machine without the TrueType ones.
void installFaceSubstitutions()
{
    static const bool done = [] {
        const QString notoSerif = QStringLiteral("Noto Serif CJK SC");
        const QString notoSans = QStringLiteral("Noto Sans CJK SC");
        const QString ming = QStringLiteral("AR PL UMing CN");
        const QString kai = QStringLiteral("AR PL UKai CN");
        const QString hei = QStringLiteral("WenQuanYi Micro Hei");
        const QStringList serif{ming, notoSerif, notoSans};
        const QStringList script{kai, ming, notoSerif, notoSans};
        const QStringList sans{hei, notoSans, notoSerif};
        for (const char* face : {"宋体", "新宋体", "仿宋", "仿宋_GB2312", "SimSun", "NSimSun", "FangSong", "FangSong_GB2312"})
            QFont::insertSubstitutions(QString::fromUtf8(face), serif);
        for (const char* face : {"楷体", "楷体_GB2312", "KaiTi", "KaiTi_GB2312"})
            QFont::insertSubstitutions(QString::fromUtf8(face), script);
        for (const char* face : {"黑体", "微软雅黑", "幼圆", "SimHei", "Microsoft YaHei", "YouYuan"})
            QFont::insertSubstitutions(QString::fromUtf8(face), sans);
        return true;
    }();
    Q_UNUSED(done);
}
} // namespace

// ---------------------------------------------------------------------------
// PrintSurface

PrintSurface::PrintSurface() : m_fontName(QStringLiteral("宋体"))
{
    installFaceSubstitutions();
}

PrintSurface::~PrintSurface()
{
    // Withdraws this surface from shared(), which would otherwise hand out a dangling reference.
    if (sharedOverride() == this) sharedOverride() = nullptr;
}

// Size of one unit in twips. A pixel is 2.4 twips at 600 dpi and 15 at the fallback of 96 dpi,
// which is used when the device gives no positive resolution. An unknown unit counts as twips.
double PrintSurface::unitInTwips(int unit, double deviceDpi)
{
    switch (unit) {
    case UnitPoints: return 20.0;
    case UnitPixels: return kTwipsPerInch / (deviceDpi > 0 ? deviceDpi : 96.0);
    case UnitInches: return kTwipsPerInch;
    case UnitMillimeters: return kTwipsPerInch / 25.4;
    case UnitCentimeters: return kTwipsPerInch / 2.54;
    default: return 1.0;
    }
}

// Changes only how later coordinates are read and reported. The position is kept in twips, so
// switching units does not move it.
void PrintSurface::setScaleMode(int unit)
{
    switch (unit) {
    case UnitTwips:
    case UnitPoints:
    case UnitPixels:
    case UnitInches:
    case UnitMillimeters:
    case UnitCentimeters: m_unit = unit; break;
    default: m_unit = UnitTwips;
    }
}

void PrintSurface::setDrawWidth(int pixels)
{
    m_drawWidth = qMax(1, pixels);
}

double PrintSurface::toTwips(double v) const
{
    return v * unitInTwips(m_unit, deviceDpi());
}
double PrintSurface::fromTwips(double twips) const
{
    return twips / unitInTwips(m_unit, deviceDpi());
}

// The printable width in the current unit: 11520 twips read as 8 in inches and 576 in points.
double PrintSurface::ScaleWidth() const
{
    return fromTwips(pageSizeTwips().width());
}
double PrintSurface::ScaleHeight() const
{
    return fromTwips(pageSizeTwips().height());
}

// Each font setter marks the font to be made again only when it changes a property.
template <typename T> static void setFontProperty(T& property, const T& value, bool& due)
{
    if (property == value) return;
    property = value;
    due = true;
}

void PrintSurface::setFontName(const QString& face)
{
    const QString name = face.trimmed();
    // A blank face name is ignored and the previous face stays, as does the size when it is not
    // positive.
    if (!name.isEmpty()) setFontProperty(m_fontName, name, m_fontDue);
}
void PrintSurface::setFontSize(double points)
{
    if (points > 0) setFontProperty(m_fontSize, points, m_fontDue);
}
void PrintSurface::setFontBold(bool bold)
{
    setFontProperty(m_bold, bold, m_fontDue);
}
void PrintSurface::setFontItalic(bool italic)
{
    setFontProperty(m_italic, italic, m_fontDue);
}
void PrintSurface::setFontUnderline(bool on)
{
    setFontProperty(m_underline, on, m_fontDue);
}
void PrintSurface::setFontStrikethru(bool on)
{
    setFontProperty(m_strikeOut, on, m_fontDue);
}
void PrintSurface::setDrawStyle(int style)
{
    // Values outside 0 to 6 are clamped. Of those left, 5 draws no line and 6 falls to
    // penStyleOf's default, a solid line.
    m_drawStyle = qBound(0, style, 6);
}

Qt::PenStyle penStyleOf(int drawStyle)
{
    switch (drawStyle) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

void PrintSurface::setFont(const QString& face, double points, bool bold)
{
    // Goes through the setters so that asking for the same font again does not cause a rebuild. A
    // blank face or a size of 0 keeps the old value, while italic, underline and strike-out are
    // always cleared.
    setFontName(face);
    setFontSize(points);
    setFontBold(bold);
    setFontItalic(false);
    setFontUnderline(false);
    setFontStrikethru(false);
}

QFont PrintSurface::font() const
{
    // Made once for a run of texts in the same font: every printed and measured text asks.
    if (m_fontDue) {
        QFont f(m_fontName);
        f.setPointSizeF(m_fontSize);
        f.setBold(m_bold);
        f.setItalic(m_italic);
        f.setUnderline(m_underline);
        f.setStrikeOut(m_strikeOut);
        m_font = f;
        m_fontDue = false;
    }
    return m_font;
}

QStringList PrintSurface::splitLines(const QString& text)
{
    // The result has at least one entry: empty text is one empty line, and text ending in a line
    // break gets an empty last line. TextHeight and printLines rely on this.
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))) return {text};
    QString t = text;
    // The pair must be replaced before the lone carriage return, or one "\r\n" would become two
    // line breaks.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

double PrintSurface::TextWidth(const QString& text) const
{
    const QFont f = font();
    double w = 0;
    // The widest line decides, since the lines stand below each other.
    for (const QString& line : splitLines(text)) w = qMax(w, measureTwips(f, line).width());
    return fromTwips(w);
}

double PrintSurface::TextHeight(const QString& text) const
{
    const qsizetype lines = splitLines(text).size();
    // An empty string still measures the font's line height, so empty text is one line high and
    // "a\n" two.
    return fromTwips(measureTwips(font(), QString()).height() * double(lines));
}

double PrintSurface::CurrentX() const
{
    return fromTwips(m_xTwips);
}
double PrintSurface::CurrentY() const
{
    return fromTwips(m_yTwips);
}
void PrintSurface::setCurrentX(double x)
{
    m_xTwips = toTwips(x);
}
void PrintSurface::setCurrentY(double y)
{
    m_yTwips = toTwips(y);
}

void PrintSurface::ensureDoc()
{
    // The document is marked open only after beginDoc returns. If that throws, the surface stays
    // closed and the next drawing call tries again.
    if (m_inDoc) return;
    beginDoc();
    m_inDoc = true;
    m_page = 1;
}

// Draws the lines below each other, each starting at the current x. With y at 100 and a line
// height of 240, "A\nB" is drawn at 100 and 340. Print then leaves the position at x 0, y 580;
// PrintInline leaves it at the right end of "B", y 340, so that further text continues that line.
void PrintSurface::printLines(const QString& text, bool moveToNextLine)
{
    ensureDoc();
    const QFont f = font();
    const QStringList lines = splitLines(text);
    const double lineHeight = measureTwips(f, QString()).height();
    const double x0 = m_xTwips;
    double y = m_yTwips;
    double lastWidth = 0;
    for (const QString& line : lines) {
        // An empty line is not drawn but still moves y down.
        if (!line.isEmpty()) drawText(QPointF(x0, y), line, f);
        lastWidth = measureTwips(f, line).width();
        y += lineHeight;
    }
    if (moveToNextLine) {
        m_xTwips = 0;
        m_yTwips = y;
    } else {
        m_xTwips = x0 + lastWidth;
        m_yTwips = y - lineHeight;
    }
}

void PrintSurface::Print(const QString& text)
{
    printLines(text, true);
}
void PrintSurface::PrintInline(const QString& text)
{
    printLines(text, false);
}

void PrintSurface::PrintAt(double x, double y, const QString& text)
{
    setCurrentX(x);
    setCurrentY(y);
    Print(text);
}

void PrintSurface::Line(double x1, double y1, double x2, double y2, const QColor& color)
{
    ensureDoc();
    const QPointF a(toTwips(x1), toTwips(y1));
    const QPointF b(toTwips(x2), toTwips(y2));
    // The pen width goes through in device pixels and is not converted like the coordinates.
    drawLine(a, b, m_drawWidth, color);
    m_xTwips = b.x();
    m_yTwips = b.y();
}

void PrintSurface::Box(double x1, double y1, double x2, double y2, const QColor& color, bool filled)
{
    ensureDoc();
    // Normalized, so the corners may be given in any order. The position afterwards is still the
    // second corner as the caller gave it.
    const QRectF r = QRectF(QPointF(toTwips(x1), toTwips(y1)), QPointF(toTwips(x2), toTwips(y2))).normalized();
    drawBox(r, m_drawWidth, color, filled);
    m_xTwips = toTwips(x2);
    m_yTwips = toTwips(y2);
}

void PrintSurface::Circle(double x, double y, double r, const QColor& color, bool filled)
{
    ensureDoc();
    drawCircle(QPointF(toTwips(x), toTwips(y)), std::abs(toTwips(r)), m_drawWidth, color, filled);
    m_xTwips = toTwips(x);
    m_yTwips = toTwips(y);
}

void PrintSurface::PaintPicture(const QImage& image, double x, double y, double width, double height)
{
    if (image.isNull()) return;
    ensureDoc();
    // A width or height that is not positive stands for the image's own size at 96 pixels to the
    // inch: 192 pixels become 2880 twips. Each side is decided by itself, so giving only one does
    // not keep the proportions. The drawing position does not move.
    const double w = width > 0 ? toTwips(width) : image.width() * kTwipsPerInch / 96.0;
    const double h = height > 0 ? toTwips(height) : image.height() * kTwipsPerInch / 96.0;
    drawPicture(QRectF(toTwips(x), toTwips(y), w, h), image);
}

void PrintSurface::NewPage()
{
    ensureDoc();
    // The device hook, not this method. The page number goes up only after it returns, so a failed
    // page change is not counted.
    newPage();
    ++m_page;
    m_xTwips = 0;
    m_yTwips = 0;
}

void PrintSurface::EndDoc()
{
    // Set before endDoc because the preview overrides it from inside that call with what its
    // dialog reports. Ending with no document open counts as nothing printed.
    m_printed = m_inDoc;
    if (m_inDoc) {
        // Closed before the hook runs, so that an exception from endDoc does not leave a document
        // marked open.
        m_inDoc = false;
        m_page = 0;
        endDoc();
    }
    m_xTwips = 0;
    m_yTwips = 0;
}

void PrintSurface::KillDoc()
{
    // Unlike EndDoc this gives the document up: the device hook drops it and nothing counts as
    // printed.
    m_printed = false;
    if (m_inDoc) {
        m_inDoc = false;
        m_page = 0;
        abortDoc();
    }
    m_xTwips = 0;
    m_yTwips = 0;
}

PrintSurface& PrintSurface::shared()
{
    // The override wins on each call; the preview surface is made the first time none is set.
    if (PrintSurface* s = sharedOverride()) return *s;
    // Never destroyed: its printer must not outlive the application object's teardown.
    static PreviewSurface* preview = new PreviewSurface;
    return *preview;
}

void PrintSurface::setShared(PrintSurface* surface)
{
    sharedOverride() = surface;
}

// Remembers the override in force before replacing it, and the destructor puts that one back.
// Scopes must therefore end in the reverse order of their start, and the surface must outlive the
// scope.
SharedPrinterScope::SharedPrinterScope(PrintSurface& surface) : m_previous(sharedOverride())
{
    PrintSurface::setShared(&surface);
}
SharedPrinterScope::~SharedPrinterScope()
{
    PrintSurface::setShared(m_previous);
}

// ---------------------------------------------------------------------------
// RecordingSurface

QSizeF RecordingSurface::a4PrintableTwips()
{
    const double margin = 6.35 / 25.4 * kTwipsPerInch; // 360 twips
    // 210 mm are about 11905.5 twips; less 360 on both sides, about 11185.5 remain. The height
    // comes to about 16117.8.
    return QSizeF(210.0 / 25.4 * kTwipsPerInch - 2 * margin, 297.0 / 25.4 * kTwipsPerInch - 2 * margin);
}

RecordingSurface::RecordingSurface(const QSizeF& pageTwips) : m_pageSize(pageTwips) {}
RecordingSurface::~RecordingSurface() = default;

// Metrics of one font with the widths already measured. Its font is sized so that one pixel is one
// twip, and the results need no conversion.
struct RecordingSurface::Measure {
    explicit Measure(const QFont& f) : metrics(f), height(metrics.height()) {}
    // Must stay declared before height, whose initializer reads it.
    QFontMetricsF metrics;
    qreal height; // asked for every printed line; the metrics look the font engine up each time
    QHash<QString, qreal> widths;
    QHash<char16_t, qreal> glyphs; // advances of single figures and Chinese characters

    // Figures, their signs and separators and Chinese characters are set side by side
    // without kerning, so a line of them measures as the sum of its characters: the
    // figures of a long list (amounts, months, row numbers) are not shaped one by one.
    static bool setSideBySide(QChar c)
    {
        const char16_t u = c.unicode();
        // Besides figures and their signs, the ranges are the CJK ideographs, CJK punctuation, and
        // the full-width and half-width forms. Latin letters are left out because they may be
        // kerned, and a sum of single advances would then be wrong.
        return (u >= u'0' && u <= u'9') || u == u'.' || u == u',' || u == u'-' || u == u'/' || u == u':' || u == u' ' ||
               u == u'%' || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3000 && u <= 0x303F) ||
               (u >= 0xFF00 && u <= 0xFFEF);
    }
    qreal sideBySide(const QString& line)
    {
        qreal w = 0;
        for (const QChar c : line) {
            auto it = glyphs.constFind(c.unicode());
            if (it == glyphs.cend()) it = glyphs.insert(c.unicode(), metrics.horizontalAdvance(c));
            w += it.value();
        }
        return w;
    }
};

QSizeF RecordingSurface::measureTwips(const QFont& font, const QString& line) const
{
    // Runs of text mostly share a font, so the last one is compared first and the lookup by key is
    // skipped. The kept pointer stays valid while the map grows, since the map holds shared
    // pointers and the objects themselves do not move.
    if (!m_lastMeasure || !(font == m_lastFont)) {
        std::shared_ptr<Measure>& m = m_measures[font.key()];
        if (!m) {
            // One pixel to the twip: the font's pixel size is its point size × 20.
            QFont f(font);
            // 12 points give 240 pixels. The lower bound keeps the size valid, as setPixelSize
            // needs a positive value.
            f.setPixelSize(qMax(1, qRound(font.pointSizeF() * 20.0)));
            f.setHintingPreference(QFont::PreferNoHinting);
            m = std::make_shared<Measure>(f);
        }
        m_lastMeasure = m.get();
        m_lastFont = font;
    }
    qreal width = 0;
    if (!line.isEmpty()) {
        // Three ways to a width: known from before, summed from single characters, or shaped as a
        // whole. Only shaped lines are stored, so long columns of figures do not fill the cache.
        // Once it holds 4096 lines, new ones are measured each time.
        const auto known = m_lastMeasure->widths.constFind(line);
        if (known != m_lastMeasure->widths.cend()) {
            width = known.value();
        } else if (std::all_of(line.cbegin(), line.cend(), &Measure::setSideBySide)) {
            width = m_lastMeasure->sideBySide(line);
        } else {
            width = m_lastMeasure->metrics.horizontalAdvance(line);
            if (m_lastMeasure->widths.size() < 4096) m_lastMeasure->widths.insert(line, width);
        }
    }
    return QSizeF(width, m_lastMeasure->height);
}

void RecordingSurface::beginDoc()
{
    // The last recording stays readable after EndDoc and is dropped only when the next document
    // begins, or by abortDoc or clear.
    m_ops.clear();
    m_pages = 1;
}

void RecordingSurface::drawText(const QPointF& topLeft, const QString& line, const QFont& font)
{
    PrintOp op;
    op.kind = PrintOp::Text;
    op.page = m_pages;
    op.p1 = topLeft;
    op.text = line;
    // The family as asked for, not the face that replaced it; renderPage builds its font from this
    // name again and goes through the same substitutions.
    op.fontName = font.family();
    op.fontSize = font.pointSizeF();
    op.bold = font.bold();
    op.italic = font.italic();
    op.underline = font.underline();
    op.strikeOut = font.strikeOut();
    op.color = ForeColor();
    const QSizeF size = measureTwips(font, line);
    op.width = size.width();
    op.height = size.height();
    // For a text the second point is the lower right corner of the measured line.
    op.p2 = topLeft + QPointF(op.width, op.height);
    m_ops.append(std::move(op));
}

void RecordingSurface::drawLine(const QPointF& from, const QPointF& to, int penPixels, const QColor& color)
{
    PrintOp op;
    op.kind = PrintOp::Line;
    op.page = m_pages;
    op.p1 = from;
    op.p2 = to;
    op.pen = penPixels;
    op.penStyle = DrawStyle();
    op.color = color;
    m_ops.append(std::move(op));
}

void RecordingSurface::drawBox(const QRectF& rect, int penPixels, const QColor& color, bool filled)
{
    // No pen style is stored for a box: its outline is drawn solid whatever the draw style, here
    // as on the printer.
    PrintOp op;
    op.kind = PrintOp::Box;
    op.page = m_pages;
    op.p1 = rect.topLeft();
    op.p2 = rect.bottomRight();
    op.pen = penPixels;
    op.color = color;
    op.filled = filled;
    m_ops.append(std::move(op));
}

void RecordingSurface::drawCircle(const QPointF& centre, double radius, int penPixels, const QColor& color, bool filled)
{
    PrintOp op;
    op.kind = PrintOp::Circle;
    op.page = m_pages;
    op.p1 = centre;
    // Not a corner as in the other shapes: the radius stands in both coordinates, and renderPage
    // reads them as the horizontal and vertical radius.
    op.p2 = QPointF(radius, radius);
    op.pen = penPixels;
    op.penStyle = DrawStyle();
    op.color = color;
    op.filled = filled;
    m_ops.append(std::move(op));
}

void RecordingSurface::drawPicture(const QRectF& rect, const QImage& image)
{
    PrintOp op;
    op.kind = PrintOp::Picture;
    op.page = m_pages;
    op.p1 = rect.topLeft();
    op.p2 = rect.bottomRight();
    op.image = image;
    m_ops.append(std::move(op));
}

void RecordingSurface::newPage()
{
    ++m_pages;
}

void RecordingSurface::endDoc()
{
    // The operations are kept, because documentEnded may still replay them, as the preview does.
    ++m_ended;
    documentEnded();
}

void RecordingSurface::abortDoc()
{
    ++m_killed;
    m_ops.clear();
    m_pages = 0;
}

void RecordingSurface::clear()
{
    m_ops.clear();
    m_pages = 0;
    m_ended = 0;
    m_killed = 0;
}

// Pages count from 1, and 0 selects all of them. The operations come back as copies in drawing
// order.
QList<PrintOp> RecordingSurface::texts(int page) const
{
    QList<PrintOp> out;
    for (const PrintOp& op : m_ops)
        if (op.kind == PrintOp::Text && (page == 0 || op.page == page)) out.append(op);
    return out;
}

QList<PrintOp> RecordingSurface::lines(int page) const
{
    QList<PrintOp> out;
    for (const PrintOp& op : m_ops)
        if (op.kind == PrintOp::Line && (page == 0 || op.page == page)) out.append(op);
    return out;
}

QStringList RecordingSurface::textStrings(int page) const
{
    QStringList out;
    for (const PrintOp& op : texts(page)) out << op.text;
    return out;
}

// Finds the first text equal to the whole string, not a part of it. The pointer leads into the
// recording and is good only until that changes; null means no match.
const PrintOp* RecordingSurface::findText(const QString& text, int page) const
{
    for (const PrintOp& op : m_ops)
        if (op.kind == PrintOp::Text && op.text == text && (page == 0 || op.page == page)) return &op;
    return nullptr;
}

void RecordingSurface::renderPage(QPainter& painter, int page, double dpi) const
{
    // At 600 dpi a twip is about 0.417 pixels, so 1440 twips become 600.
    const double k = dpi / kTwipsPerInch; // device pixels per twip
    // Pen widths were given in pixels of the recording surface. A pen of 4 recorded at 600 dpi is
    // 2 wide at 300; the drawing below never goes under 1, so thin lines stay visible.
    const double penScale = dpi / deviceDpi();
    painter.save();
    for (const PrintOp& op : m_ops) {
        if (op.page != page) continue;
        switch (op.kind) {
        case PrintOp::Text: {
            QFont f(op.fontName);
            // Sized in pixels from the dpi passed in, so the painter's own device resolution plays
            // no part: 12 points at 600 dpi are 100 pixels.
            f.setPixelSize(qMax(1, qRound(op.fontSize * dpi / 72.0)));
            f.setBold(op.bold);
            f.setItalic(op.italic);
            f.setUnderline(op.underline);
            f.setStrikeOut(op.strikeOut);
            painter.setFont(f);
            painter.setPen(QPen(op.color));
            const QFontMetricsF fm(f);
            // The recorded point is the top left corner, while drawText expects the baseline,
            // hence the ascent.
            painter.drawText(QPointF(op.p1.x() * k, op.p1.y() * k + fm.ascent()), op.text);
            break;
        }
        case PrintOp::Line:
            painter.setPen(QPen(op.color, qMax(1.0, op.pen * penScale), penStyleOf(op.penStyle), Qt::FlatCap));
            painter.drawLine(QPointF(op.p1 * k), QPointF(op.p2 * k));
            break;
        case PrintOp::Box: {
            const QRectF r(op.p1 * k, op.p2 * k);
            if (op.filled) {
                painter.fillRect(r, op.color);
            } else {
                painter.setPen(QPen(op.color, qMax(1.0, op.pen * penScale)));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(r);
            }
            break;
        }
        case PrintOp::Picture: painter.drawImage(QRectF(op.p1 * k, op.p2 * k), op.image); break;
        case PrintOp::Circle:
            painter.setPen(QPen(op.color, qMax(1.0, op.pen * penScale), penStyleOf(op.penStyle)));
            painter.setBrush(op.filled ? QBrush(op.color) : QBrush(Qt::NoBrush));
            painter.drawEllipse(op.p1 * k, op.p2.x() * k, op.p2.y() * k);
            painter.setBrush(Qt::NoBrush);
            break;
        }
    }
    painter.restore();
}

void RecordingSurface::printTo(QPrinter& printer) const
{
    // Nothing is recorded before the first document and after an abort, so the printer is not
    // started.
    if (m_pages < 1) return;
    QPainter painter;
    if (!painter.begin(&printer)) throw PrintError("打印机无法开始打印");
    for (int page = 1; page <= m_pages; ++page) {
        // Beginning the painter already opens the first page, so only the later ones need a new
        // one.
        if (page > 1 && !printer.newPage()) throw PrintError("打印机无法换页");
        renderPage(painter, page, printer.resolution());
    }
    painter.end();
}

// ---------------------------------------------------------------------------
// PrinterSurface

PrinterSurface::PrinterSurface(QPrinter* printer) : m_printer(printer) {}

// Members are initialized in the order of their declaration, so m_printer must stay declared
// before m_owned: get() has to run before the pointer is moved away.
PrinterSurface::PrinterSurface(std::unique_ptr<QPrinter> owned) : m_printer(owned.get()), m_owned(std::move(owned)) {}

std::unique_ptr<PrinterSurface> PrinterSurface::pdf(const QString& path, QPageLayout::Orientation orientation)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setResolution(600);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(orientation);
    // The same 6.35 mm margins as in a4PrintableTwips, so an upright page has nearly the same
    // printable area as a recorded one.
    printer->setPageMargins(QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter);
    return std::unique_ptr<PrinterSurface>(new PrinterSurface(std::move(printer)));
}

PrinterSurface::~PrinterSurface()
{
    // Ends a document left open while the printer still exists; an owned printer is destroyed only
    // after this body.
    if (m_painter && m_painter->isActive()) m_painter->end();
}

QSizeF PrinterSurface::pageSizeTwips() const
{
    // A point is 20 twips. Only the size of the area inside the margins matters, as drawing starts
    // at its corner.
    const QRectF r = m_printer->pageLayout().paintRect(QPageLayout::Point);
    return r.size() * 20.0;
}

double PrinterSurface::deviceDpi() const
{
    return m_printer->resolution();
}

double PrinterSurface::px(double twips) const
{
    return twips * m_printer->resolution() / kTwipsPerInch;
}

QSizeF PrinterSurface::measureTwips(const QFont& font, const QString& line) const
{
    // Measured with the printer's own metrics, in its pixels, then converted: 250 pixels at 600
    // dpi are 600 twips.
    const QFontMetricsF fm(font, m_printer);
    const double toTw = kTwipsPerInch / m_printer->resolution();
    return QSizeF(line.isEmpty() ? 0.0 : fm.horizontalAdvance(line) * toTw, fm.height() * toTw);
}

void PrinterSurface::beginDoc()
{
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_printer)) {
        // The painter is dropped before the throw, so a failed start leaves nothing for the
        // destructor to end.
        m_painter.reset();
        throw PrintError("打印机无法开始打印");
    }
}

void PrinterSurface::drawText(const QPointF& topLeft, const QString& line, const QFont& font)
{
    m_painter->setFont(font);
    m_painter->setPen(ForeColor());
    const QFontMetricsF fm(font, m_printer);
    m_painter->drawText(QPointF(px(topLeft.x()), px(topLeft.y()) + fm.ascent()), line);
}

void PrinterSurface::drawLine(const QPointF& from, const QPointF& to, int penPixels, const QColor& color)
{
    // The pen width is used as it is, because penPixels already counts this printer's pixels.
    m_painter->setPen(QPen(color, penPixels, penStyleOf(DrawStyle()), Qt::FlatCap));
    m_painter->drawLine(QPointF(px(from.x()), px(from.y())), QPointF(px(to.x()), px(to.y())));
}

void PrinterSurface::drawBox(const QRectF& rect, int penPixels, const QColor& color, bool filled)
{
    const QRectF r(QPointF(px(rect.left()), px(rect.top())), QPointF(px(rect.right()), px(rect.bottom())));
    if (filled) {
        m_painter->fillRect(r, color);
    } else {
        m_painter->setPen(QPen(color, penPixels));
        m_painter->setBrush(Qt::NoBrush);
        m_painter->drawRect(r);
    }
}

void PrinterSurface::drawCircle(const QPointF& centre, double radius, int penPixels, const QColor& color, bool filled)
{
    m_painter->setPen(QPen(color, penPixels, penStyleOf(DrawStyle())));
    m_painter->setBrush(filled ? QBrush(color) : QBrush(Qt::NoBrush));
    m_painter->drawEllipse(QPointF(px(centre.x()), px(centre.y())), px(radius), px(radius));
    m_painter->setBrush(Qt::NoBrush);
}

void PrinterSurface::drawPicture(const QRectF& rect, const QImage& image)
{
    m_painter->drawImage(QRectF(QPointF(px(rect.left()), px(rect.top())), QPointF(px(rect.right()), px(rect.bottom()))), image);
}

void PrinterSurface::newPage()
{
    if (!m_printer->newPage()) throw PrintError("打印机无法换页");
}

void PrinterSurface::endDoc()
{
    // Ending the painter is what completes the print job or the PDF file.
    if (m_painter) m_painter->end();
    m_painter.reset();
}

void PrinterSurface::abortDoc()
{
    // The abort has to come first, since ending the painter would complete the job.
    m_printer->abort();
    if (m_painter && m_painter->isActive()) m_painter->end();
    m_painter.reset();
}

// ---------------------------------------------------------------------------
// PreviewSurface

PreviewSurface::PreviewSurface(QPrinter* printer, QWidget* dialogParent) : m_printer(printer), m_parent(dialogParent)
{
    // A printer passed in stays the caller's and must outlive this surface; without one, a
    // high-resolution printer is made and owned here.
    if (!m_printer) {
        m_owned = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer = m_owned.get();
    }
}

PreviewSurface::~PreviewSurface() = default;

QSizeF PreviewSurface::pageSizeTwips() const
{
    return m_printer->pageLayout().paintRect(QPageLayout::Point).size() * 20.0;
}

namespace {

// Qt's preview opens narrower than its tool bar, so that "打印" and the page set-up sit
// behind the bar's "»": the dialog is widened to show the whole bar where the screen
// holds it, and where it does not the two come first on the bar.
void showWholePreviewBar(QPrintPreviewDialog& dialog)
{
    QToolBar* bar = dialog.findChild<QToolBar*>();
    if (!bar) return;
    QScreen* screen = dialog.parentWidget() ? dialog.parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int needed = bar->sizeHint().width() + 40;
    // At least three quarters of the screen, more if the bar needs it, never more than the screen.
    // On 1920 pixels a bar needing 900 gives 1440, one needing 1640 gives 1640.
    const int width = std::min(std::max(needed, room.width() * 3 / 4), room.width());
    dialog.resize(width, std::max(dialog.sizeHint().height(), room.height() * 5 / 6));
    if (needed <= room.width()) return;
    const QList<QAction*> actions = bar->actions();
    if (actions.size() < 2) return;
    // Held before anything moves: both actions are inserted in front of this one and keep their
    // order, and the separator then falls between them and the rest.
    QAction* first = actions.first();
    // The page set-up and the print action are the bar's last two.
    for (QAction* a : {actions.at(actions.size() - 2), actions.last()}) bar->insertAction(first, a);
    bar->insertSeparator(first);
}

} // namespace

void PreviewSurface::documentEnded()
{
    // A document without pages opens no dialog, and the result EndDoc has set stays.
    if (pageCount() < 1) return;
    // Without a display nobody could close the dialog: the document stays recorded only.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    QPrintPreviewDialog dialog(m_printer, m_parent);
    dialog.setWindowTitle(QStringLiteral("打印预览"));
    showWholePreviewBar(dialog);
    // The dialog may ask for the pages several times, for the view and again for printing, and
    // each time the recording is replayed from its start. Positions are as recorded, so a page
    // set-up changed in the dialog does not lay the text out anew. printTo can throw, and
    // exceptions must not pass through Qt's signal delivery, so it runs inside runGuarded.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [this](QPrinter* p) {
        runGuarded([&] { printTo(*p); });
    });
    // The dialog is accepted once it printed (or saved the document); closed, it printed nothing.
    setDocumentPrinted(dialog.exec() == QDialog::Accepted);
}
