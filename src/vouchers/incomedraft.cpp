#include "vouchers/incomedraft.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <limits>
#include <map>
#include <tuple>

#include "common/dateparse.h"
#include "common/db.h"
#include "common/session.h"
#include "common/text.h"
#include "vouchers/sourcemarks.h"

namespace vouchers {

namespace incomerules {

// The cut-off day and its month, as every rule compares them: by day and by month.
struct CutOff {
    QDate day;
    QDate monthStart;
    explicit CutOff(const QDate& d) : day(d), monthStart(d.year(), d.month(), 1) {}
    bool onOrBefore(const QDateTime& t) const { return t.isValid() && t.date() <= day; }
    bool after(const QDateTime& t) const { return t.isValid() && t.date() > day; }
    bool inMonth(const QDateTime& t) const
    {
        return t.isValid() && t.date() >= monthStart && t.date() < monthStart.addMonths(1);
    }
    bool beforeMonth(const QDateTime& t) const { return t.isValid() && t.date() < monthStart; }
};

// The row value: 0 collection unbooked, 2 collection booked and tax not, 1 both.
int rowValueOf(const ReceiptFacts& r)
{
    if (r.collectionVoucher.isEmpty()) return 0;
    return r.taxVoucher.isEmpty() ? 2 : 1;
}

// Issued ahead of payment and not paid by the cut-off day.
bool preIssuedOpen(const ReceiptFacts& r, const CutOff& c)
{
    return r.preIssued && (!r.collected.isValid() || c.after(r.collected));
}

QString marksOf(const ReceiptFacts& r, const CutOff& c)
{
    QString m;
    if (r.refunded.isValid()) m += S("(退票)");
    if (r.exchanged.isValid()) m += S("(换票)");
    if (preIssuedOpen(r, c)) m += S("(预开)");
    return m;
}

// Amount and tax a receipt row books.
std::pair<Decimal, Decimal> receiptFigures(const ReceiptFacts& r, const CutOff& c)
{
    if (!r.exchanged.isValid()) {
        if (r.preIssued && (!r.collected.isValid() || c.after(r.collected) || rowValueOf(r) == 2)) return {r.tax, r.tax};
        if (r.collected.isValid() && !r.taxVoucher.isEmpty()) return {r.amount - r.tax, Decimal()};
        if (!r.replacedNumber.isEmpty() && r.replacedExchangeBooked) return {Decimal(), Decimal()};
        return {r.amount, r.tax};
    }
    if (!r.collectionVoucher.isEmpty()) return {Decimal() - r.amount, Decimal() - r.tax};
    if (c.onOrBefore(r.exchanged)) return {Decimal(), Decimal()};
    return {r.amount, r.tax};
}

void fillRow(AttachmentRow& row, const Decimal& amount, const Decimal& tax)
{
    row.amount = amount.round(2);
    row.tax = tax.round(2);
}

// Lines merged by account code, summary and account name, in code order.
class LineSums {
public:
    void add(const QString& code, const QString& summary, const QString& name, const Decimal& amount)
    {
        m_sums[{code, summary, name}] += amount;
    }
    QList<VoucherLine> lines() const
    {
        QList<VoucherLine> out;
        for (const auto& [key, sum] : m_sums) {
            if (sum.isZero()) continue;
            VoucherLine l;
            std::tie(l.accountCode, l.summary, l.accountName) = key;
            l.credit = sum;
            out << l;
        }
        return out;
    }

private:
    std::map<std::tuple<QString, QString, QString>, Decimal> m_sums;
};

QString bookKey(const QString& book, const QString& number)
{
    return book + QChar(0x1f) + number;
}

} // namespace incomerules

using incomerules::CutOff;

QStringList methodSet(const QList<PaymentMethodItem>& items, int chosen)
{
    if (chosen < 0 || chosen >= items.size()) return {};
    const PaymentMethodItem& it = items.at(chosen);
    if (!it.key.endsWith(QLatin1Char('2'))) return {it.text};
    QStringList set;
    for (const PaymentMethodItem& m : items)
        if (m.key.endsWith(QLatin1String("*0"))) set << m.text;
    return set;
}

QString incomeDraftRefusal(const QList<PaymentMethodItem>& items, int chosen, const QString& methodTag, const QString& feeText,
                           const QString& feeTag, const QDate& cutOff, IncomeDraftInput* input)
{
    if (chosen < 0 || chosen >= items.size()) return S("请选择收款方式");
    const PaymentMethodItem& it = items.at(chosen);
    const bool feeMethod = it.key.endsWith(QLatin1String("*1"));
    const bool amountMode = feeTag == QLatin1String("0");
    std::optional<Decimal> fee;
    if (feeMethod) {
        static const QRegularExpression plainNumber(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
        const QString t = feeText.trimmed();
        if (plainNumber.match(t).hasMatch()) fee = Decimal::parse(t);
        if (!fee)
            return S("您没有输入") + it.text + (amountMode ? S("的手续费费用") : S("的手续费费率")) +
                   S("\r\n【提醒】本次不计算手续费，请输入0");
    }
    if (!cutOff.isValid()) return S("请输入正确的截止日期！");
    if (input) {
        input->cutOff = cutOff;
        input->methodText = it.text;
        input->methods = methodSet(items, chosen);
        input->feeMethod = feeMethod;
        input->feeIsAmount = feeMethod && amountMode;
        input->fee = fee.value_or(Decimal());
        input->feeAccount = feeMethod ? methodTag.section(QLatin1Char('*'), 0, 0) : QString();
        input->feeAccountName = feeMethod ? methodTag.section(QLatin1Char('*'), 1) : QString();
    }
    return QString();
}

QString natureOfMonth(const QString& chargeMonth, const QDate& cutOff)
{
    const QString year = QString::number(cutOff.year());
    if (chargeMonth < year + QStringLiteral("01")) return S("收历年");
    if (chargeMonth <= monthKeyOf(cutOff)) return S("收当年");
    if (chargeMonth <= year + QStringLiteral("12")) return S("预收当年");
    return S("预收明年");
}

QList<VoucherLine> incomeLines(const IncomeSources& s, const IncomeDraftInput& in)
{
    const CutOff c(in.cutOff);
    const QSet<QString> methods(in.methods.begin(), in.methods.end());
    QSet<QString> natureItems;
    for (auto it = s.natures.cbegin(); it != s.natures.cend(); ++it) natureItems.insert(it.key().first);
    QHash<qint64, const ReceiptFacts*> byId;
    QHash<QString, const ReceiptFacts*> byNumber;
    for (const ReceiptFacts& r : s.receipts) {
        byId.insert(r.id, &r);
        byNumber.insert(incomerules::bookKey(r.book, r.number), &r);
    }
    QHash<qint64, QList<const ReceiptLineFacts*>> linesOf;
    for (const ReceiptLineFacts& l : s.lines) linesOf[l.receipt] << &l;
    auto collectedUnbooked = [&](const ReceiptFacts& r) { return r.collectionVoucher.isEmpty() && c.onOrBefore(r.collected); };

    incomerules::LineSums sums;
    // Daily receivables by charge-month nature, each receivable once.
    QSet<qint64> daily;
    for (const ReceiptFacts& r : s.receipts) {
        if (!collectedUnbooked(r) || r.zeroed) continue;
        for (const ReceiptLineFacts* l : linesOf.value(r.id))
            if (l->daily && natureItems.contains(l->item)) {
                daily.insert(r.id);
                break;
            }
    }
    QSet<qint64> seen;
    for (const ReceivableFacts& z : s.receivables) {
        if (!daily.contains(z.receipt) || seen.contains(z.id)) continue;
        seen.insert(z.id);
        const QString nature = natureOfMonth(z.month, in.cutOff);
        const auto a = s.natures.constFind({z.item, nature});
        if (a == s.natures.cend()) continue;
        const auto name = s.accountNames.constFind(a->account);
        if (name == s.accountNames.cend()) continue;
        sums.add(a->account, nature + a->itemName, *name, z.income);
    }
    // Receipt lines by their own account: other lines of collections (a zeroed
    // receipt counts nothing), and every line of a refund or exchange reversed.
    for (const ReceiptFacts& r : s.receipts) {
        const bool other = collectedUnbooked(r) && !(r.amount.isZero() && r.tax.isZero());
        const bool refund = c.onOrBefore(r.refunded) && r.refundVoucher.isEmpty();
        const bool exchange = c.onOrBefore(r.exchanged) && r.exchangeVoucher.isEmpty();
        if (!other && !refund && !exchange) continue;
        for (const ReceiptLineFacts* l : linesOf.value(r.id)) {
            const auto name = s.accountNames.constFind(l->account);
            if (name == s.accountNames.cend()) continue;
            const Decimal net = l->amount - l->tax;
            if (other && !l->daily) sums.add(l->account, l->text, *name, net);
            if (refund) sums.add(l->account, l->text, *name, Decimal() - net);
            if (exchange) sums.add(l->account, l->text, *name, Decimal() - net);
        }
    }
    // Output tax by taxable account: issued, less refunds and exchanges.
    for (const ReceiptFacts& r : s.receipts) {
        if (r.tax.isZero()) continue;
        const bool method = methods.contains(r.method);
        const bool collBooked = !r.collectionVoucher.isEmpty();
        bool excluded = false;
        if (!r.replacedNumber.isEmpty())
            if (const ReceiptFacts* x = byNumber.value(incomerules::bookKey(r.replacedBook, r.replacedNumber)))
                excluded = !x->collectionVoucher.isEmpty() && c.beforeMonth(x->issued) && c.inMonth(x->exchanged);
        int sign = 0;
        if (c.onOrBefore(r.issued) && r.taxVoucher.isEmpty() && !collBooked && !excluded && (method || r.preIssued)) ++sign;
        if (method && c.onOrBefore(r.refunded) && !collBooked && r.refundVoucher.isEmpty()) --sign;
        if (method && c.onOrBefore(r.exchanged) && r.exchangeVoucher.isEmpty() && !collBooked) --sign;
        if (method && r.exchangeVoucher.isEmpty() && collBooked && r.taxVoucher.isEmpty()) {
            if (c.inMonth(r.exchanged) && c.inMonth(r.issued)) --sign;
            if (c.beforeMonth(r.exchanged) && c.beforeMonth(r.issued)) --sign;
        }
        if (sign == 0) continue;
        for (const ReceiptLineFacts* l : linesOf.value(r.id)) {
            const auto name = s.accountNames.constFind(l->taxAccount);
            if (name == s.accountNames.cend()) continue;
            sums.add(l->taxAccount, S("增值税额"), *name, l->tax * Decimal(sign));
        }
    }
    return sums.lines();
}

Decimal handlingFee(const IncomeDraftInput& in, const Decimal& creditTotal)
{
    if (!in.feeMethod || in.fee.isZero()) return Decimal();
    return in.feeIsAmount ? in.fee.round(2) : (in.fee * creditTotal).round(2);
}

VoucherPages incomePages(const QList<VoucherLine>& lines, const IncomeDraftInput& in)
{
    VoucherPages pages(lines);
    if (lines.isEmpty()) return pages;
    const Decimal fee = handlingFee(in, pages.credit());
    if (fee.isZero()) return pages;
    // The fee line never takes a page's seventh place.
    if (lines.size() % VoucherPages::kLinesPerPage == VoucherPages::kLinesPerPage - 1) pages.append(VoucherLine{});
    VoucherLine f;
    f.summary = in.methodText + S("手续费");
    f.accountCode = in.feeAccount;
    f.accountName = in.feeAccountName;
    f.credit = Decimal() - fee;
    pages.append(f);
    return pages;
}

QString attachmentDateText(const QDateTime& dt)
{
    if (!dt.isValid()) return QString();
    QString t = userDateText(dt.date());
    if (dt.time() != QTime(0, 0)) t += QLatin1Char(' ') + dt.time().toString(Qt::ISODate);
    return t;
}

QList<DraftAttachment> attachmentRows(const IncomeSources& s, const QDate& cutOff)
{
    const CutOff c(cutOff);
    auto byNumber = [](const ReceiptFacts* a, const ReceiptFacts* b) {
        return std::tie(a->book, a->number) < std::tie(b->book, b->number);
    };
    QList<const ReceiptFacts*> listed, onLayouts, fixed;
    for (const ReceiptFacts& r : s.receipts) {
        if (r.listed) listed << &r;
        if (r.layoutNoBook) onLayouts << &r;
        if (r.fixedValue) fixed << &r;
    }
    std::sort(listed.begin(), listed.end(), byNumber);
    std::sort(onLayouts.begin(), onLayouts.end(), byNumber);

    QList<DraftAttachment> out;
    for (const QList<const ReceiptFacts*>& part : {listed, onLayouts}) {
        for (const ReceiptFacts* r : part) {
            DraftAttachment a;
            a.rowValue = incomerules::rowValueOf(*r);
            a.sheets = {r->id};
            a.row.id = r->id;
            a.row.book = r->book;
            a.row.number = r->number + incomerules::marksOf(*r, c);
            a.row.payer = r->address + QLatin1Char(' ') + r->payer;
            a.row.issued = attachmentDateText(r->issued);
            const auto [amount, tax] = incomerules::receiptFigures(*r, c);
            incomerules::fillRow(a.row, amount, tax);
            a.row.issuer = r->issuer;
            a.row.collector = r->collector;
            a.row.collected = attachmentDateText(r->collected);
            out << a;
        }
    }
    QList<const ReceiptFacts*> replacements;
    for (const ReceiptFacts& r : s.replacements) replacements << &r;
    std::sort(replacements.begin(), replacements.end(), byNumber);
    for (const ReceiptFacts* r : replacements) {
        DraftAttachment a;
        a.counted = false;
        a.sheets = {r->id};
        a.row.id = r->id;
        a.row.book = r->book;
        a.row.number = r->number;
        a.row.payer = r->address + QLatin1Char(' ') + r->payer;
        a.row.issued = attachmentDateText(r->issued);
        a.row.issuer = r->issuer;
        a.row.collector = r->collector;
        a.row.collected = attachmentDateText(r->collected);
        out << a;
    }

    // Fixed-value books: one row per book and group of equal values, the numbers as a range.
    using GroupKey = std::tuple<QString, qint64, qint64, qint64, QString, bool, qint64, QString, QString, qint64, QString, QString, QString,
                                QString>;
    auto ms = [](const QDateTime& t) { return t.isValid() ? t.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min(); };
    std::map<GroupKey, QList<const ReceiptFacts*>> groups;
    for (const ReceiptFacts* r : fixed)
        groups[{r->book, ms(r->issued), ms(r->refunded), ms(r->exchanged), r->payer, r->preIssued, ms(r->collected), r->issuer,
                r->collector, ms(r->cleared), r->clearedBy, r->method, r->collectionVoucher, r->taxVoucher}]
            << r;
    for (const auto& [key, members] : groups) {
        const ReceiptFacts& g = *members.first();
        QString first = g.number, last = g.number;
        Decimal amount, tax;
        DraftAttachment a;
        for (const ReceiptFacts* r : members) {
            first = std::min(first, r->number);
            last = std::max(last, r->number);
            amount += r->amount;
            tax += r->tax;
            a.sheets << r->id;
        }
        const bool p = incomerules::preIssuedOpen(g, c);
        std::pair<Decimal, Decimal> f;
        if (!g.exchanged.isValid())
            f = p ? std::pair{tax, tax} : (g.collected.isValid() && !g.taxVoucher.isEmpty()) ? std::pair{amount - tax, Decimal()}
                                                                                             : std::pair{amount, tax};
        else
            f = g.collectionVoucher.isEmpty() ? std::pair{Decimal(), Decimal()} : std::pair{Decimal() - amount, Decimal() - tax};
        a.row.book = g.book;
        a.row.number = first + QLatin1Char('-') + last + incomerules::marksOf(g, c);
        a.row.payer = g.payer;
        a.row.issued = attachmentDateText(g.issued);
        incomerules::fillRow(a.row, f.first, f.second);
        a.row.issuer = g.issuer;
        a.row.collector = g.collector;
        a.row.collected = attachmentDateText(g.collected);
        out << a;
    }
    return out;
}

AttachmentRow attachmentTotals(const QList<AttachmentRow>& rows)
{
    AttachmentRow t;
    t.book = S("合计");
    for (const AttachmentRow& r : rows) {
        t.amount += r.amount.round(2);
        t.tax += r.tax.round(2);
    }
    return t;
}

int draftAttachmentCount(const QList<DraftAttachment>& rows)
{
    QList<AttachmentRow> counted;
    for (const DraftAttachment& a : rows)
        if (a.counted) counted << a.row;
    return attachmentCount(counted);
}

QList<SheetMark> sheetMarks(const QList<DraftAttachment>& rows, const QList<ReceiptFacts>& receipts, const QList<ReceiptFacts>& replacements)
{
    QHash<qint64, const ReceiptFacts*> found;
    for (const ReceiptFacts& r : replacements) found.insert(r.id, &r);
    for (const ReceiptFacts& r : receipts) found.insert(r.id, &r);
    const QString collection = S("收款凭证编号"), tax = S("税额凭证编号"), refund = S("退票凭证编号"), exchange = S("内换凭证编号");
    QList<SheetMark> out;
    QHash<qint64, qsizetype> at;
    for (const DraftAttachment& a : rows) {
        const QString& text = a.row.number;
        const bool exchanged = text.contains(S("(换票)"));
        const bool refunded = !exchanged && text.contains(S("(退票)"));
        const bool preIssued = !exchanged && !refunded && text.contains(S("(预开)"));
        for (qint64 id : a.sheets) {
            const ReceiptFacts* f = found.value(id);
            if (!f) continue;
            QMap<QString, QString> cols;
            auto whereEmpty = [&](const QString& column, const QString& held) {
                if (held.isEmpty()) cols.insert(column, QString());
            };
            if (exchanged || refunded) {
                if (exchanged)
                    whereEmpty(exchange, f->exchangeVoucher);
                else
                    whereEmpty(refund, f->refundVoucher);
                cols.insert(tax, f->taxVoucher);
                if (a.rowValue == 0) whereEmpty(collection, f->collectionVoucher);
            } else if (preIssued) {
                if (a.row.id == 0 || a.rowValue == 0 || a.rowValue == 2) whereEmpty(tax, f->taxVoucher);
            } else {
                whereEmpty(collection, f->collectionVoucher);
                whereEmpty(tax, f->taxVoucher);
            }
            if (cols.isEmpty()) continue;
            if (const auto i = at.constFind(id); i != at.cend()) {
                out[*i].columns.insert(cols);
                continue;
            }
            at.insert(id, out.size());
            out << SheetMark{id, f->book, f->number, cols};
        }
    }
    return out;
}

namespace incomesql {

// A receipt of the department in the method set, not voided, whose collection, tax and
// exchange are booked and which was exchanged in the cut-off month (alias x).
QString bookedExchange(qsizetype methods)
{
    return S("x.开票部门编号 = ? AND x.收款方式 IN (%1) AND x.作废日期 IS NULL AND x.收款凭证编号 IS NOT NULL "
             "AND x.内换凭证编号 IS NOT NULL AND x.税额凭证编号 IS NOT NULL AND x.内换日期 >= ? AND x.内换日期 < ?")
        .arg(bindMarks(methods));
}

// The receipts the draft may take: not voided and with a movement unbooked. The
// partial index of the same condition finds them.
QString pendingCondition(const QString& alias)
{
    return S("%1.作废日期 IS NULL AND (%1.收款凭证编号 IS NULL OR %1.税额凭证编号 IS NULL OR (%1.退票日期 IS NOT NULL AND "
             "%1.退票凭证编号 IS NULL) OR (%1.内换日期 IS NOT NULL AND %1.内换凭证编号 IS NULL))")
        .arg(alias);
}

const char* const kReceiptColumns = "p.ID, p.入库单编号, p.票据编号, p.开票日期, p.收款日期, p.退票日期, p.内换日期, p.付款人, p.地址, "
                                    "p.金额, p.税额, p.预开, p.收款方式, p.开票人, p.收款人, p.收款凭证编号, p.税额凭证编号, "
                                    "p.退票凭证编号, p.内换凭证编号, p.被换票入库单编号, p.被换票票据编号, p.核销日期, p.核销人";

ReceiptFacts receiptFrom(const QSqlQuery& q)
{
    ReceiptFacts r;
    r.id = q.value(0).toLongLong();
    r.book = nullableText(q.value(1));
    r.number = nullableText(q.value(2));
    r.issued = toDateTime(q.value(3));
    r.collected = toDateTime(q.value(4));
    r.refunded = toDateTime(q.value(5));
    r.exchanged = toDateTime(q.value(6));
    r.payer = nullableText(q.value(7));
    r.address = nullableText(q.value(8));
    r.amount = Decimal::fromVariant(q.value(9));
    r.tax = Decimal::fromVariant(q.value(10));
    r.preIssued = !q.value(11).isNull() && q.value(11).toInt() != 0;
    r.method = nullableText(q.value(12));
    r.issuer = nullableText(q.value(13));
    r.collector = nullableText(q.value(14));
    r.collectionVoucher = nullableText(q.value(15));
    r.taxVoucher = nullableText(q.value(16));
    r.refundVoucher = nullableText(q.value(17));
    r.exchangeVoucher = nullableText(q.value(18));
    r.replacedBook = nullableText(q.value(19));
    r.replacedNumber = nullableText(q.value(20));
    r.cleared = toDateTime(q.value(21));
    r.clearedBy = nullableText(q.value(22));
    return r;
}

} // namespace incomesql

bool 内换已记账判断(Db& db, const QString& book, const QString& number, const QDate& cutOff)
{
    const CutOff c(cutOff);
    return db.exists(S("SELECT 1 FROM 票据 x WHERE x.入库单编号 = ? AND x.票据编号 = ? AND x.开票日期 < ? AND x.内换日期 >= ? "
                       "AND x.内换日期 < ? AND x.收款凭证编号 IS NOT NULL AND x.内换凭证编号 IS NOT NULL AND x.税额凭证编号 IS NOT NULL"),
                     {book, number, dateParam(c.monthStart), dateParam(c.monthStart), dateParam(c.monthStart.addMonths(1))});
}

IncomeSources readIncomeSources(Db& db, const IncomeDraftInput& in)
{
    IncomeSources s;
    if (in.methods.isEmpty() || !in.cutOff.isValid()) return s;
    const CutOff c(in.cutOff);
    const QVariant dayAfter = dateParam(in.cutOff.addDays(1));
    const QVariant monthStart = dateParam(c.monthStart);
    const QVariant nextMonth = dateParam(c.monthStart.addMonths(1));
    QVariantList methods;
    for (const QString& m : in.methods) methods << m;
    const qsizetype nm = methods.size();
    const QString methodIn = bindMarks(nm);

    // The gathered receipts, each once, with what the rules need to know of their book.
    const QString sql =
        S("SELECT * FROM (SELECT %1, "
          "CASE WHEN b.入库单编号 IS NULL THEN 0 ELSE 1 END AS ordinary_book, "
          "CASE WHEN t.票据类型代号 IS NOT NULL THEN 1 WHEN b.入库单编号 IS NULL THEN 0 WHEN EXISTS (SELECT 1 FROM 票据自定义格式 g "
          "WHERE g.编号字 = b.票据类型编号 AND g.票据管理 = 1) THEN 1 ELSE 0 END AS typed_book, "
          "CASE WHEN t.定额 = 1 THEN 1 ELSE 0 END AS fixed_value, "
          "CASE WHEN f.编号字 IS NULL THEN 0 ELSE 1 END AS on_layout, "
          "COALESCE(f.own, 0) AS dept_layout, "
          "CASE WHEN p.被换票票据编号 IS NULL THEN 0 WHEN EXISTS (SELECT 1 FROM 票据 x WHERE x.入库单编号 = p.被换票入库单编号 "
          "AND x.票据编号 = p.被换票票据编号 AND %2) THEN 1 ELSE 0 END AS zeroed, "
          "CASE WHEN p.被换票票据编号 IS NULL THEN 0 WHEN EXISTS (SELECT 1 FROM 票据 x WHERE x.入库单编号 = p.被换票入库单编号 "
          "AND x.票据编号 = p.被换票票据编号 AND %2 AND x.开票日期 < ?) THEN 1 ELSE 0 END AS excluded, "
          "CASE WHEN p.被换票票据编号 IS NULL THEN 0 WHEN EXISTS (SELECT 1 FROM 票据 x WHERE x.入库单编号 = p.被换票入库单编号 "
          "AND x.票据编号 = p.被换票票据编号 AND x.开票日期 < ? AND x.内换日期 >= ? AND x.内换日期 < ? AND x.收款凭证编号 IS NOT NULL "
          "AND x.内换凭证编号 IS NOT NULL AND x.税额凭证编号 IS NOT NULL) THEN 1 ELSE 0 END AS replaced_booked "
          "FROM 票据 p LEFT JOIN 票据入库单 b ON b.入库单编号 = p.入库单编号 LEFT JOIN 票据类型 t ON t.票据类型代号 = b.票据类型编号 "
          // layouts printed without books, once per code; own: one of the department
          "LEFT JOIN (SELECT 编号字, MAX(CASE WHEN 部门编号 = ? THEN 1 ELSE 0 END) AS own FROM 票据自定义格式 WHERE 票据管理 = 0 "
          "GROUP BY 编号字) f ON f.编号字 = p.入库单编号 "
          "WHERE p.开票部门编号 = ? AND %3) q WHERE "
          // collected and unbooked, or issued with its tax unbooked and not paid by the day
          "((q.ordinary_book = 1 AND q.excluded = 0) OR q.on_layout = 1) AND ("
          "(q.收款凭证编号 IS NULL AND q.收款日期 < ? AND q.收款方式 IN (%4)) OR "
          "(q.税额凭证编号 IS NULL AND q.开票日期 < ? AND (q.收款日期 IS NULL OR q.收款日期 >= ?))) "
          // refunds and exchanges
          "OR (((q.ordinary_book = 1 AND q.typed_book = 1) OR q.on_layout = 1) AND q.收款方式 IN (%4) AND ("
          "(q.退票凭证编号 IS NULL AND q.退票日期 < ?) OR "
          "(q.内换凭证编号 IS NULL AND q.收款凭证编号 IS NOT NULL AND q.内换日期 < ?)))")
            .arg(S(incomesql::kReceiptColumns), incomesql::bookedExchange(nm), incomesql::pendingCondition(S("p")), methodIn);
    QVariantList binds;
    const QVariantList exchangeBinds = QVariantList{in.dept} + methods + QVariantList{monthStart, nextMonth};
    binds << exchangeBinds << exchangeBinds << monthStart;
    binds << monthStart << monthStart << nextMonth;
    binds << in.dept << in.dept;
    binds << dayAfter << methods << dayAfter << dayAfter;
    binds << methods << dayAfter << dayAfter;
    QSqlQuery q = db.exec(sql, binds);
    QList<qint64> ids;
    QList<qint64> collectedIds;
    while (q.next()) {
        ReceiptFacts r = incomesql::receiptFrom(q);
        const bool ordinary = q.value(23).toInt() != 0;
        const bool typed = q.value(24).toInt() != 0;
        r.fixedValue = ordinary && q.value(25).toInt() != 0;
        r.listed = ordinary && typed && !r.fixedValue;
        r.layoutNoBook = q.value(27).toInt() != 0;
        r.zeroed = q.value(28).toInt() != 0;
        r.replacedExchangeBooked = q.value(30).toInt() != 0;
        if (r.zeroed) r.amount = r.tax = Decimal();
        ids << r.id;
        if (r.collectionVoucher.isEmpty() && c.onOrBefore(r.collected) && !r.zeroed) collectedIds << r.id;
        s.receipts << r;
    }
    q.finish();

    // The replacements of receipts whose exchange this month is booked, while their own
    // collection is not booked yet (a booked one is not attached again).
    QSqlQuery rq = db.exec(S("SELECT %1 FROM 票据 x JOIN 票据 p ON p.被换票入库单编号 = x.入库单编号 AND p.被换票票据编号 = x.票据编号 "
                             "WHERE %2 AND x.开票日期 < ? AND p.收款凭证编号 IS NULL")
                               .arg(S(incomesql::kReceiptColumns), incomesql::bookedExchange(nm)),
                           QVariantList{in.dept} + methods + QVariantList{monthStart, nextMonth, monthStart});
    while (rq.next()) s.replacements << incomesql::receiptFrom(rq);
    rq.finish();

    const Dialect& d = db.dialect();
    // Lines by the sheet they belong to, as the receipt store writes them.
    QSqlQuery lq = db.exec(S("SELECT l.票据ID, l.非日常, l.收费项目代号, l.项目, l.金额, l.税额, l.科目代号, l.应税科目 FROM 票据开票数据 l "
                             "WHERE %1 ORDER BY l.ID")
                               .arg(d.inIdList(S("l.票据ID"))),
                           {d.idListParam(ids)});
    while (lq.next()) {
        ReceiptLineFacts l;
        l.receipt = lq.value(0).toLongLong();
        l.daily = lq.value(1).isNull() || lq.value(1).toInt() == 0;
        l.item = nullableText(lq.value(2));
        l.text = nullableText(lq.value(3));
        l.amount = Decimal::fromVariant(lq.value(4));
        l.tax = Decimal::fromVariant(lq.value(5));
        l.account = nullableText(lq.value(6));
        l.taxAccount = nullableText(lq.value(7));
        s.lines << l;
    }
    lq.finish();

    QSqlQuery zq = db.exec(S("SELECT z.ZJ_ID, p.ID, z.ZJ_CNY, z.收入, z.ZJ_JE, z.ZJ_LX FROM 票据 p %1 WHERE %2")
                               .arg(d.joinEachByIndex(S("WYZJ"), S("z"), S("z.票据入库单编号 = p.入库单编号 AND z.发票号码 = p.票据编号")),
                                    d.inIdList(S("p.ID"))),
                           {d.idListParam(collectedIds)});
    while (zq.next()) {
        ReceivableFacts z;
        z.id = zq.value(0).toLongLong();
        z.receipt = zq.value(1).toLongLong();
        z.month = nullableText(zq.value(2));
        const Decimal net = Decimal::fromVariant(zq.value(3));
        z.income = net.isZero() ? Decimal::fromVariant(zq.value(4)) : net;
        z.item = nullableText(zq.value(5));
        s.receivables << z;
    }
    zq.finish();

    QSqlQuery aq = db.exec(S("SELECT 科目代号, 科目名称 FROM 财务科目"));
    while (aq.next()) s.accountNames.insert(aq.value(0).toString(), nullableText(aq.value(1)));
    aq.finish();
    QSqlQuery nq = db.exec(S("SELECT 收费项目代号, 性质, 对应科目代号, 收费项目名称 FROM 收款年月性质对应科目设置 ORDER BY ID"));
    while (nq.next()) {
        const QPair<QString, QString> key{nq.value(0).toString(), nq.value(1).toString()};
        if (!s.natures.contains(key)) s.natures.insert(key, NatureAccount{nullableText(nq.value(2)), nullableText(nq.value(3))});
    }
    return s;
}

IncomeDraft draftIncome(Db& db, const IncomeDraftInput& in)
{
    IncomeDraft d;
    d.input = in;
    const IncomeSources s = readIncomeSources(db, in);
    d.pages = incomePages(incomeLines(s, in), in);
    d.attachments = attachmentRows(s, in.cutOff);
    d.count = draftAttachmentCount(d.attachments);
    d.marks = sheetMarks(d.attachments, s.receipts, s.replacements);
    return d;
}

SavedVoucher saveIncome(Db& db, const IncomeDraft& draft, const Session& user, const QDate& today)
{
    if (draft.isEmpty()) throw DbError::refusal(S("没有可保存的凭证数据，请先获取数据。"));
    Transaction tx(db);
    VoucherHeader h;
    h.kind = VoucherKind::Income;
    h.date = today;
    h.dept = user.CurrentDeptNo;
    h.method = draft.input.methodText;
    h.maker = user.CurrentUserName;
    const SavedVoucher saved = insertVoucher(db, h, draft.pages);
    QList<QVariantList> rows;
    rows.reserve(draft.attachments.size());
    for (const DraftAttachment& a : draft.attachments) {
        const AttachmentRow& r = a.row;
        rows << QVariantList{saved.id,  r.book,     r.number,    r.payer, r.issued, QVariant::fromValue(r.amount), QVariant::fromValue(r.tax),
                             r.issuer, r.collector, r.collected};
    }
    db.insertRows(S("收入凭证附件清单"),
                  {S("凭证ID"), S("票据本编号"), S("票据编号"), S("付款人"), S("开票日期"), S("金额"), S("税额"), S("开票人"), S("收款人"),
                   S("收款日期")},
                  rows);
    const QStringList taken = marks::markReceipts(db, draft.marks, saved.number.text);
    if (!taken.isEmpty())
        throw DbError::refusal(S("以下票据在获取数据后已由其他凭证记账，本凭证未保存，请重新获取数据：\n") +
                               taken.mid(0, 10).join(QLatin1Char('\n')) +
                               (taken.size() > 10 ? S("\n等 %1 张").arg(taken.size()) : QString()));
    tx.commit();
    return saved;
}

} // namespace vouchers
