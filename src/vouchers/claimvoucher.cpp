/*
 * Turns a list of claim IDs into one print job. For each claim, printClaimVouchers reads a
 * ClaimVoucher from the database, cuts it into VoucherSheets and draws them before it reads the
 * next, so a bad claim can turn up when earlier ones are already on the surface. Database and
 * print errors arrive as exceptions and leave as text in the Outcome. The order matters: the job
 * is ended first and the print date written last, so a date is never stored for a job that was
 * killed.
 */
#include "vouchers/claimvoucher.h"

#include <QSqlQuery>

#include "common/dateparse.h"
#include "common/db.h"
#include "common/printsurface.h"
#include "common/text.h"

namespace vouchers {

// Both ends of a spell count as held. If A holds a post until 30 June and B starts on 30 June,
// both pass the tests for that day and A wins, having begun earlier. Of spells that began the same
// day, the first in the list wins, so the result depends on the caller's order.
QString holderOn(const QList<PostSpell>& spells, const QString& post, const QDate& day)
{
    const PostSpell* best = nullptr;
    for (const PostSpell& s : spells) {
        if (s.post != post) continue;
        if (!day.isValid()) {
            // Without a valid day the first open-ended spell in list order is taken at once, and
            // start dates are not compared.
            if (!s.until.isValid()) return s.name;
            continue;
        }
        // A spell without a start date counts from always, before every dated one.
        if (s.from.isValid() && s.from > day) continue;
        if (s.until.isValid() && s.until < day) continue;
        // A missing start ranks before any dated one. The comparison is strict, so a tie keeps the
        // spell found first.
        if (!best || (best->from.isValid() && (!s.from.isValid() || s.from < best->from))) best = &s;
    }
    return best ? best->name : QString();
}

// Gives exactly one entry per step, in the order of the steps. A step without a post, or whose
// post nobody held that day, still yields the department name and its trailing blank.
QStringList approverEntries(const QList<ApprovedStep>& steps, const QList<PostSpell>& spells)
{
    QStringList entries;
    entries.reserve(steps.size());
    for (const ApprovedStep& s : steps)
        entries << s.deptName + QLatin1Char(' ') + (s.post.isEmpty() ? QString() : holderOn(spells, s.post, s.approved));
    return entries;
}

std::optional<ClaimVoucher> readClaimVoucher(Db& db, qint64 claimId)
{
    // The claim ID is bound twice, once for the attachment subquery and once for the claim. The
    // sum is grouped before it is joined, so several attachments cannot multiply the claim row.
    // The department is an inner join, so an unknown one leaves no row at all; the attachment
    // total is a left join and may be NULL.
    QSqlQuery h = db.exec(S("SELECT c.报销单ID, d.职能部门名称, c.报销日期, c.凭证编号, a.附件数量, c.付款方式, c.报销人, c.银行卡号, "
                            "c.对方单位名称, c.对方帐号, c.对方银行, c.制单人 FROM 报销单表 c "
                            "JOIN 职能部门new d ON d.职能部门编号 = c.部门代号 "
                            "LEFT JOIN (SELECT l.报销单ID, SUM(f.附件数量) AS 附件数量 FROM 报销单明细 l "
                            "JOIN 报销附件 f ON f.报销单明细ID = l.ID WHERE l.报销单ID = ? GROUP BY l.报销单ID) a "
                            "ON a.报销单ID = c.报销单ID WHERE c.报销单ID = ?"),
                          {claimId, claimId});
    if (!h.next()) return std::nullopt;
    ClaimVoucher c;
    c.id = h.value(0).toLongLong();
    c.deptName = nullableText(h.value(1)).trimmed();
    c.claimDate = toDate(h.value(2));
    c.voucherNumber = nullableText(h.value(3));
    // NULL means no attachment rows and stays blank, while a stored sum of zero prints as "0".
    c.attachments = h.value(4).isNull() ? QString() : QString::number(h.value(4).toLongLong());
    c.method = nullableText(h.value(5));
    c.claimant = nullableText(h.value(6));
    c.cardNumber = nullableText(h.value(7));
    c.counterparty = nullableText(h.value(8));
    c.counterAccount = nullableText(h.value(9));
    c.counterBank = nullableText(h.value(10));
    c.maker = nullableText(h.value(11));

    // The order by ID decides which lines share a sheet, since claimSheets cuts the list by
    // position.
    QSqlQuery l = db.exec(S("SELECT l.摘要, l.科目代号, a.科目名称, l.金额 FROM 报销单明细 l JOIN 财务科目 a ON a.科目代号 = l.科目代号 "
                            "WHERE l.报销单ID = ? ORDER BY l.ID"),
                          {claimId});
    while (l.next()) {
        VoucherLine line;
        line.summary = nullableText(l.value(0));
        line.accountCode = nullableText(l.value(1));
        line.accountName = nullableText(l.value(2));
        line.debit = l.value(3).isNull() ? Decimal() : Decimal::fromVariant(l.value(3));
        c.lines << line;
    }

    QList<ApprovedStep> steps;
    // The left join keeps a step whose department is unknown. Steps with the same 审批环节序号 come
    // newest ID first.
    QSqlQuery s = db.exec(S("SELECT d.职能部门名称, s.岗位代号, s.审批日期 FROM 报销单审批 s "
                            "LEFT JOIN 职能部门new d ON d.职能部门编号 = s.部门代号 "
                            "WHERE s.报销单ID = ? AND s.审批日期 IS NOT NULL ORDER BY s.审批环节序号 DESC, s.ID DESC"),
                          {claimId});
    while (s.next()) steps << ApprovedStep{nullableText(s.value(0)), nullableText(s.value(1)), toDate(s.value(2))};
    QList<PostSpell> spells;
    if (!steps.isEmpty()) {
        // One query fetches the spells of all posts in the approved steps, with the same filter as
        // the query above. The order by start date and ID settles the cases where holderOn takes
        // the first match.
        QSqlQuery p = db.exec(S("SELECT e.岗位代号, e.入岗日期, e.离岗日期, p.姓名 FROM 岗位员工new e JOIN 员工档案 p ON p.工号 = e.员工代号 "
                                "WHERE e.岗位代号 IN (SELECT 岗位代号 FROM 报销单审批 WHERE 报销单ID = ? AND 审批日期 IS NOT NULL) "
                                "ORDER BY e.入岗日期, e.ID"),
                              {claimId});
        while (p.next()) spells << PostSpell{nullableText(p.value(0)), toDate(p.value(1)), toDate(p.value(2)), nullableText(p.value(3))};
    }
    c.approvers = approverEntries(steps, spells);
    return c;
}

// Everything the sheets have in common is filled into one base, which is then copied per sheet;
// only the number and the lines differ.
QList<VoucherSheet> claimSheets(const ClaimVoucher& claim, const QString& company)
{
    VoucherSheet base;
    base.company = company;
    base.kindWord = S("付款凭证");
    base.dateCaption = S("报销日期：");
    base.methodCaption = S("付款方式：");
    base.date = userDateText(claim.claimDate);
    base.attachments = claim.attachments;
    base.department = claim.deptName;
    base.method = claim.method;
    base.lineRows = kClaimLinesPerSheet;
    base.codeWidth = 24;
    base.creditTotal = false;
    base.capitals = CapitalsOf::Debit;
    PayeeBlock payee;
    payee.cash = claim.method == S("现金");
    payee.claimant = claim.claimant;
    payee.cardNumber = claim.cardNumber;
    payee.counterparty = claim.counterparty;
    payee.counterAccount = claim.counterAccount;
    payee.counterBank = claim.counterBank;
    base.payee = payee;
    base.makerText = S("制单人：") + claim.maker;
    base.claimantText = S("报销人：") + claim.claimant;
    base.approvers = claim.approvers;

    // Rounds up: 6 lines give 11 / 6 = 1 sheet, 7 give 12 / 6 = 2. No lines give 5 / 6 = 0, which
    // qMax lifts to one sheet.
    const int count = qMax(1, int((claim.lines.size() + kClaimLinesPerSheet - 1) / kClaimLinesPerSheet));
    QList<VoucherSheet> sheets;
    for (int n = 0; n < count; ++n) {
        VoucherSheet sheet = base;
        sheet.number = count == 1 ? claim.voucherNumber : pageNumberText(claim.voucherNumber, n + 1);
        // mid cuts short at the end of the list: with 7 lines the second sheet asks for 6 from
        // index 6 and gets one.
        sheet.lines = claim.lines.mid(n * kClaimLinesPerSheet, kClaimLinesPerSheet);
        sheets << sheet;
    }
    return sheets;
}

void stampPrinted(Db& db, const QList<qint64>& claimIds, const QDate& day)
{
    Transaction tx(db);
    db.execute(S("UPDATE 报销单表 SET 凭证打印日期 = ? WHERE ") + db.dialect().inIdList(S("报销单ID")),
               {dateParam(day), db.dialect().idListParam(claimIds)});
    tx.commit();
}

QString claimPrintFailure(int position, qint64 claimId, const QString& reason)
{
    // The reason is filled in last, so a percent marker inside an error text is not taken for a
    // placeholder.
    return S("第 %1 张凭证（报销单ID %2）打印出错，打印已取消，打印日期未记录：\n%3").arg(position).arg(claimId).arg(reason);
}

QString missingClaimText(qint64 claimId)
{
    return S("报销单ID %1 的报销单不存在或其部门不存在！").arg(claimId);
}

Outcome printClaimVouchers(Db& db, PrintSurface& surface, const QList<qint64>& claimIds, const QString& company, const QDate& day)
{
    Outcome out;
    // An empty list succeeds without touching the surface or the database.
    if (claimIds.isEmpty()) {
        out.ok = true;
        return out;
    }
    for (int i = 0; i < claimIds.size(); ++i) {
        const qint64 id = claimIds.at(i);
        QString failure;
        try {
            const std::optional<ClaimVoucher> claim = readClaimVoucher(db, id);
            if (!claim) {
                failure = missingClaimText(id);
            } else {
                const QList<VoucherSheet> sheets = claimSheets(*claim, company);
                for (int n = 0; n < sheets.size(); ++n) {
                    // The page break goes before each sheet except the very first of the run, so
                    // the job neither starts nor ends with a blank page.
                    if (i > 0 || n > 0) surface.NewPage();
                    drawVoucherSheet(surface, sheets.at(n));
                }
            }
        } catch (const DbError& e) {
            failure = e.text();
        } catch (const PrintError& e) {
            failure = QString::fromLocal8Bit(e.what());
        }
        if (!failure.isEmpty()) {
            // Sheets of earlier claims may already be drawn, so the whole job is dropped here,
            // before EndDoc and the stamp can be reached.
            surface.KillDoc();
            out.message = claimPrintFailure(i + 1, id, failure);
            return out;
        }
    }
    try {
        surface.EndDoc();
    } catch (const PrintError& e) {
        out.message = S("凭证打印出错，打印日期未记录：\n") + QString::fromLocal8Bit(e.what());
        return out;
    }
    // The paper is already on its way at this point, hence a message of its own that says the
    // vouchers were printed.
    try {
        stampPrinted(db, claimIds, day);
    } catch (const DbError& e) {
        out.message = S("凭证已打印，但打印日期记录出错：\n") + e.text();
        return out;
    }
    out.ok = true;
    return out;
}

} // namespace vouchers
