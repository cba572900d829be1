#pragma once
// The notice page of the layout designer drawn to scale: the background grid, the
// lines, the elements in their fonts, the sample bar code, the selection borders,
// the eight focus handles of the current element and the three handles of the
// selected line. The mouse is handed to the owner in page millimetres.
#include <QWidget>
#include <functional>

#include "notices/layoutmodel.h"

class NoticePage : public QWidget {
    Q_OBJECT
public:
    static constexpr double kHandleMm = 75 / 56.69; // focus and line handles, square: 75 twips

    NoticePage(NoticeLayoutModel* model, QWidget* parent = nullptr);

    double pixelsPerMm() const;
    // The paper in millimetres; the widget takes the size at its scale.
    void setPaper(double widthMm, double heightMm);
    double paperWidth() const { return m_width; }
    double paperHeight() const { return m_height; }
    void setGridShown(bool on);
    bool gridShown() const { return m_grid; }

    // Handles of the selected line: (0 start, 1 middle, 2 end) in mm.
    QRectF lineHandle(int i) const;

    std::function<void(QPointF, Qt::MouseButton, Qt::KeyboardModifiers)> pressed;
    std::function<void(QPointF)> moved;
    std::function<void(QPointF, Qt::MouseButton)> released;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    NoticeLayoutModel* m_model;
    double m_width = 100, m_height = 100;
    bool m_grid = true;
};

// Draws the sample bar code into a rectangle (the designer shows one for every bar-code element).
void drawSampleBarCode(class QPainter& p, const QRectF& r);
