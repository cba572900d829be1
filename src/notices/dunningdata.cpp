/*
 * Supplies the dunning screens with their data and with the conditions for their printed reports.
 * arrearsTree() reads the buildings first, then the contracts in arrears, and joins the two in
 * memory so that a contract appears once. listCondition() selects open receivables by the same
 * item, month and state rules as the tree, so the two should be changed together. The remaining
 * functions read fee items and print formats and test the month text.
 */
#include "notices/dunningdata.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariant>

#include "common/db.h"
#include "common/text.h"
#include "notices/printformats.h"
#include "property/buildings.h"
#include "receivables/receivablestate.h"

namespace notices::dunning {

QString markerOf(const QDate& stopped, const QDate& end, const QDate& today)
{
    // A stop date wins over the end date, even if it lies in the future. An end date equal to
    // today already counts as passed.
    if (stopped.isValid()) return S("【已中止】");
    if (end.isValid() && end <= today) return S("【已超期】");
    return {};
}

QList<ArrearsBuilding> arrearsTree(Db& db, const QString& office, const QList<qint64>& range, const QStringList& items,
                                   const QString& month, const QDate& today)
{
    QList<ArrearsBuilding> out;
    if (office.isEmpty() || range.isEmpty()) return out;
    const Dialect& d = db.dialect();
    // Sorting by length before text puts "2" ahead of "10", which plain text order would not. The
    // ID at the end settles ties, so the order is the same on each run.
    QSqlQuery b = db.exec(S("SELECT b.L_ID, ") + buildingAddressSql(S("b")) + S(" FROM 楼表 b WHERE b.管理处 = ? AND ") + d.inIdList(S("b.L_ID")) +
                              S(" ORDER BY LENGTH(COALESCE(b.楼编号,'')), b.楼编号, b.路, LENGTH(COALESCE(b.弄,'')), b.弄, "
                                "LENGTH(COALESCE(b.支弄,'')), b.支弄, LENGTH(COALESCE(b.号,'')), b.号, b.L_ID"),
                          {office, d.idListParam(range)});
    // Maps a building ID to its index in the result; the index doubles as the building's rank when
    // a contract has units in several.
    QHash<qint64, int> position;
    QList<qint64> ids;
    while (b.next()) {
        const qint64 id = b.value(0).toLongLong();
        if (position.contains(id)) continue; // the range names a building twice
        position.insert(id, out.size());
        ids << id;
        out << ArrearsBuilding{id, nullableText(b.value(1)), {}};
    }
    // With no fee items chosen the buildings are still returned, but without contracts.
    if (out.isEmpty() || items.isEmpty()) return out;

    // Every contract of those buildings with an open receivable of the items up to
    // the month, once per building it has units in; each goes under its first building.
    QSqlQuery q = db.exec(S("SELECT r.L_ID, c.合同编号, c.对方单位, c.合同中止日期, c.终止日期 FROM 合同信息 c "
                            "JOIN 合同类型 t ON t.合同类型编号 = c.合同类型 "
                            "JOIN 合同单元信息 u ON u.合同ID = c.ID JOIN 室表 r ON r.S_ID = u.单元ID WHERE ") +
                              d.inIdList(S("r.L_ID")) +
                              S(" AND EXISTS (SELECT 1 FROM WYZJ w WHERE w.合同编号 = c.合同编号 AND ") + d.inTextList(S("w.ZJ_LX")) +
                              S(" AND w.ZJ_CNY <= ? AND ") + receivables::condition(receivables::State::Owed, S("w")) +
                              S(") GROUP BY r.L_ID, c.合同编号, c.对方单位, c.合同中止日期, c.终止日期 ORDER BY c.合同编号"),
                          {d.idListParam(ids), d.textListParam(items), month});
    struct Found {
        ArrearsContract contract;
        int building = 0;
    };
    QList<Found> found;
    QHash<QString, int> seen;
    while (q.next()) {
        const int at = position.value(q.value(0).toLongLong(), -1);
        if (at < 0) continue;
        const QString number = nullableText(q.value(1));
        if (const auto it = seen.constFind(number); it != seen.constEnd()) {
            Found& f = found[*it];
            // The rows come by contract number, not by building order, so the lowest index seen
            // wins: units in the buildings at 4 and then 1 put the contract under 1.
            if (at < f.building) f.building = at;
            continue;
        }
        seen.insert(number, found.size());
        found << Found{{number, nullableText(q.value(2)), markerOf(toDate(q.value(3)), toDate(q.value(4)), today)}, at};
    }
    // Contracts are handed out only after all rows are read, when their first building is settled.
    // They are still in number order, so each building's list is too.
    for (const Found& f : found) out[f.building].contracts << f.contract;
    return out;
}

QList<TreeFeeItem> feeItemTree(Db& db)
{
    // The tree in the conditions column starts a new node when the category changes, so the sort
    // by category must stay.
    QSqlQuery q = db.exec(S("SELECT DH, XM, 收费类别 FROM SetupSFXM ORDER BY 收费类别, DH"));
    QList<TreeFeeItem> out;
    while (q.next()) out << TreeFeeItem{nullableText(q.value(0)), nullableText(q.value(1)), nullableText(q.value(2))};
    return out;
}

notices::reportprinter::Condition headCondition(const QString& contractNo)
{
    return {S("合同信息.合同编号 = ?"), {contractNo}};
}

// The values must follow the order of the marks in the text: contract number, items, month. The
// month is compared as text, which matches calendar order for six-digit "YYYYMM" values.
notices::reportprinter::Condition listCondition(const QString& contractNo, const QStringList& items, const QString& month, Grouping grouping)
{
    notices::reportprinter::Condition c;
    c.text = S("合同信息.合同编号 = ?");
    c.values << contractNo;
    if (items.isEmpty()) {
        // An empty IN list is not valid SQL, so this condition, which is never true, selects
        // nothing instead.
        c.text += S(" AND 1 = 0");
    } else {
        c.text += S(" AND WYZJ.ZJ_LX IN (") + bindMarks(items.size()) + QLatin1Char(')');
        for (const QString& i : items) c.values << i;
    }
    c.text += S(" AND WYZJ.ZJ_CNY <= ? AND ") + receivables::condition(receivables::State::Owed, S("WYZJ"));
    c.values << month;
    // GROUP BY has to follow the whole condition, so nothing more can be added to the text after
    // it. Any other grouping value leaves single receivables.
    if (grouping == Grouping::ByItem) c.text += S(" GROUP BY SETUPSFXM.XM");
    else if (grouping == Grouping::ByItemAmount) c.text += S(" GROUP BY SETUPSFXM.XM, WYZJ.ZJ_JE");
    return c;
}

QList<notices::printformats::PrintFormat> secondScreenFormats(Db& db, const QString& deptNo, const QString& deptName)
{
    return notices::printformats::departmentFormats(db, notices::printformats::departmentText(deptNo, deptName), S(kSecondScreen));
}

bool 检查通知格式(Db& db, const QString& deptNo, const QString& deptName)
{
    return !secondScreenFormats(db, deptNo, deptName).isEmpty();
}

// Returns an empty string for a usable month and the message otherwise. "202413" is refused
// because there is no month 13, and an empty text because it lacks six digits.
QString monthTextRefusal(const QString& text)
{
    bool digits = text.size() == 6;
    // isDigit also accepts digits of other scripts, such as full-width ones; the limit of 128
    // leaves only "0" to "9".
    for (const QChar ch : text) digits = digits && ch.isDigit() && ch.unicode() < 128;
    if (digits) {
        const int year = text.left(4).toInt();
        const int month = text.mid(4).toInt();
        // The year limit refuses texts such as "005001", which QDate alone would take as January
        // of the year 50.
        if (year >= 100 && QDate(year, month, 1).isValid()) return {};
    }
    return text + S("是非法日期");
}

} // namespace notices::dunning
