#include "collection/deskchoices.h"

#include <QSqlQuery>

#include "common/db.h"

namespace collection {

QList<ReceiptTypeEntry> receiptTypes(Db& db, const QString& department)
{
    QList<ReceiptTypeEntry> out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT 票据类型代号, 票据类型 FROM 票据类型 WHERE 定额 = 0 ORDER BY 票据类型代号"));
    while (q.next()) out << ReceiptTypeEntry{q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString(), q.value(0).toString(), 1};
    // Receipt layouts belong to the layout designer; an installation without it has none.
    if (db.tableExists(QStringLiteral("票据自定义格式"))) {
        QSqlQuery l = db.exec(QStringLiteral("SELECT 格式名称 FROM 票据自定义格式 WHERE 部门编号 = ? ORDER BY ID"), {department});
        while (l.next()) out << ReceiptTypeEntry{l.value(0).toString(), QString(), 2};
    }
    out << ReceiptTypeEntry{QStringLiteral("不记录票据信息"), QString(), 0};
    return out;
}

int defaultReceiptType(const QList<ReceiptTypeEntry>& entries, const QString& fileText)
{
    if (fileText.isNull()) return entries.isEmpty() ? -1 : 0;
    QString first = fileText.section(QLatin1Char('\n'), 0, 0).section(QLatin1Char(','), 0, 0);
    first.remove(QLatin1Char('\r'));
    while (first.startsWith(QLatin1Char(' '))) first.remove(0, 1);
    for (int i = 0; i < entries.size(); ++i)
        if (entries.at(i).text == first) return i;
    return -1;
}

int receiptLines(Db& db, const QString& typeCode, const QString& department)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT 行数 FROM 票据税控机 WHERE 对应票据类型 = ? AND 使用单位 = ?"), {typeCode, department});
    if (!q.next()) return 200;
    const int n = q.value(0).toInt();
    return n > 0 ? n : 12;
}

QList<PaymentMethod> paymentMethods(Db& db)
{
    QList<PaymentMethod> out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT ID, 收款方式 FROM 收款方式列表 ORDER BY ID"));
    while (q.next()) out << PaymentMethod{q.value(0).toLongLong(), q.value(1).toString()};
    return out;
}

int defaultPaymentMethod(const QList<PaymentMethod>& methods)
{
    int containing = -1;
    for (int i = 0; i < methods.size(); ++i) {
        if (methods.at(i).name == QStringLiteral("现金")) return i;
        if (methods.at(i).name.contains(QStringLiteral("现金"))) containing = i;
    }
    return containing;
}

QStringList collectors(Db& db, const QString& department)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT s.姓名 FROM 岗位信息new p JOIN 岗位员工new e ON e.岗位代号 = p.岗位代号 "
                                         "JOIN 员工档案 s ON s.工号 = e.员工代号 WHERE p.职能部门代号 = ? ORDER BY p.岗位代号, s.工号"),
                          {department});
    QStringList out;
    while (q.next()) out << q.value(0).toString();
    return out;
}

} // namespace collection
