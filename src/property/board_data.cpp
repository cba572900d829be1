#include "property/board_data.h"

#include <QSqlQuery>
#include <QSet>
#include <QSqlRecord>

#include "common/db.h"

namespace property::boarddata {

namespace {

int g_loadQueries = 0;

// A floor number as text: "3" for a stored 3 (or 3.0 where a back end hands a number back).
QString floorText(const QVariant& v)
{
    if (v.isNull()) return QString();
    const QString s = v.toString().trimmed();
    if (const auto d = Decimal::parse(s)) return d->toPlainString();
    return s;
}

} // namespace

namespace {

// A date as the read hands it back: a date value (PostgreSQL) or ISO text (SQLite),
// read without a format parser; anything else goes the general way.
QDate quickDate(const QVariant& v)
{
    if (v.isNull()) return QDate();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString();
        if (s.size() >= 10 && s.at(4) == QLatin1Char('-') && s.at(7) == QLatin1Char('-')) {
            auto num = [&](int from, int n) {
                int x = 0;
                for (int i = from; i < from + n; ++i) {
                    const int d = s.at(i).unicode() - '0';
                    if (d < 0 || d > 9) return -1;
                    x = x * 10 + d;
                }
                return x;
            };
            const QDate d(num(0, 4), num(5, 2), num(8, 2));
            if (d.isValid()) return d;
        }
    }
    return toDate(v);
}

QString intText(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong: return QString::number(v.toLongLong());
    default: return floorText(v);
    }
}

} // namespace

