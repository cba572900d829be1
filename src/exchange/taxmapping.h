#pragma once
// The fee-item tax mapping the two exchange screens price their lines with: the
// active fee items with one management office's invoicing settings (rate, taxable
// account, tax goods code and name), the lookup of one item, the tax of a line and
// the model text (规格型号) of an invoice line. The receipt exchange and the
// internal receipts to tax invoice screen each keep a table of their own.
#include <QList>
#include <QString>

#include "collection/linetax.h"
#include "common/decimal.h"

class Db;

namespace exchange {

class FeeItemTaxTable {
public:
    // Loads the fee items that are not retired, by category then code, with the
    // office's mapping (rate 0 and empty codes for an item without one). No office:
    // the table holds one empty row.
    void 收费项目设置刷新(Db& db, const QString& office);
    // Replaces the rows (an empty list leaves the one empty row).
    void setRows(const QList<collection::FeeItemTax>& rows);
    const QList<collection::FeeItemTax>& rows() const { return m_rows; }

    // The rate of the first row with this fee item code (exact text) as a fraction
    // (a mapped 13 gives exactly 0.13); the row's taxable account, goods code and
    // goods name become the current item's. An item that is not listed (retired, or
    // unknown) gives 0 and empties the three, so it never takes another item's codes.
    Decimal 查找当前税率(const QString& code);

    Decimal ItemTaxRate;
    QString ItemTaxableAccount;
    QString ItemTaxCode;
    QString ItemTaxName;

private:
    QList<collection::FeeItemTax> m_rows{collection::FeeItemTax{}};
};

// The tax contained in a tax-inclusive amount: amount x rate / (1 + rate), to the
// cent, halves away from zero (113.00 at 0.13 gives 13.00, 100.00 gives 11.50).
Decimal 增值税计算(Decimal amount, Decimal rate);

// The width of a text in the invoice's code page: 1 for a character below 127, 2
// for every other.
int ansiWidth(const QString& text);

// The model text of an invoice line from its summary, a comma-separated list of
// charge months (YYYYMM), fitting a width of 40: a text that fits stays; runs of
// consecutive months are shortened ("202301-06"); a step of exactly 13 continues a
// run; a single part is cut at width 40; the result is at most 40 characters.
QString 规格型号处理(const QString& text);

// The number a text starts with, blanks ignored ("12.5元" gives 12.5); 0 when it
// starts otherwise.
Decimal leadingNumber(const QString& text);

} // namespace exchange
