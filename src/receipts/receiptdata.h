#pragma once
// One receipt as a collecting screen hands it to the receipt printer: plain values
// with exact money, built by the front desk, bulk collection or receipt exchange.
// The printer hands back what it stored and printed, or that it was cancelled.
#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "common/decimal.h"

class Db;

namespace receipts {

// Which screen collects: decides how the tax rate and tax are written on the sheet.
enum class ReceiptSource { FrontDesk, BulkCollection, InternalExchange };

// One line of a receipt (票据开票数据): what every collecting road hands to the receipt
// store, whichever screen built it.
struct ReceiptLine {
    QString 项目;
    QString 摘要;
    QString 单位;
    Decimal 数量;
    Decimal 单价;
    Decimal 金额; // tax included
    Decimal 税率; // a fraction: 0.05 is 5 %
    Decimal 税额;
    std::optional<Decimal> 不含税单价; // stored only where the road works them out
    std::optional<Decimal> 不含税金额;
    QString 科目代号;
    QString 应税科目;
    QString 收费项目代号;
    bool 非日常 = false; // a line entered by hand rather than built from receivables
    // Not stored: the tax device's goods code and name of the line's fee item (SKDH,
    // SKXM), which a tax invoice and an e-invoice carry; and, on a line built from
    // ticked receivables, those receivables (ZJ_ID, grid order), which the collection
    // books against the line.
    QString goodsCode;
    QString goodsName;
    QList<qint64> receivables;
    // A line may carry only its amount: a settlement's lines keep 单位, 数量 and 单价
    // empty, deposit and settlement lines 税率 and 税额.
    bool hasQuantities = true;
    bool hasRate = true;
    bool hasTax = true;
    // The quantity, unit price and amount as the calling screen's grid shows them: the
    // internal exchange's sheet prints them as they stand. Not stored.
    struct ShownFigures {
        QString 数量;
        QString 单价;
        QString 金额;
    };
    std::optional<ShownFigures> shown;
};

struct ReceiptData {
    ReceiptSource source = ReceiptSource::FrontDesk;
    QString layoutName;    // the department's receipt layout to print on
    QString paymentMethod; // 收款方式
    QDate issueDate;       // 开票日期
    QDate collectionDate;  // 收款日期 (not stored for a pre-issued receipt)
    bool preIssued = false;
    Decimal tax;         // the receipt's total tax
    QString payer;       // 付款人
    QString address;     // 地址
    QString accountName; // 户名
    QString remark;      // 备注
    QString taxNumber;   // 税号, the buyer's tax number
    QString office;      // 管理处, the management office that collects
    QString contractNo;  // 合同编号, the tenant contract the receipt is for; empty for other payers
    // Payer links; 0 when the receipt has none.
    qint64 householdId = 0;    // ZH_ID
    qint64 parkingRegId = 0;   // DJ_ID
    qint64 parkingSpaceId = 0; // CW_ID
    QList<ReceiptLine> lines;
    // The collection the receipt settles, booked by the receipt store inside the
    // transaction that stores the receipt, once its row and lines are written (sheet
    // ID, book, number): the receipt and its receivables are written together or not
    // at all, before anything is printed. A DbError thrown there (a refusal) stores
    // nothing. Empty for a receipt that settles nothing.
    std::function<void(Db&, qint64 sheetId, const QString& book, const QString& number)> bookInside;

    // The receipt's total: the sum of its line amounts.
    Decimal total() const
    {
        Decimal t;
        for (const ReceiptLine& l : lines) t += l.金额;
        return t;
    }
};

// What the printer hands back: the stored and confirmed receipt, or a cancel.
struct ReceiptHandBack {
    bool printed = false; // false: closed without a confirmed receipt
    QString book;         // 入库单编号
    QString number;       // 票据编号
    qint64 sheetId = 0;   // 票据.ID
    bool cancelled() const { return !printed; }
};

} // namespace receipts
