/*
 * Moves a unit's facilities and room details between their tables and line lists, and reads and
 * writes the template of detail names. In both save functions the id decides: a line with one is
 * updated, a line with 0 is inserted. Neither deletes rows absent from the list, which is left to
 * the remove functions. A throw on the way leaves before commit().
 */
#include "property/unitextras.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStringEncoder>

#include "common/db.h"
#include "common/ownerfiles.h"
#include "common/settings.h"
#include "common/textcodec.h"

namespace {

// Blank text becomes a NULL, so "no quantity" stays distinct from 0. Text that is no number
// throws, which in save() ends the whole transaction: one "12a" keeps the other lines from being
// stored too.
QVariant quantityOrNull(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return QVariant(QMetaType(QMetaType::QString));
    const std::optional<Decimal> d = Decimal::parse(t);
    if (!d) throw DbError(QStringLiteral("数量必须是数字：%1").arg(t));
    return d->toDbValue();
}

// The counterpart of quantityOrNull(): NULL shows as empty text, which is saved as NULL again.
QString quantityText(const QVariant& v)
{
    return v.isNull() ? QString() : Decimal::fromVariant(v).toPlainString();
}

} // namespace

namespace property::facilities {

QList<FacilityLine> list(Db& db, qint64 unitId)
{
    QList<FacilityLine> out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT ID, 编号, 名称, 规格, 型号, 数量, 备注 FROM 单元设施设备 "
                                         "WHERE 单元ID = ? ORDER BY ID"),
                          {unitId});
    while (q.next()) {
        FacilityLine l;
        l.id = q.value(0).toLongLong();
        l.number = q.value(1).toString();
        l.name = q.value(2).toString();
        l.dimensions = q.value(3).toString();
        l.model = q.value(4).toString();
        l.quantity = quantityText(q.value(5));
        l.remark = q.value(6).toString();
        out << l;
    }
    return out;
}

void save(Db& db, qint64 unitId, const QList<FacilityLine>& lines)
{
    Transaction tx(db);
    for (const FacilityLine& l : lines) {
        // Skips only unstored blank lines, such as the panel's entry line. A stored line whose
        // texts were all cleared still goes through the UPDATE.
        if (l.id == 0 && l.isBlank()) continue;
        // The number is the one text not passed through textOrNull(): a null QString would be
        // bound as NULL, so it is turned into an empty string first.
        const QVariantList values{l.number.isNull() ? QStringLiteral("") : l.number,
                                  textOrNull(l.name),
                                  textOrNull(l.dimensions),
                                  textOrNull(l.model),
                                  quantityOrNull(l.quantity),
                                  textOrNull(l.remark)};
        // The order of the binds follows each statement: the UPDATE takes id and unit after the
        // values, the INSERT takes the unit before them. With the unit in the WHERE, an id
        // belonging to another unit changes nothing.
        if (l.id) {
            QVariantList binds = values;
            binds << l.id << unitId;
            db.execute(QStringLiteral("UPDATE 单元设施设备 SET 编号 = ?, 名称 = ?, 规格 = ?, 型号 = ?, 数量 = ?, 备注 = ? "
                                      "WHERE ID = ? AND 单元ID = ?"),
                       binds);
        } else {
            QVariantList binds{unitId};
            binds << values;
            db.execute(QStringLiteral("INSERT INTO 单元设施设备 (单元ID, 编号, 名称, 规格, 型号, 数量, 备注) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       binds);
        }
    }
    tx.commit();
}

void remove(Db& db, qint64 id)
{
    db.execute(QStringLiteral("DELETE FROM 单元设施设备 WHERE ID = ?"), {id});
}

} // namespace property::facilities

namespace property::roomdetails {

QList<DetailLine> list(Db& db, qint64 unitId)
{
    QList<DetailLine> out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT ID, 名称, 大小, 备注 FROM 室详细 WHERE S_ID = ? ORDER BY ID"), {unitId});
    while (q.next()) out.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return out;
}

// Unlike the facilities, blank lines are inserted as well. The UPDATE looks for the id alone and
// sets S_ID, so a line is assigned to unitId whatever unit it had before.
void save(Db& db, qint64 unitId, const QList<DetailLine>& lines)
{
    Transaction tx(db);
    for (const DetailLine& l : lines) {
        if (l.id)
            db.execute(QStringLiteral("UPDATE 室详细 SET 名称 = ?, 大小 = ?, 备注 = ?, S_ID = ? WHERE ID = ?"),
                       {textOrNull(l.name), textOrNull(l.value), textOrNull(l.remark), unitId, l.id});
        else
            db.execute(QStringLiteral("INSERT INTO 室详细 (S_ID, 名称, 大小, 备注) VALUES (?, ?, ?, ?)"),
                       {unitId, textOrNull(l.name), textOrNull(l.value), textOrNull(l.remark)});
    }
    tx.commit();
}

void remove(Db& db, qint64 id)
{
    db.execute(QStringLiteral("DELETE FROM 室详细 WHERE ID = ?"), {id});
}

QString templatePath()
{
    return AppSettings::dataFile(QStringLiteral("SXX.INI"));
}

QStringList readTemplate(const QString& path, QString* failure)
{
    QFile f(path);
    if (!f.exists()) return {};
    // A directory under this name counts as unreadable too. `failure` is written only here, so
    // callers pass in an empty string and test it afterwards.
    if (!f.open(QIODevice::ReadOnly) || QFileInfo(path).isDir()) {
        if (failure) *failure = QStringLiteral("%1 %2").arg(int(f.error())).arg(f.errorString());
        return {};
    }
    // readLine() keeps the line end, which would otherwise stick to the last name: "A,B" with CR
    // LF has to give "A" and "B". Later lines are ignored.
    QByteArray line = f.readLine();
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    // Splitting an empty string would give a list of one empty name, which the caller's isEmpty()
    // test would let through.
    if (line.isEmpty()) return {};
    return decodeAnsiText(line).split(QLatin1Char(','));
}

bool writeTemplate(const QString& path, const QStringList& names)
{
    const QString line = names.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    // Written in the offices' code page, as the other programs reading it expect.
    QStringEncoder gbk("GB18030");
    // encode() does its work only when converted to a QByteArray, so hasError() can be asked only
    // after this line. If the encoder is unavailable or meets text it cannot encode, such as a
    // lone surrogate, the whole line is written as UTF-8, never a mix of both.
    QByteArray bytes = gbk.isValid() ? QByteArray(gbk.encode(line)) : line.toUtf8();
    if (gbk.isValid() && gbk.hasError()) bytes = line.toUtf8();
    // A link planted under the name is replaced; a new file is the owner's alone.
    return writeOwnerFile(path, bytes, ExistingMode::Kept).isEmpty();
}

} // namespace property::roomdetails
