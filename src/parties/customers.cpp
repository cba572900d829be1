/*
 * Reads and writes the 客户信息 table and the tables tied to its customers. Lists that pair a column
 * name with a Customer member drive insert, update and load, so the three agree on which column
 * holds which field. The type picks the company or the person list for writing, while loading uses
 * a merged one. Contracts and parking registrations refer to a customer by number, the rename
 * history by ID. Deletes, renames and inserts of typed numbers open their own Transaction and take
 * effect only on reaching commit; updateCustomer is a single statement.
 */
#include "parties/customers.h"

#include "common/usage.h"
#include "common/db.h"
#include "common/numbering.h"
#include "common/session.h"

namespace parties::customers {

namespace {

// The member pointer lets one loop read or write any listed field as c.*col.field. The name is
// UTF-8 and goes through QString::fromUtf8 before it enters the SQL.
struct Col {
    const char* name;
    QString Customer::*field;
};

// Columns of each type that the insert writes and the update rewrites (name excluded).
const QList<Col>& companyColumns()
{
    static const QList<Col> cols = {
        {"简称", &Customer::shortName},      {"客户名称_Eng", &Customer::nameEn}, {"公司性质", &Customer::nature},
        {"行业", &Customer::industry},       {"注册资金", &Customer::capital},    {"企业代码", &Customer::enterpriseCode},
        {"法人代表", &Customer::legalRep},   {"注册地址", &Customer::regAddress}, {"主营范围", &Customer::business},
        {"员工人数", &Customer::staffCount}, {"联系电话", &Customer::phone},      {"联系人", &Customer::contact},
        {"备注", &Customer::remark},         {"税号", &Customer::taxNo},          {"账号", &Customer::account},
        {"客户属性", &Customer::attribute},
    };
    return cols;
}

const QList<Col>& personColumns()
{
    static const QList<Col> cols = {
        {"联系电话", &Customer::phone}, {"身份证号码", &Customer::idCard},  {"主营范围", &Customer::business},
        {"备注", &Customer::remark},    {"客户属性", &Customer::attribute},
    };
    return cols;
}

const QList<Col>& allColumns()
{
    static const QList<Col> cols = [] {
        // The company list already holds every person column except 身份证号码, so only that one and
        // the columns common to all customers are appended. A new person column missing from the
        // company list has to be appended here too, or loadCustomer will not read it.
        QList<Col> c = companyColumns();
        c.append({"身份证号码", &Customer::idCard});
        c.append({"客户编号", &Customer::number});
        c.append({"客户类别", &Customer::type});
        c.append({"区域", &Customer::office});
        c.append({"客户名称", &Customer::name});
        return c;
    }();
    return cols;
}

} // namespace

// One series over the whole table, whatever prefix each number carries; numbers
// typed by hand are stepped over.
RunningNumberSeries numberSeries(const QString& prefix)
{
    // With prefix "A", serial 42 becomes "A-000042"; without a prefix it is "000042". Typed
    // numbers have no serial, so the serial column alone cannot show that one is taken; hence the
    // look into 客户编号.
    return RunningNumberSeries::bySerialColumn(QStringLiteral("客户信息"), QStringLiteral("流水号"),
                                               prefix.isEmpty() ? QString() : prefix + QLatin1Char('-'), 6)
        .skippingNumbersIn(QStringLiteral("客户编号"));
}

bool insertCustomer(Db& db, Customer& c, bool automatic, const QString& userName, const QDate& today)
{
    const bool company = c.type == kCompany;
    const QList<Col>& cols = company ? companyColumns() : personColumns();
    // names and fixed run in parallel, and insertRow fills positions 1 (number) and 2 (serial) by
    // index, so reordering either list breaks the binding. A company row ends with 8 + 16 = 24
    // columns, a person's with 8 + 5 = 13.
    QStringList names = {QStringLiteral("区域"),     QStringLiteral("客户编号"), QStringLiteral("流水号"),       QStringLiteral("客户类别"),
                         QStringLiteral("客户名称"), QStringLiteral("合同"),     QStringLiteral("首次输入日期"), QStringLiteral("输入人")};
    QVariantList fixed = {c.office, QVariant(), QVariant(), c.type, c.name, 0, dateParam(today), textOrNull(userName)};
    for (const Col& col : cols) {
        names << QString::fromUtf8(col.name);
        fixed << textOrNull(c.*col.field);
    }
    const QString sql = QStringLiteral("INSERT INTO 客户信息 (%1) VALUES (%2)").arg(names.join(QLatin1Char(',')), bindMarks(names.size()));
    auto insertRow = [&](const QString& number, const QVariant& serial) {
        QVariantList binds = fixed;
        binds[1] = number;
        binds[2] = serial;
        return db.insert(sql, binds);
    };

    if (automatic) {
        const QString prefix = DocumentNumberPrefix(db, kNumberingType, Session::current(), today);
        // The row is written inside the callback, with the number and serial handed to it.
        // c.number and c.serial are set only after insertNext returns, so an exception leaves them
        // as they were.
        const RunningNumber row = numberSeries(prefix).insertNext(db, [&](const RunningNumber& n) { c.id = insertRow(n.text, n.serial); });
        c.number = row.text;
        c.serial = row.serial;
        return true;
    }

    c.number = c.number.trimmed();
    if (c.number.isEmpty()) throw DbError::refusal(QStringLiteral("客户编号不能为空，请输入客户编号！"));
    c.serial = QVariant();
    if (db.exists(QStringLiteral("SELECT 1 FROM 客户信息 WHERE 客户编号 = ?"), {c.number})) return false;
    // Another session can take the number between the check above and this insert. The unique
    // violation then gives the same answer as the check, false, while other database errors go on
    // to the caller.
    try {
        Transaction tx(db);
        c.id = insertRow(c.number, QVariant());
        tx.commit();
    } catch (const DbError& e) {
        if (e.isUniqueViolation()) return false;
        throw;
    }
    return true;
}

// Columns outside the type's list are not in the SET clause and keep their stored values: saving
// an individual leaves 税号 as it was. The id is bound last because its mark stands after those of
// the SET list.
bool updateCustomer(Db& db, const Customer& c)
{
    const QList<Col>& cols = c.isCompany() ? companyColumns() : personColumns();
    QStringList sets;
    QVariantList binds;
    for (const Col& col : cols) {
        sets << QString::fromUtf8(col.name) + QStringLiteral(" = ?");
        binds << textOrNull(c.*col.field);
    }
    binds << c.id;
    return db.execute(QStringLiteral("UPDATE 客户信息 SET %1 WHERE ID = ?").arg(sets.join(QLatin1Char(','))), binds) > 0;
}

std::optional<Customer> loadCustomer(Db& db, qint64 id)
{
    QStringList names;
    for (const Col& col : allColumns()) names << QString::fromUtf8(col.name);
    QSqlQuery q = db.exec(QStringLiteral("SELECT ID, 流水号, %1 FROM 客户信息 WHERE ID = ?").arg(names.join(QLatin1Char(','))), {id});
    if (!q.next()) return std::nullopt;
    Customer c;
    c.id = q.value(0).toLongLong();
    c.serial = q.value(1);
    // ID and 流水号 take positions 0 and 1, so the listed columns start at 2. Both loops walk
    // allColumns in the same order, which keeps each value with its field.
    int i = 2;
    for (const Col& col : allColumns()) c.*col.field = nullableText(q.value(i++));
    return c;
}

QString usedBy(Db& db, const QString& number)
{
    // The order matters: a customer with both a contract and a parking registration is reported as
    // still having 合同, the first match.
    static const QList<UseSite> uses = {
        {"合同信息", "客户编号", "合同"},
        {"WYZJ", "客户编号", "应收帐款"},
        {"收费通知单信息", "客户编号", "缴款通知单"},
        {"车位申请登记表", "客户编号", "车位登记"},
    };
    const QString what = firstUse(db, uses, number);
    return what.isEmpty() ? QString() : QStringLiteral("该商户还有%1，不能删除！").arg(what);
}

// The number is read from the row because the other tables refer to it, not to the ID. Check and
// delete share one transaction, and the early returns come before any write. An empty result means
// deleted or already gone, so the caller cannot tell these apart.
QString deleteCustomer(Db& db, qint64 id)
{
    Transaction tx(db);
    const QVariant number = db.scalar(QStringLiteral("SELECT 客户编号 FROM 客户信息 WHERE ID = ?"), {id});
    if (!number.isValid()) return QString(); // already gone
    const QString reason = usedBy(db, number.toString());
    if (!reason.isEmpty()) return reason;
    db.execute(QStringLiteral("DELETE FROM 客户信息 WHERE ID = ?"), {id});
    tx.commit();
    return QString();
}

QList<ListRow> listCustomers(Db& db, const QString& office)
{
    // Without both the unit and the building table the flag is the constant 0 and the query has
    // one mark. With them, the subquery's mark stands in the select list, ahead of the WHERE, so
    // office is bound twice and the lease one must come first.
    QString lease = QStringLiteral("0");
    QVariantList binds;
    if (db.tableExists(QStringLiteral("室表")) && db.tableExists(QStringLiteral("楼表"))) {
        lease = QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM 合同信息 h JOIN 合同类型 t ON t.合同类型编号 = h.合同类型 "
                               "JOIN 合同单元信息 u ON u.合同ID = h.ID JOIN 室表 s ON s.S_ID = u.单元ID JOIN 楼表 l ON l.L_ID = s.L_ID "
                               "WHERE h.客户编号 = c.客户编号 AND t.合同类型 = '租赁合同' AND h.合同中止日期 IS NULL "
                               "AND h.流转结束日期 IS NOT NULL AND h.流转通过 = 1 AND l.管理处 = ?) THEN 1 ELSE 0 END");
        binds << office;
    }
    binds << office;
    // Sorting by length first puts "A-2" before "A-10", which plain text order would reverse.
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT c.ID, c.客户编号, c.客户名称, c.简称, c.客户类别, c.联系人, c.联系电话, c.税号, c.账号, c.客户属性, %1 "
                       "FROM 客户信息 c WHERE c.区域 = ? ORDER BY LENGTH(c.客户编号), c.客户编号, c.客户名称")
            .arg(lease),
        binds);
    QList<ListRow> rows;
    while (q.next()) {
        ListRow r;
        r.id = q.value(0).toLongLong();
        r.number = nullableText(q.value(1));
        r.name = nullableText(q.value(2));
        r.shortName = nullableText(q.value(3));
        r.type = nullableText(q.value(4));
        r.contact = nullableText(q.value(5));
        r.phone = nullableText(q.value(6));
        r.taxNo = nullableText(q.value(7));
        r.account = nullableText(q.value(8));
        r.attribute = nullableText(q.value(9));
        r.leaseInForce = q.value(10).toInt() != 0;
        rows << r;
    }
    return rows;
}

