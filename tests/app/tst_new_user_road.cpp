// The road a new user takes on the demo installation, through the data layer: a
// contract for a vacant unit of the second mall with one of its merchants, its
// approval along the lease route, signing, a monthly rent, the receivables, the
// first collection at the desk printed on the department's receipt, and that
// receipt in the invoicing statistics.
#include <QtTest/QtTest>

#include "collection/confirmation.h"
#include "collection/deskchoices.h"
#include "collection/openreceivables.h"
#include "collection/payers.h"
#include "collection/receiptdispatch.h"
#include "collection/taxsettings.h"
#include "common/db.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/session.h"
#include "contracts/contractdata.h"
#include "contracts/feeperiods.h"
#include "contracts/route.h"
#include "invoicing/invoicestats.h"
#include "property/buildingrange.h"
#include "receipts/frm自定义票据打印.h"
#include "receivables/periodwriter.h"
#include "support/desklines.h"
#include "support/testdb.h"

namespace {
QString S(const char* s)
{
    return QString::fromUtf8(s);
}

Db& db()
{
    return Db::shared();
}

Session manager()
{
    Session s;
    s.CurrentUserNo = S("admin");
    s.CurrentUserName = S("管理员");
    s.CurrentDeptNo = S("0101");
    s.CurrentPostCode = S("P01");
    return s;
}

Session leasingOfficer()
{
    Session s;
    s.CurrentUserNo = S("0002");
    s.CurrentUserName = S("李娜");
    s.CurrentDeptNo = S("0103");
    s.CurrentPostCode = S("P11");
    return s;
}

// The department's receipt printer as the cashier uses it: the receipt printed
// on paper that records it, and confirmed as printed right.
class ConfirmingPrinter : public collection::ReceiptPrinter {
public:
    RecordingSurface paper;
    receipts::ReceiptHandBack print(const receipts::ReceiptData& data, QWidget*) override
    {
        MessageRecorder rec;
        rec.answers << MsgAnswer::Yes;
        frm自定义票据打印 dlg(data, nullptr, &paper);
        if (!dlg.layoutFound()) return {};
        dlg.打印();
        return dlg.handBack();
    }
};
} // namespace

