#pragma once
// The columns of the contract screen's panel lists. Each panel keeps the rows it
// listed (ids included) and only shows them in these columns; a refusal that names
// a tier field is mapped to its column here.

namespace contracts {

// "租赁商铺信息": the leased units. The unit's S_ID and the saved link's ID stay in
// hidden columns for the eye of a maintainer only; the panel reads its kept rows.
enum UnitCol { kUnitSeq, kUnitLocation, kUnitNumber, kUnitArea, kUnitBusinessType, kUnitState, kUnitId, kUnitLinkId, kUnitCols };

// "选择商户": the office's tenants.
enum TenantCol { kTenantSeq, kTenantNumber, kTenantName, kTenantShortName, kTenantSpare, kTenantCols };

// "合同支付方式": the contract's payment modes (the ID hidden).
enum PaymentCol {
    kPaySeq,
    kPayFeeItem,
    kPayStart,
    kPayEnd,
    kPayMonths,
    kPayIncludeMonth,
    kPayRemark,
    kPayId,
    kPayCols
};

// "商铺基本月租金设置": the base-rent tiers, edited in the list (start to remark).
enum TierCol { kTierSeq, kTierTier, kTierStart, kTierEnd, kTierMonthly, kTierDaily, kTierRemark, kTierId, kTierCols };

} // namespace contracts
