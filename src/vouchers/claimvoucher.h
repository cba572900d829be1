#pragma once
// Payment claims (报销单表, 报销单明细, 报销附件) printed as accounting payment vouchers
// on the voucher form: the claim read with its department, lines, attachment total
// and approved steps; the approver names (the holder of the step's post on the day
// of approval); the sheets of six lines; and the print run of several claims, which
// stamps 凭证打印日期 of every printed claim in one transaction once the job is handed
// over, or, when one claim fails, throws the whole job away and stamps none.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "common/outcome.h"
#include "vouchers/voucherform.h"

class Db;
class PrintSurface;

namespace vouchers {

// A spell of a staff member on a post (岗位员工new with the name from 员工档案).
struct PostSpell {
    QString post;
    QDate from;  // 入岗日期
    QDate until; // 离岗日期; invalid while the spell lasts
    QString name;
};

// The holder of the post on the day: the spell that began on or before it (a spell
// without start date counts from always) and had not ended before it, the earliest
// begun of several; on an invalid day the current holder (a spell without end).
// Empty when none.
QString holderOn(const QList<PostSpell>& spells, const QString& post, const QDate& day);

// One approved step as the voucher names it.
struct ApprovedStep {
    QString deptName; // empty when the step has no department or it is unknown
    QString post;
    QDate approved;
};

// The approvers' entries: department name, a blank, the holder of the post on the
// day of approval.
QStringList approverEntries(const QList<ApprovedStep>& steps, const QList<PostSpell>& spells);

struct ClaimVoucher {
    qint64 id = 0;
    QString deptName;      // 职能部门名称
    QDate claimDate;       // 报销日期
    QString voucherNumber; // 凭证编号
    QString attachments;   // the sum of 附件数量; empty without attachment rows
    QString method;        // 付款方式
    QString claimant;      // 报销人
    QString cardNumber;    // 银行卡号
    QString counterparty, counterAccount, counterBank;
    QString maker;                 // 制单人
    QList<VoucherLine> lines;      // lines whose account is in 财务科目, in saved order, amounts on the debit side
    QStringList approvers;         // highest 审批环节序号 first
};

// The claim, or nothing when it does not exist or its department is unknown.
std::optional<ClaimVoucher> readClaimVoucher(Db& db, qint64 claimId);

// Lines a payment voucher sheet holds.
inline constexpr int kClaimLinesPerSheet = 6;

// The claim's sheets: one per six lines begun (one without lines), each with its own
// total and capitals; several sheets carry the voucher number with "-01", "-02", ...
QList<VoucherSheet> claimSheets(const ClaimVoucher& claim, const QString& company);

// Sets 凭证打印日期 of the claims to the day, in one transaction.
void stampPrinted(Db& db, const QList<qint64>& claimIds, const QDate& day);

// The text a failed print run shows, naming the claim by its position and ID.
QString claimPrintFailure(int position, qint64 claimId, const QString& reason);
// What is shown when a claim cannot be found.
QString missingClaimText(qint64 claimId);

// Prints the claims in order, each on its sheets, ends the job and then stamps them
// all with `day`. A claim that is missing or fails to draw kills the job and stamps
// nothing; a failure of the stamp is reported after the job was handed over. The
// message: the failure, naming the claim; empty on success.
::Outcome printClaimVouchers(Db& db, PrintSurface& surface, const QList<qint64>& claimIds, const QString& company, const QDate& day);

} // namespace vouchers
