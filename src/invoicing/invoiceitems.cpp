/*
 * Keeps three kinds of per-office invoicing settings: the goods code, name and rate of every fee
 * item, the numbering of exported files, and the exchange folders. For the items, currentItemRows
 * builds the list, showOfficeItems lays one office's stored values over it, saveItemRows writes it
 * back and applyItemRows copies it to other offices. Items and numbering live in the database and
 * are written in transactions, while the folders are four lines of a text file named after the
 * office. Bad input comes back as a message, except in saveItemRows, which throws it.
 */
#include "invoicing/invoiceitems.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>

#include "common/db.h"
#include "common/decimal.h"
#include "common/settings.h"
#include "common/textcodec.h"
#include "invoicing/invoicefiles.h"

namespace accounts = reference::accounts;

namespace invoicing {

namespace {

QString row(int n, const char* what)
{
    return QStringLiteral("第") + QString::number(n) + QString::fromUtf8(what);
}

// A rate the column holds: a number of at most one point, 0 to 100.
bool rateReadable(const QString& text)
{
    // The form rules out signs, exponents and separators before parsing: "13." and ".5" pass, "-1"
    // and "1e2" do not. "100.5" passes the form but fails the range below.
    static const QRegularExpression form(QStringLiteral("^\\d+(\\.\\d*)?$|^\\.\\d+$"));
    if (!form.match(text.trimmed()).hasMatch()) return false;
    const std::optional<Decimal> v = Decimal::parse(text.trimmed());
    return v && *v >= Decimal(0) && *v <= Decimal(100);
}

QVariant accountOf(const InvoiceItemRow& r)
{
    return textOrNull(r.accountCode());
}

} // namespace

QList<InvoiceItemRow> currentItemRows(Db& db, const QList<HierarchyNode>& accounts)
{
    QList<InvoiceItemRow> rows;
    // An item with an end date is left out, so its settings can neither be shown nor edited
    // through these rows.
    QSqlQuery q = db.exec(QStringLiteral("SELECT DH, XM, 显示名称, 应税科目 FROM SetupSFXM WHERE 终止日期 IS NULL ORDER BY ID"));
    while (q.next()) {
        InvoiceItemRow r;
        r.feeCode = nullableText(q.value(0));
        r.feeName = nullableText(q.value(1));
        r.displayName = nullableText(q.value(2));
        r.account = accounts::displayText(accounts, nullableText(q.value(3)).trimmed());
        rows << r;
    }
    return rows;
}

void showOfficeItems(Db& db, const QString& office, QList<InvoiceItemRow>& rows)
{
    // The office's own values are blanked first, so items it has no setting for do not keep those
    // of the office shown before. An id of 0 marks a row as not stored, which applyItemRows relies
    // on.
    for (InvoiceItemRow& r : rows) {
        r.goodsCode.clear();
        r.goodsName.clear();
        r.rate.clear();
        r.id = 0;
    }
    // The left join keeps a setting whose account code is empty or unknown; the row then keeps the
    // account it already had. If one fee item is stored twice, the higher ID is applied last and
    // wins.
    QSqlQuery q = db.exec(QStringLiteral("SELECT t.ID, t.DH, t.SKDH, t.SKXM, t.税率, k.科目代号, k.科目名称 FROM 税控盘收费项目设置 t "
                                         "LEFT JOIN 财务科目 k ON k.科目代号 = t.应税科目 WHERE t.管理处 = ? ORDER BY t.ID"),
                          {office});
    while (q.next()) {
        const QString dh = nullableText(q.value(1));
        for (InvoiceItemRow& r : rows) {
            if (r.feeCode != dh) continue;
            r.id = q.value(0).toLongLong();
            r.goodsCode = nullableText(q.value(2));
            r.goodsName = nullableText(q.value(3));
            r.rate = q.value(4).isNull() ? QString() : Decimal::fromVariant(q.value(4)).toPlainString();
            if (!q.value(5).isNull()) r.account = nullableText(q.value(5)) + QLatin1Char(' ') + nullableText(q.value(6));
            break;
        }
    }
}

QString checkItemRows(const QList<InvoiceItemRow>& rows)
{
    for (int i = 0; i < rows.size(); ++i) {
        const InvoiceItemRow& r = rows[i];
        // The three values go together: all blank means no setting, all filled means a complete
        // one. The account is not counted, so an item with just an account passes as blank.
        const int filled = int(!r.goodsCode.isEmpty()) + int(!r.goodsName.isEmpty()) + int(!r.rate.isEmpty());
        if (filled != 0 && filled != 3) return row(i + 1, "行，数据不完整，请核对");
        if (filled == 3 && !rateReadable(r.rate)) return row(i + 1, "行，税率不是有效的数字，请核对");
    }
    return {};
}

void saveItemRows(Db& db, const QString& office, const QList<InvoiceItemRow>& rows)
{
    // Checked before the transaction opens, so one bad row stops the whole save with nothing
    // written.
    const QString refusal = checkItemRows(rows);
    if (!refusal.isEmpty()) throw DbError::refusal(refusal);
    Transaction tx(db);
    for (const InvoiceItemRow& r : rows) {
        // A blank row writes nothing, so whatever is stored for that item stays as it is.
        if (r.goodsCode.isEmpty()) continue;
        // One list serves both statements: the insert names its columns in the order in which the
        // update uses its parameters, so the two must be changed together.
        const QVariantList values{accountOf(r), r.goodsCode, r.goodsName, Decimal::fromText(r.rate).toDbValue(), office, r.feeCode};
        // The row of (office, fee item) is the one to update, whoever added it.
        if (db.execute(
                QStringLiteral("UPDATE 税控盘收费项目设置 SET 应税科目 = ?, SKDH = ?, SKXM = ?, 税率 = ? WHERE 管理处 = ? AND DH = ?"),
                values) == 0)
            db.execute(QStringLiteral("INSERT INTO 税控盘收费项目设置 (应税科目, SKDH, SKXM, 税率, 管理处, DH) VALUES (?, ?, ?, ?, ?, ?)"),
                       values);
    }
    tx.commit();
}

void applyItemRows(Db& db, const QList<InvoiceItemRow>& rows, const QStringList& targetOffices)
{
    // The id says which rows the office has stored. saveItemRows does not set it, so newly added
    // rows take part once showOfficeItems has read them again.
    QList<InvoiceItemRow> stored;
    for (const InvoiceItemRow& r : rows)
        if (r.id != 0) stored << r;
    // Without this return an empty set would go on to delete the settings of every target office.
    if (stored.isEmpty()) return;
    for (const QString& office : targetOffices) {
        // One transaction per office puts the delete and the inserts together. If a later office
        // fails, those already committed keep the new settings.
        Transaction tx(db);
        db.execute(QStringLiteral("DELETE FROM 税控盘收费项目设置 WHERE 管理处 = ?"), {office});
        for (const InvoiceItemRow& r : stored)
            db.execute(QStringLiteral("INSERT INTO 税控盘收费项目设置 (管理处, DH, 应税科目, SKDH, SKXM, 税率) VALUES (?, ?, ?, ?, ?, ?)"),
                       {office, r.feeCode, accountOf(r), r.goodsCode, r.goodsName, Decimal::fromText(r.rate).toDbValue()});
        tx.commit();
    }
}

// --- export numbering --------------------------------------------------------

ExportNumbering readNumbering(Db& db, const QString& office)
{
    // Prefix and start fall back separately: an office with a prefix but no start number gets its
    // own prefix and 1.
    ExportNumbering n{QStringLiteral("888"), QStringLiteral("1")};
    QSqlQuery q = db.exec(QStringLiteral("SELECT 编号字, 起始编号 FROM 设置管理处 WHERE GYD_DH = ?"), {office});
    if (q.next()) {
        if (!nullableText(q.value(0)).trimmed().isEmpty()) n.prefix = nullableText(q.value(0)).trimmed();
        if (!q.value(1).isNull()) n.start = QString::number(q.value(1).toLongLong());
    }
    return n;
}

QString numberingExplanation(const QString& prefix, const QString& start)
{
    QString number;
    // "888" and "1" show as 88800000001, the same padding that documentNumber uses. With an empty
    // start just the prefix is shown.
    if (!start.isEmpty()) number = QStringLiteral("%1").arg(start.toLongLong(), 8, 10, QLatin1Char('0'));
    return QStringLiteral("【说明】导出文件的编号将从") + prefix + number + QStringLiteral("开始");
}

QString saveNumbering(Db& db, const QString& office, const QString& prefixText, const QString& startText)
{
    const QString prefix = prefixText.trimmed();
    const QString start = startText.trimmed();
    if (prefix.isEmpty() || start.isEmpty()) return QStringLiteral("编号字和起始编号不能为空");
    // A leading zero has to be refused because documentNumber turns the prefix into a number: "08"
    // and "8" would pass as different prefixes here and yet name the same files.
    static const QRegularExpression prefixForm(QStringLiteral("^[1-9]\\d{0,2}$"));
    static const QRegularExpression startForm(QStringLiteral("^[1-9]\\d{0,7}$"));
    if (!prefixForm.match(prefix).hasMatch()) return QStringLiteral("编号字必须是1到3位数字，第一位不能为0");
    if (!startForm.match(start).hasMatch()) return QStringLiteral("起始编号必须是1到8位数字，第一位不能为0");
    const QString taken = QStringLiteral("[") + prefix + QStringLiteral("]已经被其他项目使用，请设置另外的编号字");
    try {
        Transaction tx(db);
        // Taken before the lookup, so that the test for a free prefix and the update fall under
        // the same lock.
        db.lockUntilCommit(QStringLiteral("设置管理处.编号字"));
        if (db.exists(QStringLiteral("SELECT 1 FROM 设置管理处 WHERE 编号字 = ? AND GYD_DH <> ?"), {prefix, office})) return taken;
        QSqlQuery q = db.exec(QStringLiteral("SELECT 编号字, 起始编号 FROM 设置管理处 WHERE GYD_DH = ?"), {office});
        if (!q.next()) return QStringLiteral("管理处不存在");
        const QString storedPrefix = nullableText(q.value(0)).trimmed();
        const qint64 storedStart = q.value(1).isNull() ? 1 : q.value(1).toLongLong();
        // The start may not go back under an unchanged prefix, as those numbers may already be in
        // use. With 888 and 120 stored, 888 with 100 is refused, while 889 with 1 is accepted
        // because a new prefix starts a new series.
        if (!storedPrefix.isEmpty() && storedPrefix == prefix && start.toLongLong() < storedStart)
            return QStringLiteral("起始编号必须大于等于") + QString::number(storedStart);
        // The lower bound is part of the write: a number another user moved on
        // meanwhile under the same prefix is never set back.
        const int changed = db.execute(QStringLiteral("UPDATE 设置管理处 SET 编号字 = ?, 起始编号 = ? WHERE GYD_DH = ? AND "
                                                      "(编号字 IS NULL OR 编号字 <> ? OR 起始编号 IS NULL OR 起始编号 <= ?)"),
                                       {prefix, start.toLongLong(), office, prefix, start.toLongLong()});
        // The office was found above, so no changed row means the bound in the WHERE clause did
        // not hold.
        if (changed == 0) return QStringLiteral("起始编号必须大于等于") + QString::number(storedStart);
        tx.commit();
    } catch (const DbError& e) {
        // A duplicate reported by the database itself gets the same message as one found by the
        // lookup; other errors go on to the caller.
        if (e.isUniqueViolation()) return taken;
        throw;
    }
    return {};
}

// --- exchange folders ---------------------------------------------------------

QString folderFileName(const QString& officeName)
{
    // Just the first word of the name counts: "城东 管理处" gives "城东.Cfg", and offices sharing a first
    // word share the file.
    const QString name = officeName.simplified().section(QLatin1Char(' '), 0, 0);
    if (name.isEmpty()) return {};
    static const QRegularExpression unfit(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    if (unfit.match(name).hasMatch() || name == QStringLiteral(".") || name == QStringLiteral("..")) return {};
    return name + QStringLiteral(".Cfg");
}

QString folderFilePath(const QString& officeName)
{
    const QString name = folderFileName(officeName);
    // The empty path is passed on as a signal: readFolders answers it with false and writeFolders
    // with a message.
    if (name.isEmpty()) return {};
    return QDir(AppSettings::dataFolder()).filePath(name);
}

// The list is reset to four empty entries before anything can fail, so callers may index 0 to 3
// even after false. Missing lines stay empty and lines after the fourth are ignored.
bool readFolders(const QString& path, QStringList* folders)
{
    *folders = QStringList(4);
    QString text;
    if (path.isEmpty() || !QFileInfo(path).isFile() || !readAnsiTextFile(path, &text)) return false;
    QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < 4 && i < lines.size(); ++i) {
        QString l = lines[i];
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
        (*folders)[i] = l;
    }
    return true;
}

namespace {

// The path as the file system resolves it (links followed), or as written when missing.
QString resolvedFolder(const QString& path)
{
    const QFileInfo info(path);
    // Empty when the path does not exist, which is normal for a folder that writeFolders has yet
    // to create.
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// `folder` is `inner` or holds it.
bool isOrHolds(const QString& folder, const QString& inner)
{
    if (inner.isEmpty()) return false;
    // The closing slash makes the comparison stop at whole folder names, so "/data/app" does not
    // count as holding "/data/app2".
    const QString f = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return inner == folder || inner.startsWith(f);
}

} // namespace

QString exchangeFolderRefusal(int index, const QString& folder)
{
    static const char* const captions[] = {"导出文件目录", "回写文件目录", "备份文件目录", "手动导出目录"};
    // An unset folder is allowed and gives no objection.
    if (folder.trimmed().isEmpty() || index < 0 || index > 3) return {};
    const QString caption = QString::fromUtf8(captions[index]);
    const QString shown = QStringLiteral("“") + folder + QStringLiteral("”");
    // The rules below compare resolved paths, so a link to the root, the home or the program
    // folder is refused like the folder itself.
    const QString path = resolvedFolder(folder);
    if (QDir(path).isRoot()) return shown + QStringLiteral("是根目录，不能作为") + caption;
    // Refuses the home folder itself, not the folders inside it.
    if (path == resolvedFolder(QDir::homePath())) return shown + QStringLiteral("是用户主目录，不能作为") + caption;
    for (const QString& program : {AppSettings::dataFolder(), QCoreApplication::applicationDirPath()})
        if (isOrHolds(path, resolvedFolder(program))) return shown + QStringLiteral("是程序文件夹或包含程序文件夹，不能作为") + caption;
    // The write-back and manual export folders may hold channel files and nothing else.
    // Sub-folders are not counted, and a folder that does not exist yet passes.
    if ((index == 1 || index == 3) && QFileInfo(path).isDir()) {
        for (const QFileInfo& f : QDir(path).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
            if (!isChannelFile(f.fileName()))
                return shown + QStringLiteral("中有其他文件（") + f.fileName() + QStringLiteral("），不能作为") + caption +
                       QStringLiteral("，请选择一个空文件夹");
    }
    return {};
}

QString writeFolders(const QString& path, const QStringList& folders)
{
    if (path.isEmpty()) return QStringLiteral("管理处名称不能用作文件名，无法保存接口文件目录设置");
    // All four are checked before the file is touched, so a refusal leaves the stored settings as
    // they were.
    for (int i = 0; i < 4; ++i)
        if (const QString refusal = exchangeFolderRefusal(i, folders.value(i)); !refusal.isEmpty()) return refusal;
    QString text;
    // Four lines are written even for a short list, because readFolders knows a folder by its line
    // number alone.
    for (int i = 0; i < 4; ++i) text += folders.value(i) + QStringLiteral("\r\n");
    QString error;
    if (!writeAnsiTextFile(path, text, &error)) return QStringLiteral("无法写入“") + path + QStringLiteral("”：") + error;
    for (const QString& f : folders) {
        if (f.isEmpty() || QFileInfo(f).isDir()) continue;
        // Creates one level, so the parent must exist. The settings file is already written by now
        // and stays written when this fails.
        if (!QDir().mkdir(f)) return QStringLiteral("无法创建文件夹“") + f + QStringLiteral("”");
    }
    return {};
}

QString newFolderName(const QString& parent)
{
    const QDir dir(parent);
    QString name = QStringLiteral("新建文件夹");
    // Tries the plain name, then 新建文件夹1, 新建文件夹2 and so on. The name is just proposed; nothing is
    // created here.
    for (int i = 1; dir.exists(name); ++i) name = QStringLiteral("新建文件夹") + QString::number(i);
    return name;
}

} // namespace invoicing
