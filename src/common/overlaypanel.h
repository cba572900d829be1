#pragma once
// A framed panel laid over a screen: a title row (bold caption, a close mark at
// the right), the panel's own controls below. It opens centred on its screen (or
// at a given point) and wholly inside it, stays inside when the screen shrinks,
// is dragged by its surface, and locks the controls it is told to (the list, the
// office choice) while it is open. It starts hidden.
#include <QFrame>
#include <QList>
#include <QPointer>
#include <functional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

class OverlayPanel : public QFrame {
    Q_OBJECT
public:
    // `closeName` names the close mark (default: objectName + "_close").
    OverlayPanel(QWidget* screen, const QString& objectName, const QString& title, const QString& closeName = QString());

    // The area below the title row that holds the panel's controls.
    QWidget* body() const { return m_body; }
    QVBoxLayout* bodyLayout() const { return m_bodyLayout; }
    QLabel* titleLabel() const { return m_title; }
    QPushButton* closeMark() const { return m_close; }
    // The title row: caption, stretch, close mark (a screen may add to it).
    QHBoxLayout* titleRow() const { return m_titleRow; }

    // Widgets disabled while the panel is open and enabled again when it closes.
    void setLocked(const QList<QWidget*>& widgets);
    // The area the panel keeps inside, in its screen's coordinates (default: the
    // whole screen).
    void setBounds(std::function<QRect()> bounds) { m_bounds = std::move(bounds); }
    // With dragging limited (the default) the panel cannot be dragged out of its bounds.
    void setDragLimited(bool on) { m_dragLimited = on; }

    // Shows the panel, sized to its contents when it has no size yet, centred in
    // its bounds; then locks. openAt places its top-left corner at `topLeft` instead
    // (moved inside the bounds as far as needed).
    void openCentred();
    void openAt(const QPoint& topLeft);
    // Hides the panel and unlocks. The close mark calls `onClose` when set (a
    // screen that must do more on closing), else close().
    void close();
    std::function<void()> onClose;

    // Moves the panel wholly inside its bounds (its top-left corner first when it is
    // larger than them, so that the title row stays in view).
    void keepInside();
    QRect bounds() const;

signals:
    void closed();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void lock(bool on);
    QHBoxLayout* m_titleRow;
    QLabel* m_title;
    QPushButton* m_close;
    QWidget* m_body;
    QVBoxLayout* m_bodyLayout;
    QList<QPointer<QWidget>> m_locked;
    std::function<QRect()> m_bounds;
    bool m_dragLimited = true;
    bool m_dragging = false;
    bool m_isLocking = false;
    QPoint m_dragStart;
};

// A rectangle of `size` placed at `topLeft` and moved into `bounds` as far as it
// fits; when it is larger than the bounds its top-left corner is kept inside.
QRect placeInside(const QRect& bounds, const QSize& size, const QPoint& topLeft);
// The top-left corner that centres `size` in `bounds` (kept inside).
QPoint centredIn(const QRect& bounds, const QSize& size);
