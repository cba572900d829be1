/*
 * Draws the layout at screen scale and turns mouse actions on it into moves and in-place text
 * edits. Painting, hit testing and the editor's position share elementRect() and handleRect(), so
 * what is drawn is also what can be grabbed. A press picks the target and stores it in m_drag,
 * moves change the layout directly and report through dragged, and a double click opens the editor
 * over a text. Typed text is not written here but passed to textTyped. Marks, drag and editor
 * refer to elements by index, so clearMarks() has to run when indices may have shifted.
 */
#include "receipts/layoutpage.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace design = receipts::design;
using design::Kind;

namespace {
// An empty face or a size of 0 or less falls back to the designer's defaults. Measuring and
// painting both come through here, so rectangles fit the drawn text.
QFont fontOf(const QString& face, double size, bool bold)
{
    QFont f(face.isEmpty() ? design::defaultFontName() : face);
    f.setPointSizeF(size > 0 ? size : design::defaultFontSize());
    f.setBold(bold);
    return f;
}
// Side of the square handle on a line's end, in millimetres; at 96 dpi it is about 5.7 pixels.
constexpr double kHandleMm = 1.5;
// The largest paper drawn; a larger size is still saved as typed.
constexpr double kLargestPaperMm = 5000;

// Enter closes the in-place editor; every other key types.
class EnterCloses : public QObject {
public:
    using QObject::QObject;
    // Hiding is enough to end the edit: paintEvent() draws the text itself again once the editor
    // is hidden, even though m_editedText keeps its index. The cast requires that the filter is
    // installed on widgets only.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                static_cast<QWidget*>(o)->hide();
                return true;
            }
        }
        return false;
    }
};
} // namespace

LayoutPage::LayoutPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture4"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    m_scale.pxPerMm = logicalDpiX() / 25.4;
    m_editor = new QLineEdit(this);
    m_editor->setObjectName(QStringLiteral("Text7"));
    m_editor->hide();
    m_editor->installEventFilter(new EnterCloses(m_editor));
    // Changes made while no text is being edited are ignored. textTyped must have put the new text
    // into the layout by the time it returns, since fitEditor() measures the layout's text and not
    // the editor's.
    connect(m_editor, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (m_editedText < 0 || m_editor->isHidden()) return;
        if (textTyped) textTyped(m_editedText, t);
        fitEditor();
        update();
    });
}

// The page keeps a plain pointer and does not delete the layout, which must outlive its use here.
// Null is allowed and leaves an empty sheet.
void LayoutPage::setLayoutModel(ReceiptLayout* layout)
{
    m_layout = layout;
    clearMarks();
}

void LayoutPage::setPaper(double w, double h)
{
    m_widthMm = qBound(0.0, w, kLargestPaperMm);
    m_heightMm = qBound(0.0, h, kLargestPaperMm);
    // At 96 dpi a width of 210 mm becomes 793.7 and so 794 pixels. The lower limit of 1 keeps a
    // widget on screen for a size of 0.
    setFixedSize(qMax(1, qRound(m_scale.px(m_widthMm))), qMax(1, qRound(m_scale.px(m_heightMm))));
    update();
}

void LayoutPage::setGrid(bool shown, double rowMm, double colMm)
{
    m_gridShown = shown;
    m_gridRow = rowMm;
    m_gridCol = colMm;
    update();
}

void LayoutPage::showHandles(int line)
{
    m_handlesLine = line;
    update();
}

// Any kind other than Text lands in the field borders, so this is meant for texts and fields;
// lines are marked through showHandles().
void LayoutPage::addBorder(Kind kind, int index)
{
    (kind == Kind::Text ? m_textBorders : m_fieldBorders).insert(index);
    update();
}

bool LayoutPage::hasBorder(Kind kind, int index) const
{
    return (kind == Kind::Text ? m_textBorders : m_fieldBorders).contains(index);
}

void LayoutPage::clearMarks()
{
    m_handlesLine = -1;
    m_textBorders.clear();
    m_fieldBorders.clear();
    m_editor->hide();
    m_editedText = -1;
    // A drag still running would go on using an index that may now belong to another element or to
    // none.
    m_dragging = false;
    update();
}

