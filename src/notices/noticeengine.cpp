/*
 * Paints a payment notice on a print surface by walking the layout records in order and writing
 * the value each one names. PrintSource filters the records and decides what happens on a database
 * error, while Drawer scales positions, picks the value by record type and writes it. Fee fields
 * are found through two lookup tables, one matched by the beginning of the name and one by the
 * whole name. The font is state carried from record to record, so the order of the records affects
 * the result. Unreadable pictures are gathered as problems in the Outcome and do not stop the
 * drawing.
 */
#include "notices/noticeengine.h"

#include <QImage>
#include <QImageReader>

#include "common/amountwords.h"
#include "common/dateparse.h"
#include "common/db.h"
#include "common/printsurface.h"
#include "notices/barcode.h"
#include "common/text.h"

namespace notices::noticeprint {

namespace {

// What one value writes: the text put on the page and the text the right rule
// measures (a number's blanks around it are not measured).
struct Written {
    QString text;
    QString measured;
};

Written text(const QString& t)
{
    return {t, t};
}

// A number in the general form with its sign position: a blank before a value that
// is not negative, and one blank after every value.
Written number(const Decimal& v, int digits)
{
    // If generalNumber gives 12.5, the text is " 12.5 " but only "12.5" is measured. Right-placed
    // at x, the digits of such a value therefore end one blank past x, while those of a negative
    // value, which has no leading blank, end at x.
    const QString t = generalNumber(v, digits);
    return {(v.isNegative() ? t : QLatin1Char(' ') + t) + QLatin1Char(' '), t};
}

constexpr int kSingle = 7;  // readings and usage
constexpr int kDouble = 15; // unit price and amounts

// Left puts the start of the text at x; Right moves the start back by the measured width.
enum class Place { Left, Right };

// The code of an item entry ("003 电费" -> "003"); empty when it has no blank.
QString entryCode(const QString& entry)
{
    const int blank = entry.indexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : entry.left(blank);
}

struct DetailField {
    const char* name;
    Place place;
    std::function<Written(const Detail&, const Context&, const Options&)> value;
};

// The per-receivable fields, in the order they are recognised (a name is matched by
// its beginning, so 附加费率 comes before 附加费).
const QList<DetailField>& detailFields()
{
    // Built once on the first call and shared afterwards. The helpers below capture the member
    // pointer by value, so the stored functions stay valid after this initialiser returns.
    static const QList<DetailField> fields = [] {
        QList<DetailField> f;
        auto txt = [](QString Detail::*m) { return [m](const Detail& d, const Context&, const Options&) { return text(d.*m); }; };
        auto num = [](Decimal Detail::*m, int digits) {
            return [m, digits](const Detail& d, const Context&, const Options&) { return number(d.*m, digits); };
        };
        f.append({"收费项目名称", Place::Left, [](const Detail& d, const Context& c, const Options&) {
                      for (const QString& e : c.itemEntries) {
                          const int blank = e.indexOf(QLatin1Char(' '));
                          // An entry without a blank is compared whole here, whereas entryCode
                          // would give an empty code. The text written is the full entry, code and
                          // name together.
                          if ((blank < 0 ? e : e.left(blank)) == d.ItemCode) return text(e);
                      }
                      // A code missing from the entries writes nothing, but feeItem still counts
                      // the row, so the lines below stay level with the other columns.
                      return Written{};
                  }});
        f.append({"项目应收年月", Place::Left, txt(&Detail::ChargeMonth)});
        f.append({"日期范围", Place::Left, txt(&Detail::DateRange)});
        f.append({"费用说明", Place::Left, txt(&Detail::FeeNote)});
        f.append({"账期", Place::Left, txt(&Detail::AccountPeriod)});
        f.append({"单价", Place::Right, num(&Detail::UnitPrice, kDouble)});
        f.append({"实耗数", Place::Right, num(&Detail::Usage, kSingle)});
        f.append({"上月抄见数", Place::Right, num(&Detail::PreviousReading, kSingle)});
        f.append({"本月抄见数", Place::Right, num(&Detail::CurrentReading, kSingle)});
        // The designer offers the readings under these names.
        f.append({"上次抄见数", Place::Right, num(&Detail::PreviousReading, kSingle)});
        f.append({"本次抄见数", Place::Right, num(&Detail::CurrentReading, kSingle)});
        f.append({"本月应收", Place::Right, [](const Detail& d, const Context&, const Options& o) {
                      // With two-decimal amounts, 1200.5 is written as "1200.50" without sign or
                      // trailing blanks; otherwise it takes the general form with them.
                      return o.twoDecimalAmounts ? text(d.Amount.toString(2)) : number(d.Amount, kDouble);
                  }});
        f.append({"倍率", Place::Right, txt(&Detail::Multiplier)});
        f.append({"固定补贴金额", Place::Right, txt(&Detail::FixedSubsidy)});
        f.append({"附加费率", Place::Right, txt(&Detail::SurchargeRate)});
        f.append({"附加费", Place::Right, txt(&Detail::Surcharge)});
        f.append({"分摊数", Place::Right, txt(&Detail::SharedAmount)});
        f.append({"表具种类", Place::Left, txt(&Detail::MeterKind)});
        f.append({"表具编号", Place::Left, txt(&Detail::MeterNo)});
        f.append({"牌照号", Place::Left, txt(&Detail::PlateNo)});
        f.append({"停车证编号", Place::Left, txt(&Detail::PermitNo)});
        f.append({"车位编号", Place::Left, txt(&Detail::SpaceNo)});
        f.append({"车库编号", Place::Left, txt(&Detail::GarageNo)});
        return f;
    }();
    return fields;
}

// The detail-line fields of kind 10, matched by the whole name.
const QHash<QString, std::function<Written(const DetailLine&)>>& lineFields()
{
    static const QHash<QString, std::function<Written(const DetailLine&)>> fields = [] {
        QHash<QString, std::function<Written(const DetailLine&)>> f;
        auto txt = [](QString DetailLine::*m) { return [m](const DetailLine& l) { return text(l.*m); }; };
        auto num = [](Decimal DetailLine::*m, int digits) { return [m, digits](const DetailLine& l) { return number(l.*m, digits); }; };
        // The designer also offers 明细项目代号; the notice writes no item code.
        f.insert(S("明细项目名称"), txt(&DetailLine::ItemName));
        f.insert(S("明细应收年月"), txt(&DetailLine::ChargeMonth));
        f.insert(S("明细本月应收"), [](const DetailLine& l) { return text(l.Amount.toString(2)); });
        f.insert(S("明细日期范围"), txt(&DetailLine::DateRange));
        f.insert(S("表具种类"), txt(&DetailLine::MeterKind));
        f.insert(S("表具编号"), txt(&DetailLine::MeterNo));
        f.insert(S("上月抄见数"), num(&DetailLine::PreviousReading, kSingle));
        f.insert(S("本月抄见数"), num(&DetailLine::CurrentReading, kSingle));
        f.insert(S("实耗数"), num(&DetailLine::Usage, kSingle));
        f.insert(S("单价"), num(&DetailLine::UnitPrice, kDouble));
        f.insert(S("倍率"), txt(&DetailLine::Multiplier));
        f.insert(S("固定补贴金额"), txt(&DetailLine::FixedSubsidy));
        f.insert(S("附加费率"), txt(&DetailLine::SurchargeRate));
        f.insert(S("附加费"), txt(&DetailLine::Surcharge));
        f.insert(S("分摊数"), txt(&DetailLine::SharedAmount));
        // Remark and fee note are joined directly with no separator; 说明 below writes the fee note
        // alone.
        f.insert(S("备注"), [](const DetailLine& l) { return text(l.Remark + l.FeeNote); });
        f.insert(S("说明"), txt(&DetailLine::FeeNote));
        f.insert(S("车库编号"), txt(&DetailLine::GarageNo));
        f.insert(S("车位编号"), txt(&DetailLine::SpaceNo));
        f.insert(S("牌照号"), txt(&DetailLine::PlateNo));
        f.insert(S("停车证编号"), txt(&DetailLine::PermitNo));
        f.insert(S("账期"), txt(&DetailLine::AccountPeriod));
        return f;
    }();
    return fields;
}

class Drawer {
public:
    // The divisor is raised to at least 1, so the divisions by d cannot hit zero. The other
    // arguments are kept by reference and must outlive the drawer, as they do inside PrintSource.
    Drawer(PrintSurface& t, int divisor, const Notice& n, const Context& c, const Options& o)
        : target(t), d(std::max(1, divisor)), notice(n), context(c), options(o)
    {}

