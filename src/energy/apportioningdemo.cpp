/*
 * Fills a demo database with apportioning data, counted from today's date so that the billed month
 * is last month. It gives each master named in 电表设置 a sharing link and priced time-of-use bills,
 * then takes two masters through fresh lines, computed shares, saving and, for one, posting. Those
 * steps match shares and IDs to lines by index, so the list must keep its order between them.
 */
#include <QDate>

#include "common/db.h"
#include "common/text.h"
#include "energy/apportioning.h"
#include "energy/unitprice.h"

namespace energy {

void demoApportioning(Db& db)
{
    const QDate today = QDate::currentDate();
    const QString billedMonth = monthKeyOf(today.addMonths(-1));
    QStringList masters;
    QSqlQuery m = db.exec(S("SELECT DISTINCT 对应总表 FROM 电表设置 WHERE 对应总表 IS NOT NULL AND 对应总表 <> '' ORDER BY 对应总表"));
    while (m.next()) masters << m.value(0).toString();
    m.finish();
    for (const QString& master : masters) {
        // The link carries no contract and starts six months back, so the billed month falls after
        // its start; 分摊 is 1, which apportionMasters asks for.
        db.execute(S("INSERT INTO 单元表具设置 (表具种类, 表具编号, 起始年月, 收附加费, 按使用数量, 固定补贴, 处理流程, 倍率, 分摊, 表具属性编号) "
                     "VALUES ('电表', ?, ?, 0, 0, 0, 0, 1, 1, (SELECT 属性 FROM 电表设置 WHERE 电表编号 = ?))"),
                   {master, monthKeyOf(today.addMonths(-6)), master});
        // The supplier's bill of each month the demo priced: peak, flat and valley with a
        // power-factor adjustment; the price as the screen computes it at two decimals.
        QSqlQuery q = db.exec(S("SELECT ID, 年月 FROM 分时电表信息 WHERE 总表编号 = ?"), {master});
        QList<std::pair<qint64, QString>> rows;
        while (q.next()) rows << std::pair{q.value(0).toLongLong(), q.value(1).toString()};
        q.finish();
        for (const auto& [id, month] : rows) {
            TouBill b;
            b.jb1 = S("0"), b.jb2 = S("0"), b.jb3 = S("0");
            // Each third figure is the product of the two before it: 300 × 1.25 = 375, 400 × 0.95
            // = 380, 200 × 0.6 = 120.
            b.fs1 = S("300"), b.fs2 = S("1.25"), b.fs3 = S("375");
            b.ps1 = S("400"), b.ps2 = S("0.95"), b.ps3 = S("380");
            b.gs1 = S("200"), b.gs2 = S("0.6"), b.gs3 = S("120");
            b.lv = month == billedMonth ? S("7") : S("43");
            b.price = computePrice(1, b, S("2")).price;
            saveTouBill(db, TouSave{master, month, 1, id, S("admin")}, b);
        }
    }
    // Office 32's masters: last month's difference shared by own use, the first's saved
    // and posted, the second's saved only.
    if (db.scalar(S("SELECT COUNT(*) FROM 单元表具设置 WHERE 表具编号 LIKE 'DB32-%'")).toInt() == 0) return;
    for (const QString& master : {S("DB32-Z01"), S("DB32-Z02")}) {
        const QString office = S("32");
        const ApportionScope scope{office, S("电表"), billedMonth};
        const QVariant reading = db.scalar(S("SELECT ID FROM 单元抄表信息 WHERE 管理处 = ? AND 年月 = ? AND 表具编号 = ? AND 设置ID IS NULL"),
                                           {office, billedMonth, master});
        if (reading.isNull()) continue;
        const QVariant amount = db.scalar(S("SELECT 应收 FROM 单元抄表信息 WHERE ID = ?"), {reading});
        QList<ShareLine> lines = apportionShares(db, scope, master).lines;
        if (lines.isEmpty()) continue;
        // The draw is fixed at 0.0, so a remainder goes to the first line and equal amounts give
        // equal shares on each run.
        const Apportionment a =
            apportion(Decimal::fromVariant(amount), apportionLinesOf(lines), ApportionMode::OwnUse, Precision::Jiao, [] { return 0.0; });
        if (!a.ok()) continue;
        for (int i = 0; i < lines.size(); ++i) lines[i].share = a.shareText(i, Precision::Jiao);
        const QHash<int, qint64> ids = saveShares(db, scope, master, reading.toLongLong(), lines, S("管理员"));
        // Without the IDs written back, the lines would reach postShares with shareId 0, which
        // means not saved.
        for (auto it = ids.cbegin(); it != ids.cend(); ++it) lines[it.key()].shareId = it.value();
        if (master == S("DB32-Z01")) postShares(db, scope, master, reading.toLongLong(), lines, Precision::Jiao, S("管理员"));
    }
}

} // namespace energy
