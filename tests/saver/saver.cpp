// A second user for the concurrency tests: a small program that several tests
// start a few times at once, each copy saving through the program's own data
// access on the database that CORVANTA_SETTINGS names (the test's database).
//
//   corvanta_test_saver <go-file|-> <command> [arguments]
//
// Each copy waits until the go file exists, so that all copies start their saves
// together, then prints one line per save: "ok <number or id>", "refused <message>"
// (a save the program refused with its message) or "error <database error>".
//
//   customers|owners|attributes <n>   n new numbered rows
//   buildings <office> <number>...    one new building per number
//   units <buildingId> <number>...    one new unit per number
//   merges <number> <id>,<id> ...     merges each pair of units into <number>-<i>
//   splits <id> ...                   splits each unit into S<i>-1 and S<i>-2
//   receipts <book> <n>               n receipts numbered in the book, one line each
//   collect <book> <id>...            collects each receivable on its own receipt, on the
//                                     first blank sheet of the book as a cashier would,
//                                     choosing the next one when it was taken meanwhile:
//                                     "ok <sheet number> <receivable>", or "refused …";
//                                     last a line "retries <n>"
//   bulk <book> <sheet> <payment> <id>...
//                                     one bulk collection of the receivables on the sheet,
//                                     the payment matched oldest month first:
//                                     "ok <sheet number>" or "refused …"
//   notices <office> <month> <type> <itemcode> <contract>...
//                                     one notice run for the contracts, one line per notice
//   ownernotices <dept> <month> <format> <item,item…> <owner>...
//                                     one owner notice run for the owners, one line for the run
//   claims <dept> <n>                 n payment claims of the department, each with a
//                                     voucher number: "ok <claim number> <voucher number>"
//   refund <id>...                    refunds the deposits through one payment claim:
//                                     "ok <voucher number>" or "refused <message>"
//   fitoutfee <registration> <book> <sheet> <amount>
//                                     one fit-out fee on the sheet chosen by hand: "ok <fee id>"
//                                     or "refused <message>"
//   fitoutrefund <fee> <amount>       refunds the fit-out fee: "ok <voucher number>" or "refused …"
//   fitoutclose <violation> <handler> ends the fit-out violation with that handler: "ok"
//                                     or "refused <message>"
//   renew <old> <new> <start> <end> <D> renews the contract under the new number: "ok <id>"
//                                     or "refused <message>"
//   settle <contract> <book>          computes and confirms the early settlement of the
//                                     contract, its receipt on the book's first blank sheet
//   settleclaims <contract> <n>       n refund claims of the contract's settlement
//   serials <dept> <n>                n tax-control request serials of the department: "ok <serial>"
//   exchange <book> <old> <red> <new>...
//                                     replaces receipt <old> of the book by one receipt per
//                                     <new> sheet (the old lines copied to the first), with
//                                     a red receipt on <red> ("-": none), no printing
//   internal <book> <old> <newbook> <new>
//                                     exchanges internal receipt <old> of the book for one
//                                     invoice on sheet <new> of <newbook>, no printing
//   draws <book> <n>                  n numbers drawn for the layout book, each registered
//                                     in its own transaction: "ok <number>"
//   transfer <dept> <ms> <date>...    one transfer voucher of the department per date (its month),
//                                     drafted, then saved <ms> milliseconds later:
//                                     "ok <voucher number>" or "refused <message>"
//   income <dept> <ms> <cutoff> <method>...
//                                     one income voucher of the department for the methods up to
//                                     the cut-off date, drafted, then saved <ms> milliseconds later:
//                                     "ok <voucher number>" or "refused <message>"
//   layout <book> <id>...             collects the receivables on one receipt numbered in
//                                     the layout book, as the front desk's layout road does:
//                                     "ok <number>" or "refused <message>"
//   layout-die <book> <id>...         the same, but says "stored" once the receipt and its
//                                     lines are written, before its receivables are booked,
//                                     and waits there to be killed
//   modes|businesstypes <n>           n new commission modes (numbered automatically) or
//                                     business types: "ok <code>"
//   shares <office> <kind> <month> <master> <reading>
//                                     saves the master's fresh sub-meter lines as its shares:
//                                     "ok <lines saved>" or "refused <message>"
//   hold                              reads "hold <ms>" lines from its input: takes a
//                                     write transaction, prints "held", keeps it <ms>
//                                     milliseconds, ends it and prints "released"
#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTextStream>
#include <QThread>
#include <cstdio>

