/*
 * Carries a contract through its approval: submitting opens the first step or steps, and each
 * decision answers one step and may open the next or end the route. submit() copies the route into
 * 合同实际流转路径设置, and decide() works from that copy, not from the type's template. A step in 合同流转信息表
 * is open while its 日期 is NULL, which the worklist, decide() and saveOpinion() rely on. These
 * writers lock the contract row before reading its state, so simultaneous users take turns. The
 * remaining functions read and format contracts, steps, fee periods and receivables for display.
 */
#include "contracts/route.h"

#include <QSqlQuery>

#include "common/dateparse.h"
#include "common/db.h"
#include "common/schema.h"
#include "common/session.h"
#include "contracts/feeperiods.h"

namespace contracts {

namespace {

// Builds the answer for a decision that was not taken. stale marks the cases where the contract or
// step is no longer open to the decision (deleted, ended, terminated, already answered), as
// against a missing opinion or broken route data.
DecisionOutcome refusedDecision(const QString& message, bool stale = false)
{
    DecisionOutcome o;
    o.message = message;
    o.stale = stale;
    return o;
}

// Keeps NULL apart from 0, so a step without an answer does not read as a rejection.
std::optional<bool> flagOf(const QVariant& v)
{
    if (v.isNull()) return std::nullopt;
    return v.toInt() != 0;
}

// Takes the contract's row lock for the rest of the transaction: on PostgreSQL the
// row lock, on SQLite the database's write lock (waiting the busy time-out). A
// second user deciding on the same contract waits here and then reads what the
// first one wrote. False when the row is gone.
bool lockContract(Db& db, const QString& where, const QVariant& key)
{
    // Setting the column to itself changes no data but still takes the lock and counts the row as
    // affected. The column name cannot be bound as a parameter, so it goes through
    // checkedSqlName() first.
    return db.execute(QStringLiteral("UPDATE 合同信息 SET 流转通过 = 流转通过 WHERE %1 = ?").arg(checkedSqlName(where)), {key}) > 0;
}

// Reads by position: a query handed in must select step number, department, post, decision power
// and one-level mark in this order. A NULL one-level mark reads as false.
QList<RouteStep> readSteps(QSqlQuery& q)
{
    QList<RouteStep> out;
    while (q.next()) {
        RouteStep s;
        s.number = q.value(0).toInt();
        s.dept = q.value(1).toString();
        s.post = q.value(2).toString();
        s.veto = q.value(3).toInt() != 0;
        s.singleLevel = q.value(4).toInt() != 0;
        out << s;
    }
    return out;
}

// Opens a step: 意见, 日期, 同意 and 审批人 are not given and stay NULL until someone answers. The number
// is passed apart from the step because the opened row does not always carry the template's own
// number.
void insertStep(Db& db, const QString& number, int stepNumber, const RouteStep& s)
{
    db.execute(QStringLiteral("INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权) VALUES (?, ?, ?, ?, ?)"),
               {number, stepNumber, s.dept, s.post, s.veto ? 1 : 0});
}

// Setting 流转结束日期 is what closes the route: decide() then refuses the contract and the worklist of
// open steps drops it, even if some step was never answered.
void endRoute(Db& db, const QString& number, bool passed, const QDateTime& now)
{
    db.execute(QStringLiteral("UPDATE 合同信息 SET 流转通过 = ?, 流转结束日期 = ? WHERE 合同编号 = ?"),
               {passed ? 1 : 0, dateTimeParam(now), number});
}

// Numbers as stored, without trailing zeros of the column's scale.
// A number as stored, without trailing zeros ("3", "0.05").
QString decimalText(const Decimal& d)
{
    QString s = d.toString(6);
    // Zeros are cut only behind a decimal point, otherwise 100 would shrink to 1. Thus 12.500000
    // becomes 12.5, and 3.000000 loses its zeros and then the point.
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    return s;
}

QString numberText(const QVariant& v)
{
    // NULL gives an empty cell, not 0.
    if (v.isNull()) return QString();
    return decimalText(Decimal::fromVariant(v));
}

} // namespace

// Sets up three tables: the template steps of a contract type, the copy of the route a contract
// was submitted with, and the steps opened so far with their answers. The answer columns of the
// last one accept NULL because a step is inserted before anyone has decided.
void createRouteTables(Db& db)
{
    using schema::createTable;
    // The contract type's one-level mark is made with the contract types.
    createTable(db, QStringLiteral("合同类型流转路径设置"),
                QStringLiteral("CREATE TABLE 合同类型流转路径设置 (ID {id}, 合同类型编号 {text} NOT NULL, 环节序号 {int} NOT NULL, "
                               "部门编号 {text} NOT NULL, 岗位编号 {text} NOT NULL, 决策权 {int} NOT NULL DEFAULT 0, 单级流转 {int})"));
    schema::createIndex(db, QStringLiteral("ix_合同类型流转路径设置_类型"), QStringLiteral("合同类型流转路径设置"),
                        QStringLiteral("合同类型编号, 环节序号"));
    createTable(db, QStringLiteral("合同实际流转路径设置"),
                QStringLiteral("CREATE TABLE 合同实际流转路径设置 (ID {id}, 合同编号 {text} NOT NULL, 部门编号 {text} NOT NULL, "
                               "岗位编号 {text} NOT NULL, 决策权 {int} NOT NULL DEFAULT 0, 环节序号 {int} NOT NULL, 单级流转 {int})"));
    schema::createIndex(db, QStringLiteral("ix_合同实际流转路径设置_合同"), QStringLiteral("合同实际流转路径设置"),
                        QStringLiteral("合同编号, 环节序号"));
    createTable(db, QStringLiteral("合同流转信息表"),
                QStringLiteral("CREATE TABLE 合同流转信息表 (ID {id}, 合同编号 {text} NOT NULL, 环节序号 {int} NOT NULL, "
                               "部门编号 {text} NOT NULL, 岗位编号 {text} NOT NULL, 决策权 {int} NOT NULL DEFAULT 0, 意见 {text}, "
                               "日期 {datetime}, 同意 {int}, 审批人 {text})"));
    schema::createIndex(db, QStringLiteral("ix_合同流转信息表_合同"), QStringLiteral("合同流转信息表"), QStringLiteral("合同编号"));
    schema::createIndex(db, QStringLiteral("ix_合同流转信息表_岗位"), QStringLiteral("合同流转信息表"),
                        QStringLiteral("部门编号, 岗位编号"));
    // A step of a multi-level route is opened once; single-level steps are all 0.
    db.exec(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS ux_合同流转信息表_环节 ON 合同流转信息表 (合同编号, 环节序号) "
                           "WHERE 环节序号 > 0"));
}

