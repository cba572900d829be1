#pragma once
// The small fixed mall the report checks run on, written into a database with the
// bare schema. Every figure is fixed (no "today"), so expected tables can be worked
// out by hand from the list below.
//
// Offices 41 东区商场 and 42 西区商场; buildings A座, B座 (41) and C座, D座 (42), three
// units each (A101 … D103). Fee items 01 租金 (租金), 02 物业管理费 (物业), 03 电费 (能源),
// 06 停车费 (停车). Receivables run over the fourteen months 2024-12 to 2026-01, one
// row per fee item and month, from each fee period's first month to its last:
//
//   contract  office unit  months          01 租金   02 物业管理费  per month
//   H41-01    41     A101  202412-202511   1000.00   100.00        1100.00 (two rows)
//   H41-02    41     A102  202503-202601   2000.00   150.00        2150.00 (two rows)
//   H41-03    41     B101  202412-202505   1500.50   -             1500.50 (settled 2025-05-31)
//   H41-04    41     B102  202506-202601    800.25   -              800.25
//   H42-01    42     C101  202412-202601   3000.00   200.00        3200.00 (two rows)
//   H42-02    42     C102  202501-202512   1200.00   -             1200.00
//   H42-03    42     D101  202507-202601    999.99   -              999.99
//   H42-04    42     D102  202412-202502    500.00   -              500.00 (terminated)
//
// Besides the contracts:
//   owner Y41-01 (office 41, unit A103): 02 物业管理费 88.88 every month 202412-202601;
//   parking registration (office 42, space P-01): 06 停车费 300.00 every month 202501-202506;
//   an adjustment of H41-01: 01 租金 -100.00 in 202504;
//   H42-01's meter lines (03 电费) in 202601: 0.004, 0.004, 0.004 and 0.003.
// Collected: every contract row up to 202509 (collection date the 10th of its month,
// 收入 = the amount), refunded: H42-04's 202502 rent (refund date 2025-03-05). Month
// closing (封帐) rows for department 41 and 42 up to 202503, which no report reads.
// Unit details: A103 朝向 南; B103 朝向 东, 层高 4.5 and 5.0; C103 电量 80. Customers'
// trades: 零售 at 41 (none for K41-04), 餐饮 at 42. Property natures FWXZK 01 商铺 and
// 02 办公: H42-01's rows are 02, other contract rows 01. Payment methods 现金 and 转帐:
// the collected rows of 41's contracts 现金, of 42's 转帐.
class Db;

namespace reportfixture {
// Writes the mall into `db` (one transaction) and analyses it.
void build(Db& db);
} // namespace reportfixture