#include "collection/claims.h"
#include "collection/confirmation.h"
#include "collection/depositbooking.h"
#include "collection/receiptbooking.h"
#include "collection/receiptdispatch.h"
#include "collection/taxsettings.h"
#include "commission/turnover.h"
#include "commission/businesstypes.h"
#include "commission/modes.h"
#include "energy/meterkinds.h"
#include "energy/meterlinks.h"
#include "energy/readings.h"
#include "energy/readingsheet.h"
#include "energy/apportioning.h"
#include "energy/meterregister.h"
#include "common/db.h"
#include "ending/renewal.h"
#include "common/messages.h"
#include "common/prompter.h"
#include "invoicing/requestserials.h"
#include "common/settings.h"
#include "common/session.h"
#include "collection/deskchoices.h"
#include "ending/settlementdata.h"
#include "parties/attributes.h"
#include "parties/customers.h"
#include "parties/owners.h"
#include "property/board.h"
#include "property/buildings.h"
#include "property/shop_split.h"
#include "property/units.h"
#include "invoicing/internalexchange.h"
#include "notices/noticedata.h"
#include "ownerbilling/naturebilling.h"
#include "ownerbilling/ownernotices.h"
#include "exchange/exchangedata.h"
#include "exchange/taxmapping.h"
#include "receipts/receiptstore.h"
#include "invoicing/invoicesheets.h"
#include "fitout/fitoutdata.h"
#include "fitout/violations.h"
#include "vouchers/incomedraft.h"
#include "vouchers/transfer.h"

namespace internalexchange = invoicing::internalexchange;

