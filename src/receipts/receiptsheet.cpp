/*
 * Turns receipt data and a layout into a filled sheet, tests whether its summaries fit, and draws
 * it in millimetres on a print surface. fillSheet makes one text per layout field; setValue and
 * firstValue then reach these texts by field name. printRefusal and printSheet wrap through the
 * same simplifySummary and wrapSummary, so the test measures the lines the print would draw.
 * printSheet looks at neither the sheet's refusal nor the line limit's overflow, so a caller has
 * to check both before printing.
 */
#include "receipts/receiptsheet.h"

#include "common/amountwords.h"
#include "common/printsurface.h"
#include "common/text.h"

namespace receipts {

namespace {

// A summary part that is a month: six digits, year then month.
std::optional<QDate> asMonth(const QString& part)
{
    const QString p = part.trimmed();
    if (p.size() != 6) return std::nullopt;
    for (QChar c : p)
        if (!c.isDigit()) return std::nullopt;
    // The first of the month stands for the month: "202403" gives 2024-03-01. Six digits with no
    // such month, like "202413", make an invalid date and count as text.
    const QDate d(p.left(4).toInt(), p.mid(4).toInt(), 1);
    if (!d.isValid() || d.year() < 1) return std::nullopt;
    return d;
}

// A rate is stored as a fraction: 0.06 shows as "6%", or for a bulk collection with two leading
// blanks and two decimals, "  6.00%".
QString rateText(const Decimal& rate, ReceiptSource source)
{
    const Decimal pct = rate * Decimal(100);
    if (source == ReceiptSource::BulkCollection) return S("  ") + pct.toString(2) + S("%");
    return pct.toString(0) + S("%");
}

// Plain decimal text: no grouping, no trailing zeros, at most four decimals.
QString plain(const Decimal& d)
{
    return d.round(4).toPlainString();
}

// Quantity, price, amount, tax rate and tax always end on their field's right edge.
bool rightAlignedLineField(const QString& name)
{
    return name == S("数量") || name == S("单价") || name == S("金额") || name == S("税率") || name == S("税额");
}

// Text widths depend on the font, so this has to run before a field's text is measured or wrapped.
void setFont(PrintSurface& s, const QString& face, double size, bool bold)
{
    s.setFontBold(bold);
    s.setFontName(face);
    s.setFontSize(size);
}

} // namespace

// Writes to every field of that name, on all rows; a name the layout lacks changes nothing. The
// values list must already hold an entry per layout field, as fillSheet leaves it.
void ReceiptSheet::setValue(const QString& fieldName, const QString& text)
{
    for (int i = 0; i < layout.fields.size(); ++i)
        if (layout.fields[i].name == fieldName) values[i] = text;
}

// Null means the layout has no such field, while an empty text means the field is there but blank.
std::optional<QString> ReceiptSheet::firstValue(const QString& fieldName) const
{
    for (int i = 0; i < layout.fields.size(); ++i)
        if (layout.fields[i].name == fieldName) return values.value(i);
    return std::nullopt;
}

QString pendingNumberText()
{
    return S("<打印完成后自动生成>");
}

// The values and rightAligned lists run parallel to the layout's fields, so index i means the same
// field in all three. When lines outnumber the rows, refusal is set and the sheet still comes back
// with the earlier rows and the named fields filled.
ReceiptSheet fillSheet(const ReceiptLayout& layout, const ReceiptData& d, const QString& userName)
{
    ReceiptSheet s;
    s.layout = layout;
    for (int i = 0; i < layout.fields.size(); ++i) {
        s.values << QString();
        s.rightAligned << false;
    }
    // An internal exchange leaves tax rate, tax, remark, address, account name and payment method
    // blank.
    const bool internal = d.source == ReceiptSource::InternalExchange;
    // The total adds each line up to the first the layout has no room for.
    Decimal shownTotal;
    for (int r = 0; r < d.lines.size(); ++r) {
        const ReceiptLine& line = d.lines[r];
        const int row = r + 1;
        shownTotal += line.金额;
        bool shown = false;
        // A row exists only if the layout has a 项目 field for it; other fields on that row don't
        // count.
        for (const LayoutField& f : layout.fields)
            if (f.name == S("项目") && f.row == row) shown = true;
        if (!shown) {
            s.refusal = S("您所选择的自定义票据格式的行数少于应打票据的行数，请重新选择自定义票据格式");
            break;
        }
        for (int i = 0; i < layout.fields.size(); ++i) {
            const LayoutField& f = layout.fields[i];
            if (f.row != row || !isLineField(f.name)) continue;
            // Texts in the line's shown part replace the formatted quantity, price and amount, but
            // the total still adds the line's own 金额.
            QString v;
            if (f.name == S("项目"))
                v = line.项目;
            else if (f.name == S("摘要"))
                v = line.摘要;
            else if (f.name == S("计量单位"))
                v = line.单位;
            else if (f.name == S("数量"))
                v = line.shown ? line.shown->数量 : plain(line.数量);
            else if (f.name == S("单价"))
                v = line.shown ? line.shown->单价 : plain(line.单价);
            else if (f.name == S("金额"))
                v = line.shown ? line.shown->金额 : plain(line.金额);
            else if (f.name == S("税率"))
                v = internal ? QString() : rateText(line.税率, d.source);
            else if (f.name == S("税额"))
                v = internal ? QString() : (d.source == ReceiptSource::BulkCollection ? plain(line.税额) : line.税额.toString(2));
            s.values[i] = v;
            s.rightAligned[i] = rightAlignedLineField(f.name);
        }
    }
    // With every line shown this is the receipt's total, which is what is stored.
    const QString total = shownTotal.toString(2);
    for (int i = 0; i < layout.fields.size(); ++i) {
        const QString& n = layout.fields[i].name;
        if (isLineField(n)) continue;
        QString& v = s.values[i];
        if (n == S("付款人"))
            v = d.payer;
        else if (n == S("合计金额")) {
            // The amount in words is made from this same text, so figures and words agree.
            v = total;
            s.rightAligned[i] = true;
        } else if (n == S("大写"))
            v = AmountInCapitals2(total);
        else if (n == S("备注"))
            v = internal ? QString() : d.remark;
        else if (n == S("开票日期"))
            v = d.issueDate.isValid() ? d.issueDate.toString(QStringLiteral("yyyy-MM-dd")) : QString();
        else if (n == S("票据编号"))
            v = internal ? S("<打印时自动生成>") : pendingNumberText();
        else if (n == S("开票人"))
            v = userName;
        else if (n == S("地址"))
            v = internal ? QString() : d.address;
        else if (n == S("户名"))
            v = internal ? QString() : d.accountName;
        else if (n == S("收款方式"))
            v = internal || d.preIssued ? QString() : d.paymentMethod;
        else if (n == S("开票方式"))
            v = d.preIssued ? S("预开") : QString();
    }
    return s;
}

QString simplifySummary(const QString& summary)
{
    const QStringList parts = summary.split(QLatin1Char(','));
    // Without a comma there is nothing to join, so even a lone month stays as it is.
    if (parts.size() < 2) return summary;
    QStringList out;
    for (int i = 0; i < parts.size(); ++i) {
        const auto first = asMonth(parts[i]);
        if (!first) {
            out << parts[i];
            continue;
        }
        // A run of months ends at a gap, a repeat or the end; a run followed
        // straight by a text is left as its single months.
        int last = i;
        bool textFollows = false;
        for (int j = i + 1; j < parts.size(); ++j) {
            const auto m = asMonth(parts[j]);
            if (!m) {
                textFollows = true;
                break;
            }
            // Months are compared as dates, so a run crosses the year end:
            // "A101,202311,202312,202401" becomes "A101,202311-202401".
            if (*m != asMonth(parts[last])->addMonths(1)) break;
            last = j;
        }
        if (textFollows) {
            out << parts[i];
            continue;
        }
        out << parts[i] + S("-") + parts[last];
        // Skips the months already joined; the loop goes on with the part after the run.
        i = last;
    }
    return out.join(QLatin1Char(','));
}

// Breaks between any two characters, measured in the surface's current font and scale, which the
// caller sets first. A character wider than the column still gets its own line, and an empty
// summary gives one empty line.
QStringList wrapSummary(const PrintSurface& surface, const QString& summary, double width)
{
    QStringList lines;
    QString cur;
    for (QChar c : summary) {
        if (!cur.isEmpty() && surface.TextWidth(cur + c) > width) {
            lines << cur;
            cur.clear();
        }
        cur += c;
    }
    lines << cur;
    return lines;
}

QString printRefusal(PrintSurface& surface, const ReceiptSheet& sheet)
{
    // Measuring needs millimetres, the unit of the field widths; the caller's scale mode is put
    // back at the end, the font is not.
    const int unit = surface.ScaleMode();
    surface.setScaleMode(UnitMillimeters);
    QString r;
    for (int i = 0; i < sheet.layout.fields.size() && r.isEmpty(); ++i) {
        const LayoutField& f = sheet.layout.fields[i];
        if (f.name != S("摘要")) continue;
        setFont(surface, f.font, f.size, f.bold);
        const QString text = sheet.values[i];
        // A summary that fits on one line is printed unshortened, so only a wider one is
        // simplified and counted.
        if (surface.TextWidth(text) <= f.w) continue;
        if (wrapSummary(surface, simplifySummary(text), f.w).size() > kSummaryLines)
            r = S("第%1行的摘要超过%2行，无法完整打印，请缩短摘要或选用摘要栏更宽的票据格式").arg(f.row).arg(kSummaryLines);
    }
    surface.setScaleMode(unit);
    return r;
}

void printSheet(PrintSurface& s, const ReceiptSheet& sheet)
{
    const ReceiptLayout& l = sheet.layout;
    try {
        s.setScaleMode(UnitMillimeters);
        for (const LayoutLine& e : l.lines) {
            s.setDrawWidth(e.w);
            s.Line(e.x1, e.y1, e.x2, e.y2);
        }
        for (const LayoutText& e : l.texts) {
            setFont(s, e.font, e.size, e.bold);
            s.PrintAt(e.l, e.t, e.text);
        }
        // Named fields first, then the line fields in a fixed order.
        const QStringList order{QString(), S("项目"), S("摘要"), S("计量单位"), S("数量"), S("单价"), S("金额"), S("税率"), S("税额")};
        // The empty entry stands for all fields that aren't line fields.
        for (const QString& kind : order) {
            for (int i = 0; i < l.fields.size(); ++i) {
                const LayoutField& f = l.fields[i];
                if (kind.isEmpty() ? isLineField(f.name) : f.name != kind) continue;
                const QString& text = sheet.values[i];
                if (text.isEmpty()) continue;
                setFont(s, f.font, f.size, f.bold);
                if (f.name == S("摘要") && s.TextWidth(text) > f.w) {
                    const QStringList lines = wrapSummary(s, simplifySummary(text), f.w);
                    const double pitch = s.TextHeight(S("的"));
                    for (int j = 0; j < lines.size() && j < kSummaryLines; ++j) s.PrintAt(f.l, f.t + j * pitch, lines[j]);
                } else if (sheet.rightAligned.value(i) || rightAlignedLineField(f.name)) {
                    // Starts the text so that it ends at the field's right edge: left 160, width
                    // 33 and a text 20 wide start at 173. Going by name as well covers rows
                    // fillSheet had no line for, whose flag stays false.
                    s.PrintAt(f.l + f.w - s.TextWidth(text), f.t, text);
                } else {
                    s.PrintAt(f.l, f.t, text);
                }
            }
        }
        s.EndDoc();
    } catch (...) {
        // A failed printer ends the document: nothing half-printed stays queued.
        if (s.documentOpen()) s.KillDoc();
        // Passed on so that the caller learns the print failed.
        throw;
    }
}

} // namespace receipts
