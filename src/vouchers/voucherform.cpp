/*
 * Draws one voucher sheet on a print surface, from the company heading down to the approvers.
 * drawVoucherSheet reads the current height back from the surface after the title and each header
 * line, and these heights (y0, y1, top) place everything below, so the header has to be printed
 * before the table. The line rows are summed while they are drawn, and those sums feed the total
 * row and its amount in capitals. The font size is state held by the surface: text is measured and
 * printed at the size set last, and drawVoucherCell changes it.
 */
#include "vouchers/voucherform.h"

#include <cmath>

#include "common/amountwords.h"
#include "common/printsurface.h"
#include "common/text.h"

namespace vouchers::voucherform {

const QString& faceSong()
{
    static const QString face = S("宋体");
    return face;
}

void printIfAny(PrintSurface& s, double x, double y, const QString& text)
{
    if (!text.isEmpty()) s.PrintAt(x, y, text);
}

// Text at (x, y) of the line, then the move to the next line that every output makes.
void centredAt(PrintSurface& s, double y, const QString& text)
{
    // Measured with the current font, so face, size and weight must be set before the call. A text
    // 40 mm wide starts at (190 - 40) / 2 = 75 mm.
    s.setCurrentXY((kFormWidth - s.TextWidth(text)) / 2, y);
    s.Print(text);
}

} // namespace vouchers::voucherform

