#include "support/monthlyextras.h"

#include <QDateTime>

#include "common/db.h"
#include "common/decimal.h"

namespace monthlyextras {

namespace {

QVariant money(const char* text)
{
    return QVariant::fromValue(*Decimal::parse(QString::fromLatin1(text)));
}

QVariant at(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(9, 0));
}

} // namespace

Extras add(Db& db)
{
    Extras e;
    Transaction tx(db);
    const qint64 a103 = db.scalar(QStringLiteral("SELECT S_ID FROM 室表 WHERE 室 = 'A103'")).toLongLong();
    const qint64 aBuilding = db.scalar(QStringLiteral("SELECT L_ID FROM 室表 WHERE 室 = 'A103'")).toLongLong();
    const qint64 household = db.insert(QStringLiteral("INSERT INTO 业主表 (S_ID, 姓名, 业主编号, 说明) VALUES (?, '王业主', 'Y41-01', '新进户')"),
                                       {a103}, QStringLiteral("ZH_ID"));
    db.execute(QStringLiteral("UPDATE WYZJ SET ZH_ID = ? WHERE 业主编号 = 'Y41-01'"), {household});
    for (const auto& [name, office] : {std::pair{"东区一街坊", "41"}, std::pair{"西区街坊", "42"}}) {
        const qint64 ywh = db.insert(QStringLiteral("INSERT INTO YWH (YWH_MC, GYD_DH) VALUES (?, ?)"),
                                     {QString::fromUtf8(name), QString::fromLatin1(office)}, QStringLiteral("YWH_ID"));
        db.execute(QStringLiteral("INSERT INTO YWH_FW (YWH_ID, L_ID) VALUES (?, ?)"), {ywh, aBuilding});
    }

    const qint64 road = db.insert(QStringLiteral("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 路, 弄, 号) VALUES ('41', 'L9', 'E座', '中山路', '5', '3')"), {},
                                  QStringLiteral("L_ID"));
    e.unit201 = db.insert(QStringLiteral("INSERT INTO 室表 (L_ID, 室, 层次) VALUES (?, '201', 2)"), {road}, QStringLiteral("S_ID"));
    const qint64 owner201 = db.insert(QStringLiteral("INSERT INTO 业主表 (S_ID, 姓名, 说明) VALUES (?, '李业主', '新进户')"), {e.unit201},
                                      QStringLiteral("ZH_ID"));
    const qint64 qc = db.insert(QStringLiteral("INSERT INTO WYZQ (ZH_ID, QC_lx, QC_yszj, FWXZ_DH) VALUES (?, '02', ?, '01')"),
                                {owner201, money("500.00")}, QStringLiteral("QC_ID"));
    for (const auto& [amount, when] : {std::pair{"200.00", QDate(2023, 12, 15)}, std::pair{"30.00", QDate(2024, 1, 20)},
                                       std::pair{"50.00", QDate(2024, 3, 5)}, std::pair{"40.00", QDate(2024, 4, 2)}})
        db.execute(QStringLiteral("INSERT INTO WYSZ (QC_ID, SZ_je, sz_szrq) VALUES (?, ?, ?)"), {qc, money(amount), dateParam(when)});

    db.execute(QStringLiteral("INSERT INTO 车库名 (管理处, 车库编号, 车库名) VALUES ('42', 'G1', '一号车库')"));
    e.floating = db.insert(QStringLiteral("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车主姓名) VALUES ('42', 'G1', '孙车主')"), {},
                           QStringLiteral("登记ID"));
    const qint64 space = db.insert(QStringLiteral("INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号) VALUES ('42', 'G1', 'P-09')"), {});
    e.ownership = db.insert(QStringLiteral("INSERT INTO 车位产权 (车位ID, 收费项目, 产权人, 车牌号) VALUES (?, '06', '钱产权', '浙B00001')"), {space});
    for (const char* month : {"202502", "202503"})
        db.execute(QStringLiteral("INSERT INTO WYZJ (ZJ_LX, CW_ID, GYD, ZJ_CNY, ZJ_JE, ZJ_SKRQ) VALUES ('06', ?, '42', ?, ?, ?)"),
                   {e.ownership, QString::fromLatin1(month), money("120.00"), at(2025, 3, 12)});
    tx.commit();
    return e;
}

} // namespace monthlyextras
