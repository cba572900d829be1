/*
 * Draws the program's mark in code, so that no image file is needed, and builds the shared window
 * icon from it.
 */
#include "app/programmark.h"

#include <QApplication>
#include <QPainter>

QPixmap programMark(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal margin = size / 12.0;
    const QRectF face(margin, margin, size - 2 * margin, size - 2 * margin);
    p.setBrush(QColor(192, 0, 0));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(face, size / 6.0, size / 6.0);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    // Whole pixels, at least 6: size 16 gives a face of 13.3 and text of 9, while size 8 would
    // give 4 and gets 6.
    f.setPixelSize(std::max(6, int(face.height() * 0.7)));
    p.setFont(f);
    p.drawText(face, Qt::AlignCenter, QStringLiteral("C"));
    return pm;
}

QIcon programIcon()
{
    static const QIcon icon = [] {
        QIcon i;
        for (int size : {16, 24, 32, 48, 64, 128}) i.addPixmap(programMark(size));
        return i;
    }();
    return icon;
}

void useProgramIcon()
{
    QApplication::setWindowIcon(programIcon());
}
