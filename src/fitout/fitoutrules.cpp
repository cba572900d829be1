/*
 * Holds the checks and text rules of fit-out registration as plain functions over values, without
 * widgets or database. Checks answer with the message of the first thing refused, and an empty
 * text or a default FeeRefusal means accepted, so the order of the tests decides what the user
 * reads. The fee checks read cells through cellNumber, and printGroups sorts ticked new rows into
 * sheets of row indexes that refer to the list handed in.
 */
#include "fitout/fitoutrules.h"

#include "common/dateparse.h"
#include "common/text.h"

namespace fitout {

QString composeAddress(const QList<PartyUnit>& units)
{
    QString out;
    QString lastBuilding;
    bool any = false;
    for (const PartyUnit& u : units) {
        if (!u.ticked) continue;
        // `any` is tested as well because a first unit with an empty building would equal the
        // initial lastBuilding and get no opening bracket. Only neighbouring units are joined:
        // ticked units of buildings A, B, A give three groups.
        if (!any || u.building != lastBuilding) {
            out += any ? S("] [") : S("[");
            out += u.building + QLatin1Char(' ') + u.unit;
            lastBuilding = u.building;
            any = true;
        } else {
            out += S("、") + u.unit;
        }
    }
    if (any) out += QLatin1Char(']');
    return out;
}

QString formRefusal(const RegistrationForm& f)
{
    const std::pair<const QString*, const char*> required[] = {{&f.phone, "请输入业主的联系方式"},
                                                               {&f.startText, "请输入开工日期"},
                                                               {&f.contractor, "请输入装修单位"},
                                                               {&f.manager, "请输入装修负责人"},
                                                               {&f.managerPhone, "请输入装修负责人的联系电话"}};
    // The table's order is the order in which missing fields are reported, one per call.
    for (const auto& [text, message] : required)
        if (text->isEmpty()) return S(message);
    if (!parseUserDate(f.startText.trimmed()).isValid()) return S("开工日期不是有效的日期，请核对");
    return QString();
}

QString partyRefusal(bool owner)
{
    return owner ? S("请选择业主和装修单元") : S("请选择客户和装修的单元");
}

QString FeeRow::typeCode() const
{
    const int blank = typeText.indexOf(QLatin1Char(' '));
    // "01 abc" gives "01", a text without a blank is the code as a whole, and one that starts with
    // a blank gives an empty code.
    return blank < 0 ? typeText : typeText.left(blank);
}

bool lastRowTakesPart(const FeeRow& last)
{
    // Cells are not trimmed here, so a new row whose item is only blanks still takes part and
    // feeRefusal then refuses it.
    return !last.item.isEmpty() || !last.amount.isEmpty();
}

bool holdsText(const FeeRow& row)
{
    // Ids and flags are not looked at: a row that is merely ticked counts as holding no text.
    for (const QString* cell : {&row.item, &row.account, &row.quantity, &row.unitPrice, &row.amount, &row.typeText, &row.book, &row.number})
        if (!cell->isEmpty()) return true;
    return false;
}

std::optional<Decimal> cellNumber(const QString& text)
{
    // Blanks count as zero, so an empty optional means only that the text could not be read as a
    // number.
    if (text.trimmed().isEmpty()) return Decimal();
    return Decimal::parse(text);
}

QString formNumber(const QString& text)
{
    const std::optional<Decimal> d = Decimal::parse(text);
    return d ? d->toPlainString() : text;
}

FeeRefusal feeRefusal(const QList<FeeRow>& rows)
{
    for (int i = 0; i < rows.size(); ++i) {
        const FeeRow& r = rows[i];
        if (!r.isNew()) continue;
        // This tests whether each cell can be read, not whether it is other than zero: "0" passes.
        // The amount needs its own isEmpty test since cellNumber would take an empty cell as 0.
        const bool numbers = cellNumber(r.quantity) && cellNumber(r.unitPrice) && cellNumber(r.amount);
        // An item of blanks names no fee: the receipt would carry no line for it.
        if (r.item.trimmed().isEmpty() || r.amount.isEmpty() || !numbers) return {FeeRefusal::Kind::RowData, S("第%1行数据不完整，请核对").arg(i + 1), i};
    }
    // Money a receipt can carry: a collection is never negative (a negative deposit
    // could never be refunded), an amount is kept to the cent, and an amount beside a
    // quantity and a unit price is their product, as the price cell computes it.
    for (int i = 0; i < rows.size(); ++i) {
        const FeeRow& r = rows[i];
        if (!r.isNew()) continue;
        // Dereferenced without a test because the first loop has already returned for a new row
        // with an unreadable cell; that loop must stay ahead of this one.
        const Decimal quantity = *cellNumber(r.quantity), price = *cellNumber(r.unitPrice), amount = *cellNumber(r.amount);
        if (quantity.isNegative() || price.isNegative() || amount.isNegative()) return {FeeRefusal::Kind::RowData, S("第%1行数量、单价和金额不能小于零，请核对").arg(i + 1), i};
        // 12.345 differs from its value rounded to two places and is refused.
        if (amount.round(2) != amount) return {FeeRefusal::Kind::RowData, S("第%1行金额最多两位小数，请核对").arg(i + 1), i};
        // A quantity of 3 at 1.333 makes 3.999, so the amount must be 4.00. With a blank or zero
        // quantity or price there is no product to compare, and the amount stands on its own.
        if (!quantity.isZero() && !price.isZero() && (quantity * price).round(2) != amount)
            return {FeeRefusal::Kind::RowData, S("第%1行金额不等于数量乘单价（%2），请核对").arg(i + 1).arg((quantity * price).toString(2)), i};
    }
    // Runs last, so faults in the figures of any new row are reported before a missing number.
    // Ticked rows pass without one.
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].isNew() && !rows[i].ticked && rows[i].number.isEmpty()) return {FeeRefusal::Kind::SheetNumber, S("请输入票据编号"), i};
    return {};
}

