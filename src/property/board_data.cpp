#include "property/board_data.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "common/db.h"

namespace boarddata {

namespace {

int g_loadQueries = 0;

QString text(const QSqlQuery& q, int i)
{
    const QVariant v = q.value(i);
    return v.isNull() ? QString() : v.toString();
}

QString placeholders(int n)
{
    QStringList p;
    p.reserve(n);
    for (int i = 0; i < n; ++i) p << QStringLiteral("?");
    return p.join(QLatin1Char(','));
}

// A floor number as text: "3" for a stored 3 (or 3.0 where a back end hands a number back).
QString floorText(const QVariant& v)
{
    if (v.isNull()) return QString();
    const QString s = v.toString().trimmed();
    if (const auto d = Decimal::parse(s)) return d->toPlainString();
    return s;
}

} // namespace

QList<Office> offices(Db& db, bool specialReview, const QString& deptNo, const QStringList& commercialCodes)
{
    QList<Office> out;
    if (commercialCodes.isEmpty()) return out;
    QVariantList binds;
    for (const QString& c : commercialCodes) binds << c;
    QString sql;
    if (specialReview) {
        sql = QStringLiteral("SELECT GYD_DH, GYD_Name FROM 设置管理处 WHERE GYD_DH IN (%1) ORDER BY GYD_DH")
                  .arg(placeholders(int(commercialCodes.size())));
    } else {
        sql = QStringLiteral("SELECT DISTINCT g.GYD_DH, g.GYD_Name, length(g.GYD_DH) FROM 设置管理处 g "
                             "JOIN 职能部门对应管理项目设置 z ON z.管理处代号 = g.GYD_DH "
                             "WHERE z.职能部门编号 = ? AND z.终止日期 IS NULL AND g.GYD_DH IN (%1) "
                             "ORDER BY length(g.GYD_DH), g.GYD_DH")
                  .arg(placeholders(int(commercialCodes.size())));
        binds.prepend(deptNo);
    }
    QSqlQuery q = db.exec(sql, binds);
    while (q.next()) out.append({text(q, 0), text(q, 1)});
    return out;
}

board::Input load(Db& db, const QString& officeCode, const QList<int>& buildingIds, const QDate& date)
{
    g_loadQueries = 0;
    board::Input in;
    if (buildingIds.isEmpty()) return in;
    const Dialect& d = db.dialect();
    const QString day = dateKeyOf(date);
    auto validOn = [&](const QString& start, const QString& end, QVariantList& binds) {
        binds << day << day;
        return QStringLiteral("(%1 IS NULL OR %2 <= ?) AND (%3 IS NULL OR %4 > ?)").arg(start, d.dateKey(start), end, d.dateKey(end));
    };
    // The office's buildings of the range that are in use on the date.
    QVariantList scope{officeCode};
    for (int id : buildingIds) scope << id;
    const QString buildingWhere = QStringLiteral("b.管理处 = ? AND b.L_ID IN (%1) AND ").arg(placeholders(int(buildingIds.size()))) +
                                  validOn(QStringLiteral("b.开始日期"), QStringLiteral("b.终止日期"), scope);

    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT b.L_ID, b.楼编号, b.地址1, b.字1, b.地址2, b.字2, b.地址3, b.字3, "
                                             "b.地址4, b.字4, b.开始日期, b.终止日期 FROM 楼表 b WHERE ") +
                                  buildingWhere,
                              scope);
        ++g_loadQueries;
        while (q.next()) {
            board::BuildingRec b;
            b.id = q.value(0).toInt();
            b.number = text(q, 1);
            for (int i = 0; i < 8; ++i) b.parts[i] = text(q, 2 + i);
            b.start = toDate(q.value(10));
            b.end = toDate(q.value(11));
            in.buildings.append(b);
        }
    }
    if (in.buildings.isEmpty()) return in;

    QVariantList unitBinds = scope;
    const QString unitWhere =
        buildingWhere + QStringLiteral(" AND ") + validOn(QStringLiteral("s.开始日期"), QStringLiteral("s.结束日期"), unitBinds);
    const QString unitsFrom = QStringLiteral(" FROM 室表 s JOIN 楼表 b ON b.L_ID = s.L_ID ");
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT s.S_ID, s.L_ID, s.室, s.层次, s.建筑面积, s.开始日期, s.结束日期, "
                                             "s.装修日期, s.业主编号") +
                                  unitsFrom + QStringLiteral("WHERE ") + unitWhere,
                              unitBinds);
        ++g_loadQueries;
        while (q.next()) {
            board::UnitRec u;
            u.id = q.value(0).toLongLong();
            u.buildingId = q.value(1).toInt();
            u.no = text(q, 2);
            u.floor = floorText(q.value(3));
            u.area = Decimal::fromVariant(q.value(4));
            u.start = toDate(q.value(5));
            u.end = toDate(q.value(6));
            u.fitOut = toDate(q.value(7));
            u.ownerNo = text(q, 8);
            in.units.append(u);
        }
    }
    {
        QVariantList binds = unitBinds;
        const QString stateWhere = QStringLiteral("z.设置日期 IS NOT NULL AND %1 <= ? AND (z.终止日期 IS NULL OR %2 > ?)")
                                       .arg(d.dateKey(QStringLiteral("z.设置日期")), d.dateKey(QStringLiteral("z.终止日期")));
        binds << day << day;
        QSqlQuery q = db.exec(QStringLiteral("SELECT z.ID, z.单元ID, z.设置日期, z.终止日期, z.状态, z.商铺业态, z.业态编号, "
                                             "t.业态名称, t.颜色 FROM 单元出租状态 z JOIN 室表 s ON s.S_ID = z.单元ID "
                                             "JOIN 楼表 b ON b.L_ID = s.L_ID LEFT JOIN 业态表设置 t ON t.业态编号 = z.业态编号 WHERE ") +
                                  unitWhere + QStringLiteral(" AND ") + stateWhere,
                              binds);
        ++g_loadQueries;
        while (q.next()) {
            board::StateRec s;
            s.id = q.value(0).toLongLong();
            s.unitId = q.value(1).toLongLong();
            s.set = toDate(q.value(2));
            s.end = toDate(q.value(3));
            s.state = text(q, 4).trimmed();
            s.businessText = text(q, 5);
            s.businessCode = text(q, 6);
            s.businessName = text(q, 7);
            s.businessColour = text(q, 8);
            in.states.append(s);
        }
    }
    const bool haveContracts = db.tableExists(QStringLiteral("合同单元信息")) && db.tableExists(QStringLiteral("合同信息")) &&
                               db.tableExists(QStringLiteral("客户信息"));
    g_loadQueries += 3;
    if (haveContracts) {
        QVariantList binds = unitBinds;
        const QString linkWhere = QStringLiteral("(l.起始日期 IS NULL OR %1 <= ?) AND (l.终止日期 IS NULL OR %2 > ?)")
                                      .arg(d.dateKey(QStringLiteral("l.起始日期")), d.dateKey(QStringLiteral("l.终止日期")));
        binds << day << day;
        QSqlQuery q = db.exec(QStringLiteral("SELECT l.单元ID, c.ID, l.起始日期, l.终止日期, c.客户编号, k.客户名称, k.行业, "
                                             "c.合同编号, c.合同名称 FROM 合同单元信息 l JOIN 合同信息 c ON c.ID = l.合同ID "
                                             "JOIN 客户信息 k ON k.客户编号 = c.客户编号 "
                                             "JOIN 室表 s ON s.S_ID = l.单元ID JOIN 楼表 b ON b.L_ID = s.L_ID WHERE ") +
                                  unitWhere + QStringLiteral(" AND ") + linkWhere,
                              binds);
        ++g_loadQueries;
        while (q.next()) {
            board::LinkRec l;
            l.unitId = q.value(0).toLongLong();
            l.contractId = q.value(1).toLongLong();
            l.start = toDate(q.value(2));
            l.end = toDate(q.value(3));
            l.customerNo = text(q, 4);
            l.customerName = text(q, 5);
            l.trade = text(q, 6);
            l.contractNo = text(q, 7);
            l.contractName = text(q, 8);
            in.links.append(l);
        }
    }
    return in;
}

