/*
 * Reads, checks and writes management offices, and the separate table holding their editing locks.
 * The box number ties it together: column names, select list, records and bound values all run in
 * box order and must change together. insert and update call validate first, and a refusal comes
 * back as an Outcome with a message and id 0, while other database errors are thrown on to the
 * caller.
 */
#include "reference/offices.h"

#include <algorithm>

#include "common/db.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/usage.h"

namespace reference::offices {

namespace {

// The columns of the editor boxes, in box order.
const char* const kColumns[BoxCount] = {"GYD_DH",       "GYD_Name",     "办公地址",  "GYD_fzrName", "GYD_TEL",        "GYD_WXTEL",
                                        "对应部门代号", "传真",         "联系电话1", "联系电话2",   "管理处基本情况", "GYD_Name_eng",
                                        "办公地址_eng", "结帐差额基数", "单位名称",  "开户银行",    "银行账号"};

// box must lie in 0 to BoxCount - 1, as it indexes kColumns directly.
QString column(int box)
{
    return QString::fromUtf8(kColumns[box]);
}

// Fixes the positions readRecord counts on: GYD_ID at 0, box b at 1 + b, the kind at 1 + BoxCount.
QString selectList()
{
    QStringList cols{QStringLiteral("GYD_ID")};
    for (int b = 0; b < BoxCount; ++b) cols << column(b);
    cols << QStringLiteral("商用物业");
    return cols.join(QStringLiteral(", "));
}

Record readRecord(const QSqlQuery& q)
{
    Record r;
    r.id = q.value(0).toLongLong();
    for (int b = 0; b < BoxCount; ++b) {
        const QVariant v = q.value(1 + b);
        if (v.isNull())
            r.boxes << QString();
        else if (b == BaseAmount)
            r.boxes << Decimal::fromVariant(v).toPlainString();
        else
            r.boxes << v.toString().trimmed();
    }
    const QVariant kind = q.value(1 + BoxCount);
    // A missing kind becomes -1, which validate refuses, so it has to be replaced by a real kind
    // before a save.
    r.kind = kind.isNull() ? -1 : kind.toInt();
    return r;
}

// The tables of other areas that store an office code.
const QList<UseSite> kReferences = {
    {"楼表", "管理处", "楼宇资料"},   {"合同信息", "区域代号", "合同"},
    {"客户信息", "区域", "客户资料"}, {"车位申请登记表", "管理处", "车位申请登记"},
    {"车库名", "管理处", "车库资料"}, {"车位说明表", "管理处", "车位资料"},
};

// The values of the editor columns as they are written, in box order.
QVariantList boxValues(const Input& in)
{
    // Needs input that has passed validate: the parsed base amount is dereferenced directly, so
    // text that is no number must have been refused before.
    QVariantList v;
    for (int b = 0; b < BoxCount; ++b) {
        const QString typed = in.boxes.value(b);
        const QString t = typed.trimmed();
        if (b == Department)
            v << textOrNull(departmentCode(t));
        else if (b == BaseAmount)
            v << (t.isEmpty() ? QVariant() : QVariant::fromValue(*Decimal::parse(t)));
        else if (typed.isEmpty())
            v << textOrNull(typed); // an empty box: no value
        else
            v << QVariant(t.isEmpty() ? QStringLiteral("") : t); // a box of blanks: empty text
    }
    return v;
}

} // namespace

QStringList kinds()
{
    // The position in this list is the number stored in 商用物业, 0 for 居住物业 up to 3 for 商场物业, so
    // reordering it would change the meaning of saved rows.
    return {QStringLiteral("居住物业"), QStringLiteral("商用物业"), QStringLiteral("公租物业"), QStringLiteral("商场物业")};
}

QList<Record> listCurrent(Db& db)
{
    QList<Record> out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM 设置管理处 WHERE 终止日期 IS NULL ORDER BY GYD_ID").arg(selectList()));
    while (q.next()) out << readRecord(q);
    // Code as text (10 before 9), the same on both back ends.
    std::stable_sort(out.begin(), out.end(), [](const Record& a, const Record& b) { return a.boxes[Code] < b.boxes[Code]; });
    return out;
}

std::optional<Record> load(Db& db, qint64 id)
{
    // Only the id is tested, so an office with a 终止日期 is found too, unlike in listCurrent.
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM 设置管理处 WHERE GYD_ID = ?").arg(selectList()), {id});
    if (!q.next()) return std::nullopt;
    return readRecord(q);
}

// Takes the part before the first blank, so 0102 工程部 gives 0102; text without a blank comes back
// whole.
QString departmentCode(const QString& box)
{
    return box.trimmed().section(QLatin1Char(' '), 0, 0).trimmed();
}

// Stops at the first failure. An empty message means the input passed, and that is what insert and
// update test.
Check validate(const Input& in)
{
    // value(b) gives an empty string past the end of the list, so a box missing from the input
    // counts as blank.
    auto blank = [&in](int b) { return in.boxes.value(b).trimmed().isEmpty(); };
    const QString app = Messages::appTitle();
    if (blank(Code)) return {QStringLiteral("项目代号不能为空!"), app, Code};
    if (blank(Name)) return {QStringLiteral("项目名称不能为空!。"), app, Code};
    if (blank(Address)) return {QStringLiteral("项目地址不能为空!。"), app, Code};
    if (blank(Head)) return {QStringLiteral("项目负责人不能为空!。"), app, Code};
    if (blank(Department)) return {QStringLiteral("对应部门不能为空！"), Messages::programName(), Department};
    if (in.kind < 0 || in.kind >= kinds().size()) return {QStringLiteral("请选择项目类别"), app, -1};
    if (!blank(BaseAmount)) {
        const std::optional<Decimal> base = Decimal::parse(in.boxes.value(BaseAmount).trimmed());
        if (!base) return {QStringLiteral("结帐差额基数必须是数字，请重新输入!"), app, BaseAmount};
        if (const QString why = numberColumnRefusal(QStringLiteral("结帐差额基数"), *base, NumberColumn::Money); !why.isEmpty())
            return {why, app, BaseAmount};
    }
    return {};
}

Outcome insert(Db& db, const Input& in, const Session& user)
{
    if (const Check c = validate(in); !c.message.isEmpty()) return Outcome{{false, c.message}, c.title, 0};
    const QString code = in.boxes.value(Code).trimmed();
    const Outcome taken{{false, QStringLiteral("项目代号重复,请重新填写！")}, Messages::programName(), 0};

    QStringList cols;
    for (int b = 0; b < BoxCount; ++b) cols << column(b);
    cols << QStringLiteral("开始日期") << QStringLiteral("终止日期") << QStringLiteral("商用物业") << QStringLiteral("CzyDH")
         << QStringLiteral("UpdateDate");
    QVariantList binds = boxValues(in);
    binds[Code] = code;
    // Same order as the five columns added above. The empty QVariant leaves 终止日期 null, which is
    // what makes listCurrent include the office.
    binds << dateParam(QDate::currentDate()) << QVariant() << in.kind << user.CurrentUserNo << dateTimeParam(QDateTime::currentDateTime());
    try {
        const qint64 id = db.insert(
            QStringLiteral("INSERT INTO 设置管理处 (%1) VALUES (%2)").arg(cols.join(QStringLiteral(", ")), bindMarks(binds.size())), binds,
            QStringLiteral("GYD_ID"));
        return Outcome{{true, QString()}, QString(), id};
    } catch (const DbError& e) {
        // The unique key on GYD_DH (retired offices included) decides, also for two
        // workstations saving one code at once.
        if (e.isUniqueViolation()) return taken;
        if (e.isRefusal()) return Outcome{{false, e.text()}, Messages::appTitle(), 0};
        throw;
    }
}

Outcome update(Db& db, qint64 id, const Input& in, const Session& user)
{
    if (const Check c = validate(in); !c.message.isEmpty()) return Outcome{{false, c.message}, c.title, 0};
    QStringList sets;
    QVariantList binds;
    const QVariantList values = boxValues(in);
    for (int b = 0; b < BoxCount; ++b) {
        if (b == Code) continue; // the code never changes once saved
        sets << column(b) + QStringLiteral(" = ?");
        binds << values.at(b);
    }
    sets << QStringLiteral("开始日期 = ?") << QStringLiteral("终止日期 = ?") << QStringLiteral("商用物业 = ?")
         << QStringLiteral("CzyDH = ?") << QStringLiteral("UpdateDate = ?");
    // id goes last because the mark in the WHERE clause follows those of SET. Code was left out of
    // both lists, so names and values still pair up.
    binds << dateParam(QDate::currentDate()) << QVariant() << in.kind << user.CurrentUserNo << dateTimeParam(QDateTime::currentDateTime())
          << id;
    try {
        if (db.execute(QStringLiteral("UPDATE 设置管理处 SET %1 WHERE GYD_ID = ?").arg(sets.join(QStringLiteral(", "))), binds) != 1)
            return Outcome{{false, QStringLiteral("该项目已被其他用户删除，保存失败！")}, Messages::appTitle(), 0};
    } catch (const DbError& e) {
        if (e.isRefusal()) return Outcome{{false, e.text()}, Messages::appTitle(), 0};
        throw;
    }
    return Outcome{{true, QString()}, QString(), id};
}

// Searches the tables of kReferences for the office code; remove goes ahead only when the result
// is empty.
QString usage(Db& db, const QString& code)
{
    return firstUse(db, kReferences, code);
}

Outcome remove(Db& db, qint64 id)
{
    // The usage check and the delete share one transaction, and only the path that deletes reaches
    // commit.
    Transaction tx(db);
    const QVariant code = db.scalar(QStringLiteral("SELECT GYD_DH FROM 设置管理处 WHERE GYD_ID = ?"), {id});
    if (!code.isValid()) return Outcome{{true, QString()}, QString(), id}; // already gone
    // One arg call fills both places, so a percent mark inside the code is not taken for a place
    // to fill.
    if (const QString used = usage(db, code.toString().trimmed()); !used.isEmpty())
        return Outcome{{false, QStringLiteral("管理处%1已有%2，不能删除！").arg(code.toString().trimmed(), used)}, Messages::programName(),
                       0};
    db.execute(QStringLiteral("DELETE FROM 设置管理处 WHERE GYD_ID = ?"), {id});
    tx.commit();
    return Outcome{{true, QString()}, QString(), id};
}

Lock readLock(Db& db, const QString& code)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT ID, 锁定 FROM 房产信息编辑设定 WHERE 管理处 = ? ORDER BY ID"), {code});
    // Row id 0 stands for no lock row, and saveLock takes it as the sign to insert.
    if (!q.next()) return Lock{2, 0};
    // With several rows for one code the lowest ID counts. A null 锁定 converts to 0 and so reads as
    // not locked.
    return Lock{q.value(1).toInt() != 0 ? 1 : 0, q.value(0).toLongLong()};
}

Lock saveLock(Db& db, qint64 rowId, const QString& code, bool locked, const Session& user)
{
    const QVariant now = dateTimeParam(QDateTime::currentDateTime());
    // If the kept row has been deleted meanwhile, the update changes nothing and control falls
    // through to the insert, so the lock is still stored.
    if (rowId != 0 && db.execute(QStringLiteral("UPDATE 房产信息编辑设定 SET 锁定 = ?, CzyDH = ?, UpdateDate = ? WHERE ID = ?"),
                                 {locked ? 1 : 0, user.CurrentUserNo, now, rowId}) == 1)
        return Lock{locked ? 1 : 0, rowId};
    db.execute(QStringLiteral("INSERT INTO 房产信息编辑设定 (管理处, 锁定, 日期, 设置人, CzyDH, UpdateDate) VALUES (?, ?, ?, ?, ?, ?)"),
               {code, locked ? 1 : 0, now, user.CurrentUserName, user.CurrentUserNo, now});
    // Read back by code, which gives the caller a row id to keep for the next save.
    return readLock(db, code);
}

} // namespace reference::offices
