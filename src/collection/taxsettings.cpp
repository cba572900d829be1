#include "collection/taxsettings.h"

#include <QSqlQuery>
#include <algorithm>

#include "common/db.h"

namespace collection {

QList<FeeItemTax> feeItemTaxes(Db& db, const QString& office, TaxAccountTaken account)
{
    QList<FeeItemTax> items;
    if (office.trimmed().isEmpty()) return items;
    QSqlQuery q = db.exec(QStringLiteral("SELECT s.DH, s.XM, s.对应科目, s.收费类别, t.税率, t.应税科目, t.SKDH, t.SKXM FROM SetupSFXM s "
                                         "LEFT JOIN 税控盘收费项目设置 t ON t.DH = s.DH AND t.管理处 = ? "
                                         "WHERE s.终止日期 IS NULL ORDER BY s.收费类别, s.DH"),
                          {office.trimmed()});
    while (q.next()) {
        FeeItemTax f;
        f.code = q.value(0).toString();
        f.name = q.value(1).toString();
        f.account = q.value(2).toString();
        f.category = q.value(3).toString();
        f.ratePercent = Decimal::fromVariant(q.value(4));
        f.taxAccount = q.value(5).toString();
        if (account == TaxAccountTaken::FirstWord) f.taxAccount = f.taxAccount.section(QLatin1Char(' '), 0, 0);
        f.goodsCode = q.value(6).toString();
        f.goodsName = q.value(7).toString();
        items << f;
    }
    // Ordered here, so that both back ends give the same order whatever their collation
    // and wherever they put a missing category: by category, then code, both as text,
    // an item without a category first.
    std::stable_sort(items.begin(), items.end(), [](const FeeItemTax& a, const FeeItemTax& b) {
        if (const int c = QString::compare(a.category, b.category, Qt::CaseSensitive)) return c < 0;
        return QString::compare(a.code, b.code, Qt::CaseSensitive) < 0;
    });
    return items;
}

} // namespace collection
