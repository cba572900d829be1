// Every save of the landed screens while another user's save holds the database
// for a moment (a fifth of a second, in another process): it waits its turn and
// succeeds, on the embedded database as on the server.
#include <QElapsedTimer>
#include <QtTest/QtTest>

#include "common/db.h"
#include "common/messages.h"
#include "common/prompter.h"
#include "common/session.h"
#include "contracts/contractdata.h"
#include "contracts/satellites.h"
#include "parties/attributes.h"
#include "parties/customers.h"
#include "parties/ownerfees.h"
#include "parties/owners.h"
#include "property/board.h"
#include "property/buildingrange.h"
#include "property/buildings.h"
#include "property/shop_split.h"
#include "property/unitextras.h"
#include "property/units.h"
#include "reference/feeitems.h"
#include "reference/offices.h"
#include "support/savers.h"
#include "support/testdb.h"

namespace feeitems = reference::feeitems;
namespace offices = reference::offices;

namespace {

// Length of the hold each test row asks for. The test also wants the save to have taken at least a
// quarter of it; in integer division that is 150 / 4 = 37 ms, low enough that the time lost
// between taking the hold and starting the clock does not fail a save that really waited.
constexpr int kHoldMs = 150;

// The helpers and the saves go through this one shared connection, so the transaction depth
// checked after a save is that of the connection the save used.
Db& db()
{
    return Db::shared();
}

// Runs a query for a single id. A NULL result, such as MAX over an empty table, comes back as 0,
// and the save given that id then has no record to work on.
qint64 idOf(const QString& sql, const QVariantList& binds = {})
{
    return db().scalar(sql, binds).toLongLong();
}

// A unit that can be added as it stands: 60 in area, lettable from 2024-01-01. The rows that
// change its state later use dates after that day. unitId keeps its default here; "unit changed"
// sets it to address the stored unit.
UnitInput unitInput(qint64 building, const QString& number)
{
    UnitInput in;
    in.buildingId = building;
    in.number = number;
    in.floor = 1;
    in.area = Decimal(60);
    in.setDate = QDate(2024, 1, 1);
    in.state = QStringLiteral("可出租");
    in.typeCode = QStringLiteral("YT-001");
    in.typeName = QStringLiteral("餐饮");
    return in;
}

// Reads a stored unit back into the form that split and merge take. The unit must exist, as the
// columns are read straight after next().
property::board::Pick pickOf(qint64 unitId)
{
    // The values below are taken by position, so the column order here and the indexes 0 to 3
    // belong together.
    QSqlQuery q = db().exec(QStringLiteral("SELECT L_ID, 室, 层次, 建筑面积 FROM 室表 WHERE S_ID = ?"), {unitId});
    q.next();
    property::board::Pick p;
    p.unitId = unitId;
    p.buildingId = q.value(0).toInt();
    p.unitNo = q.value(1).toString();
    p.floor = q.value(2).toString();
    p.area = Decimal::fromVariant(q.value(3));
    return p;
}

// Gives every box a text first, which also creates the entries that the indexed assignments then
// replace. Adding a box to the enumeration therefore needs no change here.
offices::Input officeInput(const QString& code)
{
    offices::Input in;
    for (int b = 0; b < offices::BoxCount; ++b) in.boxes << QStringLiteral("x");
    in.boxes[offices::Code] = code;
    in.boxes[offices::Department] = QStringLiteral("0101 商业管理部");
    in.boxes[offices::BaseAmount] = QStringLiteral("10.5");
    in.kind = 1;
    return in;
}

// The code is what later saves find the item by: "fee item changed" and "fee item removed" look
// for DH = '61'.
reference::feeitems::Input feeItem(const QString& code)
{
    reference::feeitems::Input in;
    in.code = code;
    in.name = in.displayName = QStringLiteral("测试费");
    in.account = QStringLiteral("510101");
    in.rate = QStringLiteral("6");
    return in;
}

// Leaves the number empty. "customer numbered" saves it that way and has the number assigned,
// while "customer typed" fills in its own.
parties::customers::Customer customer(const QString& name)
{
    parties::customers::Customer c;
    c.type = parties::customers::kCompany;
    c.office = QStringLiteral("32");
    c.name = name;
    return c;
}

} // namespace

