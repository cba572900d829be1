#include "vouchers/transfer.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <tuple>

#include "common/db.h"
#include "common/text.h"
#include "receivables/receivablestate.h"
#include "common/session.h"
#include "vouchers/sourcemarks.h"

namespace vouchers {

namespace {

using TransferKey = std::tuple<bool, QString, QString, QString, QString, QString>;

} // namespace

QList<TransferGroup> groupTransfer(const QList<GatheredReceivable>& rows, const QDate& transferDate)
{
    const QString january = transferDate.toString(QStringLiteral("yyyy")) + QStringLiteral("01");
    // Previous years (false sorts after true, so the flag is inverted in the key).
    QMap<TransferKey, Decimal> sums;
    QSet<qint64> seen;
    for (const GatheredReceivable& r : rows) {
        if (seen.contains(r.id)) continue;
        seen.insert(r.id);
        const bool previous = r.collectedMonth < january;
        sums[TransferKey{!previous, r.creditAccount, r.debitAccount, r.itemName, r.creditName, r.debitName}] += r.amount;
    }
    QList<TransferGroup> groups;
    for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
        TransferGroup g;
        g.previousYears = !std::get<0>(it.key());
        g.creditAccount = std::get<1>(it.key());
        g.debitAccount = std::get<2>(it.key());
        g.itemName = std::get<3>(it.key());
        g.creditName = std::get<4>(it.key());
        g.debitName = std::get<5>(it.key());
        g.amount = it.value();
        groups << g;
    }
    return groups;
}

VoucherPages transferPages(const QList<TransferGroup>& groups)
{
    VoucherPages pages;
    for (const TransferGroup& g : groups) {
        VoucherLine debit;
        debit.summary = (g.previousYears ? S("历年预收") : S("今年预收")) + g.itemName + S("款");
        debit.accountCode = g.debitAccount;
        debit.accountName = g.debitName;
        debit.debit = g.amount;
        pages.append(debit);
        VoucherLine credit;
        credit.summary = g.itemName + S("收入");
        credit.accountCode = g.creditAccount;
        credit.accountName = g.creditName;
        credit.credit = g.amount;
        pages.append(credit);
    }
    return pages;
}

