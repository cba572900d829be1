#pragma once
// The approval route of a lease contract: the route templates of the contract
// types, submission (the contract's own copy of its route and its first open
// steps), the worklists of a department and post, the decisions that answer a
// step and move the route on, and what the approval screen shows of a contract
// (header, units, steps, fee periods and their receivables).
//
// Every write runs in one transaction that first locks the contract's row, so two
// users answering or submitting one contract at once are taken one after the
// other. Refusals come back as outcomes with the message to show; database
// failures throw DbError.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

#include "contracts/contractdata.h"
#include "contracts/feeperiods.h"

class Db;
struct Session;

namespace contracts {

// Schema: the route template, the contract's route and its steps; the route kind
// of a contract type.
void createRouteTables(Db& db);

// One step of a route template or of a contract's copy of it.
struct RouteStep {
    int number = 0; // 环节序号
    QString dept;   // 部门编号
    QString post;   // 岗位编号
    bool veto = false;
    bool singleLevel = false;
};

// The route a submission would take for a contract: the type named "租赁合同" (the
// contract's own type is not consulted), the route kind of the type, the template
// rows to copy and the steps to open. `opening` is empty
// when the type has no usable route.
struct RoutePlan {
    QString typeCode;
    bool singleLevel = false;
    QList<RouteStep> steps;   // every template row of every type so named, in route order
    QList<RouteStep> opening; // the first type's rows (single-level) or its row of step 1
};
RoutePlan routePlanFor(Db& db, qint64 contractId);

// The question the contract screen asks when there is no route.
inline QString noRouteQuestion()
{
    return QStringLiteral("相应的合同流转路径未设置，是否默认为审批通过？");
}

struct SubmitOutcome : Outcome {
    enum Result { Refused, NoRoute, Submitted, ApprovedAtOnce };
    Result result = Refused;
};
// Submits a contract not yet submitted. Without a route: NoRoute and nothing
// written, unless `approveWithoutRoute`, which approves it at once.
SubmitOutcome submit(Db& db, qint64 contractId, const QDate& today, bool approveWithoutRoute);

// One row of the steps grid: the step with its department and post names and the
// name of the answerer, or of the post's holder while the step is open.
struct StepView {
    qint64 id = 0;
    int number = 0;
    QString dept, post;
    QString deptPost; // "部门名称 岗位名称"
    QString approver;
    QDateTime answeredAt; // invalid while open
    QString opinion;
    std::optional<bool> agreed;
    bool veto = false;
    QString dateText() const;
    // "同意", "不同意" or empty while open; an answered step whose agreement is empty
    // reads "不同意" where `unsetDisagrees` (the contract screen's route), else empty
    // (the approval screen's).
    QString agreedText(bool unsetDisagrees = false) const;
};
// The contract's steps in route order; steps whose department or post is unknown
// are left out.
QList<StepView> routeSteps(Db& db, const QString& number);

// The worklists of a department and post: contracts with an open step for it
// (pending), or with a step it has answered. One entry per contract.
struct WorkItem {
    QString number;
    QString tenant;
    QString deptNo; // the contract's 对应部门, empty when unknown
    QString deptName;
    bool veto = false; // the post's step has decision power
};
QList<WorkItem> worklist(Db& db, const QString& dept, const QString& post, bool answered);

// The tree the worklist shows: the group "租赁合同" (contracts without a known
// department) first, then one group per department.
struct WorkGroup {
    QString key;  // "Z" or "B" + department number
    QString text; // with "(共n份)"
    QList<WorkItem> items;
};
QList<WorkGroup> worklistTree(const QList<WorkItem>& items);
// A group's caption once it holds n contracts.
QString groupText(const QString& key, const QString& deptName, int n);
// The caption after one of its contracts left the group.
QString groupTextAfterRemoval(const QString& oldText, int remaining);

// The contract as the approval screen shows it.
struct ApprovalView {
    qint64 id = 0;
    QString number, name, tenant, typeName;
    std::optional<Decimal> amount;
    QDate start, end;
    QString terms, tenantSigner, ownSigner;
    bool qualifiedSupplier = false;
};
// Empty when the contract or its type is gone.
std::optional<ApprovalView> loadForApproval(Db& db, const QString& number);
// "共 366 天", or empty when a date is missing.
QString approvalLeaseDays(const QDate& start, const QDate& end);

// Decisions.
struct DecisionOutcome : Outcome {
    bool stale = false;      // the contract left this worklist meanwhile
    bool routeEnded = false; // the answer concluded the route
    bool passed = false;     // with routeEnded
    bool nextStepOpened = false;
};
DecisionOutcome decide(Db& db, const QString& number, bool agree, const QString& opinion, const Session& user, const QDateTime& now);
// Stores an opinion on the user's open step without answering it.
DecisionOutcome saveOpinion(Db& db, const QString& number, const QString& opinion, const Session& user);
// A route ended by a rejection: the end time is set and the contract did not pass.
void procContractNoPass(Db& db, const QString& number, const QDateTime& now);

// The fee periods of a contract and the receivables of one period, as the
// approval screen lists them (empty while those tables do not exist).
struct ChargingMethod {
    QString text;
    bool fromFixedAmount = false;
    bool known = false;
};
// The flags as stored; an empty flag is std::nullopt.
ChargingMethod chargingMethod(std::optional<bool> byReading, std::optional<bool> byArea, std::optional<bool> byQuantity,
                              std::optional<bool> byDay);

// The method as the period grid shows it: the stored period's, an empty day flag read as on.
ChargingMethod chargingMethod(const FeePeriod& p, bool byDayStored);

// A fee period of the contract: the stored period, with what the period grid reads of
// it apart from that record: whether the day flag is stored at all.
struct FeePeriodRow {
    FeePeriod period;
    bool byDayStored = true; // 按天计费 is not NULL
};
QList<FeePeriodRow> feePeriods(Db& db, const QString& number);
// Columns 1..14 of the period grid: item, dates, method, amount (3 places), rent-free months and
// days, interval ("3月"), billing day, term ("10天"), late-fee rate ("0" when none), notice
// months and start, first month separate ("是"/"否").
QStringList feePeriodCells(const FeePeriodRow& r);
struct ReceivableRow {
    qint64 id = 0;
    QStringList cells; // columns 1..11 of the receivables grid
};
QList<ReceivableRow> periodReceivables(Db& db, qint64 periodId);
// "YYYY-MM" from a charge month YYYYMM ("-" when empty).
QString chargeMonthText(const QString& yyyymm);

// The demo route of the lease type and contracts taken along it.
void addApprovalDemo(Db& db);

} // namespace contracts