// Runs a table of named saves, one per row, each against a hold by the other process. The rows
// share one database and build on each other: building W, unit W1, customer K-1 and contract HT-C1
// are made by one row and changed, ended or deleted by later ones. A row picked out by itself
// therefore fails if its record was to come from an earlier row.
class TestConcurrentSaves : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    // Takes the hold on the database for the other user. It is made after the test database and
    // let go before it.
    std::unique_ptr<SaverHolder> m_holder;
    // From the row's name to a function that does the save and tells whether it succeeded. QMap
    // sorts by key, so the running order comes from the data function and not from here.
    QMap<QString, std::function<bool()>> m_saves;
    // An existing building of office 32 that takes the units added here. Building W, which the
    // rows add and remove, belongs to office 34 and gets none of them.
    qint64 m_building = 0;

private slots:
    // Only fills the table; the saves run later, from the test function. Ids are looked up inside
    // the lambdas for that reason, since most of the records do not exist yet. Local helpers and
    // the session are captured by value because they are gone by the time a lambda runs.
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        m_holder = std::make_unique<SaverHolder>();
        m_building = idOf(QStringLiteral("SELECT MIN(L_ID) FROM 楼表 WHERE 管理处 = '32'"));
        // A session with nothing but the staff number set, handed to the saves that take the
        // acting user as a parameter.
        const Session user = [] {
            Session s;
            s.CurrentUserNo = QStringLiteral("admin");
            return s;
        }();
        // Adds a unit of the given number to the shared building and returns its id. Saves that
        // use up a unit get a fresh one this way, so the numbers passed must differ between them.
        auto unit = [this](const QString& number) { return property::units::addUnit(Db::shared(), unitInput(m_building, number)); };

        m_saves[QStringLiteral("fee item added")] = [] { return reference::feeitems::insert(db(), feeItem(QStringLiteral("61"))).ok; };
        m_saves[QStringLiteral("fee item changed")] = [] {
            return reference::feeitems::update(db(), idOf(QStringLiteral("SELECT ID FROM SetupSFXM WHERE DH = '61'")),
                                               feeItem(QStringLiteral("61")))
                .ok;
        };
        m_saves[QStringLiteral("office added")] = [user] { return offices::insert(db(), officeInput(QStringLiteral("71")), user).ok; };
        m_saves[QStringLiteral("office changed")] = [user] {
            return offices::update(db(), idOf(QStringLiteral("SELECT GYD_ID FROM 设置管理处 WHERE GYD_DH = '71'")),
                                   officeInput(QStringLiteral("71")), user)
                .ok;
        };
        // The lock save reports a state rather than ok; 1 is the value that counts as success
        // here.
        m_saves[QStringLiteral("office lock")] = [user] { return offices::saveLock(db(), 0, QStringLiteral("71"), true, user).state == 1; };
        // The number W is how the change, range and removal rows find this building again.
        m_saves[QStringLiteral("building added")] = [] {
            BuildingRecord b;
            b.office = QStringLiteral("34");
            b.number = b.addr[0] = QStringLiteral("W");
            return property::buildings::insert(Db::shared(), b) > 0;
        };
        // The loaded record is dereferenced without a test, so "building added" must have run
        // before.
        m_saves[QStringLiteral("building changed")] = [] {
            std::optional<BuildingRecord> b =
                property::buildings::load(Db::shared(), idOf(QStringLiteral("SELECT L_ID FROM 楼表 WHERE 楼编号 = 'W'")));
            b->remark = QStringLiteral("改");
            return property::buildings::update(Db::shared(), *b);
        };
        // add returns how many buildings were added; one is passed, so 1 is expected.
        m_saves[QStringLiteral("building range")] = [] {
            const qint64 id = idOf(QStringLiteral("SELECT L_ID FROM 楼表 WHERE 楼编号 = 'W'"));
            return property::buildingrange::add(Db::shared(), QStringLiteral("clerk"), QStringLiteral("张三"),
                                                {{id, QStringLiteral("34"), QStringLiteral("三号馆"), QStringLiteral("W")}},
                                                QDate::currentDate()) == 1;
        };
        // W1 stays in the database as the subject of the unit rows that follow, up to its details.
        m_saves[QStringLiteral("unit added")] = [unit] { return unit(QStringLiteral("W1")) > 0; };
        // Saves W1 again under its own id, with the state moving from lettable to own use as of
        // 2024-03-01. The next two rows continue this state history.
        m_saves[QStringLiteral("unit changed")] = [this] {
            UnitInput in = unitInput(m_building, QStringLiteral("W1"));
            in.unitId = idOf(QStringLiteral("SELECT S_ID FROM 室表 WHERE 室 = 'W1'"));
            in.remark = QStringLiteral("改");
            in.state = QStringLiteral("自用");
            in.setDate = QDate(2024, 3, 1);
            return property::units::saveUnit(Db::shared(), in).ok;
        };
        // Back to lettable from 2024-05-01, after the change made by "unit changed", so the
        // history stays in date order.
        m_saves[QStringLiteral("unit state")] = [] {
            return property::units::changeState(Db::shared(), idOf(QStringLiteral("SELECT S_ID FROM 室表 WHERE 室 = 'W1'")),
                                                QDate(2024, 5, 1), QStringLiteral("可出租"))
                .ok;
        };
        // Adds a third state from 2024-07-01. The empty QDate leaves its end open.
        m_saves[QStringLiteral("unit state row")] = [] {
            return property::units::addStateRow(Db::shared(), idOf(QStringLiteral("SELECT S_ID FROM 室表 WHERE 室 = 'W1'")),
                                                QStringLiteral("自用"), QDate(2024, 7, 1), QDate())
                .ok;
        };
        // The save's result is not used, so success here means that it came back without throwing;
        // a DbError is caught in the test function.
        m_saves[QStringLiteral("unit facilities")] = [] {
            FacilityLine l;
            l.number = QStringLiteral("F1");
            l.name = QStringLiteral("空调");
            l.quantity = QStringLiteral("2");
            property::facilities::save(Db::shared(), idOf(QStringLiteral("SELECT S_ID FROM 室表 WHERE 室 = 'W1'")), {l});
            return true;
        };
        // As with the facilities, coming back without an exception is what counts as saved.
        m_saves[QStringLiteral("unit details")] = [] {
            property::roomdetails::save(Db::shared(), idOf(QStringLiteral("SELECT S_ID FROM 室表 WHERE 室 = 'W1'")),
                                        {DetailLine{0, QStringLiteral("朝向"), QStringLiteral("南"), QString()}});
            return true;
        };
        // Deletes a unit of its own, W9, so W1 keeps its history.
        m_saves[QStringLiteral("unit deleted")] = [unit] {
            const qint64 id = unit(QStringLiteral("W9"));
            return property::units::deleteUnit(Db::shared(), id, QStringLiteral("W9")).ok;
        };
        // Splits a new unit of 60 into two of 30, so the parts add up to the whole. The date lies
        // after the unit's own start on 2024-01-01. The prompter answers in place of a user, as no
        // window can be shown.
        m_saves[QStringLiteral("split")] = [unit] {
            RecordingPrompter rec;
            const qint64 id = unit(QStringLiteral("W2"));
            return property::shops::split(db(), pickOf(id), QDate(2024, 6, 1),
                                          {{QStringLiteral("W2a"), QStringLiteral("30"), QStringLiteral("YT-001 餐饮")},
                                           {QStringLiteral("W2b"), QStringLiteral("30"), QStringLiteral("YT-001 餐饮")}},
                                          rec)
                .ok;
        };
        // Joins the two halves that "split" left. Their rows are picked by an empty end date,
        // which means the ones still in force, and the merge date 2024-08-01 lies after the split
        // on 2024-06-01.
        m_saves[QStringLiteral("merge")] = [] {
            RecordingPrompter rec;
            property::shops::MergeRequest r;
            r.units = {pickOf(idOf(QStringLiteral("SELECT S_ID FROM 室表 WHERE 室 = 'W2a' AND 结束日期 IS NULL"))),
                       pickOf(idOf(QStringLiteral("SELECT S_ID FROM 室表 WHERE 室 = 'W2b' AND 结束日期 IS NULL")))};
            r.unitNo = QStringLiteral("W3");
            r.type = QStringLiteral("YT-001 餐饮");
            r.date = QDate(2024, 8, 1);
            return property::shops::merge(db(), r, rec).ok;
        };
        // The flag true asks for an assigned number, so the customer goes in without one.
        m_saves[QStringLiteral("customer numbered")] = [] {
            parties::customers::Customer c = customer(QStringLiteral("自动"));
            return parties::customers::insertCustomer(db(), c, true, QString(), QDate::currentDate());
        };
        // The typed number K-1 goes with the flag false. The next three rows find the customer by
        // it.
        m_saves[QStringLiteral("customer typed")] = [] {
            parties::customers::Customer c = customer(QStringLiteral("手工"));
            c.number = QStringLiteral("K-1");
            return parties::customers::insertCustomer(db(), c, false, QString(), QDate::currentDate());
        };
        // Needs the customer from "customer typed", since the loaded value is dereferenced at
        // once.
        m_saves[QStringLiteral("customer changed")] = [] {
            parties::customers::Customer c =
                *parties::customers::loadCustomer(db(), idOf(QStringLiteral("SELECT ID FROM 客户信息 WHERE 客户编号 = 'K-1'")));
            c.phone = QStringLiteral("123");
            return parties::customers::updateCustomer(db(), c);
        };
        // The old name is the one "customer typed" stored; "customer changed" touched the phone
        // number and left the name alone.
        m_saves[QStringLiteral("customer renamed")] = [] {
            parties::customers::Change ch;
            ch.customerId = idOf(QStringLiteral("SELECT ID FROM 客户信息 WHERE 客户编号 = 'K-1'"));
            ch.date = QDateTime(QDate(2024, 1, 2), QTime(9, 0));
            ch.oldName = QStringLiteral("手工");
            ch.newName = QStringLiteral("新名");
            ch.newType = parties::customers::kCompany;
            return parties::customers::saveRename(db(), ch) == parties::customers::RenameResult::Saved;
        };
        // deleteCustomer returns a text, and an empty one means the customer was deleted. K-1 is
        // gone afterwards, so this row comes last of those using it.
        m_saves[QStringLiteral("customer deleted")] = [] {
            return parties::customers::deleteCustomer(db(), idOf(QStringLiteral("SELECT ID FROM 客户信息 WHERE 客户编号 = 'K-1'")))
                .isEmpty();
        };
        // This owner is the newest when the next rows run, which is how they find it, by
        // MAX(业主ID).
        m_saves[QStringLiteral("owner numbered")] = [] {
            parties::owners::Owner o;
            o.office = QStringLiteral("32");
            o.name = QStringLiteral("业主");
            return parties::owners::insertOwner(db(), o, true);
        };
        // Must run before another owner is added, or the highest id would belong to someone else.
        m_saves[QStringLiteral("owner changed")] = [] {
            parties::owners::Owner o = *parties::owners::loadOwner(db(), idOf(QStringLiteral("SELECT MAX(业主ID) FROM 业主信息")));
            o.phone = QStringLiteral("456");
            return parties::owners::updateOwner(db(), o);
        };
        // Gives the newest owner a new unit, W5, over its full area of 60. The owner's number is
        // read from the database because it was assigned on insertion, and the name repeats the
        // one stored there.
        m_saves[QStringLiteral("owner holding")] = [unit] {
            parties::owners::HoldingSave s;
            s.unitId = unit(QStringLiteral("W5"));
            s.ownerNumber =
                db().scalar(QStringLiteral("SELECT 业主编号 FROM 业主信息 WHERE 业主ID = (SELECT MAX(业主ID) FROM 业主信息)")).toString();
            s.ownerName = QStringLiteral("业主");
            s.area = Decimal(60);
            s.purchase = s.start = QDate(2024, 1, 1);
            s.lettable = true;
            return parties::owners::saveHolding(db(), s, QDate::currentDate()).kind == parties::owners::HoldingResult::Saved;
        };
        // Puts the fee standard on the newest account in 业主表, starting on the same day as the
        // holding.
        m_saves[QStringLiteral("owner fee standard")] = [] {
            parties::ownerfees::Standard s;
            s.accountId = idOf(QStringLiteral("SELECT MAX(ZH_ID) FROM 业主表"));
            s.item = QStringLiteral("02");
            s.rate = Decimal::fromText(QStringLiteral("8.8"));
            s.start = QDate(2024, 1, 1);
            return parties::ownerfees::insert(db(), s) == parties::ownerfees::Check::Ok;
        };
        // Uses an owner of its own, so the one with the holding is left alone. The number is not
        // set here: deleteOwner relies on insertOwner having put the assigned one into o.
        m_saves[QStringLiteral("owner deleted")] = [] {
            parties::owners::Owner o;
            o.office = QStringLiteral("32");
            o.name = QStringLiteral("暂时");
            parties::owners::insertOwner(db(), o, true);
            return parties::owners::deleteOwner(db(), o.number, QDate::currentDate()) == parties::owners::EndResult::Done;
        };
        // A function and not a value, since the contract's id exists only once "contract saved"
        // has run.
        auto contractId = [] { return idOf(QStringLiteral("SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT-C1'")); };
        // Saves a new contract for the year 2024 on the given units. The dates in the contract
        // rows below fall within that year.
        auto contract = [this, user](const QString& number, const QList<qint64>& unitIds) {
            contracts::SaveInput in;
            in.header.number = number;
            in.header.office = QStringLiteral("32");
            in.header.name = QStringLiteral("并发合同");
            in.header.tenantName = QStringLiteral("李明");
            in.header.location = QStringLiteral("[A]W");
            in.header.area = Decimal(60);
            in.header.start = QDate(2024, 1, 1);
            in.header.end = QDate(2024, 12, 31);
            for (qint64 u : unitIds) {
                contracts::UnitRow r;
                r.unitId = u;
                in.units << r;
            }
            return contracts::save(db(), in, user, QDateTime(QDate(2024, 1, 2), QTime(9, 0)));
        };
        // Two units, so that "contract unit removed" can take one away and leave the contract with
        // the other.
        m_saves[QStringLiteral("contract saved")] = [unit, contract] {
            return contract(QStringLiteral("HT-C1"), {unit(QStringLiteral("WC1")), unit(QStringLiteral("WC2"))}).ok;
        };
        // Starts from the stored header, which carries the contract's id, and sends the units in
        // force on 2024-06-01 along with it, so the name is the one thing that differs.
        m_saves[QStringLiteral("contract changed")] = [user, contractId] {
            contracts::SaveInput in;
            in.header = *contracts::loadById(db(), contractId());
            in.header.name = QStringLiteral("改名");
            in.units = contracts::currentUnits(db(), in.header.id, QDate(2024, 6, 1));
            return contracts::save(db(), in, user, QDateTime(QDate(2024, 1, 3), QTime(9, 0))).ok;
        };
        // Removes a single link row, the newest one of this contract; the id is that of the link
        // and not of the unit.
        m_saves[QStringLiteral("contract unit removed")] = [contractId] {
            const qint64 link = idOf(QStringLiteral("SELECT MAX(ID) FROM 合同单元信息 WHERE 合同ID = ?"), {contractId()});
            return contracts::removeUnit(db(), contractId(), link, QDate(2024, 1, 3)).ok;
        };
        // Checked first and saved second, as savePaymentMode takes the result of the check and not
        // the typed texts.
        m_saves[QStringLiteral("contract payment mode")] = [contractId] {
            const contracts::PaymentCheck c = contracts::checkPaymentMode(
                {QStringLiteral("01"), QStringLiteral("2024-01-01"), QStringLiteral("2024-10-01"), QStringLiteral("3"), QString()});
            return contracts::savePaymentMode(db(), contractId(), 0, c, true, QString()).ok;
        };
        // The one tier runs from 2024-01-01 to 2024-12-31, exactly the contract's own term.
        m_saves[QStringLiteral("contract tier")] = [user, contractId] {
            const QList<contracts::TierRow> rows{
                {0, QString(), QStringLiteral("2024-01-01"), QStringLiteral("2024-12-31"), QStringLiteral("1000"), QString(), QString()}};
            return contracts::saveTier(db(), contractId(), rows, 0, user, QDateTime(QDate(2024, 1, 3), QTime(9, 0))).ok;
        };
        // Marks the contract as submitted and its approval as ended and passed by writing the
        // columns directly, so that sign finds an approved contract. The approval on 2024-01-03
        // comes before the signing on 2024-01-05.
        m_saves[QStringLiteral("contract signed")] = [contractId] {
            db().execute(QStringLiteral("UPDATE 合同信息 SET 提交日期 = ?, 流转结束日期 = ?, 流转通过 = 1 WHERE ID = ?"),
                         {dateParam(QDate(2024, 1, 3)), dateTimeParam(QDateTime(QDate(2024, 1, 3), QTime(10, 0))), contractId()});
            return contracts::sign(db(), contractId(), QStringLiteral("2024-01-05"), QStringLiteral("Z-1"), true).ok;
        };
        // Ends the contract signed by the row before, on a day inside its term.
        m_saves[QStringLiteral("contract terminated")] = [contractId] {
            return contracts::terminate(db(), contractId(), QStringLiteral("2024-06-30"), QStringLiteral("退租")).ok;
        };
        // Takes a second contract, HT-C2, that has been neither submitted nor signed. If saving it
        // fails, the removal is not tried and the row reports failure.
        m_saves[QStringLiteral("contract deleted")] = [unit, contract] {
            const contracts::SaveOutcome s = contract(QStringLiteral("HT-C2"), {unit(QStringLiteral("WC3"))});
            return s.ok && contracts::remove(db(), s.id, QDate(2024, 1, 3)).ok;
        };
        m_saves[QStringLiteral("fee item removed")] = [] {
            return reference::feeitems::remove(db(), idOf(QStringLiteral("SELECT ID FROM SetupSFXM WHERE DH = '61'"))).ok;
        };
        m_saves[QStringLiteral("office removed")] = [] {
            return offices::remove(db(), idOf(QStringLiteral("SELECT GYD_ID FROM 设置管理处 WHERE GYD_DH = '71'"))).ok;
        };
        // The removal is judged by its effect: loading the building afterwards has to find
        // nothing.
        m_saves[QStringLiteral("building removed")] = [] {
            const qint64 id = idOf(QStringLiteral("SELECT L_ID FROM 楼表 WHERE 楼编号 = 'W'"));
            property::buildings::remove(Db::shared(), id);
            return !property::buildings::load(Db::shared(), id);
        };
        // Success shows in the number of the returned attribute, which must not be empty.
        m_saves[QStringLiteral("attribute added")] = [] {
            return !parties::attributes::insert(db(), parties::attributes::kOwnerTable, QStringLiteral("连锁"), 255).number.isEmpty();
        };
        // The highest id is the attribute that the row before added.
        m_saves[QStringLiteral("attribute changed")] = [] {
            return parties::attributes::update(db(), parties::attributes::kOwnerTable, idOf(QStringLiteral("SELECT MAX(ID) FROM 业主属性")),
                                               QStringLiteral("加盟"), 65535);
        };
    }
    // The holder goes first, since it works on the database that is taken away after it.
    void cleanupTestCase()
    {
        m_holder.reset();
        m_db.reset();
    }

    // In the order a user would make them: later saves change what earlier ones stored.
    void saveWaitsForAnotherUsersSave_data()
    {
        QTest::addColumn<QString>("save");
        // Each name must be spelled as its key in m_saves; the test looks it up and fails on a
        // name it does not find. The rows that remove the fee item, office 71 and building W stand
        // at the end, after the rows that use them.
        for (const char* s : {"fee item added",
                              "fee item changed",
                              "office added",
                              "office changed",
                              "office lock",
                              "building added",
                              "building changed",
                              "building range",
                              "unit added",
                              "unit changed",
                              "unit state",
                              "unit state row",
                              "unit facilities",
                              "unit details",
                              "unit deleted",
                              "split",
                              "merge",
                              "customer numbered",
                              "customer typed",
                              "customer changed",
                              "customer renamed",
                              "customer deleted",
                              "owner numbered",
                              "owner changed",
                              "owner holding",
                              "owner fee standard",
                              "owner deleted",
                              "contract saved",
                              "contract changed",
                              "contract unit removed",
                              "contract payment mode",
                              "contract tier",
                              "contract signed",
                              "contract terminated",
                              "contract deleted",
                              "attribute added",
                              "attribute changed",
                              "fee item removed",
                              "office removed",
                              "building removed"})
            QTest::newRow(s) << QString::fromUtf8(s);
    }
    void saveWaitsForAnotherUsersSave()
    {
        QFETCH(QString, save);
        // A missing name would yield an empty function, and calling that throws instead of failing
        // with a clear message.
        QVERIFY(m_saves.contains(save));
        // The hold has to be in place before the clock starts and the save begins, or the save
        // could slip in ahead of it.
        QVERIFY(m_holder->hold(kHoldMs));
        QElapsedTimer t;
        t.start();
        bool saved = false;
        // Turns a database error, such as a refused wait, into a failure that names the save and
        // gives the error text.
        try {
            saved = m_saves.value(save)();
        } catch (const DbError& e) {
            QFAIL(qPrintable(QStringLiteral("%1: %2").arg(save, e.text())));
        }
        // Read before waiting for the release, so the time measured is that of the save alone.
        const qint64 waited = t.elapsed();
        // The other process must be finished with this hold before the next row asks for a new
        // one.
        QVERIFY(m_holder->waitReleased());
        QVERIFY2(saved, qPrintable(save));
        // A save that left its transaction open would make the next row's save run nested inside
        // it.
        QCOMPARE(db().transactionDepth(), 0);
        // It did wait for the other save (else this test proves nothing).
        QVERIFY2(waited >= kHoldMs / 4, qPrintable(QStringLiteral("%1 ms").arg(waited)));
    }
};

// Needs no windows: the saves are called directly, and the prompts of split and merge go to a
// recorder.
QTEST_GUILESS_MAIN(TestConcurrentSaves)
#include "tst_concurrent_saves.moc"