std::optional<qint64> findCustomer(Db& db, SearchMode mode, const QString& typed, const QString& preferOffice)
{
    const QString column = mode == SearchMode::Name        ? QStringLiteral("客户名称")
                           : mode == SearchMode::ShortName ? QStringLiteral("简称")
                                                           : QStringLiteral("身份证号码");
    // "%" and "_" typed into the text act as wildcards; a backslash is taken as it is.
    QString text = typed.trimmed();
    // The backslash is the ESCAPE character, so a typed one is doubled to match itself: a\b is
    // searched as a\\b. The text is bound, never spliced into the SQL. Text that trims to nothing
    // gives "%%", which matches any non-null value.
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    const QString pattern = QLatin1Char('%') + text + QLatin1Char('%');
    // The office only ranks the matches, so a customer of another office is returned when the
    // preferred one has none. The final ID makes the choice definite between equal numbers.
    const QVariant id = db.scalar(QStringLiteral("SELECT ID FROM 客户信息 WHERE %1 %2 ? ESCAPE '\\' "
                                                 "ORDER BY CASE WHEN 区域 = ? THEN 0 ELSE 1 END, LENGTH(客户编号), 客户编号, ID%3")
                                      .arg(column, db.dialect().likeNoCase(), db.dialect().limit(1)),
                                  {pattern, preferOffice});
    if (!id.isValid() || id.isNull()) return std::nullopt;
    return id.toLongLong();
}