void LayoutPage::editText(int index)
{
    if (!m_layout || index < 0 || index >= m_layout->texts.size()) return;
    // setText() emits textChanged at once. With the old index kept, going from an open text 0 to
    // text 2 would report the words of text 2 as typed into text 0.
    m_editedText = -1; // filling the editor is no typing
    const LayoutText& t = m_layout->texts[index];
    m_editor->setFont(fontOf(t.font, t.size, t.bold));
    m_editor->setText(t.text);
    m_editedText = index;
    fitEditor();
    m_editor->show();
    m_editor->raise();
    m_editor->setFocus();
    m_editor->selectAll();
}

void LayoutPage::fitEditor()
{
    const QRectF r = elementRect(Kind::Text, m_editedText);
    if (r.isNull()) return;
    // The 3 mm on the right leave room beyond the measured text, and the height is kept to at
    // least 8 pixels.
    m_editor->setGeometry(QRectF(r.topLeft(), QSizeF(r.width() + m_scale.px(3), qMax(r.height(), 8.0))).toRect());
}

// Result in pixels, or a null rectangle for a missing layout, a bad index or a line. A text is as
// wide as its words, a field as wide as its stored width; the minimum widths keep an empty text or
// a zero-width field visible and clickable.
QRectF LayoutPage::elementRect(Kind kind, int index) const
{
    if (!m_layout) return {};
    if (kind == Kind::Text && index >= 0 && index < m_layout->texts.size()) {
        const LayoutText& t = m_layout->texts[index];
        const QFontMetricsF fm(fontOf(t.font, t.size, t.bold), this);
        return QRectF(m_scale.px(t.l), m_scale.px(t.t), qMax(4.0, fm.horizontalAdvance(t.text)), fm.height());
    }
    if (kind == Kind::Field && index >= 0 && index < m_layout->fields.size()) {
        const LayoutField& f = m_layout->fields[index];
        const QFontMetricsF fm(fontOf(f.font, f.size, f.bold), this);
        return QRectF(m_scale.px(f.l), m_scale.px(f.t), qMax(2.0, m_scale.px(f.w)), fm.height());
    }
    return {};
}

// Centred on the line's end, so half the square lies on either side of it. Null when no line has
// handles or its index is out of range, which paintEvent() takes as nothing to draw.
QRectF LayoutPage::handleRect(int end) const
{
    if (!m_layout || m_handlesLine < 0 || m_handlesLine >= m_layout->lines.size()) return {};
    const LayoutLine& l = m_layout->lines[m_handlesLine];
    const QPointF c = m_scale.px(end == 0 ? QPointF(l.x1, l.y1) : QPointF(l.x2, l.y2));
    const double s = m_scale.px(kHandleMm);
    return QRectF(c.x() - s / 2, c.y() - s / 2, s, s);
}