// Works out what submitting will write: opening holds the steps to open now, steps the rows to
// copy as the contract's route. It only reads, and an unknown lease type gives an empty plan.
RoutePlan routePlanFor(Db& db, qint64 contractId)
{
    RoutePlan plan;
    // Every contract the contract screen submits is a lease: it takes the route of the
    // type named "租赁合同" (the first such row), whatever its own type column says.
    Q_UNUSED(contractId);
    QSqlQuery q = db.exec(QStringLiteral("SELECT 合同类型编号, 单级流转 FROM 合同类型 WHERE 合同类型 = ? ORDER BY ID"), {leaseTypeName()});
    if (!q.next()) return plan;
    plan.typeCode = q.value(0).toString();
    plan.singleLevel = q.value(1).toInt() != 0;
    // The steps opened are those of that first type; the contract's copy of its route
    // takes the template rows of every type so named.
    QSqlQuery s = db.exec(QStringLiteral("SELECT 环节序号, 部门编号, 岗位编号, 决策权, 单级流转 FROM 合同类型流转路径设置 "
                                         "WHERE 合同类型编号 = ? ORDER BY 环节序号, ID"),
                          {plan.typeCode});
    const QList<RouteStep> first = readSteps(s);
    QSqlQuery all = db.exec(QStringLiteral("SELECT r.环节序号, r.部门编号, r.岗位编号, r.决策权, r.单级流转 FROM 合同类型流转路径设置 r "
                                           "JOIN 合同类型 t ON t.合同类型编号 = r.合同类型编号 WHERE t.合同类型 = ? "
                                           "ORDER BY t.ID, r.环节序号, r.ID"),
                            {leaseTypeName()});
    plan.steps = readSteps(all);
    // On a one-level route everyone is asked at once, so all steps of the first type open
    // together.
    if (plan.singleLevel) {
        plan.opening = first;
    } else {
        // Otherwise a single row opens, the first one numbered 1: template numbers 1, 1, 2 open
        // just the first row. A template without a number 1 opens nothing, and submit() then
        // treats the contract as having no route.
        for (const RouteStep& r : first)
            if (r.number == 1) {
                plan.opening << r;
                break;
            }
    }
    return plan;
}

