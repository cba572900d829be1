#pragma once
// Payment claims (报销单表 with its lines 报销单明细 and their attachment rows
// 报销附件) and the two running numbers every claim writer shares: the claim number
// (serial 流水号 over the whole table behind a prefix of the writer's choice) and the
// payment voucher number (serial 凭证流水号, "TK-" + year + 8 digits).
//
// Deposit refunds and conversions, contract settlements and fit-out refunds all
// write claims here; the voucher prints read them.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "common/decimal.h"
#include "common/numbering.h"

class Db;

namespace collection::claims {

// The shape of a claim number: prefix + serial with at least `width` digits.
struct NumberForm {
    QString prefix;
    int width = 8;
};

// Department + "-" + 8 digits ("0101-00000001"): deposit and fit-out refunds.
NumberForm departmentForm(const QString& deptNo);
// Year + "-" + department + "-" + 6 digits ("2024-0101-000001"): contract settlements.
NumberForm yearDepartmentForm(int year, const QString& deptNo);

// The claim numbers: one serial (流水号) over every claim of every form, stepping over
// numbers already stored in 报销单编号.
RunningNumberSeries claimSeries(const NumberForm& form);
// The payment voucher numbers: "TK-" + year + 8 digits, one serial (凭证流水号) over
// the whole table whatever the year, stepping over numbers stored in 凭证编号.
RunningNumberSeries voucherSeries(int year);

// One claim line; with `attached` it gets one attachment row (1 sheet) of its item and
// kind, stored as they stand (an item without a name still counts its sheet).
struct ClaimLine {
    QString account; // 科目代号
    QString summary; // 摘要
    Decimal amount;
    QString attachmentItem; // 项目 of the attachment row
    QString attachmentKind; // 附件类型
    bool attached = true;
};

// A claim header with the columns the writers fill; empty texts and dates are stored
// as no value, unless the claim keeps its texts as typed.
struct Claim {
    NumberForm form;
    bool withVoucher = true; // give the claim a payment voucher number
    int voucherYear = 0;     // the year in the voucher number (the day of saving)

    QString deptClassNo;                              // 部门类别编号
    QString deptNo;                                   // 部门代号
    QString category;                                 // 报销费用类别
    QString budgetKind;                               // 报销类型
    QString paymentMethod;                            // 付款方式
    QString claimKind;                                // 报销单类型
    QString remark;                                   // 备注
    QString maker;                                    // 制单人
    QString claimant;                                 // 报销人
    QDate claimDate;                                  // 报销日期
    QDate submitDate;                                 // 报批日期
    QDate financeDate;                                // 财务支付确认日期
    QDate approvalDate;                               // 审批日期
    std::optional<int> approved;                      // 审批通过
    int oneMatter = 0;                                // 一事一报
    QString payeeName, payeeBank, payeeAccount;       // 对方单位名称, 对方银行, 对方帐号
    QString contractNo, contractName, partyB, issuer; // 合同编号, 合同名称, 乙方, 出票单位
    QString reason;                                   // 申请付款理由
    std::optional<Decimal> requested;                 // 本次请款金额
    QString operatorNo;                               // CzyDH
    QDateTime updated;                                // updatedate
    // Whether the claim itself carries CzyDH and updatedate (its lines always do); a
    // deposit refund or conversion leaves them empty on the claim.
    bool stamped = true;
    // Whether the header's own texts (department, kinds, remark, maker, claimant) and
    // each line's account and summary are stored as typed, an empty one as empty text
    // (a fit-out refund, a settlement's refund); the texts a claim was not given stay
    // without a value (报销单类型, which a settlement's claim does not name, among them).
    bool textsAsTyped = false;

    QList<ClaimLine> lines;
};

struct WrittenClaim {
    qint64 id = 0;
    RunningNumber number;
    RunningNumber voucher; // empty when the claim has none
    QList<qint64> lineIds;
};

// Writes the claim, its number, its voucher number, its lines and their attachment
// rows. Runs inside the caller's transaction (a save point of it), opening its own
// when there is none; either everything is written or nothing. Throws DbError.
WrittenClaim writeClaim(Db& db, const Claim& claim);

// The attachment row of one claim line: kind, item and amount, one sheet.
void saveAttachment(Db& db, qint64 lineId, const QString& item, const QString& kind, const Decimal& amount, const QString& operatorNo,
                    const QDateTime& when);

} // namespace collection::claims