    void element(const NoticeLayoutRecord& e, Outcome& out)
    {
        // A record without a font name draws in the font and size left by the record drawn before
        // it.
        if (!e.fontName.isEmpty()) {
            target.setFontName(e.fontName);
            target.setFontSize(e.fontSize / d);
        }
        // Measured after the font is set, because the row spacing of feeItem and detailLines
        // depends on the current font.
        lineHeight = target.TextHeight(S("等"));
        const double x = e.x / d, y = e.y / d;
        switch (e.type) {
        case notices::noticefile::HeaderField: write(x, y, Place::Left, text(headerText(headerValue(notice.header, e.name), e.tag))); break;
        case notices::noticefile::OfficeField: write(x, y, Place::Left, text(officeValue(e.name))); break;
        case notices::noticefile::Line: target.Line(x, y, e.x2 / d, e.y2 / d); break;
        case notices::noticefile::FreeText: write(x, y, Place::Left, text(e.tag)); break;
        case notices::noticefile::FeeItemField: feeItem(e, x, y); break;
        case notices::noticefile::PrintDate: write(x, y, Place::Left, text(userDateText(context.printDate))); break;
        case notices::noticefile::Total: write(x, y, Place::Right, total(e)); break;
        case notices::noticefile::TotalInCapitals: write(x, y, Place::Left, text(AmountInCapitals2(notice.total))); break;
        // Receives the undivided position together with d, unlike the writes above, which are
        // given x and y already divided.
        case notices::noticefile::BarCode: BarPrint(target, d, notice.header.Number, e.x, e.y); break;
        case notices::noticefile::DetailField: detailLines(e, x, y); break;
        case notices::noticefile::Picture: picture(e, out); break;
        // Unknown record types draw nothing.
        default: break;
        }
    }

private:
    void write(double x, double y, Place place, const Written& w)
    {
        // Empty values leave the surface untouched, which is how unknown names and missing data
        // end up as blank space.
        if (w.text.isEmpty()) return;
        if (place == Place::Right) x -= target.TextWidth(w.measured);
        target.setCurrentXY(x, y);
        target.PrintInline(w.text);
    }