std::optional<Change> latestChange(Db& db, qint64 customerId)
{
    // Two changes with the same 变更日期 are decided by the greater ID.
    QSqlQuery q = db.exec(QStringLiteral("SELECT 变更日期, 原客户名称, 新客户名称, 新英文名称, 新客户类别 FROM 客户信息变更 "
                                         "WHERE 客户ID = ? ORDER BY 变更日期 DESC, ID DESC%1")
                              .arg(db.dialect().limit(1)),
                          {customerId});
    if (!q.next()) return std::nullopt;
    Change c;
    c.customerId = customerId;
    c.date = toDateTime(q.value(0));
    c.oldName = nullableText(q.value(1));
    c.newName = nullableText(q.value(2));
    c.newNameEn = nullableText(q.value(3));
    c.newType = nullableText(q.value(4));
    return c;
}

// ch is a copy, so the trimming does not reach the caller's Change. The customer is checked before
// the insert, so a missing one leaves no history row. The new type is written too, and it decides
// which column list later updates of this customer use.
RenameResult saveRename(Db& db, Change ch)
{
    ch.oldName = ch.oldName.trimmed();
    ch.newName = ch.newName.trimmed();
    ch.newNameEn = ch.newNameEn.trimmed();
    Transaction tx(db);
    if (!db.exists(QStringLiteral("SELECT 1 FROM 客户信息 WHERE ID = ?"), {ch.customerId})) return RenameResult::NoCustomer;
    const QVariant when = dateTimeParam(ch.date);
    db.insert(QStringLiteral("INSERT INTO 客户信息变更 (客户ID, 变更日期, 原客户名称, 新客户名称, 新英文名称, 新客户类别) "
                             "VALUES (?, ?, ?, ?, ?, ?)"),
              {ch.customerId, when, ch.oldName, ch.newName, textOrNull(ch.newNameEn), ch.newType});
    db.execute(QStringLiteral("UPDATE 客户信息 SET 客户名称 = ?, 客户名称_Eng = ?, 客户类别 = ? WHERE ID = ?"),
               {ch.newName, textOrNull(ch.newNameEn), ch.newType, ch.customerId});
    tx.commit();
    return RenameResult::Saved;
}

