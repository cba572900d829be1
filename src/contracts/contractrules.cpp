/*
 * Works out what a lease contract may do next and whether typed boxes can be stored, from the
 * values passed in and with no state kept between calls. `stageOf` reduces a header's dates and
 * route result to one stage; the yes/no questions and `commandsFor` build on it. For saving, texts
 * go the other way: `checkForm` parses a `ContractForm` and, if nothing is refused, hands back a
 * filled `ContractHeader`, while `formOf` turns a header into texts. Checks stop at the first
 * refusal, so their order decides which message the user sees. The payment-mode and rent-tier
 * checks work alike on their own rows.
 */
#include "contracts/contractrules.h"

#include <cmath>

#include "common/dateparse.h"

namespace contracts {

// The order of the tests matters: a termination or void date wins over everything else, so an
// approved contract that was later voided is Closed. A finished route without a recorded result
// counts as Rejected, because the missing value is read as 0 and only 1 means passed.
Stage stageOf(const ContractHeader& c)
{
    if (c.terminatedOn.isValid() || c.voidedOn.isValid()) return Stage::Closed;
    if (!c.submitted.isValid()) return Stage::NotSubmitted;
    if (!c.routeEnd.isValid()) return Stage::InApproval;
    return c.routePassed.value_or(0) == 1 ? Stage::Approved : Stage::Rejected;
}

bool isApprovedOpen(const ContractHeader& c)
{
    return stageOf(c) == Stage::Approved;
}

bool canSign(const ContractHeader& c)
{
    return isApprovedOpen(c) && !c.signedOn.isValid();
}

// Together with `canSign` this splits the approved stage by date: no signing date means sign, a
// signing date without an effective date means put in force. The two are never true at once.
bool canPutInForce(const ContractHeader& c)
{
    return isApprovedOpen(c) && c.signedOn.isValid() && !c.effectiveOn.isValid();
}

// Either both dates or the state word is enough, so a contract marked "履行中" can be terminated even
// when one of its dates is missing. Approval is required in both cases.
bool canTerminate(const ContractHeader& c)
{
    return isApprovedOpen(c) && ((c.signedOn.isValid() && c.effectiveOn.isValid()) || c.state == state::inForce());
}

// A rejected contract is not editable either: it has a submission date, so its stage is past
// NotSubmitted.
bool isEditable(const ContractHeader& c)
{
    return stageOf(c) == Stage::NotSubmitted;
}

// Works in two passes: the dates choose the caption, the date picker and the two candidate flags,
// then the stage decides which buttons open. Caption and picker are therefore set at every stage,
// even where the sign button stays off.
Commands commandsFor(const ContractHeader& c)
{
    Commands k;
    // The signing stage, from the three dates.
    bool sign = false, terminate = false;
    // The first missing date in the order signed, effective, terminated is the next step. With a
    // signing date but no effective date, for example, the button reads "合同生效", `signs` is false
    // and picker 14 shows.
    if (!c.signedOn.isValid()) {
        sign = true;
        k.datePicker = 11;
    } else if (!c.effectiveOn.isValid()) {
        k.signCaption = QStringLiteral("合同生效");
        k.signs = false;
        sign = true;
        k.datePicker = 14;
    } else if (!c.terminatedOn.isValid()) {
        k.signCaption = QStringLiteral("合同生效");
        k.signs = false;
        terminate = true;
        k.datePicker = 12;
    } else {
        k.signCaption = QStringLiteral("合同生效");
        k.signs = false;
    }
    // Keeps the button in line with `canTerminate`, which also accepts the state word alone. Sign
    // and terminate can then both be open, if the word is "履行中" but a date is missing.
    if (c.state == state::inForce()) terminate = true;

    switch (stageOf(c)) {
    // Every command flag defaults to false, so a closed contract opens nothing.
    case Stage::Closed: break;
    case Stage::NotSubmitted:
        k.save = k.submitOrRoute = k.remove = k.voidIt = true;
        k.attachments = k.chooseTenant = k.unitPicking = true;
        break;
    // While the route runs and after a rejection, the one open command shows the route; `submits`
    // must be false here or the same button would submit again.
    case Stage::InApproval:
    case Stage::Rejected:
        k.submitOrRoute = true;
        k.submitCaption = QStringLiteral("流转情况");
        k.submits = false;
        break;
    case Stage::Approved:
        k.submitOrRoute = true;
        k.submitCaption = QStringLiteral("流转情况");
        k.submits = false;
        k.voidIt = true;
        // Only this stage takes over the candidate flags, which keeps signing and termination shut
        // until approval, whatever the dates say.
        k.sign = sign;
        k.terminate = terminate;
        break;
    }
    return k;
}

// The suffix is for display only and is added to a copy. The stored state stays the bare word,
// which comparisons with `state::inForce()` rely on.
QString stateCaption(const ContractHeader& c, const QDate& today)
{
    QString s = c.state;
    if (c.state == state::inForce() && c.end.isValid() && c.end <= today) s += QStringLiteral("(已到期)");
    return s;
}

// The added 1 counts the first day: 1 to 31 January is 30 days apart and gives 31. An invalid date
// makes `daysTo` return 0, so the result 1 does not prove a one-day lease.
int leaseDays(const QDate& start, const QDate& end)
{
    return int(start.daysTo(end)) + 1;
}

QString leaseDaysCaption(const QDate& start, const QDate& end)
{
    return QStringLiteral("共承租 %1 天").arg(leaseDays(start, end));
}

LeasedUnitsText leasedUnitsText(const QList<UnitRow>& rows)
{
    LeasedUnitsText out;
    QString previous;
    bool first = true;
    // Only neighbouring rows share a bracket, so the rows should arrive grouped by location: A
    // 101, B 201, A 102 gives "[A]101，[B]201，[A]102". `first` makes the first row open a bracket
    // even when its location is empty and so equals `previous`.
    for (const UnitRow& r : rows) {
        if (first || r.location != previous) {
            out.text += QLatin1Char('[') + r.location + QLatin1Char(']') + r.number + QStringLiteral("，");
            previous = r.location;
            first = false;
        } else {
            out.text += r.number + QStringLiteral("，");
        }
        // Sums the area as displayed, not `storedArea`, so the total agrees with the figures in
        // the grid.
        out.area = out.area + Decimal::fromText(r.area);
    }
    if (out.text.endsWith(QStringLiteral("，"))) out.text.chop(1);
    return out;
}

QString leaseSummary(const QString& number, const QString& name, const QString& tenant, const QDate& start, const QDate& end,
                     const QString& area, const QString& amount)
{
    QString t = tenant;
    // Line breaks in the tenant name would split the one-line summary; they are dropped without a
    // space in their place.
    t.remove(QStringLiteral("\r")).remove(QStringLiteral("\n"));
    // Each `arg` call fills the lowest-numbered places still open, so the three calls must stay in
    // the order %1 to %5, %6, then %7 and %8.
    return QStringLiteral("【%1 %2】%3，承租期：从%4 至 %5，共计%6 天，租赁面积：%7，合同金额：%8")
        .arg(number.trimmed(), name.trimmed(), t, userDateText(start), userDateText(end))
        .arg(leaseDays(start, end))
        .arg(area, amount);
}

// `checkForm` compares the number box with this text and the typed-number one to recognise a box
// nobody filled in, so the box has to show exactly what these functions return.
QString automaticNumberPlaceholder()
{
    return QStringLiteral("<保存时自动生成编号>");
}

QString typedNumberPlaceholder()
{
    return QStringLiteral("<请输入合同编号>");
}

// A missing area or amount is skipped rather than refused; whether one is required is for the
// caller to decide. `focus` is written only on a refusal and may be null.
QString headerNumbersRefusal(const ContractHeader& h, QString* focus)
{
    auto refuse = [&](const QString& msg, const char* box) {
        if (focus) *focus = QString::fromLatin1(box);
        return msg;
    };
    if (h.area) {
        if (h.area->isNegative()) return refuse(QStringLiteral("租赁面积不能为负数，请确认单元面积！"), "Text1_4");
        if (const QString why = numberColumnRefusal(QStringLiteral("租赁面积"), *h.area, NumberColumn::Dec); !why.isEmpty())
            return refuse(why, "Text1_4");
    }
    if (h.amount) {
        if (h.amount->isNegative()) return refuse(QStringLiteral("合同金额不能为负数，请核对！"), "Text1_5");
        if (!h.amount->hasAtMostPlaces(2)) return refuse(QStringLiteral("合同金额最多保留两位小数，请核对！"), "Text1_5");
        if (const QString why = numberColumnRefusal(QStringLiteral("合同金额"), *h.amount, NumberColumn::Money); !why.isEmpty())
            return refuse(why, "Text1_5");
    }
    return QString();
}

// Leaves `isNew`, `automaticNumber` and `unitRows` at their defaults, so a form taken from here
// fails the units check in `checkForm` until the row count is set. A missing area or amount shows
// as zero.
ContractForm formOf(const ContractHeader& c)
{
    ContractForm f;
    f.name = c.name;
    f.number = c.number;
    f.tenantName = c.tenantName;
    f.tenantNo = c.tenantNo;
    f.location = c.location;
    f.area = c.area.value_or(Decimal()).toString(2);
    f.amount = c.amount.value_or(Decimal()).toString(2);
    f.start = userDateText(c.start);
    f.end = userDateText(c.end);
    f.terms = c.terms;
    f.tenantSigner = c.tenantSigner;
    f.ownSigner = c.ownSigner;
    f.office = c.office;
    f.signedOn = userDateText(c.signedOn);
    f.effectiveOn = userDateText(c.effectiveOn);
    f.terminatedOn = userDateText(c.terminatedOn);
    f.reason = c.reason;
    f.archiveNo = c.archiveNo;
    return f;
}

FormCheck checkForm(const ContractForm& f)
{
    FormCheck c;
    auto refuse = [&](const QString& msg, const QString& focus = QString()) {
        c.message = msg;
        c.focus = focus;
        return c;
    };
    if (f.name.trimmed().isEmpty()) return refuse(QStringLiteral("合同名称不能为空，请填写合同名称！"), QStringLiteral("Text1_0"));
    const QString number = f.number.trimmed();
    // The automatic number counts only for a new contract; a stored one must keep a number even if
    // the flag is set.
    const bool automatic = f.isNew && f.automaticNumber;
    if (!automatic && (number.isEmpty() || number == typedNumberPlaceholder() || number == automaticNumberPlaceholder()))
        return refuse(QStringLiteral("请输入合同编号！"), QStringLiteral("Text1_1"));
    if (f.tenantName.trimmed().isEmpty()) return refuse(QStringLiteral("请选择承租商户！"));
    if (f.location.trimmed().isEmpty()) return refuse(QStringLiteral("请选择承租商铺！"));
    if (f.area.trimmed().isEmpty()) return refuse(QStringLiteral("承租面积不能为空，请确认单元面积！"), QStringLiteral("Text1_4"));
    const QDate start = parseUserDate(f.start), end = parseUserDate(f.end);
    if (!start.isValid() || !end.isValid()) return refuse(QStringLiteral("请输入正确合同的起止日期！"), QStringLiteral("Text1_6"));
    if (start > end) return refuse(QStringLiteral("合同的起租日期不能晚于终止日期，请核对！"), QStringLiteral("Text1_7"));
    if (f.office.isEmpty()) return c; // no office chosen: the save ends quietly
    if (f.unitRows <= 0) return refuse(QStringLiteral("未选择合同租赁的商铺信息，请选择对应商铺单元！"));
    const std::optional<Decimal> area = Decimal::parse(f.area);
    if (!area) return refuse(QStringLiteral("租赁面积只能是数字，请确认单元面积！"), QStringLiteral("Text1_4"));
    std::optional<Decimal> amount;
    // Unlike the area, the amount may be left blank and then stays unset instead of becoming 0.
    if (!f.amount.trimmed().isEmpty()) {
        amount = Decimal::parse(f.amount);
        if (!amount) return refuse(QStringLiteral("合同金额只能输入数字，请核对！"), QStringLiteral("Text1_5"));
    }
    // A scratch header carries just the two numbers into the shared check, so `c.header` is still
    // empty if they are refused.
    ContractHeader numbers;
    numbers.area = area;
    numbers.amount = amount;
    QString focus;
    if (const QString why = headerNumbersRefusal(numbers, &focus); !why.isEmpty()) return refuse(why, focus);
    ContractHeader& h = c.header;
    // An automatic number leaves the field empty whatever the box showed, so the placeholder never
    // reaches the header.
    h.number = automatic ? QString() : number;
    h.office = f.office;
    h.name = f.name.trimmed();
    h.tenantNo = f.tenantNo;
    h.tenantName = f.tenantName.trimmed();
    h.location = f.location.trimmed();
    h.area = area;
    h.amount = amount;
    h.start = start;
    h.end = end;
    h.terms = f.terms;
    h.tenantSigner = f.tenantSigner;
    h.ownSigner = f.ownSigner;
    c.ok = true;
    return c;
}

// The parsed dates are put in the result as the checks go along, so a refused result can already
// hold them; `ok` tells whether they may be used.
PaymentCheck checkPaymentMode(const PaymentForm& f)
{
    PaymentCheck c;
    if (f.feeCode.trimmed().isEmpty()) {
        c.message = QStringLiteral("请选择收费项目！");
        return c;
    }
    c.start = parseUserDate(f.start);
    if (!c.start.isValid()) {
        c.message = QStringLiteral("请输入正确的开始日期！");
        return c;
    }
    c.end = parseUserDate(f.end);
    if (!c.end.isValid()) {
        c.message = QStringLiteral("请输入正确的结束日期！");
        return c;
    }
    if (c.end < c.start) {
        c.message = QStringLiteral("结束日期不能小于开始日期，请重新输入！");
        return c;
    }
    const std::optional<Decimal> months = Decimal::parse(f.months);
    if (!months) {
        c.message = QStringLiteral("支付月份数只能输入数字，请核对！");
        return c;
    }
    // The range is tested before the conversion to int below, which therefore cannot overflow or
    // lose a fraction: "2.5" and "0" are refused, "3" gives 3.
    if (!months->hasAtMostPlaces(0) || *months < Decimal(1) || *months > Decimal(100000)) {
        c.message = QStringLiteral("支付月份数必须是不小于1的整数，请核对！");
        return c;
    }
    c.months = int(months->raw() / Decimal::kOne);
    c.feeCode = f.feeCode;
    c.ok = true;
    return c;
}

std::optional<QDate> suggestPaymentEnd(const QDate& start, const QDate& leaseEnd, const QString& monthsText)
{
    // The leading number of the text; none counts as 0.
    QString lead;
    const QString t = monthsText.trimmed();
    for (int i = 0; i < t.size(); ++i) {
        const QChar ch = t.at(i);
        // A sign counts only in first place, so "3个月" yields 3, while a text that starts with a
        // letter yields nothing and no suggestion.
        if (ch.isDigit() || ch == QLatin1Char('.') || (i == 0 && (ch == QLatin1Char('-') || ch == QLatin1Char('+'))))
            lead += ch;
        else
            break;
    }
    bool ok = false;
    const double v = lead.toDouble(&ok);
    if (!ok || v == 0 || v > 12) return std::nullopt;
    const int n = int(std::nearbyint(v)); // halves to the even number
    // Small fractions such as 0.5 round to 0; going on would leave the loop below with a step of 0
    // and no end.
    if (n == 0) return std::nullopt;
    if (!start.isValid() || !leaseEnd.isValid()) return std::nullopt;
    if (n < 0) return start;
    // A start after the lease end: within its month the first candidate is already past
    // the end and steps back; from a later month on no candidate is formed.
    const int m = (leaseEnd.year() - start.year()) * 12 + (leaseEnd.month() - start.month()) + 1;
    QDate result = start;
    // Lease 1 January to 31 December 2024, 3 months: m is 12, the candidates run 1 January, 1
    // April, 1 July, 1 October, and 1 January 2025 is past the end, so 1 October is returned. With
    // 5 months the loop runs out after 1 November, kept in `result`.
    for (int k = 0; k <= m; k += n) {
        // Counted from the start each time, so a month-end day is not lost: 31 January gives 29
        // February, then 31 March.
        const QDate candidate = start.addMonths(k);
        if (candidate > leaseEnd) return candidate.addMonths(-n);
        result = candidate;
    }
    return result;
}

// Two digits is a minimum width: 7 gives "07", 100 stays "100".
QString tierNumber(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString amountCellText(const QString& typed)
{
    if (typed.trimmed().isEmpty()) return QString();
    const std::optional<Decimal> d = Decimal::parse(typed);
    // Text that is no number is kept as typed, so the user can still see and correct what
    // `checkTier` refuses.
    return d ? d->toString(2) : typed;
}

TierCheck checkTier(const QList<TierRow>& rows, int r)
{
    TierCheck c;
    // A row outside the list gives `ok` false with no message.
    if (r < 0 || r >= rows.size()) return c;
    const TierRow& row = rows.at(r);
    auto refuse = [&](const QString& msg, TierField field, bool calendar = false) {
        c.message = msg;
        c.field = field;
        c.opensCalendar = calendar;
        return c;
    };
    const QDate start = parseUserDate(row.start), end = parseUserDate(row.end);
    if (row.start.trimmed().isEmpty()) return refuse(QStringLiteral("请设置开始执行日期！"), TierField::Start);
    if (!start.isValid()) return refuse(QStringLiteral("开始执行日期不是正确的日期，请重新设置！"), TierField::Start);
    if (row.end.trimmed().isEmpty()) return refuse(QStringLiteral("请设置结束执行日期！"), TierField::End);
    if (!end.isValid()) return refuse(QStringLiteral("结束执行日期不是正确的日期，请重新设置！"), TierField::End);
    if (start > end) return refuse(QStringLiteral("结束日期不能小于开始日期，请重新设置！"), TierField::End, true);
    if (r > 0) {
        const QDate prevEnd = parseUserDate(rows.at(r - 1).end);
        // Neighbouring tiers may share a day: one ending on 31 March and the next starting on 31
        // March pass. A neighbour whose date cannot be read is not compared. The message counts
        // tiers from 1, so row 1 is named "02" and the row before it "01".
        if (prevEnd.isValid() && prevEnd > start)
            return refuse(QStringLiteral("第%1档位租金开始执行日期\n不能小于\n第%2档位租金结束执行日期！\n\n请重新设置！")
                              .arg(tierNumber(r + 1), tierNumber(r)),
                          TierField::Start, true);
    }
    if (r + 1 < rows.size()) {
        const QDate nextStart = parseUserDate(rows.at(r + 1).start);
        if (nextStart.isValid() && end > nextStart)
            return refuse(QStringLiteral("第%1档位租金结束执行日期\n不能大于\n第%2档位租金开始执行日期！\n\n请重新设置！")
                              .arg(tierNumber(r + 1), tierNumber(r + 2)),
                          TierField::End);
    }
    // A blank rent is taken as zero so that it gets the "请输入月租金！" message and not the one for text
    // that is no number.
    const std::optional<Decimal> monthly = row.monthly.trimmed().isEmpty() ? Decimal() : Decimal::parse(row.monthly);
    if (!monthly) return refuse(QStringLiteral("月租金只能输入数字，请核对！"), TierField::Monthly);
    if (monthly->isZero()) return refuse(QStringLiteral("请输入月租金！"), TierField::Monthly);
    if (monthly->isNegative()) return refuse(QStringLiteral("月租金不能为负数，请核对！"), TierField::Monthly);
    if (const QString why = numberColumnRefusal(QStringLiteral("月租金"), *monthly, NumberColumn::Money); !why.isEmpty())
        return refuse(why, TierField::Monthly);
    // The daily rent is optional, and zero passes here, unlike the monthly rent.
    if (!row.daily.trimmed().isEmpty()) {
        const std::optional<Decimal> daily = Decimal::parse(row.daily);
        if (!daily) return refuse(QStringLiteral("日租金只能输入数字，请核对！"), TierField::Daily);
        if (daily->isNegative()) return refuse(QStringLiteral("日租金不能为负数，请核对！"), TierField::Daily);
        if (const QString why = numberColumnRefusal(QStringLiteral("日租金"), *daily, NumberColumn::Money); !why.isEmpty())
            return refuse(why, TierField::Daily);
    }
    c.ok = true;
    return c;
}

} // namespace contracts