QList<PrintGroup> printGroups(const QList<FeeRow>& rows)
{
    QList<PrintGroup> groups;
    // Runs parallel to groups: groupOf appends to both together, so one index serves both lists.
    QList<QList<int>> members;
    auto groupOf = [&](bool tax, const QString& type) {
        // Searching from the front and appending when nothing fits keeps the groups in order of
        // first appearance. For tax control the type is ignored, so there is at most one such
        // group.
        for (int g = 0; g < groups.size(); ++g)
            if (groups[g].taxControl == tax && (tax || groups[g].typeText == type)) return g;
        groups << PrintGroup{tax, tax ? QString() : type, {}};
        members << QList<int>();
        return int(groups.size() - 1);
    };
    // The tax-control group comes first whatever the rows' order.
    for (const FeeRow& r : rows)
        if (r.isNew() && r.ticked && r.taxControl) {
            // Only the empty group is made here; the loop below puts in the rows, including this
            // one. One such row is enough, hence the break.
            groupOf(true, QString());
            break;
        }
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].isNew() && rows[i].ticked) members[groupOf(rows[i].taxControl, rows[i].typeText)] << i;
    // Seven members become sheets of 3, 3 and 1, as mid() stops at the end of the list.
    for (int g = 0; g < groups.size(); ++g)
        for (int k = 0; k < members[g].size(); k += 3) groups[g].sheets << members[g].mid(k, 3);
    return groups;
}

QString refundRefusal(const QString& amountText, const Decimal& collected)
{
    const std::optional<Decimal> amount = Decimal::parse(amountText);
    if (!amount || amount->isNegative() || amount->isZero()) return S("退款金额应是大于零的数字，请核对");
    // More places than the column keeps would be stored rounded: refused.
    if (const QString why = numberColumnRefusal(S("退款金额"), *amount, NumberColumn::Money); !why.isEmpty()) return why;
    // A refund equal to the collected amount passes: 800 of 800 is allowed, 800.01 is not.
    if (collected < *amount) return S("所退金额不能大于收款金额，请核对");
    return QString();
}

} // namespace fitout
