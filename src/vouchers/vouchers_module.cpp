#include "vouchers/vouchers_module.h"

#include <QDate>
#include <QSqlQuery>

#include "collection/claimprint.h"
#include "collection/claims.h"
#include "common/db.h"
#include "common/text.h"
#include "common/schema.h"
#include "common/session.h"
#include "common/windowhost.h"
#include "receipts/receiptstore.h"
#include "receipts/sheettransitions.h"
#include "receivables/receivablewriter.h"
#include "vouchers/frm一事一报凭证打印.h"
#include "vouchers/frm收入凭证.h"
#include "vouchers/frm财务凭证打印.h"
#include "vouchers/incomedraft.h"
#include "vouchers/transfer.h"
#include "vouchers/voucherrecords.h"

namespace {

// The voucher header, its account lines (in the order they were saved) and the
// receipts attached to an income voucher. Numbers and serials are unique keys.
void createVoucherTables(Db& db)
{
    schema::createTable(db, S("收入凭证"),
                        S("CREATE TABLE 收入凭证 (ID {id}, 凭证编号 {text} NOT NULL UNIQUE, 流水号 {bigint} NOT NULL UNIQUE, "
                          "收款部门编号 {text}, 凭证日期 {date}, 收款方式 {text}, 摘要 {text}, 金额 {money}, 借方金额 {money}, "
                          "制单人 {text}, 转帐 {int}, 交审日期 {date}, 审批日期 {date}, 审批同意 {int}, 作废日期 {date}, 打印 {bool})"));
    schema::createIndex(db, S("ix_收入凭证_部门"), S("收入凭证"), S("收款部门编号, 凭证编号"));
    schema::createTable(db, S("收入凭证明细"),
                        S("CREATE TABLE 收入凭证明细 (ID {id}, 凭证ID {int} NOT NULL, 序号 {int} NOT NULL, 摘要 {text}, 科目代号 {text}, "
                          "科目名称 {text}, 贷方金额 {money}, 借方金额 {money})"));
    schema::createIndex(db, S("ix_收入凭证明细_凭证"), S("收入凭证明细"), S("凭证ID, 序号"));
    schema::createTable(db, S("收入凭证附件清单"),
                        S("CREATE TABLE 收入凭证附件清单 (ID {id}, 凭证ID {int} NOT NULL, 票据本编号 {text}, 票据编号 {text}, 付款人 {text}, "
                          "开票日期 {text}, 金额 {money}, 税额 {money}, 开票人 {text}, 收款人 {text}, 收款日期 {text})"));
    schema::createIndex(db, S("ix_收入凭证附件清单_凭证"), S("收入凭证附件清单"), S("凭证ID"));
}

// What the vouchers read of tables kept by other programs: the ledger account of each
// fee item per charge-month nature, and the handling fee of a payment method. (The
// receipt's voucher of its output tax, and the voucher numbers that receipts and
// receivables carry indexed where set, are made by the receipts and the receivables.)
void createVoucherSources(Db& db)
{
    schema::createTable(db, S("收款年月性质对应科目设置"),
                        S("CREATE TABLE 收款年月性质对应科目设置 (ID {id}, 收费项目代号 {text} NOT NULL, 收费项目名称 {text}, "
                          "性质 {text} NOT NULL, 对应科目代号 {text})"));
    schema::createIndex(db, S("ix_收款年月性质对应科目设置_项目"), S("收款年月性质对应科目设置"), S("收费项目代号, 性质"));
    schema::addColumn(db, S("收款方式列表"), S("手续费"), S("{int}"));
    schema::addColumn(db, S("收款方式列表"), S("费率"), S("{dec}"));
    schema::addColumn(db, S("收款方式列表"), S("对应科目"), S("{text}"));
}

// The approval steps of payment claims, recorded by the approving program, and the
// staff number of a post's holder, which the one-matter-one-report sheet names.
void createClaimApprovals(Db& db)
{
    schema::createTable(db, S("报销单审批"),
                        S("CREATE TABLE 报销单审批 (ID {id}, 报销单ID {bigint} NOT NULL, 部门代号 {text}, 岗位代号 {text}, 审批意见 {text}, "
                          "同意 {int}, 审批日期 {date}, 审批环节序号 {int}, 审批人 {text}, 层次 {text})"));
    schema::createIndex(db, S("ix_报销单审批_报销单"), S("报销单审批"), S("报销单ID, 审批环节序号"));
    schema::addColumn(db, S("岗位信息new"), S("工号"), S("{text}"));
}

void incomeDemo(Db& db);
void longIncomeDemo(Db& db);
void claimDemo(Db& db);

// Accounts, natures and a card method with its fee; household electricity paid
// before its month (the parking path is the same query; its demo rows are left
// as the parking screens show them); this month's transfer voucher voided and
// saved again and submitted; last and next month's prepaid receivables left to draft.
void demo(Db& db)
{
    db.execute(S("INSERT INTO 财务科目 (科目代号, 科目名称, 上级科目代号) VALUES "
                 "('2203', '预收账款', NULL), ('220301', '预收物业管理费', '2203'), ('220302', '预收停车费', '2203'), "
                 "('220303', '预收水费', '2203'), ('220304', '预收电费', '2203'), ('220305', '预收租金', '2203'), "
                 "('6603', '财务费用', NULL), ('660301', '手续费', '6603')"));
    // Every fee item the demo collects has an account for each nature: its own income
    // account for this year's and past years' months, the prepayment account of its kind
    // for later ones; a deposit stays on its own account whatever its month.
    const struct {
        const char* item;
        const char* prepaid;
    } prepaid[] = {{"01", "220305"}, {"02", "220301"}, {"06", "220302"}, {"04", "220303"}, {"03", "220304"}, {"82", "220301"}};
    QList<QVariantList> natures;
    QSqlQuery items = db.exec(S("SELECT DH, XM, 对应科目 FROM SetupSFXM ORDER BY DH"));
    while (items.next()) {
        const QString item = items.value(0).toString();
        const QString income = items.value(2).toString();
        QString ahead = income;
        for (const auto& p : prepaid)
            if (item == QLatin1String(p.item)) ahead = S(p.prepaid);
        for (const char* nature : {"收当年", "收历年"}) natures << QVariantList{item, items.value(1), S(nature), income};
        for (const char* nature : {"预收当年", "预收明年"}) natures << QVariantList{item, items.value(1), S(nature), ahead};
    }
    items.finish();
    db.insertRows(S("收款年月性质对应科目设置"), {S("收费项目代号"), S("收费项目名称"), S("性质"), S("对应科目代号")}, natures);
    db.execute(S("UPDATE 收款方式列表 SET 手续费 = 1, 费率 = 0.006, 对应科目 = '660301' WHERE 收款方式 = '刷卡'"));
    db.execute(S("UPDATE 收款方式列表 SET 手续费 = 1, 对应科目 = '660301' WHERE 收款方式 = '微信'"));
    db.execute(S("UPDATE 收款方式列表 SET 手续费 = 0 WHERE 手续费 IS NULL"));

    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    const QDate paidThisMonth = first.addDays(std::min(today.day(), 28) - 1);
    // Electricity of the households paid ahead: last month's in the month before it,
    // this month's last month, next month's this month (one household's a year ago).
    // New rows of their own: the households' open fees and water stay as they are.
    QList<QVariantList> rows;
    QSqlQuery households = db.exec(S("SELECT ZH_ID FROM 业主表 WHERE ZH_ID IN (SELECT ZH_ID FROM WYZJ) ORDER BY ZH_ID"));
    for (int h = 0; households.next(); ++h) {
        for (int m = -1; m <= 1; ++m) {
            const QDate month = first.addMonths(m);
            const QDate paid = m == 1 ? (h == 0 ? first.addYears(-1).addDays(9) : paidThisMonth) : month.addMonths(-1).addDays(5);
            rows << QVariantList{S("03"), monthKeyOf(month), monthKeyOf(month), S("420"), households.value(0), QVariant(),
                                 dateTimeParam(QDateTime(paid, QTime(10, 30))), S("管理员"), S("现金")};
        }
    }
    receivables::addReceivables(db, {S("ZJ_LX"), S("ZJ_CNY"), S("ZJ_NY"), S("ZJ_JE"), S("ZH_ID"), S("DJ_ID"), S("ZJ_SKRQ"), S("收款人"), S("收款方式")},
                                rows);

    Session user;
    user.CurrentDeptNo = QStringLiteral("0101");
    user.CurrentUserName = S("管理员");
    auto transfer = [&](const QDate& month) -> qint64 {
        const vouchers::TransferDraft d = vouchers::draftTransfer(db, user.CurrentDeptNo, month);
        if (d.isEmpty()) return 0;
        return vouchers::saveTransfer(db, d, user).id;
    };
    // This month's transfer saved and voided, then saved again and submitted.
    if (const qint64 voided = transfer(first)) vouchers::voidVoucher(db, voided, today);
    if (const qint64 submitted = transfer(first)) vouchers::submitVoucher(db, submitted, today);
    incomeDemo(db);
    longIncomeDemo(db);
    claimDemo(db);
}

// A stored income voucher of ten lines, two pages long: one receipt of the month
// before last with nine lines on accounts of their own, booked with its output tax.
void longIncomeDemo(Db& db)
{
    const QString dept = QStringLiteral("0101");
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    const QDateTime issued(first.addMonths(-2).addDays(14), QTime(11, 0));
    const struct {
        const char* text;
        const char* account;
        int amount;
    } lines[] = {{"租金", "510101", 6000},           {"物业管理费", "510102", 1800}, {"预收物业管理费", "220301", 900},
                 {"预收停车费", "220302", 300},      {"预收水费", "220303", 120},    {"预收电费", "220304", 480},
                 {"装修押金", "2241", 2000},          {"刷卡手续费补收", "660301", 12}, {"其他应付款项", "2241", 150}};
    Decimal total, tax;
    QList<receipts::ReceiptLine> written;
    for (const auto& l : lines) {
        receipts::ReceiptLine r;
        r.项目 = S(l.text);
        r.数量 = Decimal(1);
        r.单价 = Decimal(l.amount);
        r.金额 = Decimal(l.amount);
        r.税额 = (Decimal(l.amount) * Decimal::fromText(QStringLiteral("0.06")) / Decimal::fromText(QStringLiteral("1.06"))).round(2);
        r.科目代号 = S(l.account);
        r.应税科目 = QStringLiteral("222101");
        r.非日常 = true;
        r.hasRate = false;
        total += r.金额;
        tax += r.税额;
        written << r;
    }
    const QString number = QStringLiteral("000901");
    const qint64 id = receipts::addSheet(db, QStringLiteral("PZ0001"), number,
                                         {{QStringLiteral("开票部门编号"), dept},
                                          {QStringLiteral("开票日期"), dateTimeParam(issued)},
                                          {QStringLiteral("收款日期"), dateTimeParam(issued)},
                                          {QStringLiteral("收款方式"), S("现金")},
                                          {QStringLiteral("付款人"), S("浙江乐购餐饮管理有限公司")},
                                          {QStringLiteral("金额"), QVariant::fromValue(total)},
                                          {QStringLiteral("税额"), QVariant::fromValue(tax)},
                                          {QStringLiteral("开票人"), S("管理员")},
                                          {QStringLiteral("收款人"), S("管理员")},
                                          {QStringLiteral("预开"), 0}});
    receipts::writeLines(db, receipts::SheetKey{id, QStringLiteral("PZ0001"), number}, written);
    Session user;
    user.CurrentDeptNo = dept;
    user.CurrentUserName = S("管理员");
    vouchers::IncomeDraftInput in;
    in.dept = dept;
    in.cutOff = first.addMonths(-1).addDays(-1);
    in.methodText = S("现金");
    in.methods = {S("现金")};
    const vouchers::IncomeDraft draft = vouchers::draftIncome(db, in);
    if (!draft.isEmpty()) vouchers::saveIncome(db, draft, user, today);
}

// A refund claim of seven lines with attachments, paid by bank transfer, approved in
// three steps on two levels by the holders of the department's posts.
void claimDemo(Db& db)
{
    // The finance department approves claims: its accountant and its manager, who
    // took over the accountant's post before moving up.
    db.execute(S("INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 职能部门类别代号) VALUES ('0105', '财务部', '01')"));
    db.execute(S("INSERT INTO 上级部门new (职能部门编号, 上级部门编号, 起始日期) VALUES ('0105', '0101', '2020-01-01')"));
    db.execute(S("INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号, 岗位类别代号, 工号) VALUES "
                 "('P21', '财务经理', '0105', '01', '0012'), ('P22', '会计', '0105', '01', '0011')"));
    db.execute(S("INSERT INTO 员工档案 (工号, 姓名) VALUES ('0011', '陈静'), ('0012', '刘洋')"));
    db.execute(S("INSERT INTO 岗位员工new (员工代号, 岗位代号, 主要岗位, 入岗日期, 离岗日期) VALUES "
                 "('0012', 'P22', 1, '2019-03-01', '2021-12-31'), ('0011', 'P22', 1, '2022-01-01', NULL), ('0012', 'P21', 1, '2022-01-01', NULL)"));
    db.execute(S("UPDATE 岗位信息new SET 工号 = '0002' WHERE 岗位代号 = 'P11'"));

    const QDate today = QDate::currentDate();
    collection::claims::Claim c;
    c.form = collection::claims::departmentForm(S("0101"));
    c.voucherYear = today.year();
    c.deptNo = S("0101");
    c.category = S("退款");
    c.budgetKind = S("预算外");
    c.paymentMethod = S("网上银行");
    c.claimKind = S("退款");
    c.maker = S("管理员");
    c.claimant = S("孙立");
    c.claimDate = today.addDays(-3);
    c.submitDate = today.addDays(-3);
    c.oneMatter = 1;
    c.payeeName = S("杭州恒远贸易有限公司");
    c.payeeBank = S("工商银行杭州中山支行");
    c.payeeAccount = S("1202020109900123456");
    c.contractNo = S("HT32-2024-018");
    c.contractName = S("中心商场B201商铺租赁合同");
    c.partyB = S("杭州恒远贸易有限公司");
    c.issuer = S("杭州恒远贸易有限公司");
    c.reason = S("租赁合同提前终止，经双方确认结算，退还已预收的租金、物业管理费、停车费、水电费及押金。\r\n"
                 "退款已按结算单核对无误，请予审批。");
    c.requested = Decimal(8350);
    c.operatorNo = S("admin");
    c.updated = QDateTime(today, QTime(9, 0));
    const struct {
        const char* account;
        const char* summary;
        int amount;
    } lines[] = {{"510101", "退还预收租金", 3000},           {"510102", "退还预收物业管理费", 1200}, {"220302", "退还预收停车费", 600},
                 {"220303", "退还预收水费", 150},            {"220304", "退还预收电费", 400},        {"2241", "退还装修押金", 2000},
                 {"2241", "退还租赁保证金（按合同第十二条约定）", 1000}};
    for (const auto& l : lines)
        c.lines << collection::claims::ClaimLine{S(l.account), S(l.summary), Decimal(l.amount), S("收据"), S("退款依据")};
    const collection::claims::WrittenClaim w = collection::claims::writeClaim(db, c);
    db.execute(S("UPDATE 报销单表 SET 甲方 = '商业管理部', 相关签报 = '商管签〔2024〕18号', 预算 = 50000, 预算余额 = 41650 "
                 "WHERE 报销单ID = ?"),
               {w.id});
    const struct {
        const char* dept;
        const char* post;
        const char* level;
        int order;
        int daysAgo;
    } steps[] = {{"0103", "P11", "部门审核", 1, 2}, {"0105", "P22", "财务审核", 2, 1}, {"0105", "P21", "财务审核", 3, 1}};
    for (const auto& s : steps)
        db.execute(S("INSERT INTO 报销单审批 (报销单ID, 部门代号, 岗位代号, 审批意见, 同意, 审批日期, 审批环节序号, 层次) "
                     "VALUES (?, ?, ?, '同意', 1, ?, ?, ?)"),
                   {w.id, S(s.dept), S(s.post), dateParam(today.addDays(-s.daysAgo)), s.order, S(s.level)});
}

// Receipts of the department for the income vouchers, each with a line of rent and
// one of the management fee outside the daily fees and the output tax of both: last
// month's collections (a book of fixed-value sheets among them) booked on a saved
// voucher; this month two payments, a card payment, one paid and refunded, one of
// last month refunded, one exchanged for an invoice, one replaced by a new receipt
// and fixed-value sheets, left for the next draft with the receipts the desk issued
// ahead of payment.
void incomeDemo(Db& db)
{
    const QString dept = QStringLiteral("0101");
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    const QDate lastMonth = first.addDays(-12);
    db.execute(S("INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 入库时间) VALUES ('PZ0001', 'YK', ?), ('DE0002', 'DE10', ?)"),
               {dateParam(lastMonth), dateParam(lastMonth)});
    const QStringList payers{S("杭州恒远贸易有限公司"), S("浙江乐购餐饮管理有限公司"), S("周建国"), S("孙立")};
    int serial = 0;
    auto sheet = [&](const QString& book, const QDateTime& issued, const QDateTime& collected, const QString& method, int rent) {
        const QString number = QStringLiteral("%1").arg(++serial, 6, 10, QLatin1Char('0'));
        const bool fixed = book == QLatin1String("DE0002");
        const Decimal rentTax = fixed ? Decimal() : (Decimal(rent) * Decimal::fromText(QStringLiteral("0.09")) / Decimal::fromText(QStringLiteral("1.09"))).round(2);
        const Decimal fee = fixed ? Decimal() : Decimal(rent / 10);
        const Decimal feeTax = (fee * Decimal::fromText(QStringLiteral("0.06")) / Decimal::fromText(QStringLiteral("1.06"))).round(2);
        const QString payer = payers.at(serial % payers.size());
        const QVariant noValue;
        const qint64 id = receipts::addSheet(db, book, number);
        receipts::fillSheet(db, id,
                            receipts::SheetIssue()
                                .department(dept)
                                .issued(dateTimeParam(issued))
                                .collected(collected.isValid() ? dateTimeParam(collected) : noValue)
                                .method(method)
                                .payer(fixed ? S("散客") : payer)
                                .address(fixed ? noValue : QVariant(S("中心路1号")))
                                .amount(QVariant::fromValue(Decimal(rent) + fee))
                                .tax(QVariant::fromValue(rentTax + feeTax))
                                .issuer(S("管理员"))
                                .collector(collected.isValid() ? QVariant(S("管理员")) : noValue)
                                .preIssued(0));
        const struct {
            const char* text;
            const char* account;
            Decimal amount, tax;
        } lines[] = {{"租金", "510101", Decimal(rent), rentTax}, {"物业管理费", "510102", fee, feeTax}};
        QList<receipts::ReceiptLine> written;
        for (const auto& l : lines) {
            if (l.amount.isZero()) continue;
            receipts::ReceiptLine r;
            r.项目 = S(l.text);
            r.数量 = Decimal(1);
            r.单价 = l.amount;
            r.金额 = l.amount;
            r.税额 = l.tax;
            r.科目代号 = S(l.account);
            r.应税科目 = QStringLiteral("222101");
            r.非日常 = true;
            r.hasRate = false;
            written << r;
        }
        receipts::writeLines(db, receipts::SheetKey{id, book, number}, written);
        return std::pair{id, number};
    };
    const QDateTime lm(lastMonth, QTime(10, 0));
    const auto refundLater = sheet(QStringLiteral("PZ0001"), lm, lm, S("现金"), 3000);
    const auto exchangeLater = sheet(QStringLiteral("PZ0001"), lm, lm, S("现金"), 5000);
    const auto replaceLater = sheet(QStringLiteral("PZ0001"), lm, lm, S("现金"), 2000);
    for (int i = 0; i < 3; ++i) sheet(QStringLiteral("DE0002"), lm, lm, S("现金"), 10);

    Session user;
    user.CurrentDeptNo = dept;
    user.CurrentUserName = S("管理员");
    vouchers::IncomeDraftInput in;
    in.dept = dept;
    in.cutOff = first.addDays(-1);
    in.methodText = S("现金");
    in.methods = {S("现金")};
    const vouchers::IncomeDraft booked = vouchers::draftIncome(db, in);
    if (!booked.isEmpty()) vouchers::saveIncome(db, booked, user, today);

    // This month: dates up to today.
    auto day = [&](int back) { return QDateTime(std::max(first, today.addDays(-back)), QTime(9, 30)); };
    sheet(QStringLiteral("PZ0001"), day(2), day(2), S("现金"), 8000);
    sheet(QStringLiteral("PZ0001"), day(1), day(1), S("现金"), 1200);
    sheet(QStringLiteral("PZ0001"), day(1), day(1), S("刷卡"), 4000);
    const auto refundedNow = sheet(QStringLiteral("PZ0001"), day(4), day(4), S("现金"), 1500);
    receipts::markRefunded(db, QStringLiteral("PZ0001"), refundedNow.second, dateTimeParam(day(1)));
    receipts::markRefunded(db, QStringLiteral("PZ0001"), refundLater.second, dateTimeParam(day(0)));
    // Exchanged for an invoice of a book the demo keeps no sheets of, named by book and number.
    receipts::markExchangedInternally(db, QStringLiteral("PZ0001"), exchangeLater.second, dateTimeParam(day(1)), S("FP0001"),
                                      S("00000001"));
    receipts::markExchanged(db, QStringLiteral("PZ0001"), replaceLater.second, dateTimeParam(day(2)));
    const auto replacement = sheet(QStringLiteral("PZ0001"), day(2), day(2), S("现金"), 2000);
    receipts::markReplacing(db, replacement.first, QStringLiteral("PZ0001"), replaceLater.second);
    for (int i = 0; i < 4; ++i) sheet(QStringLiteral("DE0002"), day(1), day(1), S("现金"), 10);
}

// The settlement's road to the claim print windows: the voucher window modal over
// the main window, the sheet a child window of it.
bool openClaimPrint(const QString& formName, qint64 claimId)
{
    if (formName == S("frm财务凭证打印")) {
        frm财务凭证打印 w(WindowHost::instance() ? WindowHost::instance()->mainWindow() : nullptr);
        w.openClaim(claimId);
        w.exec();
        return true;
    }
    if (formName == S("frm一事一报凭证打印")) {
        auto* w = new frm一事一报凭证打印;
        w->setClaim(claimId);
        showChildWindow(w);
        return true;
    }
    return false;
}

} // namespace