class TestNewUserRoad : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        Session::current() = manager();
    }
    void cleanupTestCase() { m_db.reset(); }

    // Every office of the demo has merchants of its own, and its contracts in force
    // are the same on the contract screen and at the front desk.
    void demoOfficesHaveMerchantsAndAgreeOnContractsInForce()
    {
        const QList<qint64> buildings = property::buildingrange::buildingIds(db(), S("admin"));
        for (const QString& office : {S("32"), S("33"), S("34")}) {
            QVERIFY2(!contracts::tenants(db(), office, false).isEmpty(), qPrintable(office));
            QStringList screen, desk;
            for (const contracts::ListEntry& e : contracts::list(db(), office, buildings, 0)) screen << e.number;
            for (const collection::ContractBuilding& b : collection::contractTree(db(), office, buildings, QDate::currentDate()))
                for (const collection::ContractNode& n : b.inForce) desk << n.contractNo;
            screen.sort();
            desk.sort();
            desk.removeDuplicates();
            QCOMPARE(screen, desk);
            // A contract names a merchant of its own office.
            QCOMPARE(db().scalar(S("SELECT COUNT(*) FROM 合同信息 c JOIN 客户信息 k ON k.客户编号 = c.客户编号 "
                                   "WHERE c.区域代号 = ? AND k.区域 <> c.区域代号"),
                                 {office})
                         .toInt(),
                     0);
        }
    }

    void vacantUnitToFirstReceiptInTheStatistics()
    {
        const QString office = S("33");
        const QDate today = QDate::currentDate();
        const QDate start(today.year(), today.month(), 1);
        const QDate end = start.addYears(1).addDays(-1);

        // A vacant unit of the office in the operator's buildings, and one of its merchants.
        QSqlQuery vacant = db().exec(S("SELECT s.S_ID, s.室, s.建筑面积 FROM 室表 s JOIN 楼表 l ON l.L_ID = s.L_ID "
                                       "JOIN 楼域范围设置 r ON r.L_ID = l.L_ID AND r.工号 = 'admin' "
                                       "JOIN 单元出租状态 t ON t.单元ID = s.S_ID AND t.终止日期 IS NULL "
                                       "WHERE l.管理处 = ? AND s.结束日期 IS NULL AND t.状态 = '可出租' "
                                       "AND NOT EXISTS (SELECT 1 FROM 合同单元信息 u WHERE u.单元ID = s.S_ID) ORDER BY s.S_ID"),
                                     {office});
        QVERIFY2(vacant.next(), "the office has no vacant unit");
        contracts::UnitRow unit;
        unit.unitId = vacant.value(0).toLongLong();
        unit.number = vacant.value(1).toString();
        const QList<contracts::Tenant> tenants = contracts::tenants(db(), office, false);
        QVERIFY2(!tenants.isEmpty(), "the office has no merchant to pick");

        // The contract, saved as a draft by the leasing officer.
        contracts::SaveInput in;
        in.automaticNumber = true;
        contracts::ContractHeader& h = in.header;
        h.office = office;
        h.name = S("新签商铺租赁合同");
        h.tenantNo = tenants.first().number;
        h.tenantName = tenants.first().name;
        h.location = unit.number;
        h.area = Decimal(100);
        h.amount = Decimal(120000);
        h.start = start;
        h.end = end;
        h.ownSigner = S("李娜");
        in.units << unit;
        const contracts::SaveOutcome saved = contracts::save(db(), in, leasingOfficer(), QDateTime::currentDateTime());
        QVERIFY2(saved.ok, qPrintable(saved.message));
        const QString number = saved.number.isEmpty() ? contracts::loadById(db(), saved.id)->number : saved.number;

        // Submitted, agreed by the officer, approved by the manager, signed in force.
        const contracts::SubmitOutcome sent = contracts::submit(db(), saved.id, today, false);
        QVERIFY2(sent.result == contracts::SubmitOutcome::Submitted, qPrintable(sent.message));
        QCOMPARE(contracts::loadById(db(), saved.id)->state, contracts::state::inApproval());
        QVERIFY(contracts::decide(db(), number, true, S("同意。"), leasingOfficer(), QDateTime::currentDateTime()).ok);
        QVERIFY(contracts::decide(db(), number, true, S("同意。"), manager(), QDateTime::currentDateTime()).ok);
        // The route's outcome lies in the route columns; the state word waits for the signing.
        QCOMPARE(contracts::loadById(db(), saved.id)->routePassed, std::optional<int>(1));
        QCOMPARE(contracts::loadById(db(), saved.id)->state, contracts::state::inApproval());
        const QList<qint64> buildings = property::buildingrange::buildingIds(db(), S("admin"));
        const auto listed = [&](int filter) {
            for (const contracts::ListEntry& e : contracts::list(db(), office, buildings, filter))
                if (e.number == number) return true;
            return false;
        };
        QVERIFY(listed(4)); // 待签定
        const contracts::Outcome signedIn = contracts::sign(db(), saved.id, today.toString(Qt::ISODate), S("ZS-NEW-1"), true);
        QVERIFY2(signedIn.ok, qPrintable(signedIn.message));
        QCOMPARE(contracts::loadById(db(), saved.id)->state, contracts::state::inForce());

        // The contract screen and the desk both list it in force.
        QVERIFY(listed(0)); // 履行中
        bool atDesk = false;
        for (const collection::ContractBuilding& b : collection::contractTree(db(), office, {}, today))
            for (const collection::ContractNode& n : b.inForce) atDesk = atDesk || n.contractNo == number;
        QVERIFY(atDesk);

        // The rent: 10000.00 a month over the lease year, and its receivables.
        contracts::PeriodInput rent;
        rent.contractNo = number;
        rent.itemCode = S("01");
        rent.itemName = S("租金");
        rent.start = start;
        rent.end = end;
        rent.fixedAmount = S("10000");
        rent.interval = S("1");
        rent.billingDay = S("1");
        rent.paymentTerm = S("15");
        rent.noticeStartMonth = start.toString(QStringLiteral("yyyyMM"));
        const contracts::PeriodSaveResult period = contracts::savePeriod(db(), rent, 0);
        QVERIFY2(period.ok, qPrintable(period.message));
        const receivables::GenerationResult made = receivables::regenerateReceivables(db(), period.id, 2, S("0101"));
        QVERIFY2(made.ok, qPrintable(made.message));
        QCOMPARE(made.rowCount, 12);
        QCOMPARE(made.total.toString(2), S("120000.00"));

        // The first month collected at the desk on the receipt the desk starts with.
        const QList<collection::ReceiptTypeEntry> types = collection::receiptTypes(db(), S("0101"));
        const int chosen = collection::defaultReceiptType(types, S("商业收款收据\r\n"));
        QVERIFY(chosen >= 0);
        QCOMPARE(types.at(chosen).kind, 2);
        const QList<collection::OpenReceivable> open = collection::openReceivables(db(), collection::PayerKind::Contract, {number});
        QCOMPARE(open.size(), 12);
        collection::FrontDeskState state;
        state.load(collection::Payer{collection::PayerKind::Contract, {number}, h.tenantName, {}}, open);
        QVERIFY(state.tick(0).ok);
        collection::CollectionRequest request;
        request.ticked = state.tickedIds();
        request.lines = desklines::confirmLinesAtDesk(state, collection::feeItemTaxes(db(), office));
        request.collectionDate = request.issueDate = today;
        request.paymentMethod = S("现金");
        request.issuer = request.collector = request.userName = S("管理员");
        request.userNo = S("admin");
        request.deptNo = S("0101");
        request.buyer.name = h.tenantName;
        request.payer.type = collection::PayerType::Merchant;
        request.payer.contractNo = number;
        ConfirmingPrinter printer;
        collection::NoInvoicingDialog noInvoicing;
        MessageRecorder rec;
        const collection::DispatchOutcome out =
            collection::printAndBook(db(), request, {2, types.at(chosen).text}, office, printer, noInvoicing, nullptr);
        QVERIFY2(out.result == collection::DispatchOutcome::Result::Booked, qPrintable(out.message + rec.texts().join(QLatin1Char('/'))));
        const QString receiptNo = out.booking.sheet.number;
        QVERIFY(!receiptNo.isEmpty());
        QVERIFY(printer.paper.findText(receiptNo));
        QVERIFY(printer.paper.findText(S("10000.00")));
        QVERIFY(db().exists(S("SELECT 1 FROM WYZJ WHERE ZJ_ID = ? AND ZJ_SKRQ IS NOT NULL AND 发票号码 = ?"), {open.first().id, receiptNo}));

        // The receipt query's statistics list it under the receipt's own type.
        invoicing::StatsConditions c;
        c.office = office;
        c.start = c.end = today;
        c.feeItems = {S("01")};
        for (const invoicing::StatsReceiptType& t : invoicing::statsReceiptTypes(db()))
            if (t.name == types.at(chosen).text) c.receiptTypes << t.code;
        QVERIFY2(!c.receiptTypes.isEmpty(), "the receipt's type is not in the statistics' type list");
        c.methods = {S("现金")};
        bool found = false;
        for (const invoicing::StatsLine& l : invoicing::invoiceStatistics(db(), c))
            found = found || (l.number == receiptNo && l.amount.toString(2) == S("10000.00"));
        QVERIFY(found);
    }
};

QTEST_MAIN(TestNewUserRoad)
#include "tst_new_user_road.moc"
