/*
 * Reads, checks and writes the fee items in SetupSFXM. insert() and update() run validate() before
 * touching the database, then hand refusals back as an Outcome with a message, while other
 * database errors are thrown on to the caller. update() and remove() do their lookup, their usage
 * check and their write inside one Transaction, so that a code still carried by another table in
 * kReferences is neither renamed nor deleted. Returns before tx.commit() leave that transaction
 * uncommitted.
 */
#include "reference/feeitems.h"

#include <algorithm>

#include "common/db.h"
#include "common/usage.h"
#include "reference/hierarchy.h"

namespace reference::feeitems {

namespace {

// readRecord() fetches these columns by position, 0 to 10, so the order here and the indexes there
// must change together.
const QString kSelect =
    QStringLiteral("SELECT ID, DH, XM, 显示名称, 收费类别, 对应科目, 应税科目, 票据类型, 税率, bz, 终止日期 FROM SetupSFXM");

Record readRecord(const QSqlQuery& q)
{
    Record r;
    r.id = q.value(0).toLongLong();
    r.code = q.value(1).toString().trimmed();
    r.name = q.value(2).toString();
    r.displayName = q.value(3).toString();
    r.category = q.value(4).toString().trimmed();
    r.account = q.value(5).toString().trimmed();
    r.taxAccount = q.value(6).toString().trimmed();
    r.receiptType = q.value(7).toString().trimmed();
    // A NULL rate stays unset in the record instead of becoming zero; rateText() shows it as "0".
    if (!q.value(8).isNull()) r.rate = Decimal::fromVariant(q.value(8));
    r.remarks = q.value(9).toString();
    r.endDate = toDate(q.value(10));
    return r;
}

// Returns a reference into the record, avoiding a string copy per comparison; it is valid as long
// as the record is. Order::Code leaves the switch and falls to the code.
const QString& sortKey(const Record& r, Order o)
{
    switch (o) {
    case Order::Name: return r.name;
    case Order::Account: return r.account;
    case Order::Category: return r.category;
    case Order::ReceiptType: return r.receiptType;
    case Order::Code: break;
    }
    return r.code;
}

// The tables of other areas that store a fee-item code.
const QList<UseSite> kReferences = {
    {"WYZJ", "ZJ_LX", "应收款"},
    {"WYZQ", "QC_LX", "期初欠款"},
    {"合同收费标准设置", "收费项目代号", "合同收费标准"},
    {"合同支付方式设置", "收费项目代号", "合同支付方式"},
    {"票据开票数据", "收费项目代号", "票据明细"},
    {"单元表具设置", "项目ID", "单元表具设置"},
    {"单元表具设置", "附加费项目ID", "单元表具设置"},
    {"税控盘收费项目设置", "DH", "税控盘收费项目设置"},
};

Outcome failed(const QString& message)
{
    return ::Outcome::refused<Outcome>(message);
}

// Needs text that validate() has accepted, because the parse result is dereferenced without a
// test. Blank text is stored as 0, not as NULL.
QVariant rateValue(const QString& typed)
{
    const QString t = typed.trimmed();
    return QVariant::fromValue(t.isEmpty() ? Decimal(0) : *Decimal::parse(t));
}

} // namespace

// The order counts: the editor checks the first entry for a new item. The texts count too, since
// they are compared with the stored column; a changed caption no longer matches older rows.
QStringList categories()
{
    return {QStringLiteral("日常收费"), QStringLiteral("代收费"),   QStringLiteral("其它"),     QStringLiteral("停车收费"),
            QStringLiteral("装修收费"), QStringLiteral("分等收费"), QStringLiteral("进户收费"), QStringLiteral("押金")};
}

QStringList receiptTypes()
{
    return {QStringLiteral("发票"), QStringLiteral("收据")};
}

QList<Record> list(Db& db, Order order)
{
    QList<Record> out;
    // Reading by ID and then sorting stably keeps items with equal keys in ID order: of two items
    // in one category, ID 3 stays before ID 7.
    QSqlQuery q = db.exec(kSelect + QStringLiteral(" ORDER BY ID"));
    while (q.next()) out << readRecord(q);
    // Sorted here so that both back ends give the same order whatever their collation.
    std::stable_sort(out.begin(), out.end(),
                     [order](const Record& a, const Record& b) { return codeLengthLess(sortKey(a, order), sortKey(b, order)); });
    return out;
}

QString rateText(const std::optional<Decimal>& rate)
{
    return rate ? rate->toString(2) : QStringLiteral("0");
}

// Returns the message of the first check that fails, or an empty string when all pass. A blank
// rate is accepted.
QString validate(const Input& in)
{
    if (in.code.trimmed().isEmpty()) return QStringLiteral("请输入收费项目代号！");
    if (in.name.trimmed().isEmpty()) return QStringLiteral("请输入收费项目名称项目！");
    if (in.account.trimmed().isEmpty()) return QStringLiteral("请选择收费项目对应科目！");
    if (in.displayName.trimmed().isEmpty()) return QStringLiteral("请输入显示名称！");
    if (!in.rate.trimmed().isEmpty()) {
        const std::optional<Decimal> rate = Decimal::parse(in.rate.trimmed());
        if (!rate) return QStringLiteral("税率必须是数字，请重新输入！");
        // A proper number can still be refused here if it does not suit the column it is stored
        // in.
        if (const QString why = numberColumnRefusal(QStringLiteral("税率"), *rate, NumberColumn::Money); !why.isEmpty()) return why;
    }
    return QString();
}

Outcome insert(Db& db, const Input& in)
{
    if (const QString m = validate(in); !m.isEmpty()) return failed(m);
    const QString code = in.code.trimmed();
    const QString taken = QStringLiteral("该代号已存在，不能新增！");
    // The unique key on DH decides, so two workstations saving one code at once cannot both succeed.
    try {
        const qint64 id =
            db.insert(QStringLiteral("INSERT INTO SetupSFXM (DH, XM, bz, 对应科目, 显示名称, 收费类别, 票据类型, 税率, 应税科目) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {code, in.name, textOrNull(in.remarks), in.account.trimmed(), in.displayName.trimmed(),
                       textOrNull(in.category), textOrNull(in.receiptType), rateValue(in.rate), textOrNull(in.taxAccount.trimmed())});
        return Outcome{{true, QString()}, id};
    } catch (const DbError& e) {
        // Tested before the general refusal so that a duplicate code gets its own message. Errors
        // of neither kind are rethrown.
        if (e.isUniqueViolation()) return failed(taken);
        if (e.isRefusal()) return failed(e.text());
        throw;
    }
}

Outcome update(Db& db, qint64 id, const Input& in)
{
    if (const QString m = validate(in); !m.isEmpty()) return failed(m);
    const QString code = in.code.trimmed();
    Transaction tx(db);
    const QVariant stored = db.scalar(QStringLiteral("SELECT DH FROM SetupSFXM WHERE ID = ?"), {id});
    if (!stored.isValid()) return failed(QStringLiteral("该收费项目已被删除，保存失败！"));
    // Both codes are trimmed before they are compared, so a stored "A1 " against a typed "A1" does
    // not count as a rename and skips the usage check.
    const QString oldCode = stored.toString().trimmed();
    const QString taken = QStringLiteral("该代号已存在，不能修改！");
    if (code != oldCode) {
        // A new code typed over the old one renames this item; the unique key keeps it off
        // another item's code, and a code other rows still carry is not renamed.
        if (const QString used = usage(db, oldCode); !used.isEmpty())
            return failed(QStringLiteral("收费项目代号【%1】已有%2记录，不能修改代号！").arg(oldCode, used));
    }
    QString sql = QStringLiteral("UPDATE SetupSFXM SET DH = ?, XM = ?, bz = ?, 对应科目 = ?, 显示名称 = ?, 税率 = ?, 应税科目 = ?");
    QVariantList binds{code,
                       in.name,
                       textOrNull(in.remarks),
                       in.account.trimmed(),
                       in.displayName.trimmed(),
                       rateValue(in.rate),
                       textOrNull(in.taxAccount.trimmed())};
    // With no button checked the column is left out of the statement, so the stored value is kept
    // instead of being overwritten with nothing.
    if (!in.category.isEmpty()) {
        sql += QStringLiteral(", 收费类别 = ?");
        // Values are bound by position: each one has to be appended together with its placeholder,
        // and the ID last, for the WHERE clause.
        binds << in.category;
    }
    if (!in.receiptType.isEmpty()) {
        sql += QStringLiteral(", 票据类型 = ?");
        binds << in.receiptType;
    }
    sql += QStringLiteral(" WHERE ID = ?");
    binds << id;
    try {
        // The row is looked up above, but the count is tested as well: an update that does not hit
        // exactly one row is answered as a deleted item.
        if (db.execute(sql, binds) != 1) return failed(QStringLiteral("该收费项目已被删除，保存失败！"));
    } catch (const DbError& e) {
        if (e.isUniqueViolation()) return failed(taken);
        if (e.isRefusal()) return failed(e.text());
        throw;
    }
    tx.commit();
    return Outcome{{true, QString()}, id};
}

// The result is the label of a place that uses the code, worded to fit before "记录" in the callers'
// messages; they take an empty result as not in use.
QString usage(Db& db, const QString& code)
{
    return firstUse(db, kReferences, code);
}

Outcome remove(Db& db, qint64 id)
{
    Transaction tx(db);
    QSqlQuery q = db.exec(QStringLiteral("SELECT DH, XM FROM SetupSFXM WHERE ID = ?"), {id});
    if (!q.next()) return Outcome{{true, QString()}, id}; // already gone: nothing left to delete
    const QString code = q.value(0).toString().trimmed();
    const QString name = q.value(1).toString().trimmed();
    // The other tables hold the code, not the ID, which is why the row is read before the check.
    // The delete follows in the same transaction.
    if (const QString used = usage(db, code); !used.isEmpty())
        return failed(QStringLiteral("收费项目【%1 %2】已有%3记录，不能删除！").arg(code, name, used));
    db.execute(QStringLiteral("DELETE FROM SetupSFXM WHERE ID = ?"), {id});
    tx.commit();
    return Outcome{{true, QString()}, id};
}

} // namespace reference::feeitems
