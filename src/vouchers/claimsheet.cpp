/*
 * Turns a payment claim into a flat list of positioned items and replays that list on a print
 * surface. The claim is read into ready-made texts first; layout then emits the fixed form, the
 * values and the approval chain, and the chain alone can open further pages. Each item carries its
 * page number, so the page count comes from the list itself. Layout never measures text: right
 * alignment and the wrapping of the reason wait until drawing, when the surface can give widths
 * for the font in use. An item's kind selects its ink and its turn in the drawing order.
 */
#include "vouchers/claimsheet.h"

#include <QSqlQuery>

#include "common/dateparse.h"
#include "common/db.h"
#include "common/decimal.h"
#include "common/printsurface.h"
#include "common/text.h"

namespace vouchers::claimsheet {

const QString& heiti()
{
    static const QString face = S("黑体");
    return face;
}

const QString& songti()
{
    static const QString face = S("宋体");
    return face;
}

QString moneyText(const QVariant& v)
{
    // A NULL amount reads as zero, so the sheet shows "0.00" instead of a blank.
    return v.isNull() ? QStringLiteral("0.00") : Decimal::fromVariant(v).toString(2);
}

// The approval section moves up by this much on a continuation page, so that its
// caption stands where the first section's stands on the first page.
constexpr double kContinuationShift = 190.8 - 30.2;
// Just under the section's rule at 205.8. On a continuation page the first row stands at 207.4 -
// 160.6 = 46.8.
constexpr double kFirstRowTop = 207.4;
constexpr double kBottomBorder = 266.7;
constexpr double kApproverStep = 35;
// The fourth approver starts at 49.2 + 3 × 35 = 154.2; a fifth would start at 189.2, under 2 mm
// from the right border at 191.0.
constexpr int kApproversPerRow = 4;

// The item stays on page 1 unless the caller sets its page afterwards.
SheetItem caption(const char* text, double x, double y, double size = 11.25, bool bold = false)
{
    SheetItem i;
    i.kind = SheetItem::Caption;
    i.x = x;
    i.y = y;
    i.text = S(text);
    i.face = heiti();
    i.size = size;
    i.bold = bold;
    return i;
}

SheetItem field(const QString& text, double x, double y, double size = 11.25)
{
    SheetItem i;
    i.kind = SheetItem::Field;
    i.x = x;
    i.y = y;
    i.text = text;
    i.face = songti();
    i.size = size;
    return i;
}

SheetItem rule(double x1, double y1, double x2, double y2, int page = 1)
{
    SheetItem i;
    i.kind = SheetItem::Rule;
    i.page = page;
    i.x = x1;
    i.y = y1;
    i.x2 = x2;
    i.y2 = y2;
    return i;
}

// The heading every page carries: company, title and the claim number.
void addHeading(QList<SheetItem>& items, const QString& company, const QString& number, int page)
{
    // The text is replaced on the next line because the company name is already a QString, while
    // this helper takes a literal.
    SheetItem c = caption("", 93.7, 11.1, 15, true);
    c.text = company;
    c.page = page;
    items << c;
    SheetItem t = caption("付款申请书", 91.0, 20.6, 15, true);
    t.page = page;
    items << t;
    // Right-aligned: a long number ends at the sheet's right border.
    SheetItem n = field(S("№") + number, 174.9, 21.7, 12);
    // Drawing uses the smaller of 174.9 and 191.0 minus the width: a number 10 mm wide keeps
    // 174.9, one of 20 mm starts at 171.0.
    n.right = 191.0;
    n.page = page;
    items << n;
}

// The approval section's caption, heads and rules, moved up by `shift`.
void addApprovalSection(QList<SheetItem>& items, double shift, int page)
{
    // The loop variable is a copy on purpose, since the elements of the braced list are const and
    // both position and page change here.
    for (SheetItem i : {caption("第三部分：复核及审批资料", 16.9, 190.8), caption("审批环节", 16.9, 200.0), caption("审批意见", 114.0, 200.0)}) {
        i.y -= shift;
        i.page = page;
        items << i;
    }
    // The upper ends move with `shift`, but the vertical rule always runs down to the bottom
    // border, so a continuation page gets a taller section.
    items << rule(15.1, 197.4 - shift, 191.1, 197.4 - shift, page) << rule(15.1, 205.8 - shift, 191.1, 205.8 - shift, page)
          << rule(48.2, 197.4 - shift, 48.2, kBottomBorder, page);
}

// The chain: rows of a level, approvers four to a row, further pages past the border.
void addChain(QList<SheetItem>& items, const QList<SheetStep>& steps, const QString& company, const QString& number)
{
    int page = 1;
    // Every new row first advances by two row heights, 7.4 mm, so starting at 200.0 puts the first
    // one at 207.4.
    double top = kFirstRowTop - 2 * kChainRowHeight; // the row before the first
    int k = 0;
    bool opened = false;
    QString previous;
    for (const SheetStep& s : steps) {
        // `opened` is needed because a first level with an empty text would equal the initial
        // `previous` and get no row of its own. The comparison is with the preceding step alone,
        // so a level that comes back later starts a new block.
        const bool levelChanged = !opened || s.level != previous;
        if (levelChanged || k == kApproversPerRow) {
            // Kept before the advance: the rule that closes a level belongs under its last row,
            // which may be on the page before.
            const double previousTop = top;
            const int previousPage = page;
            top += 2 * kChainRowHeight;
            // A row has to begin at 263.0 or higher up to fit. From 207.4 in steps of 7.4 the
            // eighth row is at 259.2 and the ninth would be at 266.6, so page 1 holds 8 rows; a
            // continuation page, starting at 46.8, holds 30.
            if (top + kChainRowHeight > kBottomBorder) {
                ++page;
                top = kFirstRowTop - kContinuationShift;
                addHeading(items, company, number, page);
                items << rule(15.3, 27.5, 191.0, 27.5, page) << rule(15.1, 27.5, 15.1, 266.9, page)
                      << rule(191.0, 27.5, 191.0, 266.9, page) << rule(15.3, kBottomBorder, 191.0, kBottomBorder, page);
                addApprovalSection(items, kContinuationShift, page);
            }
            // A further row for a fifth approver of the same level skips this block, so it gets
            // neither a separating rule nor a repeated level text.
            if (levelChanged) {
                if (opened) {
                    // For a row at 207.4 the rule falls at 212.95, between that row and the next
                    // at 214.8.
                    const double y = previousTop + 1.5 * kChainRowHeight;
                    items << rule(15.1, y, 191.1, y, previousPage);
                }
                SheetItem l;
                l.kind = SheetItem::Level;
                l.page = page;
                l.x = 16.4;
                l.y = top;
                l.text = s.level;
                l.face = heiti();
                l.size = 10.5;
                items << l;
                previous = s.level;
            }
            opened = true;
            // The column restarts for a new level as well as for an overflowing row; the approver
            // below then takes the leftmost place.
            k = 0;
        }
        SheetItem a;
        a.kind = SheetItem::Approver;
        a.page = page;
        a.x = 49.2 + kApproverStep * k;
        a.y = top;
        a.text = approverText(s);
        a.face = heiti();
        a.size = 10.5;
        items << a;
        ++k;
    }
}

} // namespace vouchers::claimsheet

