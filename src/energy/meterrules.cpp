/*
 * Holds the rules for meters that need no database connection: reading typed numbers and dates,
 * judging whether a link counts in a month, building the register tree, working out a move, and
 * turning the panel's raw text into a row. Faults in the input come back as a refusal text or an
 * empty optional, not as exceptions, and the caller decides how to tell them. The tree relies on
 * the order in which the register query delivers the meters.
 */
#include "energy/meterrules.h"

#include <QHash>
#include <QSet>

#include "common/dateparse.h"
#include "common/db.h"
#include "common/text.h"
#include "energy/meterkeys.h"

namespace energy {

// Reads the number a text starts with and ignores the rest: "12.5kW" gives 12.5, "1.2.3" gives
// 1.2, and "abc" or an empty text gives 0.
Decimal leadingNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace()) ++i;
    const qsizetype start = i;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) ++i;
    bool digits = false, point = false;
    qsizetype end = i;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits = true;
            // end moves on digits only, so a point with nothing after it is left out: "7." is cut
            // to "7".
            end = i + 1;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return Decimal(0);
    QString number = text.mid(start, end - start);
    // Digits beyond what a stored number keeps are dropped, not refused.
    const qsizetype dot = number.indexOf(QLatin1Char('.'));
    // Keeps six decimals by cutting, not rounding: "1.23456789" has its point at 1, is cut to 8
    // characters and becomes "1.234567".
    if (dot >= 0 && number.size() - dot - 1 > 6) number.truncate(dot + 7);
    return Decimal::parse(number).value_or(Decimal(0));
}

bool isMonthText(const QString& text)
{
    return isMonthKey(text);
}

// Both end months count in full: a link ended on 10 March still counts in March but not in April.
// Months are compared as text, so they must have the same key form.
bool linkCountsIn(const QString& startMonth, const QDate& ended, const QString& month)
{
    if (startMonth > month) return false;
    return !ended.isValid() || monthKeyOf(ended) >= month;
}

// The same rule as linkCountsIn, for a query; change both together. It holds two marks, filled by
// linkMonthBinds, which must stand at the matching place among the query's binds.
QString linkCountsInSql(const Dialect& dialect, const QString& alias)
{
    const QString p = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    return QStringLiteral("(%1起始年月 <= ? AND (%1终止日期 IS NULL OR %2 >= ?))").arg(p, dialect.monthKey(p + S("终止日期")));
}

QList<QVariant> linkMonthBinds(const QString& month)
{
    return {month, month};
}

QList<TreeNode> buildRegisterTree(const QList<TreeMeter>& meters)
{
    QList<TreeNode> nodes;
    nodes.reserve(meters.size());
    QSet<QString> placed;
    placed.reserve(meters.size());
    for (const TreeMeter& m : meters) {
        TreeNode n;
        n.key = registerMeterKey(m.number);
        n.text = m.name.isEmpty() ? m.number : m.number + QLatin1Char(' ') + m.name;
        n.level = m.level;
        // Levels 1 and 2 both hang directly from the root; the master decides the place only from
        // level 3 on.
        if (m.level <= 2) {
            n.parentKey = rootKey();
            n.picture = m.inUse ? 1 : 3;
        } else {
            n.parentKey = registerMeterKey(m.master);
            // A meter whose master has not been placed yet is left out, and so is everything below
            // it, since its own key is never added.
            if (!placed.contains(n.parentKey)) continue;
            n.picture = m.inUse ? 2 : 3;
        }
        // A number that comes twice keeps its first node.
        if (placed.contains(n.key)) continue;
        placed.insert(n.key);
        nodes << n;
    }
    return nodes;
}

