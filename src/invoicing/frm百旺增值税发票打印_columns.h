#pragma once
// The tax invoicing window's grids: the buyer and seller blocks (MSFlexGrid1,
// MSFlexGrid3: one row per field, the block's heading merged down the first column)
// and the invoice lines (MSFlexGrid2, the total row last).
namespace invoicing::taxinvoicewindow::partygrid {
enum Column { Heading = 0, Label, Value, Count };
// The rows, in the order of the request's buyer texts and the seller's settings.
enum Row { Name = 0, TaxId, AddressPhone, BankAccount, RowCount };
} // namespace invoicing::taxinvoicewindow::partygrid

namespace invoicing::taxinvoicewindow::linegrid {
enum Column { Item = 0, Model, Unit, Quantity, UnitPriceExTax, AmountExTax, Rate, Tax, GoodsCode, Count };
} // namespace invoicing::taxinvoicewindow::linegrid
