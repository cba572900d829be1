#pragma once
// The shop board: every unit of one management office laid out as of one date,
// a header band per building, then one row of cells per floor (more when a floor
// has more units than the board has columns), one coloured cell per unit.
//
// The engine is plain: it takes the records of the buildings, units, letting
// states and contract links, keeps those valid on the board's date, orders them
// and lays them out. The records board (frm房源信息) and the unit status boards
// use the same engine with their own rules (colours, area classes, floor order and
// what a cell keeps). Picks hold a unit's identity, never a grid position, so that
// a rebuild or a scroll keeps them.
#include <QColor>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "common/decimal.h"

namespace property::board {

// ---- What the board reads -------------------------------------------------

struct BuildingRec {
    int id = 0;       // 楼表.L_ID
    QString number;   // 楼编号
    QString parts[8]; // 地址1, 字1, 地址2, 字2, 地址3, 字3, 地址4, 字4
    QDate start, end; // 开始日期, 终止日期
    // The composed address: the eight parts joined without separators.
    QString address() const;
};

struct UnitRec {
    qint64 id = 0;      // 室表.S_ID
    int buildingId = 0; // L_ID
    QString no;         // 室
    QString floor;      // 层次 as text; empty when null
    Decimal area;       // 建筑面积, exact; 0 when null
    QDate start, end;   // 开始日期, 结束日期
    QDate fitOut;       // 装修日期
    QString ownerNo;    // 业主编号
};

struct StateRec {
    qint64 id = 0; // 单元出租状态.ID
    qint64 unitId = 0;
    QDate set, end;         // 设置日期, 终止日期
    QString state;          // 状态
    QString businessText;   // 商铺业态
    QString businessCode;   // 业态编号
    QString businessName;   // 业态表设置.业态名称
    QString businessColour; // 业态表设置.颜色 as decimal text
};

struct LinkRec {
    qint64 unitId = 0;     // 合同单元信息.单元ID
    qint64 contractId = 0; // 合同信息.ID
    QDate start, end;      // 合同单元信息.起始日期, 终止日期
    QString customerNo, customerName, trade, customerAttribute;
    QString contractNo, contractName;
};

// An owner's current holding of a unit (业主产业 with 业主信息).
struct HoldingRec {
    qint64 id = 0; // 业主产业.ID
    qint64 unitId = 0;
    QString ownerNo, ownerName, ownerAttribute;
};

struct Input {
    QList<BuildingRec> buildings;
    QList<UnitRec> units;
    QList<StateRec> states;
    QList<LinkRec> links;
    QList<HoldingRec> holdings; // read only for the boards that show owners
};

// ---- Validity on a date (dates compared as calendar days) -----------------

// A building or unit exists on d: start empty or on/before d, end empty or after d.
bool existsOn(const QDate& start, const QDate& end, const QDate& d);
// A letting-state row holds on d: set on/before d (no set date: never), end empty or after d.
bool stateValidOn(const StateRec& s, const QDate& d);
// A contract link holds on d: started (start empty or on/before d), end empty or after d.
bool linkValidOn(const LinkRec& l, const QDate& d, bool futureLinksCount = false);

// ---- Colours ----------------------------------------------------------------

enum class Shade { Other, Reserved, Vacant, Let, FitOut, Abnormal, Sold, OwnUse };

// The class a unit's area is counted in on the board's statistics. Every unit
// counts in exactly one class (or none), so the shares of a building never go
// negative and never add up to more than its whole area.
enum class AreaClass { None, Let, Vacant, Reserved, OwnUse, Sold };

struct Swatch {
    Shade shade;
    QColor colour;
    QString caption;
};

// Background of a building's header band.
QColor headerColour();
// The records board's legend, left to right; the board paints with exactly these colours.
const QList<Swatch>& recordsLegend();
// The shop list board's legend ("保留用房" is the default white); the status board's adds "出售".
const QList<Swatch>& listLegend();
const QList<Swatch>& statusLegend();
QColor colourOf(Shade s, const QList<Swatch>& legend = recordsLegend());

// ---- The layout ---------------------------------------------------------------

struct Cell {
    qint64 unitId = 0;
    QString unitNo;
    int buildingId = 0;
    QString address;
    QString floor; // "0" when the unit has no floor
    Decimal area;
    bool lettable = false; // valid state "可出租"
    bool underFitOut = false;
    QString ownerNo;      // 室表.业主编号
    QString lettingState; // empty when no state row holds
    QString businessText, businessCode, businessName, businessColour;
    qint64 contractId = 0;
    QString customerNo, customerName, trade, customerAttribute, contractNo, contractName;
    QDate linkStart, linkEnd;
    QString holderNo, holderName, holderAttribute; // the current owner holding, where the board reads them
    Shade shade = Shade::Other;
    AreaClass areaClass = AreaClass::None;

