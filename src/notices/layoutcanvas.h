#pragma once
// The designer's work area (PicBOX): the notice page (picPrint) drawn to scale with
// its two scroll bars, fitted again whenever the work area or the paper changes, and
// the mouse on the page. A press on a handle of the selected line or on an element
// starts a drag (the element in front takes it), Shift, Ctrl or Alt adds an element
// to the selection instead, a right press asks for the element's menu, a press on a
// line of the empty page chooses it, and a click on the empty page clears the marks.
// It keeps the drag; the layout it shows is the screen's model.
#include <QPointF>
#include <QWidget>
#include <functional>
#include <optional>

#include "notices/layoutmodel.h"

class NoticePage;
class QScrollBar;

class LayoutCanvas : public QWidget {
    Q_OBJECT
public:
    LayoutCanvas(QWidget* screen, NoticeLayoutModel* model);

    double pxPerMm() const;
    // A point of the page in the work area's pixels.
    QPointF toWorkArea(QPointF pageMm) const;
    // Fits the page into the work area (the scroll bars follow).
    void fitPage();
    // The paper in millimetres.
    void setPaper(double widthMm, double heightMm);
    // The page drawn again.
    void refresh();
    // The page's paper in millimetres; the page grid shown or not; a widget laid on the page.
    double paperWidth() const;
    double paperHeight() const;
    void setGridShown(bool on);
    void holdOnPage(QWidget* child);

    // The mouse on the page, in page millimetres.
    void pagePress(QPointF mm, Qt::MouseButton button, Qt::KeyboardModifiers mods);
    void pageMove(QPointF mm);
    void pageRelease(QPointF mm, Qt::MouseButton button);
    bool dragging() const { return m_dragging; }
    // A command on the element ends the drag its press began.
    void stopDrag() { m_dragging = false; }

    // A right press on an element, now the current one: the alignment menu when it was
    // in the selection, else its element menu.
    std::function<void(NoticeKind kind, bool alignMenu)> menuAsked;
    // A press on the line of this number on the empty page.
    std::function<void(int line)> lineClicked;
    // A click on the empty page, whose marks are being cleared.
    std::function<void()> emptyPageClicked;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    // Controls by role, the control name beside each.
    NoticePage* page = nullptr; // picPrint: the page and its elements
    QScrollBar* hBar = nullptr; // HScroll1: the work area's horizontal bar
    QScrollBar* vBar = nullptr; // VScroll1: the work area's vertical bar

    void pressElement(const NoticeElementRef& r, QPointF mm, Qt::MouseButton button, Qt::KeyboardModifiers mods);
    std::optional<NoticeElementRef> elementAt(QPointF mm) const;

    NoticeLayoutModel* m_model;
    // The drag, shared by elements and line handles.
    bool m_dragging = false;
    QPointF m_grab;
    std::optional<NoticeElementRef> m_dragElement;
    int m_dragHandle = -1;
    bool m_lineHit = false;   // the last press on the empty page chose a line
    bool m_pagePress = false; // the press being released was on the empty page
};
