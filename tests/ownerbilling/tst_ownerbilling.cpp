// Owner billing on a real database: generation from fee registrations (rerun,
// closed months, months that are no months, registrations without rate or area), the receivable view, the
// owner's difference row, owner notices (one per owner, departments and states,
// two users at once) and the print format reader.
#include <QtTest/QtTest>

#include "common/db.h"
#include "common/text.h"
#include "notices/printformats.h"
#include "ownerbilling/billingdata.h"
#include "ownerbilling/billingrules.h"
#include "ownerbilling/ownernotices.h"
#include "support/savers.h"
#include "support/tablesnapshot.h"
#include "support/testdb.h"

using namespace ownerbilling;

namespace {
Db& db()
{
    return Db::shared();
}
int count(const char* sql, const QVariantList& binds = {})
{
    return db().scalar(S(sql), binds).toInt();
}
} // namespace

class TestOwnerBilling : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    qint64 m_building = 0;
    int m_units = 0;

    // A unit of the suite's building held by the owner with the area, and the
    // owner's household account of it.
    qint64 account(const char* owner, const QVariant& area, const QDate& start = QDate(2020, 1, 1), const QDate& end = {})
    {
        const qint64 sid = db().insert(S("INSERT INTO 室表 (L_ID, 室, 建筑面积) VALUES (?, ?, 100)"),
                                       {m_building, QStringLiteral("T%1").arg(++m_units)}, S("S_ID"));
        db().execute(S("INSERT INTO 业主产业 (业主编号, S_ID, 面积, 起始日期, 中止日期) VALUES (?, ?, ?, ?, ?)"),
                     {S(owner), sid, area, dateParam(start), dateParam(end)});
        return db().insert(S("INSERT INTO 业主表 (S_ID, 姓名, 业主编号, 说明) VALUES (?, '户', ?, '新进户')"), {sid, S(owner)}, S("ZH_ID"));
    }
    void registration(qint64 zh, const char* item, const QVariant& rate, bool byArea = false, const char* precision = "分",
                      const char* rounding = "四舍五入", const QDate& start = {}, const QDate& end = {}, const QVariant& remark = {})
    {
        db().execute(S("INSERT INTO WYDJ (ZH_ID, StDate, 终止日期, DH, JE, 计算方式, 精度, 取舍, 收费部门, 备注) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '0101', ?)"),
                     {zh, dateParam(start), dateParam(end), S(item), rate, byArea ? QVariant(S("单价*建筑面积")) : QVariant(), S(precision),
                      S(rounding), remark});
    }
    static TickedAccount ticked(qint64 zh, const char* owner, const QVariant& area)
    {
        TickedAccount t;
        t.account = zh;
        t.owner = S(owner);
        t.label = S("户  ") + S(owner);
        if (!area.isNull()) t.area = Decimal::fromVariant(area);
        return t;
    }
    static QString amounts(const char* owner, const char* item)
    {
        QStringList out;
        QSqlQuery q = db().exec(S("SELECT ZJ_CNY, ZJ_JE FROM WYZJ WHERE 业主编号 = ? AND ZJ_LX = ? ORDER BY ZJ_CNY, ZJ_ID"),
                                {S(owner), S(item)});
        while (q.next()) out << q.value(0).toString() + QLatin1Char('=') + Decimal::fromVariant(q.value(1)).toPlainString();
        return out.join(QLatin1Char(' '));
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        m_building = db().insert(S("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('77', '测', '楼')"), {}, S("L_ID"));
        db().execute(S("INSERT INTO 业主信息 (区域, 业主编号, 业主姓名) VALUES ('77', 'O1', '甲'), ('77', 'O2', '乙'), ('77', 'O3', '丙')"));
    }
    void cleanupTestCase() { m_db.reset(); }

    // Fixed and by-area rows over a range across the year's end; a second run of the
    // same choice writes nothing; a month already billed by hand is stepped over.
    void generationWritesEachMonthOnce()
    {
        const qint64 zh = account("O1", S("80.5"));
        registration(zh, "01", S("150"));
        registration(zh, "02", S("1.5"), true, "角", "余数进位", QDate(2023, 12, 15), QDate(2024, 2, 1));
        db().execute(S("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 业主编号) VALUES (?, '01', '202312', 99, 'O1')"), {zh});
        const QList<TickedAccount> accounts{ticked(zh, "O1", S("80.5"))};
        const GenerationRun run = generate(db(), S("0101"), accounts, {S("01"), S("02")}, 202402, 202311);
        QCOMPARE(run.registrations.size(), 2);
        QCOMPARE(amounts("O1", "01"), S("202311=150 202312=99 202401=150 202402=150"));
        // 1.5 x 80.5 = 120.75, 角 rounded up: 120.80, in December and January only.
        QCOMPARE(amounts("O1", "02"), S("202312=120.8 202401=120.8"));
        QCOMPARE(run.rows.last().note, S("120.75 精度：角 [余数进位]"));
        QCOMPARE(count("SELECT COUNT(*) FROM WYZJ WHERE ZH_ID = ? AND 收费部门 = '0101'", {zh}), 5);

        const GenerationRun again = generate(db(), S("0101"), accounts, {S("01"), S("02")}, 202311, 202402);
        QVERIFY(again.rows.isEmpty());
        QCOMPARE(count("SELECT COUNT(*) FROM WYZJ WHERE ZH_ID = ?", {zh}), 6);
    }

    // A registration without rate, and by-area ones of an account without area, are
    // passed over; the account's fixed ones are billed.
    void incompleteRegistrationsArePassedOver()
    {
        const qint64 zh = account("O2", QVariant());
        registration(zh, "01", QVariant());
        registration(zh, "02", S("2"), true);
        registration(zh, "04", S("30"));
        generate(db(), S("0101"), {ticked(zh, "O2", QVariant())}, {S("01"), S("02"), S("04")}, 202405, 202405);
        QCOMPARE(count("SELECT COUNT(*) FROM WYZJ WHERE ZH_ID = ?", {zh}), 1);
        QCOMPARE(amounts("O2", "04"), S("202405=30"));
    }

    // A stored registration whose rate is below zero (written by another program, or
    // before the rate check) refuses the whole run with a message and writes nothing:
    // no negative receivable, none of the account's other items either.
    void negativeStoredRateRefusesTheRun_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<bool>("byArea");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<bool>("difference"); // the owner's difference row instead of the generation
        QTest::newRow("fixed rate") << "R1" << false << "-10" << false;
        QTest::newRow("by area") << "R2" << true << "-10" << false;
        QTest::newRow("a cent below zero") << "R3" << false << "-0.01" << false;
        QTest::newRow("difference row") << "R4" << false << "-10" << true;
    }
    void negativeStoredRateRefusesTheRun()
    {
        QFETCH(QString, owner);
        QFETCH(bool, byArea);
        QFETCH(QString, rate);
        QFETCH(bool, difference);
        const QByteArray o = owner.toUtf8();
        const qint64 zh = account(o.constData(), S("20"));
        registration(zh, "04", S("30"));
        registration(zh, "02", rate, byArea);
        const QList<TickedAccount> ticks{ticked(zh, o.constData(), S("20"))};
        const QString refusal = S("户  %1 收费项目02的收费标准为%2，小于零，不能生成应收款！请先改正收费登记。").arg(owner, rate);
        try {
            if (difference) {
                const QList<FeeRegistration> collected = collectRegistrations(db(), ticks, {S("02")}, 202405, 202405);
                QCOMPARE(collected.size(), 1);
                addDifferenceRows(db(), S("0101"), 202405, owner, {S("02")}, collected);
            } else {
                generate(db(), S("0101"), ticks, {S("02"), S("04")}, 202405, 202406);
            }
            QFAIL("a negative rate was billed");
        } catch (const DbError& e) {
            QVERIFY(e.isRefusal());
            QCOMPARE(e.text(), refusal);
        }
        QCOMPARE(count("SELECT COUNT(*) FROM WYZJ WHERE ZH_ID = ? OR 业主编号 = ?", {zh, owner}), 0);
    }

    // A month the department has closed refuses the whole run and writes nothing.
    void closedMonthRefusesTheRun()
    {
        const qint64 zh = account("O3", S("10"));
        registration(zh, "01", S("5"));
        try {
            generate(db(), S("0101"), {ticked(zh, "O3", S("10"))}, {S("01")}, 200911, 201003);
            QFAIL("a closed month was billed");
        } catch (const DbError& e) {
            QVERIFY(e.isRefusal());
            QVERIFY2(e.text().contains(S("200911")), qPrintable(e.text()));
        }
        QCOMPARE(count("SELECT COUNT(*) FROM WYZJ WHERE ZH_ID = ?", {zh}), 0);
        QCOMPARE(generate(db(), S("0101"), {ticked(zh, "O3", S("10"))}, {S("01")}, 201002, 201003).rows.size(), 2);
    }

    // Generation and the difference row check the months they store themselves, with
    // the screen's messages: nothing is written for a month that is no month.
    void monthsThatAreNoMonthsWriteNothing_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QString>("message");
        QTest::newRow("202413") << 202413 << 202413 << S("月份非法");
        QTest::newRow("0") << 0 << 0 << S("起止年月非法");
        QTest::newRow("202400") << 202400 << 202401 << S("月份非法");
        QTest::newRow("to 202413") << 202411 << 202413 << S("月份非法");
        QTest::newRow("seven digits") << 2024011 << 202401 << S("起止年月非法");
        QTest::newRow("before 2000") << 199912 << 200001 << S("起止年份不能小于2000年");
    }
    void monthsThatAreNoMonthsWriteNothing()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QString, message);
        static const char* owner = "O9";
        static qint64 zh = 0;
        if (zh == 0) {
            db().execute(S("INSERT INTO 业主信息 (区域, 业主编号, 业主姓名) VALUES ('77', 'O9', '壬')"));
            zh = account(owner, S("40"));
            registration(zh, "01", S("20"));
        }
        const QStringList before = tableSnapshot(db(), {S("WYZJ")});
        try {
            generate(db(), S("0101"), {ticked(zh, owner, S("40"))}, {S("01")}, first, last);
            QFAIL("a month that is no month was billed");
        } catch (const DbError& e) {
            QVERIFY(e.isRefusal());
            QCOMPARE(e.text(), message);
        }
        const GenerationRun none;
        try {
            addDifferenceRows(db(), S("0101"), last, S(owner), {S("01")}, none.registrations);
            QVERIFY2(monthRefusal(QString::number(last)).isEmpty(), "a difference row month that is no month was taken");
        } catch (const DbError& e) {
            QCOMPARE(e.text(), S("收费年月非法"));
        }
        QCOMPARE(tableSnapshot(db(), {S("WYZJ")}), before);
    }

    // The view lists the owner's rows of the items in every state, months either way round.
    void viewListsEveryState()
    {
        db().execute(S("UPDATE WYZJ SET ZJ_SKRQ = ? WHERE 业主编号 = 'O1' AND ZJ_CNY = '202401' AND ZJ_LX = '01'"),
                     {dateParam(QDate(2024, 1, 5))});
        const QList<ViewRow> rows = viewReceivables(db(), {S("O1")}, {S("01"), S("02")}, S("202402"), S("202312"));
        QStringList got;
        for (const ViewRow& r : rows) got << r.item + r.month + QLatin1Char('=') + r.amount.toPlainString();
        QCOMPARE(got.join(QLatin1Char(' ')), S("01202312=99 01202401=150 01202402=150 02202312=120.8 02202401=120.8"));
    }

    // The owner's amount from the holdings valid in the month against the owner's rows.
    void differenceRowBooksTheChange()
    {
        const qint64 a = account("O4", S("50"));
        const qint64 b = account("O4", S("30"));
        db().execute(S("INSERT INTO 业主信息 (区域, 业主编号, 业主姓名) VALUES ('77', 'O4', '丁')"));
        registration(a, "02", S("2.5"), true, "分", "四舍五入", {}, {}, S("按面积"));
        registration(b, "02", S("2.5"), true, "分", "四舍五入", {}, {}, S("按面积"));
        const GenerationRun run = generate(db(), S("0101"), {ticked(a, "O4", S("50")), ticked(b, "O4", S("30"))}, {S("02")}, 202405, 202405);
        QCOMPARE(amounts("O4", "02"), S("202405=125 202405=75"));
        QVERIFY(addDifferenceRows(db(), S("0101"), 202405, S("O4"), {S("02")}, run.registrations).isEmpty());

        db().execute(S("UPDATE 业主产业 SET 面积 = 60 WHERE 业主编号 = 'O4' AND 面积 = 50"));
        const QList<DifferenceRow> rows = addDifferenceRows(db(), S("0101"), 202405, S("O4"), {S("02")}, run.registrations);
        QCOMPARE(rows.size(), 1); // the second registration finds the sum matching
        QSqlQuery q = db().exec(S("SELECT ZJ_JE, 实耗数, 单价, 费用说明, ZH_ID, ZJ_DX, 收费部门 FROM WYZJ WHERE ZJ_ID = ?"), {rows[0].id});
        QVERIFY(q.next());
        QCOMPARE(Decimal::fromVariant(q.value(0)).toString(2), S("25.00"));
        QCOMPARE(Decimal::fromVariant(q.value(1)).toPlainString(), S("90"));
        QCOMPARE(Decimal::fromVariant(q.value(2)).toPlainString(), S("2.5"));
        QCOMPARE(q.value(3).toString(), S("按面积补差额"));
        QVERIFY(q.value(4).isNull());
        QVERIFY(!q.value(5).toString().isEmpty());
        QCOMPARE(q.value(6).toString(), S("0101"));

        // A closed month is refused (the holdings made valid then, so that a row is due).
        db().execute(S("UPDATE 业主产业 SET 起始日期 = NULL WHERE 业主编号 = 'O4'"));
        QVERIFY_THROWS_EXCEPTION(DbError, addDifferenceRows(db(), S("0101"), 200912, S("O4"), {S("02")}, run.registrations));
    }

    // A registration without a charging department: generation stores no department,
    // the owner's difference row an empty one; the difference row carries no number,
    // no area (fixed), and no remark before its mark.
    void registrationWithoutDepartment()
    {
        const qint64 zh = account("OD", S("40"));
        db().execute(S("INSERT INTO WYDJ (ZH_ID, DH, JE) VALUES (?, '04', 80)"), {zh});
        const GenerationRun run = generate(db(), S("0101"), {ticked(zh, "OD", S("40"))}, {S("04")}, 202406, 202406);
        QCOMPARE(count("SELECT COUNT(*) FROM WYZJ WHERE ZH_ID = ? AND 收费部门 IS NULL", {zh}), 1);
        db().execute(S("UPDATE WYZJ SET ZJ_JE = 60 WHERE ZH_ID = ?"), {zh});
        const QList<DifferenceRow> rows = addDifferenceRows(db(), S("0101"), 202406, S("OD"), {S("04")}, run.registrations);
        QCOMPARE(rows.size(), 1);
        QSqlQuery q = db().exec(S("SELECT ZJ_JE, 收费部门, ZJ_HM, 实耗数, 费用说明, ZH_ID FROM WYZJ WHERE ZJ_ID = ?"), {rows[0].id});
        QVERIFY(q.next());
        QCOMPARE(Decimal::fromVariant(q.value(0)).toString(2), S("20.00"));
        QVERIFY(!q.value(1).isNull());
        QCOMPARE(q.value(1).toString(), QString());
        QVERIFY(q.value(2).isNull());
        QVERIFY(q.value(3).isNull());
        QCOMPARE(q.value(4).toString(), S("补差额"));
        QVERIFY(q.value(5).isNull());
    }

    // One notice per owner over both items; other departments, other months,
    // collected rows and rows on a notice stay out; a second run makes nothing.
    void noticesTakeOpenRowsOfTheDepartment()
    {
        db().execute(S("INSERT INTO 业主信息 (区域, 业主编号, 业主姓名) VALUES ('77', 'N1', '戊')"));
        auto row = [](const char* item, const char* month, const char* amount, const char* dept, const QVariant& collected = {}) {
            return db().insert(S("INSERT INTO WYZJ (业主编号, ZJ_LX, ZJ_CNY, ZJ_JE, 收费部门, ZJ_SKRQ) VALUES ('N1', ?, ?, ?, ?, ?)"),
                               {S(item), S(month), S(amount), S(dept), collected}, S("ZJ_ID"));
        };
        const qint64 a = row("01", "202406", "100", "0101");
        const qint64 b = row("02", "202406", "20.5", "0101");
        const qint64 other = row("01", "202406", "7", "0202");
        const qint64 collected = row("01", "202406", "9", "0101", dateParam(QDate(2024, 6, 3)));
        const qint64 later = row("01", "202407", "11", "0101");
        const QList<OwnerNoticeRecord> made =
            generateOwnerNotices(db(), S("0101"), {S("N1"), S("O1")}, S("202406"), S("业主缴费通知单"), {S("01"), S("02")}, QDate(2024, 6, 10));
        QCOMPARE(made.size(), 1);
        QCOMPARE(made[0].amountDue, S("120.5"));
        QCOMPARE(made[0].owner, S("N1"));
        QCOMPARE(count("SELECT COUNT(*) FROM WYZJ WHERE 收费通知ID = ?", {made[0].id}), 2);
        for (qint64 id : {a, b}) QCOMPARE(db().scalar(S("SELECT 收费通知ID FROM WYZJ WHERE ZJ_ID = ?"), {id}).toLongLong(), made[0].id);
        for (qint64 id : {other, collected, later}) QVERIFY(db().scalar(S("SELECT 收费通知ID FROM WYZJ WHERE ZJ_ID = ?"), {id}).isNull());
        QVERIFY(generateOwnerNotices(db(), S("0101"), {S("N1")}, S("202406"), S("业主缴费通知单"), {S("01"), S("02")}, QDate(2024, 6, 10)).isEmpty());

        const QList<OwnerNoticeRecord> found = searchOwnerNotices(db(), {S("N1")}, S("202406"), S("业主缴费通知单"));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found[0].ownerName, S("戊"));
        QCOMPARE(found[0].area, Decimal()); // no holding
        QVERIFY(searchOwnerNotices(db(), {S("N1")}, S("202406"), S("别的格式")).isEmpty());

        const NoticeItems items = noticeItems(db(), made[0].id);
        QCOMPARE(items.lines.size(), 2);
        QCOMPARE(items.lines[0].itemCode, S("01"));
        QCOMPARE(items.lines[1].amount.toString(2), S("20.50"));
        QCOMPARE(items.total, S("120.50"));
        const NoticeItems none = noticeItems(db(), 987654);
        QCOMPARE(none.lines.size(), 1);
        QVERIFY(none.total.isEmpty());
    }

    // An owner whose open rows of the month cancel out still gets a notice of 0
    // covering both rows, its capitals empty.
    void zeroTotalStillGivesANotice()
    {
        db().execute(S("INSERT INTO 业主信息 (区域, 业主编号, 业主姓名) VALUES ('77', 'NZ', '零')"));
        const qint64 charge = db().insert(S("INSERT INTO WYZJ (业主编号, ZJ_LX, ZJ_CNY, ZJ_JE, 收费部门) VALUES ('NZ', '01', '202409', 100, '0101')"),
                                          {}, S("ZJ_ID"));
        const qint64 refund = db().insert(S("INSERT INTO WYZJ (业主编号, ZJ_LX, ZJ_CNY, ZJ_JE, 收费部门) VALUES ('NZ', '02', '202409', -100, '0101')"),
                                          {}, S("ZJ_ID"));
        const QList<OwnerNoticeRecord> made =
            generateOwnerNotices(db(), S("0101"), {S("NZ")}, S("202409"), S("业主缴费通知单"), {S("01"), S("02")}, QDate(2024, 9, 2));
        QCOMPARE(made.size(), 1);
        QCOMPARE(made[0].amountDue, S("0"));
        QVERIFY(made[0].inWords.isEmpty());
        for (qint64 id : {charge, refund}) QCOMPARE(db().scalar(S("SELECT 收费通知ID FROM WYZJ WHERE ZJ_ID = ?"), {id}).toLongLong(), made[0].id);
    }

    // Two users generating for the same owners at once: every row on exactly one
    // notice, each notice's total the sum of its rows.
    void twoUsersGeneratingAtOnce()
    {
        QStringList owners;
        for (int i = 0; i < 15; ++i) {
            const QString owner = QStringLiteral("P%1").arg(i);
            db().execute(S("INSERT INTO 业主信息 (区域, 业主编号, 业主姓名) VALUES ('77', ?, '并发')"), {owner});
            for (const char* item : {"01", "02"})
                db().execute(S("INSERT INTO WYZJ (业主编号, ZJ_LX, ZJ_CNY, ZJ_JE, 收费部门) VALUES (?, ?, '202408', 10, '0101')"),
                             {owner, S(item)});
            owners << owner;
        }
        const QStringList cmd = QStringList{S("ownernotices"), S("0101"), S("202408"), S("业主缴费通知单"), S("01,02")} + owners;
        SaverRun run({cmd, cmd});
        QVERIFY2(run.go(), qPrintable(run.diagnostics()));
        QVERIFY2(run.linesStarting(S("error")).isEmpty(), qPrintable(run.allLines().join(QLatin1Char('\n'))));
        QCOMPARE(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_CNY = '202408' AND 业主编号 LIKE 'P%' AND 收费通知ID IS NULL"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM 收费通知单信息 n WHERE n.单据年月 = '202408' AND n.本月应收 <> "
                       "(SELECT SUM(ZJ_JE) FROM WYZJ w WHERE w.收费通知ID = n.ID)"),
                 0);
        QCOMPARE(count("SELECT COUNT(*) FROM 收费通知单信息 WHERE 单据年月 = '202408' AND 业主编号 LIKE 'P%'"), 15);
    }

    // The formats of the user's department (number and name) for this screen.
    void formatReaderTakesDepartmentAndScreen()
    {
        auto format = [](const char* name, const char* dept, const char* screens) {
            return db().insert(S("INSERT INTO 自定义打印格式 (格式名称, 使用部门, 窗体名称, PaperHeight, PaperWidth, 头部, 列表, 底部) "
                                 "VALUES (?, ?, ?, 100, 200, 10, 5, 10)"),
                               {S(name), S(dept), S(screens)}, S("ID"));
        };
        const qint64 mine = format("工程通知", "05 工程部", "frmA,frm业主应收管理,frmB");
        format("只有编号", "05", "frm业主应收管理");
        format("别的屏", "05 工程部", "frm应收款处理");
        format("别的部门", "06 财务部", "frm业主应收管理");
        const QList<notices::printformats::PrintFormat> got = notices::printformats::departmentFormats(
            db(), notices::printformats::departmentText(S("05"), S("工程部")), S("frm业主应收管理"));
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0].name, S("工程通知"));
        QCOMPARE(notices::printformats::formatNumber(got[0].id), mine);
        QCOMPARE(got[0].paperWidth, 200.0);
        db().execute(S("INSERT INTO 自定义打印格式详细 (格式ID, 类别, 名称, T, L, W, H, 字体, 字号, 粗体, 斜体, 下划线, 删除线, 换行, 行间距, 对齐) "
                       "VALUES (?, '文字', 'a', 1, 2, 3, 4, '宋体', '', -1, 0, 0, 0, 0, 1, 1)"),
                     {mine});
        const QList<notices::printformats::PrintFormatItem> items = notices::printformats::formatItems(db(), mine);
        QCOMPARE(items.size(), 1);
        QVERIFY(items[0].bold);
        QVERIFY(items[0].content.isEmpty());
        QCOMPARE(items[0].left, 2.0);
        QVERIFY(notices::printformats::formatItems(db(), mine + 1000).isEmpty());
    }
};

QTEST_MAIN(TestOwnerBilling)
#include "tst_ownerbilling.moc"
