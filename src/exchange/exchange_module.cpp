/*
 * Registers the receipt exchange with the application and supplies the rows it is demonstrated on.
 * exchangeModule returns a description whose hooks run later: a schema step, a screen factory and
 * the demo. The schema step has to run before the demo, because the demo writes 类别, the column
 * that step adds. Inside the demo the book, its sheets, the lines and the issue data follow one
 * another, since later statements look up or name the earlier rows.
 */
#include "exchange/exchange_module.h"

#include <QDateTime>

#include "common/db.h"
#include "receipts/receiptstore.h"
#include "receipts/sheettransitions.h"
#include "common/schema.h"
#include "exchange/frm票据调换处理.h"
#include "common/text.h"

namespace {

// The kind word of a receipt type (发票, 收据, ...), kept by the book registration program.
void addTypeCategory(Db& db)
{
    schema::addColumn(db, S("票据类型"), S("类别"), S("{text}"));
}

// A book of special VAT invoices (its own type beside the invoicing demo's) of the
// demo department with four receipts issued from it some weeks ago, and the receipt
// type's kind word. The exchanges issue their new invoices in the demo's mall office
// (35, the reference demo's office of kind 3; its tax mapping comes with the
// collection demo, its invoicing folders and numbering with the invoicing demo).
void demo(Db& db)
{
    db.execute(S("UPDATE 票据类型 SET 类别 = '收据' WHERE 票据类型代号 = 'SJ'"));
    // 定额 0 is what lets receiptTypes list this type, and 行数 8 is the value typeLineLimit reads for
    // it. The kind word 发票 leaves it at the default KindInvoice there.
    db.execute(S("INSERT INTO 票据类型 (票据类型代号, 票据类型, 行数, 定额, 类别) VALUES ('ZZ', '增值税专用发票', 8, 0, '发票')"));
    db.execute(S("INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 入库时间) VALUES ('ZZ0001', 'ZZ', ?)"), {QDate::currentDate()});
    db.execute(S("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('LY3301', '0101')"));
    db.execute(S("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('LY3301', 'ZZ0001')"));
    QList<QVariantList> sheets;
    // Numbers are text padded to eight digits, so 1 becomes 00000001 and 40 becomes 00000040. The
    // receipts below name their sheets by this exact text. Four of the sheets get issued, which
    // leaves 36 for trying exchanges.
    for (int i = 1; i <= 40; ++i) sheets << QVariantList{S("ZZ0001"), QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'))};
    receipts::addSheets(db, sheets);

    struct Line {
        const char* item;
        const char* code;
        const char* summary;
        const char* quantity;
        const char* price;
        const char* amount;
        const char* rate;
        const char* tax;
    };
    struct Receipt {
        const char* number;
        const char* payer;
        const char* taxNo;
        const char* method;
        int daysAgo;
        QList<Line> lines;
    };
    // Line amounts include the tax: 2 × 10900 = 21800.00, of which 21800.00 / 1.09 × 0.09 =
    // 1800.00 is tax. Nothing in this function recalculates them, so a changed price or rate needs
    // its amount and tax changed by hand.
    const QList<Receipt> receipts = {
        {"00000001",
         "杭州恒远贸易有限公司",
         "91330100MA2AXXXX1A",
         "银行转账",
         20,
         {{"租金", "01", "202401,202402", "2", "10900", "21800.00", "0.09", "1800.00"},
          {"物业管理费", "02", "202401,202402", "2", "1060", "2120.00", "0.06", "120.00"}}},
        {"00000002",
         "浙江乐购餐饮管理有限公司",
         "91330106MA2BYYYY2B",
         "现金",
         15,
         {{"物业管理费", "02", "202401,202402,202403", "3", "530", "1590.00", "0.06", "90.00"}}},
        {"00000003", "周建国", nullptr, "现金", 12, {{"水费", "04", "202403", "1", "126.5", "126.50", "0.09", "10.44"}}},
        {"00000004",
         "杭州恒远贸易有限公司",
         "91330100MA2AXXXX1A",
         "刷卡",
         9,
         {{"电费", "03", "202403", "1", "1130", "1130.00", "0.13", "130.00"}}},
    };
    for (const Receipt& r : receipts) {
        const qint64 id = db.scalar(S("SELECT ID FROM 票据 WHERE 入库单编号 = 'ZZ0001' AND 票据编号 = ?"), {S(r.number)}).toLongLong();
        // The sheet carries the sums of its lines: the first receipt gets 21800.00 + 2120.00 =
        // 23920.00 with 1800.00 + 120.00 = 1920.00 tax.
        Decimal amount, tax;
        for (const Line& l : r.lines) {
            amount += Decimal::fromText(S(l.amount));
            tax += Decimal::fromText(S(l.tax));
            // The local list named receipts does not hide the namespace here, because name lookup
            // before :: ignores variables.
            receipts::ReceiptLine line;
            line.项目 = S(l.item);
            line.摘要 = S(l.summary);
            line.单位 = S("月");
            line.数量 = Decimal::fromText(S(l.quantity));
            line.单价 = Decimal::fromText(S(l.price));
            line.金额 = Decimal::fromText(S(l.amount));
            line.税率 = Decimal::fromText(S(l.rate));
            line.税额 = Decimal::fromText(S(l.tax));
            line.科目代号 = S("510101");
            line.收费项目代号 = S(l.code);
            line.应税科目 = S("222101");
            receipts::writeLines(db, {id, S("ZZ0001"), S(r.number)}, {line});
        }
        const QDateTime when(QDate::currentDate().addDays(-r.daysAgo), QTime(10, 0));
        // Runs after the line loop because it needs the finished totals. A receipt without a tax
        // number passes an empty QVariant, not an empty string, and its null pointer never reaches
        // S().
        receipts::fillSheet(db, id,
                            receipts::SheetIssue()
                                .department(S("0101"))
                                .issued(dateTimeParam(when))
                                .collected(dateTimeParam(when))
                                .payer(S(r.payer))
                                .taxNumber(r.taxNo ? QVariant(S(r.taxNo)) : QVariant())
                                .amount(QVariant::fromValue(amount))
                                .tax(QVariant::fromValue(tax))
                                .issuer(S("管理员"))
                                .collector(S("管理员"))
                                .method(S(r.method))
                                .office(S("32")));
    }
}

} // namespace

AreaModule exchangeModule()
{
    AreaModule m;
    m.name = QStringLiteral("exchange");
    m.schema = [](SchemaRegistry& r) { r.step(QStringLiteral("exchange"), 1, QStringLiteral("receipt type kind word"), addTypeCategory); };
    m.screens = [](ScreenRegistry& r) { r.add(QStringLiteral("frm票据调换处理"), [] { return new frm票据调换处理; }); };
    m.demo = demo;
    return m;
}
