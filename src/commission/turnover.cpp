#include "commission/turnover.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <numeric>
#include <QSqlQuery>

#include "commission/processors.h"
#include "common/amountwords.h"
#include "common/bulkupdate.h"
#include "common/db.h"
#include "common/numberentry.h"
#include "common/reportframe.h"
#include "common/text.h"
#include "commission/periodstandard.h"
#include "receivables/monthclosing.h"
#include "receivables/receivablewriter.h"
#include "receivables/transitions.h"

namespace commission::turnover {

namespace {

std::function<void(qint64)>& beforeMarkHook()
{
    static std::function<void(qint64)> hook;
    return hook;
}

QString plainFigure(const QVariant& v)
{
    return v.isNull() ? QString() : Decimal::fromVariant(v).toPlainString();
}

std::optional<Decimal> figureOf(const QString& text)
{
    if (text.trimmed().isEmpty()) return std::nullopt;
    return Decimal::parse(text);
}

QVariant figureOrNull(const QString& text)
{
    const std::optional<Decimal> d = figureOf(text);
    return d ? QVariant::fromValue(*d) : QVariant();
}

QVariant figureOrZero(const QString& text)
{
    return QVariant::fromValue(figureOf(text).value_or(Decimal()));
}

// The columns of a record the lists read, after the contract's four.
QString recordColumns()
{
    return S("t.数据年月, t.营业额, t.采集日期, t.应收金额, t.备注, t.单据生成, t.提成上限, t.取高对应项目代号, t.提成比例, t.提成固定额, "
             "t.营业额上限, t.营业额下限, t.提成模式编号, t.单据ID, t.ID");
}

// Whether two values read from one column are the same stored value: of one type, both
// missing or both holding the same text or number.
bool sameStoredValue(const QVariant& a, const QVariant& b)
{
    if (a.typeId() != b.typeId() || a.isNull() != b.isNull()) return false;
    if (a.isNull()) return true;
    switch (a.typeId()) {
    case QMetaType::QString: return *static_cast<const QString*>(a.constData()) == *static_cast<const QString*>(b.constData());
    case QMetaType::Double: return a.toDouble() == b.toDouble();
    case QMetaType::Int:
    case QMetaType::LongLong: return a.toLongLong() == b.toLongLong();
    case QMetaType::QDate: return a.toDate() == b.toDate();
    default: return false;
    }
}

// The line from the values of a row read as "客户编号, 对方单位, 合同编号, 合同名称" then
// recordColumns(), each value read once. A value the row before held in the same column
// (`before`, read into `previous`) gives the same text: that line's text is shared
// instead of being made again. A contract's months repeat its names and standard, and a
// long list would otherwise keep a text of its own for each of them.
TurnoverLine lineOf(const QVariant* v, int no, const ListRequest& r, const Algorithm& a, bool standardFromRecord,
                    const QVariant* before = nullptr, const TurnoverLine* previous = nullptr)
{
    const auto text = [&](int c, QString TurnoverLine::*field, auto make) -> QString {
        if (previous && sameStoredValue(v[c], before[c])) return previous->*field;
        return make(v[c]);
    };
    const auto plain = [](const QVariant& x) { return nullableText(x); };
    const auto figure = [](const QVariant& x) { return plainFigure(x); };
    TurnoverLine l;
    l.no = no;
    l.tenantCode = text(0, &TurnoverLine::tenantCode, plain);
    l.tenantName = text(1, &TurnoverLine::tenantName, plain);
    l.contractNo = text(2, &TurnoverLine::contractNo, plain);
    l.contractName = text(3, &TurnoverLine::contractName, plain);
    // The month, day and figures of a record differ from the month before's.
    l.month = v[4].isNull() ? r.selectedMonth : nullableText(v[4]);
    l.turnover = nullableMoneyText(v[5]);
    l.collected = isoDateText(v[6].isNull() ? r.today : toDate(v[6]));
    l.amount = nullableMoneyText(v[7]);
    l.remark = text(8, &TurnoverLine::remark, plain);
    l.settled = !v[9].isNull() && v[9].toInt() != 0;
    l.algorithm = a.kind;
    l.hasStandard = standardFromRecord ? !v[16].isNull() : !a.modeCode.isEmpty();
    l.cap = text(10, &TurnoverLine::cap, [](const QVariant& x) { return x.isNull() ? QStringLiteral("0") : plainFigure(x); });
    l.takeHigher = text(11, &TurnoverLine::takeHigher, plain);
    l.rate = text(12, &TurnoverLine::rate, figure);
    l.fixed = text(13, &TurnoverLine::fixed, figure);
    l.upper = text(14, &TurnoverLine::upper, figure);
    l.lower = text(15, &TurnoverLine::lower, figure);
    l.mode = text(16, &TurnoverLine::mode, plain);
    l.receivableId = v[17].isNull() ? 0 : v[17].toLongLong();
    l.id = v[18].isNull() ? 0 : v[18].toLongLong();
    return l;
}

} // namespace

QList<ContractChoice> officeContracts(Db& db, const QString& officeCode, const QList<qint64>& range)
{
    QList<ContractChoice> out;
    if (range.isEmpty()) return out;
    QSqlQuery q = db.exec(S("SELECT c.合同编号, c.对方单位 FROM 合同信息 c WHERE c.区域代号 = ? AND c.合同状态 = '履行中' "
                            "AND c.合同中止日期 IS NULL AND c.合同生效日期 IS NOT NULL AND EXISTS (SELECT 1 FROM 合同单元信息 u "
                            "JOIN 室表 s ON s.S_ID = u.单元ID WHERE u.合同ID = c.ID AND %1) ORDER BY c.合同编号")
                              .arg(db.dialect().inIdList(S("s.L_ID"))),
                          {officeCode, db.dialect().idListParam(range)});
    while (q.next()) out.append({q.value(0).toString(), nullableText(q.value(1))});
    return out;
}

QString periodChoiceText(const contracts::FeePeriod& p)
{
    return S("收费时段：") + p.start.toString(QStringLiteral("yyyy-MM-dd")) + S("至") +
           (p.end.isValid() ? p.end.toString(QStringLiteral("yyyy-MM-dd")) : QString());
}

QList<ModeChoice> periodModes(Db& db, const QString& contractNo, const QString& itemCode, qint64 periodId)
{
    QList<ModeChoice> out;
    QSqlQuery q = db.exec(S("SELECT DISTINCT s.提成模式代号, m.名称 FROM 合同收费提成标准设置 s JOIN 提成模式设置 m ON m.编号 = s.提成模式代号 "
                            "WHERE s.合同编号 = ? AND s.收费项目代号 = ? AND s.收费时段ID = ? ORDER BY s.提成模式代号"),
                          {contractNo, itemCode, periodId});
    while (q.next()) out << ModeChoice{q.value(0).toString(), nullableText(q.value(1))};
    return out;
}

namespace {

// The algorithm of each period: its standard's first (mode, algorithm) pair by mode code.
QHash<qint64, Algorithm> periodAlgorithms(Db& db, const QString& itemCode, const QList<qint64>& periods)
{
    QHash<qint64, Algorithm> out;
    out.reserve(periods.size());
    QSqlQuery q = db.exec(S("SELECT 收费时段ID, 进阶算法, 提成模式代号 FROM 合同收费提成标准设置 WHERE 收费项目代号 = ? AND %1 "
                            "ORDER BY 收费时段ID, 提成模式代号, 进阶算法")
                              .arg(db.dialect().inIdList(S("收费时段ID"))),
                          {itemCode, db.dialect().idListParam(periods)});
    while (q.next()) {
        const qint64 period = q.value(0).toLongLong();
        if (out.contains(period)) continue;
        const bool progressive = !q.value(1).isNull() && q.value(1).toInt() != 0;
        out.insert(period, {progressive ? S("进阶") : S("区间"), nullableText(q.value(2))});
    }
    return out;
}

} // namespace

Algorithm commissionAlgorithm(Db& db, const QString& contractNo, const QString& itemCode, qint64 periodId)
{
    QSqlQuery q = db.exec(S("SELECT 1 FROM 合同收费标准设置 WHERE ID = ? AND 合同编号 = ?"), {periodId, contractNo});
    if (!q.next()) return {};
    return periodAlgorithms(db, itemCode, {periodId}).value(periodId);
}

Standard readStandard(Db& db, qint64 periodId, const QString& modeCode)
{
    Standard s;
    s.modeCode = modeCode;
    const QVariant largest =
        db.scalar(S("SELECT MAX(营业额上限) FROM 合同收费提成标准设置 WHERE 收费时段ID = ? AND 提成模式代号 = ?"), {periodId, modeCode});
    s.largestUpper = largest.isNull() ? Decimal() : Decimal::fromVariant(largest);
    QSqlQuery m = db.exec(S("SELECT 提成上限金额 FROM 提成模式设置 WHERE 编号 = ?"), {modeCode});
    if (!m.next()) return s;
    s.cap = m.value(0).isNull() ? Decimal() : Decimal::fromVariant(m.value(0));
    const commission::ShownStandard shown = commission::readCommissionStandard(db, periodId, modeCode);
    for (const commission::ShownBand& b : shown.bands) {
        StandardBand band;
        band.lower = figureOf(b.band.lower).value_or(Decimal());
        band.upper = figureOf(b.band.upper).value_or(Decimal());
        band.rate = figureOf(b.band.rate);
        band.fixedFee = figureOf(b.band.fixedFee);
        band.takeHigherCodes = shown.takeHigherCodes;
        s.bands << band;
    }
    return s;
}

StandardsView standardsView(Db& db, qint64 periodId, const QString& modeCode)
{
    StandardsView v;
    QSqlQuery m = db.exec(S("SELECT 名称, 提成上限金额 FROM 提成模式设置 WHERE 编号 = ?"), {modeCode});
    if (!m.next()) return v;
    const QString modeName = nullableText(m.value(0));
    const QString cap = (m.value(1).isNull() ? Decimal() : Decimal::fromVariant(m.value(1))).toString(2);
    const commission::ShownStandard shown = commission::readCommissionStandard(db, periodId, modeCode);
    for (const commission::ShownBand& b : shown.bands)
        v.rows << QStringList{modeName,          cap,         b.band.method,          b.band.lower, b.band.upper, b.band.rate,
                              b.band.fixedFee,   shown.takeHigherNames, QString::number(b.id)};
    if (v.rows.isEmpty()) return v;
    v.algorithm = shown.progressive ? S("进阶") : S("区间");
    v.period = shown.periodStart.toString(QStringLiteral("yyyy-MM-dd")) + S("至") + shown.periodEnd.toString(QStringLiteral("yyyy-MM-dd"));
    return v;
}

QList<TurnoverLine> turnoverRows(Db& db, const ListRequest& r, const QString& from, const QString& to, bool withMonth)
{
    QList<TurnoverLine> out;
    if (r.periods.isEmpty()) return out;
    const QHash<qint64, Algorithm> algorithms = periodAlgorithms(db, r.itemCode, r.periods);
    const Dialect& d = db.dialect();
    // The periods as a value the server learns when the statement runs: weighing a long
    // list id by id, it would guess most of the records and read every one of them with
    // its workers, where looking each period's contract and records up by index is a
    // third of the time; a short list is looked up the same way.
    const QString inPeriods = d.inLongIdList(S("p.ID"));
    QStringList parts;
    QVariantList binds;
    if (!to.isEmpty()) {
        parts << S("SELECT c.客户编号, c.对方单位, c.合同编号, c.合同名称, %1, p.ID, 0 FROM 商户营业额采集信息 t "
                   "JOIN 合同收费标准设置 p ON p.ID = t.收费时段ID AND p.合同编号 = t.合同编号 JOIN 合同信息 c ON c.合同编号 = t.合同编号 "
                   "WHERE %2 AND t.收费项目代号 = ? AND t.数据年月 >= %3 AND t.数据年月 <= ?")
                     .arg(recordColumns(), inPeriods, from.isEmpty() ? d.monthKey(S("p.起始日期")) : S("?"));
        binds << d.idListParam(r.periods) << r.itemCode;
        if (!from.isEmpty()) binds << from;
        binds << to;
    }
    if (withMonth) {
        parts << S("SELECT c.客户编号, c.对方单位, c.合同编号, c.合同名称, %1, p.ID, 1 FROM 合同收费标准设置 p "
                   "JOIN 合同信息 c ON c.合同编号 = p.合同编号 LEFT JOIN 商户营业额采集信息 t ON t.收费时段ID = p.ID "
                   "AND t.合同编号 = p.合同编号 AND t.收费项目代号 = ? AND t.数据年月 = ? WHERE %2")
                     .arg(recordColumns(), inPeriods);
        binds << r.itemCode << r.selectedMonth << d.idListParam(r.periods);
    }
    if (parts.isEmpty()) return out;
    const QString unsorted = parts.join(S(" UNION ALL "));
    QHash<qint64, int> order;
    for (int i = 0; i < r.periods.size(); ++i) order.insert(r.periods[i], i);
    // Read as the server gives them, then put in order here: the periods in the caller's
    // order, each by part (earlier months, then the month), month and record, as a
    // server sort on those gave them. A month of digits alone sorts the same way in
    // every collation; should one be anything else, the server sorts after all.
    struct Key {
        int place;
        qint64 period;
        int part;
        QString month;
        qint64 record;
    };
    const auto readLines = [&](bool serverSorted, QList<Key>* keys) {
        QList<TurnoverLine> lines;
        // Period, part, month, record.
        QSqlQuery q = db.exec(serverSorted ? unsorted + S(" ORDER BY 20, 21, 5, 19") : unsorted, binds);
        if (q.size() > 0) {
            lines.reserve(q.size());
            keys->reserve(q.size());
        }
        constexpr int kColumns = 21;
        // This row's values and the row's before, in turn.
        QVariant read[2][kColumns];
        for (int i = 0; q.next(); ++i) {
            QVariant* v = read[i % 2];
            for (int c = 0; c < kColumns; ++c) v[c] = q.value(c);
            const qint64 period = v[19].toLongLong();
            const int part = v[20].toInt();
            TurnoverLine line = lineOf(v, 0, r, algorithms.value(period), part == 0, read[(i + 1) % 2], lines.isEmpty() ? nullptr : &lines.last());
            keys->append(Key{order.value(period), period, part, v[4].isNull() ? QString() : line.month, line.id});
            lines << std::move(line);
        }
        return lines;
    };
    const auto digitsOnly = [](const QString& month) {
        return std::all_of(month.cbegin(), month.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    QList<Key> keys;
    out = readLines(false, &keys);
    QList<qsizetype> at(out.size());
    std::iota(at.begin(), at.end(), 0);
    if (std::all_of(keys.cbegin(), keys.cend(), [&](const Key& k) { return digitsOnly(k.month); })) {
        // A period's month line (part 1) without a record is the only line of its part:
        // a month or record missing there is never compared.
        std::stable_sort(at.begin(), at.end(), [&](qsizetype a, qsizetype b) {
            const Key& x = keys[a];
            const Key& y = keys[b];
            if (x.place != y.place) return x.place < y.place;
            if (x.period != y.period) return x.period < y.period;
            if (x.part != y.part) return x.part < y.part;
            if (const int m = QString::compare(x.month, y.month); m != 0) return m < 0;
            return x.record < y.record;
        });
    } else {
        keys.clear();
        out = readLines(true, &keys);
        at.resize(out.size());
        std::iota(at.begin(), at.end(), 0);
        // The periods in the caller's order; each period's rows keep theirs.
        std::stable_sort(at.begin(), at.end(), [&](qsizetype a, qsizetype b) { return keys[a].place < keys[b].place; });
    }
    // Numbered within each period; lines read in order already stay where they are.
    const auto numberFrom = [&](qsizetype n, qint64& lastPeriod, int& no) {
        no = keys[n].period == lastPeriod ? no + 1 : 1;
        lastPeriod = keys[n].period;
    };
    qint64 lastPeriod = -1;
    int no = 0;
    if (std::is_sorted(at.cbegin(), at.cend())) {
        for (qsizetype i = 0; i < out.size(); ++i) {
            numberFrom(i, lastPeriod, no);
            out[i].no = no;
        }
        return out;
    }
    QList<TurnoverLine> sorted;
    sorted.reserve(out.size());
    for (const qsizetype i : at) {
        numberFrom(i, lastPeriod, no);
        sorted << std::move(out[i]);
        sorted.last().no = no;
    }
    return sorted;
}

namespace {

// A row not settled whose turnover is filled and not zero; a turnover that is no
// number takes part too, so that the save refuses it rather than passing it over.
bool rowWritten(const TurnoverLine& c)
{
    if (c.settled || c.turnover.trimmed().isEmpty()) return false;
    const std::optional<Decimal> t = figureOf(c.turnover);
    return !t || !t->isZero();
}

} // namespace

QString saveRefusal(const TurnoverSave& s)
{
    for (const TurnoverLine& c : s.rows) {
        if (!rowWritten(c)) continue;
        const QString where = S("合同【") + c.contractNo + S("】") + c.month + S("：");
        // The grid's months come from its lists; a caller's own month must be one too.
        if (!isMonthKey(c.month)) return S("合同【") + c.contractNo + S("】的应收年月“") + c.month + S("”不是有效的年月！");
        const struct {
            const char* what;
            const QString& text;
            bool turnover;
        } figures[] = {{"营业额", c.turnover, true}, {"应收金额", c.amount, false}};
        for (const auto& f : figures) {
            const QString& text = f.text;
            const std::optional<Decimal> d = figureOf(text);
            if (!text.trimmed().isEmpty() && !d && hasTooManyDecimals(text))
                return where + S(f.what) + S("最多两位小数，请重新输入！");
            if (!text.trimmed().isEmpty() && !d) return S(f.what) + S("不是数字，请重新输入！");
            if (!d) continue;
            // The screen's own refusal of a turnover below zero (zero is never written).
            if (f.turnover && d->isNegative()) return S("营业额数据必须大于零，请重新输入！");
            // The grid keeps both figures to the cent ("0.00"): a third decimal is refused, never cut.
            if (const QString m = centsRefusal(S(f.what), *d); !m.isEmpty()) return where + m;
        }
    }
    return {};
}

void saveTurnover(Db& db, const TurnoverSave& s)
{
    if (const QString m = saveRefusal(s); !m.isEmpty()) throw DbError::refusal(m);
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    Transaction tx(db);
    for (const TurnoverLine& c : s.rows) {
        if (!rowWritten(c)) continue;
        const QDate collected = QDate::fromString(c.collected, QStringLiteral("yyyy-MM-dd"));
        const QVariantList values{s.officeCode,
                                  textAsIs(c.tenantCode),
                                  textAsIs(c.tenantName),
                                  c.contractNo,
                                  textOrNull(c.mode),
                                  figureOrNull(c.fixed),
                                  figureOrNull(c.rate),
                                  c.month,
                                  figureOrZero(c.turnover),
                                  collected.isValid() ? QVariant(collected) : QVariant(),
                                  figureOrNull(c.amount),
                                  s.itemCode,
                                  textOrNull(c.takeHigher),
                                  textOrNull(c.remark),
                                  figureOrZero(c.cap),
                                  figureOrZero(c.upper),
                                  figureOrZero(c.lower),
                                  s.periodId,
                                  s.operatorNo,
                                  today};
        const QString where = S("合同【") + c.contractNo + S("】") + c.month;
        if (!c.id == 0) {
            QVariantList binds = values;
            binds << c.id;
            const int n = db.execute(S("UPDATE 商户营业额采集信息 SET 管理处 = ?, 商户编号 = ?, 商户名称 = ?, 合同编号 = ?, 提成模式编号 = ?, "
                                       "提成固定额 = ?, 提成比例 = ?, 数据年月 = ?, 营业额 = ?, 采集日期 = ?, 应收金额 = ?, 收费项目代号 = ?, "
                                       "取高对应项目代号 = ?, 备注 = ?, 提成上限 = ?, 营业额上限 = ?, 营业额下限 = ?, 收费时段ID = ?, czydh = ?, "
                                       "updatedate = ? WHERE ID = ? AND COALESCE(单据生成, 0) <> 1"),
                                     binds);
            if (n != 1)
                throw DbError::refusal(where + S("的营业额已生成应收账或已被删除，本次保存没有完成，请重新打开后再保存！"));
            continue;
        }
        try {
            db.execute(S("INSERT INTO 商户营业额采集信息 (管理处, 商户编号, 商户名称, 合同编号, 提成模式编号, 提成固定额, 提成比例, 数据年月, "
                         "营业额, 采集日期, 应收金额, 收费项目代号, 取高对应项目代号, 备注, 提成上限, 营业额上限, 营业额下限, 收费时段ID, "
                         "czydh, updatedate, 单据生成) VALUES (%1, 0)")
                           .arg(bindMarks(values.size())),
                       values);
        } catch (const DbError& e) {
            if (!e.isUniqueViolation()) throw;
            throw DbError::refusal(where + S("的营业额已由其他用户保存，本次保存没有完成，请重新打开后再保存！"));
        }
    }
    tx.commit();
}

bool deleteTurnover(Db& db, qint64 id)
{
    Transaction tx(db);
    const int n = db.execute(S("DELETE FROM 商户营业额采集信息 WHERE ID = ? AND COALESCE(单据生成, 0) <> 1"), {id});
    tx.commit();
    return n == 1;
}

Guarantee guaranteedRent(Db& db, const QString& contractNo, const QStringList& items, qint64 periodId, const QString& month,
                         bool yearly, const QString& feeItem)
{
    Guarantee g;
    if (!items.isEmpty()) {
        QVariantList binds{contractNo, periodId, guaranteeFrom(month, yearly), month};
        for (const QString& i : items) binds << i;
        const QVariant sum = db.scalar(S("SELECT %1 FROM WYZJ WHERE 合同编号 = ? AND 收费时段ID = ? AND ZJ_CNY >= ? AND ZJ_CNY <= ? "
                                         "AND ZJ_LX IN (%2)")
                                           .arg(report::exactSum(db.dialect(), S("ZJ_JE")), bindMarks(items.size())),
                                       binds);
        g.sum = sum.isNull() ? Decimal() : Decimal::fromVariant(sum);
    }
    const QVariant id = db.scalar(S("SELECT MIN(ZJ_ID) FROM WYZJ WHERE 合同编号 = ? AND ZJ_CNY = ? AND ZJ_LX = ? AND 收费时段ID = ?"),
                                  {contractNo, month, feeItem, periodId});
    g.itemReceivableId = id.isNull() ? 0 : id.toLongLong();
    return g;
}

void setBeforeMarkHook(std::function<void(qint64 recordId)> hook)
{
    beforeMarkHook() = std::move(hook);
}

namespace {

const QStringList& generatedColumns()
{
    static const QStringList columns{S("合同编号"), S("客户编号"), S("ZJ_LX"), S("ZJ_CNY"), S("ZJ_JE"), S("ZJ_DX"), S("单价"), S("费用说明"), S("备注"),
                                     S("收费时段ID"), S("ZJ_Bdrq")};
    return columns;
}

// What a generation run writes with: the closing and the rights read once inside the
// run, the receivable insert and the record's mark prepared once.
class GenerationWriter {
public:
    explicit GenerationWriter(Db& db)
        : m_db(db), m_closing(MonthClosing::readForSignedInDepartment(db)), m_insert(db, generatedColumns()),
          m_mark(db, S("UPDATE 商户营业额采集信息 SET 单据生成 = 1, 单据ID = ?, 单据生成日期 = ?, 授权账号 = ?, updatedate = ? "
                       "WHERE ID = ? AND COALESCE(单据生成, 0) <> 1"))
    {
    }

    // One record: its receivable (or remark) and its mark.
    Generated write(const GenerationRequest& r, QList<qint64>& made);
    // A block of records, set-wise: the plans in order, then the receivables in one
    // insert, the remarks, and the marks by a few statements. A record whose plan reads
    // the receivables of its contract and period (the guarantee, the month's item
    // receivable) after an earlier record of the same contract and period is planned
    // only once the records before it are written, so the block gives what writing
    // record by record gives. Throws DbError when any record cannot be written; the
    // caller takes the block back and writes it record by record to find it.
    QList<Generated> writeBlock(const QList<GenerationRequest>& block);

private:
    // Writes the planned records block[from, to) set-wise.
    void writePlanned(const QList<GenerationRequest>& block, QList<Generated>& out, qsizetype from, qsizetype to);
    // The record's plan, after the authoriser's right and the month's closing.
    Generated plan(const GenerationRequest& r);
    // The remark of a record below its guarantee on the month's item receivable; a
    // receivable gone since the plan read it refuses the record.
    void noteRemark(const GenerationRequest& r, const Generated& g);
    QVariantList receivableValues(const GenerationRequest& r, const Generated& g, const QDateTime& now) const;

    Db& m_db;
    const MonthClosing m_closing;
    receivables::ReceivableInserter m_insert;
    PreparedStatement m_mark;
    QStringList m_processors; // authorisers whose current right this run has seen
};

// Whether a record's plan reads the receivables of its contract and period.
bool readsReceivables(const GenerationRequest& r)
{
    return roadOf(r.row) == Road::TakeHigher || r.yearly;
}

QString recordWhere(const GenerationRequest& r)
{
    return S("合同【") + r.contractNo + S("】") + r.row.month;
}

Generated GenerationWriter::plan(const GenerationRequest& r)
{
    Generated out;
    const QString authoriser = r.authoriser.trimmed();
    if (!m_processors.contains(authoriser)) {
        if (authoriser.isEmpty() || !processors::isCurrentCommissionProcessor(m_db, authoriser))
            throw DbError::refusal(S("账号【") + r.authoriser + S("】无提成应收账处理权限，不能生成应收账！"));
        m_processors << authoriser;
    }
    Guarantee g;
    if (readsReceivables(r))
        g = guaranteedRent(m_db, r.contractNo, guaranteeItems(r.row, r.yearly, r.feeItem), r.periodId, r.selectedMonth, r.yearly,
                           r.feeItem);
    out.plan = planRow(r.row, r.yearly, r.selectedMonth, r.modeEntry, g.sum, g.itemReceivableId);
    if (m_closing.blocksMonth(out.plan.chargeMonth)) throw DbError::refusal(recordWhere(r) + S("：") + MonthClosing::saveRefused());
    if (out.plan.outcome == Outcome::BelowGuarantee) out.receivableId = g.itemReceivableId;
    return out;
}

void GenerationWriter::noteRemark(const GenerationRequest& r, const Generated& g)
{
    if (receivables::setRemark(m_db, g.receivableId, g.plan.remark) != 1)
        throw DbError::refusal(recordWhere(r) + S("：该应收帐已不存在，请刷新后重试！"));
}

QVariantList GenerationWriter::receivableValues(const GenerationRequest& r, const Generated& g, const QDateTime& now) const
{
    return {r.contractNo, textOrNull(r.tenantCode), r.feeItem, g.plan.chargeMonth, QVariant::fromValue(g.plan.amount),
            AmountInCapitals(g.plan.amount), QVariant::fromValue(g.plan.amount), g.plan.description, g.plan.remark, r.periodId,
            g.plan.addedAfterwards ? QVariant(now) : QVariant()};
}

Generated GenerationWriter::write(const GenerationRequest& r, QList<qint64>& made)
{
    Generated out = plan(r);
    const QDateTime now = QDateTime::currentDateTime();
    qint64 madeId = 0;
    if (out.plan.outcome == Outcome::BelowGuarantee) {
        noteRemark(r, out);
    } else {
        madeId = m_insert.add(receivableValues(r, out, now));
        out.receivableId = madeId;
    }
    if (beforeMarkHook()) beforeMarkHook()(r.recordId);
    const int n = m_mark.execute({out.receivableId, now, textOrNull(r.authoriser), now, r.recordId});
    if (n != 1) throw DbError::refusal(recordWhere(r) + S("的营业额已生成应收账或已被删除，没有生成应收账！"));
    if (madeId > 0) made << madeId;
    return out;
}

QString receivableScope(const GenerationRequest& r)
{
    return r.contractNo + QLatin1Char('\x1f') + QString::number(r.periodId);
}

QList<Generated> GenerationWriter::writeBlock(const QList<GenerationRequest>& block)
{
    QList<Generated> out;
    out.reserve(block.size());
    QSet<QString> pendingScopes; // contract and period of the planned records not yet written
    qsizetype written = 0;
    for (const GenerationRequest& r : block) {
        if (readsReceivables(r) && pendingScopes.contains(receivableScope(r))) {
            writePlanned(block, out, written, out.size());
            written = out.size();
            pendingScopes.clear();
        }
        out << plan(r);
        pendingScopes.insert(receivableScope(r));
    }
    writePlanned(block, out, written, out.size());
    return out;
}

void GenerationWriter::writePlanned(const QList<GenerationRequest>& block, QList<Generated>& out, qsizetype from, qsizetype to)
{
    if (from >= to) return;
    const QDateTime now = QDateTime::currentDateTime();
    QList<QVariantList> rows;
    QList<qsizetype> inserted;
    rows.reserve(to - from);
    for (qsizetype i = from; i < to; ++i) {
        if (out[i].plan.outcome == Outcome::BelowGuarantee) {
            noteRemark(block[i], out[i]);
            continue;
        }
        rows << receivableValues(block[i], out[i], now);
        inserted << i;
    }
    const QList<qint64> ids = m_insert.addBlock(rows, receivables::Numbering::Numbered);
    for (qsizetype k = 0; k < inserted.size(); ++k) out[inserted[k]].receivableId = ids.at(k);
    if (beforeMarkHook())
        for (qsizetype i = from; i < to; ++i) beforeMarkHook()(block[i].recordId);
    // Each record marked only while still unsettled, by one statement over the block's
    // records with their receivables and authorisers bound as rows: a short count gives
    // the block back.
    const qsizetype count = to - from;
    QStringList records, receivables, authorisers;
    records.reserve(count);
    receivables.reserve(count);
    authorisers.reserve(count);
    for (qsizetype i = from; i < to; ++i) {
        records << QString::number(block[i].recordId);
        receivables << QString::number(out[i].receivableId);
        authorisers << block[i].authoriser;
    }
    const Dialect& d = m_db.dialect();
    QVariantList binds{now, now};
    binds << d.textRowsParams({records, receivables, authorisers});
    const int marked = m_db.execute(
        S("UPDATE 商户营业额采集信息 SET 单据生成 = 1, 单据ID = CAST(m.receivable AS BIGINT), 授权账号 = NULLIF(m.authoriser, ''), "
          "单据生成日期 = ?, updatedate = ? FROM ") +
            d.textRows(S("m"), {S("record"), S("receivable"), S("authoriser")}) +
            S(" WHERE 商户营业额采集信息.ID = CAST(m.record AS BIGINT) AND COALESCE(商户营业额采集信息.单据生成, 0) <> 1"),
        binds);
    if (marked != count) throw DbError::refusal(S("营业额已生成应收账或已被删除"));
}

// Records a block tries at once; a block that fails is written again record by record.
constexpr qsizetype kGenerationBlock = 400;

} // namespace

GenerationRun generateRows(Db& db, const QList<GenerationRequest>& requests)
{
    GenerationRun out;
    if (requests.isEmpty()) return out;
    RowRun run(db);
    GenerationWriter writer(db);
    QList<qint64> made;
    out.rows.reserve(requests.size());
    for (qsizetype from = 0; from < requests.size() && !run.failed(); from += kGenerationBlock) {
        const QList<GenerationRequest> block = requests.mid(from, kGenerationBlock);
        if (block.size() > 1) {
            // The block under a save point of its own: all of it (its receivables
            // numbered as they are written), or nothing of it.
            try {
                Transaction tx(db);
                const QList<Generated> written = writer.writeBlock(block);
                tx.commit();
                out.rows << written;
                continue;
            } catch (const DbError&) {
            }
        }
        // Record by record, each under its own save point: the failing one is named
        // and stops the run, the records before it are kept.
        for (const GenerationRequest& r : block) {
            Generated g;
            const qsizetype madeBefore = made.size();
            if (!run.row([&] { g = writer.write(r, made); })) {
                made.resize(madeBefore); // the failed row's receivable went with its save point
                break;
            }
            out.rows << g;
        }
    }
    receivables::numberReceivables(db, made);
    // The run adds receivables; the turnover records it only marks keep their number and
    // the values the reads plan on, so their statistics stand.
    db.statisticsAfterLargeWrite(out.rows.size(), {S("WYZJ")});
    run.commit();
    out.failure = run.failure();
    return out;
}

Generated generateRow(Db& db, const GenerationRequest& r)
{
    GenerationRun run = generateRows(db, {r});
    if (run.failure) throw *run.failure;
    return run.rows.value(0);
}

} // namespace commission::turnover
