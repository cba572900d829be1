#pragma once
// The voucher page model: a voucher's account lines in order, seven to a page,
// with page and voucher totals. Drafts fill it, saves read it back, the display
// of a stored voucher fills it from the database and the print window pages it.
#include <QList>
#include <QString>
#include <optional>

#include "common/decimal.h"

namespace vouchers {

// One account line. An amount without a value is a blank cell (the other side of a
// transfer line pair, or the debit of an income line).
struct VoucherLine {
    QString summary;     // 摘要
    QString accountCode; // 科目代号
    QString accountName; // 科目名称
    std::optional<Decimal> credit; // 贷方金额
    std::optional<Decimal> debit;  // 借方金额
    bool operator==(const VoucherLine&) const = default;
};

// A voucher's lines laid out in pages of seven.
class VoucherPages {
public:
    static constexpr int kLinesPerPage = 7;

    VoucherPages() = default;
    explicit VoucherPages(QList<VoucherLine> lines) : m_lines(std::move(lines)) {}

    void append(const VoucherLine& line) { m_lines << line; }
    const QList<VoucherLine>& lines() const { return m_lines; }
    bool isEmpty() const { return m_lines.isEmpty(); }

    // The number of pages: 0 without lines, else one per seven lines begun.
    int pageCount() const;
    // The lines of page n (1-based); empty outside 1..pageCount().
    QList<VoucherLine> page(int n) const;
    // Totals of page n (a blank amount counts 0).
    Decimal pageCredit(int n) const;
    Decimal pageDebit(int n) const;
    // Totals of the whole voucher.
    Decimal credit() const;
    Decimal debit() const;

private:
    QList<VoucherLine> m_lines;
};

// An amount cell as the page shows it: "#0.00", blank for no value.
QString amountCell(const std::optional<Decimal>& amount);
// A paging button's step and the page it leads to from page `current` of `count`:
// the first, the one before (none before page 1), the one after (none after the
// last) or the last.
enum class PageStep { First, Previous, Next, Last };
int steppedPage(PageStep step, int current, int count);
// The page label "第 n 张 共 m 张".
QString pageLabel(int page, int pages);
// The voucher number cell of a page: the number, "-" and the page in two digits
// ("-01" alone for a draft, which has no number yet).
QString pageNumberText(const QString& voucherNumber, int page);

} // namespace vouchers
