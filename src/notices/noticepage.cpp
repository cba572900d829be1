/*
 * Paints the layout model in page millimetres and turns mouse positions back into the same unit.
 * The widget holds only the paper size and the grid switch; lines, elements and selection are read
 * from m_model at every paint. It does not own the model or watch it, so a change there needs an
 * update() call from outside to show. Mouse events go to the pressed, moved and released
 * callbacks, and are dropped while these are empty.
 */
#include "notices/noticepage.h"

#include <QMouseEvent>
#include <QPainter>

NoticePage::NoticePage(NoticeLayoutModel* model, QWidget* parent) : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("picPrint"));
    setAutoFillBackground(true);
    setPaper(100, 100);
}

double NoticePage::pixelsPerMm() const
{
    return logicalDpiX() / 25.4;
}

void NoticePage::setPaper(double widthMm, double heightMm)
{
    m_width = widthMm;
    m_height = heightMm;
    const double k = pixelsPerMm();
    // The widget's size is held between 1 pixel and 5000 mm, while m_width and m_height keep the
    // values as given. At 96 dpi a 100 mm side becomes 378 pixels.
    resize(qMax(1, qRound(qBound(0.0, widthMm, 5000.0) * k)), qMax(1, qRound(qBound(0.0, heightMm, 5000.0) * k)));
    update();
}

void NoticePage::setGridShown(bool on)
{
    m_grid = on;
    update();
}

// Gives an empty rectangle when no line is selected. Any index other than 0 and 2 gives the middle
// handle. Each square is centred on its point, so half of it lies outside the line's end.
QRectF NoticePage::lineHandle(int i) const
{
    const NoticeLine* l = m_model->findLine(m_model->selectedLine());
    if (!l) return {};
    const QPointF c = i == 0 ? QPointF(l->x1, l->y1) : i == 2 ? QPointF(l->x2, l->y2) : QPointF((l->x1 + l->x2) / 2, (l->y1 + l->y2) / 2);
    return QRectF(c.x() - kHandleMm / 2, c.y() - kHandleMm / 2, kHandleMm, kHandleMm);
}

void drawSampleBarCode(QPainter& p, const QRectF& r)
{
    // Bars of one to three modules in a fixed pattern, with a quiet zone of none.
    static const int widths[] = {2, 1, 1, 2, 3, 1, 1, 3, 2, 2, 1, 1, 3, 1, 2, 1, 1, 2, 2, 3, 1, 2, 1, 1, 3, 2, 1, 1, 2, 1, 3, 1, 1, 2};
    // The pattern is stretched to the rectangle's full width: its widths add up to 57 modules, so
    // in a box 57 mm wide one module is 1 mm. Bars and gaps take turns, starting with a bar.
    int modules = 0;
    for (int w : widths) modules += w;
    const double m = r.width() / modules;
    double x = r.left();
    bool bar = true;
    for (int w : widths) {
        if (bar) p.fillRect(QRectF(x, r.top(), w * m, r.height()), Qt::black);
        x += w * m;
        bar = !bar;
    }
}

void NoticePage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const double k = pixelsPerMm();
    p.fillRect(rect(), palette().color(QPalette::Base));
    // From here on all coordinates are millimetres. The background above had to be filled first,
    // as rect() is in pixels.
    p.scale(k, k);
    if (m_grid) {
        const NoticeGrid g = noticeGrid(m_width, m_height);
        // Drawn in the work area's background colour.
        const QWidget* area = parentWidget();
        // Pen width 0 stays one pixel wide at any scale.
        p.setPen(QPen(area ? area->palette().color(area->backgroundRole()) : palette().color(QPalette::Mid), 0));
        for (double y : g.rows) {
            p.drawLine(QPointF(0, y), QPointF(m_width, y));
            for (double x : g.ticks) p.drawLine(QPointF(x, y - 0.5), QPointF(x, y + 0.5));
        }
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 0.3));
    for (const NoticeLine& l : m_model->lines()) p.drawLine(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2));
    // Later elements cover earlier ones, so the painting order is the stacking order.
    for (const NoticeElementRef& ref : m_model->stackingOrder()) {
        const NoticeElement& e = *m_model->find(ref.kind, ref.number);
        const QRectF b = m_model->box(ref);
        if (ref.kind == NoticeKind::BarCode) {
            drawSampleBarCode(p, b);
        } else {
            QFont f(e.fontName.isEmpty() ? QStringLiteral("宋体") : e.fontName);
            // Points at the page's scale: the painter works in millimetres.
            f.setPixelSize(qMax(1, qRound(e.fontSize * 25.4 / 72 * 10)));
            p.save();
            p.scale(0.1, 0.1);
            p.setFont(f);
            p.setPen(Qt::black);
            // The extra 50 units are 5 mm of room on the right, so that text slightly wider than
            // its box is not cut off.
            p.drawText(QRectF(b.left() * 10, b.top() * 10, b.width() * 10 + 50, b.height() * 10), Qt::AlignLeft | Qt::AlignTop, e.text);
            p.restore();
        }
        if (m_model->isSelected(ref)) {
            p.setPen(QPen(Qt::black, 0.2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(b);
        }
    }
    // Handles are painted last, over all elements, and without smoothing so that their edges stay
    // sharp.
    p.setRenderHint(QPainter::Antialiasing, false);
    if (m_model->focusShown() && m_model->hasCurrent()) {
        const QColor mark = palette().color(QPalette::WindowText);
        for (const QRectF& h : noticeFocusHandles(m_model->box(m_model->current()), kHandleMm, kHandleMm)) p.fillRect(h, mark);
    }
    if (m_model->lineHandlesShown())
        for (int i = 0; i < 3; ++i) p.fillRect(lineHandle(i), QColor(200, 0, 0));
}

void NoticePage::mousePressEvent(QMouseEvent* e)
{
    if (pressed) pressed(e->position() / pixelsPerMm(), e->button(), e->modifiers());
}

void NoticePage::mouseMoveEvent(QMouseEvent* e)
{
    // Unless mouse tracking is turned on for the widget, Qt sends moves only while a button is
    // held.
    if (moved) moved(e->position() / pixelsPerMm());
}

void NoticePage::mouseReleaseEvent(QMouseEvent* e)
{
    if (released) released(e->position() / pixelsPerMm(), e->button());
}