namespace {

void say(const QString& line)
{
    QByteArray b = line.toUtf8();
    b.replace('\n', ' ').replace('\r', ' ');
    std::fputs(b.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Runs one save; an exception from it becomes its line.
void attempt(const std::function<QString()>& save)
{
    try {
        say(save());
    } catch (const DbError& e) {
        // A refusal carries the message the user sees; anything else is a raw error.
        say((e.isRefusal() ? QStringLiteral("refused ") : QStringLiteral("error ")) + e.text());
    }
}

property::board::Pick pick(Db& db, qint64 unitId)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT L_ID, 室, 层次, 建筑面积 FROM 室表 WHERE S_ID = ?"), {unitId});
    property::board::Pick p;
    if (!q.next()) return p;
    p.unitId = unitId;
    p.buildingId = q.value(0).toInt();
    p.unitNo = q.value(1).toString();
    p.floor = q.value(2).toString();
    p.area = Decimal::fromVariant(q.value(3));
    return p;
}

// The receipt printer of the layout road without its window: numbers and stores the
// receipt in the book (booking what it settles in the same transaction) and "prints" it.
// Dying, it stops for good between the written receipt and the booking.
class NumberingPrinter : public collection::ReceiptPrinter {
public:
    NumberingPrinter(QString book, bool dying) : m_book(std::move(book)), m_dying(dying) {}
    receipts::ReceiptHandBack print(const receipts::ReceiptData& data, QWidget*) override
    {
        receipts::ReceiptData d = data;
        if (m_dying) {
            const auto bookIt = d.bookInside;
            d.bookInside = [bookIt](Db& db, qint64 id, const QString& book, const QString& number) {
                say(QStringLiteral("stored"));
                QThread::sleep(600); // killed here
                if (bookIt) bookIt(db, id, book, number);
            };
        }
        const receipts::StoredReceipt s =
            receipts::storeNumbered(Db::shared(), m_book, d, {QStringLiteral("0101"), QStringLiteral("S01"), QStringLiteral("收款员")});
        return receipts::ReceiptHandBack{true, s.book, s.number, s.id};
    }

private:
    QString m_book;
    bool m_dying = false;
};

// What a split or merge told the user last, as its line.
QString outcome(bool saved, qint64 id, const MessageRecorder& rec)
{
    return saved ? QStringLiteral("ok %1").arg(id) : QStringLiteral("refused ") + rec.last();
}

// The tables the landed saves write: on the server a writer holds them against
// other writers (readers go on), as the embedded database's write lock does.
const char* const kWrittenTables[] = {"客户信息",         "客户信息变更",     "客户属性", "业主属性",     "业主信息",
                                      "业主产业",         "业主表",           "WYDJ",     "楼表",         "室表",
                                      "单元出租状态",     "单元设施设备",     "室详细",   "楼域范围设置", "SetupSFXM",
                                      "设置管理处",       "房产信息编辑设定", "合同信息", "合同单元信息", "合同支付方式设置",
                                      "商铺基本租金设置", "合同信息附件"};

void hold(Db& db)
{
    QTextStream in(stdin);
    QString line;
    while (in.readLineInto(&line)) {
        if (!line.startsWith(QLatin1String("hold "))) break;
        const int ms = line.mid(5).toInt();
        Transaction tx(db);
        if (db.backend() == DbBackend::PostgreSQL) {
            QStringList tables;
            for (const char* t : kWrittenTables) tables << QString::fromUtf8(t);
            db.exec(QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(tables.join(QStringLiteral(", "))));
        } else {
            db.exec(QStringLiteral("UPDATE 计量单位列表 SET 单位名称 = 单位名称 WHERE ID = -1")); // takes the write lock
        }
        say(QStringLiteral("held"));
        QThread::msleep(ms);
        tx.commit();
        say(QStringLiteral("released"));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        std::fputs("usage: corvanta_test_saver <go-file|-> <command> [arguments]\n", stderr);
        return 2;
    }
    Db& db = Db::shared();
    QString err;
    if (!db.open(AppSettings::dbParams(), &err)) {
        say(QStringLiteral("error ") + err);
        return 1;
    }
    MessageRecorder rec; // split and merge ask and tell; every question is answered yes
    say(QStringLiteral("ready"));
    if (args[0] != QLatin1String("-"))
        while (!QFile::exists(args[0])) QThread::msleep(2);

    const QString command = args[1];
    const QStringList rest = args.mid(2);
    if (command == QLatin1String("customers") || command == QLatin1String("owners") || command == QLatin1String("attributes")) {
        const int n = rest.value(0).toInt();
        for (int i = 0; i < n; ++i) {
            attempt([&]() -> QString {
                if (command == QLatin1String("customers")) {
                    parties::customers::Customer c;
                    c.type = parties::customers::kCompany;
                    c.office = QStringLiteral("32");
                    c.name = QStringLiteral("商户");
                    parties::customers::insertCustomer(db, c, true, QString(), QDate::currentDate());
                    return QStringLiteral("ok ") + c.number;
                }
                if (command == QLatin1String("owners")) {
                    parties::owners::Owner o;
                    o.office = QStringLiteral("32");
                    o.name = QStringLiteral("业主");
                    parties::owners::insertOwner(db, o, true);
                    return QStringLiteral("ok ") + o.number;
                }
                return QStringLiteral("ok ") +
                       parties::attributes::insert(db, parties::attributes::kCustomerTable, QStringLiteral("属性"), 255).number;
            });
        }
    } else if (command == QLatin1String("modes") || command == QLatin1String("businesstypes")) {
        const int n = rest.value(0).toInt();
        for (int i = 0; i < n; ++i) {
            attempt([&]() -> QString {
                const QString tag = QStringLiteral("%1-%2-%3").arg(QCoreApplication::applicationPid()).arg(i).arg(command);
                if (command == QLatin1String("modes")) {
                    commission::ModeInput in;
                    in.autoNumber = true;
                    in.name = QStringLiteral("模式") + tag;
                    in.cap = QStringLiteral("0");
                    const commission::ModeOutcome o = commission::addMode(db, in, QStringLiteral("admin"));
                    return o.ok ? QStringLiteral("ok ") + o.code : QStringLiteral("refused ") + o.message;
                }
                commission::BusinessType t;
                t.name = QStringLiteral("业态") + tag;
                t.colour = commission::businessTypePalette().at(0);
                return QStringLiteral("ok ") + commission::saveBusinessType(db, t).code;
            });
        }
    } else if (command == QLatin1String("turnover-generate")) {
        // One commission receivable of a turnover record, authorised by admin.
        commission::turnover::GenerationRequest r;
        r.recordId = rest.value(0).toLongLong();
        r.contractNo = rest.value(1);
        r.periodId = rest.value(2).toLongLong();
        r.selectedMonth = rest.value(3);
        r.feeItem = QStringLiteral("01");
        r.authoriser = QStringLiteral("admin");
        r.row.month = r.selectedMonth;
        r.row.amountText = rest.value(4);
        r.row.turnoverText = rest.value(4);
        attempt([&]() -> QString { return QStringLiteral("ok ") + QString::number(commission::turnover::generateRow(db, r).receivableId); });
    } else if (command == QLatin1String("collect")) {
        const QString book = rest.value(0);
        const QList<collection::FeeItemTax> taxes = collection::feeItemTaxes(db, QStringLiteral("32"));
        int retries = 0;
        for (const QString& idText : rest.mid(1)) {
            attempt([&]() -> QString {
                const qint64 id = idText.toLongLong();
                QSqlQuery q = db.exec(QStringLiteral("SELECT ZJ_LX, ZJ_JE, ZJ_CNY FROM WYZJ WHERE ZJ_ID = ?"), {id});
                if (!q.next()) return QStringLiteral("refused no receivable ") + idText;
                collection::CollectionRequest r;
                r.road = collection::ConfirmRoad::OnChosenSheet;
                r.ticked = {id};
                receipts::ReceiptLine l;
                l.收费项目代号 = q.value(0).toString();
                l.项目 = QStringLiteral("物业管理费");
                l.摘要 = q.value(2).toString();
                l.数量 = Decimal(1);
                l.单价 = l.金额 = Decimal::fromVariant(q.value(1));
                q.finish(); // no read left open while the confirmation waits for the write lock
                l.税率 = collection::rateOf(taxes, l.收费项目代号);
                const collection::LineFigures f = collection::lineFigures(l.数量, l.单价, l.税率);
                l.税额 = f.tax;
                l.不含税单价 = f.exTaxUnitPrice;
                l.不含税金额 = f.exTaxAmount;
                l.receivables = {id};
                l.非日常 = false;
                r.lines = {l};
                r.collectionDate = r.issueDate = QDate::currentDate();
                r.paymentMethod = QStringLiteral("现金");
                r.issuer = r.collector = r.userName = QStringLiteral("收款员");
                r.deptNo = QStringLiteral("0101");
                r.payer.none = true;
                r.buyer.name = QStringLiteral("业主");
                for (int attemptNo = 0; attemptNo < 500; ++attemptNo) {
                    const QList<receipts::SheetEntry> free = receipts::freeSheets(db, book);
                    if (free.isEmpty()) return QStringLiteral("refused no blank sheet");
                    r.sheet = collection::SheetRef{book, free.first().number, free.first().id};
                    const collection::ConfirmOutcome o = collection::confirmCollection(db, r);
                    if (o.ok) return QStringLiteral("ok %1 %2").arg(r.sheet.number).arg(id);
                    if (o.message != collection::sheetTakenMessage(r.sheet.number)) return QStringLiteral("refused ") + o.message;
                    ++retries; // another cashier took the sheet: the next blank one
                }
                return QStringLiteral("refused no sheet after 500 tries");
            });
        }
        say(QStringLiteral("retries %1").arg(retries));
    } else if (command == QLatin1String("receipts")) {
        const int n = rest.value(1).toInt();
        for (int i = 0; i < n; ++i) {
            attempt([&] {
                receipts::ReceiptData d;
                d.issueDate = QDate::currentDate();
                d.collectionDate = d.issueDate;
                d.paymentMethod = QStringLiteral("现金");
                receipts::ReceiptLine l;
                l.项目 = QStringLiteral("物业管理费");
                l.金额 = Decimal(100 + i);
                d.lines << l;
                const receipts::StoredReceipt r =
                    receipts::storeNumbered(db, rest.value(0), d, {QStringLiteral("0101"), QStringLiteral("S1"), QStringLiteral("收款员")});
                return QStringLiteral("ok %1 %2").arg(r.number).arg(r.id);
            });
        }
    } else if (command == QLatin1String("export-claims")) {
        // <office> <count>: export numbers claimed by one workstation, kept.
        for (int i = 0; i < rest.value(1).toInt(); ++i)
            attempt([&]() -> QString {
                const auto c = invoicing::claimExportNumber(db, rest.value(0), QStringLiteral("收款员"));
                return c ? QStringLiteral("ok %1").arg(c->documentNumber()) : QStringLiteral("refused no prefix");
            });
    } else if (command == QLatin1String("print-done")) {
        // <office> <book> <number> <sheet id>: an export claimed and printed on that sheet.
        attempt([&]() -> QString {
            const auto c = invoicing::claimExportNumber(db, rest.value(0), QStringLiteral("收款员"));
            if (!c) return QStringLiteral("refused no prefix");
            const QString refused = invoicing::completePrint(db, {*c, rest.value(1), rest.value(2), rest.value(3).toLongLong(), true});
            if (!refused.isEmpty()) invoicing::releaseExportClaim(db, *c);
            return refused.isEmpty() ? QStringLiteral("ok %1").arg(c->documentNumber()) : QStringLiteral("refused ") + refused;
        });
    } else if (command == QLatin1String("buildings")) {
        for (const QString& number : rest.mid(1)) {
            attempt([&] {
                BuildingRecord b;
                b.office = rest.value(0);
                b.number = number;
                b.addr[0] = number;
                return QStringLiteral("ok %1").arg(property::buildings::insert(Db::shared(), b));
            });
        }
    } else if (command == QLatin1String("units")) {
        for (const QString& number : rest.mid(1)) {
            attempt([&] {
                UnitInput in;
                in.buildingId = rest.value(0).toLongLong();
                in.number = number;
                in.floor = 1;
                in.area = Decimal(50);
                in.setDate = QDate(2024, 1, 1);
                in.state = QStringLiteral("可出租");
                return QStringLiteral("ok %1").arg(property::units::addUnit(Db::shared(), in));
            });
        }
    } else if (command == QLatin1String("merges")) {
        int i = 0;
        for (const QString& pair : rest.mid(1)) {
            ++i;
            attempt([&] {
                property::shops::MergeRequest r;
                for (const QString& id : pair.split(QLatin1Char(','))) r.units << pick(db, id.toLongLong());
                r.unitNo = rest.value(0) + QStringLiteral("-%1").arg(i);
                r.type = QStringLiteral("YT-001 餐饮");
                r.date = QDate(2024, 6, 1);
                rec.clear();
                BoxPrompter boxes; // answered by the recorder
                const property::shops::MergeOutcome o = property::shops::merge(db, r, boxes);
                return outcome(o.ok, o.newId, rec);
            });
        }
    } else if (command == QLatin1String("splits")) {
        int i = 0;
        for (const QString& id : rest) {
            ++i;
            attempt([&] {
                const property::board::Pick old = pick(db, id.toLongLong());
                const QString half = (old.area / Decimal(2)).toPlainString();
                const QList<property::shops::SplitLine> lines = {{QStringLiteral("S%1-1").arg(i), half, QStringLiteral("YT-001 餐饮")},
                                                                 {QStringLiteral("S%1-2").arg(i), half, QStringLiteral("YT-001 餐饮")}};
                rec.clear();
                BoxPrompter boxes; // answered by the recorder
                const property::shops::SplitOutcome o = property::shops::split(db, old, QDate(2024, 6, 1), lines, boxes);
                return outcome(o.ok, o.newIds.value(0), rec);
            });
        }
    } else if (command == QLatin1String("bulk")) {
        attempt([&]() -> QString {
            QList<collection::ListedReceivable> list;
            for (const QString& idText : rest.mid(3)) {
                QSqlQuery q =
                    db.exec(QStringLiteral("SELECT ZJ_LX, ZJ_JE, ZJ_CNY, ZH_ID FROM WYZJ WHERE ZJ_ID = ?"), {idText.toLongLong()});
                if (!q.next()) return QStringLiteral("refused no receivable ") + idText;
                collection::ListedReceivable r;
                r.id = idText.toLongLong();
                r.itemCode = q.value(0).toString();
                r.amount = Decimal::fromVariant(q.value(1));
                r.month = q.value(2).toString();
                r.householdId = q.value(3).toLongLong();
                list << r;
            }
            const Decimal payment = Decimal::fromText(rest.value(2));
            collection::MatchResult m = collection::matchPayment(list, collection::BulkMode::Automatic, payment, payment);
            if (!m.ok()) return QStringLiteral("refused ") + m.refusal;
            collection::splitTax(m.rows, Decimal(), Decimal());
            collection::ReceiptBooking b;
            b.sheet = collection::SheetRef{rest.value(0), rest.value(1), 0};
            b.issueDate = b.collectionDate = QDate::currentDate();
            b.paymentMethod = QStringLiteral("现金");
            b.userName = b.issuer = b.collector = QStringLiteral("收款员");
            b.deptNo = QStringLiteral("0101");
            b.buyer.name = QStringLiteral("业主");
            receipts::ReceiptLine l;
            l.项目 = QStringLiteral("物业管理费");
            l.收费项目代号 = list.value(0).itemCode;
            l.单价 = l.金额 = payment;
            l.数量 = Decimal(1);
            l.非日常 = false;
            b.lines = {l};
            b.receivables = collection::receivableWrites(m.rows);
            const collection::BookingOutcome o = collection::bookReceipt(db, b);
            return o.ok ? QStringLiteral("ok ") + b.sheet.number : QStringLiteral("refused ") + o.message;
        });
    } else if (command == QLatin1String("notices")) {
        attempt([&] {
            const notices::Choice c{rest.value(0), rest.value(1), rest.value(2), false, {rest.value(3)}};
            QStringList ids;
            for (qint64 id : notices::generateContractNotices(db, c, rest.mid(4), {}, QDate::currentDate())) ids << QString::number(id);
            return QStringLiteral("ok ") + ids.join(QLatin1Char(','));
        });
    } else if (command == QLatin1String("ownernotices")) {
        attempt([&] {
            QStringList ids;
            for (const ownerbilling::OwnerNoticeRecord& r :
                 ownerbilling::generateOwnerNotices(db, rest.value(0), rest.mid(4), rest.value(1), rest.value(2),
                                                    rest.value(3).split(QLatin1Char(',')), QDate::currentDate()))
                ids << QString::number(r.id);
            return QStringLiteral("ok ") + ids.join(QLatin1Char(','));
        });
    } else if (command == QLatin1String("ownerbills")) {
        // ownerbills first last items merge household...
        attempt([&] {
            ownerbilling::BillRequest r;
            r.first = rest.value(0);
            r.last = rest.value(1);
            r.items = rest.value(2).split(QLatin1Char(','));
            r.merge = rest.value(3).toInt();
            for (const QString& id : rest.mid(4)) r.ids << id.toLongLong();
            return QStringLiteral("ok ") + QString::number(ownerbilling::makeBills(db, r));
        });
    } else if (command == QLatin1String("claims")) {
        const int n = rest.value(1).toInt();
        for (int i = 0; i < n; ++i) {
            attempt([&] {
                collection::claims::Claim c;
                c.form = collection::claims::departmentForm(rest.value(0));
                c.deptNo = rest.value(0);
                c.category = QStringLiteral("租赁押金");
                c.lines = {{QStringLiteral("2241"), QStringLiteral("202401 押金"), Decimal(100 + i), QStringLiteral("押金"),
                            QStringLiteral("押金 退款")}};
                Transaction tx(db);
                const collection::claims::WrittenClaim w = collection::claims::writeClaim(db, c);
                tx.commit();
                return QStringLiteral("ok %1 %2").arg(w.number.text, w.voucher.text);
            });
        }
    } else if (command == QLatin1String("fitoutfee")) {
        attempt([&] {
            fitout::FeeRow f;
            f.item = QStringLiteral("装修押金");
            f.itemCode = QStringLiteral("81");
            f.account = QStringLiteral("2241");
            f.amount = f.unitPrice = rest.value(3);
            f.quantity = QStringLiteral("1");
            f.typeText = QStringLiteral("SJ 收据");
            f.book = rest.value(1);
            f.number = rest.value(2);
            const fitout::FeeSave s{rest.value(0).toLongLong(), QDate::currentDate(), QStringLiteral("某公司"),
                                    {QStringLiteral("admin"), QStringLiteral("收款员"), QStringLiteral("0101"), QStringLiteral("01")}, {f}};
            return QStringLiteral("ok %1").arg(fitout::saveFees(db, s).value(0));
        });
    } else if (command == QLatin1String("fitoutrefund")) {
        attempt([&] {
            fitout::Refund r;
            r.feeId = rest.value(0).toLongLong();
            r.date = QDate::currentDate();
            r.payee = QStringLiteral("某公司");
            r.summary = QStringLiteral("退装修押金");
            r.account = QStringLiteral("2241");
            r.item = QStringLiteral("装修押金");
            r.amountText = rest.value(1);
            r.user = {QStringLiteral("admin"), QStringLiteral("收款员"), QStringLiteral("0101"), QStringLiteral("01")};
            return QStringLiteral("ok ") + fitout::saveRefund(db, r, QDate::currentDate()).voucher;
        });
    } else if (command == QLatin1String("fitoutclose")) {
        attempt([&] {
            fitout::closeViolation(db, rest.value(0).toLongLong(), QDate::currentDate(), QStringLiteral("已整改"), rest.value(1));
            return QStringLiteral("ok");
        });
    } else if (command == QLatin1String("refund")) {
        attempt([&] {
            collection::deposits::RefundRequest r;
            for (const QString& id : rest) r.ids << id.toLongLong();
            r.date = QDate::currentDate();
            r.user = collection::deposits::Operator{QStringLiteral("admin"), QStringLiteral("收款员"), QStringLiteral("0101"),
                                                    QStringLiteral("01")};
            const collection::deposits::Outcome o = collection::deposits::refund(db, r, QDate::currentDate());
            return o.ok ? QStringLiteral("ok ") + o.claim.voucher.text : QStringLiteral("refused ") + o.message;
        });
    } else if (command == QLatin1String("renew")) {
        attempt([&] {
            ending::renewal::RenewalInput in;
            in.oldNumber = rest.value(0);
            in.newNumber = rest.value(1);
            in.start = QDate::fromString(rest.value(2), Qt::ISODate);
            in.end = QDate::fromString(rest.value(3), Qt::ISODate);
            in.actualEnd = QDate::fromString(rest.value(4), Qt::ISODate);
            in.amount = Decimal(1000);
            const ending::renewal::RenewalOutcome o = ending::renewal::renew(db, in);
            return o.ok ? QStringLiteral("ok %1").arg(o.newId) : QStringLiteral("refused ") + o.message;
        });
    } else if (command == QLatin1String("settle") || command == QLatin1String("settleclaims")) {
        // The whole settlement of a contract as an accountant of department 0101 confirms it.
        Session user;
        user.CurrentUserNo = QStringLiteral("0009");
        user.CurrentUserName = QStringLiteral("会计");
        user.CurrentDeptNo = QStringLiteral("0101");
        const QString contract = rest.value(0);
        auto computed = [&] {
            const std::optional<ending::settlement::ContractHeader> h = ending::settlement::readContract(db, contract);
            ending::settlement::ComputeInput in;
            in.lines = ending::settlement::periodList(db, contract, h->area);
            in.terminated = h->terminated;
            in.area = h->area;
            return std::make_pair(*h, ending::settlement::computeSettlement(db, in));
        };
        ending::settlement::ClaimInput claim;
        claim.payeeName = claim.payeeBank = claim.payeeAccount = QStringLiteral("收款人");
        claim.contractNo = contract;
        claim.user = user;
        if (command == QLatin1String("settleclaims")) {
            const ending::settlement::Worksheet sheet = computed().second;
            for (int i = 0; i < rest.value(1).toInt(); ++i)
                attempt([&] { return QStringLiteral("ok ") + ending::settlement::saveRefundClaim(db, sheet, claim).number; });
        } else {
            attempt([&] {
                const auto [h, sheet] = computed();
                const QList<collection::BlankSheet> free = collection::blankSheets(db, rest.value(1));
                ending::settlement::ConfirmInput in;
                in.contractNo = contract;
                in.terminated = h.terminated;
                in.today = QDate::currentDate();
                in.user = user;
                in.book = rest.value(1);
                in.sheetNumber = free.value(0).number;
                in.sheetId = free.value(0).id;
                in.collectionMethod = in.refundMethod = QStringLiteral("现金");
                in.claimMaker = user.CurrentUserName;
                in.claim = claim;
                ending::settlement::confirmSettlement(db, sheet, in);
                return QStringLiteral("ok ") + in.sheetNumber;
            });
        }
    } else if (command == QLatin1String("serials")) {
        const int n = rest.value(1).toInt();
        for (int i = 0; i < n; ++i)
            attempt([&] {
                return QStringLiteral("ok ") +
                       invoicing::newRequestSerial(db, invoicing::PendingRequest{rest.value(0), QStringLiteral("007"), {}, {}, {}, {}},
                                                   2024);
            });
    } else if (command == QLatin1String("exchange")) {
        attempt([&]() -> QString {
            const QString book = rest.value(0), old = rest.value(1), red = rest.value(2);
            const qint64 oldId =
                db.scalar(QStringLiteral("SELECT ID FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?"), {book, old}).toLongLong();
            const exchange::OldReceipt o = exchange::loadReceipt(db, oldId);
            exchange::FeeItemTaxTable taxes;
            taxes.收费项目设置刷新(db, QStringLiteral("32"));
            exchange::ExchangeRequest r;
            r.oldBook = book;
            r.oldNumber = old;
            r.payer = o.payer;
            r.method = o.method;
            r.date = QDate::currentDate();
            r.department = QStringLiteral("0101");
            r.user = QStringLiteral("收款员");
            r.noPrint = true;
            QList<QStringList> lines;
            for (const QStringList& l : o.lines) {
                QStringList cells = l.mid(0, 12);
                while (cells.size() < exchange::kLineCols) cells << QString();
                exchange::priceCopiedLine(cells, taxes.查找当前税率(cells.at(exchange::ColFeeItem)));
                lines << cells;
            }
            for (const QString& sheet : rest.mid(3)) {
                exchange::NewReceipt n;
                n.book = book;
                n.number = sheet;
                n.payer = o.payer;
                n.lines = exchange::packLines(r.receipts.isEmpty() ? lines : QList<QStringList>{});
                r.receipts << n;
                r.sheets << exchange::SheetChoice{book, sheet, 0, false};
            }
            r.red = red != QLatin1String("-");
            if (r.red) {
                r.redSheet = exchange::SheetChoice{book, red, 0, false};
                r.redLines = exchange::redLines(exchange::cancelledLinesOf(o.lines), taxes);
            }
            exchange::confirmExchange(db, r);
            return QStringLiteral("ok ") + old;
        });
    } else if (command == QLatin1String("internal")) {
        attempt([&]() -> QString {
            const QString book = rest.value(0), old = rest.value(1);
            exchange::FeeItemTaxTable taxes;
            taxes.收费项目设置刷新(db, QStringLiteral("32"));
            internalexchange::ExchangeRequest r;
            internalexchange::SearchRequest s;
            s.department = QStringLiteral("0101");
            s.from = QDate::currentDate().addYears(-1);
            s.to = QDate::currentDate();
            for (const internalexchange::ReceiptKey& k : internalexchange::findReceipts(db, s))
                if (k.book == book && k.number == old) r.rows << internalexchange::ListedReceipt{k, false, QString(), QString()};
            if (r.rows.isEmpty()) throw DbError::refusal(QStringLiteral("not found"));
            internalexchange::addToInvoice(r.lines, internalexchange::receiptLines(db, book, old), taxes);
            r.date = QDate::currentDate();
            r.department = QStringLiteral("0101");
            r.user = QStringLiteral("收款员");
            r.noPrint = true;
            r.type = exchange::TypeEntry{QStringLiteral("ZP"), QStringLiteral("ZP"), exchange::KindInvoice};
            internalexchange::StoreInput in;
            in.newSheet = exchange::SheetChoice{rest.value(2), rest.value(3), 0, false};
            internalexchange::storeExchange(db, r, taxes, in);
            return QStringLiteral("ok ") + rest.value(3);
        });
    } else if (command == QLatin1String("draws")) {
        for (int i = 0; i < rest.value(1).toInt(); ++i)
            attempt([&]() -> QString {
                Transaction tx(db);
                const exchange::SheetChoice c = internalexchange::无管理收据编号获取(db, rest.value(0));
                tx.commit();
                return QStringLiteral("ok ") + c.number;
            });
    } else if (command == QLatin1String("transfer")) {
        Session user;
        user.CurrentDeptNo = rest.value(0);
        user.CurrentUserName = QStringLiteral("会计");
        const int pause = rest.value(1).toInt();
        for (const QString& date : rest.mid(2)) {
            attempt([&] {
                const vouchers::TransferDraft d = vouchers::draftTransfer(db, user.CurrentDeptNo, QDate::fromString(date, Qt::ISODate));
                if (pause > 0) QThread::msleep(pause);
                return QStringLiteral("ok ") + vouchers::saveTransfer(db, d, user).number.text;
            });
        }
    } else if (command == QLatin1String("import-record")) {
        // An import's record of n lines and a last line "END", written again and again
        // until the copy is killed; "writing i" is said before the i-th.
        const int n = rest.value(0).toInt();
        QStringList lines;
        lines.reserve(n + 1);
        for (int i = 1; i <= n; ++i) lines << QStringLiteral("第%1行 表具DB-%1：已导入，抄见数100，耗量10").arg(i);
        lines << QStringLiteral("END");
        for (int i = 1;; ++i) {
            say(QStringLiteral("writing %1").arg(i));
            QString error;
            const QString kept = energy::keepImportRecord(QStringLiteral("killed"), lines, &error);
            say(kept.isEmpty() ? QStringLiteral("error ") + error : QStringLiteral("ok ") + kept);
        }
    } else if (command == QLatin1String("income")) {
        Session user;
        user.CurrentDeptNo = rest.value(0);
        user.CurrentUserName = QStringLiteral("会计");
        vouchers::IncomeDraftInput in;
        in.dept = user.CurrentDeptNo;
        in.cutOff = QDate::fromString(rest.value(2), Qt::ISODate);
        in.methods = rest.mid(3);
        in.methodText = in.methods.value(0);
        attempt([&] {
            const vouchers::IncomeDraft d = vouchers::draftIncome(db, in);
            QThread::msleep(rest.value(1).toInt());
            return QStringLiteral("ok ") + vouchers::saveIncome(db, d, user, QDate::currentDate()).number.text;
        });
    } else if (command == QLatin1String("layout") || command == QLatin1String("layout-die")) {
        attempt([&]() -> QString {
            const QList<collection::FeeItemTax> taxes = collection::feeItemTaxes(db, QStringLiteral("32"));
            collection::CollectionRequest r;
            for (const QString& idText : rest.mid(1)) {
                const qint64 id = idText.toLongLong();
                QSqlQuery q = db.exec(QStringLiteral("SELECT ZJ_LX, ZJ_JE, ZJ_CNY FROM WYZJ WHERE ZJ_ID = ?"), {id});
                if (!q.next()) return QStringLiteral("refused no receivable ") + idText;
                receipts::ReceiptLine l;
                l.收费项目代号 = q.value(0).toString();
                l.项目 = QStringLiteral("物业管理费");
                l.摘要 = q.value(2).toString();
                l.数量 = Decimal(1);
                l.单价 = l.金额 = Decimal::fromVariant(q.value(1));
                q.finish();
                l.税率 = collection::rateOf(taxes, l.收费项目代号);
                const collection::LineFigures f = collection::lineFigures(l.数量, l.单价, l.税率);
                l.税额 = f.tax;
                l.不含税单价 = f.exTaxUnitPrice;
                l.不含税金额 = f.exTaxAmount;
                l.receivables = {id};
                l.非日常 = false;
                r.lines << l;
                r.ticked << id;
            }
            r.collectionDate = r.issueDate = QDate::currentDate();
            r.paymentMethod = QStringLiteral("现金");
            r.issuer = r.collector = r.userName = QStringLiteral("收款员");
            r.userNo = QStringLiteral("S01");
            r.deptNo = QStringLiteral("0101");
            r.payer.none = true;
            NumberingPrinter printer(rest.value(0), command == QLatin1String("layout-die"));
            collection::NoInvoicingDialog invoicing;
            const collection::DispatchOutcome o = collection::printAndBook(db, r, collection::ReceiptTypeChoice{2, QStringLiteral("商铺收据")},
                                                                           QStringLiteral("32"), printer, invoicing, nullptr);
            if (o.result == collection::DispatchOutcome::Result::Booked) return QStringLiteral("ok ") + o.booking.sheet.number;
            return QStringLiteral("refused ") + o.message;
        });
    } else if (command == QLatin1String("meter")) {
        attempt([&]() -> QString {
            energy::MeterRow r;
            r.number = rest.value(0);
            r.attribute = QStringLiteral("0001");
            energy::saveMeter(db, energy::MeterSaveMode::Add, QStringLiteral("32"), QString::fromUtf8("电表"), r);
            return QStringLiteral("ok ") + r.number;
        });
    } else if (command == QLatin1String("link")) {
        attempt([&]() -> QString {
            energy::LinkValues v;
            v.feeItem = QStringLiteral("03");
            v.startMonth = QStringLiteral("202401");
            const energy::LinkTarget t{QString::fromUtf8("电表"), rest.value(0), rest.value(1).toLongLong(), rest.value(2), QStringLiteral("0001")};
            const energy::LinkSaved saved = energy::saveLink(db, t, v);
            return QStringLiteral("ok ") + (saved.added ? QStringLiteral("added ") : QStringLiteral("saved ")) + QString::number(saved.linkId);
        });
    } else if (command == QLatin1String("billreading")) {
        attempt([&]() -> QString {
            const energy::ReadingScope scope{rest.value(0), rest.value(1), rest.value(2), QStringLiteral("saver")};
            const energy::BillingResult r = energy::billReadings(db, scope, {rest.value(3).toLongLong()}, energy::Precision::Jiao);
            if (!r.ok) return QStringLiteral("refused ") + r.message;
            return QStringLiteral("ok ") + QString::number(r.billed.size());
        });
    } else if (command == QLatin1String("shares")) {
        attempt([&]() -> QString {
            const energy::ApportionScope scope{rest.value(0), rest.value(1), rest.value(2)};
            const energy::ShareList list = energy::apportionShares(db, scope, rest.value(3));
            const QHash<int, qint64> ids =
                energy::saveShares(db, scope, rest.value(3), rest.value(4).toLongLong(), list.lines, QStringLiteral("saver"));
            return QStringLiteral("ok ") + QString::number(ids.size());
        });
    } else if (command == QLatin1String("meterattributes")) {
        for (int i = 0; i < rest.value(0).toInt(); ++i)
            attempt([&]() -> QString {
                return QStringLiteral("ok ") + energy::addMeterAttribute(db, QString::fromUtf8("水表"), QString::fromUtf8("属性"), false).number;
            });
    } else if (command == QLatin1String("hold")) {
        hold(db);
    } else {
        say(QStringLiteral("error unknown command ") + command);
        return 2;
    }
    return 0;
}