property::board::Input load(Db& db, const QString& officeCode, const QList<int>& buildingIds, const QDate& date,
                            const QDateTime& holdingsAt)
{
    g_loadQueries = 0;
    property::board::Input in;
    if (buildingIds.isEmpty()) return in;
    // Each date test compares the stored column itself with a bound date, so that an
    // index can serve it: "on or before the day" is "before the next day", "after the
    // day" is "on or after the next day"; both hold for date and date-time columns.
    const QVariant next = dateParam(date.addDays(1));

    // The office's buildings of the range in use on the date.
    QVariantList binds{officeCode};
    for (int id : buildingIds) binds << id;
    binds << next << next;
    QSqlQuery bq = db.exec(QStringLiteral("SELECT L_ID, 楼编号, 地址1, 字1, 地址2, 字2, 地址3, 字3, 地址4, 字4 FROM 楼表 "
                                          "WHERE 管理处 = ? AND L_ID IN (%1) AND (开始日期 IS NULL OR 开始日期 < ?) "
                                          "AND (终止日期 IS NULL OR 终止日期 >= ?)")
                               .arg(bindMarks(buildingIds.size())),
                           binds);
    ++g_loadQueries;
    QVariantList ids;
    while (bq.next()) {
        property::board::BuildingRec b;
        b.id = bq.value(0).toInt();
        b.number = nullableText(bq.value(1));
        for (int i = 0; i < 8; ++i) b.parts[i] = nullableText(bq.value(2 + i));
        ids << b.id;
        in.buildings.append(std::move(b));
    }
    if (in.buildings.isEmpty()) return in;

    // Business types by code: a short list, read once rather than joined to every unit.
    QHash<QString, QPair<QString, QString>> types;
    QSqlQuery tq = db.exec(QStringLiteral("SELECT 业态编号, 业态名称, 颜色 FROM 业态表设置"));
    ++g_loadQueries;
    while (tq.next()) types.insert(nullableText(tq.value(0)), {nullableText(tq.value(1)), nullableText(tq.value(2))});

    // The units of those buildings in use on the date, each with the letting state
    // that holds on it (a unit with two such states comes twice).
    const QString units = bindMarks(ids.size());
    const QString unitValid = QStringLiteral("s.L_ID IN (%1) AND (s.开始日期 IS NULL OR s.开始日期 < ?) "
                                             "AND (s.结束日期 IS NULL OR s.结束日期 >= ?)")
                                  .arg(units);
    QVariantList unitBinds = ids;
    unitBinds << next << next;
    binds = QVariantList{next, next} + unitBinds;
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT s.S_ID, s.L_ID, s.室, s.层次, s.建筑面积, z.ID, z.状态, z.商铺业态, z.业态编号, s.装修日期, s.业主编号 "
                       "FROM 室表 s LEFT JOIN 单元出租状态 z ON z.单元ID = s.S_ID AND z.设置日期 < ? "
                       "AND (z.终止日期 IS NULL OR z.终止日期 >= ?) WHERE ") +
            unitValid,
        binds);
    ++g_loadQueries;
    // Room for an office as large as the last one read, so that the lists do not
    // grow step by step.
    static int lastUnits = 0;
    in.units.reserve(lastUnits);
    in.states.reserve(lastUnits);
    QSet<qint64> unitsSeen;
    unitsSeen.reserve(lastUnits);
    QHash<qint64, QString> floors; // one text per floor number
    while (q.next()) {
        const qint64 unitId = q.value(0).toLongLong();
        const qsizetype seen = unitsSeen.size();
        unitsSeen.insert(unitId);
        if (unitsSeen.size() != seen) {
            property::board::UnitRec u;
            u.id = unitId;
            u.buildingId = q.value(1).toInt();
            u.no = nullableText(q.value(2));
            const QVariant floor = q.value(3);
            if (floor.typeId() == QMetaType::Int || floor.typeId() == QMetaType::LongLong) {
                auto f = floors.find(floor.toLongLong());
                if (f == floors.end()) f = floors.insert(floor.toLongLong(), QString::number(floor.toLongLong()));
                u.floor = *f;
            } else {
                u.floor = intText(floor);
            }
            u.area = Decimal::fromVariant(q.value(4));
            u.fitOut = quickDate(q.value(9));
            u.ownerNo = nullableText(q.value(10));
            in.units.append(std::move(u));
        }
        const QVariant zid = q.value(5);
        if (zid.isNull()) continue;
        // Every state read holds on the date; where two do, the later row wins.
        property::board::StateRec st;
        st.id = zid.toLongLong();
        st.unitId = unitId;
        st.set = date;
        st.state = nullableText(q.value(6)).trimmed();
        st.businessText = nullableText(q.value(7));
        st.businessCode = nullableText(q.value(8));
        const auto type = types.constFind(st.businessCode);
        if (type != types.cend()) {
            st.businessName = type->first;
            st.businessColour = type->second;
        }
        in.states.append(std::move(st));
    }

    lastUnits = int(in.units.size());

    // Contract links not ended by the date, whatever their start, with their contract
    // and tenant on record; the start is read for the boards that need a started link.
    binds = QVariantList{next} + unitBinds;
    QSqlQuery lq = db.exec(
        QStringLiteral("SELECT l.单元ID, l.合同ID, l.起始日期, c.客户编号, k.客户名称, k.行业, k.客户属性, "
                       "c.合同编号, c.合同名称 FROM 合同单元信息 l JOIN 室表 s ON s.S_ID = l.单元ID "
                       "JOIN 合同信息 c ON c.ID = l.合同ID JOIN 客户信息 k ON k.客户编号 = c.客户编号 "
                       "WHERE (l.终止日期 IS NULL OR l.终止日期 >= ?) AND ") +
            unitValid,
        binds);
    ++g_loadQueries;
    while (lq.next()) {
        property::board::LinkRec l;
        l.unitId = lq.value(0).toLongLong();
        l.contractId = lq.value(1).toLongLong();
        l.start = toDate(lq.value(2));
        l.customerNo = nullableText(lq.value(3));
        l.customerName = nullableText(lq.value(4));
        l.trade = nullableText(lq.value(5));
        l.customerAttribute = nullableText(lq.value(6));
        l.contractNo = nullableText(lq.value(7));
        l.contractName = nullableText(lq.value(8));
        in.links.append(std::move(l));
    }

    // The owners' holdings current at that moment, of owners on record.
    if (holdingsAt.isValid()) {
        binds = QVariantList{dateTimeParam(holdingsAt)} + unitBinds;
        QSqlQuery hq = db.exec(QStringLiteral("SELECT h.ID, h.S_ID, h.业主编号, o.业主姓名, o.业主属性 FROM 业主产业 h "
                                              "JOIN 室表 s ON s.S_ID = h.S_ID JOIN 业主信息 o ON o.业主编号 = h.业主编号 "
                                              "WHERE (h.中止日期 IS NULL OR h.中止日期 > ?) AND ") +
                                   unitValid,
                               binds);
        ++g_loadQueries;
        while (hq.next())
            in.holdings.append({hq.value(0).toLongLong(), hq.value(1).toLongLong(), nullableText(hq.value(2)), nullableText(hq.value(3)),
                                nullableText(hq.value(4))});
    }
    return in;
}