    bool isUnit() const { return unitId != 0; }
    bool hasContract() const { return !customerNo.isEmpty(); }
    // A vacant lettable unit: the only kind that can be picked.
    bool pickable() const { return unitId != 0 && shade == Shade::Vacant; }
};

struct Row {
    enum Kind { Header, Units };
    Kind kind = Units;
    int buildingId = 0;
    QString address;   // header text
    QString floor;     // unit rows: their floor
    QList<Cell> cells; // unit rows: the units from column 0
};

struct Position {
    int row = -1;
    int col = -1;
};

// The areas of one building by class, exact; percentages of its whole area.
struct BuildingSummary {
    int buildingId = 0;
    QString address;
    Decimal total;    // every unit, with or without a state
    Decimal lettable; // units the rules call lettable
    Decimal let, vacant, reserved, ownUse, sold;

    Decimal areaOf(AreaClass c) const;
    // Share of the whole area in percent; 0 when the building has no area.
    double percent(AreaClass c) const;
};

struct Layout {
    QDate date;
    int columns = 1;
    QList<Row> rows;
    int unitCount = 0;
    // One per building in board order (a building without units has zeros).
    QList<BuildingSummary> summaries;

    // The unit in a cell, or nullptr for a header cell or an empty cell.
    const Cell* cellAt(int row, int col) const;
    // Where a unit is drawn; nullopt when it is not on the board.
    std::optional<Position> find(qint64 unitId) const;

private:
    friend class Engine;
    QHash<qint64, Position> m_where;
};

// ---- Rules and the engine -----------------------------------------------------

struct Rules {
    // Floors in numeric order (-1, 1, 2, 10), or by length then text.
    enum class FloorOrder { Numeric, LengthThenText };
    FloorOrder floorOrder = FloorOrder::Numeric;
    // A contract link written ahead of its start date counts as live.
    bool futureLinksCount = false;
    // A link without a start date is not live.
    bool linkNeedsStart = false;
    // What a cell keeps of its records (clears the fields the board does not show,
    // sets lettable); runs before shade and classify.
    std::function<void(Cell&)> contents;
    // The colour of a unit from its valid state, contract and fit-out.
    std::function<Shade(const Cell&)> shade;
    // The class its area counts in; none when unset.
    std::function<AreaClass(const Cell&)> classify;
};

// The records board: "可出租" vacant, "保留用房" reserved, any other state (or none)
// the default; a live contract let (a link not ended, whatever its start: a link
// written ahead of its start already lets the unit); a fit-out date wins over everything.
Rules recordsRules();
// The shop list board: as the records board (live links whatever their start), but
// any other state than "可出租" and "保留用房" is own use; area classes let (a live contract), vacant ("可出租"),
// reserved, own use (any other state); floors in numeric order. A cell's area is the
// stored one to the cent, and the building's shares add up those.
Rules listRules();
// The shop status board: a lettable unit held by an owner is sold; states
// "自用" own use, "业主自用" sold; tenants shown only on lettable units that no
// owner holds, owners only on held ones; a fit-out counts a lettable unit let;
// links need a start date; floors by length then text; areas to the cent, as on
// the list board.
Rules statusRules();

class Engine {
public:
    explicit Engine(Rules rules = recordsRules()) : m_rules(std::move(rules)) {}
    // Lays out the records valid on `date` with `columns` cells to a row (at least 1).
    Layout build(const Input& in, const QDate& date, int columns) const;

private:
    Rules m_rules;
};

// ---- Picks ------------------------------------------------------------------------

struct Pick {
    qint64 unitId = 0;
    int buildingId = 0;
    QString unitNo;
    QString floor;
    Decimal area;
    QString address;
    QString businessText;
    QString ownerNo;
    QString lettingState;
};

class Picker {
public:
    enum class Result { Picked, Unpicked, NotPickable, OtherBuilding, OtherOwner };

    // With merge checks (the records board) every pick must share the first pick's
    // building and owner; picking for a contract has no such check.
    explicit Picker(bool mergeChecks = true) : m_mergeChecks(mergeChecks) {}

    // A click on a cell: picks a vacant unit, unpicks a picked one. A unit of another
    // building or owner than the picks is refused with the message of refusal().
    Result click(const Cell& cell);
    static QString refusal(Result r);

    bool isPicked(qint64 unitId) const;
    void unpick(qint64 unitId);
    void clear() { m_picks.clear(); }
    const QList<Pick>& picks() const { return m_picks; }
    int count() const { return int(m_picks.size()); }
    Decimal totalArea() const;
    bool canSplit() const { return m_picks.size() == 1; }
    bool canMerge() const { return m_picks.size() >= 2; }

    // After a rebuild: keeps, in their order, the picks whose unit is still on the
    // board and still vacant, with its details as the new board shows them.
    // Returns how many picks were dropped.
    int reconcile(const Layout& layout);

private:
    QList<Pick> m_picks;
    bool m_mergeChecks = true;
};

Pick pickOf(const Cell& c);

// Area as the board shows it: at least two decimals, more when the value has them.
QString areaText(const Decimal& a);

} // namespace property::board

// The records move in memory as they are (the lists of a large office grow without copying).
Q_DECLARE_TYPEINFO(property::board::BuildingRec, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(property::board::UnitRec, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(property::board::StateRec, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(property::board::LinkRec, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(property::board::HoldingRec, Q_RELOCATABLE_TYPE);
