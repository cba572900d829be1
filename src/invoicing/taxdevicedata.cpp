/*
 * Reads and stores what invoicing keeps in the database: taxpayer and server settings, the key
 * rows of the departments with their print margins, and the receipt sheets an invoice number may
 * use. It also reads three names from an ini file. Key rows are loaded through readKey(), so the
 * lookups share one column order. Taxpayer settings and margins have separate refusal functions to
 * call before saving, while saveKey() does its own checks. Each write runs in a Transaction that
 * is committed as its last database step.
 */
#include "invoicing/taxdevicedata.h"

#include <QDateTime>
#include <QSqlQuery>

#include "collection/deskchoices.h"
#include "common/db.h"
#include "receipts/sheetstate.h"
#include "common/textcodec.h"
#include "common/text.h"
#include "reference/reviewright.h"

namespace invoicing {

namespace {

const char kKeyColumns[] =
    "SELECT ID, 部门代号, 部门名称, 管理处代号, 管理处名称, 税控钥匙标识, 税控钥匙密码, 开票机器硬盘ID, 开票机器地点, "
    "营业地址及电话, 开户银行及账号, 税控钥匙SN, 删除日期, 打印上边距, 打印左边距 FROM 开票部门对应税控钥匙设置 ";

std::optional<KeyRow> readKey(Db& db, const QString& where, const QVariantList& binds)
{
    // The condition is pasted in as it stands and must be fixed text; values go through binds.
    // Where several rows match, the lowest ID wins. The indexes below follow kKeyColumns, so a
    // column inserted in its middle would shift them.
    QSqlQuery q = db.exec(QString::fromUtf8(kKeyColumns) + where + QStringLiteral(" ORDER BY ID"), binds);
    if (!q.next()) return std::nullopt;
    KeyRow k;
    k.id = q.value(0).toLongLong();
    k.department = nullableText(q.value(1));
    k.departmentName = nullableText(q.value(2));
    k.officeCode = nullableText(q.value(3));
    k.officeName = nullableText(q.value(4));
    k.keyId = nullableText(q.value(5));
    k.password = nullableText(q.value(6));
    k.diskId = nullableText(q.value(7));
    k.place = nullableText(q.value(8));
    k.addressPhone = nullableText(q.value(9));
    k.bankAccount = nullableText(q.value(10));
    k.serial = nullableText(q.value(11));
    k.retired = !q.value(12).isNull() && !nullableText(q.value(12)).isEmpty();
    // A margin that was never set stays a null string, distinct from "0". saveMargins() writes a
    // blank box as NULL, so it comes back blank.
    k.top = q.value(13).isNull() ? QString() : QString::number(q.value(13).toLongLong());
    k.left = q.value(14).isNull() ? QString() : QString::number(q.value(14).toLongLong());
    return k;
}

QString withoutBreaks(QString s)
{
    s.remove(QStringLiteral("\r\n"));
    return s;
}

} // namespace

std::optional<TaxpayerSettings> loadTaxpayer(Db& db)
{
    // The lowest ID is also the row saveTaxpayer() updates, so both work on the same one even if
    // the table holds more.
    QSqlQuery q = db.exec(S("SELECT 开票服务器域名, 服务器端口号, 纳税人识别号, 纳税人名称, 纳税人地址电话, 纳税人银行账号 "
                            "FROM 开票服务器及纳税人设置 ORDER BY ID"));
    if (!q.next()) return std::nullopt;
    return TaxpayerSettings{nullableText(q.value(0)), nullableText(q.value(1)), nullableText(q.value(2)),
                            nullableText(q.value(3)), nullableText(q.value(4)), nullableText(q.value(5))};
}

BoxRefusal taxpayerRefusal(const TaxpayerSettings& s)
{
    const QString values[] = {s.host, s.port, s.taxId, s.name, s.addressPhone, s.bankAccount};
    const char* messages[] = {"税控服务器域名不能为空！",
                              "税控服务器端口号不能为空！",
                              "纳税单位识别号不能为空！\r\n并且必须与税控服务器保持一致！",
                              "纳税单位名称不能为空！\r\n并且必须与税控服务器保持一致！",
                              "纳税单位地址及电话不能为空！",
                              "纳税单位银行及账号不能为空！"};
    // The index doubles as the box number, so values and messages must keep the same order. The
    // first fault ends the test: port "70000" returns box 1, and an empty taxpayer id after it is
    // not reported yet.
    for (int i = 0; i < 6; ++i) {
        if (values[i].trimmed().isEmpty()) return {S(messages[i]), i};
        // The port goes to the device as a number: one it cannot use is not stored.
        if (i == 1) {
            bool ok = false;
            const int port = s.port.trimmed().toInt(&ok);
            if (!ok || port < 1 || port > 65535) return {S("税控服务器端口号必须是1至65535之间的整数！"), 1};
        }
    }
    return {};
}

void saveTaxpayer(Db& db, const TaxpayerSettings& s)
{
    const QVariantList values{s.host.trimmed(), s.port.trimmed(),         s.taxId.trimmed(),
                              s.name.trimmed(), s.addressPhone.trimmed(), s.bankAccount.trimmed()};
    Transaction tx(db);
    // MIN over an empty table still returns a row, holding NULL, and that leads to the insert.
    const QVariant first = db.scalar(S("SELECT MIN(ID) FROM 开票服务器及纳税人设置"));
    if (first.isNull() || !first.isValid()) {
        db.execute(S("INSERT INTO 开票服务器及纳税人设置 (开票服务器域名, 服务器端口号, 纳税人识别号, 纳税人名称, 纳税人地址电话, "
                     "纳税人银行账号) VALUES (?, ?, ?, ?, ?, ?)"),
                   values);
    } else {
        QVariantList binds = values;
        binds << first;
        db.execute(S("UPDATE 开票服务器及纳税人设置 SET 开票服务器域名 = ?, 服务器端口号 = ?, 纳税人识别号 = ?, 纳税人名称 = ?, "
                     "纳税人地址电话 = ?, 纳税人银行账号 = ? WHERE ID = ?"),
                   binds);
    }
    tx.commit();
}

std::optional<KeyRow> currentKey(Db& db, const QString& department)
{
    return readKey(db, S("WHERE 部门代号 = ? AND 删除日期 IS NULL"), {department});
}

std::optional<KeyRow> shownKey(Db& db, const QString& department, bool withRetired)
{
    // With withRetired the department's lowest ID is taken, retired or not; a current row gets no
    // precedence over an older retired one.
    return withRetired ? readKey(db, S("WHERE 部门代号 = ?"), {department}) : currentKey(db, department);
}

std::optional<KeyRow> workstationKey(Db& db, const QString& department, const QString& diskId)
{
    // A key row whose 开票机器硬盘ID is NULL is not found here, whatever diskId holds, because NULL
    // equals nothing in SQL.
    return readKey(db, S("WHERE 部门代号 = ? AND 开票机器硬盘ID = ? AND 删除日期 IS NULL"), {department, diskId});
}

std::optional<Office> officeOfDepartment(Db& db, const QString& department)
{
    QSqlQuery q = db.exec(S("SELECT GYD_ID, GYD_DH, GYD_Name FROM 设置管理处 WHERE 对应部门代号 = ? ORDER BY GYD_ID"), {department});
    if (!q.next()) return std::nullopt;
    return Office{q.value(0).toLongLong(), nullableText(q.value(1)), nullableText(q.value(2))};
}

QString toHalfWidth(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        const ushort u = c.unicode();
        // The full-width blank lies outside the block handled next and needs its own case. The
        // others sit 0xFEE0 above their ASCII twins: "Ａ" is 0xFF21 and becomes 0x41.
        if (u == 0x3000)
            c = QLatin1Char(' ');
        else if (u >= 0xFF01 && u <= 0xFF5E)
            c = QChar(ushort(u - 0xFEE0));
    }
    return out;
}

