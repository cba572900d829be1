#pragma once
// The front desk's lists: their columns. The screen keeps the rows it listed (the
// desk state's open receivables, the history and the other-items lines) and only
// shows them in these columns.

namespace collection::frontdesk {

// MSFlexGrid1, the payer's open receivables (the item code and the ID hidden).
enum ReceivableCol {
    kRecSeq,
    kRecTick,
    kRecItem,
    kRecMonth,
    kRecAmount,
    kRecAccount,
    kRecSplit,
    kRecNote,
    kRecItemCode,
    kRecId,
    kRecCols
};
// The columns that widen to their longest text.
constexpr int kRecFirstWidened = kRecItem, kRecLastWidened = kRecNote;

// MSFlexGrid3, the payer's collection history.
enum HistoryCol {
    kHisSeq,
    kHisCollected,
    kHisItem,
    kHisMonth,
    kHisAmount,
    kHisCollectedOn,
    kHisMethod,
    kHisCollector,
    kHisReceiptNo,
    kHisBook,
    kHisExchange,
    kHisNote,
    kHisDateRange,
    kHisCols
};

// MSFlexGrid4, the payer's other-items receipts.
enum OtherItemCol {
    kOthSeq,
    kOthCollected,
    kOthItem,
    kOthSummary,
    kOthUnitPrice,
    kOthQuantity,
    kOthAmount,
    kOthCollectedOn,
    kOthMethod,
    kOthCollector,
    kOthNumber,
    kOthBook,
    kOthExchange,
    kOthCols
};
// The columns that widen to their texts.
constexpr int kOthFirstWidened = kOthItem;

} // namespace collection::frontdesk
