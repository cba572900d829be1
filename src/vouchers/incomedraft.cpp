#include "vouchers/incomedraft.h"

#include <QFuture>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentRun>
#include <QSet>
#include <QSqlQuery>
#include <limits>
#include <map>
#include <tuple>

#include "common/dateparse.h"
#include "common/db.h"
#include "receipts/sheetstate.h"
#include "common/session.h"
#include "common/text.h"
#include "vouchers/sourcemarks.h"

namespace vouchers::incomerules {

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

// Lines merged by account code and summary, named from the chart of accounts, in
// code order. A sum on an account the chart lacks makes no line: it is named in
// *unbooked.
class LineSums {
public:
    void add(const QString& code, const QString& summary, const Decimal& amount)
    {
        if (!amount.isZero()) m_sums[{code, summary}] += amount;
    }
    QList<VoucherLine> lines(const QHash<QString, QString>& accountNames, QStringList* unbooked) const
    {
        QList<VoucherLine> out;
        for (const auto& [key, sum] : m_sums) {
            if (sum.isZero()) continue;
            const auto name = accountNames.constFind(key.first);
            if (name == accountNames.cend()) {
                if (unbooked)
                    *unbooked << (key.first.isEmpty() ? S("%1 没有科目，金额 %2").arg(key.second, sum.toString(2))
                                                      : S("%1 的科目 %2 不在财务科目中，金额 %3").arg(key.second, key.first, sum.toString(2)));
                continue;
            }
            VoucherLine l;
            l.accountCode = key.first;
            l.summary = key.second;
            l.accountName = *name;
            l.credit = sum;
            out << l;
        }
        return out;
    }

private:
    std::map<std::pair<QString, QString>, Decimal> m_sums;
};

QString bookKey(const QString& book, const QString& number)
{
    return book + QChar(0x1f) + number;
}

// A fee item as the refusal names it: its code and name (the fee item's, or the name
// its natures give it, or `fallback`).
QString itemText(const IncomeSources& s, const QString& item, const QString& fallback)
{
    QString name = s.itemNames.value(item).trimmed();
    if (name.isEmpty()) {
        const auto n = s.natures.lowerBound({item, QString()});
        if (n != s.natures.cend() && n.key().first == item) name = n->itemName.trimmed();
    }
    if (name.isEmpty()) name = fallback.trimmed();
    return name.isEmpty() ? item : item + QLatin1Char(' ') + name;
}

} // namespace vouchers::incomerules

