/*
 * Shows a small framed tile holding either a scaled picture or a caption of up to two lines, and
 * passes left-button presses and double clicks to callbacks, which may be empty.
 */
#include "common/attachmenttile.h"

#include <QMouseEvent>

namespace {
constexpr int kTileTwips = 15; // twips to a pixel
} // namespace

AttachmentTile::AttachmentTile(QWidget* parent, std::function<void()> click, std::function<void()> twice)
    : QLabel(parent), m_click(std::move(click)), m_twice(std::move(twice))
{
    setFrameShape(QFrame::Box);
    setAlignment(Qt::AlignCenter);
    // Integer division gives 51 by 37 pixels, the size both show methods fit their content to.
    setFixedSize(765 / kTileTwips, 555 / kTileTwips);
    setAutoFillBackground(true);
    QFont f = font();
    f.setPointSize(8);
    setFont(f);
}

void AttachmentTile::showPicture(const QPixmap& picture)
{
    setPixmap(picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void AttachmentTile::showName(const QString& name)
{
    setText(tileCaption(fontMetrics(), name, width() - 4));
}

void AttachmentTile::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && m_click) m_click();
}

// Qt reports the first press through mousePressEvent(), so a double click runs m_click once, then
// m_twice.
void AttachmentTile::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && m_twice) m_twice();
}

QString tileCaption(const QFontMetrics& fm, const QString& text, int width)
{
    int cut = 0;
    while (cut < text.size() && fm.horizontalAdvance(text.left(cut + 1)) <= width) ++cut;
    // The break falls between any two characters, not at words.
    if (cut >= text.size()) return text;
    return text.left(cut) + QLatin1Char('\n') + fm.elidedText(text.mid(cut), Qt::ElideMiddle, width);
}