// Finds the meters below the moved one and how far their levels shift. Nothing is changed here;
// saveMeter applies the result.
LevelShift levelShift(const QList<MeterPlace>& places, const QString& meter, const QString& newMaster, int newLevel)
{
    LevelShift s;
    QHash<QString, QStringList> children;
    int stored = 1;
    for (const MeterPlace& p : places) {
        if (p.number == meter) stored = p.level;
        if (!p.master.isEmpty()) children[p.master] << p.number;
    }
    // Depth first, children in number order, each meter once (a broken stored tree
    // with a cycle must not loop).
    QSet<QString> seen{meter};
    // A std::function, because the lambda has to call itself by name. The meter is in seen from
    // the start, so a cycle leading back to it does not list it as its own descendant.
    std::function<void(const QString&)> walk = [&](const QString& number) {
        QStringList kids = children.value(number);
        kids.sort();
        for (const QString& k : kids) {
            if (seen.contains(k)) continue;
            seen.insert(k);
            s.descendants << k;
            walk(k);
        }
    };
    walk(meter);
    // Moving a meter under itself or one of its descendants would cut the branch off from the tree
    // as a closed ring.
    if (!newMaster.isEmpty() && (newMaster == meter || s.descendants.contains(newMaster))) {
        s.refusal = S("上级表具号非法,请重新选择表具!");
        s.descendants.clear();
        return s;
    }
    // Negative when the meter moves up: from level 4 to 2 gives -2.
    s.difference = newLevel - stored;
    return s;
}

// Three results: an empty text gives a filled optional with an invalid date (no date set), an
// unreadable one gives nullopt, and otherwise the date itself.
std::optional<QDate> readDateText(const QString& text)
{
    if (text.trimmed().isEmpty()) return QDate();
    const QDate d = parseUserDate(text.trimmed());
    if (!d.isValid()) return std::nullopt;
    return d;
}

namespace {
// Leaves leading spaces in place, so meterNumberRefusal sees them.
QString trimmedRight(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace()) --n;
    return s.left(n);
}
} // namespace

// Checks in a fixed order and stops at the first refusal, so one message names one box. After a
// refusal the row is only partly filled and must not be saved.
MeterPanelRead readMeterPanel(const MeterPanel& p)
{
    MeterPanelRead r;
    auto refuse = [&](const QString& text, MeterBox box) {
        r.refusal = text;
        r.box = box;
        return r;
    };
    MeterRow& row = r.row;
    row.number = trimmedRight(p.number);
    if (const QString why = meterNumberRefusal(row.number); !why.isEmpty()) return refuse(why, MeterBox::Number);
    // The box holds a whole attribute line; the code is the part before the first space.
    row.attribute = p.attribute.trimmed().section(QLatin1Char(' '), 0, 0);
    if (row.attribute.isEmpty()) return refuse(S("请选择表具属性!"), MeterBox::Attribute);
    const auto installed = readDateText(p.installed);
    if (!installed) return refuse(S("安装日期设置非法，请重新设定！"), MeterBox::Installed);
    const auto started = readDateText(p.started);
    if (!started) return refuse(S("启用日期设置非法，请重新设定！"), MeterBox::Started);
    const auto stopped = readDateText(p.stopped);
    if (!stopped) return refuse(S("停用日期设置非法，请重新设定！"), MeterBox::Stopped);
    row.installed = *installed;
    row.started = *started;
    row.stopped = *stopped;
    const Decimal multiplier = leadingNumber(p.multiplier);
    if (multiplier.isNegative()) return refuse(S("倍率必须大于0，默认值为1 !"), MeterBox::Multiplier);
    // An empty or zero multiplier becomes 1; only a negative one is refused.
    row.multiplier = multiplier.isZero() ? Decimal(1) : multiplier;
    row.name = p.name.trimmed();
    row.model = p.model.trimmed();
    row.initial = leadingNumber(p.initial);
    row.valleyInitial = leadingNumber(p.valleyInitial);
    // An empty box leaves the subsidy unset, while a typed 0 is kept as 0.
    if (!p.subsidy.trimmed().isEmpty()) row.subsidy = leadingNumber(p.subsidy);
    row.byConsumption = p.byConsumption;
    row.inUse = p.inUse;
    row.stopReason = p.stopReason.trimmed();
    row.master = p.master.trimmed();
    // At least 2 under a master, even if the panel's level lags behind.
    row.level = row.master.isEmpty() ? 1 : std::max(2, p.level);
    row.timeOfUse = row.master.isEmpty() && p.timeOfUse ? 1 : 0;
    // The mode counts only for time-of-use meters without a master: no choice gives -1, which
    // showMeter shows as empty again. Other meters get 0 whatever is chosen.
    row.estimation = row.timeOfUse ? (p.estimation >= 0 && p.estimation <= 2 ? p.estimation : -1) : 0;
    return r;
}

} // namespace energy