std::optional<ContractDetail> contractDetail(Db& db, qint64 unitId, const QDate& date)
{
    if (!db.tableExists(QStringLiteral("合同单元信息")) || !db.tableExists(QStringLiteral("合同信息")) ||
        !db.tableExists(QStringLiteral("客户信息")))
        return std::nullopt;
    const Dialect& d = db.dialect();
    const QString day = dateKeyOf(date);
    QSqlQuery q = db.exec(QStringLiteral("SELECT c.合同编号, c.合同名称, c.起租日期, c.终止日期, k.备注, k.简称 FROM 合同单元信息 l "
                                         "JOIN 合同信息 c ON c.ID = l.合同ID JOIN 客户信息 k ON k.客户编号 = c.客户编号 "
                                         "WHERE l.单元ID = ? AND (l.终止日期 IS NULL OR %2 >= ?) "
                                         "ORDER BY CASE WHEN %1 > ? THEN 1 ELSE 0 END, "
                                         "CASE WHEN l.起始日期 IS NULL THEN 0 ELSE 1 END DESC, l.起始日期 DESC, c.ID DESC")
                                  .arg(d.dateKey(QStringLiteral("l.起始日期")), d.dateKey(QStringLiteral("l.终止日期"))) +
                              d.limit(1),
                          {unitId, day, day});
    if (!q.next()) return std::nullopt;
    ContractDetail c;
    c.contractNo = nullableText(q.value(0));
    c.contractName = nullableText(q.value(1));
    c.start = toDate(q.value(2));
    c.end = toDate(q.value(3));
    c.remark = nullableText(q.value(4));
    c.signName = nullableText(q.value(5));
    return c;
}

FixedFeeLines& fixedFeeLines()
{
    static FixedFeeLines read;
    return read;
}

QList<FeeLine> feeLines(Db& db, const QString& contractNo)
{
    QList<FeeLine> out;
    if (const FixedFeeLines& fixed = fixedFeeLines()) out = fixed(db, contractNo);
    if (db.tableExists(QStringLiteral("商户营业额采集信息")) && db.tableExists(QStringLiteral("提成模式设置"))) {
        QSqlQuery q = db.exec(QStringLiteral("SELECT x.XM, t.提成固定额, t.提成比例, t.营业额, t.应收金额 FROM 商户营业额采集信息 t "
                                             "JOIN SetupSFXM x ON x.DH = t.收费项目代号 JOIN 提成模式设置 m ON m.编号 = t.提成模式编号 "
                                             "WHERE t.合同编号 = ? AND t.单据生成 = 1 ORDER BY t.数据年月"),
                              {contractNo});
        while (q.next()) {
            const QString turnover = Decimal::fromVariant(q.value(3)).toString(2);
            const QString what = !q.value(1).isNull() ? QStringLiteral("提成固定额：") + Decimal::fromVariant(q.value(1)).toPlainString() +
                                                            QStringLiteral("，营业额：") + turnover
                                                      : QStringLiteral("提成比例：") + Decimal::fromVariant(q.value(2)).toString(2) +
                                                            QStringLiteral("%，营业额：") + turnover;
            const QString due = nullableMoneyText(q.value(4));
            out.append({nullableText(q.value(0)), what, due, due});
        }
    }
    return out;
}

void attributeColours(Db& db, const QString& table, QList<AttributeColour>& into)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT 编号, 性质, 颜色 FROM %1 ORDER BY 编号").arg(checkedSqlName(table)));
    while (q.next()) {
        const QString code = nullableText(q.value(0));
        bool ok = false;
        const qint64 colour = nullableText(q.value(2)).trimmed().toLongLong(&ok);
        if (!ok) throw DbError(QStringLiteral("%1【%2】的颜色为空或不是数字").arg(table, code));
        into.append({code, nullableText(q.value(1)), colour});
    }
}

// A stored moment as the read hands it back, the same way: ISO text with or without a
// time of day read by hand, date and date-time values as they are.
QDateTime storedMoment(const QVariant& v)
{
    if (v.isNull()) return QDateTime();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString();
        const QDate d = quickDate(v);
        if (!d.isValid()) return toDateTime(v);
        // Kept in UTC: only its day and time of day are read, and a local moment costs a zone look-up.
        if (s.size() == 10) return QDateTime(d, QTime(0, 0), Qt::UTC);
        if (s.size() >= 19 && (s.at(10) == QLatin1Char(' ') || s.at(10) == QLatin1Char('T')) && s.at(13) == QLatin1Char(':')) {
            const auto two = [&](int at) { return (s.at(at).unicode() - '0') * 10 + (s.at(at + 1).unicode() - '0'); };
            const QTime t(two(11), two(14), two(17));
            if (t.isValid() && s.size() == 19) return QDateTime(d, t, Qt::UTC);
        }
        return toDateTime(v);
    }
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0), Qt::UTC);
    return toDateTime(v);
}

