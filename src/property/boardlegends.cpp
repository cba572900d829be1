#include "property/boardlegends.h"

#include <QHBoxLayout>
#include <QLabel>

#include "property/boardgrid.h"

BoardLegends::BoardLegends(board::BoardKind kind, const QList<board::Swatch>& states, QWidget* screen)
    : QStackedWidget(screen), m_kind(kind), m_screen(screen)
{
    auto* stateStrip = new QWidget(this);
    auto* sh = new QHBoxLayout(stateStrip);
    sh->setContentsMargins(0, 0, 0, 0);
    sh->setSpacing(6);
    auto* caption = new QLabel(QStringLiteral("图例："), stateStrip);
    caption->setObjectName(QStringLiteral("Label2(5)"));
    sh->addWidget(caption);
    int i = 0;
    for (const board::Swatch& s : states) {
        auto* sw = boardgrid::swatch(s.colour, stateStrip);
        sw->setObjectName(QStringLiteral("Picture2(%1)").arg(i));
        sh->addWidget(sw);
        auto* cap = new QLabel(s.caption, stateStrip);
        cap->setObjectName(QStringLiteral("Label2(%1)").arg(i++));
        sh->addWidget(cap);
        sh->addSpacing(8);
    }
    sh->addStretch();
    addWidget(stateStrip);

    auto strip = [&](const QString& name) {
        auto* w = new QWidget(this);
        w->setObjectName(name);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(6);
        h->addWidget(new QLabel(QStringLiteral("图例："), w));
        addWidget(w);
        return w;
    };
    mode1Legend = strip(QStringLiteral("Picture8"));
    tenantLegend = strip(QStringLiteral("Picture10"));
    if (m_kind == board::BoardKind::List) {
        auto* link = new QLabel(QStringLiteral("<a href=\"#\" style=\"color:#0000c0\">查看图例</a>"), mode1Legend);
        link->setObjectName(QStringLiteral("Label13"));
        connect(link, &QLabel::linkActivated, this, [this] {
            if (onShowTypes) onShowTypes();
        });
        mode1Legend->layout()->addWidget(link);
    }
}

void BoardLegends::showAttributes(const QList<boarddata::AttributeColour>& owners, const QList<boarddata::AttributeColour>& tenants)
{
    // "无" first, then one swatch per attribute.
    auto fill = [this](QWidget* strip, const QList<boarddata::AttributeColour>& list) {
        auto* h = static_cast<QHBoxLayout*>(strip->layout());
        h->addWidget(boardgrid::swatch(m_screen->palette().color(QPalette::Window), strip));
        h->addWidget(new QLabel(QStringLiteral("无"), strip));
        for (const auto& a : list) {
            h->addSpacing(8);
            h->addWidget(boardgrid::swatch(board::colourFromNumber(QString::number(a.colour)), strip));
            h->addWidget(new QLabel(a.name, strip));
        }
        h->addStretch();
    };
    if (m_kind == board::BoardKind::Status) fill(mode1Legend, owners);
    fill(tenantLegend, tenants);
    if (m_kind == board::BoardKind::List) static_cast<QHBoxLayout*>(mode1Legend->layout())->addStretch();
}
