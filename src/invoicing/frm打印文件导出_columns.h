#pragma once
// The print file window's batch grid (MSFlexGrid1): one block of rows per receipt,
// its number, payer picture and sheet picture merged down the block, one detail line
// a row. The window keeps the receipts it lists; the cells are shown only.
namespace invoicing::printfilewindow {

enum BatchColumn { No = 0, Payer, Item, Amount, Remark, Sheet, Count };

} // namespace invoicing::printfilewindow
