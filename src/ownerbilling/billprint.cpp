/*
 * Prints owner bills at fixed millimetre positions, the same layout whatever the receipt kind in
 * the request. drawBills walks the bills in the order given, and for a reprint asks reprintNumber
 * for the number belonging to each position. Nothing is read from the database, so the request
 * must arrive complete.
 */
#include "ownerbilling/billprint.h"

#include "common/printsurface.h"
#include "common/text.h"
#include "ownerbilling/billingrules.h"

namespace ownerbilling {

QString reprintNumber(const BillPrintRequest& r, int n)
{
    bool okFirst = false, okLast = false;
    const qlonglong first = r.firstNumber.trimmed().toLongLong(&okFirst);
    // An empty last number counts as equal to the first, so only the bill at n = 0 gets a number.
    const QString lastText = r.lastNumber.trimmed().isEmpty() ? r.firstNumber.trimmed() : r.lastNumber.trimmed();
    const qlonglong last = lastText.toLongLong(&okLast);
    if (!okFirst || !okLast || first + n > last) return {};
    // Zeros pad to the width of the first number as typed: 0012 with n = 3 gives 0015, or an empty
    // string if the last number is 0014.
    return QStringLiteral("%1").arg(first + n, int(r.firstNumber.trimmed().size()), 10, QLatin1Char('0'));
}

void drawBills(PrintSurface& p, const BillPrintRequest& r)
{
    if (r.bills.isEmpty()) return;
    p.setScaleMode(6); // millimetres
    const double left = 15, right = 190;
    for (int i = 0; i < r.bills.size(); ++i) {
        const BillPrintRow& b = r.bills.at(i);
        // The page break comes before each bill but the first, so no blank page is left at the
        // end.
        if (i) p.NewPage();
        // The font must be set before TextWidth measures the title for centring, and set again on
        // each page because the previous bill ended in the small footer font.
        p.setFont(S("宋体"), 16, true);
        const QString title = S("业 主 缴 费 通 知 单");
        p.PrintAt((left + right - p.TextWidth(title)) / 2, 12, title);
        p.setFont(S("宋体"), 10.5);
        p.PrintAt(left, 26, r.fields.value(S("GLC")));
        const QString number = r.reprint ? reprintNumber(r, i) : QString();
        // The bill's own id stands in on a first print, and on a reprint when the given numbers
        // run out or cannot be read.
        p.PrintAt(140, 26, S("单号：") + (number.isEmpty() ? QString::number(b.id) : number));
        p.Line(left, 33, right, 33);
        p.PrintAt(left, 36, S("地址：") + b.address);
        p.PrintAt(120, 36, S("房屋性质：") + b.natureName);
        p.PrintAt(left, 43, S("业户：") + b.name);
        p.PrintAt(120, 43, S("产权编号：") + b.cybh);
        const QString months = b.lastMonth.isEmpty() ? b.month : b.month + S(" 至 ") + b.lastMonth;
        p.PrintAt(left, 50, S("收费年月：") + months);
        p.Line(left, 57, right, 57);
        p.PrintAt(left, 60, S("应缴金额：") + b.amount.toString(2) + S(" 元"));
        p.PrintAt(90, 60, S("大写：") + b.words);
        p.Line(left, 67, right, 67);
        p.setFont(S("宋体"), 9);
        p.PrintAt(left, 70, S("地址：") + r.fields.value(S("GLCDZ")));
        p.PrintAt(left, 76, S("业务电话：") + r.fields.value(S("YWDH")) + S("    报修电话：") + r.fields.value(S("BXDH")));
        p.PrintAt(left, 82, S("开户银行：") + r.fields.value(S("KHYH")) + S("    账号：") + r.fields.value(S("YHZH")));
        p.PrintAt(140, 82, r.fields.value(S("DYRQ")));
    }
    p.EndDoc();
}

} // namespace ownerbilling
