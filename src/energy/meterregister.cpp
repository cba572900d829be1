/*
 * Reads and writes meter rows, with the checks that need the database done beside the writes they
 * protect. The input is a row that readMeterPanel has already checked; saveMeter then settles the
 * master and level from what is stored and not from what the panel says. Each refusal is thrown
 * before the commit, so a caller gets either the whole change or an exception. The tree query and
 * the subtree shift rest on the ordering and the walk in the rules code.
 */
#include "energy/meterregister.h"

#include "common/db.h"
#include "common/text.h"
#include "common/usage.h"

namespace energy {

namespace {

// The order is a contract: readMeter picks the 20 columns by position, and the insert in saveMeter
// binds number, office and kind, then its 17 values in this same order. A new column must be added
// in all these places.
const char* const kMeterColumns = "电表编号, 管理处, 种类, 器具名称, 规格, 属性, 安装日期, 初始数, 谷时初始数, 固定补贴数, 按耗量, 启用日期, "
                                  "状态, 停用日期, 停用原因, 倍率, 对应总表, 类型, 分时电表, 单价测算";

} // namespace

QString takenNumberMessage(const QString& number)
{
    return S("[") + number + S("] 编号已经存在，请输入新的编号。");
}

bool meterNumberTaken(Db& db, const QString& number)
{
    // Looks through the whole table, since a number is unique across offices and kinds.
    return db.exists(S("SELECT 1 FROM 电表设置 WHERE 电表编号 = ?"), {number});
}

QList<TreeMeter> registerTreeMeters(Db& db, const QString& office, const QString& kind)
{
    // buildRegisterTree needs this order: a master has to come before its sub-meters or they are
    // dropped from the tree.
    QSqlQuery q = db.exec(S("SELECT 电表编号, 器具名称, 对应总表, 类型, 状态, 属性 FROM 电表设置 WHERE 管理处 = ? AND 种类 = ? "
                            "ORDER BY 类型, 电表编号"),
                          {office, kind});
    QList<TreeMeter> list;
    while (q.next())
        list << TreeMeter{q.value(0).toString(), nullableText(q.value(1)), nullableText(q.value(2)), q.value(3).toInt(),
                          !q.value(4).isNull() && q.value(4).toInt() == 1, nullableText(q.value(5))};
    return list;
}

std::optional<StoredMeter> readMeter(Db& db, const QString& number)
{
    QSqlQuery q = db.exec(S("SELECT %1 FROM 电表设置 WHERE 电表编号 = ?").arg(S(kMeterColumns)), {number});
    if (!q.next()) return std::nullopt;
    StoredMeter m;
    MeterRow& r = m.row;
    r.number = q.value(0).toString();
    m.office = q.value(1).toString();
    m.kind = q.value(2).toString();
    r.name = nullableText(q.value(3));
    r.model = nullableText(q.value(4));
    r.attribute = nullableText(q.value(5));
    r.installed = toDate(q.value(6));
    r.initial = Decimal::fromVariant(q.value(7));
    r.valleyInitial = Decimal::fromVariant(q.value(8));
    // Left unset when Null, so that no subsidy and a subsidy of 0 stay different.
    if (!q.value(9).isNull()) r.subsidy = Decimal::fromVariant(q.value(9));
    r.byConsumption = q.value(10).toInt() == 1;
    r.started = toDate(q.value(11));
    m.stateNull = q.value(12).isNull();
    r.inUse = !m.stateNull && q.value(12).toInt() == 1;
    r.stopped = toDate(q.value(13));
    r.stopReason = nullableText(q.value(14));
    // A missing multiplier counts as 1, and a missing level below as level 1; a 0 here would wipe
    // out every consumption multiplied by it.
    r.multiplier = q.value(15).isNull() ? Decimal(1) : Decimal::fromVariant(q.value(15));
    r.master = nullableText(q.value(16));
    r.level = q.value(17).isNull() ? 1 : q.value(17).toInt();
    // toInt() turns Null into 0, which is also a real value, so the flag keeps the two apart. The
    // same goes for the estimation below.
    m.timeOfUseNull = q.value(18).isNull();
    r.timeOfUse = q.value(18).toInt();
    m.estimationNull = q.value(19).isNull();
    r.estimation = q.value(19).toInt();
    return m;
}

// First settles office, kind, master and level by mode, then checks a move, writes the row and
// last shifts the subtree. The transaction opens before the first read, so the checks and writes
// belong together.
int saveMeter(Db& db, MeterSaveMode mode, const QString& office, const QString& kind, const MeterRow& in)
{
    // A new meter belongs to an office and a kind for good: without them no tree would show it.
    if (mode == MeterSaveMode::Add && (office.trimmed().isEmpty() || kind.trimmed().isEmpty()))
        throw DbError::refusal(S("请先选择管理处(项目)和表具类型！"));
    MeterRow row = in;
    Transaction tx(db);
    QString storedOffice = office, storedKind = kind;
    int storedLevel = 1;
    if (mode != MeterSaveMode::Add) {
        QSqlQuery q = db.exec(S("SELECT 管理处, 种类, 类型, 对应总表 FROM 电表设置 WHERE 电表编号 = ?"), {row.number});
        if (!q.next()) throw DbError::refusal(S("表具【") + row.number + S("】已经不存在，请重新选择！"));
        // For Edit and Move the office and kind passed in give way to the stored ones, so the
        // master is looked for where the meter really is.
        storedOffice = q.value(0).toString();
        storedKind = q.value(1).toString();
        storedLevel = q.value(2).isNull() ? 1 : q.value(2).toInt();
        if (mode == MeterSaveMode::Edit) {
            // An edit ignores the panel's master and level; only a move may change them, because
            // the sub-meters must shift along.
            row.master = nullableText(q.value(3));
            row.level = storedLevel;
        }
    }
    QStringList shifted;
    int difference = 0;
    if (mode != MeterSaveMode::Edit) {
        // The master must be a meter of the same office and kind; the level follows from it.
        if (!row.master.isEmpty()) {
            QSqlQuery q = db.exec(S("SELECT 类型 FROM 电表设置 WHERE 电表编号 = ? AND 管理处 = ? AND 种类 = ?"), {row.master, storedOffice, storedKind});
            if (!q.next()) throw DbError::refusal(S("上级表具号非法,请重新选择表具!"));
            // One below the master: under a master of level 2 the meter gets 3. A master without a
            // stored level counts as 1.
            row.level = (q.value(0).isNull() ? 1 : q.value(0).toInt()) + 1;
        } else {
            row.level = 1;
        }
    }
    // Must come after the master is settled: an edit may just have taken one from the store that
    // the panel did not have. A sub-meter has no time-of-use measuring or estimation mode of its
    // own.
    if (!row.master.isEmpty()) {
        row.timeOfUse = 0;
        row.estimation = 0;
    }
    if (mode == MeterSaveMode::Move) {
        QList<MeterPlace> places;
        QSqlQuery q = db.exec(S("SELECT 电表编号, 对应总表, 类型 FROM 电表设置 WHERE 管理处 = ? AND 种类 = ?"), {storedOffice, storedKind});
        while (q.next()) places << MeterPlace{q.value(0).toString(), nullableText(q.value(1)), q.value(2).toInt()};
        // Takes all meters of the office and kind, since the subtree can reach to any depth. A
        // master lying inside the meter's own subtree is refused here, before anything is written.
        const LevelShift s = levelShift(places, row.number, row.master, row.level);
        if (!s.refusal.isEmpty()) throw DbError::refusal(s.refusal);
        shifted = s.descendants;
        difference = s.difference;
    }

    // Shared by the insert and the update, so the order must match both the column list from 器具名称
    // on and the SET list. An unset subsidy is bound as a typed Null.
    const QVariantList values{textOrNull(row.name), textOrNull(row.model), textOrNull(row.attribute), dateParam(row.installed),
                              row.initial.toDbValue(), row.valleyInitial.toDbValue(),
                              row.subsidy ? row.subsidy->toDbValue() : QVariant(QMetaType(QMetaType::QString)), row.byConsumption ? 1 : 0,
                              dateParam(row.started), row.inUse ? 1 : 0, dateParam(row.stopped), textOrNull(row.stopReason),
                              row.multiplier.toDbValue(), textOrNull(row.master), row.level, row.timeOfUse, row.estimation};
    if (mode == MeterSaveMode::Add) {
        if (db.exists(S("SELECT 1 FROM 电表设置 WHERE 电表编号 = ?"), {row.number}))
            throw DbError::refusal(takenNumberMessage(row.number));
        QVariantList binds{row.number, office, kind};
        binds << values;
        try {
            db.execute(S("INSERT INTO 电表设置 (%1) VALUES (%2)").arg(S(kMeterColumns), bindMarks(binds.size())), binds);
        } catch (const DbError& e) {
            // Another session can store the same number between the check above and this insert;
            // the key then refuses it, and the user gets the same message.
            if (e.isUniqueViolation()) throw DbError::refusal(takenNumberMessage(row.number));
            throw;
        }
    } else {
        QVariantList binds = values;
        // The number goes last, for the mark in the WHERE clause.
        binds << row.number;
        db.execute(S("UPDATE 电表设置 SET 器具名称 = ?, 规格 = ?, 属性 = ?, 安装日期 = ?, 初始数 = ?, 谷时初始数 = ?, 固定补贴数 = ?, "
                     "按耗量 = ?, 启用日期 = ?, 状态 = ?, 停用日期 = ?, 停用原因 = ?, 倍率 = ?, 对应总表 = ?, 类型 = ?, 分时电表 = ?, "
                     "单价测算 = ? WHERE 电表编号 = ?"),
                   binds);
    }
    // The meter itself got its new level in the update, so just its descendants move. If it went
    // from level 2 to 4, the difference is 2 and a child at 3 becomes 5. The test for an empty
    // list also avoids an IN () without members.
    if (!shifted.isEmpty() && difference != 0) {
        // The difference is bound first because its mark stands before those of the IN list.
        QVariantList binds{difference};
        for (const QString& n : shifted) binds << n;
        db.execute(S("UPDATE 电表设置 SET 类型 = 类型 + ? WHERE 电表编号 IN (%1)").arg(bindMarks(shifted.size())), binds);
    }
    tx.commit();
    // For Add and Move this can differ from the level passed in.
    return row.level;
}

// Sub-meters are looked for first, then unit links, then readings, so the message names the first
// obstacle found. Nothing is removed along with the meter.
void deleteMeter(Db& db, const QString& number)
{
    Transaction tx(db);
    if (db.exists(S("SELECT 1 FROM 电表设置 WHERE 对应总表 = ?"), {number}))
        throw DbError::refusal(S("编号为【") + number + S("】的计量器具有下级计量器具,\n请先删除全部下级器具,然后删除上级计量器具!"));
    static const QList<UseSite> sites = {{"单元表具设置", "表具编号", "单元关联"}, {"单元抄表信息", "表具编号", "抄表记录"}};
    if (const QString what = firstUse(db, sites, number); !what.isEmpty())
        throw DbError::refusal(S("编号为【") + number + S("】的计量器具已经有") + what + S(",不能删除!"));
    db.execute(S("DELETE FROM 电表设置 WHERE 电表编号 = ?"), {number});
    tx.commit();
}

} // namespace energy
