#pragma once
// The large payer screen's lists: their columns. Its list panel keeps the receivables
// it listed and its receipt panel the receipt line; each only shows them in these columns.

namespace collection::bulkview {

// MSFlexGrid1, the receivables list (the last four hidden).
enum ListCol {
    kListSeq,
    kListTick,
    kListAddress,
    kListPayer,
    kListItem,
    kListMonth,
    kListAmount,
    kListAccount,
    kListContract,
    kListHousehold,
    kListNature,
    kListItemCode,
    kListId,
    kListCols
};
// The columns that widen to their longest text.
constexpr int kListLastWidened = kListContract;
// The first hidden column.
constexpr int kListFirstHidden = kListHousehold;

// MSFlexGrid2, the receipt line (the mark column red, the codes hidden).
enum LineCol {
    kLineItem,
    kLineSummary,
    kLineUnit,
    kLineQuantity,
    kLinePrice,
    kLineAmount,
    kLineRate,
    kLineTax,
    kLineMark,
    kLineAccount,
    kLineItemCode,
    kLineTaxAccount,
    kLineGoodsCode,
    kLineGoodsName,
    kLineCols
};

} // namespace collection::bulkview
