/*
 * Computes a monthly fee report as rows of text for one choice of grouping, month, offices and fee
 * items. runEdition first lays down a row per head from rowHeadQuery, then adds the charge sums of
 * each pass and, for daily fees, the opening balances, finding rows by key in a RowTable; keys
 * without a head get rows behind the others. When all figures are in, texts prints the cells,
 * rates and totals. An Edition supplies the column layout and formulas. The SQL builders must
 * append their binds in the order the marks have in the final statement.
 */
#include "reports/monthlyb.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <optional>

#include "common/db.h"
#include "property/buildings.h"

namespace reports::monthlyb {

// Only the three parking groupings leave the daily scope. Grouping::None counts as daily too, so a
// caller has to test for it separately, as runEdition does.
Scope Choices::scope() const
{
    switch (grouping) {
    case Grouping::ParkingOffice:
    case Grouping::ParkingGarage:
    case Grouping::ParkingCar: return Scope::Parking;
    default: return Scope::Daily;
    }
}

QString groupingWord(Grouping g)
{
    switch (g) {
    case Grouping::None: return QString();
    case Grouping::Office:
    case Grouping::Nature:
    case Grouping::FeeItem: return QStringLiteral("按小区统计");
    case Grouping::Committee: return QStringLiteral("按街坊统计");
    case Grouping::Building: return QStringLiteral("按门牌统计");
    case Grouping::Unit: return QStringLiteral("按室号统计");
    case Grouping::ParkingOffice: return QStringLiteral("按小区统计_车位");
    case Grouping::ParkingGarage: return QStringLiteral("按车库_车位");
    case Grouping::ParkingCar: return QStringLiteral("按车主_车位");
    }
    return QString();
}

bool isReportMonth(const QString& text)
{
    if (text.size() != 6) return false;
    // Digits are tested one by one because toInt also takes a sign: "2024+5" has six characters
    // and would otherwise pass as May 2024.
    for (QChar ch : text)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return false;
    const int year = text.left(4).toInt();
    const int m = text.mid(4).toInt();
    return year >= 1 && m >= 1 && m <= 12;
}

// The first failing check decides the message. Passing also means that the lists which the
// grouping puts into an IN clause have at least one entry; runEdition does not repeat these
// checks, so they belong before it.
MessageRequest refusal(const Choices& c)
{
    const QString program = Messages::programName();
    if (c.offices.isEmpty()) return {QStringLiteral("请确定小区（项目）"), Messages::appTitle(), MsgIcon::Information};
    if (c.items.isEmpty()) return {QStringLiteral("请选择收费项目!"), QStringLiteral("提示"), MsgIcon::Information};
    if (!isReportMonth(c.month)) return {QStringLiteral("统计年月非法"), program, MsgIcon::None};
    if (c.grouping == Grouping::Building && c.places.isEmpty()) return {QStringLiteral("请选择要统计的门牌号"), program, MsgIcon::None};
    if (c.grouping == Grouping::Unit && c.places.isEmpty()) return {QStringLiteral("请选择要统计的室号"), program, MsgIcon::None};
    if (c.grouping == Grouping::ParkingCar && c.garages.isEmpty()) return {QStringLiteral("请选择车库"), Messages::appTitle(), MsgIcon::None};
    return {};
}

namespace {

// Writes n marks only; the caller must append exactly n values at the matching place in its bind
// list.
QString inList(const QString& expr, qsizetype n)
{
    return QStringLiteral("%1 IN (%2)").arg(expr, bindMarks(n));
}

void appendTexts(QVariantList& binds, const QStringList& texts)
{
    for (const QString& t : texts) binds << t;
}

void appendIds(QVariantList& binds, const QList<qint64>& ids)
{
    for (qint64 id : ids) binds << id;
}

// The order of buildings by their address parts: each part by its length, then itself.
QString buildingOrder(const QString& b)
{
    // Length before text puts number-like parts in counting order: 9 comes before 10, where plain
    // text order would put 10 first. A null part sorts as an empty one, ahead of the others.
    QStringList parts;
    for (int i = 1; i <= 4; ++i)
        parts << QStringLiteral("LENGTH(COALESCE(%1.地址%2, '')), COALESCE(%1.地址%2, '')").arg(b).arg(i);
    return parts.join(QStringLiteral(", "));
}

// Joining text with || gives null as soon as one piece is null, so nullable pieces of a label pass
// through here.
QString nz(const QString& expr)
{
    return QStringLiteral("COALESCE(%1, '')").arg(expr);
}

// The first unit of each contract (the least unit id among all its links).
const char* kFirstUnits = "(SELECT 合同ID, MIN(单元ID) AS 单元ID FROM 合同单元信息 GROUP BY 合同ID)";

QString contractPath()
{
    return contractPathThrough(QStringLiteral("室表"));
}

QString officeLabel(const QString& o)
{
    return QStringLiteral("'[' || %1.GYD_DH || '] ' || %2").arg(o, nz(o + QStringLiteral(".GYD_Name")));
}

QString garageLabel(const QString& g)
{
    return QStringLiteral("'[' || %1.管理处 || '管理处] ' || %1.车库编号 || ' ' || %2").arg(g, nz(g + QStringLiteral(".车库名")));
}

// " piece" when the piece is not null, else nothing.
QString optionalPiece(const QString& prefix, const QString& expr)
{
    // The prefix is joined inside COALESCE, so a null piece takes its separator away with it.
    return QStringLiteral("COALESCE('%1' || %2, '')").arg(prefix, expr);
}

// A registration's label: its garage, its space (or "非固定" and its id filled to 30
// characters), address, car owner and plate.
QString registrationLabel(const QString& r)
{
    // Thirty blanks are added and the result is cut at 30, so id 57 becomes its two digits and 28
    // blanks. The label uses it only where 车位编号 is null.
    const QString padded = QStringLiteral("substr(CAST(%1.登记ID AS VARCHAR(30)) || '%2', 1, 30)").arg(r, QString(30, QLatin1Char(' ')));
    return QStringLiteral("'[' || %1.车库编号 || '] ' || COALESCE(%1.车位编号, '非固定' || %2) || %3 || %4 || %5")
        .arg(r, padded, optionalPiece(QStringLiteral(" "), r + QStringLiteral(".地址")),
             optionalPiece(QStringLiteral(" "), r + QStringLiteral(".车主姓名")), optionalPiece(QStringLiteral(" |"), r + QStringLiteral(".牌照号")));
}

QString ownerLabel(const QString& v, const QString& c)
{
    return QStringLiteral("'[' || %1.车库编号 || '] ' || %2 || %3 || %4 || ' [产权人]'")
        .arg(v, nz(v + QStringLiteral(".车位编号")), optionalPiece(QStringLiteral(" "), c + QStringLiteral(".产权人")),
             optionalPiece(QStringLiteral(" |"), c + QStringLiteral(".车牌号")));
}

// The row heads: key, label, counterparty.
struct RowHeadQuery {
    QString sql;
    QVariantList binds;
};

// Gives the rows that appear even when nothing was charged, in the order the grid keeps. Column 0
// must be the same key that lineSource and openingBalanceSql deliver, or the sums would land in
// new rows. The third column is filled only for units, with the customer of the contract.
RowHeadQuery rowHeadQuery(const Choices& c, const Edition& e)
{
    RowHeadQuery q;
    switch (c.grouping) {
    case Grouping::None: break;
    case Grouping::Office:
    case Grouping::ParkingOffice:
        q.sql = QStringLiteral("SELECT o.GYD_DH, %1, '' FROM 设置管理处 o WHERE %2 ORDER BY o.GYD_DH")
                    .arg(officeLabel(QStringLiteral("o")), inList(QStringLiteral("o.GYD_DH"), c.offices.size()));
        appendTexts(q.binds, c.offices);
        break;
    case Grouping::Nature:
        // No restriction and no binds: each nature in the table gets a row, whichever offices and
        // items are chosen.
        q.sql = QStringLiteral("SELECT n.FWXZ_DH, '[' || n.FWXZ_DH || '] ' || COALESCE(n.FWXZ_xz, ''), '' FROM FWXZK n ORDER BY n.FWXZ_DH");
        break;
    case Grouping::FeeItem:
        // DISTINCT lets a code that occurs more than once with the same name give one head. The
        // label is ordered by its position, 2, as PostgreSQL accepts only selected expressions in
        // the ORDER BY of a DISTINCT query.
        q.sql = QStringLiteral("SELECT DISTINCT f.DH, %1, '' FROM SetupSFXM f WHERE %2 ORDER BY f.DH, 2")
                    .arg(e.bracketedItemLabels ? QStringLiteral("'[' || f.DH || '] ' || COALESCE(f.XM, '')") : QStringLiteral("COALESCE(f.XM, '')"),
                         inList(QStringLiteral("f.DH"), c.items.size()));
        appendTexts(q.binds, c.items);
        break;
    case Grouping::Committee:
        q.sql = QStringLiteral("SELECT w.YWH_ID, COALESCE(w.YWH_MC, ''), '' FROM YWH w WHERE %1 ORDER BY COALESCE(w.YWH_MC, ''), w.YWH_ID")
                    .arg(inList(QStringLiteral("w.GYD_DH"), c.offices.size()));
        appendTexts(q.binds, c.offices);
        break;
    case Grouping::Building:
        q.sql = QStringLiteral("SELECT b.L_ID, %1, '' FROM 楼表 b WHERE %2 ORDER BY %3, b.L_ID")
                    .arg(buildingAddressSql(QStringLiteral("b")), inList(QStringLiteral("b.L_ID"), c.places.size()), buildingOrder(QStringLiteral("b")));
        appendIds(q.binds, c.places);
        break;
    case Grouping::Unit:
        // Only a contract's first unit gets a head: a contract linked to units 10 and 12 shows
        // under 10. A unit that is first for two contracts gives two heads with one key, and
        // RowTable books the sums on the first of them.
        q.sql = QStringLiteral("SELECT s.S_ID, %1 || COALESCE(s.室, '') || COALESCE(s.字, ''), COALESCE(h.对方单位, '') FROM 楼表 b "
                               "JOIN 室表 s ON s.L_ID = b.L_ID JOIN %2 fu ON fu.单元ID = s.S_ID JOIN 合同信息 h ON h.ID = fu.合同ID "
                               "WHERE %3 ORDER BY %4, LENGTH(COALESCE(s.室, '')), COALESCE(s.室, ''), s.S_ID, h.ID")
                    .arg(buildingAddressSql(QStringLiteral("b")), QString::fromUtf8(kFirstUnits), inList(QStringLiteral("s.S_ID"), c.places.size()),
                         buildingOrder(QStringLiteral("b")));
        appendIds(q.binds, c.places);
        break;
    case Grouping::ParkingGarage:
        q.sql = QStringLiteral("SELECT g.ID, %1, '' FROM 车库名 g WHERE %2 ORDER BY g.管理处, g.车库编号, g.ID")
                    .arg(garageLabel(QStringLiteral("g")), inList(QStringLiteral("g.管理处"), c.offices.size()));
        appendTexts(q.binds, c.offices);
        break;
    case Grouping::ParkingCar:
        // Registrations without a space number come first within their garage number. The CASE
        // fixes this, as SQLite and PostgreSQL place nulls differently by default.
        q.sql = QStringLiteral("SELECT r.登记ID, %1, '' FROM 车位申请登记表 r WHERE %2 AND %3 "
                               "ORDER BY r.车库编号, CASE WHEN r.车位编号 IS NULL THEN 0 ELSE 1 END, r.车位编号, r.登记ID")
                    .arg(registrationLabel(QStringLiteral("r")), inList(QStringLiteral("r.管理处"), c.offices.size()),
                         inList(QStringLiteral("r.车库编号"), c.garages.size()));
        appendTexts(q.binds, c.offices);
        appendTexts(q.binds, c.garages);
        break;
    }
    return q;
}

} // namespace

QString contractPathThrough(const QString& units, const QString& firstUnits)
{
    // The default subquery yields one unit per contract, so a charge is counted once even when its
    // contract covers several units. A replacement for either table must offer the same columns:
    // 合同ID and 单元ID for the first units, S_ID and L_ID for the units.
    return QStringLiteral("WYZJ z JOIN 合同信息 h ON h.合同编号 = z.合同编号 JOIN SetupSFXM f ON f.DH = z.ZJ_LX "
                          "JOIN %1 fu ON fu.合同ID = h.ID JOIN %2 s ON s.S_ID = fu.单元ID JOIN 楼表 b ON b.L_ID = s.L_ID")
        .arg(firstUnits.isEmpty() ? QString::fromUtf8(kFirstUnits) : firstUnits, units);
}

// Describes where the charge lines of one grouping and pass come from: the joins, the key that
// picks the row, a label for keys without a head, and the filter with its binds. The pass matters
// only for the three parking groupings; the others give the same source for both.
monthlyrules::LineSource lineSource(const Dialect& d, const Choices& c, Pass pass)
{
    Q_UNUSED(d);
    monthlyrules::LineSource s;
    s.amounts = {QStringLiteral("z.ZJ_JE")};
    s.chargeMonth = QStringLiteral("z.ZJ_CNY");
    s.dates = {{monthlyrules::Field::Changed, QStringLiteral("z.ZJ_Bdrq")},
               {monthlyrules::Field::Settled, QStringLiteral("z.ZJ_Jzrq")},
               {monthlyrules::Field::Adjusted, QStringLiteral("z.ZJ_TZRQ")},
               {monthlyrules::Field::Collected, QStringLiteral("z.ZJ_SKRQ")},
               {monthlyrules::Field::Refunded, QStringLiteral("z.ZJ_TKRQ")}};
    const QString items = inList(QStringLiteral("f.DH"), c.items.size());
    const QString officeJoin = QStringLiteral(" JOIN 设置管理处 o ON o.GYD_DH = b.管理处");
    // The where text and the binds are written together here, so that offices stay ahead of items
    // in both.
    const auto officesAndItems = [&](const QString& officeExpr) {
        s.where = inList(officeExpr, c.offices.size()) + QStringLiteral(" AND ") + items;
        appendTexts(s.binds, c.offices);
        appendTexts(s.binds, c.items);
    };
    const auto placesAndItems = [&](const QString& placeExpr) {
        s.where = inList(placeExpr, c.places.size()) + QStringLiteral(" AND ") + items;
        appendIds(s.binds, c.places);
        appendTexts(s.binds, c.items);
    };
    const QString registrationPath =
        QStringLiteral("WYZJ z JOIN 车位申请登记表 r ON r.登记ID = z.DJ_ID JOIN SetupSFXM f ON f.DH = z.ZJ_LX");
    // Number and office are both compared, so that a garage number used in two offices does not
    // double the lines.
    const QString garageOfRegistration = QStringLiteral(" JOIN 车库名 g ON g.车库编号 = r.车库编号 AND g.管理处 = r.管理处");
    const QString ownershipPath =
        QStringLiteral("车库名 g JOIN 车位说明表 v ON g.管理处 = v.管理处 AND g.车库编号 = v.车库编号 JOIN 车位产权 c ON v.ID = c.车位ID "
                       "JOIN WYZJ z ON c.ID = z.CW_ID JOIN SetupSFXM f ON f.DH = z.ZJ_LX");
    const bool owners = pass == Pass::SpaceOwners;

    switch (c.grouping) {
    case Grouping::None: break;
    case Grouping::Office:
        s.from = contractPath() + officeJoin;
        s.key = QStringLiteral("b.管理处");
        s.label = officeLabel(QStringLiteral("o"));
        officesAndItems(QStringLiteral("b.管理处"));
        break;
    case Grouping::Nature:
        // The nature is the charge's own, not that of a unit. The inner join drops charges whose
        // code is not in FWXZK.
        s.from = contractPath() + officeJoin + QStringLiteral(" JOIN FWXZK n ON n.FWXZ_DH = z.FWXZ_DH");
        s.key = QStringLiteral("z.FWXZ_DH");
        s.label = QStringLiteral("'[' || n.FWXZ_DH || '] ' || COALESCE(n.FWXZ_xz, '')");
        officesAndItems(QStringLiteral("b.管理处"));
        break;
    case Grouping::FeeItem:
        s.from = contractPath();
        s.key = QStringLiteral("f.DH");
        s.label = nz(QStringLiteral("f.XM"));
        officesAndItems(QStringLiteral("b.管理处"));
        break;
    case Grouping::Committee:
        // Goes through the owner of the charge instead of the contract. A building linked to two
        // committees counts its lines under both. The filter tests the building's office while the
        // row heads test the committee's, so a committee of another office can turn up here
        // without a head.
        s.from = QStringLiteral("WYZJ z JOIN 业主表 ho ON ho.ZH_ID = z.ZH_ID JOIN SetupSFXM f ON f.DH = z.ZJ_LX "
                                "JOIN 室表 s ON s.S_ID = ho.S_ID JOIN 楼表 b ON b.L_ID = s.L_ID")
                 + officeJoin + QStringLiteral(" JOIN YWH_FW wf ON wf.L_ID = b.L_ID JOIN YWH w ON w.YWH_ID = wf.YWH_ID");
        s.key = QStringLiteral("w.YWH_ID");
        s.label = nz(QStringLiteral("w.YWH_MC"));
        officesAndItems(QStringLiteral("b.管理处"));
        break;
    case Grouping::Building:
        s.from = contractPath();
        s.key = QStringLiteral("b.L_ID");
        placesAndItems(QStringLiteral("b.L_ID"));
        break;
    case Grouping::Unit:
        s.from = contractPath();
        s.key = QStringLiteral("s.S_ID");
        s.manyKeys = true;
        placesAndItems(QStringLiteral("s.S_ID"));
        break;
    case Grouping::ParkingOffice:
        s.from = (owners ? ownershipPath : registrationPath + garageOfRegistration) + QStringLiteral(" JOIN 设置管理处 o ON o.GYD_DH = g.管理处");
        // Both passes use the office code as key, so the sums of owners and registrations add up
        // in one row.
        s.key = QStringLiteral("o.GYD_DH");
        s.label = officeLabel(QStringLiteral("o")) + (owners ? QStringLiteral(" || '[产权人]'") : QString());
        officesAndItems(QStringLiteral("o.GYD_DH"));
        break;
    case Grouping::ParkingGarage:
        s.from = owners ? ownershipPath : registrationPath + garageOfRegistration;
        s.key = QStringLiteral("g.ID");
        s.label = garageLabel(QStringLiteral("g")) + (owners ? QStringLiteral(" || '[产权人]'") : QString());
        officesAndItems(QStringLiteral("g.管理处"));
        break;
    case Grouping::ParkingCar:
        if (owners) {
            s.from = ownershipPath;
            s.key = QStringLiteral("c.ID");
            s.label = ownerLabel(QStringLiteral("v"), QStringLiteral("c"));
            s.where = inList(QStringLiteral("v.管理处"), c.offices.size()) + QStringLiteral(" AND ") + items + QStringLiteral(" AND ")
                      + inList(QStringLiteral("v.车库编号"), c.garages.size());
        } else {
            s.from = registrationPath;
            s.key = QStringLiteral("r.登记ID");
            s.label = registrationLabel(QStringLiteral("r"));
            s.where = inList(QStringLiteral("r.管理处"), c.offices.size()) + QStringLiteral(" AND ") + items + QStringLiteral(" AND ")
                      + inList(QStringLiteral("r.车库编号"), c.garages.size());
        }
        appendTexts(s.binds, c.offices);
        appendTexts(s.binds, c.items);
        appendTexts(s.binds, c.garages);
        break;
    }
    return s;
}

QString lineWindowSql(const Dialect& d, const QString& month, QVariantList& binds)
{
    monthlyrules::Cond::SqlTerms terms;
    // The charge month is already text in the form of the report month and goes in as it is; the
    // date columns need monthKey.
    terms.months.insert(monthlyrules::Field::Charge, QStringLiteral("z.ZJ_CNY"));
    terms.months.insert(monthlyrules::Field::Changed, d.monthKey(QStringLiteral("z.ZJ_Bdrq")));
    terms.months.insert(monthlyrules::Field::Settled, d.monthKey(QStringLiteral("z.ZJ_Jzrq")));
    terms.months.insert(monthlyrules::Field::Adjusted, d.monthKey(QStringLiteral("z.ZJ_TZRQ")));
    terms.months.insert(monthlyrules::Field::Collected, d.monthKey(QStringLiteral("z.ZJ_SKRQ")));
    terms.months.insert(monthlyrules::Field::Refunded, d.monthKey(QStringLiteral("z.ZJ_TKRQ")));
    return monthlyrules::lineWindow().sql(terms, monthlyrules::Periods::of(month), binds);
}

// Returns seven texts for consecutive columns from firstRate: four rates, then the shortfalls of
// columns 4 and 5 and their sum. With 300.00 in column 4 and 150.00 in column 14 the second rate
// is 50.00% and the first shortfall 150.00. It reads only columns 2 to 15, so it can run on a row
// whose rate cells are still blank.
QStringList ratesOf(const QStringList& row)
{
    const auto n = [&](int col) { return report::shownNumber(row.value(col)); };
    // Rounded once from the exact quotient (never to six places first).
    const auto rate = [](Decimal part, Decimal base) {
        if (base.isZero()) return QStringLiteral("—");
        return (part * Decimal(100)).dividedTo(base, 2).toString(2) + QLatin1Char('%');
    };
    const Decimal year = n(4) - n(14);
    const Decimal old = n(5) - n(15);
    // The sum is taken from the shortfalls as printed, so that the three figures agree to the last
    // digit.
    const Decimal yearShown = Decimal::fromText(year.toString(2));
    const Decimal oldShown = Decimal::fromText(old.toString(2));
    return {rate(n(7) + n(12), n(2)), rate(n(14), n(4)), rate(n(15), n(5)), rate(n(14) + n(15), n(6)),
            year.toString(2), old.toString(2), (yearShown + oldShown).toString(2)};
}

namespace {

// One row of the grid while the run fills it.
struct GridRow {
    QString label;
    QString key;
    QString matchKey; // the key the run looks rows up by (owner keys stay apart)
    // An empty cell prints as blank and a zero as 0.00, so a column in which nothing was booked
    // can be told from one that came to nothing. For arithmetic, at() reads an empty cell as zero.
    QList<std::optional<Decimal>> cells;
    bool rated = false;

