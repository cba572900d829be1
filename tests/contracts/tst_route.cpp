/*
 * Drives a contract through its approval: a route template is written, a contract is submitted
 * against it, posts answer its steps, and the rows and flags left in the tables are compared with
 * short texts such as "1:P01+,2:P02?". The tests share one database and run in order, so each one
 * makes its own type and contract under fresh numbers and filters out what earlier ones left
 * behind. Making a type also takes the lease name away from the previous one, which decides the
 * route that the next submission follows. Further tests cover how charging periods and receivables
 * are displayed. The concurrent tests give each worker thread a connection of its own and check
 * the tables after both have finished.
 */
#include <QtTest/QtTest>

#include <QSqlQuery>
#include <QMutex>
#include <QThread>
#include <atomic>

#include "common/db.h"
#include "common/schema.h"
#include "common/session.h"
#include "contracts/route.h"
#include "support/testdb.h"

using namespace contracts;

// The approval route on a real database: submission, answers and the flags they
// leave on single-level and multi-level routes, worklists, the fee view, and two
// connections deciding on one contract at once.
class TestRoute : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    // Types and contracts draw from this one counter, which is never set back, so codes and
    // numbers stay unique across tests and data rows: the first type is T1 and its contract
    // RT-0002.
    int m_serial = 0;
    // A fixed time in whole seconds, so that the route end read back can be compared for equality
    // and the displayed text is known to the second.
    const QDateTime m_now{QDate(2025, 3, 10), QTime(10, 0, 5)};

    // Meant for the test's own thread. A Qt SQL connection may be used only in the thread that
    // opened it, so the worker threads below open their own.
    Db& db() { return Db::shared(); }

    // The default department 0101 is the one newType writes into its steps, so a user made from
    // the post alone matches them. user("P01") is numbered "u-P01" and named "审批人P01", the name an
    // answered step shows later.
    static Session user(const QString& post, const QString& dept = QStringLiteral("0101"))
    {
        Session s;
        s.CurrentUserNo = QStringLiteral("u-") + post;
        s.CurrentUserName = QStringLiteral("审批人") + post;
        s.CurrentDeptNo = dept;
        s.CurrentPostCode = post;
        return s;
    }

    // A route template: "S:P01,P02*" single-level, "M:..." multi-level numbered from
    // 1, "M2:..." numbered from 2; "*" marks decision power. The new type becomes the
    // lease type ("租赁合同"), whose route every submission takes; the one before
    // it is renamed. Returns the type code.
    QString newType(const QString& route)
    {
        const QString code = QStringLiteral("T%1").arg(++m_serial);
        const QString kind = route.section(QLatin1Char(':'), 0, 0);
        const bool single = kind == QLatin1String("S");
        // "M2" has a digit after its letter, so numbering starts at 2; plain "M" and "S" fall back
        // to 1.
        const int first = kind.size() > 1 ? kind.mid(1).toInt() : 1;
        // Must run before the insert: afterwards it would rename the new type as well and leave no
        // lease type at all.
        db().execute(QStringLiteral("UPDATE 合同类型 SET 合同类型 = '旧租赁合同' WHERE 合同类型 = '租赁合同'"));
        db().execute(QStringLiteral("INSERT INTO 合同类型 (合同类型编号, 合同类型, 单级流转) VALUES (?, '租赁合同', ?)"),
                     {code, single ? 1 : 0});
        const QString steps = route.section(QLatin1Char(':'), 1);
        int n = first;
        // Skipping empty parts makes "S:" a type without any template rows. The loop takes a copy
        // of each part because the star is cut off it below.
        for (QString s : steps.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const bool veto = s.endsWith(QLatin1Char('*'));
            if (veto) s.chop(1);
            db().execute(QStringLiteral("INSERT INTO 合同类型流转路径设置 (合同类型编号, 环节序号, 部门编号, 岗位编号, 决策权, 单级流转) "
                                        "VALUES (?, ?, '0101', ?, ?, ?)"),
                         {code, single ? 0 : n++, s, veto ? 1 : 0, single ? 1 : 0});
        }
        return code;
    }
    // Returns the row ID, which submit and loadById take, and hands out the contract number, which
    // decide and the step queries take. The type is stored as given, without a check that it
    // exists.
    qint64 newContract(const QString& type, QString* number = nullptr)
    {
        // Padded with zeros to four digits, so serial 7 becomes "RT-0007".
        const QString no = QStringLiteral("RT-%1").arg(++m_serial, 4, 10, QLatin1Char('0'));
        if (number) *number = no;
        return db().insert(
            QStringLiteral("INSERT INTO 合同信息 (合同编号, 区域代号, 合同名称, 合同类型, 对方单位, 合同状态, 起租日期, 终止日期) "
                           "VALUES (?, '32', '测试合同', ?, '测试商户', '签约中', ?, ?)"),
            {no, type, dateParam(QDate(2025, 1, 1)), dateParam(QDate(2025, 12, 31))});
    }
    // The contract's step rows: "n:POST" with "+" agreed, "-" rejected, "?" open.
    QString steps(const QString& number, Db* on = nullptr)
    {
        Db& d = on ? *on : db();
        // Steps of a single-level route share the number 0, so the ID settles their order, which
        // makes the text predictable whatever order they were answered in.
        QSqlQuery q = d.exec(
            QStringLiteral("SELECT 环节序号, 岗位编号, 日期, 同意 FROM 合同流转信息表 WHERE 合同编号 = ? ORDER BY 环节序号, ID"), {number});
        QStringList out;
        // An empty date alone marks a step as open. The agreement is looked at only once there is
        // a date, and an empty one then reads as "-".
        while (q.next())
            out << QStringLiteral("%1:%2%3")
                       .arg(q.value(0).toInt())
                       .arg(q.value(1).toString(), q.value(2).isNull()  ? QStringLiteral("?")
                                                   : q.value(3).toInt() ? QStringLiteral("+")
                                                                        : QStringLiteral("-"));
        return out.join(QLatin1Char(','));
    }
    // "" while the route runs, else the pass flag.
    QString outcome(const QString& number)
    {
        QSqlQuery q = db().exec(QStringLiteral("SELECT 流转结束日期, 流转通过 FROM 合同信息 WHERE 合同编号 = ?"), {number});
        q.next();
        // A pass flag without an end date yields a text that matches none of the expected values,
        // so a route that was only half closed fails the comparison.
        if (q.value(0).isNull()) return q.value(1).isNull() ? QString() : QStringLiteral("flag without end");
        return q.value(1).toString();
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        // Posts Q01 and P03 are added here for the tests. P01 and P02, with their department and
        // holder, are expected to be in the database already.
        db().execute(QStringLiteral("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('0201', '工程部')"));
        db().execute(QStringLiteral(
            "INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号) VALUES ('Q01', '工程主管', '0201'), ('P03', '招商助理', '0101')"));
    }
    void cleanupTestCase() { m_db.reset(); }

    void submission_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<int>("copied");
        // The last column counts the contract's own copy of the template. The whole template is
        // copied, so the next row expects 3 copies although only step 1 is opened.
        QTest::newRow("single-level opens every step") << "S:P01,P02*,P03" << int(SubmitOutcome::Submitted) << "0:P01?,0:P02?,0:P03?" << 3;
        QTest::newRow("multi-level opens step 1") << "M:P01,P02,P03" << int(SubmitOutcome::Submitted) << "1:P01?" << 3;
        // The steps are numbered 2 and 3. With no step 1 to open, the submission counts as having
        // no route and must leave neither steps nor a copy.
        QTest::newRow("multi-level without step 1") << "M2:P01,P02" << int(SubmitOutcome::NoRoute) << "" << 0;
        QTest::newRow("no template rows") << "S:" << int(SubmitOutcome::NoRoute) << "" << 0;
    }
    void submission()
    {
        QFETCH(QString, route);
        QFETCH(int, result);
        QFETCH(QString, opened);
        QFETCH(int, copied);
        QString number;
        const qint64 id = newContract(newType(route), &number);
        // The last argument says whether approval at once is accepted when there is no route. With
        // false, such a contract must stay as it was.
        const SubmitOutcome o = submit(db(), id, QDate(2025, 3, 1), false);
        QCOMPARE(int(o.result), result);
        QCOMPARE(steps(number), opened);
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM 合同实际流转路径设置 WHERE 合同编号 = ?"), {number}).toInt(), copied);
        const std::optional<ContractHeader> c = loadById(db(), id);
        if (result == SubmitOutcome::Submitted) {
            QCOMPARE(c->state, QStringLiteral("审批中"));
            QCOMPARE(c->submitted, QDate(2025, 3, 1));
            QVERIFY(!c->routeEnd.isValid());
            // routePassed is an optional number, so this checks that no flag has been written; a
            // stored 0 would fail here.
            QVERIFY(!c->routePassed);
            // Submitted once: a second submission (another user at once) is refused.
            const SubmitOutcome again = submit(db(), id, QDate(2025, 3, 2), true);
            // The second call used another date and accepted approval at once, and neither may get
            // it past the refusal. The steps are compared again to show that no second set was
            // opened.
            QCOMPARE(int(again.result), int(SubmitOutcome::Refused));
            QVERIFY(!again.message.isEmpty());
            QCOMPARE(steps(number), opened);
        } else {
            // A submission that found no route must leave no trace: the state word is still the
            // one newContract wrote and there is no submission date.
            QCOMPARE(c->state, QStringLiteral("签约中"));
            QVERIFY(!c->submitted.isValid());
        }
    }

    void noRouteApprovedAtOnceWhenAccepted()
    {
        QString number;
        const qint64 id = newContract(newType(QStringLiteral("S:")), &number);
        // The same empty template as in the "no template rows" case, but now the caller accepts
        // approval without a route.
        const SubmitOutcome o = submit(db(), id, QDate(2025, 3, 1), true);
        QCOMPARE(int(o.result), int(SubmitOutcome::ApprovedAtOnce));
        const std::optional<ContractHeader> c = loadById(db(), id);
        QCOMPARE(c->state, QStringLiteral("审批通过"));
        QCOMPARE(c->submitted, QDate(2025, 3, 1));
        // The route end is a date with a time, so only its day is compared with the submission
        // date.
        QCOMPARE(c->routeEnd.date(), QDate(2025, 3, 1));
        QCOMPARE(c->routePassed, std::optional<int>(1));
        QCOMPARE(steps(number), QString());
    }

    void routeIsThatOfTheLeaseTypeWhateverTheContractsType()
    {
        // Another type with a route of its own: its contracts still take the lease route,
        // and so does a contract naming no known type.
        const QString lease = newType(QStringLiteral("M:Q01"));
        // Inserted by hand instead of through newType, which would give this type the lease name
        // and rename the real lease type.
        const QString other = QStringLiteral("T%1").arg(++m_serial);
        db().execute(QStringLiteral("INSERT INTO 合同类型 (合同类型编号, 合同类型, 单级流转) VALUES (?, '物业合同', 0)"), {other});
        db().execute(QStringLiteral("INSERT INTO 合同类型流转路径设置 (合同类型编号, 环节序号, 部门编号, 岗位编号, 决策权, 单级流转) "
                                    "VALUES (?, 1, '0101', 'P03', 1, 0)"),
                     {other});
        QString own, unknown, leased;
        const qint64 a = newContract(other, &own);
        const qint64 b = newContract(QStringLiteral("无此类型"), &unknown);
        const qint64 c = newContract(lease, &leased);
        for (qint64 id : {a, b, c}) QVERIFY(submit(db(), id, QDate(2025, 3, 1), false).ok);
        // Step 1 of the other type names P03, so a route picked by the contract's own type would
        // show "1:P03?" here.
        for (const QString& n : {own, unknown, leased}) QCOMPARE(steps(n), QStringLiteral("1:Q01?"));
    }

    void answers_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("answers"); // post and "+" agree / "-" reject, in order
        QTest::addColumn<QString>("passed");  // "" still open
        QTest::addColumn<QString>("after");
        // Single-level: all steps open; a veto counts only once the last one answered.
        QTest::newRow("S two of three answered") << "S:P01,P02*,P03"
                                                 << "P01+,P03+"
                                                 << ""
                                                 << "0:P01+,0:P02?,0:P03+";
        // The answers come in another order than the steps, because a single-level route sets no
        // order among its posts. The result is still listed in template order.
        QTest::newRow("S all agree") << "S:P01,P02*,P03"
                                     << "P03+,P01+,P02+"
                                     << "1"
                                     << "0:P01+,0:P02+,0:P03+";
        // P01 and P03 reject without decision power while P02, who has it, agrees, so the route
        // passes despite two rejections out of three.
        QTest::newRow("S rejections without power") << "S:P01,P02*,P03"
                                                    << "P01-,P03-,P02+"
                                                    << "1"
                                                    << "0:P01-,0:P02+,0:P03-";
        // The veto comes first, yet P01 and P03 can still answer. The route closes only after P03,
        // and the earlier veto then makes it fail although the last answer was an agreement.
        QTest::newRow("S veto early, last agrees") << "S:P01,P02*,P03"
                                                   << "P02-,P01+,P03+"
                                                   << "0"
                                                   << "0:P01+,0:P02-,0:P03+";
        QTest::newRow("S veto last") << "S:P01,P02*,P03"
                                     << "P01+,P03+,P02-"
                                     << "0"
                                     << "0:P01+,0:P02-,0:P03+";
        // No step of this route has decision power, so even a rejection as the closing answer
        // leaves the route passed.
        QTest::newRow("S last rejects without power") << "S:P01,P02"
                                                      << "P01+,P02-"
                                                      << "1"
                                                      << "0:P01+,0:P02-";
        // Multi-level: one step at a time.
        QTest::newRow("M first agrees") << "M:P01,P02,P03"
                                        << "P01+"
                                        << ""
                                        << "1:P01+,2:P02?";
        QTest::newRow("M all agree") << "M:P01,P02,P03"
                                     << "P01+,P02+,P03+"
                                     << "1"
                                     << "1:P01+,2:P02+,3:P03+";
        // A rejection without decision power counts as an answer like any other, so step 3 is
        // opened.
        QTest::newRow("M rejection without power goes on") << "M:P01,P02,P03"
                                                           << "P01+,P02-"
                                                           << ""
                                                           << "1:P01+,2:P02-,3:P03?";
        QTest::newRow("M last rejects without power") << "M:P01,P02,P03"
                                                      << "P01+,P02+,P03-"
                                                      << "1"
                                                      << "1:P01+,2:P02+,3:P03-";
        // The veto ends the route at once, so no row for step 3 may appear.
        QTest::newRow("M rejection with power ends") << "M:P01,P02*,P03"
                                                     << "P01+,P02-"
                                                     << "0"
                                                     << "1:P01+,2:P02-";
        QTest::newRow("M first step vetoes") << "M:P01*,P02"
                                             << "P01-"
                                             << "0"
                                             << "1:P01-";
        // P01 holds steps 1 and 3. The third answer has to go to the open step 3 and must not
        // overwrite the "+" that P01 gave on step 1.
        QTest::newRow("M post visited twice keeps both answers") << "M:P01,P02,P01*"
                                                                 << "P01+,P02+,P01-"
                                                                 << "0"
                                                                 << "1:P01+,2:P02+,3:P01-";
    }
    void answers()
    {
        QFETCH(QString, route);
        QFETCH(QString, answers);
        QFETCH(QString, passed);
        QFETCH(QString, after);
        QString number;
        const qint64 id = newContract(newType(route), &number);
        QVERIFY(submit(db(), id, QDate(2025, 3, 1), false).ok);
        for (const QString& a : answers.split(QLatin1Char(','))) {
            // Relies on post codes of exactly three characters: "P02-" splits into post P02 and a
            // rejection.
            const QString post = a.left(3);
            // The opinion is never blank, here for instance "意见P02-", because a rejection without
            // one would be refused.
            const DecisionOutcome o = decide(db(), number, a.endsWith(QLatin1Char('+')), QStringLiteral("意见") + a, user(post), m_now);
            QVERIFY2(o.ok, qPrintable(a + QLatin1Char(' ') + o.message));
        }
        QCOMPARE(steps(number), after);
        QCOMPARE(outcome(number), passed);
        const std::optional<ContractHeader> c = loadById(db(), id);
        QCOMPARE(c->state, QStringLiteral("审批中")); // the approval never writes the state word
        // The end of the route is the time passed in with the closing answer, not the clock of the
        // database.
        if (!passed.isEmpty()) QCOMPARE(c->routeEnd, m_now);
        // Once the route ended nobody answers any more.
        if (!passed.isEmpty()) {
            // P01 occurs in every route of the data, so the refusal comes from the ended route and
            // not from a post unknown to it.
            const DecisionOutcome late = decide(db(), number, true, QString(), user(QStringLiteral("P01")), m_now);
            QVERIFY(!late.ok && late.stale);
        }
    }

    void answerRecordsOpinionTimeAndName()
    {
        QString number;
        newContract(newType(QStringLiteral("M:P01,P02")), &number);
        // newContract's returned ID was dropped above, so the contract is looked up by its number
        // to get the ID that submit needs.
        QVERIFY(submit(db(), loadByNumber(db(), number)->id, QDate(2025, 3, 1), false).ok);
        // A rejection needs an opinion; blanks are none. Nothing is written.
        DecisionOutcome o = decide(db(), number, false, QStringLiteral("   "), user(QStringLiteral("P01")), m_now);
        QCOMPARE(o.message, QStringLiteral("请输入您的审批意见！"));
        QCOMPARE(steps(number), QStringLiteral("1:P01?"));
        // A saved opinion keeps the step open; an apostrophe is stored as typed.
        QVERIFY(saveOpinion(db(), number, QStringLiteral("待补充租户's 资料 "), user(QStringLiteral("P01"))).ok);
        QCOMPARE(steps(number), QStringLiteral("1:P01?"));
        // The opinion was typed with a blank at its end and reads back without it, so it is
        // trimmed on saving while the apostrophe stays.
        QCOMPARE(routeSteps(db(), number).first().opinion, QStringLiteral("待补充租户's 资料"));
        // An approval without an opinion stores "同意".
        o = decide(db(), number, true, QString(), user(QStringLiteral("P01")), m_now);
        // Step 1 is answered and step 2 follows, so the outcome reports a newly opened step and no
        // end of the route.
        QVERIFY(o.ok && o.nextStepOpened && !o.routeEnded);
        const QList<StepView> v = routeSteps(db(), number);
        QCOMPARE(v.size(), 2);
        // The opinion saved earlier is gone: approving with an empty text stores "同意" in its
        // place.
        QCOMPARE(v.at(0).opinion, QStringLiteral("同意"));
        // An answered step shows the name of the user who answered, taken from the session, and
        // not the holder of the post.
        QCOMPARE(v.at(0).approver, QStringLiteral("审批人P01"));
        QCOMPARE(v.at(0).dateText(), QStringLiteral("2025-03-10 10:00:05"));
        QCOMPARE(v.at(0).agreedText(), QStringLiteral("同意"));
        QCOMPARE(v.at(0).deptPost, QStringLiteral("商业管理部 经理"));
        // The open step shows the post's holder (the demo's administrator holds 收银员).
        QCOMPARE(v.at(1).approver, QStringLiteral("管理员"));
        QCOMPARE(v.at(1).dateText(), QString());
        QCOMPARE(v.at(1).agreedText(), QString());
        // The user's post has no open step any more: refused, nothing changed.
        o = decide(db(), number, true, QString(), user(QStringLiteral("P01")), m_now);
        // The outcome is stale because the step for P01 was answered before. Step 2 is open but
        // belongs to P02, so it must stay untouched.
        QVERIFY(!o.ok && o.stale);
        QCOMPARE(steps(number), QStringLiteral("1:P01+,2:P02?"));
        // The holder is the one the post names: a post naming nobody shows no approver,
        // whoever is assigned to it.
        {
            // The transaction is never committed, so leaving the block undoes the update and post
            // P02 keeps its holder for the later tests.
            Transaction tx(db());
            db().execute(QStringLiteral("UPDATE 岗位信息new SET 工号 = NULL WHERE 岗位代号 = 'P02'"));
            // Makes sure that the assignment to the post is still there, so the empty approver
            // below can only come from the post's own 工号.
            QVERIFY(db().exists(QStringLiteral("SELECT 1 FROM 岗位员工new WHERE 岗位代号 = 'P02' AND 离岗日期 IS NULL")));
            QCOMPARE(routeSteps(db(), number).at(1).approver, QString());
        } // rolled back
    }

    // An answered step whose agreement was left empty reads as not agreed
    void answeredStepWithoutAgreementDisagrees()
    {
        QString number;
        newContract(newType(QStringLiteral("M:P01,P02")), &number);
        QVERIFY(submit(db(), loadByNumber(db(), number)->id, QDate(2025, 3, 1), false).ok);
        // Written directly to the table to get a state that the answers above do not produce: a
        // date without an agreement. Only step 1 has been opened, so the contract number alone
        // picks one row.
        db().execute(QStringLiteral("UPDATE 合同流转信息表 SET 日期 = ?, 同意 = NULL WHERE 合同编号 = ?"), {dateTimeParam(m_now), number});
        // as the contract screen shows its route; the approval screen leaves it empty.
        QCOMPARE(routeSteps(db(), number).first().agreedText(true), QStringLiteral("不同意"));
        // Without the argument an empty agreement stays empty; passing true turns it into "不同意".
        QCOMPARE(routeSteps(db(), number).first().agreedText(), QString());
    }

    // Two types both named "租赁合同": the steps opened are those of the first, the
    // contract's copy of its route holds the template rows of both; department and post
    // codes are copied as the template stores them.
    void routeCopyTakesEveryTypeNamedLease()
    {
        // newType leaves this as the only lease type. The second one has to be inserted by hand,
        // since another call to newType would rename the first.
        const QString first = newType(QStringLiteral("M:P01,P02"));
        const QString second = QStringLiteral("T%1").arg(++m_serial);
        db().execute(QStringLiteral("INSERT INTO 合同类型 (合同类型编号, 合同类型, 单级流转) VALUES (?, '租赁合同', 0)"), {second});
        // The codes end in a blank on purpose, to show that the copy does not trim them.
        db().execute(QStringLiteral("INSERT INTO 合同类型流转路径设置 (合同类型编号, 环节序号, 部门编号, 岗位编号, 决策权, 单级流转) "
                                    "VALUES (?, 1, '0201 ', 'Q01 ', 0, 0)"),
                     {second});
        QString number;
        const qint64 id = newContract(first, &number);
        QVERIFY(submit(db(), id, QDate(2025, 3, 1), false).ok);
        QCOMPARE(steps(number), QStringLiteral("1:P01?"));
        // Ordered by ID, so the list shows the order of copying: the two rows of the first type,
        // then the one of the second.
        QSqlQuery q = db().exec(QStringLiteral("SELECT 部门编号, 岗位编号 FROM 合同实际流转路径设置 WHERE 合同编号 = ? ORDER BY ID"), {number});
        QStringList copied;
        while (q.next()) copied << q.value(0).toString() + QLatin1Char('/') + q.value(1).toString();
        QCOMPARE(copied, (QStringList{QStringLiteral("0101/P01"), QStringLiteral("0101/P02"), QStringLiteral("0201 /Q01 ")}));
        // The route goes on by its step numbers: step 2 after step 1, and then it ends.
        QVERIFY(decide(db(), number, true, QString(), user(QStringLiteral("P01")), m_now).nextStepOpened);
        QCOMPARE(steps(number), QStringLiteral("1:P01+,2:P02?"));
        // The copy now holds the step numbers 1, 2 and 1. After step 2 there is no step 3, so the
        // route ends, and the second type's step 1 is not opened on the way.
        const DecisionOutcome last = decide(db(), number, true, QString(), user(QStringLiteral("P02")), m_now);
        QVERIFY(last.routeEnded && last.passed);
        QCOMPARE(outcome(number), QStringLiteral("1"));
        // The next test's lease type is the only one so named again.
        db().execute(QStringLiteral("UPDATE 合同类型 SET 合同类型 = '旧租赁合同' WHERE 合同类型编号 = ?"), {second});
    }

    void missingRouteCopyIsReported()
    {
        QString number;
        const qint64 id = newContract(newType(QStringLiteral("M:P01,P02")), &number);
        QVERIFY(submit(db(), id, QDate(2025, 3, 1), false).ok);
        // Once submitted, a contract follows its own copy of the route. Deleting the copy after
        // the submission leaves an open step whose route cannot be read any more.
        db().execute(QStringLiteral("DELETE FROM 合同实际流转路径设置 WHERE 合同编号 = ?"), {number});
        const DecisionOutcome o = decide(db(), number, true, QString(), user(QStringLiteral("P01")), m_now);
        QVERIFY(!o.ok);
        QVERIFY(o.message.contains(QStringLiteral("审批路径")));
        // The answer must not remain half written: without the route copy the step stays open and
        // the contract gets neither an end date nor a flag.
        QCOMPARE(steps(number), QStringLiteral("1:P01?"));
        QCOMPARE(outcome(number), QString());
    }

    void worklistsPerDepartmentAndPost()
    {
        // Three contracts of a department and one without: for post P02 of 0101.
        const QString type = newType(QStringLiteral("S:P02,P03"));
        QStringList numbers;
        for (int i = 0; i < 4; ++i) {
            QString n;
            const qint64 id = newContract(type, &n);
            numbers << n;
            // The first three contracts get a department. The fourth keeps none and is expected at
            // the head of the list and under the lease node of the tree.
            if (i < 3) db().execute(QStringLiteral("UPDATE 合同信息 SET 对应部门 = '0201' WHERE ID = ?"), {id});
            QVERIFY(submit(db(), id, QDate(2025, 3, 1), false).ok);
        }
        // A contract without an office is never listed.
        QString hidden;
        const qint64 noOffice = newContract(type, &hidden);
        QVERIFY(submit(db(), noOffice, QDate(2025, 3, 1), false).ok);
        // The office is removed only after the submission, so the contract has open steps for P02
        // and P03 and is left out of the list for its missing office alone.
        db().execute(QStringLiteral("UPDATE 合同信息 SET 区域代号 = NULL WHERE ID = ?"), {noOffice});

        auto mine = [&](const QString& dept, const QString& post, bool answered) {
            QStringList out;
            // Contracts left open by other tests also appear in the worklist and are filtered out.
            // The hidden one is let through, so that it would show up as an extra entry if it were
            // listed.
            for (const WorkItem& w : worklist(db(), dept, post, answered))
                if (numbers.contains(w.number) || w.number == hidden) out << w.number;
            return out;
        };
        QCOMPARE(mine(QStringLiteral("0101"), QStringLiteral("P02"), false),
                 (QStringList{numbers.at(3), numbers.at(0), numbers.at(1), numbers.at(2)}));
        // The department asked for is that of the approving post, not the contract's own.
        // Contracts belonging to 0201 are therefore not listed for a user of 0201.
        QCOMPARE(mine(QStringLiteral("0201"), QStringLiteral("P02"), false), QStringList());
        QCOMPARE(mine(QStringLiteral("0101"), QStringLiteral("P01"), false), QStringList());
        QVERIFY(decide(db(), numbers.at(1), true, QString(), user(QStringLiteral("P02")), m_now).ok);
        // The answered contract moves from the open list of P02 to the answered one. P03 still
        // sees four, because steps of a single-level route are answered independently.
        QCOMPARE(mine(QStringLiteral("0101"), QStringLiteral("P02"), false), (QStringList{numbers.at(3), numbers.at(0), numbers.at(2)}));
        QCOMPARE(mine(QStringLiteral("0101"), QStringLiteral("P02"), true), QStringList{numbers.at(1)});
        QCOMPARE(mine(QStringLiteral("0101"), QStringLiteral("P03"), false).size(), 4);

        // The tree: "租赁合同" first, then the department with its count.
        QList<WorkItem> items;
        // After the decision three contracts are left for P02: the one without a department and
        // two of 0201, which gives the counts 1 and 2 below.
        for (const WorkItem& w : worklist(db(), QStringLiteral("0101"), QStringLiteral("P02"), false))
            if (numbers.contains(w.number)) items << w;
        const QList<WorkGroup> tree = worklistTree(items);
        QCOMPARE(tree.size(), 2);
        QCOMPARE(tree.at(0).text, QStringLiteral("租赁合同 (共1份)"));
        QCOMPARE(tree.at(1).key, QStringLiteral("B0201"));
        QCOMPARE(tree.at(1).text, QStringLiteral("0201 工程部(共2份)"));
        // Taking one contract off "(共2份)" gives "(共1份)". The rewritten text has a blank before the
        // bracket that the original text lacks.
        QCOMPARE(groupTextAfterRemoval(tree.at(1).text, 1), QStringLiteral("0201 工程部 (共1份)"));
        // An empty worklist still has its lease node, shown without a count.
        QCOMPARE(worklistTree({}).first().text, QStringLiteral("租赁合同"));
    }

    void routeVisitingPostTwiceGivesOneEntry()
    {
        QString number;
        // Both steps are open for P01 at the same time, and only the second has decision power.
        const qint64 id = newContract(newType(QStringLiteral("S:P01,P01*")), &number);
        QVERIFY(submit(db(), id, QDate(2025, 3, 1), false).ok);
        int entries = 0;
        for (const WorkItem& w : worklist(db(), QStringLiteral("0101"), QStringLiteral("P01"), false))
            if (w.number == number) {
                ++entries;
                // The merged entry carries decision power as soon as one of the post's steps has
                // it.
                QVERIFY(w.veto);
            }
        QCOMPARE(entries, 1);
        // One call answers one step, not both steps of the post: the route is still running after
        // this one and ends with the second.
        QVERIFY(decide(db(), number, true, QString(), user(QStringLiteral("P01")), m_now).ok);
        QCOMPARE(outcome(number), QString());
        QVERIFY(decide(db(), number, true, QString(), user(QStringLiteral("P01")), m_now).ok);
        QCOMPARE(outcome(number), QStringLiteral("1"));
    }

    void chargingMethodText_data()
    {
        QTest::addColumn<QString>("flags"); // reading, area, quantity, day: 0, 1 or "." for empty
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fixed");
        QTest::newRow("fixed monthly") << "0000"
                                       << "每月按固定标准收费" << true;
        // The third column tells where the price comes from: true means the period's fixed amount,
        // false its unit price.
        QTest::newRow("fixed by day") << "0001"
                                      << "每一个计费间隔按固定标准×实际天数收费" << true;
        // The day flag is set too, but the reading comes first and its text does not change with
        // days.
        QTest::newRow("reading wins over area") << "1101"
                                                << "按抄见数×单价收费" << false;
        // Area without the day flag also multiplies by quantity; the next row shows that counting
        // by days replaces the quantity in the text.
        QTest::newRow("area") << "0100"
                              << "按租赁面积×单价×数量收费" << false;
        QTest::newRow("area by day") << "0111"
                                     << "每一个计费间隔按单价×租赁面积×实际天数收费" << false;
        // Charging by quantity ignores the day flag, unlike charging by area or by a fixed amount.
        QTest::newRow("quantity") << "0011"
                                  << "按实际发生数×单价收费" << false;
        QTest::newRow("empty reading with area") << ".100"
                                                 << "按租赁面积×单价×数量收费" << false;
        QTest::newRow("empty day flag counts as on") << "000."
                                                     << "每一个计费间隔按固定标准×实际天数收费" << true;
        // The fixed amount applies only if reading, area and quantity are all stored as 0. Here
        // the area is empty and neither of the others is on, so no method can be told.
        QTest::newRow("one empty of three gives no method") << "0.00"
                                                            << "" << false;
        QTest::newRow("empty day flag with area counts as on") << "010."
                                                               << "每一个计费间隔按单价×租赁面积×实际天数收费" << false;
        QTest::newRow("every flag set: reading") << "1111"
                                                 << "按抄见数×单价收费" << false;
        // A flag that is on decides even if another one is empty; the empty area matters only when
        // nothing is on.
        QTest::newRow("quantity with an empty area") << "0.10"
                                                     << "按实际发生数×单价收费" << false;
    }
    void chargingMethodText()
    {
        QFETCH(QString, flags);
        QFETCH(QString, text);
        QFETCH(bool, fixed);
        // Turns one character into a flag: "." becomes no value, "1" true and anything else false.
        // So ".100" is passed on as empty, true, false, false.
        auto f = [&](int i) -> std::optional<bool> {
            if (flags.at(i) == QLatin1Char('.')) return std::nullopt;
            return flags.at(i) == QLatin1Char('1');
        };
        const ChargingMethod m = chargingMethod(f(0), f(1), f(2), f(3));
        // An unknown method is compared as an empty text, so whatever its text field holds is not
        // looked at.
        QCOMPARE(m.known ? m.text : QString(), text);
        QCOMPARE(m.fromFixedAmount, fixed);
    }

    void feePeriodsAndTheirReceivables()
    {
        // Created only where the database does not have the table yet. The grid test further down
        // inserts into it without creating it, so it relies on the table being there by then.
        if (!db().tableExists(QStringLiteral("合同收费标准设置")))
            schema::createTable(
                db(), QStringLiteral("合同收费标准设置"),
                QStringLiteral("CREATE TABLE 合同收费标准设置 (ID {id}, 合同编号 {text} NOT NULL, 收费项目代号 {text}, "
                               "收费项目名称 {text}, 起始日期 {date}, 终止日期 {date}, 按天计费 {bool}, 按数量 {bool}, "
                               "按面积 {bool}, 按抄见数 {bool}, 单价 {dec}, 固定金额 {money}, 减免月份 {text}, 减免天数 {text}, "
                               "计费间隔 {int}, 计费日期 {int}, 账期 {int}, 滞纳金费率 {dec}, 通知单打印起始月份 {text}, "
                               "通知单打印月份数 {int}, 首月独立 {bool})"));
        if (!db().tableExists(QStringLiteral("WYZJ")))
            schema::createTable(db(), QStringLiteral("WYZJ"),
                                QStringLiteral("CREATE TABLE WYZJ (ZJ_ID {id}, ZJ_CNY {text}, 日期范围 {text}, ZJ_JE {money}, 单价 {dec}, "
                                               "实耗数 {dec}, 费用说明 {text}, ZJ_SKRQ {datetime}, 票据入库单编号 {text}, 发票号码 {text}, "
                                               "ZJ_TKRQ {datetime}, 收费时段ID {bigint})"));
        QString number;
        newContract(QStringLiteral("01"), &number);
        // The four flags are 0, so this period charges its fixed amount of 1234.5, and the unit
        // price of 0 must not be shown. The returned ID links the receivables below to the period.
        const qint64 rent =
            db().insert(QStringLiteral("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, "
                                       "按数量, 按面积, 按抄见数, 单价, 固定金额, 计费间隔, 计费日期, 账期, 滞纳金费率, 首月独立) "
                                       "VALUES (?, '01', '租金', ?, ?, 0, 0, 0, 0, 0, 1234.5, 3, 1, NULL, NULL, 1)"),
                        {number, dateParam(QDate(2025, 1, 1)), dateParam(QDate(2025, 12, 31))});
        // Stored second but starting a month earlier, so it has to come first in the list. Reading
        // and area are both on, and the reading must win.
        db().insert(
            QStringLiteral("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, 按数量, "
                           "按面积, 按抄见数, 单价, 固定金额) VALUES (?, '03', '电费', ?, ?, 0, 0, 1, 1, 1.2, 0)"),
            {number, dateParam(QDate(2024, 12, 1)), dateParam(QDate(2025, 12, 31))});
        const QList<FeePeriodRow> periods = feePeriods(db(), number);
        QCOMPARE(periods.size(), 2);
        // Ordered by start, fee items interleaved.
        QCOMPARE(feePeriodCells(periods.at(0)).at(0), QStringLiteral("电费"));
        QCOMPARE(feePeriodCells(periods.at(0)).at(3), QStringLiteral("按抄见数×单价收费"));
        // Prices are shown with three decimals, so 1.2 becomes "1.200".
        QCOMPARE(feePeriodCells(periods.at(0)).at(4), QStringLiteral("1.200"));
        const QStringList r = feePeriodCells(periods.at(1));
        QCOMPARE(periods.at(1).period.id, rent);
        QCOMPARE(r.at(1), QStringLiteral("2025-01-01"));
        QCOMPARE(r.at(3), QStringLiteral("每月按固定标准收费"));
        QCOMPARE(r.at(4), QStringLiteral("1234.500"));
        QCOMPARE(r.at(7), QStringLiteral("3月"));
        QCOMPARE(r.at(9), QString());            // empty term: no bare "天"
        QCOMPARE(r.at(10), QStringLiteral("0")); // empty late-fee rate
        QCOMPARE(r.at(13), QStringLiteral("是"));

        // A period without receivables gives an empty list. This is checked before the insert
        // below adds the first rows.
        QCOMPARE(periodReceivables(db(), rent).size(), 0);
        // The rows are inserted out of order and one has no month, so the order checked below
        // cannot come from the insertion.
        db().execute(QStringLiteral("INSERT INTO WYZJ (ZJ_CNY, 日期范围, ZJ_JE, 收费时段ID, ZJ_SKRQ) VALUES "
                                    "('202502', '从2025-02-01至2025-02-28止', 1234.5, ?, ?), ('202501', NULL, 1234.5, ?, NULL), "
                                    "(NULL, NULL, 10, ?, NULL)"),
                     {rent, dateTimeParam(QDateTime(QDate(2025, 2, 5), QTime(9, 0))), rent, rent});
        const QList<ReceivableRow> rec = periodReceivables(db(), rent);
        QCOMPARE(rec.size(), 3);
        QStringList months;
        for (const ReceivableRow& x : rec) months << x.cells.at(0);
        // "202501" is shown as "2025-01", and the row without a month appears as "-" ahead of the
        // dated ones.
        QCOMPARE(months.join(QLatin1Char(',')), QStringLiteral("-,2025-01,2025-02"));
        for (const ReceivableRow& x : rec)
            if (x.cells.at(0) == QLatin1String("2025-02")) {
                QCOMPARE(x.cells.at(2), QStringLiteral("1234.5"));
                // The payment was stored with a time of 09:00, and the cell shows only its day.
                QCOMPARE(x.cells.at(6), QStringLiteral("2025-02-05"));
            }
        QCOMPARE(feePeriods(db(), QStringLiteral("没有的合同")).size(), 0);
    }

    // The period grid reads a stored period as the flag rule reads its four flags, for every
    // stored combination (empty, 0, 1), and shows the rest of the period as stored.
    void periodGridReadsStoredFlagsAsTheFlagRule()
    {
        QString number;
        newContract(QStringLiteral("01"), &number);
        // The index is the ternary digit used below: 0 stands for an empty flag, 1 for a stored 0
        // and 2 for a stored 1.
        const QVariant stored[] = {QVariant(), 0, 1};
        // Four flags with three states each make 81 combinations, and i runs through them as a
        // four-digit number in base 3.
        for (int i = 0; i < 81; ++i) {
            // Each period starts a day after the one before. The periods are returned by start
            // date, so row i of the result is combination i again.
            QVariantList binds{number, dateParam(QDate(2025, 1, 1).addDays(i))};
            // The lowest digit goes to the first flag column of the insert, the reading. For i = 5
            // the digits are 2, 1, 0, 0: reading 1, area 0, quantity and day empty.
            for (int k = 0, n = i; k < 4; ++k, n /= 3) binds << stored[n % 3];
            db().insert(QStringLiteral("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按抄见数, 按面积, "
                                       "按数量, 按天计费, 单价, 固定金额) VALUES (?, '01', '租金', ?, NULL, ?, ?, ?, ?, 2.5, 100)"),
                        binds);
        }
        const QList<FeePeriodRow> periods = feePeriods(db(), number);
        QCOMPARE(periods.size(), 81);
        for (int i = 0; i < 81; ++i) {
            std::optional<bool> flags[4];
            // Splits i in the same way as the insert did. Digit 0 leaves the flag without a value,
            // 1 gives false and 2 gives true, so this loop and the one above must change together.
            for (int k = 0, n = i; k < 4; ++k, n /= 3)
                if (n % 3) flags[k] = n % 3 == 2;
            const ChargingMethod rule = chargingMethod(flags[0], flags[1], flags[2], flags[3]);
            const QStringList cells = feePeriodCells(periods.at(i));
            QCOMPARE(cells.at(3), rule.known ? rule.text : QString());
            // The two amounts differ, so the cell shows which one was taken: 100.000 for a fixed
            // amount, 2.500 for a unit price, and nothing when the method is unknown.
            QCOMPARE(cells.at(4), !rule.known ? QString() : rule.fromFixedAmount ? QStringLiteral("100.000") : QStringLiteral("2.500"));
        }

        // The other columns as stored; empty ones as the grid has always shown them.
        QString other;
        newContract(QStringLiteral("01"), &other);
        // Charges by quantity but has no unit price. The price cell must stay empty and not fall
        // back to the fixed amount of 5.
        db().insert(QStringLiteral("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, 按数量, "
                                   "按面积, 按抄见数, 单价, 固定金额, 减免月份, 减免天数, 计费间隔, 计费日期, 账期, 滞纳金费率, "
                                   "通知单打印起始月份, 通知单打印月份数, 首月独立) "
                                   "VALUES (?, '03', NULL, ?, ?, 0, 1, 0, 0, NULL, 5, '1,2', '0,15', NULL, 25, 10, 0.05, '202502', 2, NULL)"),
                    {other, dateParam(QDate(2025, 2, 1)), dateParam(QDate(2025, 6, 30))});
        const QList<FeePeriodRow> one = feePeriods(db(), other);
        QCOMPARE(one.size(), 1);
        // Empty values lose their unit as well: the missing interval gives an empty cell, while
        // the term of 10 becomes "10天". An empty first-month flag reads "否", and the number of
        // printed months comes before the starting month.
        QCOMPARE(feePeriodCells(one.at(0)),
                 (QStringList{QString(), QStringLiteral("2025-02-01"), QStringLiteral("2025-06-30"), QStringLiteral("按实际发生数×单价收费"),
                              QString(), QStringLiteral("1,2"), QStringLiteral("0,15"), QString(), QStringLiteral("25"),
                              QStringLiteral("10天"), QStringLiteral("0.05"), QStringLiteral("2"), QStringLiteral("202502"),
                              QStringLiteral("否")}));
    }

    void leaseDaysLine()
    {
        // Both end days count, and 2024 is a leap year, so the whole year gives 366.
        QCOMPARE(approvalLeaseDays(QDate(2024, 1, 1), QDate(2024, 12, 31)), QStringLiteral("共 366 天"));
        // This lease starts after 29 February 2024 and ends before the next leap day, so a full
        // year gives 365.
        QCOMPARE(approvalLeaseDays(QDate(2024, 3, 1), QDate(2025, 2, 28)), QStringLiteral("共 365 天"));
        // A missing end date gives an empty line instead of a count.
        QCOMPARE(approvalLeaseDays(QDate(2024, 3, 1), QDate()), QString());
    }

    // Two users submitting one contract at once leave one route.
    void twoConnectionsSubmitAtOnce()
    {
        QString number;
        const qint64 id = newContract(newType(QStringLiteral("S:P01,P02*,P03")), &number);
        // Both threads add to these counters, so they are atomic; the test reads them after the
        // threads have ended.
        std::atomic<int> submitted{0}, refused{0}, failures{0};
        auto run = [&](int who) {
            // Opened inside the thread that uses it and under a name of its own, because Qt
            // identifies connections by name and ties each to its thread. It is also closed there
            // when the lambda ends.
            Db conn(QStringLiteral("submitter%1").arg(who));
            m_db->openSecond(conn);
            // An exception leaving the thread function would end the whole program, so database
            // errors are counted here and checked afterwards.
            try {
                const SubmitOutcome o = submit(conn, id, QDate(2025, 3, 1), false);
                // Any outcome other than submitted or refused is counted nowhere, and the totals
                // of one and one below would then fail.
                if (o.ok)
                    ++submitted;
                else if (o.result == SubmitOutcome::Refused)
                    ++refused;
            } catch (const DbError&) {
                ++failures;
            }
        };
        QThread* a = QThread::create(run, 1);
        QThread* b = QThread::create(run, 2);
        a->start();
        b->start();
        // The time limit turns two connections blocking each other into a failed test instead of
        // an endless wait. The threads are deleted only after this, since a running QThread must
        // not be destroyed.
        QVERIFY(a->wait(60000));
        QVERIFY(b->wait(60000));
        delete a;
        delete b;
        // The loser has to get a regular refusal; a lock or conflict error from the database is
        // not accepted in its place.
        QCOMPARE(failures.load(), 0);
        QCOMPARE(submitted.load(), 1);
        QCOMPARE(refused.load(), 1);
        // Three steps and three copied rows, not six: the refused submission must not have added
        // any of its own.
        QCOMPARE(steps(number), QStringLiteral("0:P01?,0:P02?,0:P03?"));
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM 合同实际流转路径设置 WHERE 合同编号 = ?"), {number}).toInt(), 3);
    }

    // Two users of one post answering the same contract at once, over and over:
    // each step is answered once, steps are numbered without gaps, at most one is
    // open, and the contract's flags match the answers.
    void twoConnectionsDecideAtOnce_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("secondRejects");
        // Every step belongs to the same post, so both users compete for each of the eight steps.
        QTest::newRow("multi-level chain") << "M:P01,P01,P01,P01,P01,P01,P01,P01" << false;
        // Only the last step has decision power, so the second user's rejections on steps 1 to 7
        // let the route go on, and only one on step 8 fails it.
        QTest::newRow("multi-level, second rejects") << "M:P01,P01,P01,P01,P01,P01,P01,P01*" << true;
        QTest::newRow("single-level, second vetoes") << "S:P01*,P01*,P01*,P01*,P01*,P01*" << true;
    }
    void twoConnectionsDecideAtOnce()
    {
        QFETCH(QString, route);
        QFETCH(bool, secondRejects);
        QString number;
        const qint64 id = newContract(newType(route), &number);
        QVERIFY(submit(db(), id, QDate(2025, 3, 1), false).ok);

        std::atomic<int> answered{0}, failures{0};
        QStringList errors;
        // Guards the list of error texts, which both threads may append to. After the two waits
        // the test reads it without the lock.
        QMutex errorLock;
        auto run = [&](int who) {
            Db conn(QStringLiteral("decider%1").arg(who));
            m_db->openSecond(conn);
            // The longest route has eight steps, so 40 rounds are more than enough; the loop
            // normally ends through the break below.
            for (int i = 0; i < 40; ++i) {
                try {
                    const bool agree = !(secondRejects && who == 2);
                    const DecisionOutcome o =
                        decide(conn, number, agree, QStringLiteral("第%1人").arg(who), user(QStringLiteral("P01")), m_now);
                    // Counted before the loop is left, because the answer that ends the route is a
                    // valid answer too.
                    if (o.ok) ++answered;
                    // A refusal stops this user while the other goes on. The checks below
                    // therefore accept a multi-level route that still has one open step.
                    if (!o.ok || o.routeEnded) break;
                } catch (const DbError& e) {
                    ++failures;
                    QMutexLocker l(&errorLock);
                    errors << e.text();
                    break;
                }
            }
        };
        QThread* a = QThread::create(run, 1);
        QThread* b = QThread::create(run, 2);
        a->start();
        b->start();
        QVERIFY(a->wait(60000));
        QVERIFY(b->wait(60000));
        delete a;
        delete b;
        QVERIFY2(failures == 0, qPrintable(errors.join(QLatin1Char('\n'))));

        QSqlQuery q = db().exec(
            QStringLiteral("SELECT 环节序号, 日期, 同意, 决策权 FROM 合同流转信息表 WHERE 合同编号 = ? ORDER BY 环节序号, ID"), {number});
        int rows = 0, open = 0, lastAgree = -1;
        bool vetoed = false;
        const bool single = route.startsWith(QLatin1Char('S'));
        while (q.next()) {
            ++rows;
            // Multi-level steps must be numbered 1, 2, 3 without gaps. A step opened twice by both
            // users would repeat a number and fail here.
            if (!single) QCOMPARE(q.value(0).toInt(), rows);
            if (q.value(1).isNull()) {
                ++open;
                continue;
            }
            lastAgree = q.value(2).toInt();
            // Only a rejection on a step with decision power is a veto. The flags expected below
            // are worked out from the stored answers, since it is not known which user got which
            // step.
            if (lastAgree == 0 && q.value(3).toInt() == 1) vetoed = true;
        }
        // Each accepted call must have left exactly one answered row. Had both users been told
        // that they answered the same step, the counter would exceed the rows: 9 answers against
        // 8, for example.
        QCOMPARE(answered.load(), rows - open);
        // A multi-level route may have one open step at most. For a single-level route this sets
        // no real limit, and the branch below demands that none is left.
        QVERIFY(open <= (single ? rows : 1));
        const QString flags = outcome(number);
        if (single) {
            QCOMPARE(open, 0);
            QCOMPARE(flags, vetoed ? QStringLiteral("0") : QStringLiteral("1"));
        } else if (open == 0) {
            // The route ended with its last answer: a veto ends it not passed, the
            // end of the route passes it.
            QCOMPARE(flags, vetoed ? QStringLiteral("0") : QStringLiteral("1"));
            // Without a veto the route may end only after its last step, and the commas plus one
            // give the number of steps: 7 + 1 = 8 for the chain.
            if (!vetoed) QCOMPARE(rows, int(route.count(QLatin1Char(',')) + 1));
        } else {
            // While a step is still open, the contract must have neither an end date nor a pass
            // flag.
            QCOMPARE(flags, QString());
        }
        Q_UNUSED(lastAgree);
    }
};

// Runs on a QCoreApplication, as the tests here need no window system.
QTEST_GUILESS_MAIN(TestRoute)
#include "tst_route.moc"