// Checks that the contract can still be submitted, then either opens its route or, when there is
// none, approves it at once if the caller allows that. All writes share one transaction, so the
// steps, the route copy and the contract's state are committed together.
SubmitOutcome submit(Db& db, qint64 contractId, const QDate& today, bool approveWithoutRoute)
{
    SubmitOutcome out;
    Transaction tx(db);
    // The lock comes before the read: a second submission waits here and then finds the submission
    // date already set.
    if (!lockContract(db, QStringLiteral("ID"), contractId)) {
        out.message = QStringLiteral("该合同已经被删除！");
        return out;
    }
    const std::optional<ContractHeader> c = loadById(db, contractId);
    if (c->submitted.isValid() || c->routeEnd.isValid()) {
        out.message = QStringLiteral("该合同已经提交审批，不能重复提交！");
        return out;
    }
    if (c->terminatedOn.isValid() || c->voidedOn.isValid()) {
        out.message = QStringLiteral("该合同已经中止或作废，不能提交！");
        return out;
    }
    const RoutePlan plan = routePlanFor(db, contractId);
    if (plan.opening.isEmpty()) {
        // Nothing has been written at this point. The caller learns that there is no route and can
        // call again with approveWithoutRoute set.
        if (!approveWithoutRoute) {
            out.result = SubmitOutcome::NoRoute;
            return out;
        }
        // Submission and approval are stored in one go, with the route ending at midnight of the
        // same day, so no step is ever waiting for this contract.
        db.execute(QStringLiteral("UPDATE 合同信息 SET 提交日期 = ?, 合同状态 = ?, 流转结束日期 = ?, 流转通过 = 1 WHERE ID = ?"),
                   {dateParam(today), state::approved(), dateTimeParam(QDateTime(today, QTime(0, 0))), contractId});
        tx.commit();
        out.ok = true;
        out.result = SubmitOutcome::ApprovedAtOnce;
        return out;
    }
    // One-level steps all get number 0, which the unique index leaves out, so many can be open at
    // once. A multi-level route starts with number 1, and decide() counts on from there.
    for (const RouteStep& s : plan.opening) insertStep(db, c->number, plan.singleLevel ? 0 : 1, s);
    // Later changes to the type's template do not reach this contract, since decide() follows
    // these copied rows.
    for (const RouteStep& s : plan.steps)
        db.execute(QStringLiteral("INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   {c->number, s.dept, s.post, s.veto ? 1 : 0, s.number, s.singleLevel ? 1 : 0});
    db.execute(QStringLiteral("UPDATE 合同信息 SET 提交日期 = ?, 合同状态 = ? WHERE ID = ?"),
               {dateParam(today), state::inApproval(), contractId});
    tx.commit();
    out.ok = true;
    out.result = SubmitOutcome::Submitted;
    return out;
}

QString StepView::dateText() const
{
    return answeredAt.isValid() ? answeredAt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

// A step not yet answered gives no text. An answered step whose 同意 is NULL gives no text either,
// unless unsetDisagrees asks for it to count as 不同意.
QString StepView::agreedText(bool unsetDisagrees) const
{
    if (!answeredAt.isValid() || (!agreed && !unsetDisagrees)) return QString();
    return agreed.value_or(false) ? QStringLiteral("同意") : QStringLiteral("不同意");
}

// Lists the steps opened so far, not the whole planned route. Department and post are inner joins,
// so a step is listed only while both still exist; the staff record is optional.
QList<StepView> routeSteps(Db& db, const QString& number)
{
    // The post's holder: the staff member the post names (a post without one shows no name).
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT f.ID, f.环节序号, f.部门编号, f.岗位编号, d.职能部门名称, p.岗位名称, f.审批人, f.日期, f.意见, f.同意, "
                       "f.决策权, e.姓名 "
                       "FROM 合同流转信息表 f JOIN 职能部门new d ON d.职能部门编号 = f.部门编号 "
                       "JOIN 岗位信息new p ON p.岗位代号 = f.岗位编号 LEFT JOIN 员工档案 e ON e.工号 = p.工号 "
                       "WHERE f.合同编号 = ? ORDER BY f.环节序号, f.ID"),
        {number});
    QList<StepView> out;
    while (q.next()) {
        StepView s;
        s.id = q.value(0).toLongLong();
        s.number = q.value(1).toInt();
        s.dept = q.value(2).toString();
        s.post = q.value(3).toString();
        s.deptPost = nullableText(q.value(4)) + QLatin1Char(' ') + nullableText(q.value(5));
        // The name stored with the answer wins, so a later change of the post's holder does not
        // rewrite who decided. The holder is shown only where no name is stored.
        s.approver = q.value(6).isNull() ? nullableText(q.value(11)) : q.value(6).toString();
        s.answeredAt = toDateTime(q.value(7));
        s.opinion = nullableText(q.value(8));
        s.agreed = flagOf(q.value(9));
        s.veto = q.value(10).toInt() != 0;
        out << s;
    }
    return out;
}

QList<WorkItem> worklist(Db& db, const QString& dept, const QString& post, bool answered)
{
    // Open entries also need a route still running, because a route can end with steps unanswered;
    // answered entries stay listed after the end.
    const QString dateTest = answered ? QStringLiteral("f.日期 IS NOT NULL") : QStringLiteral("f.日期 IS NULL AND c.流转结束日期 IS NULL");
    // The sort order matters below: contracts without a known department come first, then each
    // department's together, and rows of one contract stand side by side. The merging loop and
    // worklistTree() compare only with the last entry.
    QSqlQuery q = db.exec(QStringLiteral("SELECT f.合同编号, c.对方单位, d.职能部门编号, d.职能部门名称, f.决策权 FROM 合同流转信息表 f "
                                         "JOIN 合同信息 c ON c.合同编号 = f.合同编号 "
                                         "LEFT JOIN 职能部门new d ON d.职能部门编号 = c.对应部门 "
                                         "WHERE f.岗位编号 = ? AND f.部门编号 = ? AND %1 AND c.区域代号 IS NOT NULL AND c.区域代号 <> '' "
                                         "ORDER BY CASE WHEN d.职能部门编号 IS NULL THEN 0 ELSE 1 END, d.职能部门编号, f.合同编号, f.ID")
                              .arg(dateTest),
                          {post, dept});
    QList<WorkItem> out;
    while (q.next()) {
        const QString number = q.value(0).toString();
        const bool veto = q.value(4).toInt() != 0;
        // A route that visits the post twice still gives one entry; any step of the
        // post with decision power marks it.
        if (!out.isEmpty() && out.last().number == number) {
            out.last().veto = out.last().veto || veto;
            continue;
        }
        WorkItem w;
        w.number = number;
        w.tenant = nullableText(q.value(1));
        w.deptNo = nullableText(q.value(2));
        w.deptName = nullableText(q.value(3));
        w.veto = veto;
        out << w;
    }
    return out;
}

// The key Z is the group without a department; other keys are B followed by the department number,
// which mid(1) takes off again. Key B03 with the name 招商部 and 2 contracts gives "03 招商部(共2份)".
QString groupText(const QString& key, const QString& deptName, int n)
{
    if (key == QLatin1String("Z")) return QStringLiteral("租赁合同 (共%1份)").arg(n);
    return QStringLiteral("%1 %2(共%3份)").arg(key.mid(1), deptName).arg(n);
}

// Renews only the count, so the caller needs neither key nor department name: everything before
// the first bracket is kept. "03 招商部(共2份)" with 1 remaining becomes "03 招商部 (共1份)", and a text
// without a bracket is kept whole.
QString groupTextAfterRemoval(const QString& oldText, int remaining)
{
    const int cut = oldText.indexOf(QLatin1Char('('));
    const QString head = cut >= 0 ? oldText.left(cut) : oldText;
    return head + QStringLiteral(" (共%1份)").arg(remaining);
}

QList<WorkGroup> worklistTree(const QList<WorkItem>& items)
{
    QList<WorkGroup> out;
    // The group without a department is present even when it holds nothing; its caption then has
    // no count.
    out.append({QStringLiteral("Z"), QStringLiteral("租赁合同"), {}});
    for (const WorkItem& w : items) {
        if (w.deptNo.isEmpty()) {
            out.first().items << w;
            out.first().text = groupText(QStringLiteral("Z"), QString(), int(out.first().items.size()));
            continue;
        }
        const QString key = QStringLiteral("B") + w.deptNo;
        // Only the last group is compared, so the items must arrive sorted by department as
        // worklist() gives them. Unsorted items would open a second group with the same key.
        if (out.last().key != key) out.append({key, QString(), {}});
        out.last().items << w;
        out.last().text = groupText(key, w.deptName, int(out.last().items.size()));
    }
    return out;
}

// The contract type is an inner join, so a contract whose type matches no row gives nothing, just
// like an unknown number. When several types share the code, the one with the lowest ID supplies
// the name.
std::optional<ApprovalView> loadForApproval(Db& db, const QString& number)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT c.ID, c.合同编号, c.合同名称, c.对方单位, t.合同类型, c.合同金额, c.起租日期, c.终止日期, "
                                         "c.主要条款, c.对方签约人, c.签约人, c.是否是合格供方 FROM 合同信息 c "
                                         "JOIN 合同类型 t ON t.合同类型编号 = c.合同类型 WHERE c.合同编号 = ? ORDER BY t.ID"),
                          {number});
    if (!q.next()) return std::nullopt;
    ApprovalView v;
    v.id = q.value(0).toLongLong();
    v.number = q.value(1).toString();
    v.name = nullableText(q.value(2));
    v.tenant = nullableText(q.value(3));
    v.typeName = nullableText(q.value(4));
    // An amount that is NULL is left unset in the view.
    if (!q.value(5).isNull()) v.amount = Decimal::fromVariant(q.value(5));
    v.start = toDate(q.value(6));
    v.end = toDate(q.value(7));
    v.terms = nullableText(q.value(8));
    v.tenantSigner = nullableText(q.value(9));
    v.ownSigner = nullableText(q.value(10));
    v.qualifiedSupplier = q.value(11).toInt() != 0;
    return v;
}

