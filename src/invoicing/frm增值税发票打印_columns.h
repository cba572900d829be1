#pragma once
// The invoice file window's grids: the invoice lines (MSFlexGrid1) and the buyer's
// fields with the remark (MSFlexGrid2, one row each under its caption).
namespace invoicing::invoicefilewindow::linegrid {
enum Column { Item = 0, Model, Unit, Quantity, UnitPrice, Amount, Rate, Tax, GoodsCode, Count };
} // namespace invoicing::invoicefilewindow::linegrid

namespace invoicing::invoicefilewindow::buyergrid {
enum Column { Caption = 0, Content, Count };
// The first field's row and the last one's (the remark): rows 1 to 5, the buyer's
// texts in their order.
constexpr int kFirstRow = 1;
constexpr int kLastRow = 5;
} // namespace invoicing::invoicefilewindow::buyergrid
