/*
 * Reads and writes the payment modes, base-rent tiers and attachments that belong to one contract,
 * plus a terms template kept as a text file. Loading functions turn query rows into plain structs.
 * The payment and tier saves test the stored state first, write last and commit at the end, so a
 * refusal returns before anything has been changed. Attachment bytes go in through a BlobField and
 * come out as a working copy on disk. Payment modes and attachments are keyed by contract ID,
 * tiers by contract number, which is why the tier functions load the contract header before they
 * touch a tier.
 */
#include "contracts/satellites.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlQuery>

#include "common/dateparse.h"
#include "common/blob.h"
#include "common/prompter.h"
#include "common/db.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/textcodec.h"

namespace contracts {

namespace {

// Fills in the message and the focus and leaves `ok` at its default, so success has to be set
// explicitly by the caller that reaches its commit.
Outcome refusedWith(const QString& message, const QString& focus = QString())
{
    Outcome o;
    o.message = message;
    o.focus = focus;
    return o;
}

} // namespace

// The inner join supplies the catalogue name, so a mode whose fee code has no catalogue row is
// absent from the list. The ID as last sort key keeps modes with equal fee item and start in a
// stable order.
QList<PaymentMode> paymentModes(Db& db, qint64 contractId)
{
    QList<PaymentMode> out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT p.ID, p.收费项目代号, x.XM, p.开始日期, p.结束日期, p.支付月份数, p.含本月, p.备注 "
                                         "FROM 合同支付方式设置 p JOIN SetupSFXM x ON x.DH = p.收费项目代号 "
                                         "WHERE p.合同ID = ? ORDER BY p.收费项目代号, p.开始日期, p.ID"),
                          {contractId});
    while (q.next()) {
        PaymentMode m;
        m.id = q.value(0).toLongLong();
        // Code and name are trimmed before they are joined: "01 " and "Rent " give feeCode "01"
        // and feeEntry "01 Rent".
        m.feeCode = q.value(1).toString().trimmed();
        m.feeEntry = m.feeCode + QLatin1Char(' ') + q.value(2).toString().trimmed();
        m.start = toDate(q.value(3));
        m.end = toDate(q.value(4));
        m.months = q.value(5).toInt();
        // A Null reads as 0 and so as false; a value other than 0 counts as true.
        m.includeMonth = q.value(6).toInt() != 0;
        m.remark = q.value(7).toString();
        out << m;
    }
    return out;
}

