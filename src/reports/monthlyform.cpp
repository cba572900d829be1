/*
 * Describes the two monthly reports once each and lays a grid's header out from such a descriptor.
 * The head lists start at column 2, so entry i belongs to column i + 2, with sequence and label
 * before the figures and the key after them. headerTexts turns a descriptor and a grouping word
 * into three rows of texts; layoutHeader writes them into the grid, then sets widths, alignment
 * and merging. The descriptor's other lists name columns by number, so they must follow when a
 * figure is inserted.
 */
#include "reports/monthlyform.h"

#include <QFontMetrics>
#include <cmath>

#include "common/grid.h"
#include "common/text.h"

namespace reports::monthlyform {

// Takes the first exact match. The pointer leads into this descriptor's own list, so it lasts as
// long as that list stays unchanged; headerTexts turns the nullptr of an unknown word into empty
// headings.
const Grouping* Descriptor::grouping(const QString& word) const
{
    for (const Grouping& g : groupings)
        if (g.word == word)
            return &g;
    return nullptr;
}

namespace {

QString withBlanks(const char* text, int blanks)
{
    return S(text) + QString(blanks, QLatin1Char(' '));
}

Descriptor makeReportB()
{
    Descriptor d;
    d.formName = S("frm综合月报表B");
    d.caption = S("综合月报表");
    d.columnCount = 29;
    // The number of pairs must be columnCount − 3: 29 columns less sequence, label and key leave
    // 26, for columns 2 to 27. A missing pair would make the rows of headerTexts shorter than
    // layoutHeader expects.
    const char* figures[][2] = {
        {"本期", "当月应收"},           {"本期", "当月调整"},         {"本期", "当年累计应收"},
        {"本期", "旧欠应收"},           {"本期", "合计应收"},         {"本期实收数", "收当月"},
        {"本期实收数", "收当年"},       {"本期实收数", "收旧欠"},     {"本期实收数", "预收"},
        {"本期实收数", "实收合计"},     {"预收转入", "预收转入"},     {"预收余额", "预收余额"},
        {"累计实收数", "当年累计数"},   {"累计实收数", "旧欠累计数"}, {"累计实收数", "历年退款累计"},
        {"本期回收率", "当月"},         {"本期回收率", "当年"},       {"本期回收率", "旧欠"},
        {"累计回收率", "累计回收率"},   {"本期欠收数", "当年"},       {"本期欠收数", "旧欠"},
        {"本期欠收数", "欠收合计"},     {"账面累计实收", "账面累计实收"}, {"累计溢收", "累计溢收"},
        {"收欠费", "收欠费"},           {"当月欠收", "当月欠收"}};
    for (const auto& f : figures) {
        d.groupHeads << S(f[0]);
        d.columnHeads << S(f[1]);
        d.sheetHeads << SheetHead{S(f[0]), S(f[1])};
    }
    // In the sheet the overall recovery rate stands under no group, headed "累计".
    d.sheetHeads[20 - 2] = SheetHead{QString(), S("累计")};
    // Besides sequence and label, these are the figures whose group head and own head are the same
    // text, such as 预收余额 in column 13, so the two heading cells join into one.
    d.mergedColumns = {0, 1, 12, 13, 20, 24, 25, 26, 27};
    d.drillColumns = {2, 3, 5, 7, 8, 9, 10, 12, 13, 14, 15, 16, 21, 22, 24, 25, 26, 27};
    d.widthSample = S("累计回收率率");
    d.groupings = {
        {S("按小区统计"), withBlanks("管理项目", 11), S("管理项目"), S("小区（项目）")},
        {S("按街坊统计"), withBlanks("街坊（业委会）", 8), S("街坊（业委会）"), S("街坊（业委会）")},
        {S("按门牌统计"), withBlanks("门牌号", 25), S("门牌号"), S("门牌号")},
        {S("按室号统计"), withBlanks("室号", 27), S("室号"), S("室号")},
        {S("按小区统计_车位"), withBlanks("管理项目", 11), S("管理项目"), S("小区（项目）")},
        {S("按车库_车位"), withBlanks("车库", 19), S("车库"), S("车库")},
        {S("按车主_车位"), S("车库/车位/车主（产权人）/牌照号"), S("车库/车位/车主（产权人）/牌照号"),
         S("车库/车位/车主（产权人）/牌照号")},
    };
    d.sheetTitle = S("收费月报表");
    d.sheetSuffix = S("实收");
    d.workbookFilters = {S("Excel文件 *.XLS (*.XLS)")};
    d.monthFrom = 2;  // C4:V4
    d.monthTo = 21;
    d.numberFrom = 25; // Z4:AB4
    d.signatureColumns = {1, 11, 18}; // B, L, S
    // The bracketed numbers are those headerTexts writes into the third heading row, so the legend
    // has to change with the column order.
    d.legend = S("说明：  [4]=[2]+[3]的累加数；[6]=[4]+[5]；[11]=[7]+[8]+[9]+[10]；[13]=上月[13]-[12]+[10]；"
                 "[14]=上月[14]+[7]+[8]+[12]；[15]=上月[15]+[9]；[17]=([7]+[12])/[2]；[18]=[14]/[4]；"
                 "[19]=[15]/[5]；[20]=([14]+[15])/[6]；[21]=[4]-[14]；[22]=[5]-[15]；[23]=[21]+[22]；"
                 "[24]=上月[24]+[11]；[26]=[8]+[9]；[27]=[2]-[7]-[12]");
    return d;
}

Descriptor makeReportC()
{
    Descriptor d;
    d.formName = S("frm综合月报表C");
    d.caption = S("综合月报表C(营改增)");
    d.columnCount = 35;
    // 35 columns less three give 32 pairs. The tax columns shift the numbers against report B:
    // 实收合计 is [11] there and [12] here, so column lists cannot be copied from one report to the
    // other.
    const char* figures[][2] = {
        {"本期", "当月应收"},         {"本期", "当月调整"},           {"本期", "当年累计应收"},
        {"本期", "旧欠应收"},         {"本期", "应收合计   "},        {"本期实收数", "收当月"},
        {"本期实收数", "收当年"},     {"本期实收数", "收旧欠"},       {"本期实收数", "预收"},
        {"本期实收数", "当月税额"},   {"本期实收数", "实收合计"},     {"预收转入", "预收转入"},
        {"预收余额", "预收余额"},     {"累计实收数", "当年累计数"},   {"累计实收数", "当年累计税额"},
        {"累计实收数", "旧欠累计数"}, {"累计实收数", "历年退款累计"}, {"本期回收率", "当月"},
        {"本期回收率", "当年"},       {"本期回收率", "旧欠"},         {"累计回收率", "当年"},
        {"累计回收率", "旧欠"},       {"累计回收率", "累计"},         {"本期欠收数", "当年"},
        {"本期欠收数", "旧欠"},       {"本期欠收数", "欠收合计"},     {"账面累计实收", " 实收"},
        {"账面累计实收", " 税额"},    {"账面累计实收", " 合计"},      {"累计溢收", "累计溢收"},
        {"收欠费", "收欠费"},         {"当月欠收", "当月欠收"}};
    for (const auto& f : figures) {
        d.groupHeads << S(f[0]);
        d.columnHeads << S(f[1]);
        // The sheet's own heads carry no blanks.
        d.sheetHeads << SheetHead{S(f[0]), S(f[1]).trimmed()};
    }
    d.mergedColumns = {0, 1, 13, 14, 31, 32, 33};
    d.drillColumns = {2, 3, 5, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 28, 29, 31};
    d.widthSample = S("累计回收率率");
    d.keyNumbered = true;
    d.fixedColumnsCentred = true;
    d.groupings = {
        {S("按小区统计"), withBlanks("小区（项目）", 11), S("小区（项目）"), S("小区（项目）")},
        {S("按街坊统计"), withBlanks("街坊（业委会）", 8), S("街坊（业委会）"), S("街坊（业委会）")},
        {S("按门牌统计"), withBlanks("门牌号", 25), S("门牌号"), S("门牌号")},
        {S("按室号统计"), withBlanks("室号", 27), S("室号"), S("室号")},
        {S("按小区统计_车位"), withBlanks("小区（项目）", 11), S("小区（项目）"), S("小区（项目）")},
        {S("按车库_车位"), withBlanks("车库", 19), S("车库"), S("车库")},
        {S("按车主_车位"), S("车库/车位/车主（产权人）/牌照号"), S("车库/车位/车主（产权人）/牌照号"),
         S("车库/车位/车主（产权人）/牌照号")},
    };
    d.sheetTitle = S("综合月报表(营改增)");
    d.sheetSuffix = S("实收");
    d.workbookFilters = {S("Excel文件 *.XLS (*.XLS)"), S("Excel文件 *.XLSX (*.XLSX)")};
    d.emptyPathNoteIcon = true;
    d.monthFrom = 2;  // C4:V4
    d.monthTo = 21;
    d.numberFrom = 25; // Z4:AH4
    d.signatureColumns = {1, 11, 18}; // B, L, S
    d.legend = S("说明：  [4]=[2]+[3]的累加数；[6]=[4]+[5]；[12]=[7]+[8]+[9]+[10]+[11]；[14]=上月[14]-[13]+[10]；"
                 "[15]=上月[15]+[7]+[8]+[13]；[17]=上月[17]+[9]；[19]=([7]+[13])/[2]；[20]=[15]/[4]；[21]=[17]/[5];"
                 "[22]=[15]/[6]；[23]=[17]/[6]；[24]=([15]+[17])/[6]；[25]=[4]-[15]；[26]=[5]-[17]；[30]=[28]+[29]；"
                 "[32]=[8]+[9]；[33]=[2]-[7]-[13]");
    return d;
}

} // namespace

// Built at the first call and kept until the program ends, so the reference, and a pointer that
// grouping() takes from it, stay valid between calls.
const Descriptor& reportB()
{
    static const Descriptor d = makeReportB();
    return d;
}

const Descriptor& reportC()
{
    static const Descriptor d = makeReportC();
    return d;
}

QList<QStringList> headerTexts(const Descriptor& d, const QString& groupingWord)
{
    const Grouping* g = d.grouping(groupingWord);
    QStringList top{S("序号"), g ? g->topLabel : QString()};
    QStringList heads{S("序号"), g ? g->label : QString()};
    QStringList numbers;
    top << d.groupHeads << QString();
    heads << d.columnHeads << QString();
    // Stops at the last figure and leaves the key column to the next statement: report B gets [0]
    // to [27] and an empty cell, report C [0] to [33] and then [34].
    for (int c = 0; c < d.columnCount - 1; ++c)
        numbers << QStringLiteral("[%1]").arg(c);
    numbers << (d.keyNumbered ? QStringLiteral("[%1]").arg(d.keyColumn()) : QString());
    return {top, heads, numbers};
}

void layoutHeader(Grid* grid, const Descriptor& d, const QString& groupingWord)
{
    const QList<QStringList> texts = headerTexts(d, groupingWord);
    // Merging stays off while rows, columns and texts change, and comes back at the end when the
    // cells to be compared are in place.
    grid->setMergeCells(false);
    grid->setRows(4);
    grid->setFixedRows(3);
    grid->setCols(1);
    grid->setCols(d.columnCount);
    grid->setFixedCols(2);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < d.columnCount; ++c)
            grid->setTextMatrix(r, c, r < 3 ? texts[r][c] : QString());

