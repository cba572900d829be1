#include "energy/apportioning.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSet>
#include <optional>

#include "common/db.h"
#include "common/schema.h"
#include "common/text.h"
#include "energy/meterrules.h"
#include "property/buildings.h"
#include "receivables/monthclosing.h"
#include "receivables/receivablestate.h"
#include "receivables/receivablewriter.h"
#include "receivables/transitions.h"

namespace energy {

namespace {

QString fixedText(const QVariant& v, int places)
{
    return v.isNull() ? QString() : Decimal::fromVariant(v).toString(places);
}

QVariant numberOrNull(const QString& text)
{
    return text.trimmed().isEmpty() ? QVariant() : leadingNumber(text).toDbValue();
}

QString shareMonthRefusal(const QString& month)
{
    return month + S("已经封帐,不能再生成该月份的应收帐款");
}

} // namespace

void createApportioning(Db& db)
{
    schema::createTable(db, S("差额分摊"), S("CREATE TABLE 差额分摊 (ID {bigid}, 总表编号 {text}, 表具编号 {text}, 年月 VARCHAR(6), 分摊金额 {money})"));
    const char* const columns[][2] = {{"管理处", "{text}"}, {"种类", "{text}"},        {"自用耗量", "{dec}"},      {"自用金额", "{money}"},
                                      {"固定补贴金额", "{money}"}, {"合同编号", "{text}"}, {"分摊数", "{dec}"},   {"单价", "{dec}"},
                                      {"分摊日期", "{datetime}"}, {"分摊人", "{text}"},  {"单据生成", "{int}"},   {"单据生成日期", "{datetime}"},
                                      {"单据生成人", "{text}"}};
    for (const auto& c : columns) schema::addColumn(db, S("差额分摊"), S(c[0]), S(c[1]));
    schema::createIndex(db, S("ux_差额分摊_总表月表具"), S("差额分摊"), S("总表编号, 年月, 表具编号"), true);
}

QList<ApportionMaster> apportionMasters(Db& db, const ApportionScope& scope)
{
    // A master's meter reading (no link) when it has one, else its link reading.
    QSqlQuery q = db.exec(
        S("SELECT r.ID, r.耗量, r.应收, r.表具编号, r.单据生成, r.帐单金额, "
          "(SELECT MIN(a.属性) FROM 单元表具设置 k JOIN 表具属性设置 a ON a.编号 = k.表具属性编号 WHERE k.表具编号 = r.表具编号 AND k.分摊 = 1) "
          "FROM 单元抄表信息 r WHERE r.管理处 = ? AND r.年月 = ? AND r.表具种类 = ? "
          "AND r.表具编号 IN (SELECT m.对应总表 FROM 电表设置 m WHERE m.对应总表 IS NOT NULL AND m.对应总表 <> '') "
          "AND EXISTS (SELECT 1 FROM 单元表具设置 k WHERE k.表具编号 = r.表具编号 AND k.分摊 = 1) "
          "AND (r.设置ID IS NULL OR NOT EXISTS (SELECT 1 FROM 单元抄表信息 o WHERE o.管理处 = r.管理处 AND o.年月 = r.年月 "
          "AND o.表具种类 = r.表具种类 AND o.表具编号 = r.表具编号 AND o.设置ID IS NULL)) "
          "ORDER BY r.表具编号, r.ID"),
        {scope.office, scope.month, scope.kind});
    QList<ApportionMaster> rows;
    QSet<QString> seen;
    while (q.next()) {
        const QString number = nullableText(q.value(3));
        if (seen.contains(number)) continue; // two link readings of one master: the first
        seen.insert(number);
        ApportionMaster m;
        m.readingId = q.value(0).toLongLong();
        m.meter = number;
        m.attribute = nullableText(q.value(6));
        m.consumption = fixedText(q.value(1), 4);
        m.amount = fixedText(q.value(2), 2);
        m.bill = fixedText(q.value(5), 2);
        m.posted = q.value(4).toInt() != 0;
        rows << std::move(m);
    }
    return rows;
}

namespace {

// The unit, building and customer of a share line through its meter link `k`, and
// the building's address text; a saved line's link is the one valid in the month.
const QString kSharePlace =
    S("LEFT JOIN 室表 s ON s.S_ID = k.单元ID LEFT JOIN 楼表 l ON l.L_ID = s.L_ID LEFT JOIN 合同信息 c ON c.合同编号 = k.合同编号 ");
QString shareAddressSql()
{
    return buildingAddressSql(S("l"));
}

// The master's direct sub-meters' readings of the month with a consumption, each
// reading through its own link valid in the month, on the office's units; none while
// the master has saved shares of the month (so that an empty list asks for them).
ShareList freshShares(Db& db, const ApportionScope& scope, const QString& master)
{
    const Dialect& d = db.dialect();
    ShareList list;
    QVariantList binds{scope.office, scope.month, scope.kind, master};
    binds << linkMonthBinds(scope.month) << master << scope.month << scope.office << scope.kind;
    // Each reading through its own link: a sub-meter on two units gives two lines. The
    // links are looked up by the master's sub-meters, through their index: a plain join
    // let PostgreSQL read every link of the installation for each master, a save of an
    // office's month growing with the square of its meters. Kept prepared: the screen
    // runs it on every master clicked.
    db.runKept(S("SELECT m.电表编号, r.耗量, r.应收, r.固定补贴金额, r.单价, k.合同编号, s.室, c.对方单位, %1 "
                 "FROM 电表设置 m %4 JOIN 单元抄表信息 r ON r.设置ID = k.设置ID %2"
                 "WHERE l.管理处 = ? AND r.年月 = ? AND r.表具种类 = ? AND m.对应总表 = ? AND r.耗量 <> 0 AND %3 "
                 "AND NOT EXISTS (SELECT 1 FROM 差额分摊 a WHERE a.总表编号 = ? AND a.年月 = ? AND a.管理处 = ? AND a.种类 = ?) "
                 "ORDER BY m.电表编号, k.设置ID")
                   .arg(shareAddressSql(), kSharePlace, linkCountsInSql(d, S("k")),
                        d.joinEachByIndex(S("单元表具设置"), S("k"), S("k.表具编号 = m.电表编号"))),
               binds, [&](QSqlQuery& fresh) {
                   while (fresh.next()) {
                       ShareLine l;
                       l.meter = nullableText(fresh.value(0));
                       l.unit = fresh.value(8).toString() + nullableText(fresh.value(6));
                       l.customer = nullableText(fresh.value(7));
                       l.ownConsumption = fixedText(fresh.value(1), 3);
                       const Decimal subsidy = fresh.value(3).isNull() ? Decimal() : Decimal::fromVariant(fresh.value(3));
                       l.ownUse = fresh.value(2).isNull() ? QString() : (Decimal::fromVariant(fresh.value(2)) - subsidy).toString(2);
                       l.subsidy = fixedText(fresh.value(3), 2);
                       l.price = fixedText(fresh.value(4), 2);
                       const QString contract = nullableText(fresh.value(5));
                       l.contract = contract.isEmpty() ? S("0") : contract;
                       list.lines << std::move(l);
                   }
               });
    return list;
}

} // namespace

ShareList apportionShares(Db& db, const ApportionScope& scope, const QString& master)
{
    const Dialect& d = db.dialect();
    ShareList list;
    // The fresh list first, in one statement: most masters clicked have no saved shares.
    // It comes empty when they have (or when no sub-meter has a consumption).
    ShareList fresh = freshShares(db, scope, master);
    if (!fresh.lines.isEmpty()) return fresh;
    QSqlQuery saved = db.exec(
        S("SELECT a.ID, a.表具编号, a.自用耗量, a.自用金额, a.固定补贴金额, a.分摊数, a.单价, a.分摊金额, a.单据生成, a.合同编号, s.室, c.对方单位, %1 "
          "FROM 差额分摊 a LEFT JOIN 单元表具设置 k ON k.设置ID = (SELECT MIN(k2.设置ID) FROM 单元表具设置 k2 WHERE k2.表具编号 = a.表具编号 "
          "AND k2.表具种类 = a.种类 AND COALESCE(k2.合同编号, '0') = COALESCE(a.合同编号, '0') AND %2) %3"
          "WHERE a.管理处 = ? AND a.年月 = ? AND a.种类 = ? AND a.总表编号 = ? ORDER BY a.ID, a.表具编号")
            .arg(shareAddressSql(), linkCountsInSql(d, S("k2")), kSharePlace),
        QVariantList{} << linkMonthBinds(scope.month) << scope.office << scope.month << scope.kind << master);
    while (saved.next()) {
        ShareLine l;
        l.meter = nullableText(saved.value(1));
        l.unit = saved.value(12).toString() + nullableText(saved.value(10));
        l.customer = nullableText(saved.value(11));
        l.ownConsumption = fixedText(saved.value(2), 3);
        l.ownUse = fixedText(saved.value(3), 2);
        l.subsidy = fixedText(saved.value(4), 2);
        l.quantity = fixedText(saved.value(5), 3);
        l.price = fixedText(saved.value(6), 2);
        l.share = fixedText(saved.value(7), 2);
        l.posted = saved.value(8).toInt() != 0;
        l.contract = nullableText(saved.value(9));
        l.shareId = saved.value(0).toLongLong();
        list.lines << std::move(l);
    }
    if (list.lines.isEmpty()) return fresh;
    list.saved = true;
    return list;
}

QList<ApportionLine> apportionLinesOf(const QList<ShareLine>& lines)
{
    QList<ApportionLine> out;
    out.reserve(lines.size());
    for (const ShareLine& l : lines) out << ApportionLine{leadingNumber(l.ownUse), leadingNumber(l.subsidy)};
    return out;
}

namespace {

// The lines a save stores (own consumption not 0), checked before anything is written:
// their indexes, or the refusal.
QList<int> linesToSave(const QList<ShareLine>& lines)
{
    QList<int> saved;
    QSet<QString> meters;
    for (int i = 0; i < lines.size(); ++i) {
        const ShareLine& l = lines.at(i);
        if (leadingNumber(l.ownConsumption).isZero()) continue;
        const QString& meter = l.meter;
        if (meters.contains(meter)) throw DbError::refusal(S("下级表") + meter + S("在本月有两条抄见数，不能保存分摊!"));
        meters.insert(meter);
        for (const QString* figure : {&l.quantity, &l.price, &l.share})
            if (!figure->trimmed().isEmpty()) {
                const QString refusal = numberColumnRefusal(S("下级表") + meter, leadingNumber(*figure), NumberColumn::Money);
                if (!refusal.isEmpty()) throw DbError::refusal(refusal);
            }
        saved << i;
    }
    return saved;
}

QString sharesSavedRefusal(const QString& master)
{
    return S("上级表") + master + S("本月的分摊数据已经保存，请重新选择上级表!");
}

} // namespace

namespace {

// Inserts the master's lines to save (their indexes) as its shares of the month; a
// broken key (shares saved before or meanwhile) refuses the master. The new IDs by
// line index, as the inserts give them back.
QHash<int, qint64> insertMasterShares(Db& db, const ApportionScope& scope, const MasterLines& master, const QList<int>& toSave,
                                      const QDateTime& now, const QString& userName)
{
    static const QStringList columns{S("管理处"),   S("年月"),     S("种类"),         S("总表编号"), S("表具编号"),
                                     S("自用耗量"), S("自用金额"), S("固定补贴金额"), S("合同编号"), S("分摊数"),
                                     S("单价"),     S("分摊金额"), S("分摊日期"),     S("分摊人")};
    QList<QVariantList> rows;
    rows.reserve(toSave.size());
    for (int i : toSave) {
        const ShareLine& l = master.lines.at(i);
        rows << QVariantList{scope.office,
                             scope.month,
                             scope.kind,
                             master.master,
                             l.meter,
                             numberOrNull(l.ownConsumption),
                             numberOrNull(l.ownUse),
                             numberOrNull(l.subsidy),
                             textOrNull(l.contract),
                             numberOrNull(l.quantity),
                             numberOrNull(l.price),
                             numberOrNull(l.share),
                             dateTimeParam(now),
                             userName};
    }
    QList<qint64> ids;
    try {
        // Kept prepared on the connection, as the master's lines are: a month's masters are
        // saved one after another with lines of a few sizes, and PostgreSQL then neither
        // prepares nor frees the insert on every save.
        ids = db.insertRowsReturningIds(S("差额分摊"), columns, rows, S("ID"), Db::Keep::Prepared);
    } catch (const DbError& e) {
        if (e.isUniqueViolation()) throw DbError::refusal(sharesSavedRefusal(master.master));
        throw;
    }
    QHash<int, qint64> byLine;
    for (qsizetype n = 0; n < ids.size(); ++n) byLine.insert(toSave.at(n), ids.at(n));
    return byLine;
}

} // namespace

ShareSaveRun saveShareRun(Db& db, const ApportionScope& scope, const QList<MasterLines>& masters, const QString& userName)
{
    ShareSaveRun result;
    if (!isMonthText(scope.month) && !masters.isEmpty()) {
        result.failedMaster = 0;
        result.failure = DbError::refusal(monthFormatRefusal());
        return result;
    }
    // Every master's lines are checked before the run: a refused master ends the run
    // there, with the masters before it saved.
    QList<QList<int>> toSave;
    toSave.reserve(masters.size());
    for (int m = 0; m < masters.size(); ++m) {
        try {
            toSave << linesToSave(masters.at(m).lines);
        } catch (const DbError& e) {
            result.failedMaster = m;
            result.failure = e;
            break;
        }
    }
    if (toSave.isEmpty()) return result;

    const QDateTime now = QDateTime::currentDateTime();
    // One transaction for the run, a save point for each master: the key (总表编号,
    // 年月, 表具编号) refuses shares saved before or meanwhile, and only that master
    // is rolled back.
    RowRun run(db);
    QList<qint64> readings;
    readings.reserve(toSave.size());
    for (int m = 0; m < toSave.size(); ++m) {
        QHash<int, qint64> ids;
        const bool ok = run.row([&] { ids = insertMasterShares(db, scope, masters.at(m), toSave.at(m), now, userName); });
        if (!ok) {
            result.failedMaster = m;
            result.failure = run.failure();
            break;
        }
        result.ids << ids;
        readings << masters.at(m).readingId;
    }
    // The saved masters' readings are marked in one statement for the whole run.
    if (!readings.isEmpty())
        db.execute(S("UPDATE 单元抄表信息 SET 分摊 = 1 WHERE ") + db.dialect().inIdList(S("ID")), {db.dialect().idListParam(readings)});
    qint64 shares = 0;
    for (const QHash<int, qint64>& ids : result.ids) shares += ids.size();
    db.statisticsAfterLargeWrite(shares, {S("差额分摊"), S("单元抄表信息")});
    run.commit();
    return result;
}

QHash<int, qint64> saveShares(Db& db, const ApportionScope& scope, const QString& master, qint64 masterReadingId,
                              const QList<ShareLine>& lines, const QString& userName)
{
    if (!isMonthText(scope.month)) throw DbError::refusal(monthFormatRefusal());
    const QList<int> toSave = linesToSave(lines);
    // One master, one transaction: the shares as the inserts give their IDs back and the
    // master's reading marked, nothing read again; the mark goes to the server with the
    // commit.
    Transaction tx(db);
    const QHash<int, qint64> ids =
        insertMasterShares(db, scope, MasterLines{master, masterReadingId, lines}, toSave, QDateTime::currentDateTime(), userName);
    tx.commitAfter(S("UPDATE 单元抄表信息 SET 分摊 = 1 WHERE ID = ?"), {masterReadingId});
    return ids;
}

void undoShares(Db& db, const ApportionScope& scope, const QString& master, qint64 masterReadingId)
{
    Transaction tx(db);
    if (db.exists(S("SELECT 1 FROM 差额分摊 WHERE 管理处 = ? AND 年月 = ? AND 种类 = ? AND 总表编号 = ? AND COALESCE(单据生成, 0) <> 0"),
                  {scope.office, scope.month, scope.kind, master}))
        throw DbError::refusal(S("上级表") + master + S("的分摊数已经生成应收帐，不能恢复分摊!"));
    db.execute(S("DELETE FROM 差额分摊 WHERE 管理处 = ? AND 年月 = ? AND 种类 = ? AND 总表编号 = ?"), {scope.office, scope.month, scope.kind, master});
    db.execute(S("UPDATE 单元抄表信息 SET 分摊 = 0 WHERE ID = ?"), {masterReadingId});
    tx.commit();
}

QString postingClosedRefusal(Db& db, const ApportionScope& scope)
{
    // The office's closing alone decides, whatever department closed it or signed in.
    if (MonthClosing::readForOffice(db, scope.office).blocksMonth(scope.month)) return shareMonthRefusal(scope.month);
    return {};
}

QString shareNote(const QString& share)
{
    return S(" ，[差额分摊数：") + share + S("]");
}

Decimal shareSurcharge(const Decimal& share, const Decimal& ratePercent, Precision precision)
{
    return (ratePercent * share / Decimal(100)).round(precisionPlaces(precision));
}

namespace {

struct ShareLink {
    QString item, itemName, surchargeItem, rateText;
    bool surcharge = false;
    Decimal rate;
};

struct PostedRow {
    qint64 id = 0;
    Decimal amount, surcharge;
    QString note;
};

// The first receivable of the contract, meter, item and month, and whether it is open.
std::optional<PostedRow> monthReceivable(Db& db, const ApportionScope& scope, const QString& item, const QString& contract, const QString& meter,
                                         bool* open)
{
    QSqlQuery q = db.exec(S("SELECT w.ZJ_ID, w.ZJ_JE, w.费用说明, w.附加费, CASE WHEN %1 THEN 1 ELSE 0 END FROM WYZJ w "
                            "WHERE w.ZJ_CNY = ? AND w.ZJ_LX = ? AND w.合同编号 = ? AND w.表具编号 = ? ORDER BY w.ZJ_ID")
                              .arg(receivables::condition(receivables::State::Open, S("w"))),
                          {scope.month, item, contract, meter});
    if (!q.next()) return std::nullopt;
    *open = q.value(4).toInt() == 1;
    return PostedRow{q.value(0).toLongLong(), Decimal::fromVariant(q.value(1)), Decimal::fromVariant(q.value(3)), nullableText(q.value(2))};
}

} // namespace

PostingResult postShares(Db& db, const ApportionScope& scope, const QString& master, qint64 masterReadingId,
                         const QList<ShareLine>& lines, Precision precision, const QString& userName)
{
    PostingResult result;
    // A month that is no month is refused as such, not compared with the closing.
    if (!isMonthText(scope.month)) {
        result.message = monthFormatRefusal();
        return result;
    }
    result.message = postingClosedRefusal(db, scope);
    if (!result.message.isEmpty()) return result;
    result.ok = true; // from here on `stop` says where a run stopped
    for (int i = 0; i < lines.size(); ++i) {
        const ShareLine& l = lines.at(i);
        const QString& meter = l.meter;
        const QString& contract = l.contract;
        const qint64 shareId = l.shareId;
        if (shareId <= 0 || contract.isEmpty() || l.posted) continue;
        const QString& shareText = l.share;
        const Decimal share = leadingNumber(shareText);

        Transaction tx(db);
        const QString closed = postingClosedRefusal(db, scope);
        if (!closed.isEmpty()) {
            result.stop = closed;
            return result;
        }
        // Marked first: a share another user posted meanwhile is passed over.
        const int marked = db.execute(S("UPDATE 差额分摊 SET 单据生成 = 1, 单据生成日期 = ?, 单据生成人 = ? WHERE ID = ? AND COALESCE(单据生成, 0) = 0"),
                                      {dateTimeParam(QDateTime::currentDateTime()), userName, shareId});
        if (marked != 1) continue;
        QSqlQuery lq = db.exec(S("SELECT k.项目ID, f.xm, k.收附加费, k.附加费项目ID, k.附加费费率 FROM 单元表具设置 k JOIN SetupSFXM f ON f.DH = k.项目ID "
                                 "WHERE k.表具种类 = ? AND k.表具编号 = ? AND k.合同编号 = ? ORDER BY k.设置ID"),
                               {scope.kind, meter, contract});
        if (!lq.next()) {
            result.skipped << meter;
            continue; // rolled back: the share stays unposted
        }
        ShareLink link{nullableText(lq.value(0)), nullableText(lq.value(1)), nullableText(lq.value(3)),
                       lq.value(4).isNull() ? QString() : plainNumber(Decimal::fromVariant(lq.value(4))), lq.value(2).toInt() != 0,
                       lq.value(4).isNull() ? Decimal() : Decimal::fromVariant(lq.value(4))};
        lq.finish();
        if (link.surcharge && link.surchargeItem.isEmpty()) {
            result.stop = S("下级表") + meter + S("的表具设置收附加费，但没有附加费项目，请先设置附加费项目。");
            return result;
        }
        bool open = false;
        const std::optional<PostedRow> row = monthReceivable(db, scope, link.item, contract, meter, &open);
        if (!row) {
            result.stop = S("发现还有客户未生成本月对应项目的应收帐，请先在抄见数输入里生成应收帐。");
            return result;
        }
        if (!open) {
            result.stop = S("下级表") + meter + S("本月的应收帐已经收款或处理，不能再加差额分摊数。");
            return result;
        }
        const Decimal amount = row->amount + share;
        // A row collected or processed since it was read is left: stopped as above.
        if (receivables::addApportionedShareToOpen(db, row->id, amount, share, row->note + shareNote(shareText)) != 1) {
            result.stop = S("下级表") + meter + S("本月的应收帐已经收款或处理，不能再加差额分摊数。");
            return result;
        }
        if (link.surcharge) {
            const Decimal s = shareSurcharge(share, link.rate, precision);
            const QString piece = link.itemName + S("差额分摊数") + shareText + S("×") + link.rateText + S("%");
            bool surchargeOpen = false;
            const std::optional<PostedRow> extra = monthReceivable(db, scope, link.surchargeItem, contract, meter, &surchargeOpen);
            if (!extra) {
                receivables::NewReceivable r;
                r.set("ZJ_LX", link.surchargeItem)
                    .amount(s, true)
                    .set("附加费率", link.rateText.isEmpty() ? QVariant() : link.rate.toDbValue()) // as the link holds it
                    .set("附加费", s.toDbValue())
                    .set("费用说明", piece)
                    .set("ZJ_CNY", scope.month)
                    .set("合同编号", contract)
                    .set("表具编号", meter);
                receivables::addReceivable(db, r, receivables::Numbering::Unnumbered); // without a receivable number
            } else if (!surchargeOpen ||
                       receivables::addApportionedSurchargeToOpen(db, extra->id, extra->amount + s, extra->surcharge + s,
                                                                  extra->note + S(",") + piece) != 1) {
                result.stop = S("下级表") + meter + S("本月的附加费应收帐已经收款或处理，不能再加差额分摊数。");
                return result;
            }
        }
        tx.commit();
        result.posted << i;
    }
    Transaction tx(db);
    if (!result.skipped.isEmpty() ||
        db.exists(S("SELECT 1 FROM 差额分摊 WHERE 管理处 = ? AND 年月 = ? AND 种类 = ? AND 总表编号 = ? AND COALESCE(单据生成, 0) = 0"),
                  {scope.office, scope.month, scope.kind, master}))
        return result;
    db.execute(S("UPDATE 单元抄表信息 SET 单据生成 = 1 WHERE ID = ?"), {masterReadingId});
    tx.commit();
    result.masterPosted = true;
    return result;
}

} // namespace energy
