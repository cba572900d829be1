#include "energy/readings.h"

#include <QSet>

#include "common/amountwords.h"
#include "common/dateparse.h"
#include "common/db.h"
#include "common/text.h"
#include "energy/meterrules.h"
#include "property/buildingrange.h"
#include "property/buildings.h"
#include "receivables/monthclosing.h"
#include "receivables/receivablewriter.h"

namespace energy {

namespace {

std::optional<Decimal> readingNumber(const QVariant& v)
{
    if (v.isNull()) return std::nullopt;
    return Decimal::fromVariant(v);
}

std::optional<int> readingInt(const QVariant& v)
{
    if (v.isNull()) return std::nullopt;
    return v.toInt();
}

QString storedPlain(const QVariant& v)
{
    return v.isNull() ? QString() : plainNumber(Decimal::fromVariant(v));
}

QString storedDate(const QVariant& v)
{
    return v.isNull() ? QString() : userDateText(toDate(v));
}

QVariant readingDateValue(const QString& text)
{
    const QDate d = parseUserDate(text);
    return d.isValid() ? dateParam(d) : QVariant();
}

const QString kLinkRowColumns = QStringLiteral(
    "上月抄见数 = ?, 本月抄见数 = ?, 抄表日期 = ?, 耗量 = ?, 倍率 = ?, 单价 = ?, 固定补贴金额 = ?, 应收 = ?, 附加费率 = ?, 附加金额 = ?, "
    "收费项目 = ?, 附加收费项目 = ?, 抄表人 = ?");
const QString kMeterRowColumns = QStringLiteral("上月抄见数 = ?, 本月抄见数 = ?, 抄表日期 = ?, 倍率 = ?, 耗量 = ?, 应收 = ?, 帐单金额 = ?");

QVariantList linkRowValues(const LinkReading& l, const QString& reader)
{
    const EntryFigures& f = l.figures;
    const QString multiplier = f.multiplier.trimmed();
    const QString price = f.price.trimmed();
    return {readingCellValue(f.last),
            readingCellValue(f.current),
            readingDateValue(l.date),
            readingCellValue(f.consumption),
            multiplier.isEmpty() ? Decimal(1).toDbValue() : leadingNumber(multiplier).toDbValue(),
            price.isEmpty() ? Decimal(0).toDbValue() : leadingNumber(price).toDbValue(),
            readingCellValue(f.subsidy),
            readingCellValue(f.amount),
            readingCellValue(f.rate),
            readingCellValue(f.surcharge),
            textOrNull(l.feeItem),
            textOrNull(l.surchargeItem),
            textOrNull(reader)};
}

QVariantList meterRowValues(const MeterReading& m)
{
    return {readingCellValue(m.last),       readingCellValue(m.current), readingDateValue(m.date), readingCellValue(m.multiplier),
            readingCellValue(m.consumption), readingCellValue(m.amount),  readingCellValue(m.bill)};
}

struct StoredState {
    bool billed = false;
    bool shared = false;
};

// The stored rows of these IDs: whether each is billed or shared.
QHash<qint64, StoredState> storedStates(Db& db, const QList<qint64>& ids)
{
    QHash<qint64, StoredState> states;
    if (ids.isEmpty()) return states;
    QSqlQuery q = db.exec(S("SELECT ID, 单据生成, 分摊 FROM 单元抄表信息 WHERE ") + db.dialect().inLongIdList(S("ID")),
                          {db.dialect().idListParam(ids)});
    while (q.next()) {
        StoredState s;
        s.billed = !q.value(1).isNull() && q.value(1).toInt() == 1;
        s.shared = !q.value(2).isNull() && q.value(2).toInt() != 0;
        states.insert(q.value(0).toLongLong(), s);
    }
    return states;
}

} // namespace

QVariant readingCellValue(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return QVariant();
    return Decimal::parse(t).value_or(Decimal(0)).toDbValue();
}

QString endedLinkMark()
{
    return S("(表具已停用)");
}

QString plainMeterNumber(const QString& shown)
{
    return shown.endsWith(endedLinkMark()) ? shown.left(shown.size() - endedLinkMark().size()) : shown;
}

QList<ReadingBuilding> readingBuildings(Db& db, const QString& office, const QString& staffNo)
{
    QList<ReadingBuilding> list;
    const QList<qint64> range = property::buildingrange::buildingIds(db, staffNo);
    if (range.isEmpty()) return list;
    QString order;
    for (int i = 1; i <= 4; ++i) order += S("%1LENGTH(COALESCE(地址%2, '')), 地址%2").arg(i == 1 ? QString() : S(", ")).arg(i);
    QSqlQuery q = db.exec(S("SELECT L_ID, %1 FROM 楼表 WHERE 管理处 = ? AND %2 ORDER BY %3, L_ID")
                              .arg(buildingAddressSql(), db.dialect().inIdList(S("L_ID")), order),
                          {office, db.dialect().idListParam(range)});
    while (q.next()) list << ReadingBuilding{q.value(0).toLongLong(), q.value(1).toString()};
    return list;
}

QList<LinkReading> linkLines(Db& db, qint64 buildingId, const QString& buildingText, const QString& kind, const QString& month)
{
    QVariantList binds{month, month, month, month, buildingId, kind};
    binds << linkMonthBinds(month);
    // A link is tied to the building through a contract-unit row of its unit whose
    // contract is the link's; a unit with two such rows still gives one line.
    const QString sql =
        S("SELECT k.设置ID, k.合同编号, c.对方单位, k.表具编号, k.终止日期, s.室, s.字, "
          "r.ID, r.上月抄见数, r.本月抄见数, r.抄表日期, r.耗量, r.倍率, r.单价, r.固定补贴金额, r.应收, r.附加费率, r.附加金额, "
          "r.收费项目, r.附加收费项目, r.单据生成, r.单据ID, "
          "CASE WHEN r.上月抄见数 IS NULL THEN (SELECT p.本月抄见数 FROM 单元抄表信息 p WHERE p.设置ID = k.设置ID AND p.年月 < ? "
          "ORDER BY p.年月 DESC, p.ID DESC LIMIT 1) END, "
          "k.起始抄见数, k.倍率, k.固定补贴金额, k.项目ID, k.附加费项目ID, k.附加费费率, k.处理流程, k.固定单价, "
          "CASE WHEN k.处理流程 IN (1, 2) THEN (SELECT f.测算单价 FROM 电表设置 m JOIN 分时电表信息 f ON f.总表编号 = m.对应总表 AND f.年月 = ? "
          "WHERE m.电表编号 = k.表具编号) END, "
          "CASE WHEN k.处理流程 = 1 THEN (SELECT f.契约电费分摊系数 FROM 电表设置 m JOIN 分时电表信息 f ON f.总表编号 = m.对应总表 AND f.年月 = ? "
          "WHERE m.电表编号 = k.表具编号) END, s.建筑面积 "
          "FROM 单元表具设置 k JOIN 室表 s ON s.S_ID = k.单元ID "
          "JOIN 合同单元信息 cu ON cu.单元ID = s.S_ID JOIN 合同信息 c ON c.ID = cu.合同ID AND c.合同编号 = k.合同编号 "
          "LEFT JOIN 单元抄表信息 r ON r.设置ID = k.设置ID AND r.年月 = ? AND r.收费项目 IN (SELECT DH FROM SetupSFXM) "

          "WHERE s.L_ID = ? AND k.表具种类 = ? AND ") +
            linkCountsInSql(db.dialect(), S("k")) + S(" ORDER BY s.层次, LENGTH(COALESCE(s.室, '')), s.室, k.合同编号, k.设置ID, cu.ID");
    // The screen reads the grid again for each building and month it is given: the item
    // names and the lines are kept prepared on the connection, on one plan for any values
    // (the same indexes serve every building and month), and go to the server in one
    // round trip.
    QHash<QString, QString> itemNames;
    QList<LinkReading> lines;
    qint64 previousLink = 0;
    const QString zero = S("0");
    const auto readItems = [&](QSqlQuery& items) {
        while (items.next()) itemNames.insert(items.value(0).toString(), items.value(1).toString());
    };
    const auto readLines = [&](QSqlQuery& q) {
        while (q.next()) {
            const qint64 link = q.value(0).toLongLong();
            if (link == previousLink) continue;
            previousLink = link;
            LinkReading l;
            EntryFigures& f = l.figures;
            const QVariant rowId = q.value(7);
            const bool hasRow = !rowId.isNull();
            l.linkId = link;
            l.place = buildingText + nullableText(q.value(5)) + nullableText(q.value(6));
            l.customer = nullableText(q.value(2));
            l.meter = q.value(3).toString();
            l.ended = !q.value(4).isNull();
            const Decimal last = lastReading(readingNumber(q.value(8)), readingNumber(q.value(22)), readingNumber(q.value(23)));
            f.last = plainNumber(last);
            const std::optional<Decimal> current = readingNumber(q.value(9));
            if (current) f.current = plainNumber(*current);
            l.date = storedDate(q.value(10));
            const QVariant savedMultiplier = q.value(12);
            const std::optional<Decimal> multiplier = readingNumber(hasRow && !savedMultiplier.isNull() ? savedMultiplier : q.value(24));
            if (multiplier) f.multiplier = plainNumber(*multiplier);
            const std::optional<int> method = readingInt(q.value(29));
            f.price = priceText({readingNumber(q.value(13)), method, readingNumber(q.value(31)), readingNumber(q.value(30))});
            const QVariant savedSubsidy = q.value(14);
            const std::optional<Decimal> subsidy = readingNumber(hasRow && !savedSubsidy.isNull() ? savedSubsidy : q.value(25));
            f.subsidy = subsidy ? plainNumber(*subsidy) : zero;
            const QString savedItem = hasRow ? nullableText(q.value(18)) : QString();
            l.feeItem = savedItem.isEmpty() ? nullableText(q.value(26)) : savedItem;
            l.feeItemName = itemNames.value(l.feeItem);
            // The consumption: the stored one, unless a reading on screen gives it.
            Decimal consumption = Decimal::fromVariant(q.value(11));
            if (current && !current->isZero()) consumption = (*current - last) * multiplier.value_or(Decimal(0));
            consumption = consumption.round(3);
            f.consumption = q.value(11).isNull() && !(current && !current->isZero()) ? zero : consumption.toString(3);
            f.share = contractShare(method, readingNumber(q.value(32)), readingNumber(q.value(33)));
            const QVariant savedAmount = q.value(15);
            f.amount = !savedAmount.isNull() ? Decimal::fromVariant(savedAmount).toString(2)
                                             : (consumption * leadingNumber(f.price) + subsidy.value_or(Decimal(0)) + f.share).toString(2);
            const QString linkSurchargeItem = nullableText(q.value(27));
            const QVariant savedSurcharge = q.value(17);
            if (hasRow && !savedSurcharge.isNull()) {
                f.rate = storedPlain(q.value(16));
                f.surcharge = Decimal::fromVariant(savedSurcharge).toString(2);
                const QString savedSurchargeItem = nullableText(q.value(19));
                l.surchargeItem = savedSurchargeItem.isEmpty() ? linkSurchargeItem : savedSurchargeItem;
            } else {
                const std::optional<Decimal> rate = readingNumber(q.value(28));
                if (rate) f.rate = plainNumber(*rate);
                f.surcharge = (rate.value_or(Decimal(0)) * consumption).toString(2);
                l.surchargeItem = linkSurchargeItem;
            }
            l.surchargeItemName = itemNames.value(l.surchargeItem);
            if (hasRow && !q.value(20).isNull()) l.billed = q.value(20).toInt() == 1;
            l.contract = q.value(1).toString();
            if (hasRow) {
                l.receivableId = q.value(21).toLongLong();
                l.rowId = rowId.toLongLong();
            }
            lines << std::move(l);
        }
    };
    db.runKeptOnOnePlan({{S("SELECT DH, XM FROM SetupSFXM"), {}, readItems}, {sql, binds, readLines}});
    return lines;
}

QHash<qint64, LinkPricing> linkPricing(Db& db, const QString& month, const QList<qint64>& links)
{
    QHash<qint64, LinkPricing> pricing;
    if (links.isEmpty()) return pricing;
    // The master's month row as the lines take it: the first the meter's master has.
    QSqlQuery q = db.exec(S("SELECT k.设置ID, k.处理流程, f.测算单价, f.契约电费分摊系数, s.建筑面积 FROM 单元表具设置 k "
                            "LEFT JOIN 室表 s ON s.S_ID = k.单元ID LEFT JOIN 电表设置 m ON m.电表编号 = k.表具编号 "
                            "LEFT JOIN 分时电表信息 f ON f.总表编号 = m.对应总表 AND f.年月 = ? WHERE ") +
                              db.dialect().inLongIdList(S("k.设置ID")) + S(" ORDER BY k.设置ID, f.ID"),
                          {month, db.dialect().idListParam(links)});
    while (q.next()) {
        const qint64 link = q.value(0).toLongLong();
        if (pricing.contains(link)) continue;
        pricing.insert(link, LinkPricing{readingInt(q.value(1)), readingNumber(q.value(2)), readingNumber(q.value(3)), readingNumber(q.value(4))});
    }
    return pricing;
}

QList<MeterReading> meterLines(Db& db, const QString& office, const QString& kind, const QString& month)
{
    // A month that is not numeric is an error the screen shows, not an empty list.
    bool yearRead = false, monthRead = false;
    const int year = month.left(4).toInt(&yearRead);
    const int monthNo = month.mid(4, 2).toInt(&monthRead);
    if (!yearRead || !monthRead) throw DbError::refusal(monthFormatRefusal());
    // Installed by the month: installation year × 12 + month not beyond the chosen
    // year × 12 + month, so that "202613" reaches January of the year after.
    const int monthIndex = year * 12 + monthNo - 1;
    const int lastYear = monthIndex >= 0 ? monthIndex / 12 : -1;
    QDate endOfMonth;
    if (lastYear > 9999)
        endOfMonth = QDate(9999, 12, 31);
    else if (lastYear >= 1)
        endOfMonth = QDate(lastYear, monthIndex % 12 + 1, 1).addMonths(1).addDays(-1);
    const QString sql =
        S("SELECT m.电表编号, a.属性, r.ID, r.上月抄见数, r.本月抄见数, r.抄表日期, r.倍率, r.耗量, r.应收, r.帐单金额, "
          "(SELECT p.本月抄见数 FROM 单元抄表信息 p WHERE p.管理处 = m.管理处 AND p.表具编号 = m.电表编号 AND p.年月 <= ? "
          "ORDER BY p.年月 DESC, p.ID DESC LIMIT 1), m.初始数, "
          "(SELECT k.倍率 FROM 单元表具设置 k WHERE k.表具编号 = m.电表编号 ORDER BY CASE WHEN ") +
        linkCountsInSql(db.dialect(), S("k")) +
        S(" THEN 0 ELSE 1 END, CASE WHEN ") + linkCountsInSql(db.dialect(), S("k")) +
        S(" THEN k.设置ID ELSE -k.设置ID END LIMIT 1), "
          "(SELECT k2.分摊 FROM 单元表具设置 k2 WHERE k2.表具编号 = m.电表编号 ORDER BY CASE WHEN ") +
        linkCountsInSql(db.dialect(), S("k2")) +
        S(" THEN 0 ELSE 1 END, CASE WHEN ") + linkCountsInSql(db.dialect(), S("k2")) +
        S(" THEN k2.设置ID ELSE -k2.设置ID END LIMIT 1) "
          "FROM 电表设置 m JOIN 表具属性设置 a ON a.编号 = m.属性 "
          "LEFT JOIN 单元抄表信息 r ON r.ID = (SELECT MIN(x.ID) FROM 单元抄表信息 x WHERE x.管理处 = m.管理处 AND x.表具种类 = m.种类 "
          "AND x.表具编号 = m.电表编号 AND x.年月 = ? AND x.设置ID IS NULL) "
          "WHERE m.管理处 = ? AND m.种类 = ? "
          "AND (a.业户表 = 0 OR m.电表编号 IN (SELECT 对应总表 FROM 电表设置 WHERE 对应总表 IS NOT NULL AND 对应总表 <> '')) "
          "AND (m.安装日期 IS NULL OR m.安装日期 <= ?) "
          "ORDER BY m.电表编号");
    // A month before year 1 lists the meters without an installation date only.
    QVariantList binds{month};
    for (int k = 0; k < 4; ++k) binds << linkMonthBinds(month);
    binds << month << office << kind
          << (endOfMonth.isValid() ? dateParam(endOfMonth) : dateParam(QDate(1, 1, 1)));
    QSqlQuery rows = db.exec(sql, binds);
    QList<MeterReading> lines;
    while (rows.next()) {
        MeterReading m;
        const bool hasRow = !rows.value(2).isNull();
        m.meter = rows.value(0).toString();
        m.attribute = nullableText(rows.value(1));
        m.last = plainNumber(lastReading(readingNumber(rows.value(3)), readingNumber(rows.value(10)), readingNumber(rows.value(11))));
        m.current = storedPlain(rows.value(4));
        m.date = storedDate(rows.value(5));
        // The multiplier of the meter's link row, else empty.
        m.multiplier = storedPlain(rows.value(12));
        m.consumption = storedPlain(rows.value(7));
        m.amount = storedPlain(rows.value(8));
        m.bill = storedPlain(rows.value(9));
        m.shares = !rows.value(13).isNull() && rows.value(13).toInt() != 0;
        m.rowId = hasRow ? rows.value(2).toLongLong() : 0;
        lines << std::move(m);
    }
    return lines;
}

namespace {

struct CellCheck {
    CellCheck(int f, const char* h, NumberColumn k) : field(f), heading(S(h)), kind(k) {}
    int field;
    QString heading; // the line's heading the message names
    NumberColumn kind;
};

ReadingRefusal firstNumberFault(int line, const QList<CellCheck>& checks, const QStringList& texts)
{
    for (int k = 0; k < checks.size(); ++k) {
        const QString why = numberCellRefusal(line, checks.at(k).heading, texts.at(k), checks.at(k).kind);
        if (!why.isEmpty()) return ReadingRefusal{line, checks.at(k).field, why};
    }
    return {};
}

bool linkLineSaved(const LinkReading& l)
{
    return !leadingNumber(l.figures.consumption).isZero() || !leadingNumber(l.figures.subsidy).isZero() || l.rowId > 0;
}

} // namespace

ReadingRefusal checkLinkLines(const QList<LinkReading>& lines)
{
    using F = LinkField;
    static const QList<CellCheck> checks{{int(F::Last), "上月见抄数", NumberColumn::Dec},  {int(F::Current), "本月见抄数", NumberColumn::Dec},
                                         {int(F::Consumption), "耗量", NumberColumn::Dec}, {int(F::Multiplier), "倍率", NumberColumn::Dec},
                                         {int(F::Price), "单价", NumberColumn::Dec},       {int(F::Subsidy), "固定补额", NumberColumn::Money},
                                         {int(F::Amount), "应收金额", NumberColumn::Money}, {int(F::Rate), "附加费率", NumberColumn::Dec},
                                         {int(F::Surcharge), "附加费", NumberColumn::Money}};
    for (int i = 0; i < lines.size(); ++i) {
        const LinkReading& l = lines.at(i);
        if (!linkLineSaved(l)) continue;
        const EntryFigures& f = l.figures;
        const QString date = l.date.trimmed();
        if ((!leadingNumber(f.amount).isZero() || !date.isEmpty()) && !parseUserDate(date).isValid())
            return ReadingRefusal{i + 1, int(F::Date), S("抄表日期格式错误或为空,请重新输入")};
        const ReadingRefusal r =
            firstNumberFault(i + 1, checks, {f.last, f.current, f.consumption, f.multiplier, f.price, f.subsidy, f.amount, f.rate, f.surcharge});
        if (!r.ok()) return r;
    }
    return {};
}

ReadingRefusal checkMeterLines(const QList<MeterReading>& lines)
{
    using F = MeterField;
    static const QList<CellCheck> checks{{int(F::Last), "上月见抄数", NumberColumn::Dec},   {int(F::Current), "本月见抄数", NumberColumn::Dec},
                                         {int(F::Multiplier), "倍率", NumberColumn::Dec},   {int(F::Consumption), "耗量", NumberColumn::Dec},
                                         {int(F::Amount), "金额", NumberColumn::Money},     {int(F::Bill), "帐单金额", NumberColumn::Money}};
    for (int i = 0; i < lines.size(); ++i) {
        const MeterReading& m = lines.at(i);
        const QString date = m.date.trimmed();
        if (!date.isEmpty() && !parseUserDate(date).isValid()) return ReadingRefusal{i + 1, int(F::Date), S("输入非法的抄表日期")};
        const ReadingRefusal r = firstNumberFault(i + 1, checks, {m.last, m.current, m.multiplier, m.consumption, m.amount, m.bill});
        if (!r.ok()) return r;
    }
    return {};
}

namespace {

// A save's statistics of the readings, gathered once it commits: after a large write
// that is also at least a tenth of the rows the table held before, the share at which
// the planner's picture of the table changes. A month's readings added to years of
// them leave that picture as it was (the server's own background analysis follows).
void readingStatisticsAfterSave(Db& db, qint64 written)
{
    if (written < Db::kLargeWriteRows) return;
    const qint64 rows = db.scalar(S("SELECT COUNT(*) FROM 单元抄表信息")).toLongLong();
    if (written * 10 < rows - written) return;
    db.statisticsAfterLargeWrite(written, {S("单元抄表信息")});
}

} // namespace

SaveResult saveLinkLines(Db& db, const ReadingScope& scope, const QList<LinkReading>& lines)
{
    if (!isMonthText(scope.month)) throw DbError::refusal(monthFormatRefusal());
    const ReadingRefusal refusal = checkLinkLines(lines);
    if (!refusal.ok()) throw DbError::refusal(refusal.message);
    SaveResult result;
    Transaction tx(db);
    QList<qint64> storedIds;
    QList<qint64> linksWithout;
    for (const LinkReading& l : lines) {
        if (!linkLineSaved(l)) continue;
        if (l.rowId > 0)
            storedIds << l.rowId;
        else
            linksWithout << l.linkId;
    }
    QHash<qint64, StoredState> states = storedStates(db, storedIds);
    // Lines without a row take the month's row their link has meanwhile (another screen's).
    QHash<qint64, qint64> rowOfLink;
    if (!linksWithout.isEmpty()) {
        QSqlQuery q = db.exec(S("SELECT 设置ID, ID FROM 单元抄表信息 WHERE 年月 = ? AND ") + db.dialect().inLongIdList(S("设置ID")),
                              {scope.month, db.dialect().idListParam(linksWithout)});
        QList<qint64> found;
        while (q.next()) {
            rowOfLink.insert(q.value(0).toLongLong(), q.value(1).toLongLong());
            found << q.value(1).toLongLong();
        }
        q.finish();
        const QHash<qint64, StoredState> more = storedStates(db, found);
        for (auto it = more.begin(); it != more.end(); ++it) states.insert(it.key(), it.value());
    }
    PreparedStatement update(db, S("UPDATE 单元抄表信息 SET ") + kLinkRowColumns + S(" WHERE ID = ?"));
    QList<QVariantList> inserts;
    QList<int> insertedLines;
    QHash<qint64, int> lineOfNewLink;
    for (int i = 0; i < lines.size(); ++i) {
        const LinkReading& l = lines.at(i);
        if (!linkLineSaved(l)) continue;
        qint64 id = l.rowId;
        if (id > 0 && !states.contains(id)) id = 0; // deleted meanwhile: stored anew
        if (id <= 0) id = rowOfLink.value(l.linkId);
        if (id > 0) {
            if (states.value(id).billed) {
                ++result.billedSkipped;
                continue;
            }
            QVariantList values = linkRowValues(l, scope.reader);
            values << id;
            update.execute(values);
            result.rowIds.insert(i, id);
        } else {
            const qint64 link = l.linkId;
            if (lineOfNewLink.contains(link)) continue; // a link's month has one row
            QVariantList values{textOrNull(l.contract), link, scope.office, scope.kind, scope.month, l.meter};
            values << linkRowValues(l, scope.reader);
            inserts << values;
            insertedLines << i;
            lineOfNewLink.insert(link, i);
        }
        ++result.written;
    }
    if (!inserts.isEmpty()) {
        // The new rows' IDs come back from the inserts, in the order of the rows.
        const QList<qint64> ids = db.insertRowsReturningIds(
            S("单元抄表信息"),
            {S("合同编号"), S("设置ID"), S("管理处"), S("表具种类"), S("年月"), S("表具编号"), S("上月抄见数"), S("本月抄见数"), S("抄表日期"),
             S("耗量"), S("倍率"), S("单价"), S("固定补贴金额"), S("应收"), S("附加费率"), S("附加金额"), S("收费项目"), S("附加收费项目"),
             S("抄表人")},
            inserts);
        for (qsizetype k = 0; k < ids.size() && k < insertedLines.size(); ++k) result.rowIds.insert(insertedLines.at(k), ids.at(k));
    }
    readingStatisticsAfterSave(db, result.written);
    tx.commit();
    return result;
}

SaveResult saveMeterLines(Db& db, const ReadingScope& scope, const QList<MeterReading>& lines)
{
    if (!isMonthText(scope.month)) throw DbError::refusal(monthFormatRefusal());
    const ReadingRefusal refusal = checkMeterLines(lines);
    if (!refusal.ok()) throw DbError::refusal(refusal.message);
    SaveResult result;
    Transaction tx(db);
    QList<qint64> storedIds;
    for (const MeterReading& m : lines)
        if (m.rowId > 0) storedIds << m.rowId;
    const QHash<qint64, StoredState> states = storedStates(db, storedIds);
    // The month's row of each meter (the key keeps one per office, kind, meter and month).
    auto rowsOfMeters = [&] {
        QHash<QString, qint64> rows;
        QSqlQuery q = db.exec(S("SELECT 表具编号, MIN(ID) FROM 单元抄表信息 WHERE 管理处 = ? AND 表具种类 = ? AND 年月 = ? AND 设置ID IS NULL "
                                "GROUP BY 表具编号"),
                              {scope.office, scope.kind, scope.month});
        while (q.next()) rows.insert(q.value(0).toString(), q.value(1).toLongLong());
        return rows;
    };
    const QHash<QString, qint64> rowOfMeter = rowsOfMeters();
    PreparedStatement update(db, S("UPDATE 单元抄表信息 SET ") + kMeterRowColumns + S(" WHERE ID = ?"));
    QList<QVariantList> inserts;
    QHash<QString, int> lineOfNewMeter;
    for (int i = 0; i < lines.size(); ++i) {
        const MeterReading& m = lines.at(i);
        const QString& meter = m.meter;
        qint64 id = m.rowId;
        if (id > 0 && !states.contains(id)) id = 0;
        if (id <= 0) id = rowOfMeter.value(meter);
        if (id > 0) {
            QVariantList values = meterRowValues(m);
            values << id;
            update.execute(values);
            result.rowIds.insert(i, id);
        } else {
            if (lineOfNewMeter.contains(meter)) continue; // a meter's month has one row
            QVariantList values{scope.office, scope.kind, scope.month, meter};
            values << meterRowValues(m);
            inserts << values;
            lineOfNewMeter.insert(meter, i);
        }
        ++result.written;
    }
    if (!inserts.isEmpty()) {
        db.insertRows(S("单元抄表信息"),
                      {S("管理处"), S("表具种类"), S("年月"), S("表具编号"), S("上月抄见数"), S("本月抄见数"), S("抄表日期"), S("倍率"), S("耗量"),
                       S("应收"), S("帐单金额")},
                      inserts);
        const QHash<QString, qint64> stored = rowsOfMeters();
        for (auto it = lineOfNewMeter.cbegin(); it != lineOfNewMeter.cend(); ++it) result.rowIds.insert(it.value(), stored.value(it.key()));
    }
    readingStatisticsAfterSave(db, result.written);
    tx.commit();
    return result;
}

bool deleteLinkReading(Db& db, qint64 rowId)
{
    Transaction tx(db);
    const QHash<qint64, StoredState> states = storedStates(db, {rowId});
    if (!states.contains(rowId)) return false;
    if (states.value(rowId).billed) throw DbError::refusal(S("单据已经生成,不能删除!"));
    db.execute(S("DELETE FROM 单元抄表信息 WHERE ID = ?"), {rowId});
    tx.commit();
    return true;
}

bool deleteMeterReading(Db& db, qint64 rowId)
{
    Transaction tx(db);
    const QHash<qint64, StoredState> states = storedStates(db, {rowId});
    if (!states.contains(rowId)) return false;
    if (states.value(rowId).shared) throw DbError::refusal(S("已经进行过分摊,不能删除!"));
    db.execute(S("DELETE FROM 单元抄表信息 WHERE ID = ?"), {rowId});
    tx.commit();
    return true;
}

QString closedMonthRefusal(Db& db, const QString& office, const QString& month)
{
    if (MonthClosing::readForOffice(db, office).blocksMonth(month)) return month + S("已经封帐,不能再生成该月份的单据");
    return {};
}

namespace {

std::function<void(qint64)>& beforeBillingMarkHook()
{
    static std::function<void(qint64)> hook;
    return hook;
}

// A stored, unbilled reading row as the billing run reads it.
struct BillingCandidate {
    qint64 id, link;
    QString contract, meter, item, surchargeItem;
    QVariant last, current, date, consumption, multiplier, price, subsidy, amount, rate, surcharge;
    bool surchargeStands;
};

// The receivable columns a reading bills, in the order of billingValues.
const QStringList& billingColumns()
{
    static const QStringList columns{S("合同编号"), S("表具编号"), S("ZJ_CNY"), S("ZJ_NY"), S("表具种类"), S("上次抄见数"),
                                     S("本次抄见数"), S("抄表日期"), S("实耗数"), S("倍率"), S("ZJ_LX"), S("单价"),
                                     S("ZJ_JE"), S("ZJ_DX"), S("固定补贴金额"), S("费用说明"), S("附加费")};
    return columns;
}

// The receivables a reading bills: its own and, when its surcharge has an item and
// its surcharge receivable no longer stands, the surcharge's (second, or none).
struct BillingRows {
    QVariantList reading;
    std::optional<QVariantList> surcharge;
};

BillingRows billingValues(const BillingCandidate& c, const ReadingScope& scope, Precision precision)
{
    auto shared = [&](const QString& item) {
        return QVariantList{textOrNull(c.contract),
                            c.meter,
                            scope.month,
                            scope.month,
                            scope.kind,
                            c.last.isNull() ? QVariant() : Decimal::fromVariant(c.last).toDbValue(),
                            c.current.isNull() ? QVariant() : Decimal::fromVariant(c.current).toDbValue(),
                            c.date.isNull() ? QVariant() : dateParam(toDate(c.date)),
                            Decimal::fromVariant(c.consumption).toDbValue(),
                            c.multiplier.isNull() ? QVariant() : Decimal::fromVariant(c.multiplier).toDbValue(),
                            item};
    };
    BillingRows rows;
    rows.reading = shared(c.item);
    const Decimal subsidy = Decimal::fromVariant(c.subsidy);
    rows.reading << Decimal::fromVariant(c.price).toDbValue();
    if (c.amount.isNull())
        rows.reading << QVariant() << QStringLiteral(""); // no amount: no words, an empty text
    else
        rows.reading << Decimal::fromVariant(c.amount).toDbValue() << AmountInCapitals(Decimal::fromVariant(c.amount).toString(2));
    if (subsidy.isZero())
        rows.reading << QVariant() << QVariant();
    else
        rows.reading << subsidy.toDbValue() << S("[固定补贴金额：") + subsidy.toString(1) + S("]");
    rows.reading << QVariant();
    const Decimal surcharge = Decimal::fromVariant(c.surcharge);
    if (!surcharge.isZero() && !c.surchargeItem.isEmpty() && !c.surchargeStands) {
        QVariantList extra = shared(c.surchargeItem);
        extra << Decimal::fromVariant(c.rate).toDbValue() << surcharge.toDbValue() << AmountInCapitals(surcharge.toString(2)) << QVariant()
              << S("[附加费金额：") + atPrecision(surcharge, precision) + S("  附加费率： ") +
                     (c.rate.isNull() ? QString() : plainNumber(Decimal::fromVariant(c.rate))) + S(" ]")
              << surcharge.toDbValue();
        rows.surcharge = extra;
    }
    return rows;
}

QString changedReadingRefusal(const QString& meter)
{
    return S("表具【") + meter + S("】的抄表记录已被他人修改或删除,没有生成单据,请重新生成");
}

// Marks a block of readings billed, each row [ID, receivable, surcharge or null] only
// while still unbilled; gives the rows marked. SQLite takes the block as one JSON array
// in one statement (a statement a row there costs a run of the join per row).
int markBilledBlock(Db& db, const QList<QVariantList>& marks)
{
    if (marks.isEmpty()) return 0;
    if (db.dialect().isPostgres()) {
        // PostgreSQL takes the block as three arrays (row, receivable, surcharge or
        // NULL) in one statement kept prepared, not as a mark a value.
        QString rowIds, receivableIds, surchargeIds;
        for (QString* a : {&rowIds, &receivableIds, &surchargeIds}) {
            a->reserve(marks.size() * 8 + 2);
            *a += QLatin1Char('{');
        }
        for (qsizetype i = 0; i < marks.size(); ++i) {
            const QVariantList& m = marks.at(i);
            if (i > 0)
                for (QString* a : {&rowIds, &receivableIds, &surchargeIds}) *a += QLatin1Char(',');
            rowIds += QString::number(m.at(0).toLongLong());
            receivableIds += QString::number(m.at(1).toLongLong());
            surchargeIds += m.at(2).isNull() ? S("NULL") : QString::number(m.at(2).toLongLong());
        }
        for (QString* a : {&rowIds, &receivableIds, &surchargeIds}) *a += QLatin1Char('}');
        return db.runKept(S("UPDATE 单元抄表信息 SET 单据生成 = 1, 单据ID = v.r, 附加费单据ID = COALESCE(v.s, 附加费单据ID) "
                            "FROM unnest(CAST(? AS BIGINT[]), CAST(? AS BIGINT[]), CAST(? AS BIGINT[])) AS v (id, r, s) "
                            "WHERE 单元抄表信息.ID = v.id AND COALESCE(单据生成, 0) = 0"),
                          {rowIds, receivableIds, surchargeIds});
    }
    QString text;
    text.reserve(marks.size() * 24 + 2);
    text += QLatin1Char('[');
    for (qsizetype i = 0; i < marks.size(); ++i) {
        const QVariantList& m = marks.at(i);
        if (i > 0) text += QLatin1Char(',');
        text += QLatin1Char('[') + QString::number(m.at(0).toLongLong()) + QLatin1Char(',') + QString::number(m.at(1).toLongLong()) +
                QLatin1Char(',') + (m.at(2).isNull() ? S("null") : QString::number(m.at(2).toLongLong())) + QLatin1Char(']');
    }
    text += QLatin1Char(']');
    return db.execute(S("UPDATE 单元抄表信息 SET 单据生成 = 1, 单据ID = v.r, 附加费单据ID = COALESCE(v.s, 附加费单据ID) "
                        "FROM (SELECT json_extract(value, '$[0]') AS id, json_extract(value, '$[1]') AS r, "
                        "json_extract(value, '$[2]') AS s FROM json_each(?)) AS v "
                        "WHERE 单元抄表信息.ID = v.id AND COALESCE(单据生成, 0) = 0"),
                      {text});
}

// Readings a block tries at once; a block that fails is billed again reading by reading.
constexpr qsizetype kBillingBlock = 400;

} // namespace

void setBeforeBillingMarkHook(std::function<void(qint64 rowId)> hook)
{
    beforeBillingMarkHook() = std::move(hook);
}

BillingResult billReadings(Db& db, const ReadingScope& scope, const QList<qint64>& linkIds, Precision precision)
{
    BillingResult result;
    // A month that is no month is refused as such, before the closing (which would
    // compare it as a text and might call it closed).
    if (!isMonthText(scope.month)) {
        result.message = monthFormatRefusal();
        return result;
    }
    if (linkIds.isEmpty()) {
        result.message = closedMonthRefusal(db, scope.office, scope.month);
        result.ok = result.message.isEmpty();
        return result;
    }
    RowRun run(db);
    db.lockUntilCommit(S("单元抄表信息-生成应收"));
    result.message = closedMonthRefusal(db, scope.office, scope.month);
    if (!result.message.isEmpty()) return result;
    result.ok = true; // from here on a failure stops the run, as `failure` says
    QList<BillingCandidate> candidates;
    QSqlQuery q = db.exec(S("SELECT r.ID, r.设置ID, r.合同编号, r.表具编号, r.收费项目, r.附加收费项目, r.上月抄见数, r.本月抄见数, r.抄表日期, "
                            "r.耗量, r.倍率, r.单价, r.固定补贴金额, r.应收, r.附加费率, r.附加金额, w.ZJ_ID "
                            "FROM 单元抄表信息 r LEFT JOIN WYZJ w ON w.ZJ_ID = r.附加费单据ID "
                            "WHERE r.年月 = ? AND COALESCE(r.单据生成, 0) = 0 AND r.收费项目 IN (SELECT DH FROM SetupSFXM) AND ") +
                              db.dialect().inLongIdList(S("r.设置ID")) + S(" ORDER BY r.ID"),
                          {scope.month, db.dialect().idListParam(linkIds)});
    while (q.next())
        candidates << BillingCandidate{q.value(0).toLongLong(), q.value(1).toLongLong(), nullableText(q.value(2)),
                                       plainMeterNumber(nullableText(q.value(3))), nullableText(q.value(4)), nullableText(q.value(5)),
                                       q.value(6), q.value(7), q.value(8), q.value(9), q.value(10), q.value(11), q.value(12),
                                       q.value(13), q.value(14), q.value(15), !q.value(16).isNull()};
    q.finish();
    if (candidates.isEmpty()) {
        run.commit();
        return result;
    }
    // Keeps candidates in the order of the grid's links.
    QHash<qint64, int> linkOrder;
    for (int i = 0; i < linkIds.size(); ++i) linkOrder.insert(linkIds.at(i), i);
    const auto byLink = [&](const BillingCandidate& a, const BillingCandidate& b) {
        return linkOrder.value(a.link) < linkOrder.value(b.link);
    };
    // Read in that order already (the grid's links are usually in the order of their
    // rows), they are left as they are: a stable sort would only move them in place.
    if (!std::is_sorted(candidates.begin(), candidates.end(), byLink)) std::stable_sort(candidates.begin(), candidates.end(), byLink);

    // A reading's receivable, its surcharge receivable and its mark stand or fall
    // together, and a reading that fails stops the run with the readings before it
    // kept. A block of readings is billed at once under a save point of its own; a
    // block that fails is billed again reading by reading, each under a save point of
    // its own, so that the failing reading is named and the ones before it are kept.
    // The receivables carry no number (ZJ_HM), like every open receivable a maker
    // other than the hand adjustment writes. A lost connection ends the run at once,
    // nothing of it kept.
    receivables::ReceivableInserter insert(db, billingColumns());
    std::optional<PreparedStatement> mark;
    qsizetype madeOneByOne = 0;
    qsizetype made = 0;
    result.billed.reserve(candidates.size());
    for (qsizetype from = 0; from < candidates.size() && !run.failed(); from += kBillingBlock) {
        const qsizetype to = std::min(from + kBillingBlock, candidates.size());
        if (to - from > 1) {
            try {
                Transaction tx(db);
                QList<QVariantList> rows;
                QList<bool> withSurcharge;
                rows.reserve((to - from) * 2);
                withSurcharge.reserve(to - from);
                for (qsizetype i = from; i < to; ++i) {
                    BillingRows r = billingValues(candidates.at(i), scope, precision);
                    rows << r.reading;
                    withSurcharge << r.surcharge.has_value();
                    if (r.surcharge) rows << *r.surcharge;
                }
                const QList<qint64> ids = insert.addBlock(rows, receivables::Numbering::Unnumbered);
                QList<BilledReading> block;
                block.reserve(to - from);
                QList<QVariantList> marks;
                marks.reserve(to - from);
                qsizetype next = 0;
                for (qsizetype i = from; i < to; ++i) {
                    const BillingCandidate& c = candidates.at(i);
                    BilledReading b;
                    b.linkId = c.link;
                    b.rowId = c.id;
                    b.receivableId = ids.at(next++);
                    if (withSurcharge.at(i - from)) b.surchargeId = ids.at(next++);
                    if (beforeBillingMarkHook()) beforeBillingMarkHook()(c.id);
                    marks << QVariantList{c.id, b.receivableId, b.surchargeId > 0 ? QVariant(b.surchargeId) : QVariant()};
                    block << b;
                }
                // Each reading marked only while still unbilled: a short count gives the
                // block back, and reading by reading names the one changed meanwhile.
                const int marked = markBilledBlock(db, marks);
                if (marked != marks.size()) throw DbError::refusal(changedReadingRefusal(candidates.at(from).meter));
                tx.commit();
                result.billed << block;
                made += ids.size();
                continue;
            } catch (const DbError& e) {
                // A lost connection took the whole run: it ends here, with what happened,
                // instead of trying each reading on a dead connection.
                if (e.isConnectionLost()) throw;
            }
        }
        if (!mark)
            mark.emplace(db, S("UPDATE 单元抄表信息 SET 单据生成 = 1, 单据ID = ?, 附加费单据ID = COALESCE(?, 附加费单据ID) "
                               "WHERE ID = ? AND COALESCE(单据生成, 0) = 0"));
        for (qsizetype i = from; i < to; ++i) {
            const BillingCandidate& c = candidates.at(i);
            BilledReading b;
            b.linkId = c.link;
            b.rowId = c.id;
            const bool billed = run.row([&] {
                const BillingRows r = billingValues(c, scope, precision);
                b.receivableId = insert.add(r.reading);
                if (r.surcharge) b.surchargeId = insert.add(*r.surcharge);
                if (beforeBillingMarkHook()) beforeBillingMarkHook()(c.id);
                if (mark->execute({b.receivableId, b.surchargeId > 0 ? QVariant(b.surchargeId) : QVariant(), c.id}) != 1)
                    throw DbError::refusal(changedReadingRefusal(c.meter));
            });
            if (!billed) {
                result.failure = run.failure();
                result.failedLink = c.link;
                result.failedMeter = c.meter;
                break;
            }
            madeOneByOne += b.surchargeId > 0 ? 2 : 1;
            result.billed << b;
        }
    }
    // The readings' marks change neither their rows nor a column a read plans on (the
    // save that wrote the rows gathered their statistics): only the receivables count.
    db.statisticsAfterLargeWrite(made + madeOneByOne, {S("WYZJ")});
    run.commit();
    return result;
}

} // namespace energy
