// The early settlement on a real database: the contract list, the computation over
// stored receivables, the confirmation (all of it or nothing), the refund claim and
// its number, the payee's bank account and the receipt books a settlement may use.
#include <QtTest/QtTest>

#include <QSqlQuery>
#include <QSqlRecord>

#include "collection/deskchoices.h"
#include "common/db.h"
#include "common/session.h"
#include "ending/renewal.h"
#include "ending/settlementdata.h"
#include "support/savers.h"
#include "support/testdb.h"

using namespace ending::settlement;

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

const QDate kEnd(2024, 6, 15);

} // namespace

class TestSettlement : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    qint64 m_buildingA = 0, m_buildingB = 0, m_unitA = 0, m_unitB = 0;
    int m_serial = 0;
    Db& db() { return Db::shared(); }

    // A contract of office 32 terminated on kEnd with a unit in building A (and B), a
    // monthly rent of 1000 over 2024 (January to July collected) and a daily fee of
    // 10 over 2024 (January collected); its receivables are monthly rows.
    QString contract(bool inForce = true, bool twoBuildings = false)
    {
        const QString no = QStringLiteral("JS-%1").arg(++m_serial, 3, 10, QLatin1Char('0'));
        const qint64 id = db().insert(S("INSERT INTO 合同信息 (合同编号, 区域代号, 合同名称, 对方单位, 面积, 起租日期, 终止日期, "
                                        "合同生效日期, 合同中止日期) VALUES (?, '32', ?, ?, 100, ?, ?, ?, ?)"),
                                      {no, S("租赁合同") + no, S("商户") + no, QDate(2024, 1, 1), QDate(2025, 12, 31),
                                       inForce ? QVariant(QDate(2024, 1, 1)) : QVariant(QMetaType(QMetaType::QDate)), kEnd});
        db().execute(S("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)"), {id, m_unitA});
        if (twoBuildings) db().execute(S("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)"), {id, m_unitB});
        const qint64 rent = period(no, "01", "租金", false, "1000");
        const qint64 fee = period(no, "02", "物业管理费", true, "10");
        for (int m = 1; m <= 12; ++m) {
            const QString month = QStringLiteral("2024%1").arg(m, 2, 10, QLatin1Char('0'));
            receivable(no, "01", month, "1000", rent, m <= 7);
            receivable(no, "02", month, QString::number(QDate(2024, m, 1).daysInMonth() * 10).toLatin1().constData(), fee, m == 1);
        }
        return no;
    }
    qint64 period(const QString& no, const char* item, const char* name, bool byDay, const char* fixed)
    {
        return db().insert(S("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, 按数量, "
                             "按面积, 按抄见数, 单价, 固定金额, 减免天数, 计费日期) VALUES (?, ?, ?, ?, ?, ?, 0, 0, 0, 0, ?, NULL, 1)"),
                           {no, S(item), S(name), QDate(2024, 1, 1), QDate(2024, 12, 31), byDay ? 1 : 0, S(fixed)});
    }
    qint64 receivable(const QString& no, const char* item, const QString& month, const char* amount, const QVariant& periodId,
                      bool collected)
    {
        return db().insert(
            S("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, 收费时段ID, ZJ_SKRQ) VALUES (?, ?, ?, ?, ?, ?)"),
            {no, S(item), month, S(amount), periodId, collected ? dateTimeParam(QDateTime(QDate(2024, 1, 10), QTime(9, 0))) : QVariant()},
            QStringLiteral("ZJ_ID"));
    }

    Worksheet compute(const QString& no)
    {
        const std::optional<ContractHeader> h = readContract(db(), no);
        ComputeInput in;
        in.lines = periodList(db(), no, h->area);
        in.terminated = h->terminated;
        in.area = h->area;
        in.accounts = feeItemAccounts(db());
        return computeSettlement(db(), in);
    }

    ConfirmInput confirmInput(const QString& no, qint64 sheetId, const QString& sheetNumber)
    {
        ConfirmInput in;
        in.contractNo = no;
        in.terminated = kEnd;
        in.today = QDate::currentDate();
        in.user = Session::current();
        in.book = QStringLiteral("JS01");
        in.sheetNumber = sheetNumber;
        in.sheetId = sheetId;
        in.payer = S("  商户 ");
        in.collectionMethod = S("现金");
        in.refundMethod = S("银行转账");
        in.claimMaker = S("王会计");
        in.claim.payeeName = S("商户");
        in.claim.payeeBank = S("工商银行");
        in.claim.payeeAccount = QStringLiteral("6222000011112222");
        in.claim.contractNo = no;
        in.claim.tenant = S("商户");
        in.claim.user = in.user;
        return in;
    }

    qint64 freeSheet(QString* number)
    {
        QSqlQuery q = db().exec(S("SELECT ID, 票据编号 FROM 票据 WHERE 入库单编号 = 'JS01' AND 开票日期 IS NULL ORDER BY 票据编号"));
        q.next();
        *number = q.value(1).toString();
        return q.value(0).toLongLong();
    }

    // A database that refuses the refund's difference rows (a failing last statement).
    void failDifferenceRows(bool on)
    {
        if (TestDb::isPostgres()) {
            if (on) {
                db().execute(S("CREATE FUNCTION settle_fail() RETURNS trigger AS $$ BEGIN IF NEW.ZJ_BZ = '结账退款差额' THEN "
                               "RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
                db().execute(S("CREATE TRIGGER settle_fail BEFORE INSERT ON WYZJ FOR EACH ROW EXECUTE FUNCTION settle_fail()"));
            } else {
                db().execute(S("DROP TRIGGER IF EXISTS settle_fail ON WYZJ"));
                db().execute(S("DROP FUNCTION IF EXISTS settle_fail()"));
            }
        } else if (on) {
            db().execute(S("CREATE TRIGGER settle_fail BEFORE INSERT ON WYZJ WHEN NEW.ZJ_BZ = '结账退款差额' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        } else {
            db().execute(S("DROP TRIGGER IF EXISTS settle_fail"));
        }
    }

    int count(const QString& sql, const QVariantList& binds = {}) { return db().scalar(sql, binds).toInt(); }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>();
        Session& s = Session::current();
        s.clear();
        s.CurrentUserNo = QStringLiteral("0009");
        s.CurrentUserName = S("王会计");
        s.CurrentDeptNo = QStringLiteral("0101");
        s.CurrentDeptClassCode = QStringLiteral("01");
        m_buildingA = db().insert(S("INSERT INTO 楼表 (管理处, 楼编号) VALUES ('32', 'A')"), {}, QStringLiteral("L_ID"));
        m_buildingB = db().insert(S("INSERT INTO 楼表 (管理处, 楼编号) VALUES ('32', 'B')"), {}, QStringLiteral("L_ID"));
        m_unitA = db().insert(S("INSERT INTO 室表 (L_ID, 室) VALUES (?, 'A101')"), {m_buildingA}, QStringLiteral("S_ID"));
        m_unitB = db().insert(S("INSERT INTO 室表 (L_ID, 室) VALUES (?, 'B101')"), {m_buildingB}, QStringLiteral("S_ID"));
        db().execute(S("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('510101', '租金收入'), ('510102', '物业管理费收入')"));
        db().execute(S("INSERT INTO SetupSFXM (DH, XM, 对应科目) VALUES ('01', '租金', '510101'), ('02', '物业管理费', '510102')"));
        // A plain receipt book of the department and its sheets.
        db().execute(S("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 类别, 摘要, 项目, 单价, 数量) VALUES "
                       "('SJ', '收据', 0, '收据', 1, 1, 1, 1), ('FP', '普通发票', 0, '发票', 1, 1, 1, 1), "
                       "('DE', '定额', 1, '收据', 1, 1, 1, 1), ('NF', '无单价', 0, '收据', 1, 1, 0, 1)"));
        db().execute(S("INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 税控) VALUES ('JS01', 'SJ', 0), ('JS02', 'SJ', 1), "
                       "('JS03', 'FP', NULL), ('JS04', 'DE', 0), ('JS05', 'NF', 0), ('JS06', 'SJ', 0), ('JS07', 'SJ', 0)"));
        db().execute(S("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('R1', '0101'), ('R2', '0202')"));
        db().execute(S("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号, 核销日期) VALUES ('R1', 'JS01', NULL), ('R1', 'JS02', NULL), "
                       "('R1', 'JS03', NULL), ('R1', 'JS04', NULL), ('R1', 'JS05', NULL), ('R1', 'JS06', '2024-01-01'), "
                       "('R2', 'JS07', NULL)"));
        db().execute(S("INSERT INTO 票据共用设置 (领用部门编号, 共用部门编号) VALUES ('0202 ', '0101')"));
        QList<QVariantList> sheets;
        for (int i = 1; i <= 30; ++i) sheets << QVariantList{QStringLiteral("JS01"), QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'))};
        db().insertRows(S("票据"), {S("入库单编号"), S("票据编号")}, sheets);
    }
    void cleanupTestCase() { m_db.reset(); }

    void contractList()
    {
        const QString two = contract(true, true);
        const QString notInForce = contract(false);
        const QString settled = contract();
        db().execute(S("UPDATE 合同信息 SET 结账日期 = ? WHERE 合同编号 = ?"), {QDate(2024, 7, 1), settled});
        const QString later = contract();
        db().execute(S("UPDATE 合同信息 SET 合同中止日期 = ? WHERE 合同编号 = ?"), {QDate(2024, 8, 1), later});

        QStringList listed;
        for (const ContractEntry& e : terminatedContracts(db(), QStringLiteral("32"), {m_buildingA, m_buildingB})) listed << e.number;
        QCOMPARE(listed.count(two), 1);
        QVERIFY(!listed.contains(notInForce));
        QVERIFY(!listed.contains(settled));
        QCOMPARE(listed.first(), later);
        // Units outside the range: not listed.
        QVERIFY(terminatedContracts(db(), QStringLiteral("32"), {m_buildingB}).size() == 1);
        QVERIFY(terminatedContracts(db(), QStringLiteral("33"), {m_buildingA}).isEmpty());
    }

    // Both period lists (the settlement's and the renewal's) show a stored row's method
    // and rate alike: a rate the row does not store stays empty, and a row with none of
    // the usage flags set is listed with its fixed amount whatever the others hold.
    void bothListsShowTheStoredMethodAndRate()
    {
        const QString no = S("JS-TEXTS");
        db().execute(S("INSERT INTO 合同信息 (合同编号, 区域代号, 面积, 起租日期, 终止日期) VALUES (?, '32', 100, ?, ?)"),
                     {no, QDate(2024, 1, 1), QDate(2024, 12, 31)});
        // item, by day, by quantity, by area, by meter, unit price, fixed amount
        const QList<QVariantList> rows{
            {S("01"), 0, 0, 0, 0, QVariant(), S("1000")},
            {S("02"), 1, 0, 1, 0, QVariant(), QVariant()},
            {S("03"), 1, 0, 1, 0, S("2.5"), S("0")},
            {S("04"), 1, QVariant(), 0, 0, QVariant(), S("500")},
            {S("05"), 0, 0, 0, 1, S("1.2"), S("30")},
        };
        for (const QVariantList& r : rows)
            db().execute(S("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, 按数量, "
                           "按面积, 按抄见数, 单价, 固定金额) VALUES (?, ?, '项目', ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {no, r[0], QDate(2024, 1, 1), QDate(2024, 12, 31), r[1], r[2], r[3], r[4], r[5], r[6]});
        const QList<QStringList> expected{
            {S("01"), S("月份数×收费标准"), S("1000.000")},
            {S("02"), S("租赁天数×租赁面积×收费标准"), QString()},
            {S("03"), S("租赁天数×租赁面积×收费标准"), S("2.500")},
            {S("04"), S("租赁天数×收费标准"), S("500.000")},
            {S("05"), S("租赁天数×租赁面积×收费标准"), S("1.200")},
        };

        QList<QStringList> settled;
        for (const PeriodListLine& l : periodList(db(), no, Decimal(100))) settled << QStringList{l.itemCode, l.methodText, l.standardText};
        QCOMPARE(settled, expected);
        QList<QStringList> renewed;
        for (const contracts::FeePeriod& p : ending::renewal::feePeriods(db(), no))
            renewed << QStringList{p.itemCode, listedMethodText(p), listedRateText(p)};
        QCOMPARE(renewed, expected);
    }

    void periodListAndComputation()
    {
        const QString no = contract();
        // A commission month after the termination month, collected: refunded.
        const qint64 c = receivable(no, "01", QStringLiteral("202407"), "1200", QVariant(), true);
        db().execute(S("INSERT INTO 商户营业额采集信息 (合同编号, 收费项目代号, 数据年月, 营业额, 提成比例, 应收金额, 单据生成, 单据ID) "
                       "VALUES (?, '01', '202407', 240000, 0.5, 1200, 1, ?), (?, '01', '202408', 1000, 0.5, 5, 0, NULL)"),
                     {no, c, no});
        const QList<PeriodListLine> lines = periodList(db(), no, Decimal(100));
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0).total.toString(2), QStringLiteral("12000.00"));
        QCOMPARE(lines.at(0).methodText, S("月份数×收费标准"));
        QCOMPARE(lines.at(0).rentFreeText, QStringLiteral("0"));
        QCOMPARE(lines.at(1).total.toString(2), QStringLiteral("3660.00"));
        QVERIFY(lines.at(2).commission);
        QCOMPARE(lines.at(2).methodText, S("提成比例：0.50%，营业额：240000.00"));

        const Worksheet s = compute(no);
        QCOMPARE(s.rows.size(), 3);
        // Rent: six months due, seven collected.
        QCOMPARE(s.rows.at(0).due.toString(2), QStringLiteral("6000.00"));
        QCOMPARE(s.rows.at(0).billed.toString(2), QStringLiteral("12000.00"));
        QCOMPARE(s.rows.at(0).collected.toString(2), QStringLiteral("7000.00"));
        QCOMPARE(s.rows.at(0).actionText(), S("退款"));
        QCOMPARE(s.rows.at(0).periodText, QStringLiteral("2024-01-01至2024-06-15"));
        // Fee: 167 days due, January collected.
        QCOMPARE(s.rows.at(1).due.toString(2), QStringLiteral("1670.00"));
        QCOMPARE(s.rows.at(1).difference.toString(2), QStringLiteral("1360.00"));
        QCOMPARE(s.rows.at(2).difference.toString(2), QStringLiteral("-1200.00"));
        QCOMPARE(s.receipt.size(), 1);
        QCOMPARE(s.refund.size(), 2);
    }

    void aRefundedReceivableIsNotCollected()
    {
        const QString no = contract();
        db().execute(S("UPDATE WYZJ SET ZJ_TKRQ = ? WHERE 合同编号 = ? AND ZJ_LX = '01' AND ZJ_CNY = '202407'"), {QDate(2024, 7, 20), no});
        const Worksheet s = compute(no);
        QCOMPARE(s.rows.at(0).collected.toString(2), QStringLiteral("6000.00"));
        QCOMPARE(s.rows.at(0).actionText(), QString());
    }

    void fullConfirmation()
    {
        const QString no = contract();
        Worksheet s = compute(no);
        QString number;
        const qint64 sheetId = freeSheet(&number);
        const ConfirmResult r = confirmSettlement(db(), s, confirmInput(no, sheetId, number));
        QVERIFY(r.claim);
        QVERIFY(toDate(db().scalar(S("SELECT 结账日期 FROM 合同信息 WHERE 合同编号 = ?"), {no})).isValid());

        // Rent (refund −1000): July refunded, August to December deleted, no difference row.
        QCOMPARE(count(S("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = ? AND ZJ_LX = '01'"), {no}), 7);
        QCOMPARE(db().scalar(S("SELECT ZJ_BZ FROM WYZJ WHERE 合同编号 = ? AND ZJ_LX = '01' AND ZJ_CNY = '202407'"), {no}).toString(),
                 S("结账退款"));
        // Fee (make-up 1670 − 310 = 1360): February to June (1510) booked on the receipt, July
        // to December deleted, and a difference row of −150.
        QSqlQuery q = db().exec(S("SELECT ZJ_BZ, 发票号码, 票据入库单编号, 收款人, 收款方式 FROM WYZJ WHERE 合同编号 = ? AND ZJ_LX = '02' "
                                  "AND ZJ_CNY = '202403'"),
                                {no});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), S("结账补收"));
        QCOMPARE(q.value(1).toString(), number);
        QCOMPARE(q.value(2).toString(), QStringLiteral("JS01"));
        QCOMPARE(q.value(3).toString(), S("王会计"));
        QCOMPARE(q.value(4).toString(), S("现金"));
        const Decimal booked = Decimal::fromVariant(
            db().scalar(S("SELECT SUM(ZJ_JE) FROM WYZJ WHERE 合同编号 = ? AND ZJ_LX = '02' AND ZJ_BZ = '结账补收'"), {no}));
        const Decimal diff = Decimal::fromVariant(
            db().scalar(S("SELECT SUM(ZJ_JE) FROM WYZJ WHERE 合同编号 = ? AND ZJ_LX = '02' AND ZJ_BZ = '结账补收差额'"), {no}));
        QCOMPARE((booked + diff).toString(2), QStringLiteral("1360.00"));
        QCOMPARE(count(S("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = ? AND ZJ_LX = '02' AND ZJ_CNY > '202406'"), {no}), 0);

        // The receipt: the sheet issued, one line with the account code alone.
        q = db().exec(S("SELECT 付款人, 金额, 无需打印票据, 开票人 FROM 票据 WHERE ID = ?"), {sheetId});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), S("商户"));
        QCOMPARE(Decimal::fromVariant(q.value(1)).toString(2), QStringLiteral("1360.00"));
        QCOMPARE(q.value(2).toInt(), 1);
        q = db().exec(S("SELECT 科目代号, 收费项目代号, 非日常, 单位 FROM 票据开票数据 WHERE 票据ID = ?"), {sheetId});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("510102"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("02"));
        QCOMPARE(q.value(2).toInt(), 1);
        QVERIFY(q.value(3).isNull());
        QVERIFY(!q.next());
        // Its item, summary and amount; no quantity, price, rate or tax.
        q = db().exec(
            S("SELECT 项目, 摘要, 金额, 数量, 单价, 税率, 税额, 不含税单价, 不含税金额, 应税科目 FROM 票据开票数据 WHERE 票据ID = ?"),
            {sheetId});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), S("物业管理费"));
        QCOMPARE(q.value(1).toString(), S("补收2024-01-01至2024-12-31收费时段的物业管理费款"));
        QCOMPARE(Decimal::fromVariant(q.value(2)).toString(2), QStringLiteral("1360.00"));
        for (int c = 3; c < 10; ++c) QVERIFY2(q.value(c).isNull(), qPrintable(q.record().fieldName(c)));

        // The claim with its line.
        q = db().exec(S("SELECT 报销费用类别, 对方帐号, 一事一报, 合同名称 FROM 报销单表 WHERE 报销单ID = ?"), {r.claim->id});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), S("合同结账退款"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("6222000011112222"));
        QCOMPARE(q.value(2).toInt(), 0);
        QVERIFY(q.value(3).isNull());
        QCOMPARE(Decimal::fromVariant(db().scalar(S("SELECT SUM(金额) FROM 报销单明细 WHERE 报销单ID = ?"), {r.claim->id})).toString(2),
                 QStringLiteral("-1000.00"));

        // A second confirmation of the settled contract writes nothing.
        QString other;
        const qint64 otherSheet = freeSheet(&other);
        try {
            confirmSettlement(db(), s, confirmInput(no, otherSheet, other));
            QFAIL("settled twice");
        } catch (const DbError& e) {
            QVERIFY(e.isRefusal());
        }
        QVERIFY(db().scalar(S("SELECT 开票日期 FROM 票据 WHERE ID = ?"), {otherSheet}).isNull());
    }

    void withoutReceiptAndSurplusDeletion()
    {
        const QString no = contract();
        // Rent collected to June exactly: nothing to settle, July to December deleted.
        db().execute(S("UPDATE WYZJ SET ZJ_SKRQ = NULL WHERE 合同编号 = ? AND ZJ_LX = '01' AND ZJ_CNY = '202407'"), {no});
        const Worksheet s = compute(no);
        QCOMPARE(s.rows.at(0).actionText(), QString());
        ConfirmInput in = confirmInput(no, 0, QString());
        in.recordReceipt = false;
        const ConfirmResult r = confirmSettlement(db(), s, in);
        QVERIFY(!r.claim);
        QCOMPARE(count(S("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = ? AND ZJ_LX = '01'"), {no}), 6);
        QCOMPARE(count(S("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = ? AND ZJ_BZ = '结账补收'"), {no}), 5);
        QCOMPARE(count(S("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = ? AND ZJ_BZ LIKE '结账补收%' AND (发票号码 IS NOT NULL OR "
                         "票据入库单编号 IS NOT NULL)"),
                       {no}),
                 0);
    }

    void refusalWritesNothing_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("closed month") << "closed";
        QTest::newRow("the last statement fails") << "failing";
        QTest::newRow("sheet taken meanwhile") << "sheet";
        QTest::newRow("settled by another connection") << "second";
    }
    void refusalWritesNothing()
    {
        QFETCH(QString, fault);
        const QString no = contract();
        const Worksheet s = compute(no);
        QString number;
        const qint64 sheetId = freeSheet(&number);
        const int claims = count(S("SELECT COUNT(*) FROM 报销单表"));
        const int receivables = count(S("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = ?"), {no});
        std::unique_ptr<Db> second;
        if (fault == QLatin1String("closed")) {
            db().execute(S("INSERT INTO 封帐 (职能部门代号, 封帐年月, 封帐日期) VALUES ('0101', ?, ?)"),
                         {monthKeyOf(QDate::currentDate()), QDate::currentDate()});
        } else if (fault == QLatin1String("failing")) {
            // The last row written is the rent's refund: with its July receivable refunded
            // meanwhile it ends in a difference row, which the database refuses.
            db().execute(S("UPDATE WYZJ SET ZJ_TKRQ = ? WHERE 合同编号 = ? AND ZJ_LX = '01' AND ZJ_CNY = '202407'"),
                         {QDate::currentDate(), no});
            failDifferenceRows(true);
        } else if (fault == QLatin1String("sheet")) {
            db().execute(S("UPDATE 票据 SET 开票日期 = ? WHERE ID = ?"), {QDate::currentDate(), sheetId});
        } else {
            second = std::make_unique<Db>(QStringLiteral("settlement_second"));
            m_db->openSecond(*second);
            second->execute(S("UPDATE 合同信息 SET 结账日期 = ? WHERE 合同编号 = ?"), {QDate::currentDate(), no});
        }
        try {
            confirmSettlement(db(), s, confirmInput(no, sheetId, number));
            QFAIL("confirmed");
        } catch (const DbError& e) {
            QVERIFY2(e.isRefusal() != (fault == QLatin1String("failing")), qPrintable(e.text()));
        }
        failDifferenceRows(false);
        db().execute(S("DELETE FROM 封帐"));
        QCOMPARE(count(S("SELECT COUNT(*) FROM 报销单表")), claims);
        QCOMPARE(count(S("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = ?"), {no}), receivables);
        QCOMPARE(count(S("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = ? AND ZJ_BZ IS NOT NULL"), {no}), 0);
        QCOMPARE(count(S("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = ? AND ZJ_SKRQ IS NOT NULL"), {no}), 8);
        QCOMPARE(count(S("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ?"), {sheetId}), 0);
        if (fault != QLatin1String("second")) QVERIFY(db().scalar(S("SELECT 结账日期 FROM 合同信息 WHERE 合同编号 = ?"), {no}).isNull());
        if (fault != QLatin1String("sheet")) QVERIFY(db().scalar(S("SELECT 开票日期 FROM 票据 WHERE ID = ?"), {sheetId}).isNull());
    }

    void claimNumbers()
    {
        db().execute(S("DELETE FROM 报销单明细"));
        db().execute(S("DELETE FROM 报销单表"));
        const int year = serverDate(db())->year();
        Worksheet s;
        s.addPeriodRow(1, QStringLiteral("01"), S("租金"), {2024, 1, 1}, {2024, 12, 31}, kEnd,
                       periodFigures(Decimal(850), Decimal(1000), Decimal(1000)), feeItemAccounts(db()));
        ClaimInput in;
        in.payeeName = S("商户");
        in.contractNo = QStringLiteral("JS-X");
        in.user = Session::current();
        const SavedClaim first = saveRefundClaim(db(), s, in);
        QCOMPARE(first.number, claimNumber(year, QStringLiteral("0101"), 1));
        QCOMPARE(first.lineIds.size(), 1);
        // A number taken without its serial is stepped over.
        db().execute(S("INSERT INTO 报销单表 (报销单编号) VALUES (?)"), {claimNumber(year, QStringLiteral("0101"), 2)});
        in.oneMatter = true;
        const SavedClaim second = saveRefundClaim(db(), s, in);
        QCOMPARE(second.number, claimNumber(year, QStringLiteral("0101"), 3));
        QSqlQuery q = db().exec(S("SELECT 流水号, 一事一报, 本次请款金额, 申请付款理由 FROM 报销单表 WHERE 报销单ID = ?"), {second.id});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 3);
        QCOMPARE(q.value(1).toInt(), 1);
        QCOMPARE(Decimal::fromVariant(q.value(2)).toString(2), QStringLiteral("-150.00"));
        QCOMPARE(q.value(3).toString(), s.refund.at(0).summary + QStringLiteral("\r\n"));
        QCOMPARE(Decimal::fromVariant(db().scalar(S("SELECT 金额 FROM 报销单明细 WHERE 报销单ID = ?"), {second.id})), Decimal(-150));
        // An empty list writes nothing.
        try {
            saveRefundClaim(db(), Worksheet(), in);
            QFAIL("saved");
        } catch (const DbError& e) {
            QVERIFY(e.isRefusal());
        }
    }

    // The claim's header and lines as the refund tab writes them: fixed words, the
    // payee twice, an empty remark as empty text, an empty contract name as no value,
    // and a line's empty account as the empty text of its cell.
    void claimColumnsAsWritten()
    {
        Worksheet s;
        RefundLine line;
        line.summary = S("租金 退款");
        line.amount = Decimal(-150);
        s.refund << line;
        ClaimInput in;
        in.payeeName = S("商户甲");
        in.payeeBank = S("工商银行");
        in.payeeAccount = QStringLiteral("6222000011112222");
        in.contractNo = QStringLiteral("JS-T");
        in.tenant = S("商户乙");
        in.user = Session::current();
        const SavedClaim c = saveRefundClaim(db(), s, in);
        QSqlQuery q = db().exec(S("SELECT 备注, 合同名称, 报销单类型, 报销费用类别, 报销类型, 付款方式, 对方单位名称, 出票单位, 乙方, "
                                  "一事一报, 本次请款金额, 申请付款理由, 制单人, 报销人, CzyDH FROM 报销单表 WHERE 报销单ID = ?"),
                                {c.id});
        QVERIFY(q.next());
        QVERIFY(!q.value(0).isNull());
        QCOMPARE(q.value(0).toString(), QString());
        QVERIFY(q.value(1).isNull());
        QVERIFY(q.value(2).isNull());
        QCOMPARE(q.value(3).toString(), S("合同结账退款"));
        QCOMPARE(q.value(4).toString(), S("非预算"));
        QCOMPARE(q.value(5).toString(), S("银行-网上银行"));
        QCOMPARE(q.value(6).toString(), S("商户甲"));
        QCOMPARE(q.value(7).toString(), S("商户甲"));
        QCOMPARE(q.value(8).toString(), S("商户乙"));
        QCOMPARE(q.value(9).toInt(), 0);
        QVERIFY(q.value(10).isNull());
        QVERIFY(q.value(11).isNull());
        QCOMPARE(q.value(12).toString(), Session::current().CurrentUserName);
        QCOMPARE(q.value(13).toString(), Session::current().CurrentUserName);
        QCOMPARE(q.value(14).toString(), Session::current().CurrentUserNo);
        q = db().exec(S("SELECT 科目代号, 摘要, 金额 FROM 报销单明细 WHERE 报销单ID = ?"), {c.id});
        QVERIFY(q.next());
        QVERIFY(!q.value(0).isNull());
        QCOMPARE(q.value(0).toString(), QString());
        QCOMPARE(q.value(1).toString(), S("租金 退款"));
        QCOMPARE(Decimal::fromVariant(q.value(2)), Decimal(-150));
    }

    void twoAccountantsSettleOneContract()
    {
        const QString no = contract();
        SaverRun run(QList<QStringList>(2, {QStringLiteral("settle"), no, QStringLiteral("JS01")}));
        QVERIFY2(run.go(), qPrintable(run.diagnostics() + run.allLines().join(QLatin1Char('\n'))));
        QCOMPARE(run.linesStarting(QStringLiteral("ok")).size(), 1);
        QCOMPARE(run.linesStarting(QStringLiteral("refused")).size(), 1);
        QCOMPARE(count(S("SELECT COUNT(*) FROM 报销单表 WHERE 合同编号 = ?"), {no}), 1);
        QCOMPARE(count(S("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = ? AND ZJ_BZ = '结账退款'"), {no}), 1);
        QCOMPARE(count(S("SELECT COUNT(DISTINCT 发票号码) FROM WYZJ WHERE 合同编号 = ? AND ZJ_BZ = '结账补收'"), {no}), 1);
    }

    void claimsAtOnceTakeDistinctNumbers()
    {
        const QString no = contract();
        SaverRun run(QList<QStringList>(3, {QStringLiteral("settleclaims"), no, QStringLiteral("4")}));
        QVERIFY2(run.go(), qPrintable(run.diagnostics()));
        QStringList numbers;
        for (const QString& l : run.linesStarting(QStringLiteral("ok"))) numbers << l.section(QLatin1Char(' '), 1);
        QCOMPARE(numbers.size(), 12);
        numbers.removeDuplicates();
        QCOMPARE(numbers.size(), 12);
        QCOMPARE(count(S("SELECT COUNT(*) FROM 报销单表 WHERE 合同编号 = ?"), {no}), 12);
    }

    void bankAccounts()
    {
        QVERIFY(!bankAccount(db(), S("某商户")));
        saveBankAccount(db(), S("某商户"), S("农业银行"), QStringLiteral("111"));
        QVERIFY(bankAccountExists(db(), S("某商户")));
        saveBankAccount(db(), S("某商户"), S("建设银行"), QStringLiteral("222"));
        QCOMPARE(count(S("SELECT COUNT(*) FROM 银行帐号 WHERE 对方单位 = ?"), {S("某商户")}), 1);
        QCOMPARE(bankAccount(db(), S("某商户"))->bank, S("建设银行"));
        QCOMPARE(bankAccount(db(), S("某商户"))->account, QStringLiteral("222"));
    }

    void receiptBooks_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("books");
        QTest::newRow("no type: plain books of every category")
            << int(collection::BookKind::AnyPlain) << QStringList{"JS01", "JS03", "JS07"};
        QTest::newRow("tax-control books") << int(collection::BookKind::TaxControl) << QStringList{"JS02"};
        QTest::newRow("plain invoices") << int(collection::BookKind::PlainInvoice) << QStringList{"JS03"};
        QTest::newRow("plain receipts, shared ones after") << int(collection::BookKind::PlainReceipt) << QStringList{"JS01", "JS07"};
    }
    void receiptBooks()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, books);
        QStringList got;
        for (const collection::ReceiptBook& b : collection::receiptBooksOfKind(db(), QStringLiteral("0101"), collection::BookKind(kind)))
            got << b.book;
        QCOMPARE(got, books);
    }
};

QTEST_MAIN(TestSettlement)
#include "tst_settlement.moc"