// Later drawing covers earlier: grid, lines, texts, fields, then handles. This agrees with the
// order in which hitTest() prefers them, so changing one means changing the other.
void LayoutPage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QColor grey = palette().color(QPalette::Button).darker(115);
    if (m_gridShown) {
        p.setPen(QPen(grey, 0));
        // A step of 0 would never end the loop, hence the test. The 1e-9 absorbs rounding in the
        // repeated sum: 0.1 added three times gives slightly more than 0.3, and the line on the
        // edge would be lost.
        if (m_gridRow > 0)
            for (double y = m_gridRow; y <= m_heightMm + 1e-9; y += m_gridRow)
                p.drawLine(QPointF(0, m_scale.px(y)), QPointF(width(), m_scale.px(y)));
        if (m_gridCol > 0)
            for (double x = m_gridCol; x <= m_widthMm + 1e-9; x += m_gridCol)
                p.drawLine(QPointF(m_scale.px(x), 0), QPointF(m_scale.px(x), height()));
    }
    p.setPen(grey);
    p.drawText(QPointF(0, QFontMetricsF(font()).ascent()), QStringLiteral(" 0,0"));
    if (!m_layout) return;
    p.setRenderHint(QPainter::Antialiasing);
    for (const LayoutLine& l : m_layout->lines) {
        // The width is used as pixels and not scaled from millimetres, with 1 as the least.
        p.setPen(QPen(Qt::black, qMax(1, l.w)));
        p.drawLine(m_scale.px(QPointF(l.x1, l.y1)), m_scale.px(QPointF(l.x2, l.y2)));
    }
    for (int i = 0; i < m_layout->texts.size(); ++i) {
        // The open editor shows this text instead; drawing it as well would put it behind the
        // editor twice.
        if (i == m_editedText && !m_editor->isHidden()) continue;
        const LayoutText& t = m_layout->texts[i];
        const QFont f = fontOf(t.font, t.size, t.bold);
        p.setFont(f);
        p.setPen(Qt::black);
        const QRectF r = elementRect(Kind::Text, i);
        // drawText() at a point takes the baseline, so the ascent is added to the top of the
        // rectangle.
        p.drawText(QPointF(r.left(), r.top() + QFontMetricsF(f, this).ascent()), t.text);
        if (m_textBorders.contains(i)) {
            p.setPen(QPen(Qt::black, 1));
            p.drawRect(r);
        }
    }
    for (int i = 0; i < m_layout->fields.size(); ++i) {
        const LayoutField& f = m_layout->fields[i];
        const QRectF r = elementRect(Kind::Field, i);
        p.fillRect(r, QColor(210, 234, 236));
        p.setFont(fontOf(f.font, f.size, f.bold));
        p.setPen(QColor(0, 0, 255));
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, f.name);
        if (m_fieldBorders.contains(i)) {
            p.setPen(QPen(Qt::black, 1));
            p.drawRect(r);
        }
    }
    for (int end = 0; end < 2; ++end) {
        const QRectF h = handleRect(end);
        if (!h.isNull()) p.fillRect(h, QColor(0, 0, 128));
    }
}

void LayoutPage::mousePressEvent(QMouseEvent* e)
{
    if (!m_layout) return;
    QList<QRectF> texts, fields;
    // Both lists are built in layout order without gaps, so a position in them is the element's
    // index.
    for (int i = 0; i < m_layout->texts.size(); ++i) texts << elementRect(Kind::Text, i);
    for (int i = 0; i < m_layout->fields.size(); ++i) fields << elementRect(Kind::Field, i);
    m_drag = design::hitTest(texts, fields, {handleRect(0), handleRect(1)}, m_handlesLine, e->position());
    m_dragFrom = m_scale.mm(e->position());
    // The drag is set up before the callbacks run, so a handler that calls clearMarks() cancels
    // it. Grabbing a line's end starts a drag without any callback.
    m_dragging = m_drag.what != design::PageHit::Nothing;
    if (m_drag.what == design::PageHit::Text && pressed) pressed(Kind::Text, m_drag.index);
    if (m_drag.what == design::PageHit::Field && pressed) pressed(Kind::Field, m_drag.index);
    if (!m_dragging && emptyClicked) emptyClicked();
}

void LayoutPage::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_dragging || !m_layout) return;
    const QPointF now = m_scale.mm(e->position());
    const QPointF by = now - m_dragFrom;
    // The start point moves along with the pointer, so each event adds only its own step. Pressed
    // at 10 mm and seen at 12 and then 15, the element moves by 2 and 3, 5 in all; with a fixed
    // start it would move by 7.
    m_dragFrom = now;
    Kind kind = Kind::Line;
    if (m_drag.what == design::PageHit::LineEnd) {
        design::moveLineEnd(*m_layout, m_drag.index, m_drag.end, by);
    } else {
        kind = m_drag.what == design::PageHit::Text ? Kind::Text : Kind::Field;
        design::moveElement(*m_layout, kind, m_drag.index, by);
        if (kind == Kind::Text && m_drag.index == m_editedText && !m_editor->isHidden()) fitEditor();
    }
    update();
    if (dragged) dragged(kind, m_drag.index);
}

void LayoutPage::mouseReleaseEvent(QMouseEvent*)
{
    m_dragging = false;
}

void LayoutPage::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (!m_layout) return;
    // Runs from the last text to the first because later ones are painted on top. Fields are not
    // looked at, so a text lying under a field opens too.
    for (int i = int(m_layout->texts.size()) - 1; i >= 0; --i)
        if (elementRect(Kind::Text, i).contains(e->position())) {
            m_dragging = false;
            editText(i);
            if (textDoubleClicked) textDoubleClicked(i);
            return;
        }
}
