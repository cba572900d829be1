/*
 * Keeps commission modes in 提成模式设置 and their turnover bands in 提成模式详细设置, through SQL on the Db the
 * caller passes in. Bands point to their mode by its code, not its ID. Input the user can correct
 * comes back from the mode functions and the checks as a message with the box or cell it concerns,
 * while saveBands throws its refusals as DbError. Band figures travel as text from readBands to
 * the caller and back through checkBands into saveBands, where one value text is either a rate or
 * a fixed amount, depending on the method.
 */
#include "commission/modes.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlQuery>

#include "common/db.h"
#include "common/text.h"
#include "commission/periodstandard.h"

namespace commission {

namespace {

ModeOutcome modeRefused(const QString& message, ModeBox box)
{
    ModeOutcome o;
    o.message = message;
    o.box = box;
    return o;
}

// The method text that makes a band's value a rate; with any other text the value is a fixed
// amount. Reading, checking and saving must all compare with this same text, or a value would land
// in the wrong column.
const QString& byRate()
{
    static const QString s = S("按比例");
    return s;
}

} // namespace

QList<ModeEntry> listModes(Db& db)
{
    QList<ModeEntry> out;
    QSqlQuery q = db.exec(S("SELECT ID, 编号, 名称 FROM 提成模式设置 ORDER BY 编号"));
    while (q.next()) out.append({q.value(0).toLongLong(), q.value(1).toString(), nullableText(q.value(2))});
    return out;
}

// An ID that matches no row gives a default-constructed Mode, not an error.
Mode readMode(Db& db, qint64 id)
{
    Mode m;
    QSqlQuery q = db.exec(S("SELECT ID, 编号, 名称, 备注, 提成上限金额, 取高收费, 流水号 FROM 提成模式设置 WHERE ID = ?"), {id});
    if (!q.next()) return m;
    m.id = q.value(0).toLongLong();
    m.code = q.value(1).toString();
    m.name = nullableText(q.value(2));
    m.note = nullableText(q.value(3));
    m.cap = nullableMoneyText(q.value(4));
    // NULL counts as not set, and any non-zero number as set.
    m.takeHigher = !q.value(5).isNull() && q.value(5).toInt() != 0;
    m.serial = q.value(6);
    return m;
}

QString modeNote(Db& db, const QString& code)
{
    return nullableText(db.scalar(S("SELECT 备注 FROM 提成模式设置 WHERE 编号 = ?"), {code}));
}

bool modeExists(Db& db, const QString& code)
{
    return db.exists(S("SELECT 1 FROM 提成模式设置 WHERE 编号 = ?"), {code});
}

// Typed codes are stored without a serial, so the serial column alone doesn't show them. Skipping
// what 编号 already holds keeps a generated number from colliding with a typed one.
RunningNumberSeries modeSeries()
{
    return RunningNumberSeries::bySerialColumn(S("提成模式设置"), S("流水号"), QStringLiteral("TC"), 2).skippingNumbersIn(S("编号"));
}

// Reports the first failure only, in the order code, name, cap. The code matters only when adding
// with a typed one: an automatic number isn't known yet, and updateMode never changes it. The cap
// is required, and is parsed before its column range is tested.
ModeOutcome checkModeInput(const ModeInput& in, bool adding)
{
    if (adding && !in.autoNumber && in.code.trimmed().isEmpty()) return modeRefused(S("请输入提成模式编号！"), ModeBox::Code);
    if (in.name.trimmed().isEmpty()) return modeRefused(S("请输入提成模式名称!"), ModeBox::Name);
    if (in.cap.trimmed().isEmpty()) return modeRefused(S("请输入提成上限金额!"), ModeBox::Cap);
    const std::optional<Decimal> cap = Decimal::parse(in.cap);
    if (!cap) return modeRefused(S("提成上限金额输入有误!"), ModeBox::Cap);
    if (const QString m = numberColumnRefusal(S("提成上限金额"), *cap, NumberColumn::Money); !m.isEmpty())
        return modeRefused(m, ModeBox::Cap);
    ModeOutcome ok;
    ok.ok = true;
    return ok;
}

ModeOutcome addMode(Db& db, const ModeInput& in, const QString& operatorNo)
{
    if (ModeOutcome c = checkModeInput(in, true); !c.ok) return c;
    const QString name = in.name.trimmed();
    const QString typed = in.code.trimmed();
    // Shared by both ways of numbering: the automatic one passes its serial, a typed code passes a
    // null one.
    const auto insertRow = [&](const QString& code, const QVariant& serial) {
        return db.insert(S("INSERT INTO 提成模式设置 (编号, 名称, 备注, czydh, updatedate, 取高收费, 提成上限金额, 流水号) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                         {code, name, in.note.trimmed(), textOrNull(operatorNo), QDateTime::currentDateTime(), in.takeHigher ? 1 : 0,
                          QVariant::fromValue(Decimal::fromText(in.cap)), serial});
    };
    ModeOutcome o;
    try {
        Transaction tx(db);
        // These lookups exist to give a precise message. They can't exclude a row stored between
        // them and the insert, which is why the unique violation is handled below as well.
        if (!in.autoNumber && db.exists(S("SELECT 1 FROM 提成模式设置 WHERE 编号 = ?"), {typed}))
            return modeRefused(S("提成模式编号不能重复,请重新输入！"), ModeBox::Code);
        if (db.exists(S("SELECT 1 FROM 提成模式设置 WHERE 名称 = ?"), {name}))
            return modeRefused(S("提成模式名称不能重复,请重新输入！"), ModeBox::Name);
        if (in.autoNumber) {
            const RunningNumber n = modeSeries().insertNext(db, [&](const RunningNumber& r) { o.id = insertRow(r.text, r.serial); });
            o.code = n.text;
        } else {
            o.id = insertRow(typed, QVariant());
            o.code = typed;
        }
        tx.commit();
    } catch (const DbError& e) {
        // Another user stored the same name or typed code meanwhile.
        if (!e.isUniqueViolation()) throw;
        // The violation doesn't say which column clashed, so the name is looked up again; if it
        // isn't found, the clash is put down to the code. The transaction object is already gone
        // here, as it belongs to the try block.
        if (db.exists(S("SELECT 1 FROM 提成模式设置 WHERE 名称 = ?"), {name}))
            return modeRefused(S("提成模式名称不能重复,请重新输入！"), ModeBox::Name);
        return modeRefused(S("提成模式编号不能重复,请重新输入！"), ModeBox::Code);
    }
    o.ok = true;
    return o;
}

ModeOutcome updateMode(Db& db, const QString& code, const ModeInput& in)
{
    if (ModeOutcome c = checkModeInput(in, false); !c.ok) return c;
    ModeOutcome o;
    try {
        const int n = db.execute(S("UPDATE 提成模式设置 SET 名称 = ?, 备注 = ?, 取高收费 = ?, 提成上限金额 = ? WHERE 编号 = ?"),
                                 {in.name, textOrNull(in.note), in.takeHigher ? 1 : 0, QVariant::fromValue(Decimal::fromText(in.cap)), code});
        // No matching row means the mode was deleted after the caller read it.
        if (n == 0) return modeRefused(S("该提成模式已不存在，请刷新后重试！"), ModeBox::None);
    } catch (const DbError& e) {
        if (!e.isUniqueViolation()) throw;
        // The statement leaves 编号 alone, so a unique violation is reported as a duplicate name.
        return modeRefused(S("提成模式名称不能重复,请重新输入！"), ModeBox::Name);
    }
    o.ok = true;
    o.code = code;
    return o;
}

// Returns the refusal message, or an empty string when the delete went through. The code is
// fetched first because the bands, which block the delete, are found by code.
QString deleteMode(Db& db, qint64 id)
{
    Transaction tx(db);
    const QString code = db.scalar(S("SELECT 编号 FROM 提成模式设置 WHERE ID = ?"), {id}).toString();
    if (db.exists(S("SELECT 1 FROM 提成模式详细设置 WHERE 模式编号 = ?"), {code.trimmed()})) return S("提成模式有详细设置,不能删除！");
    db.execute(S("DELETE FROM 提成模式设置 WHERE ID = ?"), {id});
    tx.commit();
    return {};
}

// ---------------------------------------------------------------- bands

QList<BandRow> readBands(Db& db, const QString& modeCode)
{
    QList<BandRow> out;
    QSqlQuery q = db.exec(S("SELECT ID, 提成额方式, 营业额下限, 营业额上限, 提成比例, 提成固定额, 提成说明 FROM 提成模式详细设置 "
                            "WHERE 模式编号 = ? ORDER BY 营业额下限, ID"),
                          {modeCode});
    while (q.next()) {
        BandRow b;
        b.id = q.value(0).toLongLong();
        // The sequence number is the position in this list, not a stored value: the first row gets
        // 1 because it hasn't been appended yet. It can change when limits change.
        b.seq = QString::number(out.size() + 1);
        b.method = nullableText(q.value(1));
        b.lower = nullableMoneyText(q.value(2));
        b.upper = nullableMoneyText(q.value(3));
        b.value = nullableMoneyText(b.method == byRate() ? q.value(4) : q.value(5));
        b.note = nullableText(q.value(6));
        out << b;
    }
    return out;
}

BandRefusal checkBand(const BandRow& band, int row)
{
    // What the cell editor refuses, refused here too: a caller that fills the rows
    // itself stores no negative limit or rate.
    const struct {
        const QString& text;
        BandRefusal::Cell cell;
    } cells[] = {{band.lower, BandRefusal::Lower}, {band.upper, BandRefusal::Upper}, {band.value, BandRefusal::Value}};
    // Blank cells are passed over here, since readCellNumber would refuse them as not being
    // numbers; checkCommission decides about them.
    for (const auto& c : cells)
        if (!c.text.trimmed().isEmpty())
            if (const CellNumber n = readCellNumber(c.text); !n.refusal.isEmpty()) return {n.refusal, row, c.cell};
    commission::CommissionStandard s;
    s.modeCode = QStringLiteral("-");
    const bool rate = band.method == byRate();
    // The band is checked as a standard of its own, so a refusal can only concern this row. Its
    // value goes into the rate or the fixed amount, and the other stays empty.
    s.bands << commission::CommissionBand{band.method, band.lower, band.upper, rate ? band.value : QString(), rate ? QString() : band.value};
    if (const commission::CommissionRefusal r = commission::checkCommission(s); !r.message.isEmpty()) {
        const BandRefusal::Cell cell = r.field == commission::BandField::Method   ? BandRefusal::Method
                                       : r.field == commission::BandField::Bounds ? BandRefusal::Lower
                                                                                 : BandRefusal::Value;
        return {r.message, row, cell};
    }
    const Decimal value = Decimal::fromText(band.value);
    // A rate is a percentage: 100 passes this test, 100.01 doesn't.
    if (rate && value > Decimal(100)) return {S("序号为") + band.seq + S("这条记录中提成比例输入错误！"), row, BandRefusal::None};
    if (const QString m = numberColumnRefusal(rate ? S("提成比例") : S("提成固定额"), value, NumberColumn::Money); !m.isEmpty())
        return {m, row, BandRefusal::Value};
    return {};
}

// Stops at the first refused band; the row it reports is the zero-based list index. An empty list
// passes.
BandRefusal checkBands(const QList<BandRow>& rows)
{
    for (int i = 0; i < rows.size(); ++i)
        if (BandRefusal r = checkBand(rows[i], i); r.refused()) return r;
    return {};
}

CellNumber readCellNumber(const QString& typed)
{
    // Looks at a leading minus before the whole text is parsed, so that "-5abc" yields "-5" and is
    // refused as negative, not as a non-number. Spaces after the minus are dropped for the same
    // reason.
    static const QRegularExpression leading(QStringLiteral("^\\s*-\\s*\\d*\\.?\\d*"));
    const QRegularExpressionMatch m = leading.match(typed);
    if (m.hasMatch()) {
        const std::optional<Decimal> d = Decimal::parse(m.captured(0).remove(QLatin1Char(' ')));
        if (d && d->isNegative()) return {{}, S("数据必须大于等于零！")};
    }
    const std::optional<Decimal> whole = Decimal::parse(typed);
    if (typed.trimmed().isEmpty() || !whole) return {{}, S("请输入数字！")};
    if (const QString r = numberColumnRefusal(S("数据"), *whole, NumberColumn::Money); !r.isEmpty()) return {{}, r};
    return {whole->toString(2), {}};
}

// Saves the rows together: a throw on any row skips the commit. Stored bands absent from the list
// are left alone; deleteBand removes those. New IDs aren't handed back, so the caller must read
// the bands again before another save, or rows with ID 0 would be inserted twice.
void saveBands(Db& db, const QString& modeCode, const QList<BandRow>& rows, const QString& operatorNo)
{
    if (const BandRefusal r = checkBands(rows); r.refused()) throw DbError::refusal(r.message);
    Transaction tx(db);
    if (!modeExists(db, modeCode)) throw DbError::refusal(S("提成模式已不存在，请刷新后重试！"));
    const QDateTime now = QDateTime::currentDateTime();
    for (const BandRow& b : rows) {
        const bool rate = b.method == byRate();
        const Decimal value = Decimal::fromText(b.value);
        // The order must match the column order in both statements below, upper limit before
        // lower. The column the method doesn't use is set to NULL, which clears the old figure
        // when a band changes method.
        const QVariantList values{b.method,
                                  QVariant::fromValue(Decimal::fromText(b.upper)),
                                  QVariant::fromValue(Decimal::fromText(b.lower)),
                                  rate ? QVariant::fromValue(value.round(2)) : QVariant(),
                                  rate ? QVariant() : QVariant::fromValue(value),
                                  textOrNull(b.note),
                                  textOrNull(operatorNo),
                                  now};
        if (b.id) {
            QVariantList binds = values;
            binds << b.id << modeCode;
            // Matching the mode code too keeps a row from updating a band that belongs to another
            // mode.
            const int n = db.execute(S("UPDATE 提成模式详细设置 SET 提成额方式 = ?, 营业额上限 = ?, 营业额下限 = ?, 提成比例 = ?, "
                                       "提成固定额 = ?, 提成说明 = ?, czydh = ?, updatedate = ? WHERE ID = ? AND 模式编号 = ?"),
                                     binds);
            if (n != 1) throw DbError::refusal(S("序号为") + b.seq + S("的提成模式详细信息已被删除，请重新打开后再保存！"));
        } else {
            QVariantList binds{modeCode};
            binds += values;
            db.execute(S("INSERT INTO 提成模式详细设置 (模式编号, 提成额方式, 营业额上限, 营业额下限, 提成比例, 提成固定额, 提成说明, "
                         "czydh, updatedate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       binds);
        }
    }
    tx.commit();
}

void deleteBand(Db& db, qint64 id)
{
    // Takes effect without a check: an ID that is already gone simply deletes nothing.
    db.execute(S("DELETE FROM 提成模式详细设置 WHERE ID = ?"), {id});
}

} // namespace commission