KeySaveResult saveKey(Db& db, const KeySave& s)
{
    const struct {
        QString value;
        int box;
        const char* message;
    } required[] = {{s.keyId, 2, "税控钥匙标识(开票终端标识)不能为空！"},
                    {s.password, 3, "税控钥匙密码不能为空！"},
                    {s.addressPhone, 6, "营业地址及电话不能为空！"},
                    {s.bankAccount, 7, "开户银行及账号不能为空！"},
                    {s.serial, 8, "税控钥匙序列号不能为空！"}};
    auto refused = [](const QString& message, int box) {
        KeySaveResult r;
        r.message = message;
        r.box = box;
        return r;
    };
    for (const auto& r : required)
        if (r.value.trimmed().isEmpty()) return refused(S(r.message), r.box);
    // The converted and trimmed form is used for the duplicate test, the comparison and the save
    // alike, so "Ｋ１" and "K1" count as one identifier.
    const QString keyId = toHalfWidth(s.keyId).trimmed();
    const QString password = toHalfWidth(s.password).trimmed();
    const QDateTime now = QDateTime::currentDateTime();

    // The identifier test and the save are one transaction: no other save slips between.
    Transaction tx(db);
    db.lockUntilCommit(S("开票部门对应税控钥匙设置"));
    // An existing row may share its identifier with rows of its own department, but not with
    // another department's. A new row needs one that no row holds, retired rows and those of the
    // same department included.
    if (s.shownId > 0) {
        const QVariant holder = db.scalar(S("SELECT 部门名称 FROM 开票部门对应税控钥匙设置 WHERE 部门代号 <> ? AND 税控钥匙标识 = ? "
                                            "ORDER BY ID"),
                                          {s.department, keyId});
        if (holder.isValid()) return refused(S("税控钥匙标识【%1】\r\n被部门【%2】使用，请重新输入！").arg(keyId, nullableText(holder)), 2);
    } else if (db.exists(S("SELECT 1 FROM 开票部门对应税控钥匙设置 WHERE 税控钥匙标识 = ?"), {keyId})) {
        return refused(S("输入的开票终端代码【%1】已经存在，请重新输入！").arg(keyId), 2);
    }
    // A save writes what the user changed: a shown current row whose boxes all hold what
    // it stores is left as it is (its 启用日期 too), and the office's address and bank
    // are written only when those boxes differ from the row's.
    const std::optional<KeyRow> shown =
        s.shownId > 0 ? readKey(db, S("WHERE ID = ?"), {s.shownId}) : std::optional<KeyRow>();
    // A retired row counts as changed even if every box matches, because saving it has to bring it
    // back into use. The boxes are trimmed before the comparison, the stored texts are not.
    const bool officeChanged = !shown || shown->retired || shown->addressPhone != s.addressPhone.trimmed() ||
                               shown->bankAccount != s.bankAccount.trimmed();
    if (shown && !shown->retired && !officeChanged && shown->keyId == keyId && shown->password == password &&
        shown->diskId == s.diskId.trimmed() && shown->place == s.place.trimmed() && shown->serial == s.serial.trimmed())
        return KeySaveResult{};
    // One order serves both statements. The UPDATE clears 删除日期 in its own text, without a question
    // mark, so these ten values still line up and the ID comes eleventh. The INSERT puts four
    // values in front, which makes fourteen.
    const QVariantList values{keyId,
                              password,
                              textOrNull(s.diskId.trimmed()),
                              textOrNull(s.place.trimmed()),
                              dateTimeParam(now),
                              s.addressPhone.trimmed(),
                              s.bankAccount.trimmed(),
                              s.serial.trimmed(),
                              s.operatorNo,
                              dateTimeParam(now)};
    if (s.shownId > 0) {
        QVariantList binds = values;
        binds << s.shownId;
        db.execute(S("UPDATE 开票部门对应税控钥匙设置 SET 税控钥匙标识 = ?, 税控钥匙密码 = ?, 开票机器硬盘ID = ?, 开票机器地点 = ?, "
                     "启用日期 = ?, 删除日期 = NULL, 营业地址及电话 = ?, 开户银行及账号 = ?, 税控钥匙SN = ?, CzyDH = ?, updatedate = ? "
                     "WHERE ID = ?"),
                   binds);
    } else {
        // The office as the key rows always held it: code and name never NULL, the name as far
        // as its first blank.
        const auto stored = [](const QString& t) { return t.isNull() ? QStringLiteral("") : t; };
        QVariantList binds{s.department, s.departmentName, stored(s.office.code), stored(s.office.name.section(QLatin1Char(' '), 0, 0))};
        binds << values;
        db.execute(S("INSERT INTO 开票部门对应税控钥匙设置 (部门代号, 部门名称, 管理处代号, 管理处名称, 税控钥匙标识, 税控钥匙密码, "
                     "开票机器硬盘ID, 开票机器地点, 启用日期, 营业地址及电话, 开户银行及账号, 税控钥匙SN, CzyDH, updatedate) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   binds);
    }
    // The key row stores address and bank with their line breaks, the office gets them without:
    // "A\r\nB" becomes "AB".
    if (officeChanged)
        db.execute(S("UPDATE 设置管理处 SET 办公地址 = ?, 开户银行 = ? WHERE GYD_ID = ?"),
                   {withoutBreaks(s.addressPhone.trimmed()), withoutBreaks(s.bankAccount.trimmed()), s.office.id});
    tx.commit();
    KeySaveResult done;
    done.written = true;
    return done;
}

int deleteKey(Db& db, const QString& department, const QString& keyId)
{
    Transaction tx(db);
    // Removes the rows themselves, retired ones included, instead of setting 删除日期. A result of 0
    // means nothing matched.
    const int n = db.execute(S("DELETE FROM 开票部门对应税控钥匙设置 WHERE 部门代号 = ? AND 税控钥匙标识 = ?"), {department, keyId});
    tx.commit();
    return n;
}

bool hasSpecialReview(Db& db, const QString& department, const QString& post)
{
    return reference::hasSpecialReviewRight(db, department, post);
}

bool marginAcceptable(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return true;
    bool ok = false;
    const int v = t.toInt(&ok);
    // The bounds are those of a signed 16-bit integer: "-32768" passes, "32768" does not, and
    // "12.5" already fails in toInt().
    return ok && v >= -32768 && v <= 32767;
}

QString marginRefusal(const QString& text)
{
    if (marginAcceptable(text)) return {};
    bool number = false;
    // This only picks the message: "12.5" and "40000" are numbers and get the one about the range,
    // "abc" gets the other.
    text.trimmed().toDouble(&number);
    return number ? S("必须输入-32768至32767之间的整数！") : S("必须输入数字！");
}

int marginValue(const QString& stored)
{
    const QString t = stored.trimmed();
    return marginAcceptable(t) ? t.toInt() : 0;
}

void saveMargins(Db& db, const QString& department, const QString& printer, const QString& top, const QString& left)
{
    auto margin = [](const QString& t) {
        // toInt() turns unreadable text into 0, so the boxes must have passed marginRefusal()
        // before. The update below covers each key row of the department, retired ones included.
        return t.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(t.trimmed().toInt());
    };
    Transaction tx(db);
    db.execute(S("UPDATE 开票部门对应税控钥匙设置 SET 打印机名称 = ?, 打印上边距 = ?, 打印左边距 = ? WHERE 部门代号 = ?"),
               {printer, margin(top), margin(left), department});
    tx.commit();
}

namespace {

// The department's own and shared books of the receipt type named so.
QStringList booksOfTypeName(Db& db, const QString& department, const QString& typeName)
{
    QStringList books;
    QSqlQuery types = db.exec(S("SELECT 票据类型代号 FROM 票据类型 WHERE 票据类型 = ? ORDER BY 票据类型代号"), {typeName});
    QStringList codes;
    while (types.next()) codes << nullableText(types.value(0));
    // The type codes are read out completely first, so no result is still being stepped through
    // while receiptBooks() works with the same database object.
    for (const QString& code : codes)
        for (const collection::ReceiptBook& b : collection::receiptBooks(db, department, code)) books << b.book;
    return books;
}

} // namespace

QString bookUsingSheet(Db& db, const QString& department, const QString& typeName, const QString& number)
{
    // An empty result means either that the sheet is still blank or that no book holds the number;
    // freeSheet() tells the two apart.
    for (const QString& book : booksOfTypeName(db, department, typeName))
        if (db.exists(S("SELECT 1 FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ? AND NOT ") +
                          receipts::condition(receipts::SheetState::BlankNotWrittenOff),
                      {book, number}))
            return book;
    return QString();
}

std::optional<Sheet> freeSheet(Db& db, const QString& department, const QString& typeName, const QString& number)
{
    const QStringList books = booksOfTypeName(db, department, typeName);
    // The first book with a blank sheet of that number wins. The state tested is the one
    // bookUsingSheet() negates, so the two must change together.
    for (const QString& book : books) {
        QSqlQuery q = db.exec(S("SELECT ID FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ? AND ") +
                                  receipts::condition(receipts::SheetState::BlankNotWrittenOff),
                              {book, number});
        if (q.next()) return Sheet{q.value(0).toLongLong(), book};
    }
    return std::nullopt;
}

QStringList invoicerNames(const QString& iniPath)
{
    QStringList out{QString(), QString(), QString()};
    QString text;
    if (!readAnsiTextFile(iniPath, &text)) return out;
    const QStringList keys{S("收款人"), S("复核人"), S("开票人")};
    bool inSection = false;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // In "[开票人]" the closing bracket is at 4, so three characters from 1 are compared. Any
            // other section header switches reading off again.
            inSection = line.mid(1, line.indexOf(QLatin1Char(']')) - 1).trimmed() == S("开票人");
            continue;
        }
        if (!inSection) continue;
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        const int k = keys.indexOf(line.left(eq).trimmed());
        // The first non-empty value of a key wins. Only the first equals sign splits the line, so
        // "开票人=甲=乙" gives "甲=乙". Values are cut to 255 characters.
        if (k >= 0 && out[k].isEmpty()) out[k] = line.mid(eq + 1).trimmed().left(255);
    }
    return out;
}

} // namespace invoicing
