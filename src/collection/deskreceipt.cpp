#include "collection/deskreceipt.h"

#include "common/db.h"

namespace collection {

namespace {

QVariant idOrNull(qint64 id)
{
    return id ? QVariant(id) : QVariant(QMetaType(QMetaType::LongLong));
}

} // namespace

SheetLink sheetLinkOf(const PayerFields& p)
{
    SheetLink l;
    switch (p.type) {
    case PayerType::Merchant: l.contractNo = p.contractNo.trimmed(); break;
    case PayerType::Household: l.householdId = p.householdKey.trimmed().toLongLong(); break;
    case PayerType::Parking:
        if (p.parkingKind == QStringLiteral("登记"))
            l.parkingRegId = p.parkingKey.trimmed().toLongLong();
        else
            l.parkingSpaceId = p.parkingKey.trimmed().toLongLong();
        break;
    }
    return l;
}

QString missingPayer(const PayerFields& p)
{
    if (!sheetLinkOf(p).isEmpty()) return {};
    switch (p.type) {
    case PayerType::Merchant: return QStringLiteral("请选择合同");
    case PayerType::Household: return QStringLiteral("请选择业主");
    case PayerType::Parking:
        return p.parkingKind == QStringLiteral("登记") ? QStringLiteral("请选择车主") : QStringLiteral("请选择车位业主");
    }
    return {};
}

void setReceiptLines(DeskReceipt& r, const QList<ReceiptLine>& lines)
{
    r.lines.clear();
    for (const ReceiptLine& l : lines)
        if (!l.isBlank()) r.lines << l;
    r.totals = totalsOf(r.lines);
}

bool monthClosedOn(Db& db, const QString& department, const QDate& collectionDate)
{
    return db.exists(QStringLiteral("SELECT 1 FROM 封帐 WHERE 职能部门代号 = ? AND ") + db.dialect().dateKey(QStringLiteral("封帐日期")) +
                         QStringLiteral(" >= ?"),
                     {department, dateKeyOf(collectionDate)});
}

QString storeOtherItemsReceipt(Db& db, const DeskReceipt& r)
{
    if (r.lines.isEmpty()) return QStringLiteral("您没有输入金额");
    if (const QString why = handLinesRefusal(r.lines); !why.isEmpty()) return why;
    for (const ReceiptLine& l : r.lines)
        for (const auto& [what, v, col] : {std::tuple{QStringLiteral("数量"), l.quantity, NumberColumn::Dec},
                                           std::tuple{QStringLiteral("单价"), l.unitPrice, NumberColumn::Dec},
                                           std::tuple{QStringLiteral("金额"), l.amount, NumberColumn::Money}})
            if (const QString why = numberColumnRefusal(what, v, col); !why.isEmpty()) return why;
    const ReceiptTotals totals = totalsOf(r.lines);

    Transaction tx(db);
    if (monthClosedOn(db, r.department, r.collectionDate)) return QStringLiteral("该月已封帐,不能收款!");
    // The sheet is taken only while it is still blank: a second cashier on the same
    // book finds it used and is told so.
    const int taken = db.execute(
        QStringLiteral("UPDATE 票据 SET 开票部门编号 = ?, 合同编号 = COALESCE(?, 合同编号), ZH_ID = COALESCE(?, ZH_ID), "
                       "DJ_ID = COALESCE(?, DJ_ID), CW_ID = COALESCE(?, CW_ID), 开票日期 = ?, 付款人 = ?, 税号 = ?, 地址 = ?, 账号 = ?, "
                       "备注 = ?, 开票人 = ?, 金额 = ?, 税额 = ?, 预开 = ?, 收款日期 = ?, 收款人 = ?, 收款方式 = ? "
                       "WHERE 入库单编号 = ? AND 票据编号 = ? AND 开票日期 IS NULL AND 作废日期 IS NULL"),
        {r.department,
         textOrNull(r.link.contractNo),
         idOrNull(r.link.householdId),
         idOrNull(r.link.parkingRegId),
         idOrNull(r.link.parkingSpaceId),
         dateParam(r.issueDate),
         r.payer,
         textOrNull(r.taxNo),
         textOrNull(r.address),
         textOrNull(r.account),
         textOrNull(r.remark),
         textOrNull(r.issuer),
         QVariant::fromValue(totals.total),
         QVariant::fromValue(totals.tax),
         r.preIssued ? 1 : 0,
         r.preIssued ? QVariant(QMetaType(QMetaType::QString)) : dateParam(r.collectionDate),
         r.preIssued ? QVariant(QMetaType(QMetaType::QString)) : textOrNull(r.collector),
         r.preIssued ? QVariant(QMetaType(QMetaType::QString)) : textOrNull(r.method),
         r.book,
         r.number});
    if (taken != 1) return QStringLiteral("票据%1已被使用或作废，请重新选择票据").arg(r.number);
    PreparedStatement insert(db,
                             QStringLiteral("INSERT INTO 票据开票数据 (票据ID, 票据编号, 入库单编号, 项目, 摘要, 单位, 数量, 单价, 金额, "
                                            "税率, 税额, 不含税单价, 不含税金额, 科目代号, 收费项目代号, 应税科目, 非日常) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"));
    for (const ReceiptLine& l : r.lines)
        insert.execute({r.sheetId, r.number, r.book, textOrNull(l.itemText.trimmed()), textOrNull(l.summary), textOrNull(l.unit),
                        QVariant::fromValue(l.quantity), QVariant::fromValue(l.unitPrice), QVariant::fromValue(l.amount),
                        QVariant::fromValue(l.tax.rate), QVariant::fromValue(l.taxAmount), QVariant::fromValue(l.netUnitPrice),
                        QVariant::fromValue(l.netAmount), textOrNull(l.account), textOrNull(l.itemCode), textOrNull(l.tax.taxAccount)});
    tx.commit();
    return {};
}

} // namespace collection
