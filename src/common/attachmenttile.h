#pragma once
// A tile of an attachment strip: a picture's thumbnail, or a document's name, on a
// small framed label of 765 × 555 twips that reports a click and a double click.
#include <QLabel>
#include <functional>

class AttachmentTile : public QLabel {
public:
    AttachmentTile(QWidget* parent, std::function<void()> click, std::function<void()> twice);
    // The picture scaled to the tile.
    void showPicture(const QPixmap& picture);
    // The name on up to two lines, the second shortened in its middle.
    void showName(const QString& name);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    std::function<void()> m_click, m_twice;
};

// A text on two lines of `width` pixels: as much as fits on the first, the rest on
// the second, shortened in its middle when longer.
QString tileCaption(const QFontMetrics& fm, const QString& text, int width);