namespace vouchers {

QString approverText(const SheetStep& step)
{
    // A recorded approver wins over the post's present holder, so a signed step keeps its name
    // when the post changes hands. Without an approval date the text ends in the blank after the
    // name.
    const QString name = !step.approver.isEmpty() ? step.approver : step.holder;
    return name + QLatin1Char(' ') + (step.approved.isValid() ? step.approved.toString(QStringLiteral("yyyy/MM/dd")) : QString());
}

// Steps are read by 审批环节序号 with the ID deciding ties. addChain depends on that order, because it
// puts steps on one level only while they follow each other. A post without a holder on file still
// keeps its step, through the LEFT JOIN.
std::optional<ClaimSheetData> readClaimSheet(Db& db, qint64 claimId)
{
    using claimsheet::moneyText;
    // The columns are read by position below, texts and the date at 0 to 13 and amounts at 14 to
    // 22, so a column added in the middle shifts everything after it.
    QSqlQuery q = db.exec(S("SELECT c.报销单编号, c.报批日期, d.职能部门名称, c.制单人, c.报销费用类别, c.合同编号, c.合同名称, c.甲方, "
                            "c.乙方, c.出票单位, c.票据编号, c.申请付款理由, c.相关签报, c.相关合同, c.合同总金额, c.预算, c.合同已付金额, "
                            "c.预算余额, c.本次请款金额, c.合同累计付款, c.累计余额, c.合同剩余金额, c.剩余预算余额 "
                            "FROM 报销单表 c JOIN 职能部门new d ON d.职能部门编号 = c.部门代号 WHERE c.报销单ID = ?"),
                          {claimId});
    // The department is an inner join, so a claim whose department is missing ends here too.
    if (!q.next()) return std::nullopt;
    ClaimSheetData d;
    d.number = nullableText(q.value(0));
    d.submitted = toDate(q.value(1));
    d.deptName = nullableText(q.value(2));
    d.maker = nullableText(q.value(3));
    d.category = nullableText(q.value(4));
    d.contractNo = nullableText(q.value(5));
    d.contractName = nullableText(q.value(6));
    d.partyA = nullableText(q.value(7));
    d.partyB = nullableText(q.value(8));
    d.issuer = nullableText(q.value(9));
    d.invoiceNo = nullableText(q.value(10));
    d.reason = nullableText(q.value(11));
    d.memos = nullableText(q.value(12));
    d.contracts = nullableText(q.value(13));
    d.contractTotal = moneyText(q.value(14));
    d.budget = moneyText(q.value(15));
    d.contractPaid = moneyText(q.value(16));
    d.budgetLeft = moneyText(q.value(17));
    d.requested = moneyText(q.value(18));
    d.contractCumulative = moneyText(q.value(19));
    d.cumulativeLeft = moneyText(q.value(20));
    d.contractLeft = moneyText(q.value(21));
    d.budgetRemaining = moneyText(q.value(22));

    // The steps whose post and department are known, with the post's current holder.
    QSqlQuery s = db.exec(S("SELECT s.层次, s.审批人, e.姓名, s.审批日期 FROM 报销单审批 s "
                            "JOIN 岗位信息new p ON p.岗位代号 = s.岗位代号 JOIN 职能部门new d ON d.职能部门编号 = s.部门代号 "
                            "LEFT JOIN 员工档案 e ON e.工号 = p.工号 WHERE s.报销单ID = ? ORDER BY s.审批环节序号, s.ID"),
                          {claimId});
    while (s.next()) d.steps << SheetStep{nullableText(s.value(0)), nullableText(s.value(1)), nullableText(s.value(2)), toDate(s.value(3))};
    return d;
}

QList<SheetItem> sheetItems(const ClaimSheetData* data, const std::optional<QString>& company, double reasonSize)
{
    using namespace claimsheet;
    QList<SheetItem> items;
    const QString heading = company ? *company : S("单位名称");
    addHeading(items, heading, data ? data->number : QString(), 1);
    items << caption("第一部分：基本资料", 16.7, 30.2) << caption("合同编号", 16.9, 39.2) << caption("合同名称", 16.9, 48.2)
          << caption("合同甲方名称", 16.9, 57.1) << caption("收款方名称", 16.9, 66.1) << caption("金蝶编号", 106.4, 39.2)
          << caption("预算项目", 106.4, 48.2) << caption("合同乙方名称", 106.4, 57.1) << caption("第二部分：申请资料", 16.9, 74.6)
          << caption("申请日期", 16.9, 83.3) << caption("合同总金额", 16.9, 92.3) << caption("合同已付金额", 16.9, 101.3)
          << caption("本次请款金额", 16.9, 110.1) << caption("经办部门", 66.1, 83.3) << caption("本年预算金额", 106.4, 92.3)
          << caption("已用预算金额", 106.4, 101.3) << caption("合同累计付款", 16.9, 119.3) << caption("经办人", 153.5, 83.3)
          << caption("合同剩余金额", 16.9, 127.8) << caption("累计使用预算", 106.4, 119.3) << caption("剩余预算金额", 106.4, 127.8)
          << caption("发票号码", 16.9, 137.1) << caption("相关签报", 16.9, 172.8) << caption("相关合同", 16.9, 181.8)
          << caption("申请付款理由", 16.9, 151.9);
    addApprovalSection(items, 0, 1);

    // Rules of the page.
    const struct {
        // The last entry's y is the value of kBottomBorder written out. addChain breaks pages by
        // that constant, so the two have to change together.
        double y, x1, x2;
    } horizontal[] = {{27.5, 15.3, 191.0},  {36.5, 15.1, 191.1},  {45.5, 15.1, 191.1},  {54.5, 15.1, 191.1},  {63.5, 15.1, 191.1},
                      {72.5, 15.3, 191.0},  {80.4, 15.1, 191.1},  {89.4, 15.1, 191.1},  {98.4, 14.8, 191.0},  {107.4, 14.8, 191.0},
                      {116.4, 15.3, 191.0}, {125.4, 15.3, 191.0}, {134.4, 15.3, 191.0}, {143.4, 15.3, 191.0}, {169.9, 15.1, 191.1},
                      {179.4, 15.1, 191.1}, {188.4, 15.1, 191.1}, {266.7, 15.3, 191.0}};
    for (const auto& h : horizontal) items << rule(h.x1, h.y, h.x2, h.y);
    const struct {
        double x, y1, y2;
    } vertical[] = {{15.1, 27.5, 266.9}, {191.0, 27.5, 266.9}, {43.4, 36.5, 72.5},  {104.8, 36.5, 63.5},  {132.8, 36.5, 63.5},
                    {33.9, 80.4, 89.4},  {64.6, 80.4, 89.4},   {83.6, 80.4, 89.4},  {152.4, 80.4, 89.4},  {167.2, 80.4, 89.4},
                    {42.3, 89.4, 169.9}, {104.8, 89.4, 107.4}, {132.8, 89.4, 107.4}, {104.8, 116.4, 134.4}, {132.8, 116.4, 134.4},
                    {34.9, 169.9, 188.4}};
    for (const auto& v : vertical) items << rule(v.x, v.y1, v.x, v.y2);

    // Without a claim the list ends with the blank form: no values, no chain, one page.
    if (!data) return items;
    const ClaimSheetData& d = *data;
    // Amounts are right-aligned where the designed "0.00" ends, so larger ones grow leftwards.
    auto money = [](const QString& text, double x, double y) {
        SheetItem i = field(text, x, y);
        i.alignWith = QStringLiteral("0.00");
        return i;
    };
    items << field(d.contractNo, 44.4, 39.2) << field(d.contractName, 44.4, 47.9) << field(d.category, 133.9, 47.9)
          << field(d.partyA, 44.4, 56.9) << field(d.partyB, 133.9, 56.9) << field(d.issuer, 44.4, 66.1)
          << field(userDateText(d.submitted), 35.5, 83.1) << field(d.deptName, 85.2, 83.1) << field(d.maker, 168.3, 83.1)
          << money(d.contractTotal, 86.8, 92.3) << money(d.budget, 175.7, 92.3) << money(d.contractPaid, 86.8, 101.3)
          << money(d.budgetLeft, 175.2, 101.3) << money(d.requested, 175.2, 110.1) << money(d.contractCumulative, 86.8, 119.3)
          << money(d.cumulativeLeft, 175.2, 119.3) << money(d.contractLeft, 86.8, 127.8) << money(d.budgetRemaining, 175.2, 127.8)
          << field(d.invoiceNo, 45.0, 137.1) << field(d.memos, 36.5, 172.8) << field(d.contracts, 36.5, 181.5);
    // The size is clamped, so 0 becomes 1 and 100 becomes 72. Built as a field to get its
    // typeface, the item then changes kind so that the plain field pass leaves it to the wrapping
    // code.
    SheetItem reason = field(d.reason, kReasonLeft, kReasonTop, qBound(kReasonSizeMin, reasonSize, kReasonSizeMax));
    reason.kind = SheetItem::Reason;
    items << reason;
    // The same heading goes to the chain, so continuation pages repeat what page 1 shows.
    addChain(items, d.steps, heading, d.number);
    return items;
}

int sheetPageCount(const QList<SheetItem>& items)
{
    // Starting at 1 makes an empty list count as one page.
    int pages = 1;
    for (const SheetItem& i : items) pages = qMax(pages, i.page);
    return pages;
}

void drawSheetPage(PrintSurface& s, const QList<SheetItem>& items, int page, SheetInk ink)
{
    // Set before anything is measured or drawn, since item positions and the widths compared with
    // them are in millimetres.
    s.setScaleMode(UnitMillimeters);
    // Captions and rules are black; the claim's own texts are blue on the screen only.
    auto inkOf = [&](SheetItem::Kind kind) {
        return ink == SheetInk::Screen && kind != SheetItem::Caption ? QColor(0, 0, 255) : QColor(Qt::black);
    };
    auto textsOf = [&](SheetItem::Kind kind) {
        s.setForeColor(inkOf(kind));
        for (const SheetItem& i : items) {
            if (i.page != page || i.kind != kind || i.text.isEmpty()) continue;
            // The printer takes an item's face and size only: paper is regular weight.
            s.setFont(i.face, i.size, i.bold && ink == SheetInk::Screen);
            // The font must be set by this point, because the widths below are measured with it.
            double x = i.x;
            // If "0.00" is 7 mm wide and x is 86.8, the column ends at 93.8, and an amount 20 mm
            // wide starts at 73.8.
            if (!i.alignWith.isEmpty()) x = i.x + s.TextWidth(i.alignWith) - s.TextWidth(i.text);
            if (i.right > 0) x = qMin(i.x, i.right - s.TextWidth(i.text));
            s.PrintAt(x, i.y, i.text);
        }
    };
    textsOf(SheetItem::Caption);
    // The rules have no colour call of their own and use the black left by the caption pass. Drawn
    // after the fields, they would come out blue on the screen.
    s.setDrawWidth(6);
    for (const SheetItem& i : items)
        if (i.page == page && i.kind == SheetItem::Rule) s.Line(i.x, i.y, i.x2, i.y2);
    s.setDrawWidth(1);
    textsOf(SheetItem::Field);
    s.setForeColor(inkOf(SheetItem::Reason));
    for (const SheetItem& i : items) {
        if (i.page != page || i.kind != SheetItem::Reason || i.text.isEmpty()) continue;
        s.setFont(i.face, i.size);
        const double h = s.TextHeight(S("的"));
        // Breaks are measured in the font just set, so another size wraps differently. An empty
        // line is not printed but still counts in j and leaves its gap.
        const QStringList lines = reasonLines(i.text, [&](const QString& t) { return s.TextWidth(t); });
        for (int j = 0; j < lines.size(); ++j)
            if (!lines.at(j).isEmpty()) s.PrintAt(i.x, i.y + 1.2 * h * j, lines.at(j));
    }
    textsOf(SheetItem::Level);
    textsOf(SheetItem::Approver);
    // Puts black back, so the blue of the screen does not carry over into whatever is drawn next.
    s.setForeColor(Qt::black);
}

QString printSheet(PrintSurface& surface, const QList<SheetItem>& items)
{
    const int pages = sheetPageCount(items);
    try {
        for (int p = 1; p <= pages; ++p) {
            // Asked for between pages only, so the job has no blank sheet at either end.
            if (p > 1) surface.NewPage();
            drawSheetPage(surface, items, p);
        }
        // Inside the try, so a failure while ending the job is reported like one during drawing.
        surface.EndDoc();
    } catch (const PrintError& e) {
        // The error can come when no document is open, and then there is nothing to discard.
        // Exceptions of other types pass through to the caller.
        if (surface.documentOpen()) surface.KillDoc();
        return S("一事一报凭证打印出错：\n") + QString::fromLocal8Bit(e.what());
    }
    return {};
}

} // namespace vouchers
