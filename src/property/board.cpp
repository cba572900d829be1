/*
 * Turns lists of property records into a grid of coloured cells for one date, and keeps a
 * selection of cells across rebuilds. Engine::build finds the state, link and holding that apply
 * to each unit, copies them into a Cell and runs the callbacks of Rules in a fixed order:
 * contents, shade, classify. The last two see only what contents left, so clearing a field there
 * can change both colour and area class. Summaries and the unit index are filled in the same pass.
 * Picker works on finished cells and refreshes its copies through Layout::find and cellAt.
 */
#include "property/board.h"

#include <QSet>

#include <algorithm>

namespace property::board {

namespace {

bool onOrBefore(const QDate& a, const QDate& d)
{
    return a <= d;
}

// Length first, then text ("2" before "10", "A9" before "A10").
int compareLengthText(const QString& a, const QString& b)
{
    // Puts "9" before "10" because one character is fewer than two. Callers also use the result as
    // a condition, so zero has to mean equal texts.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return QString::compare(a, b);
}

// A blank floor becomes "0", which numeric order places between "-1" and "1". Trimming makes " 3"
// and "3" one floor, and so one row.
QString floorKey(const QString& f)
{
    return f.trimmed().isEmpty() ? QStringLiteral("0") : f.trimmed();
}

} // namespace

QString BuildingRec::address() const
{
    QString s;
    for (const QString& p : parts) s += p;
    return s;
}

bool existsOn(const QDate& start, const QDate& end, const QDate& d)
{
    // The end day itself is outside: with an end of 1 May, 30 April still counts and 1 May does
    // not. An invalid QDate sorts before every valid one, so without the isValid test an open end
    // would read as long past.
    return (!start.isValid() || onOrBefore(start, d)) && (!end.isValid() || end > d);
}

bool stateValidOn(const StateRec& s, const QDate& d)
{
    // A set date is required here, unlike the start of a building or unit; without the first test
    // an empty date would pass the comparison.
    return s.set.isValid() && s.set <= d && (!s.end.isValid() || s.end > d);
}

bool linkValidOn(const LinkRec& l, const QDate& d, bool futureLinksCount)
{
    // futureLinksCount waives only the start test; a link that has ended by d is refused either
    // way.
    const bool started = futureLinksCount || !l.start.isValid() || l.start <= d;
    return started && (!l.end.isValid() || l.end > d);
}

QColor headerColour()
{
    return QColor(186, 189, 174);
}

const QList<Swatch>& recordsLegend()
{
    static const QList<Swatch> legend = {
        {Shade::Other, QColor(255, 255, 255), QStringLiteral("其他")},
        {Shade::Reserved, QColor(192, 192, 255), QStringLiteral("保留用房")},
        {Shade::Vacant, QColor(182, 250, 192), QStringLiteral("未出租")},
        {Shade::Let, QColor(253, 205, 140), QStringLiteral("已出租")},
        {Shade::FitOut, QColor(249, 252, 124), QStringLiteral("装修中")},
        {Shade::Abnormal, QColor(255, 128, 128), QStringLiteral("异常")},
    };
    return legend;
}

const QList<Swatch>& listLegend()
{
    static const QList<Swatch> legend = {
        {Shade::Reserved, QColor(255, 255, 255), QStringLiteral("保留用房")},
        {Shade::OwnUse, QColor(192, 192, 255), QStringLiteral("自用")},
        {Shade::Vacant, QColor(182, 250, 192), QStringLiteral("未出租")},
        {Shade::Let, QColor(253, 205, 140), QStringLiteral("已出租")},
        {Shade::FitOut, QColor(249, 252, 124), QStringLiteral("装修中")},
        {Shade::Abnormal, QColor(255, 128, 128), QStringLiteral("异常")},
    };
    return legend;
}

const QList<Swatch>& statusLegend()
{
    static const QList<Swatch> legend = {
        {Shade::Reserved, QColor(255, 255, 255), QStringLiteral("保留用房")},
        {Shade::OwnUse, QColor(192, 192, 255), QStringLiteral("自用")},
        {Shade::Vacant, QColor(182, 250, 192), QStringLiteral("未出租")},
        {Shade::Let, QColor(253, 205, 140), QStringLiteral("已出租")},
        {Shade::Sold, QColor(255, 192, 255), QStringLiteral("出售")},
        {Shade::FitOut, QColor(249, 252, 124), QStringLiteral("装修中")},
        {Shade::Abnormal, QColor(255, 128, 128), QStringLiteral("异常")},
    };
    return legend;
}

QColor colourOf(Shade s, const QList<Swatch>& legend)
{
    for (const Swatch& w : legend)
        if (w.shade == s) return w.colour;
    // A shade the legend lacks takes the legend's first colour. Shade::Other is in neither
    // listLegend nor statusLegend, so those boards paint it white, the same as Reserved.
    return legend.isEmpty() ? QColor(Qt::white) : legend.first().colour;
}

// Sets neither contents nor classify, so areas keep their stored decimals and the sums per class
// stay zero, while total and lettable are still added up.
Rules recordsRules()
{
    Rules r;
    r.futureLinksCount = true;
    r.shade = [](const Cell& c) {
        if (c.underFitOut) return Shade::FitOut;
        // hasContract looks at the customer number, not the contract id. Standing before the state
        // tests, it makes a reserved unit with a live contract show as let.
        if (c.hasContract()) return Shade::Let;
        if (c.lettingState == QStringLiteral("可出租")) return Shade::Vacant;
        if (c.lettingState == QStringLiteral("保留用房")) return Shade::Reserved;
        return Shade::Other;
    };
    return r;
}

namespace {
const QString kLettable = QStringLiteral("可出租");
const QString kReserved = QStringLiteral("保留用房");
} // namespace

Rules listRules()
{
    Rules r;
    r.futureLinksCount = true;
    r.contents = [](Cell& c) { c.area = c.area.round(2); };
    r.shade = [](const Cell& c) {
        if (c.underFitOut) return Shade::FitOut;
        if (c.hasContract()) return Shade::Let;
        if (c.lettingState == kLettable) return Shade::Vacant;
        if (c.lettingState == kReserved) return Shade::Reserved;
        if (!c.lettingState.isEmpty()) return Shade::OwnUse;
        return Shade::Other;
    };
    // Fit-out plays no part in the class: a lettable unit being fitted out without a contract is
    // painted FitOut but counted Vacant.
    r.classify = [](const Cell& c) {
        if (c.hasContract()) return AreaClass::Let;
        if (c.lettingState == kLettable) return AreaClass::Vacant;
        if (c.lettingState == kReserved) return AreaClass::Reserved;
        if (!c.lettingState.isEmpty()) return AreaClass::OwnUse;
        return AreaClass::None;
    };
    return r;
}

Rules statusRules()
{
    Rules r;
    r.floorOrder = Rules::FloorOrder::LengthThenText;
    r.linkNeedsStart = true;
    // Both conditions are read before anything is cleared. A lettable unit with a holder keeps the
    // holder and loses its tenant, one without a holder keeps its tenant, and a unit that is not
    // lettable loses both.
    r.contents = [](Cell& c) {
        c.area = c.area.round(2);
        const bool lettable = c.lettingState == kLettable;
        const bool held = !c.holderNo.isEmpty();
        // Narrows the flag that build set from the state alone, so the lettable sum leaves out
        // units an owner holds.
        c.lettable = lettable && !held;
        if (!lettable || held) {
            c.contractId = 0;
            c.customerNo.clear();
            c.customerName.clear();
            c.customerAttribute.clear();
            c.trade.clear();
            c.contractNo.clear();
            c.contractName.clear();
        }
        if (!lettable) {
            c.holderNo.clear();
            c.holderName.clear();
            c.holderAttribute.clear();
        }
        c.businessText.clear();
        c.businessCode.clear();
        c.businessName.clear();
        c.businessColour.clear();
    };
    r.shade = [](const Cell& c) {
        if (c.underFitOut) return Shade::FitOut;
        const QString& s = c.lettingState;
        if (s == kReserved) return Shade::Reserved;
        if (s == QStringLiteral("自用")) return Shade::OwnUse;
        if (s == QStringLiteral("业主自用")) return Shade::Sold;
        if (s != kLettable) return Shade::Other;
        // contents has emptied holderNo on units that are not lettable, so a holder found here
        // marks a lettable unit as sold.
        if (!c.holderNo.isEmpty()) return Shade::Sold;
        if (c.hasContract()) return Shade::Let;
        return Shade::Vacant;
    };
    r.classify = [](const Cell& c) {
        const QString& s = c.lettingState;
        if (s == kReserved) return AreaClass::Reserved;
        if (s == QStringLiteral("自用")) return AreaClass::OwnUse;
        if (s == QStringLiteral("业主自用")) return AreaClass::Sold;
        if (s != kLettable) return AreaClass::None;
        if (!c.holderNo.isEmpty()) return AreaClass::Sold;
        // A lettable unit under fit-out counts as let even without a tenant. A reserved one under
        // fit-out is painted FitOut but counted Reserved, because the state is tested first here.
        if (c.hasContract() || c.underFitOut) return AreaClass::Let;
        return AreaClass::Vacant;
    };
    return r;
}

Decimal BuildingSummary::areaOf(AreaClass c) const
{
    switch (c) {
    case AreaClass::Let: return let;
    case AreaClass::Vacant: return vacant;
    case AreaClass::Reserved: return reserved;
    case AreaClass::OwnUse: return ownUse;
    case AreaClass::Sold: return sold;
    case AreaClass::None: break;
    }
    return Decimal();
}

double BuildingSummary::percent(AreaClass c) const
{
    // Guards the division for a building without units or area. Otherwise 30 let out of a total of
    // 120 gives 25.
    if (total.isZero()) return 0;
    return areaOf(c).toDouble() * 100.0 / total.toDouble();
}

const Cell* Layout::cellAt(int row, int col) const
{
    // The upper bound for the column comes from the row itself, as the last row of a floor may be
    // shorter than the board. The returned pointer refers into rows and holds only while the
    // layout exists unchanged.
    if (row < 0 || row >= rows.size() || col < 0) return nullptr;
    const Row& r = rows.at(row);
    if (r.kind != Row::Units || col >= r.cells.size()) return nullptr;
    return &r.cells.at(col);
}

std::optional<Position> Layout::find(qint64 unitId) const
{
    auto it = m_where.constFind(unitId);
    if (it == m_where.cend()) return std::nullopt;
    return *it;
}

Layout Engine::build(const Input& in, const QDate& date, int columns) const
{
    Layout out;
    out.date = date;
    out.columns = qMax(1, columns);

    // Buildings in use on the date, in the order of their number and address parts.
    QList<const BuildingRec*> buildings;
    // Buildings, states, links, holdings and units are all handled as pointers into the input.
    // They are used only during this call; the cells receive copies.
    for (const BuildingRec& b : in.buildings)
        if (existsOn(b.start, b.end, date)) buildings.append(&b);
    std::stable_sort(buildings.begin(), buildings.end(), [](const BuildingRec* a, const BuildingRec* b) {
        if (int c = compareLengthText(a->number, b->number)) return c < 0;
        // Steps by two, so only the 地址 parts at indexes 0, 2, 4 and 6 decide the order, not the 字
        // parts between them.
        for (int i = 0; i < 8; i += 2)
            if (int c = compareLengthText(a->parts[i], b->parts[i])) return c < 0;
        return a->id < b->id;
    });

    // For each unit the one state and the one link that hold on the date: the
    // latest set date (then the latest row), the latest started link (then the latest contract).
    QHash<qint64, const StateRec*> stateOf;
    for (const StateRec& s : in.states) {
        if (!stateValidOn(s, date)) continue;
        // operator[] adds a null entry for a unit seen for the first time, and the reference lets
        // the assignment below replace it in place.
        const StateRec*& cur = stateOf[s.unitId];
        if (!cur || s.set > cur->set || (s.set == cur->set && s.id > cur->id)) cur = &s;
    }
    QHash<qint64, const LinkRec*> linkOf;
    for (const LinkRec& l : in.links) {
        if (!linkValidOn(l, date, m_rules.futureLinksCount)) continue;
        if (m_rules.linkNeedsStart && !l.start.isValid()) continue;
        const LinkRec*& cur = linkOf[l.unitId];
        // A link started by the date before one that starts later, then the latest started.
        const auto started = [&](const LinkRec& x) { return !x.start.isValid() || x.start <= date; };
        // A missing start ranks as year 1, behind any later start. With no current link cs gets
        // the same value, but take is already true then.
        const QDate ls = l.start.isValid() ? l.start : QDate(1, 1, 1);
        const QDate cs = cur && cur->start.isValid() ? cur->start : QDate(1, 1, 1);
        bool take = !cur;
        // On 10 June a link from 1 May beats one from 1 July, though July is later. Between links
        // from 1 March and 1 May, both started, the one from 1 May wins.
        if (cur && started(l) != started(*cur))
            take = started(l);
        else if (cur)
            take = ls > cs || (ls == cs && l.contractId > cur->contractId);
        if (take) cur = &l;
    }

    QHash<qint64, const HoldingRec*> holdingOf; // the latest recorded current holding
    for (const HoldingRec& h : in.holdings) {
        const HoldingRec*& cur = holdingOf[h.unitId];
        // The highest id wins whatever the input order. HoldingRec carries no dates, so the input
        // must already be limited to current holdings.
        if (!cur || h.id > cur->id) cur = &h;
    }

    // Units existing on the date, one each, grouped by building.
    QHash<int, QList<const UnitRec*>> unitsOf;
    QSet<qint64> seen;
    for (const UnitRec& u : in.units) {
        // Of records sharing an id, the first that exists on the date is kept. A second would add
        // its area twice and overwrite the unit's position in m_where.
        if (!existsOn(u.start, u.end, date) || seen.contains(u.id)) continue;
        seen.insert(u.id);
        unitsOf[u.buildingId].append(&u);
    }

    const Rules::FloorOrder order = m_rules.floorOrder;
    // Only buildings in use are visited, so units of any other building are neither drawn nor
    // counted.
    for (const BuildingRec* b : buildings) {
        const QString address = b->address();
        Row header;
        header.kind = Row::Header;
        header.buildingId = b->id;
        header.address = address;
        out.rows.append(header);

        // Floor keys are worked out once per unit, not once per comparison.
        struct Keyed {
            const UnitRec* u;
            QString floor;
            std::optional<Decimal> number;
        };
        QList<Keyed> units;
        for (const UnitRec* u : unitsOf.value(b->id)) {
            Keyed k{u, floorKey(u->floor), std::nullopt};
            if (order == Rules::FloorOrder::Numeric) k.number = Decimal::parse(k.floor);
            units.append(k);
        }
        std::stable_sort(units.begin(), units.end(), [order](const Keyed& x, const Keyed& y) {
            // The numeric branch applies as soon as one key has a number; when neither has, length
            // and text decide. Equal floors fall through to the unit number and then the id.
            if (order == Rules::FloorOrder::Numeric && (x.number || y.number)) {
                if (x.number && y.number) {
                    if (*x.number < *y.number) return true;
                    if (*y.number < *x.number) return false;
                } else {
                    return bool(x.number); // numbers before texts
                }
            } else if (int c = compareLengthText(x.floor, y.floor)) {
                return c < 0;
            }
            if (int c = compareLengthText(x.u->no, y.u->no)) return c < 0;
            return x.u->id < y.u->id;
        });

        BuildingSummary sum;
        sum.buildingId = b->id;
        sum.address = address;

        auto newUnitRow = [&](const QString& floor) {
            Row r;
            r.kind = Row::Units;
            r.buildingId = b->id;
            r.address = address;
            r.floor = floor;
            out.rows.append(r);
        };
        // An empty building still gets one row without cells and a summary of zeros, which keeps
        // one summary per building.
        if (units.isEmpty()) {
            newUnitRow(QString());
            out.summaries.append(sum);
            continue;
        }
        QString floor;
        for (int i = 0; i < units.size(); ++i) {
            const UnitRec* u = units.at(i).u;
            const QString& f = units.at(i).floor;
            // The test for i == 0 is needed because the last row is then the building's header.
            // With 3 columns, seven units on floor "2" fill rows of 3, 3 and 1.
            if (i == 0 || f != floor || out.rows.last().cells.size() >= out.columns) {
                floor = f;
                newUnitRow(f);
            }
            Cell c;
            c.unitId = u->id;
            c.unitNo = u->no;
            c.buildingId = b->id;
            c.address = address;
            c.floor = f;
            c.area = u->area;
            c.underFitOut = u->fitOut.isValid();
            c.ownerNo = u->ownerNo;
            // Without a valid state row the text stays empty and lettable stays false, but the
            // unit is still drawn and its area still counts in the total.
            if (const StateRec* s = stateOf.value(u->id)) {
                c.lettingState = s->state;
                c.lettable = s->state == QStringLiteral("可出租");
                c.businessText = s->businessText;
                c.businessCode = s->businessCode;
                c.businessName = s->businessName;
                c.businessColour = s->businessColour;
            }
            if (const LinkRec* l = linkOf.value(u->id)) {
                c.contractId = l->contractId;
                c.customerNo = l->customerNo;
                c.customerName = l->customerName;
                c.trade = l->trade;
                c.customerAttribute = l->customerAttribute;
                c.contractNo = l->contractNo;
                c.contractName = l->contractName;
                c.linkStart = l->start;
                c.linkEnd = l->end;
            }
            if (const HoldingRec* h = holdingOf.value(u->id)) {
                c.holderNo = h->ownerNo;
                c.holderName = h->ownerName;
                c.holderAttribute = h->ownerAttribute;
            }
            if (m_rules.contents) m_rules.contents(c);
            c.shade = m_rules.shade ? m_rules.shade(c) : Shade::Other;
            c.areaClass = m_rules.classify ? m_rules.classify(c) : AreaClass::None;
            // Added after contents has run, so an area rounded there enters the sums as rounded.
            sum.total += c.area;
            if (c.lettable) sum.lettable += c.area;
            switch (c.areaClass) {
            case AreaClass::Let: sum.let += c.area; break;
            case AreaClass::Vacant: sum.vacant += c.area; break;
            case AreaClass::Reserved: sum.reserved += c.area; break;
            case AreaClass::OwnUse: sum.ownUse += c.area; break;
            case AreaClass::Sold: sum.sold += c.area; break;
            case AreaClass::None: break;
            }
            // Fetched anew for each unit, since appending a row may move the list's storage. The
            // position is stored before the cell is appended, so the current size is the new
            // cell's column.
            Row& row = out.rows.last();
            out.m_where.insert(c.unitId, Position{int(out.rows.size()) - 1, int(row.cells.size())});
            row.cells.append(c);
            ++out.unitCount;
        }
        out.summaries.append(sum);
    }
    return out;
}

Pick pickOf(const Cell& c)
{
    Pick p;
    p.unitId = c.unitId;
    p.buildingId = c.buildingId;
    p.unitNo = c.unitNo;
    p.floor = c.floor;
    p.area = c.area;
    p.address = c.address;
    p.businessText = c.businessText;
    p.ownerNo = c.ownerNo;
    p.lettingState = c.lettingState;
    return p;
}

Picker::Result Picker::click(const Cell& cell)
{
    // Comes before the pickable test so that a picked unit can be released even when the clicked
    // cell is no longer vacant.
    if (isPicked(cell.unitId)) {
        unpick(cell.unitId);
        return Result::Unpicked;
    }
    if (!cell.pickable()) return Result::NotPickable;
    if (m_mergeChecks && !m_picks.isEmpty()) {
        // Comparing with the first pick is enough, since later picks had to match it too. When the
        // first is unpicked, the next one becomes the reference.
        if (cell.buildingId != m_picks.first().buildingId) return Result::OtherBuilding;
        if (cell.ownerNo != m_picks.first().ownerNo) return Result::OtherOwner;
    }
    m_picks.append(pickOf(cell));
    return Result::Picked;
}

QString Picker::refusal(Result r)
{
    switch (r) {
    case Result::OtherBuilding: return QStringLiteral("两个不同楼域的单元，不能合并！");
    case Result::OtherOwner: return QStringLiteral("两个不同业主的产业，不能合并！");
    // NotPickable also gives an empty text, so the text alone does not tell a caller whether the
    // click changed the picks.
    default: return QString();
    }
}

bool Picker::isPicked(qint64 unitId) const
{
    return std::any_of(m_picks.cbegin(), m_picks.cend(), [unitId](const Pick& p) { return p.unitId == unitId; });
}

void Picker::unpick(qint64 unitId)
{
    m_picks.removeIf([unitId](const Pick& p) { return p.unitId == unitId; });
}

Decimal Picker::totalArea() const
{
    Decimal sum;
    for (const Pick& p : m_picks) sum += p.area;
    return sum;
}

int Picker::reconcile(const Layout& layout)
{
    const int before = int(m_picks.size());
    QList<Pick> kept;
    for (const Pick& p : m_picks) {
        const auto pos = layout.find(p.unitId);
        if (!pos) continue;
        const Cell* c = layout.cellAt(pos->row, pos->col);
        if (!c || !c->pickable()) continue;
        // Takes a fresh copy from the new cell, so a changed area or owner replaces the old one.
        // If one of three picks has been let since, two remain and the result is 1.
        kept.append(pickOf(*c));
    }
    m_picks = kept;
    return before - int(m_picks.size());
}

QString areaText(const Decimal& a)
{
    const QString plain = a.toPlainString();
    const int dot = plain.indexOf(QLatin1Char('.'));
    // Counts the digits after the point: "12.5" has 4 characters with the point at index 2, giving
    // 1, which is raised to 2; "3.125" gives 3 and keeps them all.
    const int decimals = dot < 0 ? 0 : int(plain.size()) - dot - 1;
    return a.toString(qMax(2, decimals));
}

} // namespace property::board