PeriodInput loadPeriod(Db& db, const QStringList& officeCodes, const QDate& from, const QDate& to)
{
    PeriodInput in;
    if (officeCodes.isEmpty() || !from.isValid() || !to.isValid()) return in;
    QVariantList offices;
    for (const QString& c : officeCodes) offices << c;
    const QString marks = bindMarks(offices.size());
    // Before the day after the period; after the start of its first day; for ends
    // counted through their own day, after the start of the day before.
    const QVariant afterEnd = dateParam(to.addDays(1));
    const QVariant first = dateParam(from);
    const QVariant dayBefore = dateParam(from.addDays(-1));

    // The units with their state rows (a unit without one comes once, with nulls).
    QSqlQuery uq = db.exec(QStringLiteral("SELECT s.S_ID, s.L_ID, s.建筑面积, s.开始日期, s.结束日期, z.ID, z.设置日期, z.状态 FROM 室表 s "
                                          "JOIN 楼表 b ON b.L_ID = s.L_ID "
                                          "LEFT JOIN 单元出租状态 z ON z.单元ID = s.S_ID AND z.设置日期 < ? "
                                          "WHERE s.开始日期 IS NOT NULL AND s.开始日期 < ? AND (s.结束日期 IS NULL OR s.结束日期 > ?) "
                                          "AND b.管理处 IN (%1) ORDER BY s.S_ID")
                               .arg(marks),
                           QVariantList{afterEnd, afterEnd, first} + offices);
    qint64 lastUnit = 0;
    bool anyUnit = false;
    while (uq.next()) {
        const qint64 unitId = uq.value(0).toLongLong();
        if (!anyUnit || unitId != lastUnit) {
            PeriodUnit u;
            u.rec.id = unitId;
            u.rec.buildingId = uq.value(1).toInt();
            u.rec.area = Decimal::fromVariant(uq.value(2));
            u.start = storedMoment(uq.value(3));
            u.end = storedMoment(uq.value(4));
            u.rec.start = u.start.date();
            u.rec.end = u.end.date();
            in.units.append(std::move(u));
            lastUnit = unitId;
            anyUnit = true;
        }
        if (uq.value(5).isNull()) continue;
        PeriodState st;
        st.rec.id = uq.value(5).toLongLong();
        st.rec.unitId = unitId;
        st.set = storedMoment(uq.value(6));
        st.rec.set = st.set.date();
        st.hasState = !uq.value(7).isNull();
        st.rec.state = uq.value(7).toString();
        in.states.append(std::move(st));
    }

    QSqlQuery lq = db.exec(QStringLiteral("SELECT l.单元ID, l.合同ID, l.起始日期, l.终止日期, c.起租日期, c.终止日期, c.合同中止日期 "
                                          "FROM 合同单元信息 l JOIN 合同信息 c ON c.ID = l.合同ID "
                                          "WHERE c.区域代号 IN (%1) AND c.起租日期 < ? AND l.起始日期 < ? "
                                          "AND (l.终止日期 IS NULL OR l.终止日期 > ?) "
                                          "AND (c.终止日期 IS NULL OR c.终止日期 > ? OR c.合同中止日期 IS NULL OR c.合同中止日期 > ?)")
                               .arg(marks),
                           offices + QVariantList{afterEnd, afterEnd, dayBefore, dayBefore, dayBefore});
    while (lq.next()) {
        PeriodLink l;
        l.rec.unitId = lq.value(0).toLongLong();
        l.rec.contractId = lq.value(1).toLongLong();
        l.start = storedMoment(lq.value(2));
        l.end = storedMoment(lq.value(3));
        l.contractStart = storedMoment(lq.value(4));
        l.contractEnd = storedMoment(lq.value(5));
        l.contractStop = storedMoment(lq.value(6));
        l.rec.start = l.start.date();
        l.rec.end = l.end.date();
        in.links.append(std::move(l));
    }
    return in;
}

int lastLoadQueryCount()
{
    return g_loadQueries;
}

} // namespace property::boarddata
