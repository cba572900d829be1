/*
 * Writes a payment claim with its lines and attachments in one transaction and builds the two
 * number series it draws on. writeClaim() inserts the header first, because the voucher update and
 * the lines need its ID, and each attachment needs the ID of its line. Missing values are bound as
 * nulls, mostly typed ones, rather than as empty dates or zeros.
 */
#include "collection/claims.h"

#include "common/db.h"
#include "common/text.h"

namespace collection::claims {

namespace {

QVariant dateOrNull(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

} // namespace

NumberForm departmentForm(const QString& deptNo)
{
    return {deptNo + QLatin1Char('-'), 8};
}

NumberForm yearDepartmentForm(int year, const QString& deptNo)
{
    return {QStringLiteral("%1-%2-").arg(year, 4, 10, QLatin1Char('0')).arg(deptNo), 6};
}

RunningNumberSeries claimSeries(const NumberForm& form)
{
    // The form shapes only the text, while the serial column is common to all forms. Serial 7
    // under "0101-" with width 8 reads "0101-00000007".
    return RunningNumberSeries::bySerialColumn(S("报销单表"), S("流水号"), form.prefix, form.width).skippingNumbersIn(S("报销单编号"));
}

RunningNumberSeries voucherSeries(int year)
{
    // No dash follows the year: serial 12 in 2024 gives "TK-202400000012".
    return RunningNumberSeries::bySerialColumn(S("报销单表"), S("凭证流水号"), QStringLiteral("TK-%1").arg(year, 4, 10, QLatin1Char('0')),
                                               8)
        .skippingNumbersIn(S("凭证编号"));
}

void saveAttachment(Db& db, qint64 lineId, const QString& item, const QString& kind, const Decimal& amount, const QString& operatorNo,
                    const QDateTime& when)
{
    // The sheet count is fixed at 1 in the statement. Kind and item are stored as they stand,
    // while an empty operator becomes null.
    db.execute(S("INSERT INTO 报销附件 (报销单明细ID, 附件类型, 项目, 金额, 附件数量, CzyDH, updatedate) VALUES (?, ?, ?, ?, 1, ?, ?)"),
               {lineId, textAsIs(kind), textAsIs(item), QVariant::fromValue(amount), textOrNull(operatorNo), when});
}

WrittenClaim writeClaim(Db& db, const Claim& c)
{
    // An exception before the commit at the end leaves the transaction uncommitted, so no header
    // remains without its lines.
    Transaction tx(db);
    WrittenClaim w;
    // One moment is taken for the whole claim, so the header, lines and attachments carry the same
    // time.
    const QDateTime when = c.updated.isValid() ? c.updated : QDateTime::currentDateTime();
    const QVariant noInt(QMetaType(QMetaType::Int));
    // Serves only the texts that `textsAsTyped` governs. The payee, contract and reason texts
    // below use textOrNull() directly and turn null when empty in either mode.
    const auto typed = [&c](const QString& s) { return c.textsAsTyped ? textAsIs(s) : textOrNull(s); };
    w.number = claimSeries(c.form).insertNext(db, [&](const RunningNumber& n) {
        // Values are bound by position, so a new column needs its value at the same place in the
        // list. An approval not given is stored as null, which keeps it apart from a given 0.
        w.id = db.insert(S("INSERT INTO 报销单表 (报销单编号, 流水号, 部门类别编号, 部门代号, 报销费用类别, 报销类型, 付款方式, 报销日期, "
                           "报批日期, 制单人, 报销人, 财务支付确认日期, 报销单类型, 审批日期, 审批通过, 一事一报, 备注, 对方单位名称, "
                           "对方银行, 对方帐号, 合同编号, 合同名称, 乙方, 出票单位, 申请付款理由, 本次请款金额, CzyDH, updatedate) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {n.text,
                          n.serial,
                          typed(c.deptClassNo),
                          typed(c.deptNo),
                          typed(c.category),
                          typed(c.budgetKind),
                          typed(c.paymentMethod),
                          dateOrNull(c.claimDate),
                          dateOrNull(c.submitDate),
                          typed(c.maker),
                          typed(c.claimant),
                          dateOrNull(c.financeDate),
                          textOrNull(c.claimKind),
                          dateOrNull(c.approvalDate),
                          c.approved ? QVariant(*c.approved) : noInt,
                          c.oneMatter,
                          typed(c.remark),
                          textOrNull(c.payeeName),
                          textOrNull(c.payeeBank),
                          textOrNull(c.payeeAccount),
                          textOrNull(c.contractNo),
                          textOrNull(c.contractName),
                          textOrNull(c.partyB),
                          textOrNull(c.issuer),
                          textOrNull(c.reason),
                          c.requested ? QVariant::fromValue(*c.requested) : QVariant(),
                          c.stamped ? textOrNull(c.operatorNo) : QVariant(QMetaType(QMetaType::QString)),
                          c.stamped ? QVariant(when) : QVariant(QMetaType(QMetaType::QDateTime))},
                         S("报销单ID"));
    });
    if (c.withVoucher) {
        // A year of 0 means today's year, even when the claim brings its own update time.
        const int year = c.voucherYear > 0 ? c.voucherYear : QDate::currentDate().year();
        // The voucher number comes from its own series, so it is added to the stored header by an
        // update. Without a voucher both columns are left unset.
        w.voucher = voucherSeries(year).insertNext(db, [&](const RunningNumber& n) {
            db.execute(S("UPDATE 报销单表 SET 凭证编号 = ?, 凭证流水号 = ? WHERE 报销单ID = ?"), {n.text, n.serial, w.id});
        });
    }
    for (const ClaimLine& l : c.lines) {
        // Lines carry the operator and time even when the header is not stamped.
        const qint64 lineId =
            db.insert(S("INSERT INTO 报销单明细 (报销单ID, 科目代号, 摘要, 金额, CzyDH, updatedate) VALUES (?, ?, ?, ?, ?, ?)"),
                      {w.id, typed(l.account), typed(l.summary), QVariant::fromValue(l.amount), textOrNull(c.operatorNo), when}, S("ID"));
        w.lineIds << lineId;
        // The attachment repeats the line's full amount.
        if (l.attached) saveAttachment(db, lineId, l.attachmentItem, l.attachmentKind, l.amount, c.operatorNo, when);
    }
    tx.commit();
    return w;
}

} // namespace collection::claims
