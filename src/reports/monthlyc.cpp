#include "reports/monthlyc.h"

#include "common/db.h"
#include "common/messages.h"
#include "reports/collectionsources.h"

namespace reports::monthlyc {

QString messageTitle()
{
    return Messages::systemTitle();
}

MessageRequest refusal(const Choices& c)
{
    const auto told = [](const char* text, MsgIcon icon = MsgIcon::Information) {
        return MessageRequest{QString::fromUtf8(text), messageTitle(), icon};
    };
    if (c.offices.isEmpty()) return told("请确定小区（项目）");
    if (c.items.isEmpty()) return told("请确定收费项目");
    if (c.scope() == Scope::Daily && c.natures.isEmpty()) return told("请确定房屋性质目");
    if (!monthlyb::isReportMonth(c.month)) return told("统计年月非法！", MsgIcon::Warning);
    if (c.grouping == Grouping::Building && c.places.isEmpty()) return told("请选择要统计的门牌号");
    if (c.grouping == Grouping::Unit && c.places.isEmpty()) return told("请选择要统计的室号");
    if (c.grouping == Grouping::ParkingCar && c.garages.isEmpty()) return told("请选择车库");
    return {};
}

namespace {

// part / base as a percentage with two decimals, rounded once from the exact quotient:
// a quotient first rounded to six places and then to two would show 8.73% for 8.7249995%.
QString percentOf(Decimal part, Decimal base)
{
    if (base.isZero()) return QStringLiteral("—");
    return (part * Decimal(100)).dividedTo(base, 2).toString(2) + QLatin1Char('%');
}

} // namespace

QStringList ratesOf(const QStringList& row)
{
    const auto n = [&](int col) { return report::shownNumber(row.value(col)); };
    const auto rate = [](Decimal part, Decimal base) { return percentOf(part, base); };
    // [27] adds the two shortfalls as shown.
    const QString year = (n(4) - n(15)).toString(2);
    const QString old = (n(5) - n(17)).toString(2);
    return {rate(n(7) + n(13), n(2)), rate(n(15), n(4)),          rate(n(17), n(5)),
            rate(n(15), n(6)),        rate(n(17), n(6)),          rate(n(15) + n(17), n(6)),
            year,                     old,                        (Decimal::fromText(year) + Decimal::fromText(old)).toString(2)};
}

namespace {

// A collection's net of tax; one whose 收入 was left 0 or empty counts whole, so that
// the net and the tax of a month's collections add up to what report B collects.
const QString& netAmount()
{
    static const QString s = reports::collected::netOfCollection(QStringLiteral("z"));
    return s;
}

} // namespace

const monthlyb::Edition& edition()
{
    static const monthlyb::Edition e = [] {
        monthlyb::Edition c;
        c.rules = &monthlyrules::ruleTableC();
        c.amounts = {QStringLiteral("z.ZJ_JE"), netAmount(), QStringLiteral("z.ZJ_JE - ") + netAmount()};
        c.columns = kColumns;
        c.sums = {{6, {4, 5}, {}}, {12, {7, 8, 9, 10, 11}, {}}, {30, {28, 29}, {}}, {32, {8, 9}, {}}, {33, {2}, {7, 13}}};
        c.firstRate = 19;
        c.rates = &ratesOf;
        // The opening balances keep [30] = [28] + [29] and [32] = [8] + [9] as the lines do.
        c.owedInto = {5, 6};
        c.monthInto = {9, 12, 32};
        c.yearInto = {17, 28, 30};
        c.bracketedItemLabels = true;
        return c;
    }();
    return e;
}

QList<QStringList> runTexts(Db& db, const Choices& c, report::RunControl& control)
{
    return monthlyb::runEdition(db, c, edition(), control);
}

report::Rows run(Db& db, const Choices& c, report::RunControl& control)
{
    return report::textRows(runTexts(db, c, control));
}

monthlyrules::LineSource lineSource(const Dialect& d, const Choices& c, Pass pass)
{
    monthlyrules::LineSource s = monthlyb::lineSource(d, c, pass);
    s.amounts = edition().amounts;
    return s;
}

} // namespace reports::monthlyc
