/*
 * Turns a building summary into the title, table rows and pie slices of its card, and colour
 * numbers into colours. shareRows alone decides which shares a board shows and in what order;
 * statisticsRows and pieSlices both walk it, so slice i matches table row i.
 */
#include "property/boardstats.h"

namespace property::board {

QList<ShareRow> shareRows(BoardKind kind)
{
    QList<ShareRow> rows = {
        {QStringLiteral("已出租"), AreaClass::Let},
        {QStringLiteral("未出租"), AreaClass::Vacant},
        {QStringLiteral("保留用房"), AreaClass::Reserved},
        {kind == BoardKind::Status ? QStringLiteral("自用") : QStringLiteral("业主自用"), AreaClass::OwnUse},
    };
    if (kind == BoardKind::Status) rows.append({QStringLiteral("出售"), AreaClass::Sold});
    return rows;
}

QString cardTitle(const BuildingSummary& s, BoardKind kind)
{
    return s.address + (kind == BoardKind::Status ? QStringLiteral(" 总面积：") : QStringLiteral("总面积：")) +
           plainNumber(s.total.toDouble());
}

QList<QStringList> statisticsRows(const BuildingSummary& s, BoardKind kind)
{
    QList<QStringList> out;
    for (const ShareRow& r : shareRows(kind))
        out.append({r.label, s.areaOf(r.cls).toString(2), QString::number(s.percent(r.cls), 'f', 2) + QLatin1Char('%')});
    return out;
}

QList<PieSlice> pieSlices(const BuildingSummary& s, BoardKind kind)
{
    const QList<Swatch>& legend = kind == BoardKind::Status ? statusLegend() : listLegend();
    auto colour = [&](AreaClass c) {
        switch (c) {
        case AreaClass::Let: return colourOf(Shade::Let, legend);
        case AreaClass::Vacant: return colourOf(Shade::Vacant, legend);
        case AreaClass::Reserved: return colourOf(Shade::Reserved, legend);
        case AreaClass::OwnUse: return colourOf(Shade::OwnUse, legend);
        case AreaClass::Sold: return colourOf(Shade::Sold, legend);
        // shareRows yields no None row; the case only completes the switch and falls through to
        // the colour of Other.
        case AreaClass::None: break;
        }
        return colourOf(Shade::Other, legend);
    };
    QList<PieSlice> out;
    for (const ShareRow& r : shareRows(kind)) out.append({s.percent(r.cls), colour(r.cls)});
    return out;
}

QColor colourFromNumber(const QString& text)
{
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    // Empty text fails to parse too, so callers can test isValid() for "no colour given".
    if (!ok) return QColor();
    auto part = [](qlonglong v) { return int(qBound(0LL, v, 255LL)); };
    // Red is the lowest byte: 33023 is 0x80FF, which gives red 255, green 128, blue 0. Bits above
    // the lowest 24 are ignored.
    return QColor(part(n & 0xFF), part((n >> 8) & 0xFF), part((n >> 16) & 0xFF));
}

QColor businessColour(const Cell& c, const QColor& fallback)
{
    // The name decides first: a unit without a business name gets the fallback even if it carries
    // a colour number.
    if (c.businessName.isEmpty()) return fallback;
    const QColor col = colourFromNumber(c.businessColour);
    return col.isValid() ? col : fallback;
}

} // namespace property::board