QString approvalLeaseDays(const QDate& start, const QDate& end)
{
    if (!start.isValid() || !end.isValid()) return QString();
    // Both the first and the last day count: 1 March to 31 March is 30 days apart and gives 31.
    return QStringLiteral("共 %1 天").arg(start.daysTo(end) + 1);
}

// Ends the route as not passed. It opens no transaction of its own; decide() calls it inside the
// one it holds.
void procContractNoPass(Db& db, const QString& number, const QDateTime& now)
{
    endRoute(db, number, false, now);
}

// Records the user's answer on their open step and then moves the route on. The new step or the
// route's end goes into the same transaction as the answer, so an answer is not committed without
// its consequence.
DecisionOutcome decide(Db& db, const QString& number, bool agree, const QString& typedOpinion, const Session& user, const QDateTime& now)
{
    QString opinion = typedOpinion.trimmed();
    // A rejection needs a reason, while an agreement without text is stored as 同意. This is settled
    // before the transaction starts, so no lock is taken for an incomplete entry.
    if (opinion.isEmpty()) {
        if (!agree) return refusedDecision(QStringLiteral("请输入您的审批意见！"));
        opinion = QStringLiteral("同意");
    }
    Transaction tx(db);
    if (!lockContract(db, QStringLiteral("合同编号"), number)) return refusedDecision(QStringLiteral("该合同已经被删除！"), true);
    // Read after the lock, so an ending written by another user in the meantime is seen here.
    QSqlQuery c = db.exec(QStringLiteral("SELECT 流转结束日期, 合同中止日期, 作废日期 FROM 合同信息 WHERE 合同编号 = ?"), {number});
    c.next();
    if (!c.value(0).isNull()) return refusedDecision(QStringLiteral("该合同的审批流程已经结束，不需要再审批！"), true);
    if (!c.value(1).isNull() || !c.value(2).isNull()) return refusedDecision(QStringLiteral("该合同已经中止或作废，不能审批！"), true);

    // The one open step of the user's department and post (the first, when a route
    // visits the post twice); answered steps are never written over.
    QSqlQuery s = db.exec(QStringLiteral("SELECT ID, 环节序号, 决策权 FROM 合同流转信息表 WHERE 合同编号 = ? AND 部门编号 = ? AND "
                                         "岗位编号 = ? AND 日期 IS NULL ORDER BY 环节序号, ID"),
                          {number, user.CurrentDeptNo, user.CurrentPostCode});
    if (!s.next())
        return refusedDecision(QStringLiteral("该合同已经没有您所在部门和岗位待审批的环节（可能已经由他人审批），请刷新待审批合同列表！"),
                               true);
    const qint64 stepId = s.value(0).toLongLong();
    const int stepNumber = s.value(1).toInt();
    const bool veto = s.value(2).toInt() != 0;

    QSqlQuery r = db.exec(QStringLiteral("SELECT 环节序号, 部门编号, 岗位编号, 决策权, 单级流转 FROM 合同实际流转路径设置 "
                                         "WHERE 合同编号 = ? ORDER BY 环节序号, ID"),
                          {number});
    const QList<RouteStep> route = readSteps(r);
    if (route.isEmpty())
        return refusedDecision(QStringLiteral("该合同的审批路径（合同实际流转路径设置）已经丢失，无法继续审批，请与系统管理员联系！"));
    // All rows of the copy were made from one route, so the first row tells how it runs.
    const bool singleLevel = route.first().singleLevel;

    // The answer is written before the counting below, so that this step no longer counts as open;
    // otherwise the last answer would not end a one-level route.
    db.execute(QStringLiteral("UPDATE 合同流转信息表 SET 意见 = ?, 日期 = ?, 同意 = ?, 审批人 = ? WHERE ID = ?"),
               {opinion, dateTimeParam(now), agree ? 1 : 0, textOrNull(user.CurrentUserName), stepId});

    DecisionOutcome out;
    out.ok = true;
    if (singleLevel) {
        // The route concludes when its last open step answers; a rejection by a step
        // with decision power vetoes it, other rejections do not count.
        const int open =
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM 合同流转信息表 WHERE 合同编号 = ? AND 日期 IS NULL"), {number}).toInt();
        if (open == 0) {
            // Looks at the answers of all steps, this one included. A rejection with decision
            // power given early therefore takes effect only when the last step has answered.
            const bool vetoed =
                db.exists(QStringLiteral("SELECT 1 FROM 合同流转信息表 WHERE 合同编号 = ? AND 同意 = 0 AND 决策权 = 1"), {number});
            if (vetoed)
                procContractNoPass(db, number, now);
            else
                endRoute(db, number, true, now);
            out.routeEnded = true;
            out.passed = !vetoed;
        }
    } else if (!agree && veto) {
        procContractNoPass(db, number, now);
        out.routeEnded = true;
    } else {
        // Step n of a multi-level route is the first route row of its n-th step number (a
        // route copied from two types of one name holds a number twice; the first is
        // taken). The count is read here, under the lock, never from what a screen loaded.
        const int reached =
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM 合同流转信息表 WHERE 合同编号 = ? AND 环节序号 > 0"), {number}).toInt();
        // The opened steps are numbered 1, 2, 3 without gaps and only the newest can be open, so
        // the step answered must equal their count. On a mismatch the function leaves before the
        // commit.
        if (stepNumber != reached) return refusedDecision(QStringLiteral("该合同的审批环节序号不连续，无法继续审批，请与系统管理员联系！"));
        QList<const RouteStep*> steps; // one per step number, in step order
        // The rows come sorted by number, so equal numbers stand together and comparing with the
        // last one is enough. Numbers 1, 1, 2, 4 give three steps. The pointers refer into route,
        // which must not change while they are used.
        for (const RouteStep& x : route)
            if (x.number >= 1 && (steps.isEmpty() || steps.last()->number != x.number)) steps << &x;
        // The list counts from 0, so with 2 steps opened index 2 is the third step. A null pointer
        // means the step just answered was the last one.
        const RouteStep* next = reached < steps.size() ? steps.at(reached) : nullptr;
        if (next) {
            // The row is numbered by its place in the route, not by the template's number: in the
            // example above, template number 4 is opened as step 3. That keeps the count and the
            // step number equal at the next decision.
            insertStep(db, number, reached + 1, *next);
            out.nextStepOpened = true;
        } else {
            endRoute(db, number, true, now);
            out.routeEnded = true;
            out.passed = true;
        }
    }
    tx.commit();
    return out;
}