QList<ContractRow> contractsOf(Db& db, const QString& customerNumber)
{
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT ID, 合同编号, 合同名称, 对方单位 FROM 合同信息 WHERE 客户编号 = ? ORDER BY ID"), {customerNumber});
    QList<ContractRow> rows;
    while (q.next())
        rows << ContractRow{q.value(0).toLongLong(), nullableText(q.value(1)), nullableText(q.value(2)), nullableText(q.value(3))};
    return rows;
}

int renameContracts(Db& db, const QString& customerNumber, const QList<qint64>& contractIds, const QString& newName)
{
    const QString name = newName.trimmed();
    // An empty id list would produce "IN ()", which many databases reject as a syntax error.
    if (name.isEmpty() || contractIds.isEmpty()) return 0;
    QStringList marks;
    // The binds follow the marks: name, customer number, then one per id, so three ids make five
    // binds. The customer number in the WHERE keeps an id that belongs to another customer from
    // being renamed.
    QVariantList binds = {name, customerNumber};
    for (qint64 id : contractIds) {
        marks << QStringLiteral("?");
        binds << id;
    }
    Transaction tx(db);
    const int n = db.execute(
        QStringLiteral("UPDATE 合同信息 SET 对方单位 = ? WHERE 客户编号 = ? AND ID IN (%1)").arg(marks.join(QLatin1Char(','))), binds);
    tx.commit();
    return n;
}

int renameParking(Db& db, const QString& customerNumber, const QString& newName)
{
    const QString name = newName.trimmed();
    const QString number = customerNumber.trimmed();
    // A blank number would match the registrations stored with an empty one, and rename owners who
    // are not this customer.
    if (name.isEmpty() || number.isEmpty()) return 0;
    Transaction tx(db);
    const int n = db.execute(QStringLiteral("UPDATE 车位申请登记表 SET 车主姓名 = ? WHERE 客户编号 = ?"), {name, number});
    tx.commit();
    return n;
}

} // namespace parties::customers
