/*
 * Reads a receipt layout with its elements into one ReceiptLayout value and writes it back. Both
 * lookups go through one reader, which takes the header row first and then fetches the lines,
 * texts and fields by the layout's id. Saving checks the values, works on a copy inside a
 * transaction and stores the header before the elements, because they carry its id. An id of 0
 * means not stored yet and decides between insert and update. Deleting an element and saving the
 * paper are single statements outside that path.
 */
#include "receipts/receiptlayout.h"

#include "common/db.h"
#include "common/text.h"

namespace receipts {

namespace {

// Needs l.id already set and the three lists empty, since the rows are appended. Reading by ID
// keeps the elements in the same order on each load.
void loadElements(Db& db, ReceiptLayout& l)
{
    QSqlQuery q = db.exec(S("SELECT ID, X1, Y1, X2, Y2, W FROM 票据自定义格式线 WHERE 格式ID = ? ORDER BY ID"), {l.id});
    while (q.next()) {
        LayoutLine e;
        e.id = q.value(0).toLongLong();
        e.x1 = q.value(1).toDouble();
        e.y1 = q.value(2).toDouble();
        e.x2 = q.value(3).toDouble();
        e.y2 = q.value(4).toDouble();
        e.w = q.value(5).toInt();
        l.lines << e;
    }
    q.finish();
    QSqlQuery qt = db.exec(S("SELECT ID, 内容, L, T, 字体, 字号, 粗体 FROM 票据自定义格式文字 WHERE 格式ID = ? ORDER BY ID"), {l.id});
    while (qt.next()) {
        LayoutText e;
        e.id = qt.value(0).toLongLong();
        e.text = qt.value(1).toString();
        e.l = qt.value(2).toDouble();
        e.t = qt.value(3).toDouble();
        e.font = qt.value(4).toString();
        e.size = qt.value(5).toDouble();
        e.bold = qt.value(6).toInt() != 0;
        l.texts << e;
    }
    qt.finish();
    QSqlQuery qf =
        db.exec(S("SELECT ID, 内容, L, T, W, 行, 字体, 字号, 粗体 FROM 票据自定义格式内容 WHERE 格式ID = ? ORDER BY ID"), {l.id});
    while (qf.next()) {
        LayoutField e;
        e.id = qf.value(0).toLongLong();
        e.name = qf.value(1).toString();
        e.l = qf.value(2).toDouble();
        e.t = qf.value(3).toDouble();
        e.w = qf.value(4).toDouble();
        e.row = qf.value(5).toInt();
        e.font = qf.value(6).toString();
        e.size = qf.value(7).toDouble();
        e.bold = qf.value(8).toInt() != 0;
        l.fields << e;
    }
}

// The where text becomes part of the statement, so callers pass fixed conditions and hand their
// values over in binds. If several rows match, the one with the lowest ID is taken.
std::optional<ReceiptLayout> readOne(Db& db, const QString& where, const QVariantList& binds)
{
    QSqlQuery q = db.exec(
        S("SELECT ID, 部门编号, 格式名称, 高, 宽, 编号字, 票据管理, 份数 FROM 票据自定义格式 WHERE ") + where + S(" ORDER BY ID"), binds);
    if (!q.next()) return std::nullopt;
    ReceiptLayout l;
    l.id = q.value(0).toLongLong();
    l.dept = q.value(1).toString();
    l.name = q.value(2).toString();
    l.height = q.value(3).toDouble();
    l.width = q.value(4).toDouble();
    l.code = q.value(5).toString();
    l.managed = q.value(6).toInt() != 0;
    l.copies = q.value(7).toInt();
    q.finish(); // one statement at a time on the server's connection
    loadElements(db, l);
    return l;
}

// Writes one kind of element of a layout: new ones are inserted, the others updated in
// place. No stored row is deleted here: the designer deletes an element at once, and a
// row someone else stored meanwhile is theirs.
template <class Element, class Values>
void saveElements(Db& db, qint64 layoutId, const QString& table, const QStringList& columns, QList<Element>& elements, Values values)
{
    // A placeholder cannot stand for a table name, so the name goes into the SQL text and passes
    // through checkedSqlName first.
    const QString name = checkedSqlName(table);
    // For the five line columns this gives (格式ID, X1, Y1, X2, Y2, W) with six placeholders: one
    // for the layout's id and one per column.
    const QString insert =
        S("INSERT INTO %1 (格式ID, %2) VALUES (?%3)").arg(name, columns.join(S(", ")), S(", ?").repeated(columns.size()));
    // The join puts " = ?, " between the columns and the text adds the last " = ?", so X1 and Y1
    // become "X1 = ?, Y1 = ?". The layout id in the condition keeps an element of another layout
    // from being overwritten.
    const QString update = S("UPDATE %1 SET %2 = ? WHERE ID = ? AND 格式ID = ?").arg(name, columns.join(S(" = ?, ")));
    for (Element& e : elements) {
        // The values must come in the order of the column list, as they are bound by position.
        const QVariantList v = values(e);
        if (e.id == 0)
            e.id = db.insert(insert, QVariantList{layoutId} + v);
        else
            db.execute(update, v + QVariantList{e.id, layoutId});
    }
}

} // namespace

QStringList fieldNames()
{
    // The order carries meaning: isLineField goes by position, so a new per-line name has to join
    // the first group and the count there has to grow with it.
    QStringList r;
    for (const char* n : {"项目", "摘要", "计量单位", "数量", "单价", "金额", "税率", "税额", "付款人", "地址", "户名", "合计金额", "大写",
                          "备注", "开票方式", "收款方式", "开票日期", "票据编号", "开票人"})
        r << S(n);
    return r;
}

bool isLineField(const QString& name)
{
    // Positions 0 to 7 run from 项目 to 税额; 付款人 at position 8 is the first value of the whole
    // receipt.
    return fieldNames().mid(0, 8).contains(name);
}

bool hasPayerField(const ReceiptLayout& layout)
{
    for (const LayoutField& f : layout.fields)
        if (f.name == S("付款人") || f.name == S("地址") || f.name == S("户名")) return true;
    return false;
}

QList<LayoutEntry> layoutsOf(Db& db, const QString& dept)
{
    QList<LayoutEntry> r;
    QSqlQuery q = db.exec(S("SELECT ID, 格式名称 FROM 票据自定义格式 WHERE 部门编号 = ? ORDER BY ID"), {dept});
    while (q.next()) r << LayoutEntry{q.value(0).toLongLong(), q.value(1).toString()};
    return r;
}

std::optional<ReceiptLayout> findLayout(Db& db, const QString& dept, const QString& name)
{
    return readOne(db, S("部门编号 = ? AND 格式名称 = ?"), {dept, name});
}

std::optional<ReceiptLayout> loadLayout(Db& db, qint64 id)
{
    return readOne(db, S("ID = ?"), {id});
}

QString layoutRefusal(const ReceiptLayout& l)
{
    // The first broken rule decides the message. The number of copies matters only for a managed
    // layout.
    if (l.name.trimmed().isEmpty()) return S("请输入自定义票据格式名称");
    if (l.managed && l.copies <= 0) return S("必须输入票据入库时的每本票据的票据份数");
    if (l.code.trimmed().isEmpty()) return S("请输入") + l.name + S("的票据类别编号");
    // Written as !(x > 0) so that a NaN is refused too; exactly 10000 still passes.
    if (!(l.height > 0) || !(l.width > 0) || l.height > 10000 || l.width > 10000) return S("纸张的高和宽必须是大于0的毫米数");
    return QString();
}

void saveLayout(Db& db, ReceiptLayout& l)
{
    const QString refusal = layoutRefusal(l);
    if (!refusal.isEmpty()) throw DbError::refusal(refusal);
    ReceiptLayout saved = l; // ids are written back only when the whole save lands
    Transaction tx(db);
    if (saved.id == 0) {
        // This lookup catches a taken name before anything is written; the unique violation
        // handled below covers a name that another session stores in between.
        if (db.exists(S("SELECT 1 FROM 票据自定义格式 WHERE 部门编号 = ? AND 格式名称 = ?"), {saved.dept, saved.name}))
            throw DbError::refusal(saved.name + S("已经存在，请输入新的格式名称"));
        try {
            saved.id =
                db.insert(S("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 高, 宽, 编号字, 票据管理, 份数) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                          {saved.dept, saved.name, saved.height, saved.width, saved.code, saved.managed ? 1 : 0, saved.copies});
        } catch (const DbError& e) {
            if (e.isUniqueViolation()) throw DbError::refusal(saved.name + S("已经存在，请输入新的格式名称"));
            throw;
        }
    } else {
        // Department and name are not among the columns written, so a stored layout keeps both.
        const int n = db.execute(S("UPDATE 票据自定义格式 SET 高 = ?, 宽 = ?, 编号字 = ?, 票据管理 = ?, 份数 = ? WHERE ID = ?"),
                                 {saved.height, saved.width, saved.code, saved.managed ? 1 : 0, saved.copies, saved.id});
        if (n != 1) throw DbError::refusal(S("该票据格式已不存在，未能保存"));
    }

    // The column list and the lambda's values are paired by position here and in the two calls
    // below; a change to one needs the same change in the other.
    saveElements(db, saved.id, S("票据自定义格式线"), {S("X1"), S("Y1"), S("X2"), S("Y2"), S("W")}, saved.lines, [](const LayoutLine& e) {
        return QVariantList{e.x1, e.y1, e.x2, e.y2, e.w};
    });
    saveElements(db, saved.id, S("票据自定义格式文字"), {S("内容"), S("L"), S("T"), S("字体"), S("字号"), S("粗体")}, saved.texts,
                 [](const LayoutText& e) { return QVariantList{e.text, e.l, e.t, e.font, e.size, e.bold ? 1 : 0}; });
    saveElements(db, saved.id, S("票据自定义格式内容"), {S("内容"), S("L"), S("T"), S("W"), S("行"), S("字体"), S("字号"), S("粗体")},
                 saved.fields,
                 [](const LayoutField& e) { return QVariantList{e.name, e.l, e.t, e.w, e.row, e.font, e.size, e.bold ? 1 : 0}; });
    tx.commit();
    // Any throw above leaves the caller's layout untouched, so a new element still has id 0 and
    // the next attempt inserts it again.
    l = saved;
}

void deleteElement(Db& db, ElementTable table, qint64 id)
{
    // The table name comes from these three fixed strings, never from the caller's text.
    const char* name = table == ElementTable::Line ? "票据自定义格式线" : table == ElementTable::Text ? "票据自定义格式文字" : "票据自定义格式内容";
    db.execute(S("DELETE FROM %1 WHERE ID = ?").arg(S(name)), {id});
}

void savePaper(Db& db, const ReceiptLayout& l)
{
    // The managed flag and the number of copies also stay as stored.
    db.execute(S("UPDATE 票据自定义格式 SET 高 = ?, 宽 = ?, 编号字 = ? WHERE ID = ?"), {l.height, l.width, l.code, l.id});
}

} // namespace receipts
