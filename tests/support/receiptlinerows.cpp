#include "support/receiptlinerows.h"

#include <QSqlQuery>

#include "common/db.h"
#include "common/decimal.h"

namespace receiptlinerows {

QStringList storedLines(qint64 sheetId, const QString& book, const QString& number)
{
    QStringList out;
    QSqlQuery q =
        Db::shared().exec(QStringLiteral("SELECT 入库单编号, 票据编号, 项目, 摘要, 单位, 数量, 单价, 金额, 税率, 税额, 不含税单价, "
                                         "不含税金额, 科目代号, 应税科目, 收费项目代号, 非日常, 品名, 规格 FROM 票据开票数据 "
                                         "WHERE 票据ID = ? ORDER BY ID"),
                          {sheetId});
    while (q.next()) {
        QStringList cells;
        if (q.value(0).toString() != book || q.value(1).toString() != number) cells << QStringLiteral("another sheet");
        for (int i = 2; i < 18; ++i) {
            const QVariant v = q.value(i);
            if (v.isNull())
                cells << QStringLiteral("NULL");
            else if ((i >= 5 && i <= 11) || i == 15)
                cells << Decimal::fromVariant(v).toPlainString();
            else
                cells << v.toString();
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QStringList sentLines(const collection::InvoiceFileRequest& r)
{
    QStringList out;
    for (const collection::InvoiceFileLine& l : r.lines)
        out << QStringList{l.goodsName, l.model, l.unit, l.quantity, l.unitPrice, l.amount, l.rate, l.tax, l.goodsCode}.join(
            QLatin1Char('|'));
    return out;
}

} // namespace receiptlinerows