    QString officeValue(const QString& name) const
    {
        if (name == S("区域名称")) return context.officeName;
        if (name == S("办公地点")) return context.officeAddress;
        if (name == S("联系电话")) return context.officePhone;
        return {};
    }

    void feeItem(const NoticeLayoutRecord& e, double x, double y)
    {
        const int us = e.name.indexOf(QLatin1Char('_'));
        // Here the item is identified by the name part after the first underscore: "本月应收_物业费"
        // finds the item displayed as 物业费, and its beginning then selects the amount. A name
        // without an underscore is taken whole as the display name. The first matching item wins,
        // and each one gives a single value rather than rows.
        if (context.byDisplayName) {
            const QString part = us < 0 ? e.name : e.name.mid(us + 1);
            const Item* item = nullptr;
            for (const Item& i : notice.items)
                if (i.DisplayName == part) {
                    item = &i;
                    break;
                }
            if (!item) return;
            if (e.name.startsWith(S("收费项目名称")))
                write(x, y, Place::Left, text(item->DisplayName));
            else if (e.name.startsWith(S("项目应收年月")))
                write(x, y, Place::Left, text(item->MonthText));
            else if (e.name.startsWith(S("本月应收")))
                write(x, y, Place::Left, text(item->Amount.toString(2)));
            else if (e.name.startsWith(S("日期范围")))
                write(x, y, Place::Left, text(item->DateRange));
            return;
        }
        const DetailField* field = nullptr;
        // The first table entry that the name begins with wins, so the order in detailFields
        // decides between names sharing a beginning.
        for (const DetailField& f : detailFields())
            if (e.name.startsWith(S(f.name))) {
                field = &f;
                break;
            }
        if (!field) return;
        QString code;
        if (us >= 0) {
            // The code comes from the tag, not from the name: "单价_电费" with the tag "003 电费" prints
            // only lines of code 003. A tag without a blank has no code and draws nothing. A name
            // without an underscore skips this and prints every detail line.
            code = entryCode(e.tag);
            if (code.isEmpty()) return;
        }
        int row = 0;
        for (const Detail& line : notice.details) {
            if (us >= 0 && line.ItemCode != code) continue;
            // Rows are one and a half line heights apart: with y at 100 and a height of 200 they
            // start at 100, 400 and 700.
            write(x, y + row * 1.5 * lineHeight, field->place, field->value(line, context, options));
            ++row;
        }
    }