AreaModule vouchersModule()
{
    AreaModule m;
    m.name = QStringLiteral("vouchers");
    m.schema = [](SchemaRegistry& r) {
        r.step(QStringLiteral("vouchers"), 1, QStringLiteral("voucher tables"), createVoucherTables);
        r.step(QStringLiteral("vouchers"), 2, QStringLiteral("voucher sources"), createVoucherSources);
        // Steps 3 and 5 indexed the receipt sheets, which the receipts' step that adopts
        // them indexes now; the numbers stay taken.
        r.step(QStringLiteral("vouchers"), 3, QStringLiteral("income draft indexes"), [](Db&) {});
        r.step(QStringLiteral("vouchers"), 4, QStringLiteral("claim approval steps and post holders"), createClaimApprovals);
        r.step(QStringLiteral("vouchers"), 5, QStringLiteral("receipts by exchange day"), [](Db&) {});
    };
    m.screens = [](ScreenRegistry& r) {
        r.add(QStringLiteral("frm收入凭证"), [] { return new frm收入凭证; });
        r.add(S("frm财务凭证打印"), [] { return new frm财务凭证打印; });
        r.add(S("frm一事一报凭证打印"), [] { return new frm一事一报凭证打印; });
        collection::claims::claimPrintOpener() = openClaimPrint;
    };
    m.demo = demo;
    return m;
}