    const QFontMetrics fm(grid->font());
    auto twips = [&](const QString& text) { return int(std::lround(fm.horizontalAdvance(text) * double(Grid::kTwipsPerPixel))); };
    // The sequence and label columns fit their row-0 texts (the label's blanks widen it).
    grid->setColWidth(0, twips(texts[0][0]) + 90);
    grid->setColWidth(1, twips(texts[0][1]) + 90);
    const int figureWidth = twips(d.widthSample) + 90;
    for (int c = 2; c <= d.lastFigure(); ++c)
        grid->setColWidth(c, figureWidth);
    grid->setColWidth(d.keyColumn(), 0);

    // Column -1 stands for all columns, so this must come first; later it would overwrite the
    // alignment of the single columns set below.
    grid->setColAlignment(-1, Grid::AlignGeneral);
    if (d.fixedColumnsCentred) {
        grid->setColAlignment(0, Grid::AlignCenter);
        grid->setColAlignment(1, Grid::AlignCenter);
    } else {
        grid->setColAlignment(1, Grid::AlignLeft);
    }
    grid->setFixedAlignment(-1, Grid::AlignCenter);

    // Setting the flag for each column, true or false, also clears what an earlier layout left
    // behind.
    for (int c = 0; c < d.columnCount; ++c)
        grid->setMergeCol(c, d.mergedColumns.contains(c));
    // Just the group heads merge sideways: 本期 stands in columns 2 to 6 and shows as one cell.
    for (int r = 0; r < 4; ++r)
        grid->setMergeRow(r, r == 0);
    grid->setMergeCells(true);
    grid->refreshMerges();
}

} // namespace reports::monthlyform
