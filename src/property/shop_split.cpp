/*
 * Ends shop units on a date and puts new ones in their place, several for one or one for several.
 * The saves run the plain checks, open a transaction, look for a taken number, end the old units
 * through endUnits and insert the new ones with their letting rows. A refusal inside the
 * transaction returns before the commit, so ending and inserting stand or fall together. split and
 * merge put the questions and messages around the saves.
 */
#include "property/shop_split.h"

#include <QSet>
#include <QSqlQuery>

#include "common/db.h"
#include "common/guarded.h"
#include "common/prompter.h"

namespace property::shops {

namespace {

// A typed area that is a number above zero.
std::optional<Decimal> areaOf(const QString& typed)
{
    const auto a = Decimal::parse(typed);
    // "abc", "0" and "-5" all come back as nullopt, so callers need a single test.
    if (!a || *a <= Decimal(0)) return std::nullopt;
    return a;
}

QVariant floorValue(const QString& floor)
{
    const QString f = floor.trimmed();
    // An empty floor is bound as a NULL of integer type, while "3" is bound as the number 3.
    return f.isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(f.toInt());
}

qint64 insertUnit(Db& db, int buildingId, const QString& no, const QString& floor, const Decimal& area, const QDate& date,
                  const QString& remark)
{
    // The returned S_ID is what insertLettable needs to tie the letting row to its new unit.
    return db.insert(QStringLiteral("INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 备注) VALUES (?, ?, ?, ?, ?, ?)"),
                     {buildingId, no, floorValue(floor), QVariant::fromValue(area), date, textOrNull(remark)}, QStringLiteral("S_ID"));
}

void insertLettable(Db& db, qint64 unitId, const QDate& date, const TypeChoice& t)
{
    db.execute(QStringLiteral("INSERT INTO 单元出租状态 (单元ID, 设置日期, 终止日期, 状态, 业态编号, 商铺业态) "
                              "VALUES (?, ?, NULL, '可出租', ?, ?)"),
               {unitId, date, t.code, t.name});
}

// Ends the units (those still current) and their open letting-state rows with the date.
// Returns false, writing nothing, when any of them is no longer current.
bool endUnits(Db& db, const QList<qint64>& ids, const QDate& date)
{
    // The date comes first and the ids after it, the order of the question marks in both updates,
    // so one list serves both.
    QVariantList binds{date};
    for (qint64 id : ids) binds << id;
    const QString in = bindMarks(ids.size());
    const int ended = db.execute(QStringLiteral("UPDATE 室表 SET 结束日期 = ? WHERE S_ID IN (%1) AND 结束日期 IS NULL").arg(in), binds);
    // The count has to match exactly: of three ids with one already ended, the update changes 2
    // rows, and 2 is not 3. An id listed twice fails as well, since its row counts once. Rows
    // changed before the mismatch was seen are undone only because the callers then leave without
    // committing, so call this inside a transaction.
    if (ended != ids.size()) return false;
    db.execute(QStringLiteral("UPDATE 单元出租状态 SET 终止日期 = ? WHERE 单元ID IN (%1) AND 终止日期 IS NULL").arg(in), binds);
    return true;
}

} // namespace

TypeChoice TypeChoice::fromText(const QString& text)
{
    // Only the first blank divides: "12 Fast food" gives code "12" and name "Fast food". Text
    // without a blank is taken as the code alone.
    const int blank = text.indexOf(QLatin1Char(' '));
    if (blank < 0) return {text, QString()};
    return {text.left(blank), text.mid(blank + 1)};
}

Decimal typedAreaSum(const QList<SplitLine>& lines)
{
    Decimal sum;
    for (const SplitLine& l : lines) sum += Decimal::fromText(l.area);
    return sum;
}

SplitOutcome checkSplitLines(const QList<SplitLine>& lines)
{
    SplitOutcome out;
    auto refuse = [&](const QString& text, int line, SplitField field) {
        out.message = text;
        out.line = line;
        out.field = field;
        return out;
    };
    if (lines.size() < 2) return refuse(QStringLiteral("至少要拆分为两个新商铺！"), -1, SplitField::None);
    for (int i = 0; i < lines.size(); ++i) {
        const SplitLine& l = lines.at(i);
        if (l.unitNo.trimmed().isEmpty()) return refuse(QStringLiteral("请输入新商铺编号！"), i, SplitField::Number);
        if (l.area.trimmed().isEmpty()) return refuse(QStringLiteral("请输入新商铺面积！"), i, SplitField::Area);
        if (TypeChoice::fromText(l.type).isEmpty()) return refuse(QStringLiteral("请输入新商铺业态！"), i, SplitField::Type);
        const auto a = areaOf(l.area);
        if (!a) return refuse(QStringLiteral("新商铺面积必须是大于零的数字！"), i, SplitField::Area);
        // A number above zero may still not suit the column it is stored in; that refusal's own
        // text is passed on.
        if (const QString why = numberColumnRefusal(QStringLiteral("新商铺面积"), *a, NumberColumn::Dec); !why.isEmpty())
            return refuse(why, i, SplitField::Area);
    }
    QSet<QString> seen;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& no = lines.at(i).unitNo;
        if (seen.contains(no))
            return refuse(QStringLiteral("新设置的商铺编号【'%1'】\r\n重复，请重新设置商铺编号！").arg(no), i, SplitField::Number);
        seen.insert(no);
    }
    return out;
}

