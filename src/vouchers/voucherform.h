#pragma once
// The printed accounting voucher "核  算  凭  证": one form for the income and
// transfer vouchers of the voucher screen and for payment claims printed as payment
// vouchers. It is drawn on a PrintSurface in millimetres from the top-left corner,
// 190 mm wide: company heading, title, two header lines, a ruled table of line rows
// with a column heading row and a total row, and a block under the table. The kinds
// differ only in the parameters of VoucherSheet; every table cell goes through the
// one cell rule (drawVoucherCell).
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "vouchers/voucherpages.h"

class PrintSurface;

namespace vouchers {

// Where the total row's "大写：" takes its amount from (or that it has none).
enum class CapitalsOf { None, Credit, Debit };

// The payee block of a payment voucher, right of the second header line.
struct PayeeBlock {
    bool cash = false;       // "受款人：" with claimant and card number, else "对方单位："
    QString claimant;        // 报销人
    QString cardNumber;      // 银行卡号
    QString counterparty;    // 对方单位名称
    QString counterAccount;  // 对方帐号
    QString counterBank;     // 对方银行
};

// One sheet of a voucher as it is drawn.
struct VoucherSheet {
    QString company;       // first line, centred
    QString kindWord;      // "收款凭证", "转帐凭证", "付款凭证"
    QString dateCaption;   // "凭证日期：" or "报销日期："
    QString methodCaption; // "收款方式：", "付款方式：", or empty for none
    QString date;
    QString number;        // what stands after "凭证编号："
    QString attachments;   // after "附件张数："; empty draws nothing
    QString department;    // after "核算单位："
    QString method;        // at x 95 of the second line, caption or not
    int lineRows = 7;      // line rows of the table
    double codeWidth = 24; // fitting width of the account-code cell
    QList<VoucherLine> lines; // this sheet's lines, at most lineRows; a blank amount draws nothing
    bool creditTotal = true;  // the total row's credit cell is filled
    bool totals = true;       // the total row's amounts are drawn (not on a form left empty)
    CapitalsOf capitals = CapitalsOf::Credit;
    std::optional<PayeeBlock> payee;
    // Under the table: the maker's text at x 160, a second text below it (报销人),
    // the two voucher totals at x 2, and the approvers line.
    QString makerText;
    QString claimantText;
    QString debitTotalText;
    QString creditTotalText;
    std::optional<QStringList> approvers; // "审批：" and the entries, wrapped at 135 mm
};

// Geometry every kind shares.
inline constexpr double kFormWidth = 190;
inline constexpr double kRowHeight = 6.2;
inline constexpr double kApproverLineWidth = 135;

// Draws one sheet at the top of the surface's current page (nothing cleared, no page
// started or ended), in millimetres (the surface's unit is set here).
void drawVoucherSheet(PrintSurface& surface, const VoucherSheet& sheet);

// The cell rule: 10.5 pt when the text fits the width, else 8 pt, else 7 pt for a
// right-aligned cell, or two lines at 8 pt for a left-aligned one (the first holding
// as many characters as the average width gives, rounded half to even). A one-line
// text is centred in the 6.2 mm row; a right-aligned one ends 1 mm before the edge.
void drawVoucherCell(PrintSurface& surface, const QString& text, double top, double left, double width, bool alignRight);

// The approvers line broken as the form breaks it: each entry followed by " |  ",
// a new line when the line, the entry and four blanks would be wider than `limit`.
// `measure` gives a text's width in millimetres. The first line may be empty (an
// entry that alone is too wide starts one line lower).
template <typename Measure>
QStringList approverLines(const QStringList& entries, Measure measure, double limit = kApproverLineWidth)
{
    QStringList lines;
    QString line;
    for (const QString& entry : entries) {
        if (measure(line + entry + QStringLiteral("    ")) > limit) {
            lines << line;
            line = entry + QStringLiteral(" |  ");
        } else {
            line += entry + QStringLiteral(" |  ");
        }
    }
    lines << line;
    return lines;
}

} // namespace vouchers
