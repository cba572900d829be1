#pragma once
// The deposit screen's lists: their columns. Its panels keep the rows they listed
// (open deposits, convertible receivables, the refund list, the receipt lines) with
// their ticks, and only show them in these columns.

namespace collection::depositview {

// MSFlexGrid1 and MSFlexGrid5, the lists the receipt lines come from.
enum SourceCol { kSrcSeq, kSrcTick, kSrcItem, kSrcMonth, kSrcAmount, kSrcAccount, kSrcSplit, kSrcRemark, kSrcCols };

// MSFlexGrid3, the collection status.
enum StatusCol {
    kStaSeq,
    kStaCollected,
    kStaItem,
    kStaMonth,
    kStaAmount,
    kStaCollectedOn,
    kStaMethod,
    kStaCollector,
    kStaReceiptNo,
    kStaBook,
    kStaExchange,
    kStaRemark,
    kStaCols
};

// MSFlexGrid4, the deposits to refund (the tick in the first column).
enum RefundCol {
    kRefTick,
    kRefCollected,
    kRefRefunded,
    kRefItem,
    kRefAccount,
    kRefMonth,
    kRefAmount,
    kRefCollectedOn,
    kRefMethod,
    kRefCollector,
    kRefReceiptNo,
    kRefBook,
    kRefExchange,
    kRefRemark,
    kRefCols
};

// MSFlexGrid2, the receipt lines (the codes hidden).
enum LineCol { kLineItem, kLineSummary, kLineUnit, kLineQuantity, kLinePrice, kLineAmount, kLineSpare, kLineAccount, kLineItemCode, kLineCols };

} // namespace collection::depositview