    Written total(const NoticeLayoutRecord& e) const
    {
        // A total becomes one item's sum only when a sum function is set, the name has an
        // underscore and the tag is filled; in all other cases the notice total is written as the
        // text it already is.
        if (options.itemSum && e.name.contains(QLatin1Char('_')) && !e.tag.isEmpty()) {
            const int blank = e.tag.indexOf(QLatin1Char(' '));
            const QString code = blank < 0 ? QString() : e.tag.left(blank);
            return number(options.itemSum(code).round(2), kDouble);
        }
        return text(notice.total);
    }

    void detailLines(const NoticeLayoutRecord& e, double x, double y)
    {
        // Detail lines are drawn only when the options ask for them, and a name not in the table
        // is skipped without a message.
        if (!options.detailLines) return;
        const auto& fields = lineFields();
        const auto f = fields.constFind(e.name);
        if (f == fields.constEnd()) return;
        int row = 0;
        // The row is counted even when the value is empty and write() returns early, so each
        // detail line keeps the same height in every column. Numbers are left-placed here too,
        // unlike in feeItem.
        for (const DetailLine& line : notice.detailLines) write(x, y + row++ * 1.5 * lineHeight, Place::Left, (*f)(line));
    }

    void picture(const NoticeLayoutRecord& e, Outcome& out)
    {
        QImageReader reader(e.tag);
        const QImage image = reader.read();
        if (image.isNull()) {
            const QString problem = S("图片文件无法打开，未打印：") + e.tag;
            // A file used by several records is reported once, and the remaining records are still
            // drawn.
            if (!out.problems.contains(problem)) out.problems << problem;
            return;
        }
        target.PaintPicture(image, e.x, e.y);
    }

