// Carrying contracts' commission standards to a year and raising or lowering them:
// the rule in exact decimals, the value a box gives, a contract's list and a
// building's contracts, the one-contract and batch writers, and the screen's panels.
#include <QtTest/QtTest>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTreeWidget>

#include "commission/adjustment.h"
#include "commission/frm提成标准调整处理.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/session.h"
#include "common/text.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

namespace {

// A screen's control found by its name.
template <class T>
T* named(const QWidget& w, const char* name)
{
    return ui::control<T>(&w, QString::fromLatin1(name));
}

qint64 addStandard(const QString& contract, const QString& mode, const QVariant& rate, const QVariant& fee, const QString& year, int lower)
{
    return Db::shared().insert(S("INSERT INTO 合同收费提成标准设置 (合同编号, 收费项目代号, 收费项目名称, 提成模式代号, 标准年度, 提成额方式, "
                                 "营业额下限, 营业额上限, 提成比例, 提成固定额) VALUES (?, '03', '电费', ?, ?, ?, ?, ?, ?, ?)"),
                               {contract, mode, year, rate.isNull() ? S("固定额") : S("按比例"), lower, lower + 1000, rate, fee});
}

QVariant figure(qint64 id, const char* column)
{
    return Db::shared().scalar(S("SELECT %1 FROM 合同收费提成标准设置 WHERE ID = ?").arg(S(column)), {id});
}

} // namespace

