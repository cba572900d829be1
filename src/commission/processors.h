#pragma once
// The staff who may process commission receivables (提成应收账处理人员): one row per
// grant, current while it has no end date. The check of the signed-in user or of an
// authoriser's account and password, the grants list, the staff of a department
// and the writers of the grant screen (each one transaction).
#include <QDate>
#include <QList>
#include <QString>

class Db;

namespace commission::processors {

// Whether the staff number holds a current grant.
bool isCurrentCommissionProcessor(Db& db, const QString& staffNo);

// The first refusal of an authoriser's typed account and password (trimmed for the
// checks, quoted as typed); focus 0 the account box, 1 the password box. Empty
// message: the account may authorise. The password is checked against the staff
// record as the login checks it, and appears in no message.
struct AuthorisationCheck {
    QString message;
    int focus = 0;
};
AuthorisationCheck checkAuthoriser(Db& db, const QString& account, const QString& password);

struct Grant {
    qint64 id = 0;
    QString deptCode; // 部门编号
    QString postCode; // 岗位编号
    QString postName;
    QString staffNo;
    QString name;
    QDate start;
    QDate end;
};
// Every grant of every department with its post's name, current ones first, then by
// start, department and staff number.
QList<Grant> grants(Db& db);

// The staff on the posts of a department, by post and staff number.
struct StaffEntry {
    QString staffNo;
    QString name;
    QString postCode;
    QString postName;
    QString deptCode;
    QString deptName;
};
QList<StaffEntry> departmentStaff(Db& db, const QString& deptCode);

// A new grant (its ID), a correction of a current one (false when it is no longer
// current) and the end of a current one today (false when it is not current).
qint64 addGrant(Db& db, const Grant& g, const QString& operatorNo);
bool updateGrant(Db& db, const Grant& g, const QString& operatorNo);
bool endGrant(Db& db, qint64 id, const QDate& today);

} // namespace commission::processors
