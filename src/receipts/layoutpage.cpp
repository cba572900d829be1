#include "receipts/layoutpage.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
QFont fontOf(const QString& face, double size, bool bold)
{
    QFont f(face.isEmpty() ? QStringLiteral("宋体") : face);
    f.setPointSizeF(size > 0 ? size : 9);
    f.setBold(bold);
    return f;
}
constexpr double kHandleMm = 1.5;
} // namespace

LayoutPage::LayoutPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture4"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setMouseTracking(false);
}

double LayoutPage::pixelsPerMm() const
{
    return logicalDpiX() / 25.4;
}

void LayoutPage::setLayoutModel(ReceiptLayout* layout)
{
    m_layout = layout;
    m_kind = None;
    m_index = -1;
    fitToPaper();
}

void LayoutPage::fitToPaper()
{
    const double k = pixelsPerMm();
    const double w = m_layout ? qBound(0.0, m_layout->width, 2000.0) : 0;
    const double h = m_layout ? qBound(0.0, m_layout->height, 2000.0) : 0;
    setFixedSize(qMax(1, qRound(w * k)), qMax(1, qRound(h * k)));
    update();
}

void LayoutPage::setGrid(bool shown, double rowMm, double colMm)
{
    m_gridShown = shown;
    m_gridRow = rowMm;
    m_gridCol = colMm;
    update();
}

void LayoutPage::select(Kind kind, int index)
{
    m_kind = kind;
    m_index = index;
    update();
}

QRectF LayoutPage::elementRect(Kind kind, int index) const
{
    const double k = pixelsPerMm();
    if (!m_layout) return {};
    if (kind == Text && index >= 0 && index < m_layout->texts.size()) {
        const LayoutText& t = m_layout->texts[index];
        const QFontMetricsF fm(fontOf(t.font, t.size, t.bold));
        return QRectF(t.l * k, t.t * k, qMax(4.0, fm.horizontalAdvance(t.text)), fm.height());
    }
    if (kind == Field && index >= 0 && index < m_layout->fields.size()) {
        const LayoutField& f = m_layout->fields[index];
        const QFontMetricsF fm(fontOf(f.font, f.size, f.bold));
        return QRectF(f.l * k, f.t * k, qMax(4.0, f.w * k), fm.height());
    }
    return {};
}

QRectF LayoutPage::handleRect(int end) const
{
    if (!m_layout || m_kind != Line || m_index < 0 || m_index >= m_layout->lines.size()) return {};
    const LayoutLine& l = m_layout->lines[m_index];
    const double k = pixelsPerMm();
    const QPointF c = end == 0 ? QPointF(l.x1 * k, l.y1 * k) : QPointF(l.x2 * k, l.y2 * k);
    const double s = kHandleMm * k;
    return QRectF(c.x() - s / 2, c.y() - s / 2, s, s);
}

void LayoutPage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const double k = pixelsPerMm();
    const QColor grey = palette().color(QPalette::Button).darker(115);
    if (m_gridShown) {
        p.setPen(QPen(grey, 0));
        if (m_gridRow > 0)
            for (double y = m_gridRow; y * k <= height(); y += m_gridRow) p.drawLine(QPointF(0, y * k), QPointF(width(), y * k));
        if (m_gridCol > 0)
            for (double x = m_gridCol; x * k <= width(); x += m_gridCol) p.drawLine(QPointF(x * k, 0), QPointF(x * k, height()));
    }
    p.setPen(grey);
    p.drawText(QPointF(2, QFontMetricsF(font()).ascent()), QStringLiteral(" 0,0"));
    if (!m_layout) return;
    p.setRenderHint(QPainter::Antialiasing);
    for (const LayoutLine& l : m_layout->lines) {
        p.setPen(QPen(Qt::black, qMax(1, l.w)));
        p.drawLine(QPointF(l.x1 * k, l.y1 * k), QPointF(l.x2 * k, l.y2 * k));
    }
    for (int i = 0; i < m_layout->texts.size(); ++i) {
        const LayoutText& t = m_layout->texts[i];
        const QFont f = fontOf(t.font, t.size, t.bold);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QPointF(t.l * k, t.t * k + QFontMetricsF(f).ascent()), t.text);
        if (m_kind == Text && m_index == i) {
            p.setPen(QPen(Qt::black, 1, Qt::DotLine));
            p.drawRect(elementRect(Text, i));
        }
    }
    for (int i = 0; i < m_layout->fields.size(); ++i) {
        const LayoutField& f = m_layout->fields[i];
        const QRectF r = elementRect(Field, i);
        p.fillRect(r, QColor(210, 234, 236));
        p.setFont(fontOf(f.font, f.size, f.bold));
        p.setPen(QColor(0, 0, 255));
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
                   f.row > 1 && receipt::isLineField(f.name) ? QStringLiteral("%1%2").arg(f.name).arg(f.row) : f.name);
        if (m_kind == Field && m_index == i) {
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
    const QPointF pos = e->position();
    m_dragEnd = -1;
    Kind kind = None;
    int index = -1;
    for (int end = 0; end < 2; ++end)
        if (handleRect(end).adjusted(-2, -2, 2, 2).contains(pos)) {
            kind = Line;
            index = m_index;
            m_dragEnd = end;
        }
    for (int i = m_layout->fields.size() - 1; kind == None && i >= 0; --i)
        if (elementRect(Field, i).contains(pos)) kind = Field, index = i;
    for (int i = m_layout->texts.size() - 1; kind == None && i >= 0; --i)
        if (elementRect(Text, i).contains(pos)) kind = Text, index = i;
    select(kind, index);
    m_dragging = kind != None;
    m_dragFrom = pos / pixelsPerMm();
    if (selected) selected(kind, index);
}

void LayoutPage::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_dragging || !m_layout) return;
    const QPointF now = e->position() / pixelsPerMm();
    const QPointF d = now - m_dragFrom;
    m_dragFrom = now;
    if (m_kind == Text) {
        m_layout->texts[m_index].l += d.x();
        m_layout->texts[m_index].t += d.y();
    } else if (m_kind == Field) {
        m_layout->fields[m_index].l += d.x();
        m_layout->fields[m_index].t += d.y();
    } else if (m_kind == Line && m_dragEnd >= 0) {
        LayoutLine& l = m_layout->lines[m_index];
        (m_dragEnd == 0 ? l.x1 : l.x2) += d.x();
        (m_dragEnd == 0 ? l.y1 : l.y2) += d.y();
    }
    update();
    if (moved) moved(m_kind, m_index);
}

void LayoutPage::mouseReleaseEvent(QMouseEvent*)
{
    m_dragging = false;
}