// Checks run from the general to the particular: contract ID given, contract still stored, mode
// still stored, span free. `checked` must already have passed the payment check, since its dates
// and months are bound here without another test.
PaymentOutcome savePaymentMode(Db& db, qint64 contractId, qint64 id, const PaymentCheck& checked, bool includeMonth, const QString& remark)
{
    PaymentOutcome out;
    if (contractId <= 0) {
        out.message = QStringLiteral("请先保存合同！");
        return out;
    }
    // Opened before the existence checks, so that they and the write belong to the same
    // transaction.
    Transaction tx(db);
    if (!db.exists(QStringLiteral("SELECT 1 FROM 合同信息 WHERE ID = ?"), {contractId})) {
        out.message = QStringLiteral("该合同已经被删除！");
        return out;
    }
    // The mode must match both IDs; one that belongs to another contract is answered like a
    // deleted one. The UPDATE further down can therefore select by ID alone.
    if (id != 0 && !db.exists(QStringLiteral("SELECT 1 FROM 合同支付方式设置 WHERE ID = ? AND 合同ID = ?"), {id, contractId})) {
        out.message = QStringLiteral("该支付方式已经被删除，请重新选择！");
        return out;
    }
    // A new mode may not start inside a span of the same fee item; a change of a mode
    // already there is taken as typed.
    const Dialect& d = db.dialect();
    // Start and end are compared as date keys with both ends included. With a stored span from 1
    // January to 31 March, a new mode starting on 31 March is refused and one starting on 1 April
    // is accepted.
    const QString key = dateKeyOf(checked.start);
    if (id == 0 && db.exists(QStringLiteral("SELECT 1 FROM 合同支付方式设置 WHERE 合同ID = ? AND 收费项目代号 = ? "
                                            "AND %1 <= ? AND %2 >= ?")
                                 .arg(d.dateKey(QStringLiteral("开始日期")), d.dateKey(QStringLiteral("结束日期"))),
                             {contractId, checked.feeCode, key, key})) {
        out.message = QStringLiteral("设置的开始日期不能在已经设置的支付方式的时段中，请核对！");
        return out;
    }
    // Bound by position in both statements: the INSERT puts the contract ID in front, the UPDATE
    // puts the mode's ID behind. A new column has to take the same place in this list and in both
    // SQL texts.
    const QVariantList values{checked.feeCode, dateParam(checked.start), dateParam(checked.end),
                              checked.months,  includeMonth ? 1 : 0,     remark.trimmed()};
    if (id == 0) {
        QVariantList b{contractId};
        b << values;
        out.id =
            db.insert(QStringLiteral("INSERT INTO 合同支付方式设置 (合同ID, 收费项目代号, 开始日期, 结束日期, 支付月份数, 含本月, 备注) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      b);
    } else {
        QVariantList b = values;
        b << id;
        db.execute(QStringLiteral("UPDATE 合同支付方式设置 SET 收费项目代号 = ?, 开始日期 = ?, 结束日期 = ?, 支付月份数 = ?, 含本月 = ?, "
                                  "备注 = ? WHERE ID = ?"),
                   b);
        out.id = id;
    }
    tx.commit();
    out.ok = true;
    return out;
}

// The contract ID in the condition keeps a mode of another contract from being deleted. A mode
// that is already gone is no error; the statement then matches nothing.
void deletePaymentMode(Db& db, qint64 contractId, qint64 id)
{
    db.execute(QStringLiteral("DELETE FROM 合同支付方式设置 WHERE ID = ? AND 合同ID = ?"), {id, contractId});
}

// The order matters to callers: deleteLastTier removes the last element, and saveTier hands the
// rows to checkTier in this sequence.
QList<Tier> tiers(Db& db, const QString& contractNumber)
{
    QList<Tier> out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT ID, 租金档位, 开始日期, 结束日期, 基本月租金, 基本日租金, 备注 FROM 商铺基本租金设置 "
                                         "WHERE 合同编号 = ? ORDER BY 租金档位, 开始日期, 结束日期"),
                          {contractNumber});
    while (q.next()) {
        Tier t;
        t.id = q.value(0).toLongLong();
        t.tier = q.value(1).toString();
        t.start = toDate(q.value(2));
        t.end = toDate(q.value(3));
        t.monthly = Decimal::fromVariant(q.value(4));
        // A Null daily rent stays an empty optional, which keeps "no daily rent" apart from a
        // daily rent of 0.
        if (!q.value(5).isNull()) t.daily = Decimal::fromVariant(q.value(5));
        t.remark = q.value(6).toString();
        out << t;
    }
    return out;
}

// Amounts get two decimals and a missing daily rent becomes an empty text, which saveTier turns
// back into Null. The ID travels along so that saveTier can find the stored tier again.
QList<TierRow> tierRows(const QList<Tier>& list)
{
    QList<TierRow> out;
    for (const Tier& t : list)
        out.append({t.id, t.tier, userDateText(t.start), userDateText(t.end), t.monthly.toString(2),
                    t.daily ? t.daily->toString(2) : QString(), t.remark});
    return out;
}

