/*
 * Builds a stack of legend strips, one page per colour mode: the letting states at index 0, the
 * business types or owner attributes at 1, the tenant attributes at 2. The constructor makes all
 * three pages, but only the first gets its swatches there; showAttributes adds the others once the
 * attribute lists are known. It appends to whatever a strip already holds, so it is meant to run
 * once per widget. showMode passes the mode straight on as the page index, which ties the modes to
 * the order in which the pages are added.
 */
#include "property/boardlegends.h"

#include <QHBoxLayout>
#include <QLabel>

#include "property/boardgrid.h"

using namespace property;

namespace {

// The letting-state swatches keep the form's indexes whatever their place in the
// strip: Picture2(0) 保留用房, (1) 未出租, (2) 已出租, (3) 装修中, (4) 异常, (5) 自用,
// (6) 出售; each caption is the Label2 of the same index, but 自用's is Label2(7) and
// 出售's Label2(8) (Label2(5) is the strip's "图例：", Label2(6) the command bar's "显示按").
struct SwatchNames {
    int swatch;
    int caption;
};

SwatchNames swatchNames(property::board::Shade shade)
{
    switch (shade) {
    case property::board::Shade::Reserved: return {0, 0};
    case property::board::Shade::Vacant: return {1, 1};
    case property::board::Shade::Let: return {2, 2};
    case property::board::Shade::FitOut: return {3, 3};
    case property::board::Shade::Abnormal: return {4, 4};
    case property::board::Shade::OwnUse: return {5, 7};
    case property::board::Shade::Sold: return {6, 8};
    // The switch has no default label, so a compiler that checks enum switches can report a shade
    // added later. Other ends up with index 9, which no named state uses.
    case property::board::Shade::Other: break; // not on these boards' legends
    }
    return {9, 9};
}

} // namespace

BoardLegends::BoardLegends(property::board::BoardKind kind, const QList<property::board::Swatch>& states, QWidget* screen)
    : QStackedWidget(screen), m_kind(kind), m_screen(screen)
{
    auto* stateStrip = new QWidget(this);
    auto* sh = new QHBoxLayout(stateStrip);
    sh->setContentsMargins(0, 0, 0, 0);
    sh->setSpacing(6);
    auto* caption = new QLabel(QStringLiteral("图例："), stateStrip);
    caption->setObjectName(QStringLiteral("Label2(5)"));
    sh->addWidget(caption);
    // Swatch and caption may get different numbers: OwnUse becomes Picture2(5) beside Label2(7).
    for (const property::board::Swatch& s : states) {
        const SwatchNames names = swatchNames(s.shade);
        auto* sw = boardgrid::swatch(s.colour, stateStrip);
        sw->setObjectName(QStringLiteral("Picture2(%1)").arg(names.swatch));
        sh->addWidget(sw);
        auto* cap = new QLabel(s.caption, stateStrip);
        cap->setObjectName(QStringLiteral("Label2(%1)").arg(names.caption));
        sh->addWidget(cap);
        sh->addSpacing(8);
    }
    sh->addStretch();
    addWidget(stateStrip);

    // Makes an empty strip and adds it to the stack at once, so the order of the calls below fixes
    // the page indexes: Picture8 becomes 1 and Picture10 becomes 2.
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
    if (m_kind == property::board::BoardKind::List) {
        auto* link = new QLabel(QStringLiteral("<a href=\"#\" style=\"color:#0000c0\">查看图例</a>"), mode1Legend);
        link->setObjectName(QStringLiteral("Label13"));
        connect(link, &QLabel::linkActivated, this, [this] {
            // The callback is looked up at the click, so the owner may set it after construction;
            // calling an empty std::function would throw.
            if (onShowTypes) onShowTypes();
        });
        mode1Legend->layout()->addWidget(link);
    }
}

void BoardLegends::showAttributes(const QList<property::boarddata::AttributeColour>& owners,
                                  const QList<property::boarddata::AttributeColour>& tenants)
{
    // "无" first, then one swatch per attribute.
    auto fill = [this](QWidget* strip, const QList<property::boarddata::AttributeColour>& list) {
        // layout() returns the QLayout base, which has no addSpacing or addStretch; the cast holds
        // because the constructor gives both strips a QHBoxLayout.
        auto* h = static_cast<QHBoxLayout*>(strip->layout());
        h->addWidget(boardgrid::swatch(m_screen->palette().color(QPalette::Window), strip));
        h->addWidget(new QLabel(QStringLiteral("无"), strip));
        for (const auto& a : list) {
            h->addSpacing(8);
            // The number goes through text because colourFromNumber parses a string; 255, for
            // instance, comes back as pure red.
            h->addWidget(boardgrid::swatch(property::board::colourFromNumber(QString::number(a.colour)), strip));
            h->addWidget(new QLabel(a.name, strip));
        }
        h->addStretch();
    };
    // The list board ignores `owners`: its page 1 holds the link instead and only gets the closing
    // stretch below, which keeps the link at the left.
    if (m_kind == property::board::BoardKind::Status) fill(mode1Legend, owners);
    fill(tenantLegend, tenants);
    if (m_kind == property::board::BoardKind::List) static_cast<QHBoxLayout*>(mode1Legend->layout())->addStretch();
}