// Stores a draft opinion only. 日期 stays NULL, so the step remains open, and decide() later writes
// its own text over the draft.
DecisionOutcome saveOpinion(Db& db, const QString& number, const QString& opinion, const Session& user)
{
    Transaction tx(db);
    if (!lockContract(db, QStringLiteral("合同编号"), number)) return refusedDecision(QStringLiteral("该合同已经被删除！"), true);
    // Same conditions and order as in decide(), so the draft lands on the step that would be
    // answered next.
    QSqlQuery s =
        db.exec(QStringLiteral("SELECT ID FROM 合同流转信息表 WHERE 合同编号 = ? AND 部门编号 = ? AND 岗位编号 = ? AND 日期 IS NULL "
                               "ORDER BY 环节序号, ID"),
                {number, user.CurrentDeptNo, user.CurrentPostCode});
    if (!s.next())
        return refusedDecision(QStringLiteral("该合同已经没有您所在部门和岗位待审批的环节（可能已经由他人审批），请刷新待审批合同列表！"),
                               true);
    db.execute(QStringLiteral("UPDATE 合同流转信息表 SET 意见 = ? WHERE ID = ?"), {opinion.trimmed(), s.value(0).toLongLong()});
    tx.commit();
    DecisionOutcome out;
    out.ok = true;
    return out;
}