SplitOutcome saveSplit(Db& db, const property::board::Pick& old, const QDate& date, const QList<SplitLine>& lines)
{
    SplitOutcome out = checkSplitLines(lines);
    if (!out.message.isEmpty()) return out;
    // The quoted numbers serve the messages only; the query binds the plain ones.
    QStringList quoted;
    for (const SplitLine& l : lines) quoted << QStringLiteral("'%1'").arg(l.unitNo);
    auto refuse = [&](const QString& text, SplitField field) {
        out.message = text;
        out.field = field;
        return out;
    };
    try {
        Transaction tx(db);
        QVariantList binds{old.buildingId};
        for (const SplitLine& l : lines) binds << l.unitNo;
        // Ended units don't count, so their numbers can be used again. The test runs before
        // endUnits, so the number of the unit being split still counts as taken.
        if (db.exists(QStringLiteral("SELECT 1 FROM 室表 WHERE L_ID = ? AND 结束日期 IS NULL AND 室 IN (%1)").arg(bindMarks(lines.size())),
                      binds))
            return refuse(
                QStringLiteral("新设置的商铺编号【%1】\r\n中有被使用的商铺编号，请重新设置商铺编号！").arg(quoted.join(QLatin1Char(','))),
                SplitField::Number);
        if (!endUnits(db, {old.unitId}, date))
            return refuse(QStringLiteral("商铺【%1】已经拆分或合并，请重新选择商铺！").arg(old.unitNo), SplitField::None);
        for (int i = 0; i < lines.size(); ++i) {
            // Reading the optional directly relies on checkSplitLines having accepted this area.
            // Building and floor carry over from the old unit.
            const qint64 id = insertUnit(db, old.buildingId, lines.at(i).unitNo, old.floor, *areaOf(lines.at(i).area), date, QString());
            insertLettable(db, id, date, TypeChoice::fromText(lines.at(i).type));
            out.newIds << id;
        }
        tx.commit();
    } catch (const DbError& e) {
        // Ids collected before the failure belong to rows that were never committed.
        out.newIds.clear();
        // Another user took one of the numbers since the check: the key refuses ours.
        if (e.isUniqueViolation())
            return refuse(
                QStringLiteral("新设置的商铺编号【%1】\r\n中有被使用的商铺编号，请重新设置商铺编号！").arg(quoted.join(QLatin1Char(','))),
                SplitField::Number);
        out.message = failureWithCode(QStringLiteral("保存商铺拆分出错！"), e);
        return out;
    }
    out.ok = true;
    out.message = QStringLiteral("商铺拆分成功！");
    return out;
}

SplitOutcome split(Db& db, const property::board::Pick& old, const QDate& date, const QList<SplitLine>& lines, Prompter& prompter)
{
    SplitOutcome out;
    if (old.unitId == 0) {
        prompter.tell(QStringLiteral("请选择待拆分的商铺！"));
        return out;
    }
    if (!prompter.ask(QStringLiteral("您确定要保存新拆分的商铺信息？"))) return out;
    // The areas are compared as text with two decimals: three times 33.33 gives 99.99 and asks
    // against 100.00, while 50.001 and 49.999 pass. An area that can't be read counts as 0 here,
    // so this question can come before saveSplit refuses the line.
    if (typedAreaSum(lines).toString(2) != old.area.toString(2) &&
        !prompter.ask(QStringLiteral("拆分后新的商铺面积不等于原商铺面积！是否继续保存？")))
        return out;
    out = saveSplit(db, old, date, lines);
    prompter.tell(out.message);
    return out;
}

QString floorRefusal(const QList<property::board::Pick>& units)
{
    // Each floor is compared with the first unit's. An empty list passes, and first() is then not
    // reached.
    for (const property::board::Pick& p : units)
        if (p.floor != units.first().floor) return QStringLiteral("待合并的商铺必须是在同一楼层，请重选待合并商铺！");
    return QString();
}

bool checkSameFloor(const QList<property::board::Pick>& units, Prompter& prompter)
{
    const QString refusal = floorRefusal(units);
    if (!refusal.isEmpty()) prompter.tell(refusal);
    return refusal.isEmpty();
}

QString mergeRemark(const QList<property::board::Pick>& units)
{
    QStringList nos;
    for (const property::board::Pick& p : units) nos << p.unitNo;
    return QStringLiteral("原") + nos.join(QStringLiteral("、")) + QStringLiteral(" 合并而成");
}