    PrintSurface& target;
    const int d;
    const Notice& notice;
    const Context& context;
    const Options& options;
    double lineHeight = 0;
};

} // namespace

// The sum function may query the database while drawing, so this set also turns on failure
// reporting: a DbError then comes back in the Outcome instead of leaving PrintSource.
Options Options::secondScreen(std::function<Decimal(const QString&)> itemSum)
{
    Options o;
    o.twoDecimalAmounts = true;
    o.itemSum = std::move(itemSum);
    o.detailLines = true;
    o.reportFailures = true;
    return o;
}

Outcome PrintSource(PrintSurface& target, int divisor, const QList<NoticeLayoutRecord>& elements, const Notice& notice,
                    const Context& context, const Options& options)
{
    Outcome out;
    Drawer drawer(target, divisor, notice, context, options);
    for (const NoticeLayoutRecord& e : elements) {
        // Only records with flag -1 are drawn. A skipped record does not set its font either, so
        // the next one without a font name keeps the font from before it.
        if (e.flag != -1) continue;
        if (!options.reportFailures) {
            // A DbError here passes straight to the caller, and the Outcome with any problems
            // gathered so far is lost.
            drawer.element(e, out);
            continue;
        }
        try {
            drawer.element(e, out);
        } catch (const DbError& err) {
            // Drawing stops at the failing record, but what was already drawn stays on the
            // surface, so the caller has to check failure before using the page. Other exception
            // types are not caught.
            out.failure = err.text();
            break;
        }
    }
    return out;
}

// Writes a number with at most `digits` significant digits, in plain form while its integer part
// fits and in exponent form otherwise. For example, 12345678 at 7 digits gives "1.234568E+07".
QString generalNumber(const Decimal& v, int digits)
{
    if (v.isZero()) return QStringLiteral("0");
    digits = std::clamp(digits, 1, 18);
    const bool negative = v.isNegative();
    const Decimal a = v.abs();
    // Digits before the point.
    auto integerDigits = [](const Decimal& x) {
        // raw() counts millionths, so dividing by kOne leaves the integer part; a value below 1
        // has 0 integer digits.
        qint64 whole = x.raw() / Decimal::kOne;
        int k = 0;
        while (whole > 0) {
            whole /= 10;
            ++k;
        }
        return k;
    };
    int k = integerDigits(a);
    if (k <= digits) {
        // The integer part uses up digits first: 1234.5678 at 7 digits has 4, so it is rounded to
        // 3 places, 1234.568. Below 1 the leading zero counts as one digit, leaving 6 places.
        const Decimal r = a.round(std::max(0, digits - std::max(k, 1)));
        // Rounding can carry into a new digit: 9999999.6 at 7 digits becomes 10000000, which has
        // 8, so it goes on to the exponent form.
        if (integerDigits(r) <= digits) return (negative ? QStringLiteral("-") : QString()) + r.toPlainString();
    }
    // Exponent form: the significant digits of the millionths, rounded half away from zero.
    QString s = QString::number(a.raw());
    // Power of ten of the leading digit: 12345678 is 14 digits in millionths, so 14 - 1 - 6 = 7.
    int exponent = int(s.size()) - 1 - Decimal::kScale;
    if (s.size() > digits) {
        // The first dropped digit has to be read before truncate() removes it.
        const bool up = s.at(digits) >= QLatin1Char('5');
        s.truncate(digits);
        if (up) {
            int i = int(s.size()) - 1;
            while (i >= 0 && s.at(i) == QLatin1Char('9')) s[i--] = QLatin1Char('0');
            // All kept digits were nines and are now zeros: 9999999 becomes 1000000 with the
            // exponent one higher, and 9999999.6 ends as "1E+07" once the zeros are trimmed.
            if (i < 0) {
                s.prepend(QLatin1Char('1'));
                s.chop(1);
                ++exponent;
            } else {
                s[i] = QChar(s.at(i).unicode() + 1);
            }
        }
    }
    while (s.size() > 1 && s.endsWith(QLatin1Char('0'))) s.chop(1);
    QString mantissa = s.left(1);
    if (s.size() > 1) mantissa += QLatin1Char('.') + s.mid(1);
    // The exponent always has a sign and at least two digits.
    return (negative ? QStringLiteral("-") : QString()) + mantissa +
           QStringLiteral("E%1%2").arg(exponent < 0 ? QLatin1Char('-') : QLatin1Char('+')).arg(std::abs(exponent), 2, 10, QLatin1Char('0'));
}

// Formats a header value by the record's tag. An unknown or empty code gives an empty text, so
// nothing is printed for it.
QString headerText(const QString& value, const QString& code)
{
    if (code == QLatin1String("N") || code == QLatin1String("T")) return value;
    if (code == QLatin1String("YYYY") || code == QLatin1String("MM") || code == QLatin1String("DD")) {
        const QDate date = parseUserDate(value);
        // A value that cannot be read as a date prints nothing; valid parts are zero-padded, so
        // month 3 becomes "03".
        if (!date.isValid()) return {};
        if (code == QLatin1String("YYYY")) return QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
        return QStringLiteral("%1").arg(code == QLatin1String("MM") ? date.month() : date.day(), 2, 10, QLatin1Char('0'));
    }
    if (code == QLatin1String("C")) {
        const std::optional<Decimal> v = Decimal::parse(value);
        // An amount that does not parse prints nothing; 1234.5 becomes "1234.50".
        return v ? v->toString(2) : QString();
    }
    // These two cut by position without parsing, so a YYYYMM value such as 202405 splits into
    // "2024" and "05".
    if (code == QLatin1String("L4")) return value.left(4);
    if (code == QLatin1String("R2")) return value.right(2);
    return {};
}

// Looks up the raw header value by its exact field name, and headerText then formats it. An
// unknown name gives an empty text.
QString headerValue(const Header& h, const QString& name)
{
    if (name == S("合同编号")) return h.ContractNo;
    if (name == S("客户编号")) return h.CustomerNo;
    if (name == S("客户名称")) return h.CustomerName;
    if (name == S("座落")) return h.Address;
    if (name == S("单据年月")) return h.BillMonth;
    if (name == S("本月应收")) return h.AmountDue;
    if (name == S("大写")) return h.AmountInWords;
    if (name == S("生成日期")) return h.CreatedOn;
    if (name == S("面积")) return h.Area.toPlainString();
    return {};
}

} // namespace notices::noticeprint