ChargingMethod chargingMethod(std::optional<bool> byReading, std::optional<bool> byArea, std::optional<bool> byQuantity,
                              std::optional<bool> byDay)
{
    // True only for a flag stored as off; an empty flag does not count. If all three usage flags
    // are stored as off, the row is not usage-based, but with one of them empty it still is.
    const auto off = [](std::optional<bool> f) { return f.has_value() && !*f; };
    // An empty day flag reads as on, as the stored rows of old periods show it; an
    // empty usage flag is off, but keeps the row usage-based.
    const PeriodMethod method = periodMethod(byDay.value_or(true), byQuantity.value_or(false), byArea.value_or(false),
                                             byReading.value_or(false), !(off(byReading) && off(byArea) && off(byQuantity)));
    ChargingMethod m;
    m.known = method != PeriodMethod::None;
    m.fromFixedAmount = method == PeriodMethod::MonthlyFixed || method == PeriodMethod::DailyFixed;
    m.text = periodMethodText(method);
    return m;
}

ChargingMethod chargingMethod(const FeePeriod& p, bool byDayStored)
{
    // The usage flags and whether the row is usage-based read as the record holds them.
    const PeriodMethod method = periodMethod(p.byDay || !byDayStored, p.byQuantity, p.byArea, p.byMeter, p.usageBased);
    ChargingMethod m;
    m.known = method != PeriodMethod::None;
    m.fromFixedAmount = method == PeriodMethod::MonthlyFixed || method == PeriodMethod::DailyFixed;
    m.text = periodMethodText(method);
    return m;
}

