/*
 * Reads a terminated contract, computes what is still owed either way and writes the outcome back.
 * The lines from periodList carry the IDs by which computeSettlement reads terms and receivables
 * into a Worksheet, and confirmSettlement turns the rows of that worksheet into database changes.
 * Time may pass between the two, so the confirmation reads the receivables again and refuses when
 * a change by ID does not hit exactly one row. The refund claim can be saved beforehand or within
 * the confirmation; both ways share writeClaim.
 */
#include "ending/settlementdata.h"

#include <QSqlQuery>
#include <QStringList>

#include "collection/claims.h"
#include "common/db.h"
#include "contracts/feeperiods.h"
#include "receipts/receiptstore.h"
#include "receivables/receivablewriter.h"
#include "receivables/monthclosing.h"
#include "receivables/transitions.h"
#include "common/text.h"

namespace ending::settlement {

namespace {

QString isoText(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// Reads seven neighbouring columns starting at `first`: ID, month, amount, then the collected,
// refunded, settled and adjusted dates. The dates are gathered into one RowState first, so that
// has() decides each mark from the row's whole state.
Receivable receivableOf(const QSqlQuery& q, int first)
{
    Receivable r;
    r.id = q.value(first).toLongLong();
    r.month = nullableText(q.value(first + 1));
    r.amount = Decimal::fromVariant(q.value(first + 2));
    receivables::RowState s;
    s.collected = toDate(q.value(first + 3));
    s.refunded = toDate(q.value(first + 4));
    s.settled = toDate(q.value(first + 5));
    s.adjusted = toDate(q.value(first + 6));
    r.collected = has(s, receivables::Mark::Collected);
    r.refunded = has(s, receivables::Mark::Refunded);
    r.settled = has(s, receivables::Mark::Settled);
    r.adjusted = has(s, receivables::Mark::Adjusted);
    return r;
}

// The order is the one receivableOf expects. commissionReceivable spells out the same seven
// columns with a table prefix, so a change here must be repeated there.
const char* kReceivableColumns = "ZJ_ID, ZJ_CNY, ZJ_JE, ZJ_SKRQ, ZJ_TKRQ, ZJ_Jzrq, ZJ_TZRQ";

} // namespace

int ContractHeader::leaseDays() const
{
    if (!start.isValid() || !terminated.isValid()) return 0;
    // Adding one counts both end days: 1 March to 31 March is a difference of 30 and a lease of 31
    // days.
    return dayCount(start, terminated) + 1;
}

QList<ContractEntry> terminatedContracts(Db& db, const QString& office, const QList<qint64>& buildings)
{
    QList<ContractEntry> out;
    // Without buildings the IN list would be empty, which is not valid SQL on common servers, so
    // the answer is given without a query.
    if (buildings.isEmpty()) return out;
    // The office is bound first and the buildings after it, matching the order of the question
    // marks in the statement.
    QVariantList binds{office};
    for (qint64 b : buildings) binds << b;
    // The joins yield one row per matching unit; DISTINCT folds a contract with three units in
    // these buildings back into one entry.
    QSqlQuery q = db.exec(S("SELECT DISTINCT c.合同编号, c.对方单位, c.合同中止日期 FROM 合同信息 c "
                            "JOIN 合同单元信息 u ON u.合同ID = c.ID JOIN 室表 s ON s.S_ID = u.单元ID "
                            "WHERE c.区域代号 = ? AND s.L_ID IN (") +
                              bindMarks(buildings.size()) +
                              S(") AND c.结账日期 IS NULL AND c.合同中止日期 IS NOT NULL AND c.合同生效日期 IS NOT NULL "
                                "ORDER BY c.合同中止日期 DESC"),
                          binds);
    while (q.next()) out << ContractEntry{nullableText(q.value(0)), nullableText(q.value(1)), toDate(q.value(2))};
    return out;
}

std::optional<ContractHeader> readContract(Db& db, const QString& number)
{
    QSqlQuery q = db.exec(S("SELECT ID, 合同编号, 合同名称, 对方单位, 座落, 起租日期, 终止日期, 合同中止日期, 面积 FROM 合同信息 "
                            "WHERE 合同编号 = ?"),
                          {number});
    // An unknown number gives nullopt. The query does not look at the settlement date, so a
    // settled contract is read as well; confirmSettlement is where that is refused.
    if (!q.next()) return std::nullopt;
    ContractHeader h;
    h.id = q.value(0).toLongLong();
    h.number = nullableText(q.value(1));
    h.name = nullableText(q.value(2));
    h.tenant = nullableText(q.value(3));
    h.location = nullableText(q.value(4));
    h.start = toDate(q.value(5));
    h.end = toDate(q.value(6));
    h.terminated = toDate(q.value(7));
    h.area = Decimal::fromVariant(q.value(8));
    return h;
}

QList<PeriodListLine> periodList(Db& db, const QString& contractNo, const Decimal& area)
{
    QList<PeriodListLine> out;
    {
        // COALESCE lets a missing fixed amount count as zero, so such a period is listed only if
        // it is charged by day and by area. The order by item and start matters beyond display:
        // computeSettlement finds an item's last period by looking at the next line.
        QSqlQuery q = db.exec(S("SELECT %1 FROM 合同收费标准设置 WHERE 合同编号 = ? "
                                "AND (COALESCE(固定金额, 0) <> 0 OR (按天计费 = 1 AND 按面积 = 1)) ORDER BY 收费项目代号, 起始日期")
                                  .arg(contracts::feePeriodColumns(QString())),
                              {contractNo});
        while (q.next()) {
            const contracts::FeePeriod p = contracts::feePeriodFromRow(q, 0);
            PeriodListLine l;
            l.key = p.id;
            l.itemCode = p.itemCode;
            l.itemName = p.itemName;
            l.spanText = isoText(p.start) + S("至") + isoText(p.end);
            l.methodText = listedMethodText(p);
            l.standardText = listedRateText(p);
            l.rentFreeText = p.rentFreeDays.isEmpty() ? QStringLiteral("0") : p.rentFreeDays;
            l.total = periodTotal(p, area);
            out << l;
        }
    }
    // These lines follow the fee periods. The inner join means that a turnover row whose item code
    // is absent from SetupSFXM gives no line.
    QSqlQuery q = db.exec(S("SELECT t.收费项目代号, x.XM, t.数据年月, t.提成固定额, t.提成比例, t.营业额, t.应收金额, t.单据ID "
                            "FROM 商户营业额采集信息 t JOIN SetupSFXM x ON x.DH = t.收费项目代号 "
                            "WHERE t.合同编号 = ? AND t.单据生成 = 1 ORDER BY t.收费项目代号, t.数据年月"),
                          {contractNo});
    while (q.next()) {
        PeriodListLine l;
        l.commission = true;
        l.itemCode = nullableText(q.value(0));
        l.itemName = nullableText(q.value(1));
        l.spanText = nullableText(q.value(2));
        // A fixed amount that is present wins, even if it is zero; only a null one leads to the
        // percentage text. A rate of 5 on a turnover of 20000 reads as 5.00% and 20000.00.
        if (!q.value(3).isNull())
            l.methodText = S("提成固定额：") + Decimal::fromVariant(q.value(3)).toString(2);
        else
            l.methodText = S("提成比例：") + Decimal::fromVariant(q.value(4)).toString(2) + S("%，营业额：") +
                           Decimal::fromVariant(q.value(5)).toString(2);
        // The amount is rounded before it is used twice, so the standard and the total column show
        // the same figure.
        l.total = Decimal::fromVariant(q.value(6)).round(2);
        l.standardText = l.total.toString(2);
        // For a commission line the key is a receivable's ID, not a fee period's; the commission
        // flag tells later steps which of the two they hold.
        l.key = q.value(7).toLongLong();
        out << l;
    }
    return out;
}

std::optional<BankAccount> bankAccount(Db& db, const QString& payee)
{
    // With several rows for one payee the lowest ID counts, which is also the row saveBankAccount
    // updates, so a saved account is the one read back.
    QSqlQuery q = db.exec(S("SELECT 开户银行, 银行帐号 FROM 银行帐号 WHERE 对方单位 = ? ORDER BY ID"), {payee});
    if (!q.next()) return std::nullopt;
    return BankAccount{nullableText(q.value(0)), nullableText(q.value(1))};
}

bool bankAccountExists(Db& db, const QString& payee)
{
    return db.exists(S("SELECT 1 FROM 银行帐号 WHERE 对方单位 = ?"), {payee});
}

void saveBankAccount(Db& db, const QString& payee, const QString& bank, const QString& account)
{
    // The lookup and the write belong to one transaction, so the choice between insert and update
    // is made and carried out together.
    Transaction tx(db);
    const QVariant id = db.scalar(S("SELECT MIN(ID) FROM 银行帐号 WHERE 对方单位 = ?"), {payee});
    // MIN over no rows still returns a row, holding null, so null here means that the payee has no
    // account yet.
    if (id.isNull() || !id.isValid())
        db.execute(S("INSERT INTO 银行帐号 (对方单位, 开户银行, 银行帐号) VALUES (?, ?, ?)"), {payee, bank, account});
    else
        db.execute(S("UPDATE 银行帐号 SET 对方单位 = ?, 开户银行 = ?, 银行帐号 = ? WHERE ID = ?"), {payee, bank, account, id});
    tx.commit();
}

QList<FeeItemAccount> feeItemAccounts(Db& db)
{
    QList<FeeItemAccount> out;
    QSqlQuery q =
        db.exec(S("SELECT x.DH, x.对应科目, k.科目名称 FROM SetupSFXM x JOIN 财务科目 k ON k.科目代号 = x.对应科目 ORDER BY x.ID"));
    while (q.next()) out << FeeItemAccount{nullableText(q.value(0)), nullableText(q.value(1)), nullableText(q.value(2))};
    // With no matching item the list still holds one blank entry, so callers never receive an
    // empty list.
    if (out.isEmpty()) out << FeeItemAccount{};
    return out;
}

QList<Receivable> periodReceivables(Db& db, qint64 periodId)
{
    QList<Receivable> out;
    // Ordering by month and then by ID gives the computation and the write-back the same sequence
    // of receivables.
    QSqlQuery q = db.exec(S("SELECT ") + S(kReceivableColumns) + S(" FROM WYZJ WHERE 收费时段ID = ? ORDER BY ZJ_CNY, ZJ_ID"), {periodId});
    while (q.next()) out << receivableOf(q, 0);
    return out;
}

std::optional<CommissionReceivable> commissionReceivable(Db& db, qint64 receivableId)
{
    QSqlQuery q = db.exec(S("SELECT w.ZJ_ID, w.ZJ_CNY, w.ZJ_JE, w.ZJ_SKRQ, w.ZJ_TKRQ, w.ZJ_Jzrq, w.ZJ_TZRQ, w.ZJ_LX, x.XM "
                            "FROM WYZJ w JOIN SetupSFXM x ON x.DH = w.ZJ_LX WHERE w.ZJ_ID = ?"),
                          {receivableId});
    // The inner join makes the result empty when the receivable is gone or when its fee item is
    // not in SetupSFXM.
    if (!q.next()) return std::nullopt;
    return CommissionReceivable{receivableOf(q, 0), nullableText(q.value(7)), nullableText(q.value(8))};
}

namespace {

// One fee period's row: its amount due up to `to` against its receivables.
void SettleFeePeriod(Db& db, Worksheet& sheet, const PeriodListLine& l, bool isLastPeriod, const ComputeInput& in)
{
    // The terms are read again by ID rather than taken from the list line, which holds display
    // texts. A period deleted since then adds no row.
    const std::optional<contracts::FeePeriod> found = contracts::readPeriodTerms(db, l.key);
    if (!found) return;
    const contracts::FeePeriod& t = *found;
    // A last period from 1 January to 31 December under a contract terminated on 15 September is
    // charged to 15 September; an earlier period of the item is charged to its own end.
    const QDate to = isLastPeriod ? in.terminated : t.end;
    // A missing date stops the whole computation with a message, because leaving the period out
    // would give totals that look complete.
    if (!t.start.isValid() || !to.isValid()) throw DbError::refusal(S("收费时段") + l.spanText + S("的日期不完整，不能结账计算！"));
    const QList<Receivable> rows = periodReceivables(db, l.key);
    // The amount due is worked out from the terms and set against what the receivables bill and
    // what has been collected on them.
    const PeriodFigures f = periodFigures(amountDue(t, to, in.area), billedSum(rows), collectedSum(rows));
    sheet.addPeriodRow(l.key, t.itemCode, t.itemName, t.start, t.end, to, f, in.accounts);
}

// One commission receivable's row.
void SettleCommissionReceivable(Db& db, Worksheet& sheet, qint64 receivableId, const ComputeInput& in)
{
    const std::optional<CommissionReceivable> c = commissionReceivable(db, receivableId);
    if (!c) return;
    // The receivable's month is passed along with the termination month, since commission is
    // judged by month and not by day.
    const CommissionFigures f = commissionFigures(c->row.month, c->row.amount, c->row.countsCollected(), monthKeyOf(in.terminated));
    sheet.addCommissionRow(c->row.id, c->itemCode, c->itemName, c->row.month, f, in.accounts);
}

} // namespace

Worksheet computeSettlement(Db& db, const ComputeInput& in)
{
    Worksheet sheet;
    // The index is needed to look at the following line. With fee periods of items A, A and B, the
    // second and the third are settled to the termination date and the first to its own end. This
    // relies on an item's periods standing next to each other.
    for (int i = 0; i < in.lines.size(); ++i) {
        const PeriodListLine& l = in.lines.at(i);
        if (l.commission) continue;
        // An item's last period is settled to the termination date.
        const bool last = i + 1 >= in.lines.size() || in.lines.at(i + 1).itemText() != l.itemText();
        SettleFeePeriod(db, sheet, l, last, in);
    }
    // A second pass puts the commission rows after the fee periods, whatever the order of the
    // input.
    for (const PeriodListLine& l : in.lines)
        if (l.commission) SettleCommissionReceivable(db, sheet, l.key, in);
    return sheet;
}

std::optional<QDate> serverDate(Db& db)
{
    // The date comes from the database in its own dialect, so a claim's date and year do not
    // depend on the workstation's clock.
    const QVariant v = db.scalar(S("SELECT ") + db.dialect().serverDate() + S(" AS 系统时间"));
    const QDate d = toDate(v);
    if (!d.isValid()) return std::nullopt;
    return d;
}

namespace {

SavedClaim writeClaim(Db& db, const Worksheet& sheet, const ClaimInput& in)
{
    // Opens no transaction of its own: saveRefundClaim and confirmSettlement each call it inside
    // theirs, so within a confirmation the claim stands or falls with the rest. An empty list is
    // refused before anything is read or written.
    if (sheet.refund.isEmpty()) throw DbError::refusal(S("至少有一条详细内容！"));
    const std::optional<QDate> day = serverDate(db);
    if (!day) throw DbError::refusal(S("无法读取服务器日期，退款凭证不能保存！"));
    collection::claims::Claim c;
    // The form is built from the server date's year and the user's department, which is why the
    // date must be known first.
    c.form = collection::claims::yearDepartmentForm(day->year(), in.user.CurrentDeptNo);
    c.withVoucher = false;
    // The claim keeps its texts as they stand: an empty remark, summary or account is
    // stored as empty text.
    c.textsAsTyped = true;
    c.deptClassNo = in.user.CurrentDeptClassCode;
    c.deptNo = in.user.CurrentDeptNo;
    c.category = S("合同结账退款");
    c.budgetKind = S("非预算");
    c.paymentMethod = S("银行-网上银行");
    c.claimDate = *day;
    c.payeeName = in.payeeName;
    c.payeeBank = in.payeeBank;
    c.payeeAccount = in.payeeAccount;
    c.contractNo = in.contractNo;
    c.contractName = in.contractName;
    c.partyB = in.tenant;
    c.issuer = in.payeeName;
    c.maker = in.user.CurrentUserName;
    c.claimant = in.user.CurrentUserName;
    c.oneMatter = in.oneMatter ? 1 : 0;
    c.operatorNo = in.user.CurrentUserNo;
    // Unlike the claim date, this is the time handed in by the caller, or the local clock when
    // none is given.
    c.updated = in.now.isValid() ? in.now : QDateTime::currentDateTime();
    QStringList summaries;
    // Claim lines and summaries are built in the order of the refund lines, and the line IDs
    // handed back are documented to follow that order.
    for (const RefundLine& l : sheet.refund) {
        c.lines << collection::claims::ClaimLine{l.accountCode, l.summary, l.amount, QString(), QString(), false};
        summaries << l.summary;
    }
    // Only the one-matter form gets a reason, joined from the line summaries, and a requested
    // total; otherwise both keep the claim's defaults.
    if (in.oneMatter) {
        c.reason = claimReason(summaries);
        c.requested = sheet.refundTotal().round(2);
    }
    const collection::claims::WrittenClaim w = collection::claims::writeClaim(db, c);
    return SavedClaim{w.id, w.number.text, w.lineIds};
}

void expectOne(int changed, const QString& refusal)
{
    // Zero changed rows means that the condition of the update no longer held; more than one is
    // refused too, since each caller aims at a single row.
    if (changed != 1) throw DbError::refusal(refusal);
}

QString changedMeanwhile()
{
    return S("该合同的应收帐款已被其他用户修改，请重新结账计算！");
}

// Writes one settlement row back into its receivables: the write-back of a fee period
// (应收帐调整), of a commission receivable (提成应收帐调整, never deleting), or the
// deletion of a period's surplus receivables alone (应收帐删除).
void writeBack(Db& db, const SheetRow& row, const ConfirmInput& in, const MonthClosing& closing)
{
    const QString endMonth = monthKeyOf(in.terminated);
    const bool makeUp = row.action == Action::MakeUp;
    const bool surplusOnly = row.action == Action::None;
    // The receivables are read again inside the transaction, by receivable ID for commission and
    // by period ID otherwise, so the plan rests on current rows and not on those of the
    // computation.
    QList<Receivable> rows;
    if (row.commission) {
        const std::optional<CommissionReceivable> c = commissionReceivable(db, row.key);
        if (c) rows << c->row;
    } else {
        rows = periodReceivables(db, row.key);
    }
    // The plan sorts the rows into those to book, refund and delete, and gives a remainder. The
    // last argument permits deletion, which commission rows do not get.
    WriteBack w = planWriteBack(rows, endMonth, row.difference, !row.commission);
    // A row without an action keeps just the deletions of its plan, so nothing is booked, refunded
    // or added for it.
    if (surplusOnly) {
        w.bookIds.clear();
        w.refundIds.clear();
        w.remainder = Decimal();
    }
    // Deletions in closed months are looked for before the first change of this row, so the user
    // gets the month-closing message rather than one about another user's change.
    for (const Receivable& r : rows)
        if (w.deleteIds.contains(r.id) && closing.blocksDelete(r.month, QDate())) throw DbError::refusal(MonthClosing::deleteRefused());

    const QVariant today = dateParam(in.today);
    // Receipt numbers go onto receivables for a make-up with a recorded receipt; in other cases
    // they are written as nulls of text type.
    const bool numbers = makeUp && in.recordReceipt;
    const QString method = makeUp ? in.collectionMethod : in.refundMethod;
    for (qint64 id : w.bookIds) {
        expectOne(receivables::collectAtSettlement(db, id, {today, in.collectionMethod, in.user.CurrentUserName},
                                                   {numbers ? QVariant(in.sheetNumber) : QVariant(QMetaType(QMetaType::QString)),
                                                    numbers ? QVariant(in.book) : QVariant(QMetaType(QMetaType::QString))},
                                                   row.commission ? S("提成应收结账：补收") : S("结账补收")),
                  changedMeanwhile());
    }
    for (qint64 id : w.refundIds) {
        expectOne(receivables::refundAtSettlement(db, id, today, dateParam(in.terminated), S("结账退款")), changedMeanwhile());
    }
    for (qint64 id : w.deleteIds)
        expectOne(receivables::removeAtSettlement(db, id), changedMeanwhile());
    // A remainder becomes one new receivable in the termination month, marked as collected today.
    // An amount the money column cannot hold is refused with a readable message before the insert.
    if (!w.remainder.isZero()) {
        const QString refusal = numberColumnRefusal(S("差额"), w.remainder, NumberColumn::Money);
        if (!refusal.isEmpty()) throw DbError::refusal(refusal);
        // For commission the fee period stays null, because the row's key is a receivable's ID
        // there and would point to an unrelated period.
        receivables::addReceivable(db,
                                   receivables::NewReceivable()
                                       .set("ZJ_CNY", endMonth)
                                       .set("ZJ_JE", QVariant::fromValue(w.remainder))
                                       .set("ZJ_SKRQ", today)
                                       .set("ZJ_Bdrq", today)
                                       .set("收费时段ID", row.commission ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(row.key))
                                       .set("合同编号", in.contractNo)
                                       .set("ZJ_LX", row.itemCode)
                                       .set("发票号码", numbers ? QVariant(in.sheetNumber) : QVariant(QMetaType(QMetaType::QString)))
                                       .set("票据入库单编号", numbers ? QVariant(in.book) : QVariant(QMetaType(QMetaType::QString)))
                                       .set("ZJ_BZ", makeUp ? S("结账补收差额") : S("结账退款差额"))
                                       .set("收款方式", method)
                                       .set("收款人", makeUp ? in.user.CurrentUserName : in.claimMaker),
                                   receivables::Numbering::Unnumbered);
    }
}

} // namespace

SavedClaim saveRefundClaim(Db& db, const Worksheet& sheet, const ClaimInput& in)
{
    // A claim saved ahead of the confirmation has its own transaction, so its header and lines are
    // stored together.
    Transaction tx(db);
    const SavedClaim c = writeClaim(db, sheet, in);
    tx.commit();
    return c;
}

std::optional<Refusal> confirmRefusal(const Worksheet& sheet, const ConfirmChecks& c)
{
    // The receipt side is checked only if it is marked and has lines, and the order of the tests
    // decides which message the user sees first.
    if (sheet.receiptMark && !sheet.receipt.isEmpty()) {
        if (!c.collectionMethodChosen) return Refusal{S("请选择收款方式！"), ConfirmBox::CollectionMethod};
        // Recording without printing needs a book and a sheet chosen by hand; recording with
        // printing needs the receipt already written. Without recording, the collection method is
        // enough.
        if (c.recordReceipt && c.noPrint) {
            if (!c.bookChosen) return Refusal{S("请选择票据簿！"), ConfirmBox::Book};
            if (!c.sheetChosen) return Refusal{S("请选择票据！"), ConfirmBox::Sheet};
        }
        if (c.recordReceipt && !c.noPrint && !c.receiptWritten) return Refusal{S("请先打印票据！"), ConfirmBox::None};
    }
    // The refund side has the same gate: unmarked or without lines, it asks for neither a method,
    // nor an account, nor a maker.
    if (sheet.refundMark && !sheet.refund.isEmpty()) {
        if (!c.refundMethodChosen) return Refusal{S("请选择退款款方式！"), ConfirmBox::RefundMethod};
        if (c.payeeName.isEmpty() || c.payeeBank.isEmpty() || c.payeeAccount.isEmpty())
            return Refusal{S("开户银行信息不完整，请核对！"), ConfirmBox::None};
        if (c.claimMaker.isEmpty()) return Refusal{S("请输入制单人！"), ConfirmBox::ClaimMaker};
    }
    return std::nullopt;
}

ConfirmResult confirmSettlement(Db& db, const Worksheet& sheet, const ConfirmInput& in)
{
    // The termination date gives the month of new receivables and the date written with refunds,
    // so nothing starts without it.
    if (!in.terminated.isValid()) throw DbError::refusal(S("合同中止日期为空，不能结账！"));
    ConfirmResult result;
    Transaction tx(db);
    // The contract first: its row lock keeps a second settlement of it waiting, and
    // that one then finds the settlement date set.
    expectOne(
        db.execute(S("UPDATE 合同信息 SET 结账日期 = ? WHERE 合同编号 = ? AND 结账日期 IS NULL"), {dateParam(in.today), in.contractNo}),
        S("该合同已经结账，不能重复结账！"));

    const MonthClosing closing = MonthClosing::read(db, in.user.CurrentDeptNo);
    // The closing of today's collections matters only if some row will touch receivables. A fee
    // period with 800 due and 1000 billed counts even without an action, since its surplus is
    // deleted; rows already done do not.
    bool writesReceivables = false;
    for (const SheetRow& r : sheet.rows)
        if (!r.done && (r.action != Action::None || (!r.commission && r.due < r.billed))) writesReceivables = true;
    if (writesReceivables && closing.blocksCollection(in.today)) throw DbError::refusal(MonthClosing::collectionRefused());

    // The receipt of the make-up lines, on a sheet still free.
    const bool receipt = sheet.receiptMark && !sheet.receipt.isEmpty() && in.recordReceipt;
    if (receipt) {
        // Entries without an item are left out of the total here and of the lines written below,
        // so the sheet's amount equals the sum of its lines.
        Decimal total;
        for (const ReceiptEntry& e : sheet.receipt)
            if (!e.line.项目.isEmpty()) total += e.line.金额;
        // An incomplete choice of sheet makes this false before takeBlank is called, and is
        // refused with the same message as a sheet taken by someone else.
        const bool taken = in.sheetId > 0 && !in.book.isEmpty() && !in.sheetNumber.isEmpty() &&
                           receipts::takeBlank(db, {in.sheetId, in.book, in.sheetNumber},
                                               receipts::SheetIssue()
                                                   .department(in.user.CurrentDeptNo)
                                                   .office(textOrNull(in.office.trimmed()))
                                                   .issued(dateParam(in.today))
                                                   .payer(in.payer.trimmed())
                                                   .contract(textOrNull(in.contractNo.trimmed()))
                                                   .amount(QVariant::fromValue(total))
                                                   .collected(dateParam(in.today))
                                                   .issuer(in.user.CurrentUserName)
                                                   .noPrint(1)
                                                   .collector(in.user.CurrentUserName)
                                                   .method(in.collectionMethod));
        expectOne(taken ? 1 : 0, S("所选票据已被使用，请重新选择票据！"));
        QList<receipts::ReceiptLine> lines;
        for (const ReceiptEntry& e : sheet.receipt)
            if (!e.line.项目.isEmpty()) lines << e.line;
        // The lines follow once the sheet is taken, under the same ID, book and number.
        receipts::writeLines(db, {in.sheetId, in.book, in.sheetNumber}, lines);
    }

    // Make-up rows, then the claim and the refund rows, then the surplus receivables.
    for (const SheetRow& r : sheet.rows)
        if (!r.done && r.action == Action::MakeUp && sheet.receiptMark) writeBack(db, r, in, closing);
    // A claim saved earlier is not written a second time, but its refund rows are still written
    // back. The claim returned is empty in that case.
    if (sheet.refundMark) {
        if (!sheet.refund.isEmpty() && !sheet.claimSaved) result.claim = writeClaim(db, sheet, in.claim);
        for (const SheetRow& r : sheet.rows)
            if (!r.done && r.action == Action::Refund) writeBack(db, r, in, closing);
    }
    // 应收帐删除: periods that need neither but were billed more than is due.
    for (const SheetRow& r : sheet.rows)
        if (!r.done && !r.commission && r.action == Action::None && r.due < r.billed) writeBack(db, r, in, closing);
    // The settlement date, receipt, receivables and claim take effect together here; an exception
    // thrown earlier leaves the function before this commit.
    tx.commit();
    return result;
}

} // namespace ending::settlement
