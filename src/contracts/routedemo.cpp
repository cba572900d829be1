#include <QSqlQuery>

#include "common/db.h"
#include "common/session.h"
#include "contracts/contractdata.h"
#include "contracts/route.h"

namespace contracts {

namespace {

qint64 contractNamed(Db& db, const char* name)
{
    return db.scalar(QStringLiteral("SELECT ID FROM 合同信息 WHERE 合同名称 = ?"), {QString::fromUtf8(name)}).toLongLong();
}

} // namespace

// The lease route of the demo: a leasing officer's post without decision power,
// then the manager's post with it, one after the other. The contract in force
// went through it; the second one waits for the manager; a third one is still a
// draft, ready to be submitted.
void addApprovalDemo(Db& db)
{
    db.execute(QStringLiteral(
        "INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号, 岗位类别代号) VALUES ('P03', '招商专员', '0101', '01')"));
    db.execute(QStringLiteral("INSERT INTO 岗位员工new (员工代号, 岗位代号, 主要岗位) VALUES ('admin', 'P03', 0)"));
    db.execute(QStringLiteral("INSERT INTO 岗位权限设置 (组代号, 岗位代号, 授权) VALUES ('G01', 'P03', 1)"));

    const QString lease = db.scalar(QStringLiteral("SELECT 合同类型编号 FROM 合同类型 WHERE 合同类型 = ?"), {leaseTypeName()}).toString();
    db.execute(QStringLiteral("UPDATE 合同类型 SET 单级流转 = 0 WHERE 合同类型编号 = ?"), {lease});
    db.execute(QStringLiteral("INSERT INTO 合同类型流转路径设置 (合同类型编号, 环节序号, 部门编号, 岗位编号, 决策权, 单级流转) VALUES "
                              "(?, 1, '0101', 'P03', 0, 0), (?, 2, '0101', 'P01', 1, 0)"),
               {lease, lease});

    Session officer;
    officer.CurrentUserNo = QStringLiteral("admin");
    officer.CurrentUserName = QStringLiteral("管理员");
    officer.CurrentDeptNo = QStringLiteral("0101");
    officer.CurrentPostCode = QStringLiteral("P03");
    Session manager = officer;
    manager.CurrentPostCode = QStringLiteral("P01");

    // The contract in force: its route as it was answered.
    const qint64 inForce = contractNamed(db, "星河小馆租赁合同");
    const qint64 waiting = contractNamed(db, "悦读书屋租赁合同");
    if (inForce <= 0 || waiting <= 0) return;
    db.execute(QStringLiteral("UPDATE 合同信息 SET 对应部门 = '0101' WHERE ID IN (?, ?)"), {inForce, waiting});
    const QString first = loadById(db, inForce)->number;
    db.execute(QStringLiteral("INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) "
                              "SELECT ?, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转 FROM 合同类型流转路径设置 WHERE 合同类型编号 = ?"),
               {first, lease});
    db.execute(
        QStringLiteral("INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES "
                       "(?, 1, '0101', 'P03', 0, '商户资质齐全，租金符合招商指导价。', ?, 1, '管理员'), "
                       "(?, 2, '0101', 'P01', 1, '同意，租金按季度预付。', ?, 1, '管理员')"),
        {first, dateTimeParam(QDateTime(QDate(2023, 12, 16), QTime(10, 12, 5))), first,
         dateTimeParam(QDateTime(QDate(2023, 12, 18), QTime(10, 0, 0)))});

    // The second one: submitted, agreed by the leasing officer, waiting for the manager.
    submit(db, waiting, QDate(2025, 6, 10), false);
    decide(db, loadById(db, waiting)->number, true, QStringLiteral("租金水平合理，同意。"), officer,
           QDateTime(QDate(2025, 6, 11), QTime(9, 30, 0)));

    // A draft to submit.
    SaveInput in;
    in.automaticNumber = true;
    ContractHeader& h = in.header;
    h.office = QStringLiteral("32");
    h.name = QStringLiteral("蓝湾服饰租赁合同");
    h.tenantNo = QStringLiteral("KH-000002");
    h.tenantName = QStringLiteral("蓝湾服饰贸易有限公司");
    h.location = QStringLiteral("[A座1层]A102");
    h.area = Decimal::fromText(QStringLiteral("100.5"));
    h.amount = Decimal::fromText(QStringLiteral("288000"));
    h.start = QDate(2026, 1, 1);
    h.end = QDate(2028, 12, 31);
    h.terms = QStringLiteral("一、租金按月预付。\r\n二、物业管理费按月缴纳。");
    h.tenantSigner = QStringLiteral("陈刚");
    h.ownSigner = QStringLiteral("管理员");
    UnitRow unit;
    unit.unitId = db.scalar(QStringLiteral("SELECT S_ID FROM 室表 WHERE 室 = 'A102' AND 结束日期 IS NULL")).toLongLong();
    unit.number = QStringLiteral("A102");
    in.units << unit;
    const SaveOutcome o = save(db, in, officer, QDateTime(QDate(2025, 12, 1), QTime(9, 0)));
    if (!o.ok) throw DbError(o.message);
}

} // namespace contracts