// A database without the fee period table gives an empty list instead of a failing query.
QList<FeePeriodRow> feePeriods(Db& db, const QString& number)
{
    QList<FeePeriodRow> out;
    if (!db.tableExists(QStringLiteral("合同收费标准设置"))) return out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1, 按天计费 FROM 合同收费标准设置 WHERE 合同编号 = ? ORDER BY 起始日期, ID")
                              .arg(feePeriodColumns(QString())),
                          {number});
    while (q.next()) {
        FeePeriodRow row;
        row.period = feePeriodFromRow(q, 0);
        // 按天计费 is selected once more behind the columns of feePeriodColumns(), so its index equals
        // their count. It must stay last in the SELECT; it shows whether the flag was NULL.
        row.byDayStored = !q.value(kFeePeriodColumnCount).isNull();
        out << row;
    }
    return out;
}

// Turns a period into display texts in a fixed column order, so a change of order here moves the
// columns for whoever shows them.
QStringList feePeriodCells(const FeePeriodRow& r)
{
    const FeePeriod& p = r.period;
    const ChargingMethod m = chargingMethod(p, r.byDayStored);
    // The method decides which figure is shown: the fixed amount for the two fixed methods,
    // otherwise the unit price. It stays blank when the method is unknown or that figure was not
    // stored.
    QString amount;
    if (m.known && (m.fromFixedAmount ? p.fixedAmountStored : p.unitPriceStored))
        amount = (m.fromFixedAmount ? p.fixedAmount : p.unitPrice).toString(3);
    // Kept apart from its unit, so that 月 is added only behind a number; the payment term does the
    // same with 天.
    const QString interval = p.interval ? decimalText(*p.interval) : QString();
    const QString term = numberText(p.paymentTerm);
    const QString late = p.lateFeeRate.isNull() ? QString() : decimalText(p.lateFeeRate.value<Decimal>());
    return {p.itemName,
            userDateText(p.start),
            userDateText(p.end),
            m.known ? m.text : QString(),
            amount,
            p.rentFreeMonths,
            p.rentFreeDays,
            interval.isEmpty() ? QString() : interval + QStringLiteral("月"),
            p.billingDayStored ? decimalText(p.billingDay) : QString(),
            term.isEmpty() ? QString() : term + QStringLiteral("天"),
            late.isEmpty() ? QStringLiteral("0") : late,
            numberText(p.noticeMonths),
            p.noticeStartMonth,
            p.firstMonthSeparate ? QStringLiteral("是") : QStringLiteral("否")};
}

