/*
 * Works out the monthly unit price of a time-of-use master meter from the texts of its bill boxes,
 * and lists, loads and stores those bills. Box texts become exact Decimals, and the arithmetic and
 * refusals need no database, so the save can reuse them. The bill ID that touMeters lists is the
 * key readTouBill loads by and saveTouBill updates. saveTouBill runs saveRefusal before it opens
 * its transaction. computePrice and saveRefusal go through the boxes in the one order billFigures
 * gives.
 */
#include "energy/unitprice.h"

#include <QSqlQuery>
#include <cmath>
#include <functional>

#include "common/db.h"
#include "common/text.h"
#include "energy/meterrules.h"
#include "energy/readingrules.h"

namespace energy {

namespace {

using WideNumber = __int128;

// The text pointer leads into the caller's TouBill, so a list of these is valid only while that
// bill lives. saveRefusal also compares the address to tell which box it has.
struct NamedFigure {
    const QString* text;
    const char* name;
};

// The order matters twice: a message names the first faulty box in it, and price must stay last
// because computePrice drops it with removeLast.
QList<NamedFigure> billFigures(const TouBill& b)
{
    return {{&b.jb1, "基本电费千瓦时"}, {&b.jb2, "基本电费单价"}, {&b.jb3, "基本电费金额"}, {&b.fs1, "峰时电费千瓦时"},
            {&b.fs2, "峰时电费单价"},   {&b.fs3, "峰时电费金额"}, {&b.gs1, "谷时电费千瓦时"}, {&b.gs2, "谷时电费单价"},
            {&b.gs3, "谷时电费金额"},   {&b.ps1, "平时电费千瓦时"}, {&b.ps2, "平时电费单价"}, {&b.ps3, "平时电费金额"},
            {&b.lv, "力率调整金额"},    {&b.price, "单价测算"}};
}

// The first filled box that is no number, as its message.
QString notANumber(const QList<NamedFigure>& figures)
{
    // Blank boxes pass here. Whether a box may be blank is for the callers to decide.
    for (const NamedFigure& f : figures)
        if (!f.text->trimmed().isEmpty() && !billFigure(*f.text)) return S(f.name) + S("必须是数字!");
    return {};
}

// Blank text and text that is no number both count as 0, so notANumber has to run first wherever
// that difference matters.
Decimal figureOf(const QString& text)
{
    return billFigure(text).value_or(Decimal());
}

// A figure as the amount boxes write it: exact, or, beyond what a figure holds, the
// double-precision value in its ordinary text (which the save then refuses as too large).
QString boxNumberText(const std::function<Decimal()>& exact, const std::function<double()>& approximate)
{
    // The calculation comes in as a callable so that it runs inside this try. Done by the caller
    // beforehand, its overflow would never reach the fallback.
    try {
        return plainNumber(exact());
    } catch (const DecimalOverflow&) {
        return QString::number(approximate(), 'g', 15);
    }
}

// a / b rounded half away from zero to `places` decimals (0 to 6), as Decimal.
Decimal quotientAt(const Decimal& a, const Decimal& b, int places)
{
    // 128 bits are needed: an amount of 10,000,000 has raw 1e13, and times 1e6 that is 1e19, more
    // than a signed 64-bit integer holds.
    WideNumber num = WideNumber(a.raw()) * 1000000; // a / b in 1e-6 = a.raw × 1e6 / b.raw
    WideNumber den = b.raw();
    // Enlarging the divisor makes the quotient count units of 1e-places. For 10 / 3 at 2 places:
    // num 1e13, den 3e6 × 1e4 = 3e10, so q = 333 with remainder 1e10.
    for (int i = places; i < 6; ++i) den *= 10; // to 1e-places
    // The rounding tests below need a positive divisor, so the sign moves to the numerator. The
    // divisor must not be zero; computePrice refuses a zero kWh total before it calls this.
    if (den < 0) num = -num, den = -den;
    WideNumber q = num / den;
    const WideNumber r = num % den;
    // Integer division cuts toward zero and the remainder keeps the numerator's sign, so at most
    // one of these two steps applies. -1 / 8 at 2 places gives q = -12 with exactly half left
    // over, and becomes -13, that is -0.13.
    if (r * 2 >= den) ++q;
    if (-r * 2 >= den) --q;
    // Scales back to the raw unit of 1e-6: 333 becomes 3330000, which is 3.33.
    for (int i = places; i < 6; ++i) q *= 10;
    return Decimal::fromWideRaw(q);
}

} // namespace

std::optional<Decimal> billFigure(const QString& text)
{
    const QString t = text.trimmed();
    // A comma is turned away before parsing, so "1,200" counts as no number at all.
    if (t.isEmpty() || t.contains(QLatin1Char(','))) return std::nullopt;
    return Decimal::parse(t);
}

QString billProduct(const QString& quantity, const QString& unitPrice)
{
    // A blank factor leaves the amount box blank instead of showing 0. Text that is no number gets
    // no message here; notANumber reports it at the calculation or the save.
    if (quantity.trimmed().isEmpty() || unitPrice.trimmed().isEmpty()) return {};
    const Decimal q = leadingNumber(quantity), p = leadingNumber(unitPrice);
    return boxNumberText([&] { return q * p; }, [&] { return q.toDouble() * p.toDouble(); });
}

QString periodSum(const TouBill& b)
{
    const Decimal gs = leadingNumber(b.gs3), ps = leadingNumber(b.ps3), fs = leadingNumber(b.fs3);
    return boxNumberText([&] { return gs + ps + fs; }, [&] { return gs.toDouble() + ps.toDouble() + fs.toDouble(); });
}

std::optional<int> priceDecimals(const QString& text)
{
    const std::optional<Decimal> d = billFigure(text);
    if (!d) return std::nullopt;
    const double v = std::nearbyint(double(d->raw()) / 1e6); // halves to even
    // The range is tested after rounding and before the cast, which would be undefined for a value
    // an int cannot hold. 32767.4 rounds to 32767 and passes, while 32767.5 rounds to 32768 and is
    // refused.
    if (v < -32768 || v > 32767) return std::nullopt;
    return int(v);
}

PriceResult computePrice(int mode, const TouBill& b, const QString& decimalsText)
{
    PriceResult r;
    // The checks run in a fixed order and the first failure returns, so with several boxes empty
    // the quantities are named before the prices, and the prices before the decimals.
    if (b.fs1.isEmpty() || b.ps1.isEmpty() || b.gs1.isEmpty()) {
        r.message = S("请填写实耗数(千瓦时)!");
        r.refusal = PriceResult::Refusal::EmptyBox;
        return r;
    }
    if (b.fs2.isEmpty() || b.ps2.isEmpty() || b.gs2.isEmpty()) {
        r.message = S("请填写单价!");
        r.refusal = PriceResult::Refusal::EmptyBox;
        return r;
    }
    if (decimalsText.trimmed().isEmpty()) {
        r.message = S("必须填写保留几位小数!");
        r.refusal = PriceResult::Refusal::EmptyBox;
        return r;
    }
    const std::optional<int> decimals = priceDecimals(decimalsText);
    if (!decimals) {
        r.message = S("保留小数位数必须是整数!");
        return r;
    }
    Decimal numerator;
    // Mode 1 insists on the flat amount and the power-factor adjustment, mode 2 on the contract
    // amount instead. In mode 2 an empty flat amount or adjustment is no refusal and adds 0 to the
    // sum.
    if (mode == 1) {
        if (b.fs3.isEmpty() || b.gs3.isEmpty() || b.ps3.isEmpty() || b.fs1.isEmpty() || b.gs1.isEmpty() || b.lv.isEmpty()) {
            r.message = S("峰时金额、谷时金额、平时金额、峰时耗用数、谷时耗用数、力率调整金额,必须填写!");
            return r;
        }
    } else if (mode == 2) {
        if (b.fs3.isEmpty() || b.gs3.isEmpty() || b.jb3.isEmpty() || b.fs1.isEmpty() || b.gs1.isEmpty()) {
            r.message = S("谷时金额、峰时金额、峰时耗用数、谷时耗用数、契约电费,必须填写!");
            return r;
        }
    } else {
        r.message = S("表具设置为不需要进行测算!");
        r.refusal = PriceResult::Refusal::NotMeasured;
        return r;
    }
    // The price box is about to be written: what it holds now does not count.
    QList<NamedFigure> figures = billFigures(b);
    figures.removeLast();
    r.message = notANumber(figures);
    if (!r.message.isEmpty()) return r;
    try {
        // Example in mode 2: amounts 60 + 20 + 15, no adjustment and contract charge 5 make 100.
        // Over 120 kWh with 4 decimals the price is 0.8333.
        numerator = figureOf(b.fs3) + figureOf(b.gs3) + figureOf(b.ps3) + figureOf(b.lv);
        if (mode == 2) numerator += figureOf(b.jb3);
        const Decimal kwh = figureOf(b.gs1) + figureOf(b.fs1) + figureOf(b.ps1);
        if (kwh.isZero()) {
            r.message = S("峰时、谷时、平时千瓦时合计为0，不能测算单价!");
            return r;
        }
        const int n = *decimals;
        // Zero and negative decimals both give a whole number followed by a bare point, so 100 /
        // 120 shows as "1.". With 8 decimals it shows as "0.83333300".
        if (n <= 0) {
            r.price = quotientAt(numerator, kwh, 0).toString(0) + S(".");
        } else {
            // Six decimals are what a stored figure holds; more are shown as zeros.
            r.price = quotientAt(numerator, kwh, std::min(n, 6)).toString(std::min(n, 6)) + QString(std::max(0, n - 6), QLatin1Char('0'));
        }
    } catch (const DecimalOverflow& e) {
        // Sums or a price beyond what a figure holds: told, nothing shown.
        r.message = e.text();
        r.price.clear();
        return r;
    }
    r.ok = true;
    return r;
}

QString saveRefusal(const TouBill& b)
{
    if (b.fs1.isEmpty() || b.ps1.isEmpty() || b.gs1.isEmpty()) return S("请填写实耗数(千瓦时)!");
    if (b.fs2.isEmpty() || b.ps2.isEmpty() || b.gs2.isEmpty()) return S("请填写单价!");
    if (b.price.isEmpty()) return S("单价未测算!");
    QList<NamedFigure> figures = billFigures(b);
    // The three period amounts are stored as they stand: an empty one cannot be.
    for (const NamedFigure& f : figures)
        if (f.text->trimmed().isEmpty() && f.text != &b.jb1 && f.text != &b.jb2 && f.text != &b.jb3 && f.text != &b.lv)
            return S(f.name) + S("必须填写!");
    const QString refusal = notANumber(figures);
    if (!refusal.isEmpty()) return refusal;
    // Runs once the texts are known to be numbers, because figureOf would turn a bad text into 0
    // and let it through the size check. A permitted blank is checked as 0.
    for (const NamedFigure& f : figures) {
        const QString tooLarge = numberColumnRefusal(S(f.name), figureOf(*f.text), NumberColumn::Dec);
        if (!tooLarge.isEmpty()) return tooLarge;
    }
    return {};
}

Decimal contractCoefficient(const Decimal& amount, const Decimal& area)
{
    // subMeterArea gives 0 when no unit qualifies, so this case is reachable and must not divide.
    if (area.isZero()) return Decimal();
    return amount / area;
}

QString touMeterCell(const QString& meter, const std::optional<bool>& inUse)
{
    // An unset state has its own text, 未设置, and is not shown as in use, although TouMeter::inUse
    // defaults to true for it.
    return meter + S(" [") + (inUse ? (*inUse ? S("使用中") : S("已停用")) : S("未设置")) + S("]");
}

QList<TouMeter> touMeters(Db& db, const QString& office, const QString& month)
{
    // The month condition sits in the join so that a meter without a bill that month still
    // appears; in WHERE it would drop such meters. The month is bound twice, for the bill and for
    // the installation date, with the office between them.
    QSqlQuery q = db.exec(S("SELECT m.电表编号, m.DB_ID, m.状态, m.单价测算, f.ID, f.测算单价 FROM 电表设置 m "
                            "LEFT JOIN 分时电表信息 f ON f.总表编号 = m.电表编号 AND f.年月 = ? "
                            "WHERE m.管理处 = ? AND m.种类 = '电表' AND m.分时电表 = 1 AND m.单价测算 <> 0 AND m.类型 = 1 "
                            "AND (m.安装日期 IS NULL OR %1 <= ?) ORDER BY m.电表编号")
                              .arg(db.dialect().monthKey(S("m.安装日期"))),
                          {month, office, month});
    QList<TouMeter> out;
    while (q.next()) {
        TouMeter m;
        m.number = nullableText(q.value(0));
        m.registerId = q.value(1).toLongLong();
        // A null state stays unset here, while inUse on the next line treats it as true.
        if (!q.value(2).isNull()) m.state = q.value(2).toInt() != 0;
        m.inUse = m.state.value_or(true);
        m.mode = q.value(3).toInt();
        m.billId = q.value(4).isNull() ? 0 : q.value(4).toLongLong();
        m.price = q.value(5).isNull() ? QString() : plainNumber(Decimal::fromVariant(q.value(5)));
        out << m;
    }
    return out;
}

std::optional<TouBill> readTouBill(Db& db, qint64 billId)
{
    QSqlQuery q = db.exec(S("SELECT 基本电费千瓦时, 基本电费单价, 基本电费金额, 峰时电费千瓦时, 峰时电费单价, 峰时电费金额, 平时电费千瓦时, 平时电费单价, "
                            "平时电费金额, 谷时电费千瓦时, 谷时电费单价, 谷时电费金额, 测算单价, 力率调整金额 FROM 分时电表信息 WHERE ID = ?"),
                          {billId});
    if (!q.next()) return std::nullopt;
    // Columns are read by position and the SELECT lists flat before valley, so a changed column
    // order needs the indexes below changed with it.
    auto v = [&](int i) { return q.value(i).isNull() ? S("0") : plainNumber(Decimal::fromVariant(q.value(i))); };
    TouBill b;
    b.jb1 = v(0), b.jb2 = v(1), b.jb3 = v(2);
    b.fs1 = v(3), b.fs2 = v(4), b.fs3 = v(5);
    b.ps1 = v(6), b.ps2 = v(7), b.ps3 = v(8);
    b.gs1 = v(9), b.gs2 = v(10), b.gs3 = v(11);
    b.price = v(12);
    b.lv = v(13);
    return b;
}

Decimal subMeterArea(Db& db, const QString& master)
{
    // Units are picked with IN and not joined, because a join would repeat a unit per sub-meter:
    // 80 m² with two sub-meters must count as 80, not 160.
    return Decimal::fromVariant(db.scalar(S("SELECT COALESCE(SUM(s.建筑面积), 0) FROM 室表 s WHERE s.S_ID IN (SELECT k.单元ID FROM 单元表具设置 k "
                                            "JOIN 电表设置 m ON m.电表编号 = k.表具编号 JOIN 合同单元信息 u ON u.单元ID = k.单元ID "
                                            "JOIN 合同信息 c ON c.ID = u.合同ID WHERE m.对应总表 = ?)"),
                                          {master}));
}

qint64 saveTouBill(Db& db, const TouSave& s, const TouBill& b)
{
    if (!isMonthText(s.month)) throw DbError::refusal(monthFormatRefusal());
    const QString refusal = saveRefusal(b);
    if (!refusal.isEmpty()) throw DbError::refusal(refusal);
    auto value = [](const QString& text) { return figureOf(text).toDbValue(); };
    // The contract charge is stored whole or not at all: with any of its three boxes blank, all
    // three columns get 0.
    const bool contract = !b.jb1.trimmed().isEmpty() && !b.jb2.trimmed().isEmpty() && !b.jb3.trimmed().isEmpty();
    Transaction tx(db);
    Decimal coefficient;
    // Modes other than 2 store a coefficient of 0. The area is read inside the transaction that
    // stores the result.
    if (s.mode == 2 && !b.jb3.trimmed().isEmpty()) coefficient = contractCoefficient(figureOf(b.jb3), subMeterArea(db, s.meter));
    // These values must follow the placeholders of the SET text below one by one: contract, peak,
    // flat, valley, price, coefficient, adjustment. The row ID is appended last for the WHERE.
    const QVariantList figures{contract ? value(b.jb1) : QVariant(S("0")), contract ? value(b.jb2) : QVariant(S("0")),
                               contract ? value(b.jb3) : QVariant(S("0")), value(b.fs1), value(b.fs2), value(b.fs3), value(b.ps1), value(b.ps2),
                               value(b.ps3), value(b.gs1), value(b.gs2), value(b.gs3), value(b.price), coefficient.toDbValue(),
                               b.lv.trimmed().isEmpty() ? QVariant(S("0")) : value(b.lv)};
    const QString set = S("基本电费千瓦时 = ?, 基本电费单价 = ?, 基本电费金额 = ?, 峰时电费千瓦时 = ?, 峰时电费单价 = ?, 峰时电费金额 = ?, "
                          "平时电费千瓦时 = ?, 平时电费单价 = ?, 平时电费金额 = ?, 谷时电费千瓦时 = ?, 谷时电费单价 = ?, 谷时电费金额 = ?, 测算单价 = ?, "
                          "契约电费分摊系数 = ?, 力率调整金额 = ?");
    qint64 id = s.billId;
    // Without a known row the month's existing one is looked up first. A new row gets only its key
    // and operator, and the UPDATE below fills in the figures, so both paths share one statement.
    if (id == 0) {
        const QVariant existing = db.scalar(S("SELECT ID FROM 分时电表信息 WHERE 总表编号 = ? AND 年月 = ?"), {s.meter, s.month});
        if (existing.isNull()) {
            try {
                id = db.insert(S("INSERT INTO 分时电表信息 (总表编号, 年月, 操作员) VALUES (?, ?, ?)"), {s.meter, s.month, s.operatorNo});
            } catch (const DbError& e) {
                // Another user can insert the same meter and month between the lookup and this
                // insert. The unique key then fails, and the user is told to reload instead of
                // seeing a database error.
                if (e.isUniqueViolation()) throw DbError::refusal(S("表具") + s.meter + S("本月的帐单已被他人保存，请重新显示表具!"));
                throw;
            }
        } else {
            id = existing.toLongLong();
        }
    }
    QVariantList binds = figures;
    binds << id;
    // Leaves before the commit when the keyed row is gone.
    if (db.execute(S("UPDATE 分时电表信息 SET ") + set + S(" WHERE ID = ?"), binds) != 1) return 0;
    tx.commit();
    return id;
}

} // namespace energy