std::optional<ContractDetail> contractDetail(Db& db, qint64 unitId, const QDate& date)
{
    if (!db.tableExists(QStringLiteral("合同单元信息")) || !db.tableExists(QStringLiteral("合同信息")) ||
        !db.tableExists(QStringLiteral("客户信息")))
        return std::nullopt;
    const Dialect& d = db.dialect();
    const QString day = dateKeyOf(date);
    QSqlQuery q = db.exec(QStringLiteral("SELECT c.合同编号, c.合同名称, c.起租日期, c.终止日期, k.备注, k.简称 FROM 合同单元信息 l "
                                         "JOIN 合同信息 c ON c.ID = l.合同ID LEFT JOIN 客户信息 k ON k.客户编号 = c.客户编号 "
                                         "WHERE l.单元ID = ? AND (l.起始日期 IS NULL OR %1 <= ?) AND (l.终止日期 IS NULL OR %2 > ?) "
                                         "ORDER BY CASE WHEN l.起始日期 IS NULL THEN 0 ELSE 1 END DESC, l.起始日期 DESC, c.ID DESC")
                                  .arg(d.dateKey(QStringLiteral("l.起始日期")), d.dateKey(QStringLiteral("l.终止日期"))) +
                              d.limit(1),
                          {unitId, day, day});
    if (!q.next()) return std::nullopt;
    ContractDetail c;
    c.contractNo = text(q, 0);
    c.contractName = text(q, 1);
    c.start = toDate(q.value(2));
    c.end = toDate(q.value(3));
    c.remark = text(q, 4);
    c.signName = text(q, 5);
    return c;
}

int lastLoadQueryCount()
{
    return g_loadQueries;
}

} // namespace boarddata