namespace vouchers {

// Leaves the surface at the size it settled on (10.5, 8 or 7), so a caller that prints or measures
// afterwards sets its own size again.
void drawVoucherCell(PrintSurface& s, const QString& text, double top, double left, double width, bool alignRight)
{
    s.setFontSize(10.5);
    if (width < s.TextWidth(text)) {
        s.setFontSize(8);
        if (width < s.TextWidth(text)) {
            if (alignRight) {
                s.setFontSize(7);
            } else {
                const double average = s.TextWidth(text) / text.size();
                // The split is by character count, not by measured width: 40 characters taking 90
                // mm average 2.25 mm, so a 66 mm cell gets 66 / 2.25 = 29.3, that is 29
                // characters, and the other 11 go below.
                const auto n = static_cast<qsizetype>(std::nearbyint(width / average));
                const double second = s.TextHeight(S("测"));
                s.PrintAt(left, top + 0.5, text.left(n));
                s.PrintAt(left, top + 0.5 + second, text.mid(n));
                return;
            }
        }
    }
    const double x = alignRight ? left + width - s.TextWidth(text) - 1 : left;
    s.PrintAt(x, top + (kRowHeight - s.TextHeight(text)) / 2, text);
}

void drawVoucherSheet(PrintSurface& s, const VoucherSheet& v)
{
    using namespace voucherform;
    s.setScaleMode(UnitMillimeters);
    s.setDrawWidth(1);

    // Heading and title.
    s.setFont(faceSong(), 16, true);
    centredAt(s, 0, v.company);
    s.Print(QString());
    s.setFontSize(14);
    centredAt(s, s.CurrentY(), S("核  算  凭  证"));
    s.setFontBold(false);
    s.Print(QString());

    // Two header lines with their captions.
    s.setFontSize(10.5);
    // y0 and y1 are kept because the values are printed into these two lines only after the table
    // has been ruled.
    const double y0 = s.CurrentY();
    s.PrintAt(0, y0, S("凭证类型：") + v.kindWord);
    s.PrintAt(53, y0, v.dateCaption);
    s.PrintAt(101, y0, S("凭证编号："));
    s.PrintAt(160, y0, S("附件张数："));
    s.Print(QString());
    const double y1 = s.CurrentY();
    s.PrintAt(0, y1, S("核算单位："));
    if (!v.methodCaption.isEmpty()) s.PrintAt(78, y1, v.methodCaption);
    s.Print(QString());
    const double top = s.CurrentY();

    // Rules: heading row, line rows and total row.
    const double bottom = top + (v.lineRows + 2) * kRowHeight;
    // With 7 line rows the table is 9 rows or 55.8 mm high, ruled by 10 horizontal lines, and the
    // total row starts 49.6 mm below top.
    const double totalTop = bottom - kRowHeight;
    for (int k = 0; k <= v.lineRows + 2; ++k) s.Line(0, top + k * kRowHeight, kFormWidth, top + k * kRowHeight);
    for (double x : {0.0, 151.5, 171.5, kFormWidth}) s.Line(x, top, x, bottom);
    // These two rules stop at the total row, which leaves one wide cell from x 10 to 151.5 for the
    // amount in capitals.
    for (double x : {68.2, 94.5}) s.Line(x, top, x, totalTop);
    s.Line(10, totalTop, 10, bottom);

    // Column headings and "合计".
    const struct {
        const char* text;
        double from, to;
    } headings[] = {{"摘   要", 0, 68.2}, {"科目代码", 68.2, 94.5}, {"科目名称", 94.5, 151.5}, {"借方金额", 151.5, 171.5},
                    {"贷方金额", 171.5, kFormWidth}};
    for (const auto& h : headings) {
        const QString text = S(h.text);
        s.PrintAt(h.from + (h.to - h.from - s.TextWidth(text)) / 2, top + s.TextHeight(text) / 3, text);
    }
    const QString total = S("合计");
    const double h = s.TextHeight(total);
    s.PrintAt((10 - s.TextWidth(total)) / 2, totalTop + h / 3, total);

    // Header values.
    printIfAny(s, 70, y0, v.date);
    printIfAny(s, 118, y0, v.number);
    printIfAny(s, 177, y0, v.attachments);
    printIfAny(s, 17, y1, v.department);
    printIfAny(s, 95, y1, v.method);
    if (v.payee) {
        const PayeeBlock& p = *v.payee;
        const double hd = s.TextHeight(S("的"));
        if (p.cash) {
            s.PrintAt(121, y1, S("受款人："));
            // Two lines share one caption, so they sit half a text height above and below its
            // line.
            printIfAny(s, 135, y1 - hd / 2, p.claimant);
            printIfAny(s, 135, y1 + hd / 2, p.cardNumber);
        } else {
            s.PrintAt(121, y1, S("对方单位："));
            s.setFontSize(9);
            // Measured again at 9 pt, so that the three lines stand one text height apart around
            // the caption's line.
            const double hd9 = s.TextHeight(S("的"));
            printIfAny(s, 138, y1 - hd9, p.counterparty);
            printIfAny(s, 138, y1, p.counterAccount);
            printIfAny(s, 138, y1 + hd9, p.counterBank);
            // The texts under the table are printed next and would otherwise come out at 9 pt.
            s.setFontSize(10.5);
        }
    }

    // Under the table.
    const double under = bottom + h / 3;
    printIfAny(s, 160, under, v.makerText);
    printIfAny(s, 160, under + h + 1, v.claimantText);
    printIfAny(s, 2, under, v.debitTotalText);
    printIfAny(s, 2, under + 4, v.creditTotalText);

    // Line rows.
    Decimal pageCredit, pageDebit;
    // Lines beyond lineRows are neither drawn nor summed, so the total row agrees with the rows
    // visible on this sheet.
    for (int k = 0; k < v.lines.size() && k < v.lineRows; ++k) {
        const VoucherLine& l = v.lines.at(k);
        const double rowTop = top + (k + 1) * kRowHeight;
        drawVoucherCell(s, l.summary, rowTop, 1, 66, false);
        drawVoucherCell(s, l.accountCode, rowTop, 69, v.codeWidth, false);
        drawVoucherCell(s, l.accountName, rowTop, 95.5, 56, false);
        // The test is for an amount being present, not for its value: a missing one leaves the
        // cell blank and counts as zero in the sums.
        if (l.credit) drawVoucherCell(s, amountCell(l.credit), rowTop, 171.5, 19, true);
        if (l.debit) drawVoucherCell(s, amountCell(l.debit), rowTop, 153, 19, true);
        pageCredit += l.credit.value_or(Decimal());
        pageDebit += l.debit.value_or(Decimal());
    }

    // Total row.
    s.setFontSize(10.5);
    if (v.capitals != CapitalsOf::None) {
        const Decimal amount = v.capitals == CapitalsOf::Credit ? pageCredit : pageDebit;
        s.PrintAt(11, totalTop + (kRowHeight - s.TextHeight(S("金"))) / 2, S("大写：") + AmountInCapitals(amount.toString(2)));
    }
    if (v.totals) {
        if (v.creditTotal) drawVoucherCell(s, pageCredit.toString(2), totalTop, 171.5, 19, true);
        drawVoucherCell(s, pageDebit.toString(2), totalTop, 153, 19, true);
    }

    // Approvers.
    if (v.approvers) {
        s.setFontSize(10.5);
        s.PrintAt(0, under, S("审批："));
        // Wrapped by widths at the size just set. Lines start at x 11 and wrap at 135 mm, so they
        // end near 146, short of the maker's text at 160.
        const QStringList lines = approverLines(*v.approvers, [&](const QString& t) { return s.TextWidth(t); });
        double y = under;
        for (int i = 0; i < lines.size(); ++i) {
            // An empty first line prints nothing but keeps its place, so the second line still
            // moves down.
            if (i > 0) y += s.TextHeight(lines.at(i)) + 2.5;
            printIfAny(s, 11, y, lines.at(i));
        }
    }
}

} // namespace vouchers
