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

// The lease route of the demo: the leasing officer's post (招商部) without decision
// power, then the commercial manager's post with it, one after the other. The
// contract in force went through it; the second one waits for the manager; a
// third one is still a draft, ready to be submitted.
void addApprovalDemo(Db& db)
{
    // The leasing department under the commercial department, with its officer.
    db.execute(QStringLiteral("INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 职能部门类别代号) VALUES ('0103', '招商部', '01')"));
    db.execute(QStringLiteral("INSERT INTO 上级部门new (职能部门编号, 上级部门编号, 起始日期) VALUES ('0103', '0101', '2020-01-01')"));
    for (const char* office : {"32", "33", "34"})
        db.execute(QStringLiteral("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES ('0103', ?)"),
                   {QString::fromLatin1(office)});
    db.execute(QStringLiteral(
        "INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号, 岗位类别代号) VALUES ('P11', '招商专员', '0103', '01')"));
    db.execute(QStringLiteral("INSERT INTO 员工档案 (工号, 姓名) VALUES ('0002', '李娜')"));
    db.execute(QStringLiteral("INSERT INTO 岗位员工new (员工代号, 岗位代号, 主要岗位) VALUES ('0002', 'P11', 1)"));
    db.execute(QStringLiteral("INSERT INTO 岗位权限设置 (组代号, 岗位代号, 授权) VALUES ('G01', 'P11', 1)"));
    db.execute(
        QStringLiteral("INSERT INTO 楼域范围设置 (工号, 姓名, 区域代号, 区域名称, L_ID, 楼域名称, 设置日期) "
                       "SELECT '0002', '李娜', 区域代号, 区域名称, L_ID, 楼域名称, 设置日期 FROM 楼域范围设置 WHERE 工号 = 'admin'"));

    const QString lease = db.scalar(QStringLiteral("SELECT 合同类型编号 FROM 合同类型 WHERE 合同类型 = ?"), {leaseTypeName()}).toString();
    db.execute(QStringLiteral("UPDATE 合同类型 SET 单级流转 = 0 WHERE 合同类型编号 = ?"), {lease});
    db.execute(QStringLiteral("INSERT INTO 合同类型流转路径设置 (合同类型编号, 环节序号, 部门编号, 岗位编号, 决策权, 单级流转) VALUES "
                              "(?, 1, '0103', 'P11', 0, 0), (?, 2, '0101', 'P01', 1, 0)"),
               {lease, lease});

    Session officer;
    officer.CurrentUserNo = QStringLiteral("0002");
    officer.CurrentUserName = QStringLiteral("李娜");
    officer.CurrentDeptNo = QStringLiteral("0103");
    officer.CurrentPostCode = QStringLiteral("P11");

    const qint64 inForce = contractNamed(db, "星河小馆租赁合同");
    const qint64 waiting = contractNamed(db, "悦读书屋租赁合同");
    if (inForce <= 0 || waiting <= 0) return;
    db.execute(QStringLiteral("UPDATE 合同信息 SET 对应部门 = '0103' WHERE ID IN (?, ?)"), {inForce, waiting});

    // The contract in force: its route as it was answered.
    const QString first = loadById(db, inForce)->number;
    db.execute(QStringLiteral("INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) "
                              "SELECT ?, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转 FROM 合同类型流转路径设置 WHERE 合同类型编号 = ?"),
               {first, lease});
    db.execute(
        QStringLiteral("INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) VALUES "
                       "(?, 1, '0103', 'P11', 0, '商户资质齐全，租金符合招商指导价。', ?, 1, '李娜'), "
                       "(?, 2, '0101', 'P01', 1, '同意，租金按季度预付。', ?, 1, '管理员')"),
        {first, dateTimeParam(QDateTime(QDate(2023, 12, 16), QTime(10, 12, 5))), first,
         dateTimeParam(QDateTime(QDate(2023, 12, 18), QTime(10, 0, 0)))});

    // The second one: submitted, agreed by the leasing officer, waiting for the manager.
    const SubmitOutcome sent = submit(db, waiting, QDate(2025, 6, 10), false);
    if (!sent.ok) throw DbError(sent.message);
    const DecisionOutcome agreed = decide(db, loadById(db, waiting)->number, true, QStringLiteral("租金水平合理，同意。"), officer,
                                          QDateTime(QDate(2025, 6, 11), QTime(9, 30, 0)));
    if (!agreed.ok) throw DbError(agreed.message);

    // A draft to submit.
    SaveInput in;
    in.automaticNumber = true;
    ContractHeader& h = in.header;
    h.office = QStringLiteral("32");
    h.name = QStringLiteral("李明数码租赁合同");
    h.tenantNo = QStringLiteral("KH-000003");
    h.tenantName = QStringLiteral("李明");
    h.location = QStringLiteral("[A座2层]A202");
    h.area = Decimal::fromText(QStringLiteral("100.5"));
    h.amount = Decimal::fromText(QStringLiteral("288000"));
    h.start = QDate(2026, 1, 1);
    h.end = QDate(2028, 12, 31);
    h.terms = QStringLiteral("一、租金按月预付。\r\n二、物业管理费按月缴纳。");
    h.tenantSigner = QStringLiteral("李明");
    h.ownSigner = QStringLiteral("李娜");
    UnitRow unit;
    unit.unitId = db.scalar(QStringLiteral("SELECT S_ID FROM 室表 WHERE 室 = 'A202' AND 结束日期 IS NULL")).toLongLong();
    unit.number = QStringLiteral("A202");
    in.units << unit;
    const SaveOutcome o = save(db, in, officer, QDateTime(QDate(2025, 12, 1), QTime(9, 0)));
    if (!o.ok) throw DbError(o.message);
}

} // namespace contracts