// Takes row r from the caller's list, puts it into the tiers as stored now, checks that combined
// list and writes the one row. The other rows of `rows` are not used, so edits made to them are
// not saved by this call.
TierSave saveTier(Db& db, qint64 contractId, const QList<TierRow>& rows, int r, const Session& user, const QDateTime& now)
{
    const auto refusedTier = [](const QString& message, TierField field = TierField::None) {
        TierSave o;
        o.message = message;
        o.field = field;
        return o;
    };
    // A row outside the list is refused with an empty message before the database is touched.
    if (r < 0 || r >= rows.size()) return refusedTier(QString());
    Transaction tx(db);
    const std::optional<ContractHeader> c = loadById(db, contractId);
    if (!c) return refusedTier(QStringLiteral("该合同已经被删除！"));
    if (stageOf(*c) == Stage::Closed) return refusedTier(QStringLiteral("该合同已经中止，不能修改基本租金！"));
    // Checked against the tiers as stored now, not as the list was loaded.
    QList<TierRow> fresh = tierRows(tiers(db, c->number));
    const TierRow& row = rows.at(r);
    int at = -1;
    // ID 0 marks a new tier, which goes to the end. Its number comes from the count including
    // itself: with two tiers stored, fresh.size() is 3 and the row gets tierNumber(3), whatever
    // its own tier text says.
    if (row.id == 0) {
        fresh << row;
        at = fresh.size() - 1;
        fresh[at].tier = tierNumber(fresh.size());
    } else {
        for (int i = 0; i < fresh.size(); ++i)
            if (fresh.at(i).id == row.id) at = i;
        // `at` is still -1 when the tier's ID is no longer among the stored ones, for instance
        // because another user deleted it after the list was loaded.
        if (at < 0) return refusedTier(QStringLiteral("该档位已经被删除，请重新打开列表！"));
        // The stored tier number outlives the replacement of the row, so an edit cannot renumber a
        // tier.
        const QString keep = fresh.at(at).tier;
        fresh[at] = row;
        fresh[at].tier = keep;
    }
    const TierCheck check = checkTier(fresh, at);
    if (!check.ok) {
        TierSave o = refusedTier(check.message, check.field);
        o.opensCalendar = check.opensCalendar;
        return o;
    }
    const TierRow& t = fresh.at(at);
    // A blank daily rent is stored as Null. The parse results here and below are dereferenced
    // without a test, so these lines have to stay behind the checkTier call.
    const QVariant daily = t.daily.trimmed().isEmpty() ? QVariant() : Decimal::parse(t.daily)->toDbValue();
    // Shared by the INSERT and the UPDATE in this order: start, end, monthly rent, daily rent,
    // remark, user, time of change.
    const QVariantList values{dateParam(parseUserDate(t.start)),
                              dateParam(parseUserDate(t.end)),
                              Decimal::parse(t.monthly)->toDbValue(),
                              daily,
                              textOrNull(t.remark),
                              textOrNull(user.CurrentUserNo),
                              dateTimeParam(now)};
    if (row.id == 0) {
        // Contract number, contract name and tier number are written on insertion only; the UPDATE
        // leaves them as they are.
        QVariantList b{c->number, textOrNull(c->name), t.tier};
        b << values;
        try {
            db.execute(
                QStringLiteral("INSERT INTO 商铺基本租金设置 (合同编号, 合同名称, 租金档位, 开始日期, 结束日期, 基本月租金, 基本日租金, "
                               "备注, CzyDH, updatedate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                b);
        } catch (const DbError& e) {
            // Two users adding a tier at the same moment can both count two tiers and both choose
            // the third number. The later INSERT then breaks uniqueness and becomes a refusal that
            // asks for a reload; other database errors go on to the caller.
            if (e.isUniqueViolation())
                return refusedTier(QStringLiteral("第%1档位刚刚已由其他用户新增，请重新打开基本租金设置！").arg(t.tier));
            throw;
        }
    } else {
        QVariantList b = values;
        b << row.id;
        db.execute(QStringLiteral("UPDATE 商铺基本租金设置 SET 开始日期 = ?, 结束日期 = ?, 基本月租金 = ?, 基本日租金 = ?, 备注 = ?, "
                                  "CzyDH = ?, updatedate = ? WHERE ID = ?"),
                   b);
    }
    tx.commit();
    TierSave o;
    o.ok = true;
    return o;
}

// Removing from the end keeps the numbering without gaps, on which saveTier relies when it derives
// the next number from the count. If the second of three tiers could go, two would remain and the
// next one would be given the third number again.
Outcome deleteLastTier(Db& db, qint64 contractId)
{
    Transaction tx(db);
    const std::optional<ContractHeader> c = loadById(db, contractId);
    if (!c) return refusedWith(QStringLiteral("该合同已经被删除！"));
    const QList<Tier> list = tiers(db, c->number);
    // Has to come before list.last(), which needs a list that is not empty.
    if (list.isEmpty()) return refusedWith(QStringLiteral("该合同没有基本租金档位！"));
    db.execute(QStringLiteral("DELETE FROM 商铺基本租金设置 WHERE ID = ?"), {list.last().id});
    tx.commit();
    Outcome o;
    o.ok = true;
    return o;
}

// Loads names and kinds without the file contents, so listing stays cheap however large the files
// are; extractAttachment fetches the bytes of a single one.
QList<Attachment> attachments(Db& db, qint64 contractId)
{
    QList<Attachment> out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT ID, 名称, 类别 FROM 合同信息附件 WHERE 合同ID = ? ORDER BY ID"), {contractId});
    while (q.next()) out.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

// Failures reach the user in two ways: a file that cannot be read is shown by the prompter and
// leaves `message` unset, while an unsaved or deleted contract is reported through `message`. In
// both cases `ok` is not set.
AttachOutcome addAttachment(Db& db, qint64 contractId, const QString& filePath, Prompter& prompter)
{
    AttachOutcome out;
    // The file is read before the transaction, so that its failure is told with no lock held.
    BlobField field;
    if (const BlobTransfer read = WriteFileToBlob(field, filePath); !read) {
        prompter.show(read.failure);
        return out;
    }
    Transaction tx(db);
    if (contractId <= 0 || !db.exists(QStringLiteral("SELECT 1 FROM 合同信息 WHERE ID = ?"), {contractId})) {
        out.message = QStringLiteral("请先保存合同，再添加附件！");
        return out;
    }
    // Derived from the file name without its folder and returned in `name`, so the caller can show
    // the stored name without loading the list again.
    out.name = plainAttachmentName(QFileInfo(filePath).fileName());
    out.id =
        db.insert(QStringLiteral("INSERT INTO 合同信息附件 (合同ID, 名称, 附件, 类别) VALUES (?, ?, ?, ?)"),
                  {contractId, out.name, field.pendingValue(), QStringLiteral("文件")}); // Null for an empty file
    tx.commit();
    out.ok = true;
    return out;
}

// Returns false when nothing matched, be it because the attachment is gone or because it belongs
// to another contract. A working copy already written to disk is not touched.
bool deleteAttachment(Db& db, qint64 contractId, qint64 attachmentId)
{
    return db.execute(QStringLiteral("DELETE FROM 合同信息附件 WHERE ID = ? AND 合同ID = ?"), {attachmentId, contractId}) > 0;
}

// Builds the path without creating the folder: contract 12 gives "Temp/12" under the data folder.
QString attachmentFolder(qint64 contractId)
{
    return QDir(AppSettings::dataFolder()).filePath(QStringLiteral("Temp/%1").arg(contractId));
}

QString extractAttachment(Db& db, qint64 contractId, qint64 attachmentId, QString* error)
{
    // This query ties the attachment to the contract; the BlobField below addresses the row by
    // attachment ID alone.
    QSqlQuery q = db.exec(QStringLiteral("SELECT 名称 FROM 合同信息附件 WHERE ID = ? AND 合同ID = ?"), {attachmentId, contractId});
    if (!q.next()) {
        if (error) *error = QStringLiteral("该附件已经被删除！");
        return QString();
    }
    const QString path = workingCopyPath(QString::number(contractId), attachmentId, q.value(0).toString());
    BlobField field(db, QStringLiteral("合同信息附件"), QStringLiteral("附件"), QStringLiteral("ID"), attachmentId);
    QByteArray bytes;
    ReadBlobToBytes(field, bytes); // a Null value makes an empty copy
    // An empty text means success here; otherwise it is the reason, which goes to `error` if the
    // caller passed one.
    const QString failure = writeWorkingCopy(path, bytes);
    if (!failure.isEmpty()) {
        if (error) *error = failure;
        return QString();
    }
    return path;
}

// A missing file and an unreadable one both give an empty text, so the caller cannot tell them
// from an empty template.
QString readTermsTemplate()
{
    const QString path = AppSettings::dataFile(QStringLiteral("主要条款.TXT"));
    QString text;
    if (!QFile::exists(path) || !readAnsiTextFile(path, &text)) return QString();
    // Lines joined with CR LF; empty lines before the first text line are left out.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n")));
    // A final line break leaves an empty element behind the split, which is not a line of its own.
    // "\r\nA\r\nB\r\n" splits into "", "A", "B", ""; the last goes here, the first in the loop
    // below, and "A\r\nB" is returned.
    if (text.endsWith(QLatin1Char('\n'))) lines.removeLast();
    while (!lines.isEmpty() && lines.first().isEmpty()) lines.removeFirst();
    return lines.join(QStringLiteral("\r\n"));
}

bool writeTermsTemplate(const QString& terms, QString* error)
{
    QString t = terms;
    // CR LF is reduced to LF first, as otherwise an existing CR LF would grow into CR CR LF.
    // "A\nB" is written as "A\r\nB\r\n", and readTermsTemplate takes the final line break off
    // again.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return writeAnsiTextFile(AppSettings::dataFile(QStringLiteral("主要条款.TXT")), t + QStringLiteral("\r\n"), error);
}

} // namespace contracts