namespace vouchers {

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

QList<NumberSpan> numberSpans(QList<QPair<QString, QString>> bookNumbers)
{
    std::sort(bookNumbers.begin(), bookNumbers.end());
    bookNumbers.erase(std::unique(bookNumbers.begin(), bookNumbers.end()), bookNumbers.end());
    // The number's value when it is digits alone (18 at most), else -1.
    auto valueOf = [](const QString& n) -> qint64 {
        if (n.isEmpty() || n.size() > 18) return -1;
        qint64 v = 0;
        for (const QChar ch : n) {
            if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return -1;
            v = v * 10 + (ch.unicode() - u'0');
        }
        return v;
    };
    QList<NumberSpan> out;
    qint64 lastValue = -1;
    for (const auto& [book, number] : bookNumbers) {
        const qint64 v = valueOf(number);
        if (!out.isEmpty() && lastValue >= 0 && v >= 0 && out.constLast().book == book && out.constLast().last.size() == number.size() &&
            v - lastValue <= 2) {
            out.last().last = number;
        } else {
            out << NumberSpan{book, number, number};
        }
        lastValue = v;
    }
    return out;
}

QString natureOfMonth(const QString& chargeMonth, const QDate& cutOff)
{
    const QString year = QString::number(cutOff.year());
    if (chargeMonth < year + QStringLiteral("01")) return S("收历年");
    if (chargeMonth <= monthKeyOf(cutOff)) return S("收当年");
    if (chargeMonth <= year + QStringLiteral("12")) return S("预收当年");
    return S("预收明年");
}

QList<ReceiptWeights> receiptWeights(const QList<ReceiptFacts>& receipts, const IncomeDraftInput& in)
{
    const CutOff c(in.cutOff);
    const QSet<QString> methods(in.methods.begin(), in.methods.end());
    QHash<QString, const ReceiptFacts*> byNumber;
    byNumber.reserve(receipts.size());
    for (const ReceiptFacts& r : receipts)
        if (!r.collectionVoucher.isEmpty() && r.exchanged.isValid()) byNumber.insert(incomerules::bookKey(r.book, r.number), &r);
    QList<ReceiptWeights> out;
    out.reserve(receipts.size());
    for (const ReceiptFacts& r : receipts) {
        ReceiptWeights w;
        const bool collectedUnbooked = r.collectionVoucher.isEmpty() && c.onOrBefore(r.collected);
        w.dailyIncome = collectedUnbooked && !r.zeroed;
        // Other lines of collections (a zeroed receipt counts nothing), and every line
        // of a refund or exchange reversed.
        if (collectedUnbooked && !(r.amount.isZero() && r.tax.isZero())) w.otherLines = 1;
        if (c.onOrBefore(r.refunded) && r.refundVoucher.isEmpty()) --w.reversal;
        if (c.onOrBefore(r.exchanged) && r.exchangeVoucher.isEmpty()) --w.reversal;
        // Output tax: issued, less refunds and exchanges.
        if (!r.tax.isZero()) {
            const bool method = methods.contains(r.method);
            const bool collBooked = !r.collectionVoucher.isEmpty();
            bool excluded = false;
            if (!r.replacedNumber.isEmpty())
                if (const ReceiptFacts* x = byNumber.value(incomerules::bookKey(r.replacedBook, r.replacedNumber)))
                    excluded = c.beforeMonth(x->issued) && c.inMonth(x->exchanged);
            if (c.onOrBefore(r.issued) && r.taxVoucher.isEmpty() && !collBooked && !excluded && (method || r.preIssued)) ++w.tax;
            if (method && c.onOrBefore(r.refunded) && !collBooked && r.refundVoucher.isEmpty()) --w.tax;
            if (method && c.onOrBefore(r.exchanged) && r.exchangeVoucher.isEmpty() && !collBooked) --w.tax;
            if (method && r.exchangeVoucher.isEmpty() && collBooked && r.taxVoucher.isEmpty()) {
                if (c.inMonth(r.exchanged) && c.inMonth(r.issued)) --w.tax;
                if (c.beforeMonth(r.exchanged) && c.beforeMonth(r.issued)) --w.tax;
            }
        }
        out << w;
    }
    return out;
}

QList<VoucherLine> incomeLines(const IncomeSources& s, const IncomeDraftInput& in, QStringList* unbooked)
{
    // The weights serve lines read one by one; sums taken by the reader carry theirs.
    const QList<ReceiptWeights> weights = s.lines.isEmpty() ? QList<ReceiptWeights>(s.receipts.size()) : receiptWeights(s.receipts, in);
    QSet<QString> natureItems;
    for (auto it = s.natures.cbegin(); it != s.natures.cend(); ++it) natureItems.insert(it.key().first);
    QHash<qint64, QList<const ReceiptLineFacts*>> linesOf;
    for (const ReceiptLineFacts& l : s.lines) linesOf[l.receipt] << &l;

    incomerules::LineSums sums;
    const QString vat = S("增值税额");
    // Daily lines whose fee item has no natures, by item: their receivables book nothing.
    std::map<QString, std::pair<QString, Decimal>> unmapped;
    const auto addUnmapped = [&](const QString& item, const QString& text, const Decimal& net) {
        auto& u = unmapped[item];
        if (u.first.isEmpty()) u.first = text;
        u.second += net;
    };
    for (const DailyItemSum& d : s.unmappedDaily) addUnmapped(d.item, d.text, d.net);
    // The receipts' own lines as read, and which receipts count their daily receivables.
    QSet<qint64> daily;
    for (qsizetype i = 0; i < s.receipts.size(); ++i) {
        const ReceiptWeights& w = weights.at(i);
        const auto found = linesOf.constFind(s.receipts.at(i).id);
        if (found == linesOf.cend()) continue;
        for (const ReceiptLineFacts* l : *found) {
            if (w.dailyIncome && l->daily) {
                if (natureItems.contains(l->item)) {
                    daily.insert(l->receipt);
                } else if (!l->item.isEmpty()) {
                    addUnmapped(l->item, l->text, l->amount - l->tax);
                }
            }
            const int lineWeight = (l->daily ? 0 : w.otherLines) + w.reversal;
            if (lineWeight != 0) sums.add(l->account, l->text, (l->amount - l->tax) * Decimal(lineWeight));
            if (w.tax != 0) sums.add(l->taxAccount, vat, l->tax * Decimal(w.tax));
        }
    }
    for (const AccountSum& a : s.accountSums) sums.add(a.account, a.summary, a.amount);

    // Daily receivables by fee item and charge month, each receivable once, then by nature.
    std::map<std::pair<QString, QString>, Decimal> income;
    QSet<qint64> seen;
    for (const ReceivableFacts& z : s.receivables) {
        if (!daily.contains(z.receipt) || seen.contains(z.id)) continue;
        seen.insert(z.id);
        income[{z.item, z.month}] += z.income;
    }
    for (const ChargeMonthSum& m : s.incomeSums) income[{m.item, m.month}] += m.income;
    // Receivables of a fee item without an account for their nature, by item and nature.
    std::map<std::pair<QString, QString>, Decimal> lacking;
    for (const auto& [key, amount] : income) {
        const QString nature = natureOfMonth(key.second, in.cutOff);
        const auto a = s.natures.constFind({key.first, nature});
        if (a == s.natures.cend()) {
            if (!amount.isZero()) lacking[{key.first, nature}] += amount;
            continue;
        }
        sums.add(a->account, nature + a->itemName, amount);
    }
    if (unbooked) {
        for (const auto& [item, u] : unmapped)
            *unbooked << S("收费项目 %1 没有对应科目，金额 %2").arg(incomerules::itemText(s, item, u.first), u.second.toString(2));
        for (const auto& [key, amount] : lacking)
            *unbooked << S("收费项目 %1 没有%2的对应科目，金额 %3").arg(incomerules::itemText(s, key.first, QString()), key.second, amount.toString(2));
    }
    return sums.lines(s.accountNames, unbooked);
}

QString unbookedRefusal(const QStringList& unbooked)
{
    if (unbooked.isEmpty()) return QString();
    return S("以下收款不能记入收入凭证，本次没有生成凭证：\n") + unbooked.mid(0, 10).join(QLatin1Char('\n')) +
           (unbooked.size() > 10 ? S("\n等 %1 项").arg(unbooked.size()) : QString()) +
           S("\n请在【收款年月性质对应科目设置】和财务科目中设置对应科目后重新获取数据。");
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
    const QDate date = dt.date();
    const QTime time = dt.time();
    int y = 0, mo = 0, d = 0;
    date.getDate(&y, &mo, &d);
    if (y < 1 || y > 9999) {
        QString t = userDateText(date);
        if (time != QTime(0, 0)) t += QLatin1Char(' ') + time.toString(Qt::ISODate);
        return t;
    }
    // Written by hand into one buffer: a draft shows two of them on every row.
    const int h = time.hour(), mi = time.minute(), sec = time.second();
    const char16_t text[19] = {char16_t(u'0' + y / 1000), char16_t(u'0' + y / 100 % 10), char16_t(u'0' + y / 10 % 10), char16_t(u'0' + y % 10),
                               u'-', char16_t(u'0' + mo / 10), char16_t(u'0' + mo % 10), u'-', char16_t(u'0' + d / 10),
                               char16_t(u'0' + d % 10), u' ', char16_t(u'0' + h / 10), char16_t(u'0' + h % 10), u':',
                               char16_t(u'0' + mi / 10), char16_t(u'0' + mi % 10), u':', char16_t(u'0' + sec / 10),
                               char16_t(u'0' + sec % 10)};
    return QString(reinterpret_cast<const QChar*>(text), time == QTime(0, 0) ? 10 : 19);
}

QList<DraftAttachment> attachmentRows(const IncomeSources& s, const QDate& cutOff)
{
    const CutOff c(cutOff);
    auto byNumber = [](const ReceiptFacts* a, const ReceiptFacts* b) {
        const int book = QString::compare(a->book, b->book);
        return book != 0 ? book < 0 : a->number < b->number;
    };
    // Receipts are issued in book and number order, so the read mostly comes sorted.
    auto sortByNumber = [&](QList<const ReceiptFacts*>& list) {
        if (!std::is_sorted(list.begin(), list.end(), byNumber)) std::sort(list.begin(), list.end(), byNumber);
    };
    QList<const ReceiptFacts*> listed, onLayouts, fixed;
    listed.reserve(s.receipts.size());
    for (const ReceiptFacts& r : s.receipts) {
        // A book a layout without books numbers too: the receipt is listed by its book.
        if (r.listed)
            listed << &r;
        else if (r.fixedValue)
            fixed << &r;
        else if (r.layoutNoBook)
            onLayouts << &r;
    }
    sortByNumber(listed);
    sortByNumber(onLayouts);

    QList<DraftAttachment> out;
    out.reserve(listed.size() + onLayouts.size() + s.replacements.size() + fixed.size());
    for (const QList<const ReceiptFacts*>& part : {listed, onLayouts}) {
        for (const ReceiptFacts* r : part) {
            DraftAttachment a;
            a.rowValue = incomerules::rowValueOf(*r);
            a.sheets = {r->id};
            a.row.id = r->id;
            a.row.book = r->book;
            const QString marks = incomerules::marksOf(*r, c);
            a.row.number = marks.isEmpty() ? r->number : r->number + marks;
            a.row.payer = r->address + QLatin1Char(' ') + r->payer;
            a.row.issued = attachmentDateText(r->issued);
            const auto [amount, tax] = incomerules::receiptFigures(*r, c);
            incomerules::fillRow(a.row, amount, tax);
            a.row.issuer = r->issuer;
            a.row.collector = r->collector;
            a.row.collected = attachmentDateText(r->collected);
            out << std::move(a);
        }
    }
    QList<const ReceiptFacts*> replacements;
    for (const ReceiptFacts& r : s.replacements) replacements << &r;
    sortByNumber(replacements);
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
        out << std::move(a);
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
        out << std::move(a);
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
    // A receipt row counts one; the book rows count their ranges.
    int receiptRows = 0;
    QList<AttachmentRow> books;
    for (const DraftAttachment& a : rows) {
        if (!a.counted) continue;
        if (a.row.id != 0)
            ++receiptRows;
        else
            books << a.row;
    }
    return receiptRows + attachmentCount(books);
}

QList<SheetMark> sheetMarks(const QList<DraftAttachment>& rows, const QList<ReceiptFacts>& receipts, const QList<ReceiptFacts>& replacements)
{
    QHash<qint64, const ReceiptFacts*> found;
    found.reserve(receipts.size() + replacements.size());
    for (const ReceiptFacts& r : replacements) found.insert(r.id, &r);
    for (const ReceiptFacts& r : receipts) found.insert(r.id, &r);
    using receipts::VoucherLink;
    constexpr VoucherLink collection = VoucherLink::Collection, tax = VoucherLink::Tax, refund = VoucherLink::Refund,
                          exchange = VoucherLink::Exchange;
    const QString exchangeMark = S("(换票)"), refundMark = S("(退票)"), preIssueMark = S("(预开)");
    QList<SheetMark> out;
    out.reserve(found.size());
    QHash<qint64, qsizetype> at;
    at.reserve(found.size());
    for (const DraftAttachment& a : rows) {
        const QString& text = a.row.number;
        const bool exchanged = text.contains(exchangeMark);
        const bool refunded = !exchanged && text.contains(refundMark);
        const bool preIssued = !exchanged && !refunded && text.contains(preIssueMark);
        for (qint64 id : a.sheets) {
            const ReceiptFacts* f = found.value(id);
            if (!f) continue;
            QMap<VoucherLink, QString> cols;
            auto whereEmpty = [&](VoucherLink column, const QString& held) {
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
            out << SheetMark{id, f->book, f->number, std::move(cols)};
        }
    }
    return out;
}

} // namespace vouchers

namespace vouchers::incomesql {

// The receipts the draft may take: not voided and with a movement unbooked. The
// partial index of the same condition finds them.
QString pendingCondition(const QString& alias)
{
    return receipts::condition(receipts::SheetState::VoucherPending, alias);
}

// The sum of an amount as exact millionths (Decimal's raw units). PostgreSQL adds
// NUMERIC exactly and scales the sum once; the embedded database adds amounts as
// doubles, whose sum drifts in the last digits, so each value is made whole
// millionths first (whole numbers add exactly).
QString exactSum(const Dialect& d, const QString& amount)
{
    return d.exactRawUnitsSum(amount);
}

// The flag of a replacement row in the receipts' read.
constexpr int kReplacementFlag = 64;
constexpr int kReceiptColumnCount = 23;
const char* const kReceiptColumns = "p.ID, p.入库单编号, p.票据编号, p.开票日期, p.收款日期, p.退票日期, p.内换日期, p.付款人, p.地址, "
                                    "p.金额, p.税额, p.预开, p.收款方式, p.开票人, p.收款人, p.收款凭证编号, p.税额凭证编号, "
                                    "p.退票凭证编号, p.内换凭证编号, p.被换票入库单编号, p.被换票票据编号, p.核销日期, p.核销人";

// The columns as the read hands them over, from `alias`: the date-times as their stored
// text, which toNaiveDateTime reads by hand (the driver's own parse of a date-time costs
// more than the rest of the row).
QString readColumns(const Dialect& d, const QString& alias)
{
    QStringList out;
    for (const QString& c : QString::fromUtf8(kReceiptColumns).split(S(", "))) {
        const QString column = alias + c.mid(1);
        const bool dateTime = c == S("p.开票日期") || c == S("p.收款日期") || c == S("p.退票日期") || c == S("p.内换日期") || c == S("p.核销日期");
        out << (dateTime ? d.dateTimeText(column) : column);
    }
    return out.join(S(", "));
}

ReceiptFacts receiptFrom(const QSqlQuery& q)
{
    ReceiptFacts r;
    r.id = q.value(0).toLongLong();
    r.book = nullableText(q.value(1));
    r.number = nullableText(q.value(2));
    r.issued = toNaiveDateTime(q.value(3));
    r.collected = toNaiveDateTime(q.value(4));
    r.refunded = toNaiveDateTime(q.value(5));
    r.exchanged = toNaiveDateTime(q.value(6));
    r.payer = nullableText(q.value(7));
    r.address = nullableText(q.value(8));
    r.amount = Decimal::fromVariant(q.value(9));
    r.tax = Decimal::fromVariant(q.value(10));
    const QVariant preIssued = q.value(11);
    r.preIssued = !preIssued.isNull() && preIssued.toInt() != 0;
    r.method = nullableText(q.value(12));
    r.issuer = nullableText(q.value(13));
    r.collector = nullableText(q.value(14));
    r.collectionVoucher = nullableText(q.value(15));
    r.taxVoucher = nullableText(q.value(16));
    r.refundVoucher = nullableText(q.value(17));
    r.exchangeVoucher = nullableText(q.value(18));
    r.replacedBook = nullableText(q.value(19));
    r.replacedNumber = nullableText(q.value(20));
    r.cleared = toNaiveDateTime(q.value(21));
    r.clearedBy = nullableText(q.value(22));
    return r;
}

} // namespace vouchers::incomesql

namespace vouchers {

bool 内换已记账判断(Db& db, const QString& book, const QString& number, const QDate& cutOff)
{
    const CutOff c(cutOff);
    return db.exists(S("SELECT 1 FROM 票据 x WHERE x.入库单编号 = ? AND x.票据编号 = ? AND ") +
                         receipts::setBefore(receipts::SheetMark::Issued, S("x")) + S(" AND ") +
                         receipts::setWithin(receipts::SheetMark::Exchanged, S("x")) + S(" AND ") +
                         receipts::condition(receipts::SheetState::ExchangeBooked, S("x")),
                     {book, number, dateParam(c.monthStart), dateParam(c.monthStart), dateParam(c.monthStart.addMonths(1))});
}

namespace {

// The gathered receipts and replacements, the chart of accounts and the natures'
// accounts, in one round trip.
void readIncomeReceipts(Db& db, const IncomeDraftInput& in, IncomeSources& s)
{
    const CutOff c(in.cutOff);
    const QVariant dayAfter = dateParam(in.cutOff.addDays(1));
    const QVariant monthStart = dateParam(c.monthStart);
    const QVariant nextMonth = dateParam(c.monthStart.addMonths(1));
    const Dialect& d = db.dialect();
    // The method set as one bound list: the receipts' read has one text for any choice,
    // kept prepared on the connection with one plan (the department's pending receipts
    // by their index whatever the values).
    const QVariant methods = d.textListParam(in.methods);

    // The gathered receipts, each once, with what the rules need to know of their book
    // and of the receipt they replaced (by book and number, a unique key: one row x at
    // most, looked up only for a receipt that replaced one) in one number of flags; then
    // the replacements of receipts whose exchange this month is booked, while their own
    // collection is not booked yet (a booked one is not attached again).
    const QString booked = receipts::condition(receipts::SheetState::ExchangeBooked, S("x"));
    const QString methodIn = d.inTextList(S("%1.收款方式"));
    const QString bookedHere = S("x.开票部门编号 = ? AND %1 AND %3 AND %2 AND %4")
                                   .arg(methodIn.arg(S("x")), booked, receipts::lacks(receipts::SheetMark::Voided, S("x")),
                                        receipts::setWithin(receipts::SheetMark::Exchanged, S("x")));
    const QString sql =
        S("SELECT %1, q.ordinary_book + 2 * q.typed_book + 4 * q.fixed_value + 8 * q.on_layout + 16 * q.zeroed + 32 * q.replaced_booked "
          "FROM (SELECT %2, "
          "CASE WHEN b.入库单编号 IS NULL THEN 0 ELSE 1 END AS ordinary_book, "
          "CASE WHEN t.票据类型代号 IS NOT NULL THEN 1 WHEN b.入库单编号 IS NULL THEN 0 WHEN EXISTS (SELECT 1 FROM 票据自定义格式 g "
          "WHERE g.编号字 = b.票据类型编号 AND g.票据管理 = 1) THEN 1 ELSE 0 END AS typed_book, "
          "CASE WHEN t.定额 = 1 THEN 1 ELSE 0 END AS fixed_value, "
          "CASE WHEN f.编号字 IS NULL THEN 0 ELSE 1 END AS on_layout, "
          "CASE WHEN %3 THEN 1 ELSE 0 END AS zeroed, "
          "CASE WHEN %3 AND %17 THEN 1 ELSE 0 END AS excluded, "
          "CASE WHEN %17 AND %18 AND %4 THEN 1 ELSE 0 END AS replaced_booked "
          "FROM 票据 p LEFT JOIN 票据入库单 b ON b.入库单编号 = p.入库单编号 LEFT JOIN 票据类型 t ON t.票据类型代号 = b.票据类型编号 "
          // layouts printed without books, once per code
          "LEFT JOIN (SELECT DISTINCT 编号字 FROM 票据自定义格式 WHERE 票据管理 = 0) f ON f.编号字 = p.入库单编号 "
          "%8 WHERE p.开票部门编号 = ? AND %5) q WHERE "
          // collected and unbooked, or issued with its tax unbooked and not paid by the day
          "((q.ordinary_book = 1 AND q.excluded = 0) OR q.on_layout = 1) AND ("
          "(%10 AND %19 AND %6) OR "
          "(%11 AND %20 AND %14)) "
          // refunds and exchanges
          "OR (((q.ordinary_book = 1 AND q.typed_book = 1) OR q.on_layout = 1) AND %6 AND ("
          "(%12 AND %21) OR "
          "(%13 AND %15 AND %22))) "
          "UNION ALL SELECT %9, %7 FROM 票据 x JOIN 票据 p ON p.被换票入库单编号 = x.入库单编号 AND p.被换票票据编号 = x.票据编号 "
          "WHERE %3 AND %17 AND %16")
            .arg(incomesql::readColumns(d, S("q")), S(incomesql::kReceiptColumns), bookedHere, booked, incomesql::pendingCondition(S("p")),
                 methodIn.arg(S("q")), QString::number(incomesql::kReplacementFlag),
                 d.leftJoinEachByIndex(S("票据"), S("x"),
                                       receipts::has(receipts::SheetMark::Replacement, S("p")) +
                                           S(" AND x.入库单编号 = p.被换票入库单编号 AND x.票据编号 = p.被换票票据编号")),
                 incomesql::readColumns(d, S("p")), receipts::unlinked(receipts::VoucherLink::Collection, S("q")),
                 receipts::unlinked(receipts::VoucherLink::Tax, S("q")), receipts::unlinked(receipts::VoucherLink::Refund, S("q")),
                 receipts::unlinked(receipts::VoucherLink::Exchange, S("q")),
                 receipts::lackedBefore(receipts::SheetMark::Collected, S("q")),
                 receipts::linked(receipts::VoucherLink::Collection, S("q")), receipts::unlinked(receipts::VoucherLink::Collection, S("p")),
                 receipts::setBefore(receipts::SheetMark::Issued, S("x")), receipts::setWithin(receipts::SheetMark::Exchanged, S("x")),
                 receipts::setBefore(receipts::SheetMark::Collected, S("q")), receipts::setBefore(receipts::SheetMark::Issued, S("q")),
                 receipts::setBefore(receipts::SheetMark::Refunded, S("q")), receipts::setBefore(receipts::SheetMark::Exchanged, S("q")));
    const QVariantList hereBinds{in.dept, methods, monthStart, nextMonth};
    QVariantList binds;
    binds << hereBinds << hereBinds << monthStart;
    binds << monthStart << monthStart << nextMonth;
    binds << in.dept;
    binds << dayAfter << methods << dayAfter << dayAfter;
    binds << methods << dayAfter << dayAfter;
    binds << hereBinds << monthStart;
    // The chart of accounts, the natures' accounts (in the order they were set: the
    // first of a fee item and nature holds) and the fee items' names, in one statement.
    const Db::KeptRead accountsRead{S("SELECT 0 AS k, 0 AS n, 科目代号, 科目名称, NULL, NULL FROM 财务科目 UNION ALL "
                                      "SELECT 1, ID, 收费项目代号, 性质, 对应科目代号, 收费项目名称 FROM 收款年月性质对应科目设置 UNION ALL "
                                      "SELECT 2, 0, DH, XM, NULL, NULL FROM SetupSFXM ORDER BY 1, 2"),
                                    {}, [&](QSqlQuery& aq) {
                                        while (aq.next()) {
                                            const int k = aq.value(0).toInt();
                                            if (k == 0) {
                                                s.accountNames.insert(aq.value(2).toString(), nullableText(aq.value(3)));
                                                continue;
                                            }
                                            if (k == 2) {
                                                s.itemNames.insert(aq.value(2).toString(), nullableText(aq.value(3)));
                                                continue;
                                            }
                                            const QPair<QString, QString> key{aq.value(2).toString(), aq.value(3).toString()};
                                            if (!s.natures.contains(key))
                                                s.natures.insert(key, NatureAccount{nullableText(aq.value(4)), nullableText(aq.value(5))});
                                        }
                                    }};
    // Both in one round trip.
    db.runKeptOnOnePlan({accountsRead, {sql, binds, [&](QSqlQuery& q) {
        while (q.next()) {
            ReceiptFacts r = incomesql::receiptFrom(q);
            const int flags = q.value(incomesql::kReceiptColumnCount).toInt();
            if (flags & incomesql::kReplacementFlag) {
                s.replacements << std::move(r);
                continue;
            }
            const bool ordinary = flags & 1;
            r.fixedValue = ordinary && (flags & 4);
            // A book whose receipt type is missing from the types is listed as any
            // other: its collection and tax count on the voucher, so the save must
            // mark it.
            r.listed = ordinary && !r.fixedValue;
            r.layoutNoBook = flags & 8;
            r.zeroed = flags & 16;
            r.replacedExchangeBooked = flags & 32;
            if (r.zeroed) r.amount = r.tax = Decimal();
            s.receipts << std::move(r);
        }
    }}});
}

// What the gathered receipts' lines and daily receivables add to the credit lines,
// summed in the database. The receipts go in by sets of equal weights (and equal daily
// test), each set's lines read once: summed by daily flag, account, text and taxable
// account for the credit lines; and, for the sets that count daily receivables, the
// receipts with a daily line of a fee item with natures, whose receivables are summed by
// fee item and charge month (each receipt once), and the daily lines of fee items
// without natures, summed by item (they cannot be booked). Reads s.receipts and
// s.natures without changing them (a draft builds its attachment list from the same
// receipts meanwhile).
void readIncomeSums(Db& db, const IncomeDraftInput& in, IncomeSources& s)
{
    const Dialect& d = db.dialect();
    const QList<ReceiptWeights> weights = receiptWeights(s.receipts, in);
    QStringList natureItems;
    for (auto it = s.natures.cbegin(); it != s.natures.cend(); ++it)
        if (natureItems.isEmpty() || natureItems.constLast() != it.key().first) natureItems << it.key().first;
    const bool countsDaily = !natureItems.isEmpty();
    QList<ReceiptWeights> classes;
    QList<QList<qint64>> classIds;
    QList<QPair<QString, QString>> dailyNumbers;
    bool anyDaily = false;
    for (qsizetype i = 0; i < s.receipts.size(); ++i) {
        const ReceiptWeights w = weights.at(i);
        if (!w.addsLines() && !w.dailyIncome) continue;
        anyDaily = anyDaily || w.dailyIncome;
        if (w.dailyIncome && countsDaily) dailyNumbers << qMakePair(s.receipts.at(i).book, s.receipts.at(i).number);
        qsizetype k = 0;
        while (k < classes.size() && !(classes.at(k).otherLines == w.otherLines && classes.at(k).reversal == w.reversal &&
                                       classes.at(k).tax == w.tax && classes.at(k).dailyIncome == w.dailyIncome))
            ++k;
        if (k == classes.size()) {
            classes << w;
            classIds << QList<qint64>{};
        }
        classIds[k] << s.receipts.at(i).id;
    }
    if (!classes.isEmpty()) {
        QStringList parts;
        QVariantList sumBinds;
        for (qsizetype k = 0; k < classes.size(); ++k) {
            parts << S("SELECT %1 AS k, %2 AS d, l.票据ID AS r, l.入库单编号 AS rb, l.票据编号 AS rn, CASE WHEN COALESCE(l.非日常, 0) = 0 THEN 1 ELSE 0 END AS f, "
                       "l.收费项目代号 AS i, l.科目代号 AS a, l.项目 AS t, l.应税科目 AS v, l.金额 AS m, l.税额 AS x "
                       "FROM 票据开票数据 l WHERE %3")
                         .arg(QString::number(k), classes.at(k).dailyIncome ? S("1") : S("0"), d.inLongIdList(S("l.票据ID")));
            sumBinds << d.idListParam(classIds.at(k));
        }
        QString sumSql = S("WITH c AS (%1) SELECT k, f, a, t, v, %2, %3 FROM c GROUP BY k, f, a, t, v")
                          .arg(parts.join(S(" UNION ALL ")), incomesql::exactSum(d, S("m")), incomesql::exactSum(d, S("x")));
        if (!dailyNumbers.isEmpty()) {
            // The receivables of the receipts with a daily line of a fee item with
            // natures, each once: found by a range scan per span of the receipts'
            // numbers (a line carries its sheet's book and number, written with it from
            // the sheet and never changed), kept when their receipt is one of those.
            // The test stands inside an expression so that PostgreSQL hashes the
            // sub-select once rather than weighing it as a join.
            sumSql +=
                S(" UNION ALL SELECT -1, 0, z.ZJ_LX, z.ZJ_CNY, CAST(NULL AS TEXT), %1, CAST(NULL AS BIGINT) FROM %2 %3 "
                  "WHERE ((z.票据入库单编号, z.发票号码) IN (SELECT rb, rn FROM c WHERE d = 1 AND f = 1 AND %4)) IS TRUE "
                  "GROUP BY z.ZJ_LX, z.ZJ_CNY")
                    .arg(incomesql::exactSum(d, S("CASE WHEN COALESCE(z.收入, 0) <> 0 THEN z.收入 ELSE COALESCE(z.ZJ_JE, 0) END")),
                         d.textRows(S("s"), {S("b"), S("lo"), S("hi")}),
                         d.joinEachByIndex(S("WYZJ"), S("z"), S("z.票据入库单编号 = s.b AND z.发票号码 >= s.lo AND z.发票号码 <= s.hi")),
                         d.inTextList(S("COALESCE(i, '')")));
            QStringList books, firsts, lasts;
            for (const NumberSpan& span : numberSpans(std::move(dailyNumbers))) {
                books << span.book;
                firsts << span.first;
                lasts << span.last;
            }
            sumBinds << d.textRowsParams({books, firsts, lasts}) << d.textListParam(natureItems);
        }
        if (anyDaily) {
            // Daily lines whose fee item has no natures: nothing books their receivables.
            sumSql += S(" UNION ALL SELECT -2, 0, i, MIN(t), CAST(NULL AS TEXT), %1, CAST(NULL AS BIGINT) FROM c "
                        "WHERE d = 1 AND f = 1 AND COALESCE(i, '') <> '' AND NOT (%2) GROUP BY i")
                          .arg(incomesql::exactSum(d, S("m - COALESCE(x, 0)")), d.inTextList(S("i")));
            sumBinds << d.textListParam(natureItems);
        }
        // Kept on the connection: its text varies only with the number of weight sets
        // and the parts it has, a few dozen texts at most.
        const QString vat = S("增值税额");
        db.runKept(sumSql, sumBinds, [&](QSqlQuery& sq) {
            while (sq.next()) {
                const int k = sq.value(0).toInt();
                const Decimal amount = Decimal::fromRaw(sq.value(5).toLongLong());
                if (k == -1) {
                    s.incomeSums << ChargeMonthSum{nullableText(sq.value(2)), nullableText(sq.value(3)), amount};
                    continue;
                }
                if (k == -2) {
                    s.unmappedDaily << DailyItemSum{nullableText(sq.value(2)), nullableText(sq.value(3)), amount};
                    continue;
                }
                const ReceiptWeights& w = classes.at(k);
                const Decimal tax = Decimal::fromRaw(sq.value(6).toLongLong());
                const int lineWeight = (sq.value(1).toInt() != 0 ? 0 : w.otherLines) + w.reversal;
                if (lineWeight != 0) s.accountSums << AccountSum{nullableText(sq.value(2)), nullableText(sq.value(3)), (amount - tax) * Decimal(lineWeight)};
                if (w.tax != 0) s.accountSums << AccountSum{nullableText(sq.value(4)), vat, tax * Decimal(w.tax)};
            }
        });
    }
}

bool canGather(const IncomeDraftInput& in)
{
    return !in.methods.isEmpty() && in.cutOff.isValid();
}

} // namespace

IncomeSources readIncomeSources(Db& db, const IncomeDraftInput& in)
{
    IncomeSources s;
    if (!canGather(in)) return s;
    readIncomeReceipts(db, in, s);
    readIncomeSums(db, in, s);
    return s;
}

IncomeDraft draftIncome(Db& db, const IncomeDraftInput& in)
{
    IncomeDraft d;
    d.input = in;
    if (!canGather(in)) return d;
    IncomeSources s;
    readIncomeReceipts(db, in, s);
    // The attachment list needs the receipts alone: it is built on a pooled thread, from
    // shared copies of the two lists, while the database sums the lines. Whatever becomes
    // of the sums, the worker holds its own copies.
    IncomeSources listed;
    listed.receipts = s.receipts;
    listed.replacements = s.replacements;
    QFuture<QList<DraftAttachment>> rows =
        QtConcurrent::run([listed = std::move(listed), cutOff = in.cutOff] { return attachmentRows(listed, cutOff); });
    readIncomeSums(db, in, s);
    QStringList unbooked;
    const QList<VoucherLine> lines = incomeLines(s, in, &unbooked);
    if (!unbooked.isEmpty()) {
        rows.waitForFinished();
        d.refusal = unbookedRefusal(unbooked);
        return d;
    }
    d.pages = incomePages(lines, in);
    d.attachments = rows.result();
    d.count = draftAttachmentCount(d.attachments);
    d.receipts = std::move(s.receipts);
    d.replacements = std::move(s.replacements);
    return d;
}

SavedVoucher saveIncome(Db& db, const IncomeDraft& draft, const Session& user, const QDate& today)
{
    if (!draft.refusal.isEmpty()) throw DbError::refusal(draft.refusal);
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
    const QStringList taken = marks::markReceipts(db, sheetMarks(draft.attachments, draft.receipts, draft.replacements), saved.number.text);
    if (!taken.isEmpty())
        throw DbError::refusal(S("以下票据在获取数据后已由其他凭证记账，本凭证未保存，请重新获取数据：\n") +
                               taken.mid(0, 10).join(QLatin1Char('\n')) +
                               (taken.size() > 10 ? S("\n等 %1 张").arg(taken.size()) : QString()));
    tx.commit();
    return saved;
}

} // namespace vouchers