Decimal mergedArea(const QList<property::board::Pick>& units)
{
    Decimal sum;
    for (const property::board::Pick& p : units) sum += p.area;
    return sum;
}

QString mergePicksRefusal(const QList<property::board::Pick>& units)
{
    if (units.size() < 2) return QStringLiteral("请至少选择两个待合并的商铺！");
    // The building is tested before the floor, since units of two buildings can carry the same
    // floor text and would pass floorRefusal.
    for (const property::board::Pick& p : units)
        if (p.buildingId != units.first().buildingId) return QStringLiteral("两个不同楼域的单元，不能合并！");
    return floorRefusal(units);
}

MergeOutcome checkMergeEntry(const MergeRequest& r)
{
    MergeOutcome out;
    // Only the first problem is reported, the number before the type. An empty message means both
    // are filled in.
    if (r.unitNo.trimmed().isEmpty()) {
        out.message = QStringLiteral("请输入新的商铺编号！");
        out.focus = MergeOutcome::UnitNo;
    } else if (TypeChoice::fromText(r.type).isEmpty()) {
        out.message = QStringLiteral("请选择商铺业态！");
        out.focus = MergeOutcome::Type;
    }
    return out;
}

MergeOutcome saveMerge(Db& db, const MergeRequest& r)
{
    MergeOutcome out;
    // merge has tested the picks already; testing again here covers a direct call.
    if (const QString refusal = mergePicksRefusal(r.units); !refusal.isEmpty()) {
        out.message = refusal;
        return out;
    }
    out = checkMergeEntry(r);
    if (!out.message.isEmpty()) return out;
    // The sum is tested in its own right, because areas that each fit the column can add up to one
    // that does not.
    if (const QString why = numberColumnRefusal(QStringLiteral("合并后的商铺面积"), mergedArea(r.units), NumberColumn::Dec);
        !why.isEmpty()) {
        out.message = why;
        return out;
    }
    const TypeChoice type = TypeChoice::fromText(r.type);
    const property::board::Pick& first = r.units.first();
    QList<qint64> ids;
    for (const property::board::Pick& p : r.units) ids << p.unitId;
    try {
        Transaction tx(db);
        // The picked units are still current at this point, so reusing one of their numbers is
        // refused too.
        if (db.exists(QStringLiteral("SELECT 1 FROM 室表 WHERE L_ID = ? AND 结束日期 IS NULL AND 室 = ?"), {first.buildingId, r.unitNo})) {
            out.message = QStringLiteral("新商铺编号【%1】已经存在，请重新输入！").arg(r.unitNo);
            out.focus = MergeOutcome::UnitNo;
            return out;
        }
        if (!endUnits(db, ids, r.date)) {
            out.message = QStringLiteral("待合并的商铺已经拆分或合并，请重新选择商铺！");
            return out;
        }
        // The first pick's building and floor stand for all of them, which mergePicksRefusal has
        // made sure of.
        const qint64 id = insertUnit(db, first.buildingId, r.unitNo, first.floor, mergedArea(r.units), r.date, r.remark);
        insertLettable(db, id, r.date, type);
        if (r.copyFacilities) {
            // The new id is bound first, for the selected constant, and the old ids after it for
            // the IN list. The rows are copied, so the old units keep theirs.
            QVariantList binds{id};
            for (qint64 old : ids) binds << old;
            db.execute(QStringLiteral("INSERT INTO 单元设施设备 (单元ID, 编号, 名称, 数量, 规格, 型号, 品牌, 日期, 报废日期, 备注) "
                                      "SELECT ?, 编号, 名称, 数量, 规格, 型号, 品牌, 日期, 报废日期, 备注 FROM 单元设施设备 "
                                      "WHERE 单元ID IN (%1) ORDER BY ID")
                           .arg(bindMarks(ids.size())),
                       binds);
        }
        tx.commit();
        // Set only after the commit, so a failed save leaves newId at 0.
        out.newId = id;
    } catch (const DbError& e) {
        if (e.isUniqueViolation()) {
            // Another user merged or split into this number since the check.
            out.message = QStringLiteral("新商铺编号【%1】已经存在，请重新输入！").arg(r.unitNo);
            out.focus = MergeOutcome::UnitNo;
            return out;
        }
        out.message = failureWithCode(QStringLiteral("保存商铺合并出错！"), e);
        return out;
    }
    out.ok = true;
    out.message = QStringLiteral("商铺合并成功！");
    return out;
}

MergeOutcome merge(Db& db, const MergeRequest& r, Prompter& prompter)
{
    MergeOutcome out;
    if (const QString refusal = mergePicksRefusal(r.units); !refusal.isEmpty()) {
        prompter.tell(refusal);
        return out;
    }
    // The typed number and type are not checked before this question; their refusals come out of
    // saveMerge and are shown below.
    if (!prompter.ask(QStringLiteral("您确定要保存新合并的商铺信息？"))) return out;
    out = saveMerge(db, r);
    prompter.tell(out.message);
    return out;
}

} // namespace property::shops