QString chargeMonthText(const QString& yyyymm)
{
    // Trimming comes first because right(2) would otherwise pick up trailing blanks: "202403 "
    // gives 2024-03.
    const QString m = yyyymm.trimmed();
    return m.left(4) + QLatin1Char('-') + m.right(2);
}

QList<ReceivableRow> periodReceivables(Db& db, qint64 periodId)
{
    QList<ReceivableRow> out;
    if (!db.tableExists(QStringLiteral("WYZJ"))) return out;
    // COALESCE sorts a missing month first on both databases, as PostgreSQL would put NULL last
    // and SQLite first. The ID settles the order within a month.
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT ZJ_ID, ZJ_CNY, 日期范围, ZJ_JE, 单价, 实耗数, 费用说明, ZJ_SKRQ, 票据入库单编号, 发票号码, "
                               "ZJ_TKRQ FROM WYZJ WHERE 收费时段ID = ? ORDER BY COALESCE(ZJ_CNY, ''), ZJ_ID"),
                {periodId});
    while (q.next()) {
        ReceivableRow row;
        row.id = q.value(0).toLongLong();
        // The cells follow the selected columns after the ID, and the last cell is left empty in
        // each row.
        row.cells = {chargeMonthText(nullableText(q.value(1))),
                     nullableText(q.value(2)),
                     numberText(q.value(3)),
                     numberText(q.value(4)),
                     numberText(q.value(5)),
                     nullableText(q.value(6)),
                     userDateText(toDate(q.value(7))),
                     nullableText(q.value(8)),
                     nullableText(q.value(9)),
                     userDateText(toDate(q.value(10))),
                     QString()};
        out << row;
    }
    return out;
}

} // namespace contracts
