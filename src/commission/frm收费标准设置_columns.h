#pragma once
// The fee standard screen's period list: its columns, as contracts::periodListCells
// gives a period's cells (the mode and the ID hidden at the end).
namespace commission::feestandardscreen {

enum PeriodColumn {
    PeriodColNumber = 0,
    PeriodColStart = 1,
    PeriodColEnd = 2,
    PeriodColMethod = 3,
    PeriodColAmount = 4,
    PeriodColRentFreeMonths = 5,
    PeriodColRentFreeDays = 6,
    PeriodColInterval = 7,
    PeriodColBillingDay = 8,
    PeriodColPaymentTerm = 9,
    PeriodColLateFee = 10,
    PeriodColNoticeMonths = 11,
    PeriodColNoticeStart = 12,
    PeriodColFirstMonth = 13,
    PeriodColModeCode = 14,
    PeriodColModeName = 15,
    PeriodColId = 16,
};

} // namespace commission::feestandardscreen
