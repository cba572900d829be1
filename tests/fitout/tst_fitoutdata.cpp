// Fit-out registrations on a real database: the save and its unit marks, the tree,
// the parties and their units, the end of fit-out, fees booked on receipt sheets
// and the refund as a payment claim, each refused before anything is written.
#include <QtTest/QtTest>
#include <QSqlQuery>

#include "collection/deskchoices.h"
#include "common/db.h"
#include "common/text.h"
#include "fitout/fitoutdata.h"
#include "support/savers.h"
#include "support/tablesnapshot.h"
#include "support/testdb.h"

using namespace fitout;

namespace {
Db& db()
{
    return Db::shared();
}
int count(const char* sql, const QVariantList& binds = {})
{
    return db().scalar(S(sql), binds).toInt();
}
const Operator kUser{S("admin"), S("管理员"), S("0101"), S("01")};
} // namespace

class TestFitOutData : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    qint64 m_building = 0, m_building2 = 0, m_contract = 0;
    QList<qint64> m_units;
    int m_sheet = 0;

    qint64 unit(qint64 building, const char* room)
    {
        return db().insert(S("INSERT INTO 室表 (L_ID, 室, 字) VALUES (?, ?, '')"), {building, S(room)}, S("S_ID"));
    }
    // A fresh blank sheet of a book of the demo department's type SJ.
    collection::BlankSheet sheet()
    {
        const QString number = QStringLiteral("F%1").arg(++m_sheet, 5, 10, QLatin1Char('0'));
        const qint64 id = db().insert(S("INSERT INTO 票据 (入库单编号, 票据编号, 金额) VALUES ('RK0001', ?, 0)"), {number}, S("ID"));
        return {number, id};
    }
    // A whole registration of the test contract on its first `units` units.
    NewRegistration newRegistration(int units)
    {
        NewRegistration r;
        r.partyKey = m_contract;
        r.office = S("77");
        r.name = S("某公司");
        r.address = S("[测楼 101]");
        r.form = {S("1"), S("2024-05-01"), S("装饰公司"), S("张"), S("2")};
        r.units = m_units.mid(0, units);
        r.userName = S("管理员");
        return r;
    }
    qint64 registration(int units = 3)
    {
        return saveRegistration(db(), newRegistration(units), QDate::currentDate());
    }
    static FeeRow fee(const collection::BlankSheet& s, const char* amount, const char* item = "装修押金")
    {
        FeeRow f;
        f.item = S(item);
        f.itemCode = S("81");
        f.account = S("2241");
        f.quantity = S("1");
        f.unitPrice = S(amount);
        f.amount = S(amount);
        f.typeText = S("SJ 收据");
        f.book = S("RK0001");
        f.number = s.number;
        f.sheetId = s.id;
        return f;
    }
    FeeSave feeSave(qint64 reg, const QList<FeeRow>& rows)
    {
        return FeeSave{reg, QDate::currentDate(), S("某公司"), kUser, rows};
    }
    static QString refusalOf(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const DbError& e) {
            return e.isRefusal() ? e.text() : S("error: ") + e.text();
        }
        return QString();
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        m_building = db().insert(S("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('77', '测', '楼')"), {}, S("L_ID"));
        m_building2 = db().insert(S("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('77', '外', '楼')"), {}, S("L_ID"));
        for (const char* room : {"101", "2", "10"}) m_units << unit(m_building, room);
        m_units << unit(m_building2, "9");
        m_contract = db().insert(S("INSERT INTO 合同信息 (合同编号, 区域代号, 对方单位, 合同生效日期) VALUES ('ZX-1', '77', '某公司', ?)"),
                                 {dateParam(QDate(2024, 1, 1))}, S("ID"));
        for (qint64 u : m_units) db().execute(S("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)"), {m_contract, u});
        db().execute(S("INSERT INTO 合同信息 (合同编号, 区域代号, 对方单位) VALUES ('ZX-2', '77', '未生效')"));
    }
    void cleanupTestCase() { m_db.reset(); }

    // Three ticked units: three unit rows in order, each unit marked today; the
    // registration shows in the tree under its tenant key.
    void saveMarksUnits()
    {
        db().execute(S("UPDATE 室表 SET 装修结束日期 = ? WHERE S_ID = ?"), {dateParam(QDate(2020, 1, 1)), m_units[0]});
        const qint64 id = registration();
        QCOMPARE(count("SELECT COUNT(*) FROM 装修登记单元 WHERE 登记ID = ?", {id}), 3);
        QCOMPARE(db().scalar(S("SELECT MIN(ID) FROM 装修登记单元 WHERE 登记ID = ?"), {id}).toLongLong(),
                 db().scalar(S("SELECT ID FROM 装修登记单元 WHERE 登记ID = ? AND 单元ID = ?"), {id, m_units[0]}).toLongLong());
        QCOMPARE(count("SELECT COUNT(*) FROM 室表 WHERE 装修日期 = ? AND 装修结束日期 IS NULL AND S_ID IN (?, ?, ?)",
                       {dateParam(QDate::currentDate()), m_units[0], m_units[1], m_units[2]}),
                 3);
        const std::optional<Registration> r = fitout::registration(db(), id);
        QVERIFY(r && !r->owner && r->partyKey == m_contract && r->start == QDate(2024, 5, 1) && r->registered == QDate::currentDate());
        const QList<TreeEntry> tree = registrationTree(db(), S("77"), {m_building}, QDate::currentDate(), QDate::currentDate());
        QVERIFY(std::any_of(tree.cbegin(), tree.cend(), [&](const TreeEntry& e) { return e.key() == S("K%1").arg(id); }));
        QCOMPARE(keyId(S("K%1").arg(id)), id);
        QCOMPARE(keyId(S("装修中")), 0);
        QVERIFY(registrationTree(db(), S("77"), {m_building2}, QDate::currentDate(), QDate::currentDate()).isEmpty());
    }

    // The tree of an office: a registration with one unit among the buildings is
    // listed, one with none (or no unit at all) is not; every running one, oldest first,
    // then those ended within the range (both ends included) by completion day, then
    // registration day.
    void treeByBuildingsStateAndRange()
    {
        const auto add = [&](const char* name, bool owner, const QDate& registered, const QDate& ended, const QList<qint64>& units) {
            const qint64 id = db().insert(S("INSERT INTO 装修登记 (ZH_ID, 业主, 区域代号, 登记日期, 地址, 业主姓名, 完工日期) "
                                            "VALUES (1, ?, '78', ?, '[址]', ?, ?)"),
                                          {owner ? 1 : 0, dateParam(registered), S(name), dateParam(ended)}, S("ID"));
            for (qint64 u : units) db().execute(S("INSERT INTO 装修登记单元 (登记ID, 单元ID) VALUES (?, ?)"), {id, u});
            return id;
        };
        const QDate from(2024, 3, 1), to(2024, 3, 31);
        const qint64 inside = m_units[0], outside = m_units[3];
        const qint64 late = add("晚登记", false, QDate(2024, 2, 1), {}, {inside});
        const qint64 mixed = add("跨楼", true, QDate(2023, 1, 1), {}, {outside, inside});
        add("楼外", false, QDate(2023, 1, 1), {}, {outside});
        add("无单元", false, QDate(2023, 1, 1), {}, {});
        const qint64 atEnd = add("末日", false, QDate(2023, 1, 1), to, {inside});
        const qint64 atStartLater = add("首日后登记", false, QDate(2023, 6, 1), from, {inside});
        const qint64 atStartEarlier = add("首日先登记", true, QDate(2023, 5, 1), from, {inside});
        add("范围前", false, QDate(2023, 1, 1), from.addDays(-1), {inside});
        add("范围后", false, QDate(2023, 1, 1), to.addDays(1), {inside});

        const QList<TreeEntry> tree = registrationTree(db(), S("78"), {m_building}, from, to);
        QStringList keys;
        for (const TreeEntry& e : tree) keys << e.key();
        const auto key = [](const char* letter, qint64 id) { return S(letter) + QString::number(id); };
        QCOMPARE(keys, (QStringList{key("Y", mixed), key("K", late), key("J", atStartEarlier), key("J", atStartLater), key("J", atEnd)}));
        QCOMPARE(tree.first().text, S("[址] [跨楼]"));
        QVERIFY(tree.first().owner && !tree.at(1).owner);
        QVERIFY(registrationTree(db(), S("78"), {}, from, to).isEmpty());
    }

    void refusedSavesWriteNothing_data()
    {
        QTest::addColumn<int>("what");
        QTest::addColumn<QString>("message");
        QTest::newRow("no phone") << 0 << S("请输入业主的联系方式");
        QTest::newRow("start no date") << 1 << S("开工日期不是有效的日期，请核对");
        QTest::newRow("no unit") << 2 << S("请选择客户和装修的单元");
        QTest::newRow("no party") << 3 << S("请选择客户和装修的单元");
    }
    void refusedSavesWriteNothing()
    {
        QFETCH(int, what);
        QFETCH(QString, message);
        NewRegistration r = newRegistration(1);
        if (what == 0) r.form.phone.clear();
        if (what == 1) r.form.startText = S("五月");
        if (what == 2) r.units.clear();
        if (what == 3) r.partyKey = 0;
        const int before = count("SELECT COUNT(*) FROM 装修登记");
        QCOMPARE(refusalOf([&] { saveRegistration(db(), r, QDate::currentDate()); }), message);
        QCOMPARE(count("SELECT COUNT(*) FROM 装修登记"), before);
    }

    // Only running contracts with a unit in the buildings; their units in number order.
    void partiesAndUnits()
    {
        const QList<Party> t = tenants(db(), S("77"), {m_building});
        QCOMPARE(t.size(), 1);
        QCOMPARE(t[0].number, S("ZX-1"));
        QVERIFY(tenants(db(), S("77"), {}).isEmpty());
        QStringList units;
        for (const PartyUnit& u : partyUnits(db(), false, t[0])) units << u.building + QLatin1Char(' ') + u.unit;
        QCOMPARE(units, (QStringList{S("外楼 9"), S("测楼 2"), S("测楼 10"), S("测楼 101")}));
    }

    // Two of three units ended stay under way; the last with an open fee reports the
    // fee; the registration then ends once, and a second end keeps the first day.
    void endOfFitOut()
    {
        const qint64 id = registration();
        const QList<UnitRow> rows = unitRows(db(), id);
        QCOMPARE(rows.size(), 3);
        const QDate picked = QDate::currentDate().addDays(-2);
        EndOutcome o = endUnits(db(), id, {rows[0].rowId, rows[1].rowId}, picked);
        QCOMPARE(o.openLeft, 1);
        QCOMPARE(count("SELECT COUNT(*) FROM 装修登记单元 WHERE 登记ID = ? AND 完工日期 = ?", {id, dateParam(picked)}), 2);
        QCOMPARE(count("SELECT COUNT(*) FROM 室表 WHERE 装修日期 IS NULL AND S_ID IN (?, ?)", {rows[0].unitId, rows[1].unitId}), 2);
        QVERIFY(!endRegistration(db(), id, QDate::currentDate()));
        const collection::BlankSheet s = sheet();
        saveFees(db(), feeSave(id, {fee(s, "100")}));
        o = endUnits(db(), id, {rows[2].rowId}, QDate::currentDate());
        QCOMPARE(o.openLeft, 0);
        QVERIFY(o.unsettled);
        QVERIFY(endRegistration(db(), id, QDate::currentDate()));
        db().execute(S("UPDATE 装修登记 SET 完工日期 = ? WHERE ID = ?"), {dateParam(QDate(2024, 6, 1)), id});
        o = endUnits(db(), id, {}, QDate::currentDate());
        QVERIFY(o.alreadyEnded);
        QVERIFY(!endRegistration(db(), id, QDate::currentDate()));
        QCOMPARE(fitout::registration(db(), id)->finished, QDate(2024, 6, 1));
        const QList<TreeEntry> tree = registrationTree(db(), S("77"), {m_building}, QDate(2024, 6, 1), QDate(2024, 6, 1));
        QVERIFY(std::any_of(tree.cbegin(), tree.cend(), [&](const TreeEntry& e) { return e.key() == S("J%1").arg(id); }));
    }

    // "装修结束" pressed again with the rows still ticked and another date: the rows take
    // the new date; a unit registered again since keeps its new mark.
    void pressedAgainTakesTheNewDate()
    {
        const qint64 id = registration(2);
        const QList<UnitRow> rows = unitRows(db(), id);
        const QDate first = QDate::currentDate().addDays(-5), second = QDate::currentDate().addDays(-1);
        QCOMPARE(endUnits(db(), id, {rows[0].rowId}, first).openLeft, 1);
        db().execute(S("UPDATE 室表 SET 装修日期 = ? WHERE S_ID = ?"), {dateParam(QDate::currentDate()), rows[0].unitId});
        QCOMPARE(endUnits(db(), id, {rows[0].rowId, rows[1].rowId}, second).openLeft, 0);
        QCOMPARE(count("SELECT COUNT(*) FROM 装修登记单元 WHERE 登记ID = ? AND 完工日期 = ?", {id, dateParam(second)}), 2);
        QCOMPARE(toDate(db().scalar(S("SELECT 装修日期 FROM 室表 WHERE S_ID = ?"), {rows[0].unitId})), QDate::currentDate());
        QVERIFY(db().scalar(S("SELECT 装修日期 FROM 室表 WHERE S_ID = ?"), {rows[1].unitId}).isNull());
        // Another registration's rows are never touched.
        const qint64 other = registration(1);
        const QList<UnitRow> otherRows = unitRows(db(), other);
        endUnits(db(), id, {otherRows[0].rowId}, first);
        QVERIFY(db().scalar(S("SELECT 完工日期 FROM 装修登记单元 WHERE ID = ?"), {otherRows[0].rowId}).isNull());
    }

    // Two unticked rows on one sheet: one receipt of both amounts with two lines,
    // two fee rows not printed. Fit-out fees carry no tax: the tax columns of the lines
    // and the sheet's tax stay empty.
    void twoRowsOnOneSheet()
    {
        const qint64 id = registration(1);
        const collection::BlankSheet s = sheet();
        const QList<qint64> ids = saveFees(db(), feeSave(id, {fee(s, "100.50"), fee(s, "20", "装修管理费")}));
        QCOMPARE(ids.size(), 2);
        QCOMPARE(Decimal::fromVariant(db().scalar(S("SELECT 金额 FROM 票据 WHERE ID = ?"), {s.id})), Decimal::fromText(S("120.5")));
        QVERIFY(db().scalar(S("SELECT 开票日期 FROM 票据 WHERE ID = ?"), {s.id}).isValid());
        QCOMPARE(db().scalar(S("SELECT 付款人 FROM 票据 WHERE ID = ?"), {s.id}).toString(), S("某公司"));
        QCOMPARE(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ? AND 非日常 = 1", {s.id}), 2);
        // Fit-out fees carry no tax: the lines' tax columns and the sheet's tax stay empty.
        QCOMPARE(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ? AND 税率 IS NULL AND 税额 IS NULL AND 不含税单价 IS NULL "
                       "AND 不含税金额 IS NULL AND 应税科目 IS NULL",
                       {s.id}),
                 2);
        QVERIFY(db().scalar(S("SELECT 税额 FROM 票据 WHERE ID = ?"), {s.id}).isNull());
        QCOMPARE(db().scalar(S("SELECT 收款方式 FROM 票据 WHERE ID = ?"), {s.id}).toString(), S("现金"));
        QCOMPARE(count("SELECT COUNT(*) FROM 装修收款 WHERE 装修ID = ? AND 票据打印 = 0 AND 处理结束 = 0", {id}), 2);
        const QList<FeeRow> rows = feeRows(db(), id);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].amount, S("100.50"));
        QCOMPARE(rows[1].itemCode, S("81"));
    }

    // A sheet taken meanwhile refuses the save naming the row: nothing of the earlier
    // sheet nor any fee row stays written.
    void takenSheetWritesNothing()
    {
        const qint64 id = registration(1);
        const collection::BlankSheet free = sheet(), taken = sheet();
        db().execute(S("UPDATE 票据 SET 开票日期 = ? WHERE ID = ?"), {dateParam(QDate::currentDate()), taken.id});
        const QString message = refusalOf([&] { saveFees(db(), feeSave(id, {fee(free, "10"), fee(taken, "20")})); });
        QVERIFY2(message.startsWith(S("第2行")), qPrintable(message));
        QCOMPARE(count("SELECT COUNT(*) FROM 装修收款 WHERE 装修ID = ?", {id}), 0);
        QVERIFY(db().scalar(S("SELECT 开票日期 FROM 票据 WHERE ID = ?"), {free.id}).isNull());
        QCOMPARE(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ?", {free.id}), 0);
        FeeRow bad = fee(free, "abc");
        QCOMPARE(refusalOf([&] { saveFees(db(), feeSave(id, {bad})); }), S("第1行数据不完整，请核对"));
    }

    // The save refuses fees no receipt should carry before anything is written; an
    // accepted fee reads back exactly.
    void feeMoneyRefusedBeforeAnyWrite_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        const QString deposit = S("装修押金");
        QTest::newRow("deposit -500") << deposit << S("") << S("") << S("-500") << S("第1行数量、单价和金额不能小于零，请核对");
        QTest::newRow("deposit 100.005") << deposit << S("") << S("") << S("100.005") << S("第1行金额最多两位小数，请核对");
        QTest::newRow("2 at 100 for 50") << deposit << S("2") << S("100") << S("50") << S("第1行金额不等于数量乘单价（200.00），请核对");
        // A fee named by blanks would be saved with no line on its receipt, nor its amount.
        QTest::newRow("item of blanks") << S("   ") << S("1") << S("50") << S("50") << S("第1行数据不完整，请核对");
        QTest::newRow("2 at 50.25 for 100.50") << deposit << S("2") << S("50.25") << S("100.50") << QString();
    }
    void feeMoneyRefusedBeforeAnyWrite()
    {
        QFETCH(QString, item);
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        const qint64 id = registration(1);
        const collection::BlankSheet s = sheet();
        FeeRow f = fee(s, "0");
        f.item = item;
        f.quantity = quantity;
        f.unitPrice = price;
        f.amount = amount;
        const QStringList tables{S("装修收款"), S("票据"), S("票据开票数据")};
        const QStringList before = tableSnapshot(db(), tables);
        QCOMPARE(refusalOf([&] { saveFees(db(), feeSave(id, {f})); }), message);
        if (!message.isEmpty()) {
            QCOMPARE(tableSnapshot(db(), tables), before);
            return;
        }
        QSqlQuery q = db().exec(S("SELECT 数量, 单价, 金额 FROM 装修收款 WHERE 装修ID = ?"), {id});
        QVERIFY(q.next());
        QCOMPARE(Decimal::fromVariant(q.value(0)), Decimal::fromText(quantity));
        QCOMPARE(Decimal::fromVariant(q.value(1)), Decimal::fromText(price));
        QCOMPARE(Decimal::fromVariant(q.value(2)), Decimal::fromText(amount));
        QVERIFY(!q.next());
    }

    // A ticked row's sheet handed back by the invoice window is filled and stored as printed.
    void handedBackSheet()
    {
        const qint64 id = registration(1);
        const collection::BlankSheet s = sheet();
        FeeRow f = fee(s, "30");
        f.ticked = f.printLocked = true;
        saveFees(db(), feeSave(id, {f}));
        QCOMPARE(count("SELECT COUNT(*) FROM 装修收款 WHERE 装修ID = ? AND 票据打印 = 1", {id}), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ?", {s.id}), 1);
    }

    // The refund: claim, line and attachment, the fee ended; a second refund of the
    // same fee and an amount above the fee are refused with nothing written.
    void refund()
    {
        const qint64 id = registration(1);
        const collection::BlankSheet s = sheet();
        const qint64 feeId = saveFees(db(), feeSave(id, {fee(s, "500")})).first();
        Refund r;
        r.feeId = feeId;
        r.date = QDate::currentDate();
        r.payee = S("某公司");
        r.summary = S("退装修押金");
        r.account = S("2241");
        r.item = S("装修押金");
        r.user = kUser;
        r.amountText = S("500.01");
        const int claims = count("SELECT COUNT(*) FROM 报销单表");
        QCOMPARE(refusalOf([&] { saveRefund(db(), r, QDate::currentDate()); }), S("所退金额不能大于收款金额，请核对"));
        QCOMPARE(count("SELECT COUNT(*) FROM 报销单表"), claims);
        r.amountText = S("300");
        const RefundDone done = saveRefund(db(), r, QDate::currentDate());
        QVERIFY(done.voucher.startsWith(S("TK-%1").arg(QDate::currentDate().year())));
        QCOMPARE(count("SELECT COUNT(*) FROM 装修收款 WHERE ID = ? AND 处理结束 = 1 AND 退款说明 IS NULL AND 退款支付凭证编号 = ?",
                       {feeId, done.voucher}),
                 1);
        QCOMPARE(db().scalar(S("SELECT 备注 FROM 报销单表 WHERE 报销单ID = ?"), {done.claimId}).toString(), S("退装修押金 /"));
        QCOMPARE(count("SELECT COUNT(*) FROM 报销附件 a JOIN 报销单明细 l ON l.ID = a.报销单明细ID WHERE l.报销单ID = ? AND a.附件类型 = ?",
                       {done.claimId, S("装修押金装修退款")}),
                 1);
        const std::optional<StoredRefund> shown = storedRefund(db(), feeId);
        QVERIFY(shown && shown->voucher == done.voucher && shown->amount == Decimal::fromText(S("300")) && shown->budgetKind == S("预算"));
        QCOMPARE(shown->accountName, S("其他应付款"));
        QCOMPARE(refusalOf([&] { saveRefund(db(), r, QDate::currentDate()); }), S("该收费已经退款，不能再次退款"));
        QCOMPARE(count("SELECT COUNT(*) FROM 报销单表"), claims + 1);
    }

    // The claim as the refund writes it: the header carries no operator stamp (its line
    // and attachment row do), and what was typed is stored as typed, an emptied payee
    // or a fee without account as empty text; only an empty explanation is no value.
    void refundClaimStoredAsTyped()
    {
        const qint64 id = registration(1);
        FeeRow f = fee(sheet(), "80", "装修管理费");
        f.account.clear();
        const qint64 feeId = saveFees(db(), feeSave(id, {f})).first();
        Refund r;
        r.feeId = feeId;
        r.date = QDate(2024, 6, 3);
        r.budget = false;
        r.summary = S("退装修管理费");
        r.item = S("装修管理费");
        r.user = kUser;
        r.amountText = S("80");
        const RefundDone done = saveRefund(db(), r, QDate::currentDate());
        QSqlQuery q =
            db().exec(S("SELECT CzyDH, updatedate, 报销人, 报销类型, 备注, 部门代号 FROM 报销单表 WHERE 报销单ID = ?"), {done.claimId});
        QVERIFY(q.next());
        QVERIFY2(q.value(0).isNull() && q.value(1).isNull(), "the claim header is not stamped");
        QVERIFY(!q.value(2).isNull());
        QCOMPARE(q.value(2).toString(), QString());
        QCOMPARE(q.value(3).toString(), S("非预算"));
        QCOMPARE(q.value(4).toString(), S("退装修管理费 /"));
        QCOMPARE(q.value(5).toString(), S("0101"));
        QSqlQuery l = db().exec(S("SELECT 科目代号, CzyDH, updatedate FROM 报销单明细 WHERE 报销单ID = ?"), {done.claimId});
        QVERIFY(l.next());
        QVERIFY(!l.value(0).isNull());
        QCOMPARE(l.value(0).toString(), QString());
        QCOMPARE(l.value(1).toString(), S("admin"));
        QVERIFY(!l.value(2).isNull());
        QCOMPARE(count("SELECT COUNT(*) FROM 装修收款 WHERE ID = ? AND 退款说明 IS NULL", {feeId}), 1);
    }

    // Two workstations saving on one sheet, then refunding one fee, at once: one
    // lands, the other is told.
    void twoWorkstationsAtOnce()
    {
        const qint64 id = registration(1);
        const collection::BlankSheet s = sheet();
        const QString reg = QString::number(id);
        {
            SaverRun run({{S("fitoutfee"), reg, S("RK0001"), s.number, S("10")}, {S("fitoutfee"), reg, S("RK0001"), s.number, S("20")}});
            QVERIFY2(run.go(), qPrintable(run.diagnostics()));
            QCOMPARE(run.linesStarting(S("ok")).size(), 1);
            QCOMPARE(run.linesStarting(S("refused")).size(), 1);
        }
        QCOMPARE(count("SELECT COUNT(*) FROM 装修收款 WHERE 装修ID = ?", {id}), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ?", {s.id}), 1);
        const QString feeId = db().scalar(S("SELECT ID FROM 装修收款 WHERE 装修ID = ?"), {id}).toString();
        const int claims = count("SELECT COUNT(*) FROM 报销单表");
        SaverRun run({{S("fitoutrefund"), feeId, S("5")}, {S("fitoutrefund"), feeId, S("6")}});
        QVERIFY2(run.go(), qPrintable(run.diagnostics()));
        QCOMPARE(run.linesStarting(S("ok")).size(), 1);
        QCOMPARE(run.linesStarting(S("refused")), QStringList{S("refused 该收费已经退款，不能再次退款")});
        QCOMPARE(count("SELECT COUNT(*) FROM 报销单表"), claims + 1);
    }
};

QTEST_MAIN(TestFitOutData)
#include "tst_fitoutdata.moc"