    Decimal at(int col) const { return cells[col].value_or(Decimal()); }
    // Rounds at each booking, so a cell holds at most two decimals and later sums work on the
    // figures as printed.
    void add(int col, const Decimal& v) { cells[col] = (at(col) + v).round(2); }
    void set(int col, const Decimal& v) { cells[col] = v.round(2); }
};

// Rows are only appended, so an index stays valid for the whole run. A reference from row() may
// not survive an append, as the list can move its storage; runEdition takes it after the append.
class RowTable {
public:
    int find(const QString& matchKey) const { return m_index.value(matchKey, -1); }
    explicit RowTable(int columns) : m_columns(columns) {}
    int append(const QString& label, const QString& key, const QString& matchKey)
    {
        GridRow r;
        r.cells.resize(m_columns);
        r.label = label;
        r.key = key;
        r.matchKey = matchKey;
        m_rows << r;
        const int at = int(m_rows.size()) - 1;
        if (!m_index.contains(matchKey)) m_index.insert(matchKey, at); // the first row of a key takes its lines
        return at;
    }
    GridRow& row(int i) { return m_rows[i]; }
    const QList<GridRow>& rows() const { return m_rows; }
    int size() const { return int(m_rows.size()); }

private:
    int m_columns;
    QList<GridRow> m_rows;
    QHash<QString, int> m_index;
};

// Adds one key's line sums into its row: the rule columns, then the columns set from
// the row's cells.
void addSums(GridRow& r, const monthlyrules::KeySums& k, const Edition& e)
{
    // Rule columns accumulate, because several key sums can reach one row, such as those of both
    // parking passes under one office.
    for (auto it = k.columns.begin(); it != k.columns.end(); ++it) r.add(it.key(), it.value());
    // Derived columns are set anew from the cells instead of added to, otherwise a second call on
    // the row would count the first one again. With 100 in column 4 and 40 in column 5, edition B
    // sets column 6 to 140.
    for (const Edition::Sum& sum : e.sums) {
        Decimal v;
        for (int col : sum.plus) v += r.at(col);
        for (int col : sum.minus) v -= r.at(col);
        r.set(sum.column, v);
    }
    r.rated = true;
}

QString ownerMatchKey(const QString& key)
{
    // Keeps ownership record 12 apart from registration 12: without the prefix its sums would land
    // in the registration's row.
    return QStringLiteral("产权:") + key;
}

// Opening balances of daily fees: key, label, amount owed, collections before the year,
// in M and from January to M.
QString openingBalanceSql(const Dialect& d, const Choices& c, QVariantList& binds)
{
    // Each collection's classes first (the periods bound once), then the three sums.
    const QString month = d.monthKey(QStringLiteral("sz.sz_szrq"));
    // A collection can fall into two classes at once. For report month 202405, a collection of
    // 202312 is before the year, one of 202403 only in to_month, and one of 202405 in both
    // in_month and to_month.
    const QString classed = QStringLiteral("(SELECT sz.QC_ID, sz.SZ_je AS je, CASE WHEN %1 < ? THEN 1 ELSE 0 END AS before_year, "
                                           "CASE WHEN %1 = ? THEN 1 ELSE 0 END AS in_month, "
                                           "CASE WHEN %1 >= ? AND %1 <= ? THEN 1 ELSE 0 END AS to_month FROM WYSZ sz)")
                                .arg(month);
    // The CASE has no ELSE, so a balance without collections in a class sums to null instead of
    // zero; runEdition needs this difference for lj.
    const QString sums = QStringLiteral("(SELECT t.QC_ID, %1 AS qc, %2 AS dy, %3 AS lj FROM %4 t GROUP BY t.QC_ID)")
                             .arg(report::exactSum(d, QStringLiteral("CASE WHEN t.before_year = 1 THEN t.je END")),
                                  report::exactSum(d, QStringLiteral("CASE WHEN t.in_month = 1 THEN t.je END")),
                                  report::exactSum(d, QStringLiteral("CASE WHEN t.to_month = 1 THEN t.je END")), classed);
    const monthlyrules::Periods p = monthlyrules::Periods::of(c.month);
    // These four come first, as the collection subquery stands in the FROM clause, ahead of the
    // marks of the WHERE.
    binds << p.yearStart << p.m << p.yearStart << p.m;
    QString key;
    QString label;
    QString joins;
    const QString buildingLabel =
        QStringLiteral("COALESCE(b.路, '') || COALESCE(b.弄 || '弄', '') || COALESCE(b.支弄 || '支弄', '') || COALESCE(b.号 || '号', '')");
    QString place; // a building or a unit; empty: by office
    switch (c.grouping) {
    case Grouping::Office:
        joins = QStringLiteral(" JOIN 设置管理处 o ON o.GYD_DH = b.管理处");
        key = QStringLiteral("b.管理处");
        label = QStringLiteral("o.GYD_DH || ' ' || COALESCE(o.GYD_Name, '')");
        break;
    case Grouping::Nature:
        joins = QStringLiteral(" JOIN FWXZK n ON n.FWXZ_DH = q.FWXZ_DH");
        key = QStringLiteral("q.FWXZ_DH");
        label = QStringLiteral("'[' || n.FWXZ_DH || '] ' || COALESCE(n.FWXZ_xz, '')");
        break;
    case Grouping::FeeItem:
        key = QStringLiteral("f.DH");
        label = QStringLiteral("'[' || f.DH || '] ' || COALESCE(f.XM, '')");
        break;
    case Grouping::Committee:
        joins = QStringLiteral(" JOIN YWH_FW wf ON wf.L_ID = b.L_ID JOIN YWH w ON w.YWH_ID = wf.YWH_ID");
        key = QStringLiteral("w.YWH_ID");
        label = QStringLiteral("COALESCE(w.YWH_MC, '')");
        break;
    case Grouping::Building:
        key = QStringLiteral("b.L_ID");
        label = buildingLabel;
        place = QStringLiteral("b.L_ID");
        break;
    case Grouping::Unit:
        key = QStringLiteral("s.S_ID");
        label = buildingLabel + QStringLiteral(" || COALESCE(s.室 || '室', '')");
        place = QStringLiteral("s.S_ID");
        break;
    // Parking groupings have no opening balances here. runEdition calls this for daily fees only,
    // so the empty text is not executed.
    default: return QString();
    }
    QString where;
    if (place.isEmpty()) {
        where = inList(QStringLiteral("b.管理处"), c.offices.size());
        appendTexts(binds, c.offices);
    } else {
        where = inList(place, c.places.size());
        appendIds(binds, c.places);
    }
    where += QStringLiteral(" AND ") + inList(QStringLiteral("f.DH"), c.items.size());
    appendTexts(binds, c.items);
    // Gives a row per opening balance, not per key; runEdition adds them up. The LEFT JOIN keeps
    // balances on which nothing has been collected.
    return QStringLiteral("SELECT %1, %2, q.QC_yszj, cs.qc, cs.dy, cs.lj FROM WYZQ q JOIN 业主表 ho ON ho.ZH_ID = q.ZH_ID "
                          "JOIN 室表 s ON s.S_ID = ho.S_ID JOIN 楼表 b ON b.L_ID = s.L_ID LEFT JOIN %3 cs ON cs.QC_ID = q.QC_ID "
                          "JOIN SetupSFXM f ON f.DH = q.QC_lx%4 WHERE %5 ORDER BY q.QC_ID")
        .arg(key, label, sums, joins, where);
}

QList<QStringList> texts(const RowTable& grid, int rowHeads, bool anyLine, const Edition& e)
{
    const int keyColumn = e.columns - 1;
    const int rateCount = int(e.rates(QStringList(e.columns)).size());
    QList<QStringList> out;
    for (int i = 0; i < grid.size(); ++i) {
        const GridRow& r = grid.rows().at(i);
        QStringList t;
        t.reserve(e.columns);
        t << QString::number(i + 1) << r.label;
        for (int col = 2; col < keyColumn; ++col) t << (r.cells[col] ? r.cells[col]->toString(2) : QString());
        t << r.key;
        // The statistics pass computes the rates of the row it stands on before it looks
        // its first line's row up: after the row heads, the last of them.
        if (r.rated || (anyLine && i == rowHeads - 1)) {
            const QStringList rates = e.rates(t);
            for (int k = 0; k < rates.size(); ++k) t[e.firstRate + k] = rates.at(k);
        }
        out << t;
    }
    // The total row: the sums of the shown figures (written only when there are data
    // rows), its rates and shortfalls from those sums.
    QStringList total;
    total << QString::number(grid.size() + 1) << QStringLiteral("合计");
    for (int col = 2; col < keyColumn; ++col) {
        // Rates cannot be added up, so their columns stay blank here and are filled below from the
        // total's own sums. With no data rows the sums stay blank as well.
        if ((col >= e.firstRate && col < e.firstRate + rateCount) || out.isEmpty()) {
            total << QString();
            continue;
        }
        Decimal sum;
        for (const QStringList& t : out) sum += report::shownNumber(t.at(col));
        total << sum.toString(2);
    }
    total << QString();
    const QStringList rates = e.rates(total);
    for (int k = 0; k < rates.size(); ++k) total[e.firstRate + k] = rates.at(k);
    out << total;
    return out;
}

} // namespace

const Edition& editionB()
{
    static const Edition e = [] {
        Edition b;
        b.rules = &monthlyrules::ruleTableB();
        b.amounts = {QStringLiteral("z.ZJ_JE")};
        b.columns = kColumns;
        // Read as target, added columns, subtracted columns: 6 = 4 + 5, 11 = 7 + 8 + 9 + 10, 26 =
        // 8 + 9 and 27 = 2 - 7 - 12.
        b.sums = {{6, {4, 5}, {}}, {11, {7, 8, 9, 10}, {}}, {26, {8, 9}, {}}, {27, {2}, {7, 12}}};
        b.firstRate = 17;
        b.rates = &ratesOf;
        // Opening balances are booked after the derived columns were set, so each list names the
        // base column and those derived from it: 5 feeds 6, and 9 feeds 11 and 26. A changed
        // formula above needs the matching change here.
        b.owedInto = {5, 6};
        b.monthInto = {9, 11, 26};
        b.yearInto = {15};
        b.yearOnlyWhenAny = 24;
        return b;
    }();
    return e;
}

QList<QStringList> runTexts(Db& db, const Choices& c, report::RunControl& control)
{
    return runEdition(db, c, editionB(), control);
}

QList<QStringList> runEdition(Db& db, const Choices& c, const Edition& e, report::RunControl& control)
{
    // Without a grouping the result is empty, with no total row either.
    if (c.grouping == Grouping::None) return {};
    const Dialect& d = db.dialect();
    const monthlyrules::Periods periods = monthlyrules::Periods::of(c.month);
    const QString fetching = QStringLiteral("正在从数据库获得数据,稍等...");
    const QString adding = QStringLiteral("正在统计,稍等...");

    RowTable grid(e.columns);
    control.step(fetching);
    {
        const RowHeadQuery heads = rowHeadQuery(c, e);
        QSqlQuery q = db.exec(heads.sql, heads.binds);
        while (q.next()) {
            const QString key = q.value(0).toString();
            grid.append(q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString(), key, key);
        }
    }
    const int rowHeads = grid.size();

    QList<Pass> passes;
    if (c.scope() == Scope::Daily || c.parkingLines != ParkingLines::OwnersOnly) passes << Pass::Lines;
    if (c.scope() == Scope::Parking && c.parkingLines != ParkingLines::RentersOnly) passes << Pass::SpaceOwners;

    bool anyLine = false;
    for (Pass pass : passes) {
        control.step(fetching);
        // Only a committee of another office and an owned space have lines without a row
        // head; the other groupings' lines never need their label, which would cost a text
        // a line.
        monthlyrules::LineSource source = lineSource(d, c, pass);
        const bool mayLackRow = c.grouping == Grouping::Committee || (c.grouping == Grouping::ParkingCar && pass == Pass::SpaceOwners);
        if (!mayLackRow) source.label.clear();
        source.amounts = e.amounts;
        QList<monthlyrules::KeySums> sums = monthlyrules::sumByKey(db, source, *e.rules, periods);
        control.step(adding);
        // Owner spaces of the parking-by-car grouping are keyed by their ownership record,
        // which no registration row shares.
        const bool ownerKeys = pass == Pass::SpaceOwners && c.grouping == Grouping::ParkingCar;
        // A key without a row head gets a row of its own after the others, in label order.
        std::stable_sort(sums.begin(), sums.end(), [](const monthlyrules::KeySums& a, const monthlyrules::KeySums& b) {
            // Cleared labels are all equal, so the keys decide, shorter first: 9 before 10.
            if (a.label != b.label) return a.label < b.label;
            return a.key.size() != b.key.size() ? a.key.size() < b.key.size() : a.key < b.key;
        });
        for (const monthlyrules::KeySums& k : sums) {
            if (k.lines > 0) anyLine = true;
            const QString match = ownerKeys ? ownerMatchKey(k.key) : k.key;
            int at = grid.find(match);
            // A key without a head is appended under its label, or under the key itself when the
            // label is empty.
            if (at < 0) at = grid.append(k.label.isEmpty() ? k.key : k.label, k.key, match);
            addSums(grid.row(at), k, e);
        }
    }

    // Runs after the charges, so rows added for keys found only in opening balances stand last.
    if (c.scope() == Scope::Daily) {
        control.step(fetching);
        QVariantList binds;
        const QString sql = openingBalanceSql(d, c, binds);
        QSqlQuery q = db.exec(sql, binds);
        control.step(adding);
        while (q.next()) {
            const QString key = q.value(0).toString();
            int at = grid.find(key);
            const bool added = at < 0;
            if (added) at = grid.append(q.value(1).toString(), key, key);
            GridRow& r = grid.row(at);
            // What is still open when the year begins: 500.00 owed with 120.00 collected in
            // earlier years books 380.00.
            const Decimal owed = Decimal::fromVariant(q.value(2)) - Decimal::fromVariant(q.value(3));
            const Decimal inMonth = Decimal::fromVariant(q.value(4));
            const bool anyThisYear = !q.value(5).isNull();
            const Decimal thisYear = Decimal::fromVariant(q.value(5));
            for (int col : e.owedInto) r.add(col, owed);
            for (int col : e.monthInto) r.add(col, inMonth);
            for (int col : e.yearInto) r.add(col, thisYear);
            // The column is left untouched when nothing was collected this year, except in a row
            // just added, which gets 0.00. A negative yearOnlyWhenAny switches the booking off.
            if (e.yearOnlyWhenAny >= 0 && (anyThisYear || added)) r.add(e.yearOnlyWhenAny, thisYear);
            r.rated = true;
        }
    }
    QList<QStringList> out = texts(grid, rowHeads, anyLine, e);
    control.step(QStringLiteral("统计完成"));
    return out;
}

report::Rows run(Db& db, const Choices& c, report::RunControl& control)
{
    return report::textRows(runTexts(db, c, control));
}

} // namespace reports::monthlyb
