/*
 * Turns the items of a database print format into layout elements and draws one owner's notice
 * from them. elementsOf gives each item a kind number and an absolute position; drawOwnerNotice
 * walks the elements in list order, taking header values from noticeValue and fee item values
 * through the lineFields table. Both must agree on the kind numbers and on what each kind reads
 * from name and tag. The surface keeps its font from one element to the next, so reordering
 * elements can change how they look.
 */
#include "ownerbilling/ownernoticedrawing.h"

#include <functional>

#include "common/dateparse.h"
#include "common/printsurface.h"
#include "common/text.h"
#include "notices/noticeengine.h"

namespace ownerbilling {

namespace {

enum class FieldForm { Text, Number, Money };

// One fee item field that a layout may name. Only one of the two functions is filled: text for
// FieldForm::Text, number for the other two forms. fieldText picks by form, and calling the empty
// one would throw.
struct LineField {
    const char* pattern; // the name's beginning
    FieldForm form;
    std::function<QString(const NoticeItemLine&)> text;
    std::function<Decimal(const NoticeItemLine&)> number;
};

// Tried in this order, the first whose pattern begins the name decides (附加费率
// before 附加费).
const QList<LineField>& lineFields()
{
    // Built on the first call and kept for the whole run, so drawOwnerNotice can hold a pointer to
    // an entry.
    static const QList<LineField> fields = [] {
        QList<LineField> f;
        auto text = [&](const char* p, QString NoticeItemLine::*m) {
            // The member pointer is captured by value because the stored function outlives this
            // helper's parameters.
            f << LineField{p, FieldForm::Text, [m](const NoticeItemLine& l) { return l.*m; }, {}};
        };
        auto number = [&](const char* p, Decimal NoticeItemLine::*m, FieldForm form = FieldForm::Number) {
            f << LineField{p, form, {}, [m](const NoticeItemLine& l) { return l.*m; }};
        };
        text("收费项目", &NoticeItemLine::itemName);
        text("日期范围", &NoticeItemLine::dateRange);
        text("费用说明", &NoticeItemLine::feeNote);
        number("单价", &NoticeItemLine::unitPrice);
        number("实耗数", &NoticeItemLine::usage);
        number("上月抄见数", &NoticeItemLine::previousReading);
        number("本月抄见数", &NoticeItemLine::currentReading);
        number("本月应收", &NoticeItemLine::amount, FieldForm::Money);
        text("倍率", &NoticeItemLine::multiplier);
        text("固定补贴金额", &NoticeItemLine::fixedSubsidy);
        text("附加费率", &NoticeItemLine::surchargeRate);
        text("附加费", &NoticeItemLine::surcharge);
        text("分摊数", &NoticeItemLine::sharedAmount);
        text("表具种类", &NoticeItemLine::meterKind);
        text("表具编号", &NoticeItemLine::meterNo);
        text("牌照号", &NoticeItemLine::plateNo);
        text("停车证编号", &NoticeItemLine::permitNo);
        text("车位编号", &NoticeItemLine::spaceNo);
        text("车库编号", &NoticeItemLine::garageNo);
        return f;
    }();
    return fields;
}

// The form decides how the same figure looks: 12.5 is written " 12.5 " with its blanks as Number,
// and "12.50" as Money.
QString fieldText(const LineField& f, const NoticeItemLine& l)
{
    switch (f.form) {
    case FieldForm::Text: return f.text(l);
    case FieldForm::Number: return noticeNumber(f.number(l));
    case FieldForm::Money: return f.number(l).toString(2);
    }
    return {};
}

// Names are compared whole, unlike the fee item fields, which match by their beginning. An unknown
// name gives an empty text.
QString noticeValue(const OwnerNoticeRecord& n, const QString& name)
{
    if (name == S("业主编号")) return n.owner;
    if (name == S("业主名称")) return n.ownerName;
    if (name == S("单据年月")) return n.month;
    if (name == S("本月应收")) return n.amountDue;
    if (name == S("合计金额")) return n.total;
    if (name == S("大写")) return n.inWords;
    if (name == S("生成日期")) return n.created;
    return {};
}

// The codes must match exactly, case included. A notice field with another code is neither printed
// nor does it move the position.
bool knownFormatCode(const QString& code)
{
    for (const char* c : {"N", "T", "YYYY", "MM", "DD", "C", "L4", "R2"})
        if (code == QLatin1String(c)) return true;
    return false;
}

} // namespace

// Only the zero before the point is removed, the sign stays: -0.25 becomes "-0.25", then "-.25",
// and is returned as "-.25 ". A value of 3 is returned as " 3 ".
QString noticeNumber(const Decimal& v)
{
    QString t = notices::noticeprint::generalNumber(v, 7);
    if (t.startsWith(QLatin1String("0."))) t.remove(0, 1);
    else if (t.startsWith(QLatin1String("-0."))) t.remove(1, 1);
    return (v.isNegative() ? t : QLatin1Char(' ') + t) + QLatin1Char(' ');
}

QString drawOwnerNotice(PrintSurface& surface, int divisor, const QList<NoticeLayoutRecord>& elements, const OwnerNoticeDrawing& data)
{
    // Tested first because the line height and all coordinates below are divided by it.
    if (divisor == 0) return S("缩放比例不能为0");
    if (elements.isEmpty()) return S("通知单格式没有可打印的项目");
    const double d = divisor;
    // Measured once, before an element sets its own font, so the row spacing stays the same for
    // all columns of the notice whatever fonts they use.
    const double h = surface.TextHeight(S("等")) / d;
    auto place = [&](double x, double y) { surface.setCurrentXY(x / d, y / d); };
    for (const NoticeLayoutRecord& e : elements) {
        // -1 marks an element to be printed; elementsOf sets it on each element it makes.
        if (e.flag != -1) continue;
        // Name and size go together: an element without a font name keeps the size in force too,
        // and its own fontSize is not used.
        if (!e.fontName.isEmpty()) {
            surface.setFontName(e.fontName);
            surface.setFontSize(e.fontSize / d);
        }
        switch (e.type) {
        case 1:
            if (knownFormatCode(e.tag)) {
                place(e.x, e.y);
                surface.Print(notices::noticeprint::headerText(noticeValue(data.notice, e.name), e.tag));
            }
            break;
        case 2: {
            // Stays empty for a name other than the three office fields, which therefore need no
            // office chosen.
            QString value;
            if (e.name == S("区域名称") || e.name == S("办公地点") || e.name == S("联系电话")) {
                if (!data.officeChosen) return S("请先选择区域");
                value = e.name == S("区域名称") ? data.officeName : e.name == S("办公地点") ? data.officeAddress : data.officePhone;
            }
            place(e.x, e.y);
            surface.Print(value);
            break;
        }
        case 3: surface.Line(e.x / d, e.y / d, e.x2 / d, e.y2 / d, Qt::black); break;
        case 4:
            place(e.x, e.y);
            surface.Print(e.tag);
            break;
        case 5: {
            const LineField* field = nullptr;
            // A layout may add a suffix to the field name, so 单价_1 still finds the entry 单价. The
            // first match wins, which is why a longer pattern has to stand before a shorter one
            // that begins it.
            for (const LineField& f : lineFields())
                if (e.name.startsWith(QString::fromUtf8(f.pattern))) {
                    field = &f;
                    break;
                }
            if (!field) break;
            const QList<NoticeItemLine>& lines = data.items.lines;
            // Without an underscore the field is a column with one value for each receivable. Row
            // k lies 1.5 line heights times k below the element: with h = 4, the third row (k = 2)
            // is 12 lower.
            if (!e.name.contains(QLatin1Char('_'))) {
                for (int k = 0; k < lines.size(); ++k) {
                    surface.setCurrentXY(e.x / d, e.y / d + 1.5 * h * k);
                    surface.Print(fieldText(*field, lines[k]));
                }
                break;
            }
            // With an underscore the field belongs to one fee item, whose code is the part of the
            // tag before the first blank: "12 x" selects code "12". Only the first line with that
            // code is printed.
            const int blank = e.tag.indexOf(QLatin1Char(' '));
            if (blank < 0) return S("%1：格式文字中没有收费项目代号").arg(e.name);
            const QString code = e.tag.left(blank);
            for (int k = 0; k < lines.size(); ++k) {
                if (lines[k].itemCode != code) continue;
                // The current reading goes on the row its receivable has in the list, k rows down;
                // the other matched fields stay at the element's own point.
                if (QString::fromUtf8(field->pattern) == S("本月抄见数")) surface.setCurrentXY(e.x / d, e.y / d + 1.5 * h * k);
                else place(e.x, e.y);
                surface.Print(fieldText(*field, lines[k]));
                break;
            }
            break;
        }
        case 6:
            place(e.x, e.y);
            surface.Print(userDateText(data.today));
            break;
        case 7:
            // X is the right edge of the total. The text width comes from the surface with the
            // font already scaled, so it is not divided again: an edge at 100 and a width of 20
            // start the text at 80.
            surface.setCurrentXY(e.x / d - surface.TextWidth(data.items.total), e.y / d);
            surface.Print(data.items.total);
            break;
        case 8: place(e.x, e.y); break;
        default: break;
        }
    }
    return {};
}

QList<NoticeLayoutRecord> elementsOf(const notices::printformats::PrintFormat& format,
                                     const QList<notices::printformats::PrintFormatItem>& items)
{
    QList<NoticeLayoutRecord> out;
    out.reserve(items.size());
    // Foot items measure their top from here: paper height 297 and foot 30 give 267, so a foot
    // item with top 5 lands at 272.
    const double footOrigin = format.paperHeight - format.foot;
    for (const notices::printformats::PrintFormatItem& i : items) {
        QString word = i.category;
        double origin = 0;
        if (word.startsWith(S("底部"))) {
            // Dropping the two characters 底部 lets foot items share the branches below with head
            // items; only their origin differs.
            word = word.mid(2);
            origin = footOrigin;
        } else if (word.startsWith(S("列表")) && word != S("列表")) {
            origin = format.head;
        }
        NoticeLayoutRecord r;
        r.flag = -1;
        r.x = i.left;
        r.y = origin + i.top;
        r.fontName = i.fontName == QLatin1String("1") ? QString() : i.fontName;
        r.fontSize = i.fontSize.trimmed().isEmpty() ? 9.0 : i.fontSize.toDouble();
        r.name = i.content;
        if (word == S("字段")) {
            r.type = 1;
            r.tag = i.formatString.isEmpty() ? S("N") : i.formatString;
        } else if (word == S("大写")) {
            r.type = 1;
            r.name = S("大写");
            r.tag = S("N");
        } else if (word == S("合计")) {
            r.type = 7;
            // Kind 7 takes X as the right edge: left 150 and width 40 make the total end at 190.
            r.x = i.left + i.width;
        } else if (word == S("文字") || word == S("列表文字")) {
            r.type = 4;
            r.tag = i.content;
        } else if (word == S("线段") || word == S("列表线段")) {
            r.type = 3;
            // Width and height serve as end coordinates, not lengths: left 10 and width 200 draw
            // from 10 to 200. The band's origin is vertical, so it is added to y2 alone.
            r.x2 = i.width;
            r.y2 = origin + i.height;
        } else if (word == S("时间")) {
            r.type = 6;
        } else if (word == S("列表字段")) {
            r.type = 5;
            // For list fields the two texts swap roles: the content names the field, and the
            // item's name carries the fee item code that drawOwnerNotice cuts off at the blank.
            r.tag = i.name;
        } else {
            // The element is still added with its print flag, so although nothing is drawn for it,
            // its font takes effect and carries over to later elements that name none.
            r.type = 0;
        }
        out << r;
    }
    return out;
}

} // namespace ownerbilling