QList<GatheredReceivable> gatherTransfer(Db& db, const QString& dept, const QDate& transferDate)
{
    // The accounts of each prepaid item: its income account and, from its first
    // "预收当年" nature row, the prepaid account and the item name; an item missing an
    // account has none and its receivables are left out.
    struct ItemAccounts {
        QString creditAccount, creditName, itemName, debitAccount, debitName;
    };
    QHash<QString, ItemAccounts> accounts;
    QSqlQuery a = db.exec(S("SELECT x.DH, x.对应科目, kc.科目名称, n.收费项目名称, n.对应科目代号, kd.科目名称 FROM SetupSFXM x "
                            "JOIN 财务科目 kc ON kc.科目代号 = x.对应科目 "
                            "JOIN 收款年月性质对应科目设置 n ON n.收费项目代号 = x.DH AND n.性质 = '预收当年' "
                            "JOIN 财务科目 kd ON kd.科目代号 = n.对应科目代号 ORDER BY n.ID"));
    while (a.next()) {
        const QString item = a.value(0).toString();
        if (!accounts.contains(item))
            accounts.insert(item, {a.value(1).toString(), a.value(2).toString(), nullableText(a.value(3)), a.value(4).toString(),
                                   a.value(5).toString()});
    }
    if (accounts.isEmpty()) return {};

    const QDate monthStart(transferDate.year(), transferDate.month(), 1);
    // The month's receivables collected before it (a date compares with the first day
    // at midnight) of a prepaid item and on no transfer voucher, whose payer is a
    // household of a unit in the department's offices or a parking registration of
    // its offices without household or customer. Each payer set is read once and its
    // receivables of the month looked up by the payer's index (household or
    // registration with the month), one part a payer set: as one test of either set,
    // every receivable of the table would be read and tried against both. UNION keeps a
    // receivable that both sets name once, as the single test did.
    const QString monthRows = S("SELECT w.ZJ_ID, %1, w.ZJ_JE, w.ZJ_LX FROM WYZJ w "
                            "WHERE w.ZJ_CNY = ? AND %3 AND %2 "
                            "AND w.ZJ_LX IN (SELECT 收费项目代号 FROM 收款年月性质对应科目设置 WHERE 性质 LIKE '预收%') AND ")
                              .arg(db.dialect().monthKey(QStringLiteral("w.ZJ_SKRQ")),
                                   receivables::lacks(receivables::Mark::Booked, QStringLiteral("w")),
                                   receivables::hadBefore(receivables::Mark::Collected, QStringLiteral("w")));
    const QString sql =
        monthRows + S("w.ZH_ID IN (SELECT y.ZH_ID FROM 设置管理处 g JOIN 楼表 l ON l.管理处 = g.GYD_DH JOIN 室表 s ON s.L_ID = l.L_ID "
                  "JOIN 业主表 y ON y.S_ID = s.S_ID WHERE g.对应部门代号 = ?) UNION ")
        + monthRows + S("w.DJ_ID IN (SELECT d.登记ID FROM 设置管理处 g JOIN 车位申请登记表 d ON d.管理处 = g.GYD_DH "
                    "WHERE g.对应部门代号 = ? AND COALESCE(d.ZH_ID, 0) = 0 AND COALESCE(d.客户编号, '') = '') ORDER BY 1");
    const QVariantList part{monthKeyOf(transferDate), dateParam(monthStart), dept};
    // Kept prepared: a screen gathers again and again, and the server plans the parts
    // once instead of at each gathering.
    QList<GatheredReceivable> rows;
    db.runKept(sql, part + part, [&](QSqlQuery& q) {
        while (q.next()) {
            const auto found = accounts.constFind(q.value(3).toString());
            if (found == accounts.cend()) continue;
            GatheredReceivable r;
            r.id = q.value(0).toLongLong();
            r.collectedMonth = q.value(1).toString();
            r.amount = Decimal::fromVariant(q.value(2));
            r.creditAccount = found->creditAccount;
            r.creditName = found->creditName;
            r.itemName = found->itemName;
            r.debitAccount = found->debitAccount;
            r.debitName = found->debitName;
            rows << r;
        }
    });
    return rows;
}

TransferDraft draftTransfer(Db& db, const QString& dept, const QDate& transferDate)
{
    TransferDraft d;
    d.date = transferDate;
    QSqlQuery q = db.exec(S("SELECT DISTINCT 收费项目代号 FROM 收款年月性质对应科目设置 WHERE 性质 LIKE '预收%' ORDER BY 收费项目代号"));
    while (q.next()) d.prepaidItems << q.value(0).toString();
    if (d.prepaidItems.isEmpty()) return d;
    const QList<GatheredReceivable> rows = gatherTransfer(db, dept, transferDate);
    d.groups = groupTransfer(rows, transferDate);
    d.pages = transferPages(d.groups);
    QSet<qint64> seen;
    for (const GatheredReceivable& r : rows)
        if (!seen.contains(r.id)) {
            seen.insert(r.id);
            d.receivables << r.id;
        }
    return d;
}

SavedVoucher saveTransfer(Db& db, const TransferDraft& draft, const Session& user)
{
    if (draft.isEmpty()) throw DbError::refusal(S("没有可保存的转帐凭证数据！"));
    Transaction tx(db);
    VoucherHeader h;
    h.kind = VoucherKind::Transfer;
    h.date = draft.date;
    h.dept = user.CurrentDeptNo;
    h.method = QStringLiteral("");
    h.maker = user.CurrentUserName;
    const SavedVoucher saved = insertVoucher(db, h, draft.pages);
    const int marked = marks::markTransferred(db, draft.receivables, saved.number.text);
    if (marked != draft.receivables.size())
        throw DbError::refusal(
            S("有 %1 笔应收帐款在获取数据后已转帐到其他凭证，本凭证未保存。请重新获取数据！").arg(draft.receivables.size() - marked));
    tx.commit();
    return saved;
}

} // namespace vouchers
