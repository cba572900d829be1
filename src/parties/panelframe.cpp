/*
 * Builds a panel inside a host widget and returns plain pointers to its parts; the frame is a
 * child of the host and is deleted with it.
 */
#include "parties/panelframe.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"

namespace parties {

PanelFrame makePanelFrame(QWidget* host, const QString& name, const QString& title, const QString& closeName)
{
    PanelFrame p;
    p.frame = new QFrame(host);
    p.frame->setObjectName(name);
    p.frame->setFrameShape(QFrame::Panel);
    p.frame->setAutoFillBackground(true);
    // The id selector limits border and background to this frame, so widgets inside it keep their
    // look.
    p.frame->setStyleSheet(QStringLiteral("#%1 { background: #eef2f8; border: 2px solid #7890b0; }").arg(name));
    p.body = new QVBoxLayout(p.frame);
    // Has no parent until addLayout below hands it to body.
    p.head = new QHBoxLayout;
    auto* t = new QLabel(title, p.frame);
    QFont font = t->font();
    font.setBold(true);
    t->setFont(font);
    p.head->addWidget(t);
    p.head->addStretch(1);
    p.close = namedButton(p.frame, QStringLiteral("×"), closeName.isEmpty() ? name + QStringLiteral("_close") : closeName);
    p.close->setFlat(true);
    p.close->setFixedWidth(28);
    p.head->addWidget(p.close);
    p.body->addLayout(p.head);
    p.frame->hide();
    return p;
}

} // namespace parties
