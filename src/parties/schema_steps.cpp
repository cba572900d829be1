#include "parties/schema_steps.h"

#include "common/db.h"
#include "common/schema.h"

namespace parties {

void createTablesV1(Db& db)
{
    using schema::createTable;
    // Tenants (customers) and their name history.
    createTable(db, QStringLiteral("客户信息"),
                QStringLiteral("CREATE TABLE 客户信息 (ID {id}, 客户编号 {text} NOT NULL UNIQUE, 流水号 {bigint}, 客户类别 {text}, "
                               "区域 {text}, 客户名称 {text}, 简称 {text}, 客户名称_Eng {text}, 公司性质 {text}, 行业 {text}, "
                               "注册资金 {text}, 企业代码 {text}, 法人代表 {text}, 注册地址 {text}, 主营范围 {text}, 员工人数 {text}, "
                               "联系电话 {text}, 联系人 {text}, 备注 {text}, 税号 {text}, 账号 {text}, 身份证号码 {text}, "
                               "客户属性 {text}, 合同 {int} DEFAULT 0, 首次输入日期 {date}, 输入人 {text})"));
    schema::createIndex(db, QStringLiteral("ix_客户信息_区域"), QStringLiteral("客户信息"), QStringLiteral("区域"));
    createTable(db, QStringLiteral("客户信息变更"),
                QStringLiteral("CREATE TABLE 客户信息变更 (ID {id}, 客户ID {bigint} NOT NULL, 变更日期 {datetime}, 原客户名称 {text}, "
                               "新客户名称 {text}, 新英文名称 {text}, 新客户类别 {text})"));
    schema::createIndex(db, QStringLiteral("ix_客户信息变更_客户"), QStringLiteral("客户信息变更"), QStringLiteral("客户ID"));

    // Attribute lists of customers and owners.
    for (const QString& t : {QStringLiteral("客户属性"), QStringLiteral("业主属性")}) {
        createTable(db, t,
                    QStringLiteral("CREATE TABLE %1 (ID {id}, 编号 {text} NOT NULL UNIQUE, 性质 {text} NOT NULL, "
                                   "颜色 {int}, LSH {bigint})")
                        .arg(t));
    }

    // Owners, their holdings, household accounts and fee standards.
    createTable(db, QStringLiteral("业主信息"),
                QStringLiteral("CREATE TABLE 业主信息 (业主ID {id}, 区域 {text}, 业主编号 {text} NOT NULL UNIQUE, 流水号 {bigint}, "
                               "业主姓名 {text} NOT NULL, 联系电话 {text}, 联系人 {text}, 合同产证编号 {text}, 商户业态 {text}, "
                               "业主属性 {text}, 中止日期 {date}, 终止 {int} DEFAULT 0)"));
    schema::createIndex(db, QStringLiteral("ix_业主信息_区域"), QStringLiteral("业主信息"), QStringLiteral("区域"));
    createTable(db, QStringLiteral("业主产业"),
                QStringLiteral("CREATE TABLE 业主产业 (ID {id}, 业主编号 {text} NOT NULL, S_ID {bigint} NOT NULL, 面积 {dec}, "
                               "购买日期 {date}, 进驻日期 {date}, 起始分摊日期 {date}, 转让日期 {date}, 停止分摊日期 {date}, "
                               "起始日期 {date}, 中止日期 {date}, 备注 {text})"));
    schema::createIndex(db, QStringLiteral("ix_业主产业_业主"), QStringLiteral("业主产业"), QStringLiteral("业主编号"));
    schema::createIndex(db, QStringLiteral("ix_业主产业_室"), QStringLiteral("业主产业"), QStringLiteral("S_ID"));
    createTable(db, QStringLiteral("业主表"),
                QStringLiteral("CREATE TABLE 业主表 (ZH_ID {id}, S_ID {bigint}, 姓名 {text}, 进户日期 {date}, 开始收费日期 {date}, "
                               "联系方式 {text}, 固定电话 {text}, 移动电话 {text}, 业主编号 {text}, 说明 {text}, 迁出注记日期 {date})"));
    schema::createIndex(db, QStringLiteral("ix_业主表_业主"), QStringLiteral("业主表"), QStringLiteral("业主编号"));
    // A unit has at most one current household account.
    db.exec(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS ux_业主表_当前户 ON 业主表 (S_ID) WHERE 说明 = '新进户'"));
    createTable(db, QStringLiteral("WYDJ"),
                QStringLiteral("CREATE TABLE WYDJ (ID {id}, ZH_ID {bigint}, ZL_ID {bigint}, StDate {date}, DH {text}, JE {money}, "
                               "计算方式 {text}, 精度 {text}, 取舍 {text}, 收费部门 {text}, 终止日期 {date}, 备注 {text}, "
                               "Histroy {int} DEFAULT 0)"));
    schema::createIndex(db, QStringLiteral("ix_WYDJ_户"), QStringLiteral("WYDJ"), QStringLiteral("ZH_ID"));

    // The lease contracts' own tables (the customer screens read them and the rename
    // writes a new name into them) are the contracts'; their step runs after this one.

    // Parking registrations (kept by the parking program; the rename carries a new
    // name into the car owner's name).
    createTable(db, QStringLiteral("车位申请登记表"),
                QStringLiteral("CREATE TABLE 车位申请登记表 (登记ID {id}, 管理处 {text}, 客户编号 {text}, 车主姓名 {text})"));
}

} // namespace parties
