#pragma once
// The one-matter-one-report payment sheet "付款申请书" of a payment claim: an A4 page
// of positioned items (captions, the claim's values, rules, the reason box and the
// approval chain), in millimetres from the page's top-left corner. The screen draws
// the items and the printer replays them, so the paper has the screen's layout.
//
// The approval chain puts one row per level, the approvers of the level side by
// side 35 mm apart from x 49.2; a fifth approver of a level goes on a further row
// of that level, and rows that would pass the bottom border go on a further page,
// which repeats the heading and the approval section at its top.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Db;
class PrintSurface;

namespace vouchers {

struct SheetItem {
    enum Kind { Caption, Field, Reason, Level, Approver, Rule };
    Kind kind = Caption;
    int page = 1;
    double x = 0, y = 0;   // left and top; a rule's start
    double x2 = 0, y2 = 0; // a rule's end
    QString text;
    QString face;
    double size = 0;
    bool bold = false;
    // A right-aligned text: it ends where `alignWith` placed at x would end, or at
    // `right` when that is set.
    QString alignWith;
    double right = 0;
};

// One approval step as the sheet shows it.
struct SheetStep {
    QString level;    // 层次
    QString approver; // 审批人
    QString holder;   // 姓名 of the post's current holder
    QDate approved;   // 审批日期
};

// The claim's values, in the sheet's words.
struct ClaimSheetData {
    QString number;           // 报销单编号
    QDate submitted;          // 报批日期
    QString deptName;         // 职能部门名称
    QString maker;            // 制单人
    QString category;         // 报销费用类别
    QString contractNo, contractName, partyA, partyB, issuer, invoiceNo;
    QString reason;           // 申请付款理由, may hold CR LF
    QString memos, contracts; // 相关签报, 相关合同
    // 合同总金额, 预算, 合同已付金额, 预算余额, 本次请款金额, 合同累计付款, 累计余额,
    // 合同剩余金额, 剩余预算余额, as shown ("0.00" for no value).
    QString contractTotal, budget, contractPaid, budgetLeft, requested, contractCumulative, cumulativeLeft, contractLeft,
        budgetRemaining;
    QList<SheetStep> steps; // by 审批环节序号
};

// The claim with its department and its steps (those whose post and department are
// known), or nothing when the claim or its department does not exist.
std::optional<ClaimSheetData> readClaimSheet(Db& db, qint64 claimId);

// Page geometry the screen needs.
inline constexpr double kSheetWidth = 210;
inline constexpr double kSheetHeight = 297;
inline constexpr double kReasonLeft = 43.4;
inline constexpr double kReasonTop = 144.5;
inline constexpr double kReasonWidth = 146;
inline constexpr double kChainRowHeight = 3.7;
// The reason's default size and the bounds the size buttons keep to.
inline constexpr double kReasonSize = 11.25;
inline constexpr double kReasonSizeMin = 1;
inline constexpr double kReasonSizeMax = 72;

// The sheet's items: the design items, the claim's values (none when `data` is empty)
// and its chain; the reason at `reasonSize`. The heading is `company` as it stands once
// the sheet is filled (an empty name heads the sheet with nothing), the design's
// "单位名称" before that (no company given).
QList<SheetItem> sheetItems(const ClaimSheetData* data, const std::optional<QString>& company, double reasonSize = kReasonSize);
// The number of pages the items take (1 or more).
int sheetPageCount(const QList<SheetItem>& items);

// The approver text of a step: the name (审批人, else the holder), a blank, the
// approval date as yyyy/MM/dd.
QString approverText(const SheetStep& step);

// The reason broken into printed lines: a line ends at a CR LF or once it reaches
// `limit` wide (keeping the character that reached it); one leading and one trailing
// CR or LF are taken off each line. `measure` gives a text's width.
template <typename Measure>
QStringList reasonLines(const QString& text, Measure measure, double limit = kReasonWidth)
{
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        QString line;
        bool full = false;
        for (;;) {
            if (measure(line) >= limit) {
                full = true;
                break;
            }
            if (i >= n) break;
            const QChar c = text.at(i++);
            if (c == QLatin1Char('\r')) {
                if (i < n && text.at(i) == QLatin1Char('\n')) ++i;
                break;
            }
            line += c;
        }
        if (full && text.mid(i, 2) == QLatin1String("\r\n")) i += 2;
        if (line.startsWith(QLatin1Char('\r')) || line.startsWith(QLatin1Char('\n'))) line.remove(0, 1);
        if (line.endsWith(QLatin1Char('\r')) || line.endsWith(QLatin1Char('\n'))) line.chop(1);
        lines << line;
    }
    return lines;
}

// Where the sheet is drawn: on the screen the claim's values, levels and approvers are
// blue and the heading bold; on paper everything is black and of regular weight.
enum class SheetInk { Paper, Screen };

// Draws page `page` of the items on the surface in millimetres (nothing started or
// ended): captions, rules, values, the reason box, levels and approvers.
void drawSheetPage(PrintSurface& surface, const QList<SheetItem>& items, int page, SheetInk ink = SheetInk::Paper);
// Prints every page and ends the job; a failure throws the job away and gives the
// message, empty on success.
QString printSheet(PrintSurface& surface, const QList<SheetItem>& items);

} // namespace vouchers
