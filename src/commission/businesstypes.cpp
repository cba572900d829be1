/*
 * Reads and saves business types and defines their colours and numbering. A colour is one integer
 * that typeRgb() packs and storedColour() takes apart, so the two must keep the same byte order.
 * saveBusinessType() first applies businessTypeRefusal(), then updates by ID or lets the series
 * number and insert a new row.
 */
#include "commission/businesstypes.h"

#include <QSqlQuery>

#include "common/db.h"
#include "common/text.h"

namespace commission {

namespace {

constexpr int typeRgb(int r, int g, int b)
{
    // typeRgb(255, 128, 0) is 255 + 128 * 256 = 33023, and storedColour(33023) gives the three
    // parts back.
    return r | (g << 8) | (b << 16);
}

} // namespace

const QList<int>& businessTypePalette()
{
    // Swatches are picked by position (the demo data takes number 11, 255/128/255), so reordering
    // changes what callers get.
    static const QList<int> palette{
        typeRgb(255, 192, 192), typeRgb(255, 224, 192), typeRgb(255, 255, 192), typeRgb(192, 255, 192), typeRgb(192, 255, 255),
        typeRgb(192, 192, 255), typeRgb(255, 192, 128), typeRgb(255, 255, 128), typeRgb(128, 255, 128), typeRgb(128, 255, 255),
        typeRgb(128, 128, 255), typeRgb(255, 128, 255), typeRgb(255, 255, 0),   typeRgb(255, 128, 0),   typeRgb(0, 255, 0),
        typeRgb(0, 255, 255),   typeRgb(0, 192, 192),   typeRgb(128, 128, 0)};
    return palette;
}

QColor storedColour(int rgb)
{
    // The -1 of a type without a colour comes out as white; a caller that must tell them apart
    // tests for it first.
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

QList<BusinessType> listBusinessTypes(Db& db)
{
    QList<BusinessType> out;
    QSqlQuery q = db.exec(S("SELECT ID, 业态编号, 业态名称, 颜色, 备注 FROM 业态表设置 ORDER BY 业态编号"));
    while (q.next()) {
        BusinessType t;
        t.id = q.value(0).toLongLong();
        t.code = q.value(1).toString();
        t.name = nullableText(q.value(2));
        // NULL must not become 0, which is black and passes businessTypeRefusal().
        t.colour = q.value(3).isNull() ? -1 : q.value(3).toInt();
        t.note = nullableText(q.value(4));
        out << t;
    }
    return out;
}

RunningNumberSeries businessTypeSeries()
{
    // 流水号 can be NULL, so serials alone do not show which codes are taken; numbers found in the
    // codes are skipped too.
    return RunningNumberSeries::bySerialColumn(S("业态表设置"), S("流水号"), QStringLiteral("YT-"), 3).skippingNumbersIn(S("业态编号"));
}

QString businessTypeRefusal(const BusinessType& t)
{
    if (t.name.isEmpty()) return S("请输入业态名称！");
    if (t.colour < 0) return S("请选择颜色！");
    return {};
}

BusinessType saveBusinessType(Db& db, const BusinessType& t)
{
    if (const QString r = businessTypeRefusal(t); !r.isEmpty()) throw DbError::refusal(r);
    BusinessType saved = t;
    if (t.id) {
        const int n = db.execute(S("UPDATE 业态表设置 SET 业态名称 = ?, 颜色 = ?, 备注 = ? WHERE ID = ?"),
                                 {t.name, t.colour, textOrNull(t.note), t.id});
        // No row matched: the type is gone, and the save must not look successful.
        if (n != 1) throw DbError::refusal(S("该业态已不存在，请刷新后重试！"));
        saved.code = db.scalar(S("SELECT 业态编号 FROM 业态表设置 WHERE ID = ?"), {t.id}).toString();
        return saved;
    }
    Transaction tx(db);
    const RunningNumber n = businessTypeSeries().insertNext(db, [&](const RunningNumber& r) {
        // Serial 32767 is still inserted; 32768 throws before commit() is reached.
        if (r.serial > kLargestTypeSerial) throw DbError::refusal(S("业态编号已用完（流水号最大为32767），不能再新增业态！"));
        saved.id = db.insert(S("INSERT INTO 业态表设置 (业态编号, 业态名称, 颜色, 备注, 流水号) VALUES (?, ?, ?, ?, ?)"),
                             {r.text, t.name, t.colour, textOrNull(t.note), r.serial});
    });
    tx.commit();
    saved.code = n.text;
    return saved;
}

} // namespace commission