class TestAdjustment : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        Session::current().CurrentUserNo = QStringLiteral("admin");
        AppContext::current().HasSpecialReview = true; // every commercial office
    }
    void cleanupTestCase() { m_db.reset(); }

    // Ratio standards get the value added; fixed amounts the percentage, rounded down.
    void rule_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("fee");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::newRow("3.50 + 0.5") << "3.50" << "" << "0.5" << "4";
        QTest::newRow("3.00 - 5") << "3.00" << "" << "-5" << "-2";
        QTest::newRow("1000.00 by 5") << "" << "1000.00" << "5" << "1050";
        QTest::newRow("1050.00 by 5 again") << "" << "1050.00" << "5" << "1102";
        QTest::newRow("1234.56 by 10") << "" << "1234.56" << "10" << "1358";
        QTest::newRow("1000.46 by 5") << "" << "1000.46" << "5" << "1050";
        QTest::newRow("1000 by -150") << "" << "1000.00" << "-150" << "-500";
        QTest::newRow("1000 by -150.5 floors down") << "" << "1000.00" << "-150.5" << "-505";
        QTest::newRow("100.00 by 15 exact") << "" << "100.00" << "15" << "115";
        QTest::newRow("5x is 5") << "" << "1000.00" << "5x" << "1050";
    }
    void rule()
    {
        QFETCH(QString, rate);
        QFETCH(QString, fee);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        const commission::AdjustValue v = commission::readAdjustValue(typed);
        QVERIFY(v.refusal.isEmpty());
        const commission::AdjustedFigures f = commission::adjustFigures(rate, fee, v.value);
        QCOMPARE(f.ratio, !rate.isEmpty());
        QCOMPARE((f.ratio ? f.rate : f.fixedFee).toPlainString(), result);
    }

    void valueRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << "";
        QTest::newRow("0") << "0";
        QTest::newRow("0.00") << "0.00";
        QTest::newRow("abc") << "abc";
        QTest::newRow("beyond a money column") << "99999999999999999999";
    }
    void valueRefused()
    {
        QFETCH(QString, typed);
        QVERIFY(!commission::readAdjustValue(typed).refusal.isEmpty());
    }

    // All years of a fee item are listed by lower limit; a standard whose mode is
    // gone is neither listed nor changed; each row gets the target year.
    void oneContractAcrossYears()
    {
        Db& db = Db::shared();
        const QString y = QString::number(QDate::currentDate().year());
        const qint64 high = addStandard(S("HT33-0001"), QStringLiteral("TC01"), 3.5, QVariant(), S("2024"), 5000);
        const qint64 low = addStandard(S("HT33-0001"), QStringLiteral("TC01"), QVariant(), 1000.456, y, 0);
        const qint64 orphan = addStandard(S("HT33-0001"), QStringLiteral("GONE"), 2, QVariant(), S("2024"), 100);
        const QList<commission::StandardRow> rows = commission::contractStandards(db, S("HT33-0001"), QStringLiteral("03"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].id, low);
        QCOMPARE(rows[0].fixedFee, QStringLiteral("1000.46"));
        QCOMPARE(rows[0].rate, QString());
        QCOMPARE(rows[0].lower, QStringLiteral("0.00"));
        QCOMPARE(rows[1].year, QStringLiteral("2024"));
        const commission::AdjustOutcome o = commission::adjustStandards(db, rows, Decimal(5), y);
        QVERIFY2(o.ok, qPrintable(o.message));
        QCOMPARE(o.rowsChanged, 2);
        QCOMPARE(Decimal::fromVariant(figure(low, "提成固定额")), Decimal(1050));
        QVERIFY(figure(low, "提成比例").isNull());
        QCOMPARE(Decimal::fromVariant(figure(high, "提成比例")), Decimal::fromText(QStringLiteral("8.5")));
        QCOMPARE(figure(high, "标准年度").toString(), y);
        QCOMPARE(figure(orphan, "标准年度").toString(), S("2024"));
        QCOMPARE(Decimal::fromVariant(figure(orphan, "提成比例")), Decimal(2));
    }

    // A row another user changed after the list was read: nothing is written and
    // the contract is named.
    void changedMeanwhileWritesNothing()
    {
        Db& db = Db::shared();
        const qint64 a = addStandard(S("HT33-0901"), QStringLiteral("TC01"), 4, QVariant(), S("2025"), 0);
        const qint64 b = addStandard(S("HT33-0901"), QStringLiteral("TC01"), QVariant(), 2000, S("2025"), 2000);
        const QList<commission::StandardRow> rows = commission::contractStandards(db, S("HT33-0901"), QStringLiteral("03"));
        QCOMPARE(rows.size(), 2);
        db.execute(S("UPDATE 合同收费提成标准设置 SET 提成固定额 = 2500 WHERE ID = ?"), {b});
        const commission::AdjustOutcome o = commission::adjustStandards(db, rows, Decimal(10), S("2026"));
        QVERIFY(!o.ok);
        QVERIFY2(o.message.contains(S("HT33-0901")), qPrintable(o.message));
        QCOMPARE(Decimal::fromVariant(figure(a, "提成比例")), Decimal(4));
        QCOMPARE(figure(a, "标准年度").toString(), S("2025"));
        QCOMPARE(Decimal::fromVariant(figure(b, "提成固定额")), Decimal(2500));
    }

    // Rows of two contracts that held the same figures go in one statement; when the
    // second contract's row changed, that contract is named, not the first one.
    void changedRowNamesItsContract()
    {
        Db& db = Db::shared();
        const qint64 a = addStandard(S("HT33-0902"), QStringLiteral("TC01"), 4, QVariant(), S("2025"), 0);
        const qint64 b = addStandard(S("HT33-0903"), QStringLiteral("TC01"), 4, QVariant(), S("2025"), 0);
        QList<commission::StandardRow> rows = commission::contractStandards(db, S("HT33-0902"), QStringLiteral("03"));
        rows += commission::contractStandards(db, S("HT33-0903"), QStringLiteral("03"));
        QCOMPARE(rows.size(), 2);
        db.execute(S("UPDATE 合同收费提成标准设置 SET 提成比例 = 4.5 WHERE ID = ?"), {b});
        const commission::AdjustOutcome o = commission::adjustStandards(db, rows, Decimal(1), S("2026"));
        QVERIFY(!o.ok);
        QVERIFY2(o.message.contains(S("HT33-0903")) && !o.message.contains(S("HT33-0902")), qPrintable(o.message));
        QCOMPARE(Decimal::fromVariant(figure(a, "提成比例")), Decimal(4));
        QCOMPARE(figure(a, "标准年度").toString(), S("2025"));
    }

    // The batch adjusts every row of the ticked contracts for the fee item in one go,
    // leaves a row under a mode no longer there as it is, and passes over a contract
    // without standards.
    void batchAdjustsTheContractsRows()
    {
        Db& db = Db::shared();
        const qint64 rate = addStandard(S("HT33-0911"), QStringLiteral("TC01"), 4, QVariant(), S("2025"), 0);
        const qint64 fee = addStandard(S("HT33-0912"), QStringLiteral("TC01"), QVariant(), 100, S("2025"), 0);
        const qint64 orphan = addStandard(S("HT33-0912"), QStringLiteral("GONE"), 2, QVariant(), S("2025"), 1000);
        const commission::AdjustOutcome o =
            commission::adjustBatch(db, {S("HT33-0911"), S("HT33-0912"), S("HT33-0919")}, QStringLiteral("03"), Decimal(15), S("2026"));
        QVERIFY2(o.ok, qPrintable(o.message));
        QCOMPARE(o.rowsChanged, 2);
        QCOMPARE(Decimal::fromVariant(figure(rate, "提成比例")), Decimal(19));
        QCOMPARE(Decimal::fromVariant(figure(fee, "提成固定额")), Decimal(115));
        QCOMPARE(figure(fee, "标准年度").toString(), S("2026"));
        QCOMPARE(Decimal::fromVariant(figure(orphan, "提成比例")), Decimal(2));
        QCOMPARE(figure(orphan, "标准年度").toString(), S("2025"));
    }

    // A row another user changes between the batch's read and its write: nothing is
    // written and that row's contract is named, not the first one.
    void batchRowChangedMeanwhileNamesItsContract()
    {
        Db& db = Db::shared();
        const qint64 a = addStandard(S("HT33-0913"), QStringLiteral("TC01"), 4, QVariant(), S("2025"), 0);
        const qint64 b = addStandard(S("HT33-0914"), QStringLiteral("TC01"), 4, QVariant(), S("2025"), 0);
        commission::setBatchReadHook([&] { db.execute(S("UPDATE 合同收费提成标准设置 SET 提成比例 = 4.5 WHERE ID = ?"), {b}); });
        const commission::AdjustOutcome o = commission::adjustBatch(db, {S("HT33-0913"), S("HT33-0914")}, QStringLiteral("03"), Decimal(1), S("2026"));
        commission::setBatchReadHook({});
        QVERIFY(!o.ok);
        QVERIFY2(o.message.contains(S("HT33-0914")) && !o.message.contains(S("HT33-0913")), qPrintable(o.message));
        QCOMPARE(Decimal::fromVariant(figure(a, "提成比例")), Decimal(4));
        QCOMPARE(figure(a, "标准年度").toString(), S("2025"));
    }

    // A building's contracts in force, each once: a contract with three units there
    // (one link ended) is listed once; one ended early or not in force is not.
    void buildingContractsListedOnce()
    {
        Db& db = Db::shared();
        const qint64 c1 = db.scalar(S("SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT32-0001'")).toLongLong();
        db.execute(S("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, 2)"), {c1});
        db.execute(S("INSERT INTO 合同单元信息 (合同ID, 单元ID, 终止日期) VALUES (?, 5, ?)"), {c1, QDate(2024, 1, 31)});
        const QList<commission::BuildingContract> list = commission::buildingContracts(db, QStringLiteral("32"), 1);
        QStringList numbers;
        for (const commission::BuildingContract& c : list) numbers << c.contractNo;
        QCOMPARE(numbers, (QStringList{S("HT202401-000001"), S("HT32-0001"), S("HT32-0002"), S("HT32-0103")}));
        QCOMPARE(list[1].tenantName, S("星河餐饮管理有限公司"));
        QVERIFY(commission::buildingContracts(db, QStringLiteral("33"), 1).isEmpty());
    }

    // The batch from the screen: three ticked contracts, one without standards for the
    // fee item; the other two are adjusted in one run and no message names the third.
    void batchFromTheScreen()
    {
        Db& db = Db::shared();
        MessageRecorder rec;
        frm提成标准调整处理 s;
        s.show();
        QVERIFY(s.opened());
        CodedCombo* office = named<CodedCombo>(s, "Combo3");
        QListWidget* buildings = named<QListWidget>(s, "List1");
        QTreeWidget* feeItems = named<QTreeWidget>(s, "TreeView1");
        const Grid* contracts = named<Grid>(s, "MSFlexGrid1");
        const QWidget* selection = named<QWidget>(s, "Picture2");
        // A building before an office, and before a fee item.
        QCOMPARE(buildings->count(), 0);
        office->setCode(QStringLiteral("32"));
        emit office->activated(office->currentIndex());
        for (int i = 0; i < buildings->count(); ++i)
            if (buildings->item(i)->data(Qt::UserRole).toLongLong() == 1) buildings->setCurrentRow(i);
        QVERIFY(buildings->currentItem());
        s.buildingClicked();
        QCOMPARE(rec.last(), S("请先选择一个收费项目！"));
        QList<QTreeWidgetItem*> rent = feeItems->findItems(S("01 "), Qt::MatchStartsWith);
        QCOMPARE(rent.size(), 1);
        feeItems->setCurrentItem(rent.first());
        s.treeNodeClicked(); // reloads the selected building's contracts
        QCOMPARE(contracts->Rows(), 5);

        // The one-contract panel lists HT32-0001's two years and shows the last row's year.
        const int first = 2; // HT32-0001
        QCOMPARE(contracts->TextMatrix(first, 2), S("HT32-0001"));
        s.contractGridClicked(first, 7);
        QVERIFY(named<QWidget>(s, "Picture6")->isVisible());
        QVERIFY(!selection->isEnabled());
        s.resize(1024, 700);
        QCoreApplication::processEvents();
        s.grab().save(QDir::temp().filePath(QStringLiteral("commission_one_contract_panel.png")));
        QCOMPARE(named<Grid>(s, "MSFlexGrid2")->Rows(), 3);
        QCOMPARE(named<QLineEdit>(s, "Text1(3)")->text(), QString::number(QDate::currentDate().year()));
        named<QLineEdit>(s, "Text4")->setText(QStringLiteral("abc"));
        s.adjustOneClicked();
        QCOMPARE(rec.last(), S("请输入提成标准调整值！"));
        s.closeOne();
        QVERIFY(selection->isEnabled());

        // A contract without standards (HT32-0103): the message, and the screen usable at once.
        QCOMPARE(contracts->TextMatrix(4, 2), S("HT32-0103"));
        s.contractGridClicked(4, 7);
        QCOMPARE(rec.last(), S("没有设置合同收费提成标准！"));
        QVERIFY(!named<QWidget>(s, "Picture6")->isVisible());
        QVERIFY(selection->isEnabled());

        s.batchClicked();
        QCOMPARE(rec.last(), S("请勾选要调整提成标准的合同！"));
        s.contractGridClicked(first, 1);
        QCOMPARE(contracts->TextMatrix(first, 1), S("√"));
        s.batchClicked();
        QCOMPARE(rec.last(), S("批处理调整合同提成标准必须选择两份及以上的合同！"));
        s.contractGridClicked(1, 1);
        s.contractGridClicked(3, 1);
        QCOMPARE(s.tickedContracts(), (QStringList{S("HT202401-000001"), S("HT32-0001"), S("HT32-0002")}));
        rec.answers << MsgAnswer::Yes;
        s.batchClicked();
        QVERIFY(named<QWidget>(s, "Picture9")->isVisible());
        const QString next = QString::number(QDate::currentDate().year() + 1);
        named<QComboBox>(s, "Combo2")->setCurrentText(next);
        named<QLineEdit>(s, "Text5")->setText(QStringLiteral("10"));
        rec.answers << MsgAnswer::Yes;
        rec.clear();
        s.adjustBatchClicked();
        QCOMPARE(rec.last(), S("批处理调整提成标准完成！"));
        QVERIFY(!named<QWidget>(s, "Picture9")->isVisible());
        QVERIFY(selection->isEnabled());
        // The standards of the two contracts whose demo figures are known (the third has turnover periods of its own).
        QSqlQuery q = db.exec(S("SELECT 合同编号, 提成比例, 提成固定额, 标准年度 FROM 合同收费提成标准设置 WHERE 收费项目代号 = '01' "
                                "AND 合同编号 IN ('HT32-0001', 'HT32-0002') ORDER BY 合同编号, 营业额下限"));
        QStringList seen;
        while (q.next())
            seen << q.value(0).toString() + QLatin1Char(' ') + (q.value(1).isNull() ? QStringLiteral("-") : Decimal::fromVariant(q.value(1)).toPlainString()) +
                        QLatin1Char(' ') + (q.value(2).isNull() ? QStringLiteral("-") : Decimal::fromVariant(q.value(2)).toPlainString()) + QLatin1Char(' ') +
                        q.value(3).toString();
        QCOMPARE(seen, (QStringList{S("HT32-0001 15 - ") + next, S("HT32-0001 18 - ") + next, S("HT32-0002 - 3300 ") + next,
                                    S("HT32-0002 16 - ") + next}));
    }
};

QTEST_MAIN(TestAdjustment)
#include "tst_adjustment.moc"
